#pragma once

#include "TvwIpcConnection.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <optional>

namespace Tvwa {

// The playing-status question, put to the GUI thread once for all peers that wait for it. Each
// peer is answered when the GUI thread's answer comes or its own time limit has passed, so the
// server thread never waits and goes on serving the other peers meanwhile. While the GUI
// thread is overdue, or as many peers wait as they may, a new asker is answered at once
// without the status, so that askers never fill the slots other requests need. An overdue GUI
// thread is logged once per stall; a flood of askers is logged as a flood.
class TvwIpcAskerFlood;

class TvwIpcStatusQuestion : public QObject
{
    Q_OBJECT

public:
    explicit TvwIpcStatusQuestion(int timeoutMs, QObject* parent = nullptr);

    // maxWaiting: how many peers may wait for the answer at once.
    void await(TvwIpcConnection* connection, int maxWaiting);
    void answer(int status);

signals:
    // Put the question to the GUI thread; answer follows.
    void asked();
    // The status, or nothing when the GUI thread did not answer in time.
    void settled(Tvwa::TvwIpcConnection* connection, std::optional<int> status);

private:
    void giveUp(TvwIpcConnection* connection);

    const int m_timeoutMs;
    QList<TvwIpcConnection*> m_waiting;
    QElapsedTimer m_asked;
    // Askers answered without the status since the GUI thread became overdue.
    int m_unanswered = 0;
    TvwIpcAskerFlood* m_flood;
};

} // namespace Tvwa
