#pragma once

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

namespace Tvwa {

// State that the GUI thread sets and a live update's thread waits on: an abort, and the
// media item that showed the old file having let go of it. Waits end early on either.
class TvwLiveUpdateControl
{
public:
    void requestAbort();
    [[nodiscard]] bool isAbortRequested() const;

    void markReleased();
    // True once the file was released; false on an abort or when the deadline passed.
    [[nodiscard]] bool waitForRelease(QDeadlineTimer deadline);
    // Sleeps for the given time unless an abort comes first; false when aborted.
    [[nodiscard]] bool pauseUnlessAborted(int ms);

private:
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    bool m_abortRequested = false;
    bool m_released = false;
};

} // namespace Tvwa
