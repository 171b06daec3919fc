#pragma once

#include <QSharedMemory>
#include <QString>

namespace Tvwa {

// One process's claim on a per-user key, such as the window id's
// "com.morlande.Tessaview.%1.pid": an 8-byte segment holding the owner's process
// id. The claim lasts until release() or destruction.
class TvwSharedMemoryClaim
{
public:
    // key is the plain key text; the user id is added through TvwUserScope.
    explicit TvwSharedMemoryClaim(const QString& key);
    ~TvwSharedMemoryClaim();

    TvwSharedMemoryClaim(const TvwSharedMemoryClaim&) = delete;
    TvwSharedMemoryClaim& operator=(const TvwSharedMemoryClaim&) = delete;

    // Creates the segment and stores this process's id. A segment whose stored
    // process is no running player or monitor is stale and is taken over; a live
    // owner makes the claim fail.
    [[nodiscard]] bool claim(QString* errorMessage = nullptr);
    [[nodiscard]] bool isClaimed() const;
    void release();

    // Process id stored under the key while that process holds it, else 0. Used
    // by watchers that only look without claiming.
    [[nodiscard]] static qint64 runningOwner(const QString& key);

private:
    QSharedMemory m_memory;
};

} // namespace Tvwa
