/*
 * Writes the player's log from a singleton QObject that runs on its own thread between start() and
 * stop(). append from any thread posts a queued call that adds a time-stamped entry to m_queue
 * under a mutex. A single-shot 500 ms timer drives p_work, which writes the queue as one batch to
 * the day file and runs expiry once per date. Warnings from before start() wait in
 * m_startupEntries and are written after "Logging started". Other appends made before start() or
 * after stop() are dropped, and writeNow bypasses the queue but shares the file lock.
 */
#include "TvwLog.h"

#include "TvwCom.h"
#include "TvwCrashLogRotator.h"
#include "TvwLogExpiry.h"
#include "TvwLogText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace Tvwa {

namespace {

constexpr int CycleMs = 500;
const QString LogFolderName = QStringLiteral("Logs");
const QString CrashLogName = QStringLiteral("crash.log");

} // namespace

// The home thread is the one that first calls instance(); p_stop returns the object there so
// start() can move it again.
TvwLog::TvwLog()
    : m_homeThread(QThread::currentThread())
    , m_windowId(TvwCom::windowId())
    , m_cycleTimer(new QTimer(this))
    , m_logFolderPath(defaultLogFolderPath())
{
    // Single-shot and restarted at the end of each p_work, so cycles never overlap and each gap is
    // 500 ms after the previous cycle ends.
    m_cycleTimer->setSingleShot(true);
    m_cycleTimer->setInterval(CycleMs);
    connect(m_cycleTimer, &QTimer::timeout, this, &TvwLog::p_work);
}

TvwLog* TvwLog::instance()
{
    // Created on first use and never deleted; a function-local static is initialised once even
    // when threads race.
    static TvwLog* const log = new TvwLog;
    return log;
}

void TvwLog::append(int level, const QString& message)
{
    TvwLog* const log = instance();
    // ContentStart lines are filtered here, before any posting cost.
    if (level == ContentStart && !log->m_logContentStart)
        return;
    if (!log->m_running)
        return;
    // The lambda runs on the log object's thread, and the time stamp is taken there on delivery,
    // not at this call.
    QMetaObject::invokeMethod(
        log, [log, level, message] { log->p_append(level, message); }, Qt::QueuedConnection);
}

void TvwLog::contentStart(const QString& message)
{
    append(ContentStart, message);
}

void TvwLog::information(const QString& message)
{
    append(Information, message);
}

void TvwLog::notice(const QString& message)
{
    append(Notice, message);
}

void TvwLog::warning(const QString& message)
{
    append(Warning, message);
}

void TvwLog::writeNow(int level, const QString& message)
{
    TvwLog* const log = instance();
    // writeEntry checks m_running, so writeNow before start() or after stop() writes nothing.
    log->writeEntry({level, message, log->now()});
}

void TvwLog::startupWarning(const QString& message)
{
    TvwLog* const log = instance();
    {
        // The check and the append share the lock that p_start holds while merging, so no entry is
        // left behind between the two.
        QMutexLocker locker(&log->m_queueLock);
        if (!log->m_running) {
            log->m_startupEntries.append({Warning, message, log->now()});
            return;
        }
    }
    warning(message);
}

void TvwLog::setLogFolderPath(const QString& folderPath)
{
    TvwLog* const log = instance();
    QMutexLocker locker(&log->m_settingsLock);
    log->m_logFolderPath = folderPath;
}

void TvwLog::setRetentionDays(int days)
{
    TvwLog* const log = instance();
    QMutexLocker locker(&log->m_settingsLock);
    if (log->m_retentionDays == days)
        return;
    log->m_retentionDays = days;
    // A new retention applies at the next cycle, not only after the next change of date.
    log->m_lastExpiryDate = QDate();
}

void TvwLog::setLogContentStart(bool on)
{
    // An atomic flag, read without a lock by append on any thread.
    instance()->m_logContentStart = on;
}

void TvwLog::setClock(Clock clock)
{
    TvwLog* const log = instance();
    QMutexLocker locker(&log->m_settingsLock);
    log->m_clock = std::move(clock);
}

QString TvwLog::defaultLogFolderPath()
{
    return QDir(TvwCom::appDataPath()).absoluteFilePath(LogFolderName);
}

QString TvwLog::crashLogPath()
{
    // Built from the default folder, not from a path given to setLogFolderPath.
    const QDir windowFolder(QDir(defaultLogFolderPath()).absoluteFilePath(TvwCom::windowId()));
    return windowFolder.absoluteFilePath(CrashLogName);
}

QString TvwLog::levelName(int level)
{
    switch (level) {
    case ContentStart:
        return tr("Content Start");
    case Information:
        return tr("Information");
    case Notice:
        return tr("Notice");
    case Warning:
        return tr("Warning");
    case Critical:
        return tr("Critical");
    default:
        return tr("Unknown");
    }
}

