#include "Config.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSettings>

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

} // namespace

Config* Config::instance()
{
    static Config* const config = new Config;
    return config;
}

void Config::setDataDir(const QString& dataDir)
{
    Config* config = instance();
    config->m_dataDir = dataDir;
    if (!QDir().mkpath(dataDir))
        qCWarning(lcConfig) << "Cannot create the data folder" << dataDir;
    config->m_settingsFilePath = QDir(dataDir).filePath(QStringLiteral("ProcMon.config"));
}

QString Config::settingsFilePath()
{
    return instance()->m_settingsFilePath;
}

bool Config::load()
{
    Config* config = instance();
    QSettings settings(config->m_settingsFilePath, QSettings::IniFormat);
    config->m_showWindowAtStartup = settings.value(ShowWindowKey, false).toBool();
    config->m_startMonitoringAtStartup = settings.value(StartMonitoringKey, true).toBool();
    config->m_suppressMessageOnWindowClosed = settings.value(SuppressMessageKey, false).toBool();
    config->m_preventMonitorPowerOff = settings.value(PreventPowerOffKey, true).toBool();

    config->m_targets.clear();
    const int count = settings.beginReadArray(TargetInfoKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString windowId = settings.value(WindowIdKey).toString();
        if (windowId.isEmpty())
            continue;
        ProcessInfo target;
        target.setId(windowId);
        target.setAutoStart(settings.value(AutoStartKey, false).toBool());
        config->m_targets.insert(windowId, target);
    }
    settings.endArray();
    return true;
}

bool Config::save()
{
    const Config* config = instance();
    QSettings settings(config->m_settingsFilePath, QSettings::IniFormat);
    settings.setValue(ShowWindowKey, config->m_showWindowAtStartup);
    settings.setValue(StartMonitoringKey, config->m_startMonitoringAtStartup);
    settings.setValue(SuppressMessageKey, config->m_suppressMessageOnWindowClosed);
    settings.setValue(PreventPowerOffKey, config->m_preventMonitorPowerOff);

    // Entries of a longer earlier list would otherwise stay behind the new size.
    settings.remove(TargetInfoKey);
    settings.beginWriteArray(TargetInfoKey, int(config->m_targets.size()));
    int index = 0;
    for (auto it = config->m_targets.cbegin(); it != config->m_targets.cend(); ++it) {
        settings.setArrayIndex(index++);
        settings.setValue(WindowIdKey, it.key());
        settings.setValue(AutoStartKey, it.value().autoStart());
    }
    settings.endArray();

    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    qCWarning(lcConfig) << "Cannot write the settings file" << config->m_settingsFilePath;
    return false;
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
    return instance()->m_targets;
}

void Config::setTargetInfo(const QMap<QString, ProcessInfo>& targets)
{
    instance()->m_targets = targets;
}
