#include "TvwIpcServer.h"

#include "TvwIpcAddress.h"
#include "TvwIpcBacklog.h"
#include "TvwIpcByteBudget.h"
#include "TvwIpcConnection.h"
#include "TvwIpcListener.h"
#include "TvwIpcStatusQuestion.h"
#include "TvwIpcWords.h"
#include "TvwLog.h"

#include <QHash>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QTimer>

#include <unistd.h>

namespace Tvwa {

namespace {

constexpr int MaxListenAttempts = 5;
constexpr int ListenRetryMs = 10;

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

} // namespace

TvwIpcServer::TvwIpcServer(const QString& name, const QString& id, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_id(id)
    , m_listener(new TvwIpcListener(this))
    , m_statusQuestion(new TvwIpcStatusQuestion(StatusTimeoutMs, this))
    , m_budget(std::make_shared<TvwIpcByteBudget>(MaxBufferedBytes))
    , m_backlog(std::make_shared<TvwIpcBacklog>())
{
    connect(m_listener, &TvwIpcListener::accepted, this, &TvwIpcServer::onAccepted);
    connect(m_listener, &TvwIpcListener::failed, this, &TvwIpcServer::onListenerFailed);
    connect(m_statusQuestion, &TvwIpcStatusQuestion::asked, this,
            &TvwIpcServer::reqGetPlayingStatus);
    connect(m_statusQuestion, &TvwIpcStatusQuestion::settled, this,
            &TvwIpcServer::replyPlayingStatus);
}

TvwIpcServer::~TvwIpcServer() = default;

void TvwIpcServer::setRequestTimeout(int timeoutMs)
{
    m_requestTimeoutMs = timeoutMs;
}

bool TvwIpcServer::isListening() const
{
    return m_listener->isListening();
}

int TvwIpcServer::socketDescriptor() const
{
    return m_listener->socketDescriptor();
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
    m_listener->close();
    emit serverStopped();
}

void TvwIpcServer::answerPlayingStatus(int status)
{
    m_statusQuestion->answer(status);
}

void TvwIpcServer::startServerWithRepeat(const QString& name, int counter)
{
    const QString path = TvwIpcAddress::socketPath(name);
    if (path.isEmpty()) {
        emit serverStartingFailed();
        return;
    }
    if (m_listener->listen(path)) {
        emit serverStarted();
        return;
    }
    if (counter + 1 >= MaxListenAttempts) {
        TvwLog::warning(QStringLiteral("IPC server: cannot listen on %1: %2")
                            .arg(path, m_listener->errorString()));
        emit serverStartingFailed();
        return;
    }
    QTimer::singleShot(ListenRetryMs, this,
                       [this, name, counter] { startServerWithRepeat(name, counter + 1); });
}

void TvwIpcServer::onAccepted(int descriptor)
{
    if (m_connectionCount >= MaxConnections) {
        ::close(descriptor);
        if (!m_refusing)
            TvwLog::warning(QStringLiteral("IPC server: %1 peers at once; closing new ones until "
                                           "one has left")
                                .arg(MaxConnections));
        m_refusing = true;
        return;
    }
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    ++m_connectionCount;
    auto* connection = new TvwIpcConnection(socket, m_requestTimeoutMs, m_budget, this);
    connect(connection, &QObject::destroyed, this, [this] {
        --m_connectionCount;
        // Logged again only after the crowd has thinned out, not for every peer that leaves.
        if (m_connectionCount < MaxConnections / 2)
            m_refusing = false;
    });
    connect(connection, &TvwIpcConnection::requestArrived, this,
            [this, connection](const QString& text) { serve(connection, text); });
}

void TvwIpcServer::onListenerFailed(const QString& reason)
{
    TvwLog::warning(QStringLiteral("IPC server: listening as %1 stopped (%2); listening again")
                        .arg(m_name, reason));
    startServerWithRepeat(m_name, 0);
}

void TvwIpcServer::serve(TvwIpcConnection* connection, const QString& text)
{
    emit dataRecieved(text);
    const auto request = TvwIpcCommand::parseMessage(text);
    if (request.command == IpcGetPlayingStatus &&
        isSignalConnected(QMetaMethod::fromSignal(&TvwIpcServer::reqGetPlayingStatus))) {
        m_statusQuestion->await(connection);
        return;
    }
    connection->reply(TvwIpcCommand::makeMessage(dispatch(request)));
}

void TvwIpcServer::replyPlayingStatus(TvwIpcConnection* connection, std::optional<int> status)
{
    const TvwIpcCommand::Message reply =
        status ? TvwIpcCommand::Message{m_id, IpcRetPlayingStatus, QString::number(*status)}
               : TvwIpcCommand::Message{m_id, IpcUndefined, IpcRej};
    connection->reply(TvwIpcCommand::makeMessage(reply));
}

template <typename Emit> bool TvwIpcServer::handOn(Emit emitRequest)
{
    if (!m_backlog->tryAdd()) {
        if (!m_backlogFull)
            TvwLog::warning(QStringLiteral("IPC server: %1 requests wait for the application; "
                                           "rejecting more until it takes them")
                                .arg(TvwIpcBacklog::Limit));
        m_backlogFull = true;
        return false;
    }
    m_backlogFull = false;
    emitRequest();
    return true;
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

    // GET_PLAYINGSTATUS comes here only when nobody could answer it: UNDEFINED below.
    if (word == IpcGetRunning)
        return answer(IpcRetRunning, IpcTrue);
    if (word == IpcMoveToScreen) {
        bool ok = false;
        const QPoint pos = TvwIpcCommand::pointFromString(argument, &ok);
        ok = ok && handOn([&] { emit reqMoveToScreen(pos); });
        return result(IpcResMoveToScreen, ok);
    }
    if (word == IpcQuit)
        return result(IpcResQuit, handOn([this] { emit reqQuit(); }));
    if (word == IpcSetRect) {
        bool ok = false;
        const QRect rect = TvwIpcCommand::rectFromString(argument, &ok);
        ok = ok && rect.isValid() && handOn([&] { emit reqSetRect(rect); });
        return result(IpcResRect, ok);
    }
    if (word == IpcSetWindowState) {
        bool ok = false;
        const uint state = argument.toUInt(&ok, 10);
        ok = ok && (state & ~ValidWindowStates) == 0 &&
             handOn([&] { emit reqSetWindowState(int(state)); });
        return result(IpcResWindowState, ok);
    }
    if (word == IpcSetWindowPinning) {
        const bool pinning = TvwIpcCommand::boolFromString(argument);
        return result(IpcResWindowPinning, handOn([&] { emit reqSetWindowPinning(pinning); }));
    }
    if (const auto unsupported = unsupportedRequests().constFind(word);
        unsupported != unsupportedRequests().cend())
        return result(*unsupported, false);
    return answer(IpcUndefined, IpcRej);
}

} // namespace Tvwa
