#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace Tvwa {

// Askers of the playing status turned away because as many wait for it as may: a flood of
// clients, not a slow application. Logged once when it starts and once, with how many were
// turned away, when none has been for a while; never once per asker.
class TvwIpcAskerFlood : public QObject
{
    Q_OBJECT

public:
    // How long no asker is turned away before the flood counts as over.
    static constexpr int QuietMs = 5000;

    explicit TvwIpcAskerFlood(QObject* parent = nullptr);

    // maxWaiting: the askers that were waiting already.
    void turnAway(int maxWaiting);

private:
    void end();

    QTimer m_quiet{this}; // moves to the server's thread with this object
    // From the first asker turned away to the last.
    QElapsedTimer m_started;
    qint64 m_lastMs = 0;
    int m_turnedAway = 0;
};

} // namespace Tvwa
