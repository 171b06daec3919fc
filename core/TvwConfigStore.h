#pragma once

#include <QDateTime>
#include <QString>

namespace Tvwa {

class TvwConfig;

// Loads one configuration from its row of the settings database and writes it back, keeping
// what the loads have seen so that an unchanged file is not read again.
class TvwConfigStore
{
public:
    explicit TvwConfigStore(TvwConfig& config);

    bool load(QString* message);
    bool loadRecord(QString* message, bool create, bool force);
    void reloadLater();
    bool save(QString* message);
    bool saveWindowInfo(QString* message);
    bool saveWindowName();
    bool saveAutoStart();

private:
    TvwConfig& m_config;
    QDateTime m_lastFileTime;
    QDateTime m_lastMainUpdateTime;
    QString m_loadedVersion;
    bool m_rectConversionPending = true;
};

} // namespace Tvwa
