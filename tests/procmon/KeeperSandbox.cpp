#include "KeeperSandbox.h"
#include "FileBytes.h"

#include "TvwIpcAddress.h"
#include "TvwIpcCommand.h"
#include "TvwIpcFrame.h"
#include "TvwIpcWords.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <csignal>

using namespace Tvwa;

namespace {

bool copyExecutable(const QString& from, const QString& to)
{
    // The copy keeps the source's permission bits and adds owner execute. QFile::copy fails if the
    // target already exists.
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner);
}

} // namespace

KeeperSandbox::KeeperSandbox(bool withPlayer)
{
    // The && chain stops at the first failure; the player is copied only when withPlayer is true.
    m_valid = m_dir.isValid() && copyExecutable(QStringLiteral(TVW_KEEPER), keeperPath()) &&
              (!withPlayer || copyExecutable(standinPlayer(), playerPath())) &&
              QDir().mkpath(dataDir());
}

KeeperSandbox::~KeeperSandbox()
{
    // startKeeper creates each QProcess without a parent, so each one is stopped, given up to 5 s,
    // and deleted here.
    for (QProcess* keeper : std::as_const(m_keepers)) {
        if (keeper->state() != QProcess::NotRunning) {
            keeper->kill();
            keeper->waitForFinished(5000);
        }
        delete keeper;
    }
    // Detached players are not children of this process, so their pids come from the record file.
    const QList<PlayerStart> starts = playerStarts();
    for (const PlayerStart& start : starts)
        ::kill(pid_t(start.pid), SIGKILL);
    // The data directory lies outside the temporary directory, so it must be removed explicitly.
    QDir(dataDir()).removeRecursively();
}

QString KeeperSandbox::keeperPath() const
{
    return m_dir.filePath(QStringLiteral("TvwKeeper"));
}

QString KeeperSandbox::playerPath() const
{
    return m_dir.filePath(QStringLiteral("Tessaview"));
}

// Static and the same for every sandbox, so sandboxes alive at the same time share it.
QString KeeperSandbox::dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/morlande.com/Tessaview");
}

QString KeeperSandbox::standinPlayer()
{
    return QStringLiteral(TVW_STANDIN_PLAYER);
}

