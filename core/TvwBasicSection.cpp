/*
 * Turns the player's Basic settings into JSON and back. write stores all sixteen keys from the
 * config. apply reads a section named Basic and changes the config only when that section is
 * valid. The data folder, depth, theme, shuffle and data-folder validation keys are applied only
 * when present; otherwise the config keeps its current values. Schedule and log settings are set
 * every time, and empty paths are replaced by their defaults. Last, the resulting log folder is
 * handed to the logger.
 */
#include "TvwBasicSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwLog.h"
#include "TvwStoredText.h"

#include <QJsonObject>

namespace Tvwa {

namespace {

// These key names are shared by write and apply, so renaming one means values stored under the old
// name are no longer read.
const QString Dir = QStringLiteral("Dir");
const QString DirectoryHierarchyDepth = QStringLiteral("DirectoryHierarchyDepth");
const QString Theme = QStringLiteral("Theme");
const QString ShufflePlayback = QStringLiteral("ShufflePlayback");
const QString DataDirPathValidation = QStringLiteral("DataDirPathValidation");
const QString UsingSchedule = QStringLiteral("UsingSchedule");
const QString UseDefaultPathIfEmptySchedule = QStringLiteral("UseDefaultPathIfEmptySchedule");
const QString UseDefaultScheduleFile = QStringLiteral("UseDefaultScheduleFile");
const QString SchedulePath = QStringLiteral("SchedulePath");
const QString ScheduleFilePathValidation = QStringLiteral("ScheduleFilePathValidation");
const QString HolidayInSchedule = QStringLiteral("HolidayInSchedule");
const QString Logging = QStringLiteral("Logging");
const QString LogFolderPath = QStringLiteral("LogFolderPath");
const QString LogFolderPathValidation = QStringLiteral("LogFolderPathValidation");
const QString LogRetentionDays = QStringLiteral("LogRetentionDays");
const QString LogContentStart = QStringLiteral("LogContentStart");

// What a value that is not a number gives: a new window's settings.
constexpr int DefaultTheme = 1;
constexpr int DefaultDepth = 1;
constexpr int DefaultRetentionDays = 31;

} // namespace

QByteArray TvwBasicSection::write(const TvwConfig& config)
{
    // Every key is written, so applying a row written here sets each setting it covers.
    return TvwJsonSection::toJson({
        {Dir, config.dataDirPath()},
        {DirectoryHierarchyDepth, config.directoryHierarchyDepth()},
        {Theme, config.themeStyle()},
        {ShufflePlayback, config.shufflePlayback()},
        {DataDirPathValidation, config.dataDirPathValidation()},
        {UsingSchedule, config.usingSchedule()},
        {UseDefaultPathIfEmptySchedule, config.useDefaultPathIfEmptySchedule()},
        {UseDefaultScheduleFile, config.useDefaultScheduleFile()},
        {SchedulePath, config.schedulePath()},
        {ScheduleFilePathValidation, config.scheduleFilePathValidation()},
        {HolidayInSchedule, config.holidayInSchedule()},
        {Logging, config.enableLogging()},
        {LogFolderPath, config.logFolderPath()},
        {LogFolderPathValidation, config.logFolderPathValidation()},
        {LogRetentionDays, config.logRetentionDays()},
        {LogContentStart, config.logContentStart()},
    });
}

void TvwBasicSection::apply(TvwConfig& config, const QByteArray& json)
{
    // An invalid section returns before any setter runs, leaving the whole config untouched.
    const TvwJsonSection section(json, QStringLiteral("Basic"));
    if (!section.isValid())
        return;
    if (section.contains(Dir))
        config.setDataDirPath(section.text(Dir, TvwStoredText::PathLength));
    if (section.contains(DirectoryHierarchyDepth))
        config.setDirectoryHierarchyDepth(
            section.integer(DirectoryHierarchyDepth, DefaultDepth, DefaultDepth));
    if (section.contains(Theme))
        config.setThemeStyle(section.integer(Theme, DefaultTheme));
    if (section.contains(ShufflePlayback))
        config.setShufflePlayback(section.value(ShufflePlayback).toBool(false));
    if (section.contains(DataDirPathValidation))
        config.setDataDirPathValidation(section.value(DataDirPathValidation).toBool(false));

    // Schedule and log settings are always applied: an absent or mistyped key is its default.
    QString schedulePath = section.text(SchedulePath, TvwStoredText::PathLength);
    // An empty path falls back to the default schedule path, so this section never leaves the
    // config with an empty one.
    if (schedulePath.isEmpty())
        schedulePath = TvwConfig::getDefaultSchedulePath();
    QString logFolderPath = section.text(LogFolderPath, TvwStoredText::PathLength);
    if (logFolderPath.isEmpty())
        logFolderPath = TvwLog::defaultLogFolderPath();

    config.setSchedulePath(schedulePath);
    config.setUsingSchedule(section.value(UsingSchedule).toBool(false));
    // Absent keys differ in default: a row without UseDefaultScheduleFile turns the default
    // schedule file on, while UsingSchedule above defaults to off.
    config.setUseDefaultScheduleFile(section.value(UseDefaultScheduleFile).toBool(true));
    config.setScheduleFilePathValidation(section.value(ScheduleFilePathValidation).toBool(true));
    config.setHolidayInSchedule(section.value(HolidayInSchedule).toBool(true));
    config.setEnableLogging(section.value(Logging).toBool(false));
    config.setLogFolderPath(logFolderPath);
    config.setLogFolderPathValidation(section.value(LogFolderPathValidation).toBool(true));
    config.setLogRetentionDays(section.integer(LogRetentionDays, DefaultRetentionDays));
    config.setUseDefaultPathIfEmptySchedule(
        section.value(UseDefaultPathIfEmptySchedule).toBool(true));
    config.setLogContentStart(section.value(LogContentStart).toBool(false));

    // Runs after the setters so the logger gets the folder as the config now holds it, including
    // any default substituted above.
    TvwLog::setLogFolderPath(config.logFolderPath());
}

} // namespace Tvwa
