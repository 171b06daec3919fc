/*
 * Drives the real player program from tests and observes it from outside. Static helpers clear,
 * write and read the settings store under the generic data location, build still-image content
 * folders, and look up X windows through xdotool by process id and name. An instance starts the
 * program directly or at the end of a wrapper command, forcing the xcb platform, and then talks to
 * it on its local socket with hand-built request frames. It also reads the player's daily log and
 * crash log. The destructor kills a player that is still running.
 */
#include "PlayerProcess.h"

#include "IpcTestPeer.h"

#include "TvwConfig.h"
#include "TvwProcessClaim.h"
#include "WaitUntilHeld.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

using namespace Tvwa;

namespace {

// Failure to finish within 10 s, or a non-zero exit code, gives empty text, so callers treat empty
// output as no result.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString readAll(const QString& path)
{
    QFile file(path);
    // A log that cannot be opened, for example because nothing has been written yet, reads as an
    // empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

PlayerProcess::PlayerProcess(const QString& windowId)
    : m_windowId(windowId)
{
    // The player's stderr goes straight to the test's stderr, while stdout stays readable through
    // m_process.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

PlayerProcess::~PlayerProcess()
{
    // Waiting after kill reaps the process before the QProcess object is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString PlayerProcess::program()
{
    // TVW_PLAYER has to be a string literal for QStringLiteral, so the build defines it as the
    // program's path.
    return QStringLiteral(TVW_PLAYER);
}

QString PlayerProcess::dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/morlande.com/Tessaview");
}

void PlayerProcess::clearData()
{
    // A connection still open would go on writing to the removed file.
    const QStringList connections = QSqlDatabase::connectionNames();
    // The false argument fetches each connection without opening it, so only connections that are
    // already open get closed.
    for (const QString& name : connections)
        QSqlDatabase::database(name, false).close();
    // Settings and the Logs folder both sit under dataDir, so one recursive removal clears them
    // all.
    QDir(dataDir()).removeRecursively();
}

bool PlayerProcess::writeSettings(const QString& windowId,
                                  const std::function<void(TvwConfig&)>& change)
{
    // The folder is created first so that load has somewhere to look. If load fails, change never
    // runs and nothing is saved.
    QDir().mkpath(dataDir());
    TvwConfig config;
    config.setConfigDirPath(dataDir());
    config.setId(windowId);
    QString message;
    if (!config.load(&message)) {
        qWarning() << "Cannot load the settings of" << windowId << message;
        return false;
    }
    change(config);
    if (!config.save(&message)) {
        qWarning() << "Cannot save the settings of" << windowId << message;
        return false;
    }
    return true;
}

bool PlayerProcess::readSettings(const QString& windowId,
                                 const std::function<void(const TvwConfig&)>& read)
{
    TvwConfig config;
    config.setConfigDirPath(dataDir());
    config.setId(windowId);
    // Unlike writeSettings, this creates no folder and logs nothing; on failure read is not
    // called.
    if (!config.load())
        return false;
    read(config);
    return true;
}

QString PlayerProcess::databasePath()
{
    return dataDir() + QStringLiteral("/AppConfig.db");
}

QRect PlayerProcess::savedRectOf(const QString& windowId)
{
    QRect rect;
    // When the settings cannot be loaded, rect stays a null QRect.
    readSettings(windowId, [&](const TvwConfig& config) { rect = config.windowRect(); });
    return rect;
}

QString PlayerProcess::stillFolder(const QString& name, const QColor& colour)
{
    // The folder sits in the test's home directory; calling again with the same name overwrites
    // still.png with the new colour.
    const QString folder = QDir::home().filePath(name);
    QDir().mkpath(folder);
    QImage still(640, 360, QImage::Format_RGB32);
    still.fill(colour);
    still.save(folder + QStringLiteral("/still.png"));
    return folder;
}

bool PlayerProcess::writeSubWindow(const QString& windowId, const QString& name,
                                   const QColor& colour, const QRect& rect, bool autoStart)
{
    const QString folder = stillFolder(name, colour);
    // The row gets its own settings and content folder instead of the main window's, a normal
    // unpinned state at rect, and the given autostart flag.
    return writeSettings(windowId, [&](TvwConfig& config) {
        config.setName(name);
        config.setReferMainSettings(false);
        config.setDataDirPath(folder);
        config.setWindowRect(rect);
        config.setWindowState(Qt::WindowNoState);
        config.setWindowPinning(false);
        config.setAutoStart(autoStart);
    });
}

bool PlayerProcess::runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

void PlayerProcess::start(const QStringList& arguments, const QStringList& environment)
{
    startCommand(QStringList{program()} + arguments, environment);
}

void PlayerProcess::startThrough(const QStringList& wrapper, const QStringList& arguments)
{
    // The wrapper's words come first, then the program and its arguments; no extra environment
    // variables are added.
    startCommand(wrapper + QStringList{program()} + arguments, {});
}

void PlayerProcess::startCommand(const QStringList& command, const QStringList& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is inserted before the caller's entries, so an entry in environment can
    // override it.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString& variable : environment)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    m_process.setProcessEnvironment(env);
    // command is never empty here, because both callers include program().
    m_process.start(command.first(), command.mid(1));
}

bool PlayerProcess::waitUntilServing(int timeoutMs)
{
    // Polls until the process is running and a GET_RUNNING reply ends in "true"; every try opens a
    // fresh connection through ask.
    return QTest::qWaitFor(
        [this] {
            return m_process.state() == QProcess::Running &&
                   ask(QStringLiteral("GET_RUNNING")).endsWith(QLatin1StringView("true"));
        },
        timeoutMs);
}

bool PlayerProcess::waitForExit(int timeoutMs)
{
    // Returns true at once for a process that has stopped or was never started.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

QString PlayerProcess::socketPath() const
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/tessaview/TvwServer_") +
           m_windowId;
}

QString PlayerProcess::ask(const QString& word, const QString& argument) const
{
    // Until the player has created its socket file there is nothing to connect to, so the answer
    // is empty text.
    if (!QFile::exists(socketPath()))
        return {};
    IpcTestPeer peer(socketPath());
    if (!peer.waitForConnected())
        return {};
    // The frame is "(X)[WORD]argument"; ask("QUIT") sends "(X)[QUIT]".
    return peer.request(QStringLiteral("(X)[%1]%2").arg(word, argument));
}

bool PlayerProcess::sendQuit() const
{
    // With the default id, success requires exactly the reply "(WID000000001)[RES_QUIT]ACT".
    return ask(QStringLiteral("QUIT")) == QStringLiteral("(%1)[RES_QUIT]ACT").arg(m_windowId);
}

int PlayerProcess::playingStatus() const
{
    const QString reply = ask(QStringLiteral("GET_PLAYINGSTATUS"));
    const QString prefix = QStringLiteral("(%1)[RET_PLAYINGSTATUS]").arg(m_windowId);
    // A reply for another window id or command gives -1. "(WID000000001)[RET_PLAYINGSTATUS]4"
    // gives 4, which is PlayingStatus::Playing.
    if (!reply.startsWith(prefix))
        return -1;
    bool ok = false;
    const int status = reply.mid(prefix.size()).toInt(&ok);
    return ok ? status : -1;
}

QString PlayerProcess::logFolder() const
{
    return dataDir() + QStringLiteral("/Logs/") + m_windowId;
}

QString PlayerProcess::log() const
{
    // The file name carries today's date in ISO form, yyyy-MM-dd.
    return readAll(logFolder() +
                   QStringLiteral("/logs_%1.log").arg(QDate::currentDate().toString(Qt::ISODate)));
}

QString PlayerProcess::crashLog() const
{
    return readAll(logFolder() + QStringLiteral("/crash.log"));
}

quint32 PlayerProcess::window() const
{
    return windowOf(processId());
}

quint32 PlayerProcess::windowOf(qint64 processId)
{
    // xdotool prints one window id per line for visible windows of the process whose name matches
    // Tessaview. The first id is used, and no match or a failed run gives 0.
    const QStringList windows =
        output(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(processId), QStringLiteral("--name"),
                QStringLiteral("Tessaview")})
            .split(u'\n', Qt::SkipEmptyParts);
    return windows.isEmpty() ? 0 : windows.constFirst().toUInt();
}

QList<qint64> PlayerProcess::splashProcesses()
{
    QList<qint64> found;
    // Only an exact environment entry matches, so splash processes running under another runtime
    // directory are not counted.
    const QByteArray runtime = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // Non-numeric /proc entries are skipped, as are processes whose executable is not named
        // splash.
        if (!ok ||
            QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName() !=
                QLatin1StringView("splash")) {
            continue;
        }
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // /proc/<pid>/environ holds NUL-separated NAME=value entries.
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(runtime))
            found << pid;
    }
    return found;
}

