#include "TvwConfigStore.h"

#include "TvwBasicSection.h"
#include "TvwConfig.h"
#include "TvwConfigMessage.h"
#include "TvwConfigRecord.h"
#include "TvwConfigTable.h"
#include "TvwConfigUpgrade.h"
#include "TvwConnectionScope.h"
#include "TvwContentSection.h"
#include "TvwDatabase.h"
#include "TvwLegacyImport.h"
#include "TvwLog.h"
#include "TvwMotionEffectSection.h"
#include "TvwOthersSection.h"
#include "TvwStoredText.h"
#include "TvwTransitionSection.h"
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

const QStringList PlaybackColumns = {AppConfigColumn::Content, AppConfigColumn::Transition,
                                     AppConfigColumn::MotionEffect, AppConfigColumn::Others};
// The columns of the row that hold settings, in the order a load applies them.
const QStringList SettingColumns =
    QStringList{AppConfigColumn::ReferMainSettings, AppConfigColumn::Name,
                AppConfigColumn::AutoStart, AppConfigColumn::Windows, AppConfigColumn::Basic} +
    PlaybackColumns;
// A full save also writes this build's version over an older one, so that the upgrade of the
// settings it has written is not done again.
const QStringList FullSaveColumns = SettingColumns + QStringList{AppConfigColumn::Version};

QDateTime updateTimeOf(const QVariantMap& row)
{
    return QDateTime::fromString(row.value(AppConfigColumn::UpdateTime).toString(),
                                 Qt::ISODateWithMs);
}

QStringList columnsOf(TvwConfigSaveRetry::Save save)
{
    switch (save) {
    case TvwConfigSaveRetry::Save::All:
        return FullSaveColumns;
    case TvwConfigSaveRetry::Save::WindowInfo:
        return {AppConfigColumn::Windows};
    case TvwConfigSaveRetry::Save::WindowName:
        return {AppConfigColumn::Name};
    case TvwConfigSaveRetry::Save::AutoStart:
        return {AppConfigColumn::AutoStart};
    }
    return {};
}

// Puts a column's value from the row into memory.
void applyColumn(TvwConfig& config, const QString& column, const QVariant& value)
{
    using Apply = void (*)(TvwConfig&, const QByteArray&);
    static const QHash<QString, Apply> sections = {
        {AppConfigColumn::Windows, &TvwWindowsSection::apply},
        {AppConfigColumn::Basic, &TvwBasicSection::apply},
        {AppConfigColumn::Content, &TvwContentSection::apply},
        {AppConfigColumn::Transition, &TvwTransitionSection::apply},
        {AppConfigColumn::MotionEffect, &TvwMotionEffectSection::apply},
        {AppConfigColumn::Others, &TvwOthersSection::apply},
    };
    if (const Apply apply = sections.value(column))
        apply(config, value.toByteArray());
    else if (column == AppConfigColumn::ReferMainSettings)
        config.setReferMainSettings(value.toBool());
    else if (column == AppConfigColumn::Name)
        config.setName(TvwStoredText::bounded(value.toString(), TvwStoredText::NameLength,
                                              AppConfigColumn::Name));
    // The main window starts at sign-in through its autostart entry, not through its row.
    else if (column == AppConfigColumn::AutoStart && config.isSubType())
        config.setAutoStart(value.toBool());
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
    const bool imported = importLegacy && TvwLegacyImport::importLegacySettings(m_config, message);
    // Memory holds defaults, not the user's settings: only where the window is moved to goes
    // out, into the row as it is.
    m_changes.setSynced(AppConfigColumn::Windows, memoryValues().value(AppConfigColumn::Windows));
    return imported;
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
    return true;
}

