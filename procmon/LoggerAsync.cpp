/*
 * Fronts a Logger that runs on a thread of its own. initialize creates the Logger and wires every
 * request and report through queued connections, and it must come before start. The first start
 * moves the Logger to a new QThread; later calls only emit signals that the Logger handles in its
 * thread. When the Logger finishes, its thread quits, the Logger is deleted after the thread ends,
 * and the thread is deleted after the Logger is destroyed. onFinished clears m_logger, so
 * logDirPath falls back to a path built from the data folder.
 */
#include "LoggerAsync.h"

#include "Logger.h"

#include <QDir>
#include <QThread>

LoggerAsync::LoggerAsync(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(dataDir)
{}

bool LoggerAsync::initialize()
{
    m_logger = new Logger(m_dataDir, this);
    connect(m_logger, &Logger::finished, this, &LoggerAsync::onFinished, Qt::QueuedConnection);
    connect(m_logger, &Logger::started, this, &LoggerAsync::onStarted, Qt::QueuedConnection);
    connect(m_logger, &Logger::stopped, this, &LoggerAsync::onStopped, Qt::QueuedConnection);
    connect(this, &LoggerAsync::requestToQuit, m_logger, &Logger::quit, Qt::QueuedConnection);
    connect(this, &LoggerAsync::requestToStart, m_logger, &Logger::start, Qt::QueuedConnection);
    connect(this, &LoggerAsync::requestToStopp, m_logger, &Logger::stop, Qt::QueuedConnection);
    connect(this, &LoggerAsync::requestToAddMessage, m_logger, &Logger::addMessage,
            Qt::QueuedConnection);
    // The connections stay in place even when the folder cannot be created; the result reports
    // only mkpath.
    return m_logger->makeLogDir();
}

QString LoggerAsync::logDirPath() const
{
    return m_logger ? m_logger->logDirPath()
                    : QDir(m_dataDir).filePath(QStringLiteral("ProcMon_Logs"));
}

void LoggerAsync::addMessage(const QString& message)
{
    emit requestToAddMessage(message);
}

void LoggerAsync::start()
{
    if (!m_firstStart) {
        emit requestToStart();
        return;
    }
    m_firstStart = false;
    auto* thread = new QThread;
    // Queued, so Logger::start runs in the new thread's event loop once that thread has started.
    connect(thread, &QThread::started, m_logger, &Logger::start, Qt::QueuedConnection);
    connect(m_logger, &Logger::finished, thread, &QThread::quit);
    connect(thread, &QThread::finished, m_logger, &QObject::deleteLater);
    connect(m_logger, &QObject::destroyed, thread, &QObject::deleteLater);
    // A QObject that has a parent cannot be moved to another thread, so the parent is dropped
    // first; from here on the thread connections take care of deleting it.
    m_logger->setParent(nullptr);
    m_logger->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

void LoggerAsync::stop()
{
    emit requestToStopp();
}

void LoggerAsync::quit()
{
    emit requestToQuit();
}

void LoggerAsync::onStarted()
{
    emit started();
}

void LoggerAsync::onStopped()
{
    emit stopped();
}

void LoggerAsync::onFinished()
{
    // Cleared before notifying, because the Logger will be deleted once its thread ends.
    m_logger = nullptr;
    emit finished();
}