qint64 PlayerProcess::ownerOf(const QString& windowId)
{
    return TvwProcessClaim::runningOwner(
        QStringLiteral("com.morlande.Tessaview.%1.pid").arg(windowId));
}

QRect PlayerProcess::windowGeometryOf(const QString& windowId)
{
    const qint64 process = ownerOf(windowId);
    // No claim owner, or an owner with no visible window, gives a null rect.
    const quint32 window = process ? windowOf(process) : 0;
    return window ? geometryOf(window) : QRect();
}

bool PlayerProcess::waitForSteadyGeometry(const QRect& expected, int timeoutMs)
{
    // waitUntilHeld is passed 1000, which is the one second the geometry must stay at expected,
    // within timeoutMs overall.
    return waitUntilHeld([&] { return windowGeometry() == expected; }, 1000, timeoutMs);
}

bool PlayerProcess::waitForSteadyGeometryOf(const QString& windowId, const QRect& expected,
                                            int timeoutMs)
{
    return waitUntilHeld([&] { return windowGeometryOf(windowId) == expected; }, 1000, timeoutMs);
}

bool PlayerProcess::waitForWindow(int timeoutMs)
{
    // Polls window() until xdotool finds a visible window for this process.
    return QTest::qWaitFor([this] { return window() != 0; }, timeoutMs);
}

QRect PlayerProcess::windowGeometry() const
{
    return geometryOf(window());
}

QRect PlayerProcess::geometryOf(quint32 window)
{
    const QString text =
        output(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                           QStringLiteral("--shell"), QString::number(window)});
    QRect rect;
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        // Parses xdotool's shell lines such as "X=100" and "WIDTH=640"; other lines are ignored.
        // moveLeft and moveTop keep the size, so the order of the lines does not matter, and empty
        // output leaves a null rect.
        const int value = line.section(u'=', 1).toInt();
        if (line.startsWith(QLatin1StringView("X=")))
            rect.moveLeft(value);
        else if (line.startsWith(QLatin1StringView("Y=")))
            rect.moveTop(value);
        else if (line.startsWith(QLatin1StringView("WIDTH=")))
            rect.setWidth(value);
        else if (line.startsWith(QLatin1StringView("HEIGHT=")))
            rect.setHeight(value);
    }
    return rect;
}
