#include "TvwConfigStore.h"

#include "TvwBasicSection.h"
#include "TvwConfig.h"
#include "TvwConfigMessage.h"
#include "TvwConfigRecord.h"
#include "TvwConfigTable.h"
#include "TvwConfigUpgrade.h"
#include "TvwConnectionScope.h"
#include "TvwDatabase.h"
#include "TvwLegacyImport.h"
#include "TvwLog.h"
#include "TvwStoredText.h"
#include "TvwWindowIds.h"
#include "TvwWindowsSection.h"
#include "WinMonitorLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace Tvwa {

namespace {

// Rows before this version stored the window rectangle in whole-number screen scale.
const QString ExactScaleVersion = QStringLiteral("2.7.0.0");
// Rows before this version may carry switches that later proved harmful when left on.
const QString SafeVideoSwitchesVersion = QStringLiteral("2.7.2.0");
constexpr int ReloadDelayMs = 500;
// A save waits this long for another process's lock, not the driver's 5 s: saves run on the GUI
// thread, and one that fails is tried again later.
constexpr int SaveBusyWaitMs = 100;

QDateTime updateTimeOf(const QVariantMap& row)
{
    return QDateTime::fromString(row.value(AppConfigColumn::UpdateTime).toString(),
                                 Qt::ISODateWithMs);
}

// Why the file cannot hold the settings, empty when it may: a missing or empty file is one
// SQLite would start afresh. Only a regular file is opened to look: opening a FIFO to read waits
// for a writer for good.
QString notSettingsReason(const QString& path)
{
    static const QByteArray header("SQLite format 3", 16);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || file.read(header.size()) == header)
        return {};
    return QStringLiteral("not an SQLite database");
}

QDateTime fileTimeOf(const QSqlDatabase& db)
{
    return QFileInfo(db.databaseName()).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

TvwConfigStore::TvwConfigStore(TvwConfig& config)
    : m_config(config)
    , m_retry(new TvwConfigSaveRetry(
          [this](Save save, QString* message) { return write(save, message); },
          [this] {
              return QStringLiteral("%1 to %2").arg(m_config.id(), m_config.databaseFilePath());
          },
          &config))
{}

bool TvwConfigStore::load(QString* message)
{
    QString failure;
    if (!QFile::exists(m_config.databaseFilePath()) && !createFirstRow(&failure))
        return loadFailed(failure, message, false);
    const bool loaded = loadRecord(&failure, true, false);
    if (message)
        *message = failure;
    if (loaded)
        return true;
    return loadFailed(failure, message, !m_config.isSubType());
}

bool TvwConfigStore::loadFailed(const QString& failure, QString* message, bool importLegacy)
{
    m_loadFailed = true;
    if (message)
        *message = failure;
    const QString path = m_config.databaseFilePath();
    // Whether the user wanted a log cannot be read either: this run keeps one, so that the
    // failure behind a window of defaults is on record.
    m_config.setEnableLogging(true);
    const QString reason = notSettingsReason(path);
    TvwLog::startupWarning(QStringLiteral("Settings: could not read %1 from %2: %3. The window "
                                          "plays with default settings, saves only its place "
                                          "and logs this run to the default folder.")
                               .arg(m_config.id(), path, reason.isEmpty() ? failure : reason));
    return importLegacy && TvwLegacyImport::importLegacySettings(m_config, message);
}

bool TvwConfigStore::createFirstRow(QString* message)
{
    // A first run takes over what an older version kept in its settings file.
    TvwLegacyImport::importLegacySettings(m_config);
    return TvwConfigTable::createTables(message) &&
           TvwConfigTable::insertRecord(TvwConfigRecord::buildRecord(m_config),
                                        TvwDatabase::database(), message);
}

bool TvwConfigStore::loadRecord(QString* message, bool create, bool force)
{
    QSqlDatabase db = TvwDatabase::database();
    const QDateTime fileTime = fileTimeOf(db);
    if (!force && m_lastFileTime.isValid() && fileTime == m_lastFileTime)
        return true;

    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForLoadFailed);
        return false;
    }
    if (create && !TvwConfigTable::createTables(message))
        return false;

    if (m_config.id().isEmpty())
        m_config.setId(TvwWindowIds::mainWindowId());
    const QString key = m_config.id();

    bool found = false;
    const QVariantMap row = TvwConfigTable::selectRecord(db, key, message, &found);
    if (!found)
        return create && insertMissingRow(key, db, message);

    applyRow(row, db, force);
    // Only a read that succeeded may make the next unforced call a no-op.
    m_lastFileTime = fileTime;
    m_loadFailed = false;
    return true;
}

