/*
 * Keeps the settings in a process-wide singleton created on first use and never deleted, reached
 * by every static accessor through instance(). setDataDir must come first, because it sets the INI
 * path used by load and save and clears the kept flag. load reads through QSettings only when the
 * path is absent or a regular file, and it checks that the whole file is UTF-8 text without NUL.
 * On any doubt it marks the file kept, so save refuses to overwrite it. Each load or save clears
 * the warning list and fills it again.
 */
#include "Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcConfig, "tessaview.keeper.config")

const QString ShowWindowKey = QStringLiteral("ShowWindowAtStartup");
const QString StartMonitoringKey = QStringLiteral("StartMonitoringAtStartup");
// Spelled so in the files users already have.
const QString SuppressMessageKey = QStringLiteral("SurpressMessageOnWindowClosed");
const QString PreventPowerOffKey = QStringLiteral("PreventMonitorPowerOff");
const QString TargetInfoKey = QStringLiteral("TargetInfo");
const QString WindowIdKey = QStringLiteral("WId");
const QString AutoStartKey = QStringLiteral("AutoStart");

// Why the regular file cannot be taken as read in full, or empty when it can: what we do not
// understand of it would be lost when it is written back.
QString unreadablePart(const QString& path)
{
    QFile file(path);
    // A missing file counts as fully readable: nothing in it can be lost, and every value takes
    // its start value.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder sees all bytes in one call, so an invalid sequence anywhere sets hasError. A NUL
    // character is refused as well, even though it is valid UTF-8.
    const QString text = decoder(bytes);
    if (decoder.hasError() || text.contains(QChar(u'\0')))
        return Config::tr("it is not text");
    return {};
}

// The indices of the list's entries that are in the file, in order. Its "size" key is not
// trusted: a file cut short lacks it, and a wrong one must neither hide entries nor make us
// walk two billion empty ones.
QList<int> presentEntries(QSettings& settings)
{
    QList<int> indices;
    // The group names under TargetInfo are the array's 1-based entry numbers, so no "size" is
    // needed. Names that are not numbers, and numbers of 0 or below, are dropped; for example
    // groups "1", "3", "x" and "0" give [1, 3].
    settings.beginGroup(TargetInfoKey);
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    for (const QString& group : groups) {
        bool ok = false;
        const int index = group.toInt(&ok);
        if (ok && index > 0)
            indices.append(index);
    }
    // Sorted as numbers, so entry 10 comes after entry 2 whatever order the group names arrived
    // in.
    std::sort(indices.begin(), indices.end());
    return indices;
}

bool isWindowId(const QString& text)
{
    // Anchored, so the whole value must be "WID" and exactly nine digits: "WID000000042" matches,
    // while a value cut short to "WID00000" does not.
    static const QRegularExpression windowId(QStringLiteral("^WID\\d{9}$"));
    return windowId.match(text).hasMatch();
}

} // namespace

Config* Config::instance()
{
    // A function-local static is initialised only once, even when callers arrive at the same time.
    static Config* const config = new Config;
    return config;
}

void Config::setDataDir(const QString& dataDir)
{
    Config* config = instance();
    config->m_dataDir = dataDir;
    // A failed mkpath is only logged; load then finds no file and uses the start values, and save
    // is left to report its own failure.
    if (!QDir().mkpath(dataDir))
        qCWarning(lcConfig) << "Cannot create the data folder" << dataDir;
    config->m_settingsFilePath = QDir(dataDir).filePath(QStringLiteral("ProcMon.config"));
    // A new path means a new file, so a keep decision made for the old one no longer applies.
    config->m_fileKept = false;
}

QString Config::settingsFilePath()
{
    return instance()->m_settingsFilePath;
}

