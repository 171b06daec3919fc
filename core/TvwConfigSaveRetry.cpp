/*
 * Retries the failed saves of one configuration on a single-shot timer. save writes at once
 * through the Write callback. On failure it adds the kind to the pending flags and starts the
 * timer, if it is not already running. retry writes each pending kind. landed clears every kind a
 * successful write covers, and emits settled once nothing is left. endBy sets a deadline, after
 * which retries come at most every EndingIntervalMs; they stop at the deadline, or at a failure
 * that is not a lock, and dropPending logs the loss, clears the flags and emits settled.
 */
#include "TvwConfigSaveRetry.h"

#include "TvwLog.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace Tvwa {

namespace {

using Save = TvwConfigSaveRetry::Save;

// The order of retries and of names in the log: All comes first, and while it is pending the other
// kinds are skipped.
constexpr std::array EverySave{Save::All, Save::WindowInfo, Save::WindowName, Save::AutoStart};

QString saveName(Save save)
{
    switch (save) {
    case Save::All:
        return QStringLiteral("all settings");
    case Save::WindowInfo:
        return QStringLiteral("window place");
    case Save::WindowName:
        return QStringLiteral("window name");
    case Save::AutoStart:
        return QStringLiteral("auto start");
    }
    // A value outside the enum gets an empty name.
    return {};
}

// A full save writes every column the others write.
TvwConfigSaveRetry::Saves coveredBy(Save save)
{
    // For example, a full save that lands clears a pending WindowName and AutoStart too. A
    // WindowName save that lands clears only WindowName, so a pending All stays.
    return save == Save::All ? Save::All | Save::WindowInfo | Save::WindowName | Save::AutoStart
                             : TvwConfigSaveRetry::Saves(save);
}

// SQLite's text for a file another connection holds locked: the one failure that waiting
// clears up.
bool isBusy(const QString& failure)
{
    // A substring test on the failure text.
    return failure.contains(QLatin1String("database is locked"));
}

} // namespace

TvwConfigSaveRetry::TvwConfigSaveRetry(Write write, Target target, QObject* parent)
    : QObject(parent)
    , m_write(std::move(write))
    , m_target(std::move(target))
{
    // Single-shot: each retry round schedules the next one itself, so at most one round is
    // waiting.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TvwConfigSaveRetry::retry);
}

bool TvwConfigSaveRetry::save(Save save, QString* message)
{
    QString failure;
    if (m_write(save, &failure)) {
        landed(save);
        return true;
    }
    m_lastFailure = failure;
    // The warning comes only when nothing was pending before, so one run of failures logs once.
    // While the window ends, only a lock failure is logged, because other failures are dropped at
    // the next round.
    if (!isPending() && (m_deadline.isForever() || isBusy(failure))) {
        const QString plan =
            m_deadline.isForever()
                ? QStringLiteral("The change is kept and saved again every %1 s until it lands.")
                      .arg(IntervalMs / 1000)
                : QStringLiteral("The change is tried again for at most %1 s while the window "
                                 "ends.")
                      .arg(secondsLeft());
        TvwLog::warning(QStringLiteral("Settings: saving %1 failed (%2): %3. %4")
                            .arg(m_target(), saveName(save), failure, plan));
    }
    // Flags collapse a kind that is already pending.
    m_pending |= save;
    // A running timer is left alone, so repeated failing saves do not push the next retry back.
    if (!m_timer.isActive())
        scheduleRetry();
    if (message)
        *message = failure;
    return false;
}

void TvwConfigSaveRetry::endBy(QDeadlineTimer deadline)
{
    m_deadline = deadline;
    // With nothing pending, only the deadline is kept, and it shapes how later failures are
    // handled.
    if (!isPending())
        return;
    if (isBusy(m_lastFailure)) {
        TvwLog::warning(
            QStringLiteral("Settings: saving %1 (%2) is tried again for at most %3 s while the "
                           "window ends.")
                .arg(m_target(), pendingNames(), QString::number(secondsLeft())));
    }
    // What failed may land now; the end waits for this try at least.
    m_timer.start(0);
}

void TvwConfigSaveRetry::retry()
{
    // Counts rounds, not single writes. landed reports the count and resets it.
    ++m_retries;
    for (const Save save : EverySave) {
        // A pending full save writes what the others would, and it alone can write a row that
        // another program deleted: the others wait for it.
        if (!m_pending.testFlag(save) || (save != Save::All && m_pending.testFlag(Save::All)))
            continue;
        QString failure;
        if (m_write(save, &failure))
            landed(save);
        else
            m_lastFailure = failure;
    }
    if (!isPending())
        return;
    // While the window ends, only another program's lock is worth waiting for.
    if (!m_deadline.isForever() && (m_deadline.hasExpired() || !isBusy(m_lastFailure)))
        dropPending();
    else
        scheduleRetry();
}

void TvwConfigSaveRetry::landed(Save save)
{
    const TvwConfigSaveRetry::Saves covered = coveredBy(save);
    // A write covering nothing pending, such as a first-try success with no backlog, neither logs
    // nor emits settled.
    if (!(m_pending & covered))
        return;
    m_pending &= ~covered;
    if (isPending())
        return;
    // Stops a round that is still scheduled when save() itself lands the last kind.
    m_timer.stop();
    TvwLog::notice(QStringLiteral("Settings: saving %1 landed after %2 retries.")
                       .arg(m_target(), QString::number(m_retries)));
    m_retries = 0;
    emit settled();
}

void TvwConfigSaveRetry::scheduleRetry()
{
    // The last try comes at the deadline.
    m_timer.start(m_deadline.isForever()
                      ? IntervalMs
                      : int(std::min<qint64>(EndingIntervalMs, m_deadline.remainingTime())));
}

void TvwConfigSaveRetry::dropPending()
{
    m_timer.stop();
    TvwLog::append(TvwLog::Critical,
                   QStringLiteral("Settings: saving %1 (%2) failed until the window ended: %3. "
                                  "The change was not saved.")
                       .arg(m_target(), pendingNames(), m_lastFailure));
    m_pending = {};
    m_retries = 0;
    // settled also follows a drop, so the signal alone does not tell whether the change was saved.
    emit settled();
}

QString TvwConfigSaveRetry::pendingNames() const
{
    QStringList names;
    for (const Save save : EverySave) {
        if (m_pending.testFlag(save))
            names.append(saveName(save));
    }
    // Names follow EverySave order, for example "all settings, window name".
    return names.join(QStringLiteral(", "));
}

qint64 TvwConfigSaveRetry::secondsLeft() const
{
    // Rounds up, so 1001 ms left reads as 2 s and 0 ms as 0 s.
    return (m_deadline.remainingTime() + 999) / 1000;
}

} // namespace Tvwa
