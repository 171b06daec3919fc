#pragma once

#include "TvwConfigChanges.h"
#include "TvwConfigSaveRetry.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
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
    [[nodiscard]] TvwConfigSaveRetry& saveRetry() const { return *m_retry; }

private:
    using Save = TvwConfigSaveRetry::Save;

    // Writes what this process changed among the save's columns; a full save also inserts a
    // missing row.
    [[nodiscard]] bool write(Save save, QString* message);
    [[nodiscard]] bool writeChanges(const QStringList& changed, const QVariantMap& memory,
                                    bool full, QString* message);
    // Logs why the row could not be read and what the window does instead; false unless the
    // legacy import stands in.
    bool loadFailed(const QString& failure, QString* message, bool importLegacy);
    bool createFirstRow(QString* message);
    void applyRow(const QVariantMap& row, QSqlDatabase db, bool force);
    void applyMainPlaybackSections(QSqlDatabase db, bool force);
    void upgrade();
    bool insertMissingRow(const QString& key, QSqlDatabase db, QString* message);
    // True when the row holds another value in column than was last read or written here.
    bool takesNewValue(const QVariantMap& row, const QString& column);
    // Memory's values as an update writes them.
    [[nodiscard]] QVariantMap memoryValues() const;
    [[nodiscard]] QString rowId() const;
    void rememberInserted(const QVariantMap& record);

    TvwConfig& m_config;
    QDateTime m_lastFileTime;
    // The main row's playback sections as last read, so that a sub window takes them only when
    // they changed.
    QVariantList m_mainPlayback;
    QString m_loadedVersion;
    bool m_rectConversionPending = true;
    // The playback sections in memory are the main window's; saving keeps the row's own.
    bool m_playbackFromMain = false;
    // A child of the configuration, so that it follows it to another thread.
    TvwConfigSaveRetry* const m_retry;
    // The row's own columns as last read or written, so that a load takes only what another
    // process changed and leaves a change not saved yet alone.
    QHash<QString, QByteArray> m_knownColumns;
    // What memory holds of each column as last read or written, so that a save writes only
    // what this process changed and leaves another process's writes alone.
    TvwConfigChanges m_changes;
};

} // namespace Tvwa