bool Config::load()
{
    Config* config = instance();
    config->m_warnings.clear();
    const QString& path = config->m_settingsFilePath;
    const QFileInfo file(path);
    // Opening a FIFO or a device could block the GUI thread for good: only a regular file is
    // read, anything else is kept like a damaged one.
    std::unique_ptr<QSettings> settings;
    QString unreadable;
    if (file.exists() && !file.isFile()) {
        unreadable = tr("it is not a regular file");
    } else {
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        unreadable = unreadablePart(path);
        if (unreadable.isEmpty() && settings->status() != QSettings::NoError)
            unreadable = tr("it is not in the settings format");
    }
    // The file is kept whenever any reason was found. For a path that is not a regular file,
    // settings stays null and every value below takes its start value.
    config->m_fileKept = !unreadable.isEmpty();
    if (config->m_fileKept) {
        config->warn(tr("The settings file %1 cannot be read in full (%2): what can be read is "
                        "used, and the file is kept as it is, not written back.")
                         .arg(path, unreadable));
    }
    // Falls back to startValue both for a missing key and when no QSettings was opened.
    const auto value = [&settings](const QString& key, bool startValue) {
        return settings ? settings->value(key, startValue).toBool() : startValue;
    };
    config->m_showWindowAtStartup = value(ShowWindowKey, false);
    config->m_startMonitoringAtStartup = value(StartMonitoringKey, true);
    config->m_suppressMessageOnWindowClosed = value(SuppressMessageKey, false);
    config->m_preventMonitorPowerOff = value(PreventPowerOffKey, true);

    config->m_targets.clear();
    const QList<int> entries = settings ? presentEntries(*settings) : QList<int>();
    for (const int index : entries) {
        // For index 3 this is "TargetInfo/3/", so the id is read from "TargetInfo/3/WId".
        const QString entry = TargetInfoKey + u'/' + QString::number(index) + u'/';
        const QString windowId = settings->value(entry + WindowIdKey).toString();
        // Entries without an id are skipped without a warning. When an id is listed twice, insert
        // replaces the first, so the later entry's AutoStart wins.
        if (windowId.isEmpty())
            continue;
        // A file cut short can end inside an id.
        if (!isWindowId(windowId)) {
            config->warn(tr("Skipped the watched window \"%1\" of %2: it is no window id.")
                             .arg(windowId, path));
            continue;
        }
        ProcessInfo target;
        target.setId(windowId);
        target.setAutoStart(settings->value(entry + AutoStartKey, false).toBool());
        config->m_targets.insert(windowId, target);
    }
    // False whenever the file is kept, even though everything that could be read has been loaded.
    return !config->m_fileKept;
}

bool Config::save()
{
    Config* config = instance();
    config->m_warnings.clear();
    // Refuses while the file is kept, so a file that was only partly understood is never replaced
    // by the part that was understood.
    if (config->m_fileKept) {
        config->warn(tr("Not writing the settings file %1: it could not be read in full and is "
                        "kept as it is.")
                         .arg(config->m_settingsFilePath));
        return false;
    }
    QSettings settings(config->m_settingsFilePath, QSettings::IniFormat);
    settings.setValue(ShowWindowKey, config->m_showWindowAtStartup);
    settings.setValue(StartMonitoringKey, config->m_startMonitoringAtStartup);
    settings.setValue(SuppressMessageKey, config->m_suppressMessageOnWindowClosed);
    settings.setValue(PreventPowerOffKey, config->m_preventMonitorPowerOff);

    // Entries of a longer earlier list would otherwise stay behind the new size.
    settings.remove(TargetInfoKey);
    // Targets are written in QMap key order under fresh indices from 0, which QSettings stores as
    // 1, 2, and so on, so the file's earlier order and gaps are not kept.
    settings.beginWriteArray(TargetInfoKey, int(config->m_targets.size()));
    int index = 0;
    for (auto it = config->m_targets.cbegin(); it != config->m_targets.cend(); ++it) {
        settings.setArrayIndex(index++);
        settings.setValue(WindowIdKey, it.key());
        settings.setValue(AutoStartKey, it.value().autoStart());
    }
    settings.endArray();

    // sync writes now, so the status checked next reflects this write and not a later automatic
    // one.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    config->warn(tr("Cannot write the settings file %1.").arg(config->m_settingsFilePath));
    return false;
}

QStringList Config::warnings()
{
    return instance()->m_warnings;
}

void Config::warn(const QString& warning)
{
    // noquote logs the sentence as it is, without added quotes or escapes.
    qCWarning(lcConfig).noquote() << warning;
    m_warnings.append(warning);
}

bool Config::showWindowAtStartup()
{
    return instance()->m_showWindowAtStartup;
}

void Config::setShowWindowAtStartup(bool show)
{
    instance()->m_showWindowAtStartup = show;
}

bool Config::startMonitoringAtStartup()
{
    return instance()->m_startMonitoringAtStartup;
}

void Config::setStartMonitoringAtStartup(bool start)
{
    instance()->m_startMonitoringAtStartup = start;
}

bool Config::suppressMessageOnWindowClosed()
{
    return instance()->m_suppressMessageOnWindowClosed;
}

void Config::setSuppressMessageOnWindowClosed(bool suppress)
{
    instance()->m_suppressMessageOnWindowClosed = suppress;
}

bool Config::preventMonitorPowerOff()
{
    return instance()->m_preventMonitorPowerOff;
}

QMap<QString, ProcessInfo> Config::targetInfo()
{
    // Returns the map by value; the saved list changes only through setTargetInfo.
    return instance()->m_targets;
}

void Config::setTargetInfo(const QMap<QString, ProcessInfo>& targets)
{
    instance()->m_targets = targets;
}
