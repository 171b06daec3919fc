#pragma once

#include "TvwConfig.h"
#include "TvwWindowIds.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QString>

#include <functional>

// A home of its own under root for the player programs a benchmark starts: settings, logs and
// caches go there, and nothing reaches the user's session; X11 as the player needs it.
inline void setUpHome(const QString& root)
{
    for (const char* folder : {"home", "data", "config", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QPA_PLATFORM", "xcb");
}

// Where the player keeps its settings database and logs.
inline QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/morlande.com/Tessaview");
}

// Closes every database connection of this process, so that the player alone writes to the
// settings file (or a removed file is not written to).
inline void closeDatabaseConnections()
{
    const QStringList connections = QSqlDatabase::connectionNames();
    for (const QString& name : connections)
        QSqlDatabase::database(name, false).close();
}

// Changes the main window's settings row as the settings panel would, before a start, and
// closes the connection after.
inline bool changeMainWindowSettings(const std::function<void(Tvwa::TvwConfig&)>& change)
{
    const auto close = qScopeGuard(closeDatabaseConnections);
    QDir().mkpath(dataDir());
    Tvwa::TvwConfig config;
    config.setConfigDirPath(dataDir());
    config.setId(Tvwa::TvwWindowIds::mainWindowId());
    QString message;
    if (!config.load(&message)) {
        qWarning() << "cannot set up the settings:" << message;
        return false;
    }
    change(config);
    if (!config.save(&message)) {
        qWarning() << "cannot save the settings:" << message;
        return false;
    }
    return true;
}

// Starts the player program with its developer lines on standard error (standard output is
// dropped), with the variables given added to this process's environment.
inline bool startVerbosePlayer(QProcess& player, const QString& program,
                               const QList<QPair<QString, QString>>& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::SeparateChannels);
    player.setStandardOutputFile(QProcess::nullDevice());
    player.start(program, {QStringLiteral("--withoutSplashScreen"), QStringLiteral("--noSilent")});
    return player.waitForStarted();
}