// Takes each column that another process changed since this one last read or wrote it,
// whatever the row's time says: a row inserted without one, or written by a script that does
// not set it, is applied all the same. What this process changed and has not saved yet stays.
void TvwConfigStore::applyRow(const QVariantMap& row, QSqlDatabase db, bool force)
{
    const bool sub = m_config.isSubType();
    const QVariantMap before = memoryValues();
    QStringList taken;
    const auto take = [&](const QString& column) {
        if (!takesNewValue(row, column))
            return;
        applyColumn(m_config, column,
                    m_changes.loaded(column, row.value(column), before.value(column)));
        taken.append(column);
    };
    take(AppConfigColumn::ReferMainSettings);
    if (sub)
        applyMainPlaybackSections(db, force);
    if (const QDateTime updateTime = updateTimeOf(row); updateTime != m_config.updateTime())
        m_config.setUpdateTime(updateTime);
    for (const QString& column : {AppConfigColumn::Name, AppConfigColumn::AutoStart,
                                  AppConfigColumn::Windows, AppConfigColumn::Basic}) {
        take(column);
    }
    if (!(sub && m_config.referMainSettings())) {
        for (const QString& column : PlaybackColumns) {
            // Switching the reference off brings the row's own playback settings back.
            if (m_playbackFromMain)
                m_knownColumns.remove(column);
            take(column);
        }
        m_playbackFromMain = false;
    }
    // Before the upgrade, whose changes are this process's to save.
    const QVariantMap memory = memoryValues();
    for (const QString& column : std::as_const(taken))
        m_changes.setLoaded(column, before.value(column), memory.value(column));
    // A window the row gives no place to takes the default one, which is this process's to store.
    if (taken.contains(AppConfigColumn::Windows) &&
        !TvwWindowsSection::holdsPlace(row.value(AppConfigColumn::Windows).toByteArray())) {
        m_changes.setSynced(AppConfigColumn::Windows, row.value(AppConfigColumn::Windows));
    }
    if (takesNewValue(row, AppConfigColumn::Version))
        m_changes.setSynced(AppConfigColumn::Version, row.value(AppConfigColumn::Version));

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

QVariantMap TvwConfigStore::memoryValues() const
{
    return TvwConfigRecord::asUpdated(m_config, TvwConfigRecord::buildRecord(m_config));
}

QString TvwConfigStore::rowId() const
{
    return m_config.id().isEmpty() ? TvwWindowIds::mainWindowId() : m_config.id();
}

void TvwConfigStore::rememberInserted(const QVariantMap& record)
{
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        m_knownColumns.insert(it.key(), TvwConfigTable::boundValue(it.value()).toByteArray());
    const QVariantMap memory = memoryValues();
    for (const QString& column : FullSaveColumns)
        m_changes.setSynced(column, memory.value(column));
}

void TvwConfigStore::applyMainPlaybackSections(QSqlDatabase db, bool force)
{
    bool found = false;
    const QVariantMap mainRow =
        TvwConfigTable::selectRecord(db, TvwWindowIds::mainWindowId(), nullptr, &found);
    if (!found)
        return;
    QVariantList playback;
    for (const QString& column : PlaybackColumns)
        playback.append(mainRow.value(column));
    if (playback == m_mainPlayback && !force)
        return;
    m_mainPlayback = playback;
    if (m_config.referMainSettings()) {
        TvwConfigRecord::applyPlaybackSections(m_config, mainRow);
        m_playbackFromMain = true;
        // Memory no longer holds the row's own playback sections, which saving then keeps.
        for (const QString& column : PlaybackColumns)
            m_changes.forget(column);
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
    const QVariantMap record = TvwConfigRecord::buildRecord(m_config);
    if (!TvwConfigTable::insertRecord(record, db, message))
        return false;
    rememberInserted(record);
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
    const bool full = save == Save::All;
    const QVariantMap memory = memoryValues();
    const QStringList changed = m_changes.changed(memory, columnsOf(save));
    // A row this object has never read nor written may be missing: a full save inserts it.
    if (changed.isEmpty() && !(full && m_knownColumns.isEmpty()))
        return true;
    // A missing file gets its tables; what is in memory is what the user set and is kept.
    // Checked before the open below, which would leave an empty file behind.
    if (full && !QFile::exists(m_config.databaseFilePath()) &&
        !TvwConfigTable::createTables(message)) {
        return false;
    }
    return writeChanges(changed, memory, full, message);
}

bool TvwConfigStore::writeChanges(const QStringList& changed, const QVariantMap& memory, bool full,
                                  QString* message)
{
    QSqlDatabase db = TvwDatabase::database();
    // Held open across the save's statements, each of which would otherwise open the file.
    const TvwConnectionScope scope(db, SaveBusyWaitMs);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForWriteFailed);
        return false;
    }
    bool inserted = false;
    QVariantMap record;
    QString error;
    const bool written = TvwConfigTable::inImmediateTransaction(
        db,
        [&] {
            bool found = false;
            const QVariantMap row = TvwConfigTable::selectRecord(db, rowId(), message, &found);
            if (!found) {
                if (!full)
                    return false;
                inserted = true;
                record = TvwConfigRecord::buildRecord(m_config);
                return TvwConfigTable::insertRecord(record, db, message);
            }
            if (changed.isEmpty())
                return true;
            record = {{AppConfigColumn::Id, rowId()},
                      {AppConfigColumn::UpdateTime, TvwConfigRecord::currentTimeText()}};
            for (const QString& column : changed) {
                record.insert(column,
                              m_changes.merged(column, row.value(column), memory.value(column)));
            }
            return TvwConfigRecord::updateRecord(m_config, record, db, message);
        },
        &error);
    if (!written) {
        if (!error.isEmpty())
            setConfigMessage(message, ConfigMessage::StatementFailed, error);
        return false;
    }
    if (inserted) {
        // The not-found text of the look-up no longer applies.
        if (message)
            message->clear();
        rememberInserted(record);
        return true;
    }
    for (const QString& column : changed) {
        m_changes.setSynced(column, memory.value(column));
        // A section that also holds another process's keys is read back by the reload its
        // write brings.
        if (record.value(column) == memory.value(column)) {
            m_knownColumns.insert(column,
                                  TvwConfigTable::boundValue(record.value(column)).toByteArray());
        } else {
            m_knownColumns.remove(column);
        }
    }
    return true;
}

} // namespace Tvwa
