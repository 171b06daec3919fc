#pragma once

#include <QFont>
#include <QObject>
#include <QString>

// Stands in for the application manager where the panel calls it: counts pauses and keeps the
// last message box request.
class ConfigTestManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pauseCount READ pauseCount NOTIFY pauseCountChanged)
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY messageBoxRequested)
    Q_PROPERTY(QString lastMessageType READ lastMessageType NOTIFY messageBoxRequested)

public:
    using QObject::QObject;

    [[nodiscard]] int pauseCount() const { return m_pauseCount; }
    [[nodiscard]] QString lastMessage() const { return m_lastMessage; }
    [[nodiscard]] QString lastMessageType() const { return m_lastMessageType; }

    Q_INVOKABLE void reset();

public slots:
    void pauseAllScreens();
    [[nodiscard]] double getFontHeight(const QFont& font) const;
    void showMessageBox(const QString& message, const QString& type);

signals:
    void pauseCountChanged();
    void messageBoxRequested();

private:
    int m_pauseCount = 0;
    QString m_lastMessage;
    QString m_lastMessageType;
};
