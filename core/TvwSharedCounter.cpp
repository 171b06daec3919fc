/*
 * Opens the per-user counter file on construction and takes a free byte slot, then releases the
 * slot and closes the file on destruction. readCount, countUp and countDown each report a total
 * built from othersCount plus this instance's own slot. When the file cannot be opened, m_fd stays
 * negative and every count is 0.
 */
#include "TvwSharedCounter.h"

#include "TvwConstants.h"
#include "TvwFileLock.h"
#include "TvwUserScope.h"

#include <QList>
#include <QLoggingCategory>
#include <QPair>

#include <cerrno>

#include <unistd.h>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcCounter, "tessaview.counter")

// More instances than any user runs at once.
constexpr off_t SlotCount = 4096;

} // namespace

TvwSharedCounter::TvwSharedCounter(QObject* parent)
    : QObject(parent)
{
    countUp();
}

TvwSharedCounter::~TvwSharedCounter()
{
    countDown();
    // The slot is unlocked before the descriptor is closed, since countDown unlocks through the
    // open descriptor.
    if (m_fd >= 0)
        ::close(m_fd);
}

int TvwSharedCounter::readCount()
{
    const int count = m_fd < 0 ? 0 : othersCount() + (m_slot >= 0 ? 1 : 0);
    emit countHasRead(count);
    return count;
}

int TvwSharedCounter::countUp()
{
    if (m_fd < 0) {
        const QString path = TvwUserScope::claimFilePath(SharedCounterKey);
        m_fd = path.isEmpty() ? -1 : TvwFileLock::open(path, true);
        if (m_fd < 0) {
            qCWarning(lcCounter) << "Cannot open the instance counter" << path
                                 << TvwFileLock::errorText(errno);
            return 0;
        }
    }
    // The loop stops as soon as a slot is taken. If all 4096 slots are locked, m_slot stays -1,
    // this instance goes uncounted and countUp returns 0.
    for (off_t slot = 0; m_slot < 0 && slot < SlotCount; ++slot) {
        if (TvwFileLock::tryLock(m_fd, slot, 1))
            m_slot = slot;
    }
    return m_slot < 0 ? 0 : othersCount() + 1;
}

int TvwSharedCounter::countDown()
{
    if (m_slot < 0) {
        emit countHasRead(0);
        return 0;
    }
    TvwFileLock::unlock(m_fd, m_slot, 1);
    m_slot = -1;
    const int count = othersCount();
    emit countHasRead(count);
    emit countDowned();
    return count;
}

int TvwSharedCounter::othersCount() const
{
    // Any held slot of a range splits it in two, so each lock costs about two questions.
    int count = 0;
    QList<QPair<off_t, off_t>> ranges{{0, SlotCount}};
    while (!ranges.isEmpty()) {
        // Example: slots 3 and 10 are held elsewhere. If the question on 0 to 4096 names 3, it
        // queues 0 to 3 and 4 to 4096; the latter names 10, and the remaining ranges find nothing,
        // giving 2.
        const auto [start, end] = ranges.takeLast();
        if (start >= end)
            continue;
        const off_t held = TvwFileLock::heldByOther(m_fd, start, end - start);
        if (held < 0)
            continue;
        ++count;
        ranges.append({start, held});
        ranges.append({held + 1, end});
    }
    return count;
}

} // namespace Tvwa
