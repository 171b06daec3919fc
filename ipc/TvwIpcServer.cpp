#include "TvwIpcServer.h"

#include "TvwIpcAddress.h"
#include "TvwIpcConnection.h"
#include "TvwIpcStatusQuery.h"
#include "TvwIpcWords.h"
#include "TvwLog.h"

#include <QFile>
#include <QHash>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QTimer>

namespace Tvwa {

namespace {

constexpr int MaxListenAttempts = 5;
constexpr int ListenRetryMs = 10;
constexpr int ProbeTimeoutMs = 1000;

constexpr uint ValidWindowStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowActive;

// Requests of the vocabulary that this process does not carry out, with their reply words.
const QHash<QString, QString>& unsupportedRequests()
{
    static const QHash<QString, QString> requests = {
        {IpcStart, IpcResStart},
        {IpcStop, IpcResStop},
        {IpcPause, IpcResPause},
        {IpcReload, IpcResReload},
        {IpcSetAutoStart, IpcResAutoStart},
        {IpcSetDataDir, IpcResDataDir},
        {IpcSetName, IpcResName},
        {IpcSetPos, IpcResPos},
        {IpcSetSize, IpcResSize},
    };
    return requests;
}

// A socket file whose connect is refused was left by a server that died; one that accepts
// (or keeps us waiting) belongs to a live server and must not be taken.
bool isStaleSocket(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(ProbeTimeoutMs)) {
        probe.abort();
        return false;
    }
    return probe.error() == QLocalSocket::ConnectionRefusedError;
}

} // namespace

TvwIpcServer::TvwIpcServer(const QString& name, const QString& id, QObject* parent)
    : QLocalServer(parent)
    , m_name(name)
    , m_id(id)
{
    setSocketOptions(QLocalServer::UserAccessOption);
    connect(this, &QLocalServer::newConnection, this, &TvwIpcServer::onConnected);
}

bool TvwIpcServer::startServer(const QString& name, const QString& id)
{
    const QString serverName = name.isEmpty() ? m_name : name;
    if (serverName.isEmpty())
        return false;
    m_name = serverName;
    if (!id.isEmpty())
        m_id = id;
    startServerWithRepeat(m_name, 0);
    return true;
}

void TvwIpcServer::stopServer()
{
    close();
    emit serverStopped();
}

void TvwIpcServer::startServerWithRepeat(const QString& name, int counter)
{
    const QString path = TvwIpcAddress::socketPath(name);
    if (path.isEmpty()) {
        TvwLog::warning(QStringLiteral("IPC server: refused the server name \"%1\"").arg(name));
        emit serverStartingFailed();
        return;
    }
    if (listenOrTakeOver(path)) {
        emit serverStarted();
        return;
    }
    if (counter + 1 >= MaxListenAttempts) {
        TvwLog::warning(
            QStringLiteral("IPC server: cannot listen on %1: %2").arg(path, errorString()));
        emit serverStartingFailed();
        return;
    }
    QTimer::singleShot(ListenRetryMs, this,
                       [this, name, counter] { startServerWithRepeat(name, counter + 1); });
}

bool TvwIpcServer::listenOrTakeOver(const QString& path)
{
    // Listening with an access option replaces an existing socket file, a live server's
    // too, so the file is checked first.
    if (QFile::exists(path)) {
        if (!isStaleSocket(path))
            return false;
        QFile::remove(path);
    }
    return listen(path);
}

void TvwIpcServer::onConnected()
{
    while (QLocalSocket* socket = nextPendingConnection()) {
        auto* connection = new TvwIpcConnection(socket, RequestTimeoutMs, this);
        connect(connection, &TvwIpcConnection::requestArrived, this,
                [this, connection](const QString& text) {
                    emit dataRecieved(text);
                    const auto reply = dispatch(TvwIpcCommand::parseMessage(text));
                    connection->reply(TvwIpcCommand::makeMessage(reply));
                });
    }
}

TvwIpcCommand::Message TvwIpcServer::dispatch(const TvwIpcCommand::Message& request)
{
    const QString& word = request.command;
    const QString& argument = request.argument;
    const auto answer = [this](const QString& replyWord, const QString& value) {
        return TvwIpcCommand::Message{m_id, replyWord, value};
    };
    const auto result = [&answer](const QString& replyWord, bool accepted) {
        return answer(replyWord, accepted ? IpcAct : IpcRej);
    };

    if (word == IpcGetRunning)
        return answer(IpcRetRunning, IpcTrue);
    if (word == IpcGetPlayingStatus) {
        const auto status = askPlayingStatus();
        if (status)
            return answer(IpcRetPlayingStatus, QString::number(*status));
    } else if (word == IpcMoveToScreen) {
        bool ok = false;
        const QPoint pos = TvwIpcCommand::pointFromString(argument, &ok);
        if (ok)
            emit reqMoveToScreen(pos);
        return result(IpcResMoveToScreen, ok);
    } else if (word == IpcQuit) {
        emit reqQuit();
        return result(IpcResQuit, true);
    } else if (word == IpcSetRect) {
        bool ok = false;
        const QRect rect = TvwIpcCommand::rectFromString(argument, &ok);
        ok = ok && rect.isValid();
        if (ok)
            emit reqSetRect(rect);
        return result(IpcResRect, ok);
    } else if (word == IpcSetWindowState) {
        bool ok = false;
        const uint state = argument.toUInt(&ok, 10);
        ok = ok && (state & ~ValidWindowStates) == 0;
        if (ok)
            emit reqSetWindowState(int(state));
        return result(IpcResWindowState, ok);
    } else if (word == IpcSetWindowPinning) {
        emit reqSetWindowPinning(TvwIpcCommand::boolFromString(argument));
        return result(IpcResWindowPinning, true);
    } else if (const auto unsupported = unsupportedRequests().constFind(word);
               unsupported != unsupportedRequests().cend()) {
        return result(*unsupported, false);
    }
    return answer(IpcUndefined, IpcRej);
}

std::optional<int> TvwIpcServer::askPlayingStatus()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&TvwIpcServer::reqGetPlayingStatus)))
        return std::nullopt;
    const auto query = std::make_shared<TvwIpcStatusQuery>();
    emit reqGetPlayingStatus(query);
    const auto status = query->wait(StatusTimeoutMs);
    if (!status)
        TvwLog::warning(QStringLiteral("IPC server: the playing status was not answered in time"));
    return status;
}

} // namespace Tvwa
