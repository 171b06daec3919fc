#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

// Stands in for the application manager where the panel calls it: counts pauses and keeps the
// last message box request.
class ConfigTestManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pauseCount READ pauseCount NOTIFY pauseCountChanged)
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY messageBoxRequested)
    Q_PROPERTY(QString lastMessageType READ lastMessageType NOTIFY messageBoxRequested)
    // Schedule section
    Q_PROPERTY(bool schedulerInstalled MEMBER m_schedulerInstalled)
    // Basic page: the clipboard state that shows the paste buttons.
    Q_PROPERTY(bool hasClipboardText READ hasClipboardText WRITE setHasClipboardText NOTIFY
                   clipboardTextDataChanged)

public:
    using QObject::QObject;

    [[nodiscard]] int pauseCount() const { return m_pauseCount; }
    [[nodiscard]] QString lastMessage() const { return m_lastMessage; }
    [[nodiscard]] QString lastMessageType() const { return m_lastMessageType; }

    Q_INVOKABLE void reset();

    // Basic page
    [[nodiscard]] bool hasClipboardText() const { return m_hasClipboardText; }
    void setHasClipboardText(bool hasText);
    // Calls an item's chooser callback the way the back end's choosers hand their answer back.
    Q_INVOKABLE bool callWithPath(QObject* item, const QString& function, const QString& path);
    // The values a fresh configuration reads back from the settings database.
    Q_INVOKABLE [[nodiscard]] QVariantMap storedSettings(QObject* config) const;

public slots:
    void pauseAllScreens();
    [[nodiscard]] double getFontHeight(const QFont& font) const;
    void showMessageBox(const QString& message, const QString& type);

    // Schedule section: the scheduler program's start and the schedule files the tests write.
    Q_INVOKABLE void openScheduler();
    // Rows are maps of the schedule table's columns (dateType, date, name, url, start and end in
    // minutes of the day, type, extra); holidays are [date, territory code] pairs.
    Q_INVOKABLE [[nodiscard]] QString writeSchedule(const QString& fileName,
                                                    const QVariantList& rows,
                                                    const QVariantList& holidays = {});
    Q_INVOKABLE void setDefaultLocale(const QString& name);

signals:
    void pauseCountChanged();
    void messageBoxRequested();
    void openSchedulerFailed();
    void openSchedulerSucceeded();
    void clipboardTextDataChanged(bool hasText);

private:
    int m_pauseCount = 0;
    QString m_lastMessage;
    QString m_lastMessageType;
    bool m_schedulerInstalled = false;
    QTemporaryDir m_scheduleDir;
    bool m_hasClipboardText = false;
};
