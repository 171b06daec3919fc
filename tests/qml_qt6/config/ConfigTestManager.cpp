#include "ConfigTestManager.h"

#include <QFontMetricsF>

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
