#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

namespace Tvwc {

// Process-wide register of the files being read, so that one file is read by one reader
// at a time. A name is held by at most one caller, which must unlock it when done.
class TvExclusiveLocker
{
public:
    static TvExclusiveLocker* instance();

    // False, registering nothing, while another caller holds the name.
    [[nodiscard]] bool tryLock(const QString& name);
    // Releases the caller's own registration only.
    void unlock(const QString& name);

    TvExclusiveLocker(const TvExclusiveLocker&) = delete;
    TvExclusiveLocker& operator=(const TvExclusiveLocker&) = delete;

private:
    TvExclusiveLocker() = default;

    QMutex m_mutex;
    QStringList m_names;
};

} // namespace Tvwc
