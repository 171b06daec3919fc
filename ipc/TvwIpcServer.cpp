/*
 * Runs on the server thread and joins the listener, the connections and the status question: the
 * listener hands each accepted descriptor to onAccepted, which wraps it in a TvwIpcConnection, and
 * each complete request text goes to serve, which either queues it on the status question or
 * answers at once through dispatch. Requests the application acts on leave through handOn, which
 * counts them in the backlog shared with the receiving thread. A failed listen is retried with a
 * doubling delay, and a listener that fails later starts listening again from scratch.
 */
#include "TvwIpcServer.h"

#include "TvwIpcAddress.h"
#include "TvwIpcBacklog.h"
#include "TvwIpcByteBudget.h"
#include "TvwIpcConnection.h"
#include "TvwIpcDescriptorRoom.h"
#include "TvwIpcListener.h"
#include "TvwIpcStatusQuestion.h"
#include "TvwIpcWords.h"
#include "TvwLog.h"

#include <QHash>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace Tvwa {

namespace {

// A name held at start may be held by a server that is just going away: tried again soon at
// first, then once a second for as long as this server runs.
constexpr int FirstListenRetryMs = 10;
// The retry delay runs 10, 20, 40, 80, 160, 320, 640 ms, then stays at 1000 ms.
constexpr int LongestListenRetryMs = 1000;
// A name still held after this long is logged once and reported as serverStartingFailed; retrying
// goes on regardless.
constexpr int ReportListenFailureAfterMs = 1000;

// A window-state argument with any bit outside these is rejected.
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
    , m_room(std::make_unique<TvwIpcDescriptorRoom>())
    , m_statusQuestion(new TvwIpcStatusQuestion(StatusTimeoutMs, this))
    , m_budget(std::make_shared<TvwIpcByteBudget>(MaxBufferedBytes))
    , m_backlog(std::make_shared<TvwIpcBacklog>())
{
    connect(m_listener, &TvwIpcListener::accepted, this, &TvwIpcServer::onAccepted);
    connect(m_listener, &TvwIpcListener::failed, this, &TvwIpcServer::onListenerFailed);
    connect(m_listener, &TvwIpcListener::outOfDescriptors, this, &TvwIpcServer::onOutOfDescriptors);
    m_listenRetry.setSingleShot(true);
    connect(&m_listenRetry, &QTimer::timeout, this, &TvwIpcServer::tryListening);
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
    // An empty name keeps the one given at construction; the reply id changes only when a new one
    // is given.
    const QString serverName = name.isEmpty() ? m_name : name;
    if (serverName.isEmpty())
        return false;
    m_name = serverName;
    if (!id.isEmpty())
        m_id = id;
    // Returns true even when the first attempt fails, since tryListening keeps retrying on its
    // own.
    startListening();
    return true;
}

void TvwIpcServer::stopServer()
{
    m_listenRetry.stop();
    m_listener->close();
    emit serverStopped();
}

void TvwIpcServer::answerPlayingStatus(int status)
{
    m_statusQuestion->answer(status);
}

void TvwIpcServer::startListening()
{
    // Every start, including one after a listener failure, begins the backoff at 10 ms again and
    // allows one more failure report.
    m_listenRetryMs = FirstListenRetryMs;
    m_listenFailing.invalidate();
    m_listenFailureReported = false;
    tryListening();
}

void TvwIpcServer::tryListening()
{
    // An empty path means no socket can exist for this name, so it is reported without any retry.
    const QString path = TvwIpcAddress::socketPath(m_name);
    if (path.isEmpty()) {
        emit serverStartingFailed();
        return;
    }
    if (m_listener->listen(path)) {
        if (m_listenFailureReported)
            TvwLog::notice(QStringLiteral("IPC server: listening on %1 now").arg(path));
        emit serverStarted();
        return;
    }
    // The failure clock starts at the first failed attempt and is cleared only by startListening,
    // so the one-second report counts from there.
    if (!m_listenFailing.isValid())
        m_listenFailing.start();
    if (!m_listenFailureReported && m_listenFailing.elapsed() >= ReportListenFailureAfterMs) {
        m_listenFailureReported = true;
        TvwLog::warning(QStringLiteral("IPC server: cannot listen on %1: %2; trying again every "
                                       "%3 ms")
                            .arg(path, m_listener->errorString())
                            .arg(LongestListenRetryMs));
        emit serverStartingFailed();
    }
    // The timer takes the current delay, then the delay doubles for the next failure, capped at
    // LongestListenRetryMs.
    m_listenRetry.start(m_listenRetryMs);
    m_listenRetryMs = std::min(m_listenRetryMs * 2, LongestListenRetryMs);
}

void TvwIpcServer::onAccepted(int descriptor)
{
    const int held = int(m_connections.size());
    // The limit is recomputed on each accept from TvwIpcDescriptorRoom for held + 1 peers, then
    // clamped to MinConnections..MaxConnections: an answer of 2 gives 4, one of 500 gives 128.
    m_peerLimit = std::clamp(m_room->peerLimit(held + 1), MinConnections, MaxConnections);
    // The newcomer may be the one a waiting client needs: room is made by closing whoever has
    // been silent for longest.
    while (m_connections.size() >= m_peerLimit && closeLongestSilent()) {
    }
    // held is the count before any peer was closed, so this warns when the server was already full
    // as the newcomer came; m_crowded keeps it to once per crowd.
    if (!m_crowded && held >= m_peerLimit) {
        m_crowded = true;
        TvwLog::warning(QStringLiteral("IPC server: %1 peers at once, the most it may hold now; "
                                       "each new peer closes the one silent for longest")
                            .arg(m_peerLimit));
    }
    if (m_connections.size() >= m_peerLimit) {
        // Every peer waits for its answer: none of them is silent.
        ::close(descriptor);
        return;
    }
    // The byte budget is one object shared by all connections, so it bounds their unfinished
    // requests together.
    auto* connection = new TvwIpcConnection(descriptor, m_requestTimeoutMs, m_budget, this);
    m_connections.append(connection);
    // With a limit of 128 the crowd flag clears once 63 or fewer peers remain.
    connect(connection, &TvwIpcConnection::closed, this, [this, connection] {
        m_connections.removeOne(connection);
        // Logged again only after the crowd has thinned out, not for every peer that leaves.
        if (m_connections.size() < m_peerLimit / 2)
            m_crowded = false;
    });
    connect(connection, &TvwIpcConnection::requestArrived, this,
            [this, connection](const QString& text) { serve(connection, text); });
}

bool TvwIpcServer::closeLongestSilent()
{
    TvwIpcConnection* silent = nullptr;
    for (TvwIpcConnection* connection : std::as_const(m_connections)) {
        // Only peers still reading their request are candidates; the earliest lastHeard wins, and
        // on a tie the one first in the list stays chosen.
        if (connection->isReading() && (!silent || connection->lastHeard() < silent->lastHeard()))
            silent = connection;
    }
    if (!silent)
        return false;
    silent->close();
    return true;
}

void TvwIpcServer::onOutOfDescriptors()
{
    // The rest of the process has taken what the peers were left: a silent peer gives its
    // descriptor to the next one in the queue.
    if (closeLongestSilent())
        m_listener->resumeAccepting();
}

void TvwIpcServer::onListenerFailed(const QString& reason)
{
    TvwLog::warning(QStringLiteral("IPC server: listening as %1 stopped (%2); listening again")
                        .arg(m_name, reason));
    // Resetting through startListening makes a lost name be reclaimed the same way as at start.
    startListening();
}

void TvwIpcServer::serve(TvwIpcConnection* connection, const QString& text)
{
    emit dataRecieved(text);
    const auto request = TvwIpcCommand::parseMessage(text);
    // isSignalConnected tells whether any receiver exists that could ever answer the question.
    if (request.command == IpcGetPlayingStatus &&
        isSignalConnected(QMetaMethod::fromSignal(&TvwIpcServer::reqGetPlayingStatus))) {
        // At most a quarter of the peer limit may wait for the status, and at least one: a limit
        // of 128 allows 32, a limit of 4 allows 1.
        m_statusQuestion->await(connection, std::max(1, m_peerLimit / 4));
        return;
    }
    connection->reply(TvwIpcCommand::makeMessage(dispatch(request)));
}

void TvwIpcServer::replyPlayingStatus(TvwIpcConnection* connection, std::optional<int> status)
{
    // A peer left without a status gets the same UNDEFINED rejection as an unknown request.
    const TvwIpcCommand::Message reply =
        status ? TvwIpcCommand::Message{m_id, IpcRetPlayingStatus, QString::number(*status)}
               : TvwIpcCommand::Message{m_id, IpcUndefined, IpcRej};
    connection->reply(TvwIpcCommand::makeMessage(reply));
}

template <typename Emit> bool TvwIpcServer::handOn(Emit emitRequest)
{
    // When tryAdd fails nothing is emitted and the caller replies with a rejection; the warning is
    // logged once, then not again until an add has succeeded.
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
    // answer builds a reply carrying this server's id; result turns the accepted flag into IpcAct
    // or IpcRej.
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
        // Thanks to the short-circuit, a malformed point is rejected without taking a backlog
        // slot.
        ok = ok && handOn([&] { emit reqMoveToScreen(pos); });
        return result(IpcResMoveToScreen, ok);
    }
    if (word == IpcQuit)
        return result(IpcResQuit, handOn([this] { emit reqQuit(); }));
    if (word == IpcSetRect) {
        bool ok = false;
        const QRect rect = TvwIpcCommand::rectFromString(argument, &ok);
        // A rect that is not valid, such as one of width 0, is rejected before handOn is reached.
        ok = ok && rect.isValid() && handOn([&] { emit reqSetRect(rect); });
        return result(IpcResRect, ok);
    }
    if (word == IpcSetWindowState) {
        bool ok = false;
        // For example 6 (maximized and full screen) passes, while 16 has a bit outside
        // ValidWindowStates and is rejected.
        const uint state = argument.toUInt(&ok, 10);
        ok = ok && (state & ~ValidWindowStates) == 0 &&
             handOn([&] { emit reqSetWindowState(int(state)); });
        return result(IpcResWindowState, ok);
    }
    if (word == IpcSetWindowPinning) {
        // No parse failure is checked here, so only a full backlog rejects this request.
        const bool pinning = TvwIpcCommand::boolFromString(argument);
        return result(IpcResWindowPinning, handOn([&] { emit reqSetWindowPinning(pinning); }));
    }
    // Words known to the vocabulary but not carried out get their own reply word together with a
    // rejection.
    if (const auto unsupported = unsupportedRequests().constFind(word);
        unsupported != unsupportedRequests().cend())
        return result(*unsupported, false);
    return answer(IpcUndefined, IpcRej);
}

} // namespace Tvwa
