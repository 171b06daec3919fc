#pragma once

#include "TvwIpcConnection.h"

#include <QList>
#include <QObject>

#include <optional>

namespace Tvwa {

// The playing-status question, put to the GUI thread once for all peers that wait for it. Each
// peer is answered when the GUI thread's answer comes or its own time limit has passed, so the
// server thread never waits and goes on serving the other peers meanwhile.
class TvwIpcStatusQuestion : public QObject
{
    Q_OBJECT

public:
    explicit TvwIpcStatusQuestion(int timeoutMs, QObject* parent = nullptr);

    void await(TvwIpcConnection* connection);
    void answer(int status);

signals:
    // Put the question to the GUI thread; answer follows.
    void asked();
    // The status, or nothing when the time limit passed first.
    void settled(Tvwa::TvwIpcConnection* connection, std::optional<int> status);

private:
    void giveUp(TvwIpcConnection* connection);

    const int m_timeoutMs;
    QList<TvwIpcConnection*> m_waiting;
    bool m_asked = false;
};

} // namespace Tvwa
