#pragma once

#include "ProcessInfo.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The monitor's own settings and watch list, kept in the INI file "ProcMon.config" in the
// data folder. Read once while the window is built, written once when the program quits;
// in between every value lives in memory only.
class Config : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static Config* instance();

    static void setDataDir(const QString& dataDir);
    [[nodiscard]] static QString settingsFilePath();

    // False when an existing file could not be read in full: the start values stand in for
    // what was not understood, and the file is kept as it is (never written back).
    static bool load();
    // False when the file could not be written, or was kept.
    [[nodiscard]] static bool save();
    // Why the last load or save did not take the file as it is, one sentence naming the file
    // each; empty when it did.
    [[nodiscard]] static QStringList warnings();

    [[nodiscard]] static bool showWindowAtStartup();
    static void setShowWindowAtStartup(bool show);
    [[nodiscard]] static bool startMonitoringAtStartup();
    static void setStartMonitoringAtStartup(bool start);
    [[nodiscard]] static bool suppressMessageOnWindowClosed();
    static void setSuppressMessageOnWindowClosed(bool suppress);
    [[nodiscard]] static bool preventMonitorPowerOff();
    [[nodiscard]] static QMap<QString, ProcessInfo> targetInfo();
    static void setTargetInfo(const QMap<QString, ProcessInfo>& targets);

private:
    Config() = default;

    void warn(const QString& warning);

    QString m_dataDir;
    QString m_settingsFilePath;
    bool m_showWindowAtStartup = false;
    bool m_startMonitoringAtStartup = true;
    bool m_suppressMessageOnWindowClosed = false;
    bool m_preventMonitorPowerOff = true;
    QMap<QString, ProcessInfo> m_targets;
    bool m_fileKept = false;
    QStringList m_warnings;
};