bool KeeperSandbox::writeDatabase(const QList<Window>& windows) const
{
    const QString connection = QStringLiteral("sandbox-setup");
    bool ok = false;
    {
        // The inner scope destroys db and query before removeDatabase, which expects the
        // connection to be unused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(dataDir()).filePath(QStringLiteral("AppConfig.db")));
        QSqlQuery query(db);
        // The schema file runs as a single statement. Chaining ok means that after the first
        // failure no further insert is executed.
        ok = db.open() && query.exec(QString::fromUtf8(fileBytes(QStringLiteral(TVW_SQL_SCHEMA))));
        for (const Window& window : windows) {
            ok = ok && query.prepare(QStringLiteral(
                           "INSERT INTO AppConfig_TBL (Id, ConfigType, Name) VALUES (?, ?, ?)"));
            query.addBindValue(window.id);
            query.addBindValue(window.configType);
            query.addBindValue(window.name);
            ok = ok && query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool KeeperSandbox::writeConfig(const QStringList& watchedIds, bool showWindowAtStartup) const
{
    // Writes an INI array with 1-based indexes and a size line: ids {"a", "b"} give 1\WId=a,
    // 2\WId=b and size=2. The file goes to configPath inside the data directory the constructor
    // created.
    QByteArray text = "[General]\nPreventMonitorPowerOff=true\nShowWindowAtStartup=" +
                      QByteArray(showWindowAtStartup ? "true" : "false") +
                      "\nStartMonitoringAtStartup=true\nSurpressMessageOnWindowClosed=true\n\n"
                      "[TargetInfo]\n";
    for (qsizetype i = 0; i < watchedIds.size(); ++i) {
        const QByteArray index = QByteArray::number(i + 1);
        text +=
            index + "\\AutoStart=false\n" + index + "\\WId=" + watchedIds.at(i).toLatin1() + '\n';
    }
    text += "size=" + QByteArray::number(watchedIds.size()) + '\n';
    QFile file(configPath());
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QString KeeperSandbox::configPath()
{
    return QDir(dataDir()).filePath(QStringLiteral("ProcMon.config"));
}

QString KeeperSandbox::logPath(const QDate& date)
{
    return QDir(dataDir()).filePath(QStringLiteral("ProcMon_Logs/ProcMonLog_%1.txt")
                                        .arg(date.toString(QStringLiteral("yyyy-MM-dd"))));
}

QString KeeperSandbox::maskedLog()
{
    // MultilineOption makes ^ match at each line start, so every line's leading date and
    // hour:minute becomes "<time> " and logs compare across runs.
    static const QRegularExpression time(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d )"),
                                         QRegularExpression::MultilineOption);
    return QString::fromUtf8(fileBytes(logPath())).replace(time, QStringLiteral("<time> "));
}

QProcessEnvironment KeeperSandbox::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TVW_STANDIN_RECORD"), recordPath());
    return environment;
}

QProcess* KeeperSandbox::startKeeper(const QStringList& arguments)
{
    // The QProcess has no parent; m_keepers owns it until the destructor.
    auto* keeper = new QProcess;
    keeper->setProcessEnvironment(environment());
    // Forwarding stderr shows the keeper's errors in the test output.
    keeper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    keeper->start(keeperPath(), arguments);
    m_keepers.append(keeper);
    return keeper;
}

// Blocks for up to 10 s. On timeout it kills the keeper, waits for it, and returns -1.
int KeeperSandbox::runKeeper(const QStringList& arguments)
{
    QProcess keeper;
    keeper.setProcessEnvironment(environment());
    keeper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    keeper.start(keeperPath(), arguments);
    if (!keeper.waitForFinished(10000)) {
        keeper.kill();
        keeper.waitForFinished();
        return -1;
    }
    return keeper.exitCode();
}

// Sends SIGTERM, then succeeds only if the keeper exits normally with code 0 within 15 s.
bool KeeperSandbox::quitKeeper(QProcess* keeper)
{
    ::kill(pid_t(keeper->processId()), SIGTERM);
    return keeper->waitForFinished(15000) && keeper->exitStatus() == QProcess::NormalExit &&
           keeper->exitCode() == 0;
}

QString KeeperSandbox::recordPath() const
{
    return m_dir.filePath(QStringLiteral("player-record.txt"));
}

// Each "start <pid> <text>" line becomes one entry: "start 42 abc" gives pid 42 and text "abc".
// Other lines are skipped.
QList<KeeperSandbox::PlayerStart> KeeperSandbox::playerStarts() const
{
    QList<PlayerStart> starts;
    const QList<QByteArray> lines = fileBytes(recordPath()).split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("start "))
            continue;
        const QByteArray rest = line.mid(6);
        const qsizetype space = rest.indexOf(' ');
        starts.append({rest.left(space).toLongLong(), QString::fromUtf8(rest.mid(space + 1))});
    }
    return starts;
}

qint64 KeeperSandbox::startPlayer(const QString& windowId, const QStringList& environment) const
{
    QProcess player;
    QProcessEnvironment env = this->environment();
    for (const QString& assignment : environment)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    player.setProcessEnvironment(env);
    player.setProgram(standinPlayer());
    player.setArguments({QStringLiteral("--id"), windowId});
    qint64 pid = 0;
    // Detached, so the player outlives this QProcess; returns 0 when it cannot start.
    return player.startDetached(&pid) ? pid : 0;
}

// Connects within 1 s and sends one framed GetRunning message. It reads until the frame is
// complete or 3 s pass with no data, and is true only for a complete reply whose argument is
// IpcTrue.
bool KeeperSandbox::answersGetRunning(const QString& windowId)
{
    QLocalSocket socket;
    socket.connectToServer(TvwIpcAddress::socketPath(TvwIpcAddress::serverName(windowId)));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(TvwIpcFrame::encode(TvwIpcCommand::makeMessage({windowId, IpcGetRunning, {}})));
    TvwIpcFrame reply;
    while (reply.state() == TvwIpcFrame::State::Incomplete && socket.waitForReadyRead(3000))
        reply.append(socket.readAll());
    return reply.state() == TvwIpcFrame::State::Complete &&
           TvwIpcCommand::parseMessage(reply.text()).argument == IpcTrue;
}
