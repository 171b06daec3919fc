#include "TvwBasicSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwLog.h"

#include <QJsonObject>

#include <algorithm>

namespace Tvwa {

namespace {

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

} // namespace

QByteArray TvwBasicSection::write(const TvwConfig& config)
{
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
    const TvwJsonSection section(json);
    if (!section.isValid())
        return;
    if (section.contains(Dir))
        config.setDataDirPath(section.value(Dir).toString());
    if (section.contains(DirectoryHierarchyDepth))
        config.setDirectoryHierarchyDepth(
            std::max(1, section.value(DirectoryHierarchyDepth).toInt(1)));
    if (section.contains(Theme))
        config.setThemeStyle(section.value(Theme).toInt(0));
    if (section.contains(ShufflePlayback))
        config.setShufflePlayback(section.value(ShufflePlayback).toBool(false));
    if (section.contains(DataDirPathValidation))
        config.setDataDirPathValidation(section.value(DataDirPathValidation).toBool(false));

    // Schedule and log settings are always applied: an absent or mistyped key is its default.
    QString schedulePath = section.value(SchedulePath).toString();
    if (schedulePath.isEmpty())
        schedulePath = TvwConfig::getDefaultSchedulePath();
    QString logFolderPath = section.value(LogFolderPath).toString();
    if (logFolderPath.isEmpty())
        logFolderPath = TvwLog::defaultLogFolderPath();

    config.setSchedulePath(schedulePath);
    config.setUsingSchedule(section.value(UsingSchedule).toBool(false));
    config.setUseDefaultScheduleFile(section.value(UseDefaultScheduleFile).toBool(true));
    config.setScheduleFilePathValidation(section.value(ScheduleFilePathValidation).toBool(true));
    config.setHolidayInSchedule(section.value(HolidayInSchedule).toBool(true));
    config.setEnableLogging(section.value(Logging).toBool(false));
    config.setLogFolderPath(logFolderPath);
    config.setLogFolderPathValidation(section.value(LogFolderPathValidation).toBool(true));
    config.setLogRetentionDays(section.value(LogRetentionDays).toInt(31));
    config.setUseDefaultPathIfEmptySchedule(
        section.value(UseDefaultPathIfEmptySchedule).toBool(true));
    config.setLogContentStart(section.value(LogContentStart).toBool(false));

    TvwLog::setLogFolderPath(config.logFolderPath());
}

} // namespace Tvwa