void TvwConfigStore::applyRow(const QVariantMap& row, QSqlDatabase db, bool force)
{
    const bool sub = m_config.isSubType();
    m_config.setReferMainSettings(row.value(AppConfigColumn::ReferMainSettings).toBool());
    if (sub)
        applyMainPlaybackSections(db, force);

    const QDateTime updateTime = updateTimeOf(row);
    const bool rowChanged = updateTime != m_config.updateTime();
    if (rowChanged) {
        m_config.setUpdateTime(updateTime);
        if (takesNewValue(row, AppConfigColumn::Name))
            m_config.setName(TvwStoredText::bounded(row.value(AppConfigColumn::Name).toString(),
                                                    TvwStoredText::NameLength,
                                                    AppConfigColumn::Name));
        if (takesNewValue(row, AppConfigColumn::AutoStart) && sub)
            m_config.setAutoStart(row.value(AppConfigColumn::AutoStart).toBool());
        if (takesNewValue(row, AppConfigColumn::Windows))
            TvwWindowsSection::apply(m_config, row.value(AppConfigColumn::Windows).toByteArray());
        if (takesNewValue(row, AppConfigColumn::Basic))
            TvwBasicSection::apply(m_config, row.value(AppConfigColumn::Basic).toByteArray());
    }
    // Switching the reference off brings the row's own playback settings back.
    const bool ownPlayback = !(sub && m_config.referMainSettings());
    if (ownPlayback && (rowChanged || m_playbackFromMain)) {
        TvwConfigRecord::applyPlaybackSections(m_config, row);
        m_playbackFromMain = false;
    }

    m_loadedVersion = row.value(AppConfigColumn::Version).toString();
    upgrade();
}

bool TvwConfigStore::takesNewValue(const QVariantMap& row, const QString& column)
{
    const QByteArray value = row.value(column).toByteArray();
    const auto known = m_knownColumns.constFind(column);
    if (known != m_knownColumns.cend() && known.value() == value)
        return false;
    m_knownColumns.insert(column, value);
    return true;
}

void TvwConfigStore::rememberWritten(const QVariantMap& record)
{
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        m_knownColumns.insert(it.key(), it.value().toByteArray());
}

void TvwConfigStore::applyMainPlaybackSections(QSqlDatabase db, bool force)
{
    bool found = false;
    const QVariantMap mainRow =
        TvwConfigTable::selectRecord(db, TvwWindowIds::mainWindowId(), nullptr, &found);
    if (!found)
        return;
    const QDateTime mainUpdateTime = updateTimeOf(mainRow);
    if (mainUpdateTime == m_lastMainUpdateTime && !force)
        return;
    m_lastMainUpdateTime = mainUpdateTime;
    if (m_config.referMainSettings()) {
        TvwConfigRecord::applyPlaybackSections(m_config, mainRow);
        m_playbackFromMain = true;
    }
}

void TvwConfigStore::upgrade()
{
    if (TvwConfigUpgrade::isOlder(m_loadedVersion, ExactScaleVersion) && m_rectConversionPending) {
        m_rectConversionPending = false;
        m_config.setWindowRect(TvwConfigUpgrade::convertWindowRect(
            m_config.windowRect(), WinMonitorLayout::current().monitors()));
    }
    // The main window starts at sign-in through its autostart entry, not through its row.
    if (!m_config.isSubType())
        m_config.setAutoStart(!TvwConfig::startupShortcuts().isEmpty());
    if (TvwConfigUpgrade::isOlder(m_loadedVersion, SafeVideoSwitchesVersion)) {
        m_config.setContrastAdjustmentBt2020(false);
        m_config.setExpandVideoPlaybackBuffer(false);
    }
}

