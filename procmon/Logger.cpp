/*
 * Runs on its worker thread as a self-rearming 500 ms timer. start creates the timer once, and
 * each tick stops it, does its work and starts it again, so the 500 ms count from the end of each
 * tick. Other threads only append lines, set the running flag or ask to quit, each under its own
 * mutex. A tick swaps the pending lines out and appends them to today's file; after a quit it
 * writes once more and emits finished instead of rearming.
 */
#include "Logger.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcLogger, "tessaview.keeper.logger")

constexpr int TickMs = 500;
// Old files are removed only while more than 13 exist, and then only those dated 14 or more days
// before today.
constexpr int KeptFiles = 13;
constexpr int KeptDays = 14;
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

Logger::Logger(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_logDirPath(QDir(dataDir).filePath(QStringLiteral("ProcMon_Logs")))
{}

bool Logger::makeLogDir() const
{
    return QDir().mkpath(m_logDirPath);
}

QString Logger::filePath(const QDate& date) const
{
    return QDir(m_logDirPath)
        .filePath(QStringLiteral("%1_%2.txt").arg(FilePrefix, date.toString(DateFormat)));
}

void Logger::start()
{
    // The timer is created on the first start only, in the thread start runs on; later starts
    // reuse it.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(TickMs);
        connect(m_timer, &QTimer::timeout, this, &Logger::mainLoop);
    }
    {
        const QMutexLocker locker(&m_runningMutex);
        m_running = true;
    }
    m_timer->start();
}

void Logger::stop()
{
    const QMutexLocker locker(&m_runningMutex);
    // The timer keeps ticking while stopped, but ticks then skip writing, so messages pile up in
    // m_pending until monitoring runs again or a quit arrives.
    m_running = false;
}

void Logger::quit()
{
    const QMutexLocker locker(&m_quitMutex);
    m_quitRequested = true;
}

void Logger::addMessage(const QString& message)
{
    const QMutexLocker locker(&m_pendingMutex);
    m_pending.append(message);
}

void Logger::mainLoop()
{
    m_timer->stop();
    bool running = false;
    {
        const QMutexLocker locker(&m_runningMutex);
        running = m_running;
    }
    bool quitting = false;
    {
        const QMutexLocker locker(&m_quitMutex);
        quitting = m_quitRequested;
    }
    // The last lines, among them the quit notice, are written even when paused.
    if (running || quitting) {
        writePending();
        removeOldLogFiles();
    }
    if (quitting)
        emit finished();
    else
        m_timer->start();
}

void Logger::writePending()
{
    QStringList lines;
    {
        const QMutexLocker locker(&m_pendingMutex);
        // The swap takes every pending line at once and keeps the lock out of the file write;
        // lines added in the meantime wait for the next tick.
        lines.swap(m_pending);
    }
    QFile file(filePath(QDate::currentDate()));
    // If the file cannot be opened, the lines taken are neither written nor returned to the
    // pending list.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcLogger) << "Cannot open" << file.fileName() << file.errorString();
        return;
    }
    // Each line is encoded as UTF-8 and ends with CR LF.
    for (const QString& line : std::as_const(lines))
        file.write(line.toUtf8() + "\r\n");
}

void Logger::removeOldLogFiles()
{
    const QMutexLocker locker(&m_cleanUpMutex);
    const QDate today = QDate::currentDate();
    // m_lastCleanUp starts invalid, so the first call scans the folder; after that, only the first
    // call of each calendar day does.
    if (today == m_lastCleanUp)
        return;
    m_lastCleanUp = today;

    QDir folder(m_logDirPath);
    const QStringList names =
        folder.entryList({FilePrefix + QStringLiteral("_*.txt")}, QDir::Files, QDir::Name);
    if (names.size() <= KeptFiles)
        return;
    const QDate limit = today.addDays(-KeptDays);
    for (const QString& name : names) {
        // The date is read from the 10 characters after "ProcMonLog_", the yyyy-MM-dd part. Names
        // that do not parse give an invalid date and are never removed.
        const QDate date = QDate::fromString(name.mid(FilePrefix.size() + 1, 10), DateFormat);
        if (date.isValid() && date <= limit && !folder.remove(name))
            qCWarning(lcLogger) << "Cannot remove the old log file" << name;
    }
}
