#include "ConfigTestManager.h"
#include "ScheduleFixture.h"
#include "TvwConfig.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>

void ConfigTestManager::reset()
{
    m_pauseCount = 0;
    m_lastMessage.clear();
    m_lastMessageType.clear();
    emit pauseCountChanged();
    emit messageBoxRequested();
}

void ConfigTestManager::pauseAllScreens()
{
    ++m_pauseCount;
    emit pauseCountChanged();
}

double ConfigTestManager::getFontHeight(const QFont& font) const
{
    return QFontMetricsF(font).height();
}

void ConfigTestManager::showMessageBox(const QString& message, const QString& type)
{
    m_lastMessage = message;
    m_lastMessageType = type;
    emit messageBoxRequested();
}

void ConfigTestManager::openScheduler()
{
    if (m_schedulerInstalled)
        emit openSchedulerSucceeded();
    else
        emit openSchedulerFailed();
}

QString ConfigTestManager::writeSchedule(const QString& fileName, const QVariantList& rows,
                                         const QVariantList& holidays)
{
    ScheduleFixture::Rows scheduleRows;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        scheduleRows.append({map.value("date").toString(), map.value("dateType").toInt(),
                             map.value("name").toString(), map.value("url").toString(),
                             map.value("start").toDouble(), map.value("end").toDouble(),
                             map.value("type").toInt(), map.value("extra").toString()});
    }
    ScheduleFixture::Holidays scheduleHolidays;
    for (const QVariant& holiday : holidays) {
        const QStringList pair = holiday.toStringList();
        scheduleHolidays.append({pair.value(0), pair.value(1)});
    }
    const QString path = m_scheduleDir.filePath(fileName);
    QFile::remove(path);
    return ScheduleFixture::writeSchedule(path, scheduleRows, scheduleHolidays) ? path : QString();
}

void ConfigTestManager::setDefaultLocale(const QString& name)
{
    QLocale::setDefault(QLocale(name));
}

void ConfigTestManager::setHasClipboardText(bool hasText)
{
    if (m_hasClipboardText == hasText)
        return;
    m_hasClipboardText = hasText;
    emit clipboardTextDataChanged(hasText);
}

bool ConfigTestManager::callWithPath(QObject* item, const QString& function, const QString& path)
{
    return QMetaObject::invokeMethod(item, function.toLatin1().constData(), Q_ARG(QString, path));
}

QVariantMap ConfigTestManager::storedSettings(QObject* config) const
{
    const auto* current = qobject_cast<Tvwa::TvwConfig*>(config);
    if (!current)
        return {};
    Tvwa::TvwConfig stored;
    stored.setConfigDirPath(current->configDirPath());
    stored.setId(current->id());
    if (!stored.load())
        return {};
    return {{QStringLiteral("themeStyle"), stored.themeStyle()},
            {QStringLiteral("shufflePlayback"), stored.shufflePlayback()},
            {QStringLiteral("directoryHierarchyDepth"), stored.directoryHierarchyDepth()},
            {QStringLiteral("usingSchedule"), stored.usingSchedule()},
            {QStringLiteral("autoStart"), stored.autoStart()}};
}
