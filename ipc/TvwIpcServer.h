#pragma once

#include "TvwIpcCommand.h"

#include <QLocalServer>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>

namespace Tvwa {

class TvwIpcStatusQuery;

// The local server of a player process, run on a thread of its own: serves every peer at
// once, answers each request by the dispatch table and passes the requests the application
// acts on as signals.
class TvwIpcServer : public QLocalServer
{
    Q_OBJECT

public:
    // Time a peer has to deliver its request frame.
    static constexpr int RequestTimeoutMs = 30000;
    // Time the GUI thread has to answer a question.
    static constexpr int StatusTimeoutMs = 5000;

    TvwIpcServer(const QString& name, const QString& id, QObject* parent = nullptr);

    // The reply to a parsed request; emits the request's signal when the application acts
    // on it, and for GET_PLAYINGSTATUS waits a limited time for the answer.
    [[nodiscard]] TvwIpcCommand::Message dispatch(const TvwIpcCommand::Message& request);

public slots:
    // False when there is no name; true means listening is being attempted.
    bool startServer(const QString& name = {}, const QString& id = {});
    void stopServer();

signals:
    void dataRecieved(const QString& data);
    void reqSetRect(const QRect& rect);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);
    // The receiver answers through the query, on any thread.
    void reqGetPlayingStatus(const std::shared_ptr<Tvwa::TvwIpcStatusQuery>& query);
    void reqMoveToScreen(const QPoint& pos);
    void reqQuit();
    void serverStarted();
    void serverStartingFailed();
    void serverStopped();

private:
    void onConnected();
    void startServerWithRepeat(const QString& name, int counter);
    bool listenOrTakeOver(const QString& path);
    std::optional<int> askPlayingStatus();

    QString m_name;
    QString m_id;
};

} // namespace Tvwa
