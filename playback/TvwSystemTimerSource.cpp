#include "TvwSystemTimerSource.h"

#include <QTimer>

#include <chrono>

namespace Tvwa {

namespace {

class QtSingleShotTimer : public TvwSingleShotTimer
{
public:
    QtSingleShotTimer(QObject* owner, const QString& name)
        : m_owner(owner)
    {
        // No parent: the timer belongs to the thread that creates it, the owner's.
        m_timer.setObjectName(name);
        m_timer.setSingleShot(true);
        // A coarse timer may fire 5 % of its interval late, a visible share of a display time.
        m_timer.setTimerType(Qt::PreciseTimer);
    }

    void start(int msec, std::function<void()> onTimeout) override
    {
        m_timer.stop();
        QObject::disconnect(&m_timer, &QTimer::timeout, nullptr, nullptr);
        m_timer.setInterval(msec);
        QObject::connect(&m_timer, &QTimer::timeout, m_owner, std::move(onTimeout));
        m_timer.start();
    }

    void stop() override { m_timer.stop(); }

    [[nodiscard]] int remainingTime() const override { return m_timer.remainingTime(); }

private:
    QObject* m_owner;
    QTimer m_timer;
};

} // namespace

qint64 TvwSystemTimerSource::elapsedMSecs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TvwSingleShotTimer> TvwSystemTimerSource::createTimer(QObject* owner,
                                                                      const QString& name)
{
    return std::make_unique<QtSingleShotTimer>(owner, name);
}

} // namespace Tvwa
