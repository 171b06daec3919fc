#include "FifoReader.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ReleaseStepMs = 50;

// Lets a reader blocked in opening the FIFO go on: it reads end of file.
void openWritingEnd(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

bool FifoReader::make(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool FifoReader::finishesWithoutWaiting(const QString& fifoPath, const std::function<void()>& work,
                                        int timeoutMs)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    if (thread->wait(QDeadlineTimer(timeoutMs)))
        return true;
    // The reader may open the FIFO more than once: release it until the work is done.
    const QByteArray path = QFile::encodeName(fifoPath);
    do
        openWritingEnd(path);
    while (!thread->wait(QDeadlineTimer(ReleaseStepMs)));
    return false;
}