void TvwLog::start()
{
    TvwLog* const log = instance();
    if (log->m_running)
        return;
    // Set here rather than on the new thread, so lines appended right after start() are kept;
    // they are delivered after the start handler has written the first line.
    log->m_running = true;
    // The thread has no parent; its finished signal schedules its own deletion.
    auto* thread = new QThread;
    connect(thread, &QThread::started, log, &TvwLog::p_start);
    // Direct, so quit is called on the writer's thread while p_stop emits; the thread's loop then
    // ends after p_stop returns.
    connect(log, &TvwLog::stopped, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The cycle timer is a child, so it moves too and fires on the writer's thread.
    log->moveToThread(thread);
    log->m_thread = thread;
    thread->start();
}

void TvwLog::stop()
{
    TvwLog* const log = instance();
    if (!log->m_running)
        return;
    // Blocking, so that the caller (the end of the quit chain) knows every line is written.
    QMetaObject::invokeMethod(log, &TvwLog::p_stop, Qt::BlockingQueuedConnection);
    if (log->m_thread)
        log->m_thread->wait();
}

void TvwLog::p_start()
{
    writeEntry({Notice, tr("Logging started"), now()});
    {
        QMutexLocker locker(&m_queueLock);
        // Startup entries go ahead of any line appended between start() and now.
        m_queue = m_startupEntries + m_queue;
        m_startupEntries.clear();
    }
    // The first cycle runs at once; the timer paces the later ones.
    p_work();
    emit started();
}

void TvwLog::p_append(int level, const QString& message)
{
    // Drops calls delivered after p_stop has cleared m_running.
    if (!m_running)
        return;
    QMutexLocker locker(&m_queueLock);
    m_queue.append({level, message, now()});
}

void TvwLog::p_work()
{
    writeQueued();
    removeExpiredLogs();
    if (m_running)
        m_cycleTimer->start();
}

void TvwLog::p_stop()
{
    m_cycleTimer->stop();
    // Every append posted before stop() has been delivered by now; none of it is lost.
    writeQueued();
    writeEntry({Notice, tr("Logging will end"), now()});
    m_running = false;
    // Only the owning thread may push an object away, which is why this happens here rather than
    // in stop().
    moveToThread(m_homeThread);
    emit stopped();
}

QDateTime TvwLog::now() const
{
    Clock clock;
    {
        QMutexLocker locker(&m_settingsLock);
        clock = m_clock;
    }
    // The clock is copied under the lock and called outside it, so a slow clock never holds up the
    // setters.
    return clock ? clock() : QDateTime::currentDateTime();
}

QString TvwLog::windowFolderPath() const
{
    QMutexLocker locker(&m_settingsLock);
    return QDir(m_logFolderPath).absoluteFilePath(m_windowId);
}

void TvwLog::writeEntry(const Entry& entry)
{
    writeEntries({entry});
}

void TvwLog::writeEntries(const QList<Entry>& entries)
{
    if (!m_running)
        return;
    QByteArray lines;
    for (const Entry& entry : entries) {
        const QString line = QStringLiteral("%1\t[%2]\t%3\n")
                                 .arg(entry.time.toString(Qt::ISODate), levelName(entry.level),
                                      TvwLogText::lineText(entry.message));
        qDebug().noquote() << QStringLiteral("log: ") + line.chopped(1);
        lines += line.toUtf8();
    }
    if (lines.isEmpty())
        return;

    const QString folderPath = windowFolderPath();
    // The day comes from now() at write time, not from the entries: a line queued at 23:59:59.9
    // and written in the next cycle lands in the next day's file.
    const QString filePath =
        QDir(folderPath)
            .absoluteFilePath(
                QStringLiteral("logs_%1.log").arg(now().date().toString(Qt::ISODate)));
    // Held only around the folder and file work, the part shared with writeNow.
    QMutexLocker locker(&m_fileLock);
    // A folder removed while running comes back with the next write; lines that cannot be
    // written are dropped, as there is nowhere left to report them.
    QDir().mkpath(folderPath);
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(lines);
    file.close();
}

void TvwLog::writeQueued()
{
    QList<Entry> entries;
    {
        QMutexLocker locker(&m_queueLock);
        entries.swap(m_queue);
    }
    // Empty messages are dropped here, never written.
    entries.removeIf([](const Entry& entry) { return entry.message.isEmpty(); });
    // One open of the day file per cycle, not one per line.
    writeEntries(entries);
}

void TvwLog::removeExpiredLogs()
{
    const QDate today = now().date();
    int retentionDays = 0;
    {
        QMutexLocker locker(&m_settingsLock);
        // Expiry runs once per date; setRetentionDays clears the date to force another pass.
        if (m_lastExpiryDate == today)
            return;
        m_lastExpiryDate = today;
        retentionDays = m_retentionDays;
    }
    const QStringList deleted =
        TvwLogExpiry::removeExpired(windowFolderPath(), today, retentionDays);
    for (const QString& path : deleted)
        p_append(Notice, tr("Expired log file deleted (%1)").arg(QDir::toNativeSeparators(path)));
    TvwCrashLogRotator::rotate(crashLogPath());
}

} // namespace Tvwa
