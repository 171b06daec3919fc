#pragma once

#include "TvwOutwardActions.h"
#include "TvwVersionInfo.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace Tvwa {
class TvwLicenseTexts;
class TvwTranslator;
} // namespace Tvwa

// Stands in for the application manager where the panel calls it: counts pauses and keeps the
// last message box request.
class ConfigTestManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pauseCount READ pauseCount NOTIFY pauseCountChanged)
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY messageBoxRequested)
    Q_PROPERTY(QString lastMessageType READ lastMessageType NOTIFY messageBoxRequested)
    // Basic page: the clipboard state that shows the paste buttons.
    Q_PROPERTY(bool hasClipboardText READ hasClipboardText WRITE setHasClipboardText NOTIFY
                   clipboardTextDataChanged)

public:
    explicit ConfigTestManager(QObject* parent = nullptr);
    ~ConfigTestManager() override;

    [[nodiscard]] int pauseCount() const { return m_pauseCount; }
    [[nodiscard]] QString lastMessage() const { return m_lastMessage; }
    [[nodiscard]] QString lastMessageType() const { return m_lastMessageType; }

    Q_INVOKABLE void reset();

    // About, Tools and Help pages: the real licence reader, outward actions and translator.
    [[nodiscard]] Tvwa::TvwVersionInfo* versionInfo() { return &m_versionInfo; }
    Q_INVOKABLE QString getShortLicense() const;
    Q_INVOKABLE void getLicenseText();
    Q_INVOKABLE void setLicenseFolder(const QString& folder);
    Q_INVOKABLE bool openProcMon();
    Q_INVOKABLE void openScheduler();
    // Installs the translations of the language and retranslates the engine of qmlObject.
    Q_INVOKABLE bool installTranslator(const QString& language, QObject* qmlObject);
    Q_INVOKABLE void removeTranslator(QObject* qmlObject);
    // The folders searched for programs, as PATH; empty restores the test's own PATH.
    Q_INVOKABLE void setProgramFolders(const QString& folders);
    // The lines that the stand-in programs of launch-standins wrote, one per start.
    Q_INVOKABLE QStringList launches() const;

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

    // Schedule section: the schedule files the tests write.
    // Rows are maps of the schedule table's columns (dateType, date, name, url, start and end in
    // minutes of the day, type, extra); holidays are [date, territory code] pairs.
    Q_INVOKABLE [[nodiscard]] QString writeSchedule(const QString& fileName,
                                                    const QVariantList& rows,
                                                    const QVariantList& holidays = {});
    Q_INVOKABLE void setDefaultLocale(const QString& name);

signals:
    void pauseCountChanged();
    void messageBoxRequested();
    void licenseTextGotten(const QString& text);
    void gettingLicenseTextFinished();
    void openSchedulerFailed();
    void openSchedulerSucceeded();
    void clipboardTextDataChanged(bool hasText);

private:
    int m_pauseCount = 0;
    QString m_lastMessage;
    QString m_lastMessageType;

    Tvwa::TvwVersionInfo m_versionInfo;
    Tvwa::TvwOutwardActions m_outward{&m_versionInfo};
    std::unique_ptr<Tvwa::TvwLicenseTexts> m_licenseTexts;
    Tvwa::TvwTranslator* m_translator = nullptr;
    const QByteArray m_path = qgetenv("PATH");
    QTemporaryDir m_scheduleDir;
    bool m_hasClipboardText = false;
};