bool TvwConfigStore::insertMissingRow(const QString& key, QSqlDatabase db, QString* message)
{
    if (key == TvwWindowIds::mainWindowId())
        TvwLegacyImport::importLegacySettings(m_config);
    if (m_config.isSubType()) {
        if (m_config.m_name.isEmpty()) {
            m_config.m_name = TvwWindowIds::uniqueWindowName(
                db, QCoreApplication::translate("Tvwa::TvwConfig", "New Sub Window"));
        }
        m_config.m_referMainSettings = true;
    }
    if (!TvwConfigTable::insertRecord(TvwConfigRecord::buildRecord(m_config), db, message))
        return false;
    // The row exists now: the not-found text of the look-up no longer applies.
    if (message)
        message->clear();
    return true;
}

void TvwConfigStore::reloadLater()
{
    QTimer::singleShot(ReloadDelayMs, &m_config, [this] { loadRecord(nullptr, false, true); });
}

bool TvwConfigStore::save(QString* message)
{
    return m_retry->save(Save::All, message);
}

bool TvwConfigStore::saveWindowInfo(QString* message)
{
    return m_retry->save(Save::WindowInfo, message);
}

bool TvwConfigStore::saveWindowName()
{
    return m_retry->save(Save::WindowName, nullptr);
}

bool TvwConfigStore::saveAutoStart()
{
    return m_retry->save(Save::AutoStart, nullptr);
}

bool TvwConfigStore::write(Save save, QString* message)
{
    // A missing file gets its tables; what is in memory is what the user set and is kept.
    // Checked before the open below, which would leave an empty file behind.
    if (save == Save::All && !QFile::exists(m_config.databaseFilePath()) &&
        !TvwConfigTable::createTables(message)) {
        return false;
    }
    // Held open across the save's statements, each of which would otherwise open the file.
    const TvwConnectionScope scope(TvwDatabase::database(), SaveBusyWaitMs);
    switch (save) {
    case Save::All:
        return writeAll(message);
    case Save::WindowInfo:
        return saveColumns({{AppConfigColumn::Windows, TvwWindowsSection::write(m_config)}},
                           message, false);
    case Save::WindowName:
        return writeWindowName(message);
    case Save::AutoStart:
        return writeAutoStart(message);
    }
    return false;
}

bool TvwConfigStore::writeAll(QString* message)
{
    if (m_loadFailed) {
        // Memory holds defaults, not the user's settings: only the window state may go out.
        return saveColumns({{AppConfigColumn::Windows, TvwWindowsSection::write(m_config)}},
                           message, true);
    }
    QVariantMap record = TvwConfigRecord::buildRecord(m_config);
    if (m_playbackFromMain) {
        for (const QString& column : {AppConfigColumn::Content, AppConfigColumn::Transition,
                                      AppConfigColumn::MotionEffect, AppConfigColumn::Others}) {
            record.remove(column);
        }
    }
    return TvwConfigRecord::updateRecord(m_config, record, TvwDatabase::database(), message, true);
}

bool TvwConfigStore::writeWindowName(QString* message)
{
    QVariantMap record{{AppConfigColumn::Id, m_config.id()},
                       {AppConfigColumn::Name, m_config.name()},
                       {AppConfigColumn::UpdateTime, TvwConfigRecord::currentTimeText()}};
    return TvwConfigRecord::updateRecord(m_config, record, TvwDatabase::database(), message);
}

bool TvwConfigStore::writeAutoStart(QString* message)
{
    QVariantMap record{{AppConfigColumn::Id, m_config.id()},
                       {AppConfigColumn::AutoStart, m_config.autoStart()},
                       {AppConfigColumn::UpdateTime, TvwConfigRecord::currentTimeText()}};
    return TvwConfigRecord::updateRecord(m_config, record, TvwDatabase::database(), message);
}

bool TvwConfigStore::saveColumns(QVariantMap record, QString* message, bool insertIfMissing)
{
    record.insert(AppConfigColumn::Id,
                  m_config.id().isEmpty() ? TvwWindowIds::mainWindowId() : m_config.id());
    record.insert(AppConfigColumn::UpdateTime, TvwConfigRecord::currentTimeText());
    if (!TvwConfigRecord::updateRecord(m_config, record, TvwDatabase::database(), message,
                                       insertIfMissing)) {
        return false;
    }
    rememberWritten(record);
    return true;
}

} // namespace Tvwa
