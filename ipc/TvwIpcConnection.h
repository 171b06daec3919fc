#pragma once

#include "TvwIpcFrame.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace Tvwa {

class TvwIpcByteBudget;

// One peer of the server on its connected socket: collects its request frame without blocking
// the server thread, hands the text on and writes the reply. A peer that does not finish its
// frame in time, sends more than a frame may hold or would take the bytes the server keeps for
// all peers over their budget is dropped. A peer that has sent its whole request and then shut
// down its writing side still gets its reply.
class TvwIpcConnection : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    // Takes the descriptor over.
    TvwIpcConnection(int descriptor, int timeoutMs, std::shared_ptr<TvwIpcByteBudget> budget,
                     QObject* parent);
    ~TvwIpcConnection() override;

    void reply(const QString& text);
    // Closes the connection at once; unanswered unless a reply has gone.
    void close();

    // True until the whole request has arrived.
    [[nodiscard]] bool isReading() const;
    // When the peer connected or last sent bytes.
    [[nodiscard]] Clock::time_point lastHeard() const { return m_lastHeard; }

signals:
    void requestArrived(const QString& text);
    // The descriptor is closed; the object deletes itself later.
    void closed();

private:
    void onReadable();
    void onWritable();
    void closeDescriptor();

    int m_descriptor;
    QSocketNotifier* m_readable;
    QSocketNotifier* m_writable;
    TvwIpcFrame m_frame;
    QTimer m_deadline;
    std::shared_ptr<TvwIpcByteBudget> m_budget;
    qint64 m_budgetHeld = 0;
    QByteArray m_unsent;
    Clock::time_point m_lastHeard = Clock::now();
};

} // namespace Tvwa
