#pragma once

#include "TvwConfigSaveRetry.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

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
    using Save = TvwConfigSaveRetry::Save;

    [[nodiscard]] bool write(Save save, QString* message);
    [[nodiscard]] bool writeAll(QString* message);
    [[nodiscard]] bool writeWindowName(QString* message);
    [[nodiscard]] bool writeAutoStart(QString* message);
    // Logs why the row could not be read and what the window does instead; false unless the
    // legacy import stands in.
    bool loadFailed(const QString& failure, QString* message, bool importLegacy);
    bool createFirstRow(QString* message);
    void applyRow(const QVariantMap& row, QSqlDatabase db, bool force);
    void applyMainPlaybackSections(QSqlDatabase db, bool force);
    void upgrade();
    bool insertMissingRow(const QString& key, QSqlDatabase db, QString* message);
    [[nodiscard]] bool saveColumns(QVariantMap record, QString* message, bool insertIfMissing);
    // True when the row holds another value in column than was last read or written here.
    bool takesNewValue(const QVariantMap& row, const QString& column);
    void rememberWritten(const QVariantMap& record);

    TvwConfig& m_config;
    QDateTime m_lastFileTime;
    QDateTime m_lastMainUpdateTime;
    QString m_loadedVersion;
    bool m_rectConversionPending = true;
    // A save after a failed load would write defaults over the user's row.
    bool m_loadFailed = false;
    // The playback sections in memory are the main window's; saving keeps the row's own.
    bool m_playbackFromMain = false;
    // A child of the configuration, so that it follows it to another thread.
    TvwConfigSaveRetry* const m_retry;
    // The row's own columns as last read or written, so that a load takes only what another
    // process changed and leaves a change not saved yet alone.
    QHash<QString, QByteArray> m_knownColumns;
};

} // namespace Tvwa
