/*
 * Implements the command slot with file descriptors and byte-range locks from TvwFileLock. The
 * running monitor opens the file once and takes the listening byte and the slot's bytes. It resets
 * the word to Ready and releases only the slot's bytes, and it never unlocks the listening byte.
 * Each later poll takes the slot lock without waiting, reads the word up to its NUL and puts Ready
 * back. requestShow, run by a second instance, checks the listening byte and retries the slot lock
 * before it writes Show.
 */
#include "CommandSlot.h"

#include "TvwFileLock.h"
#include "TvwUserScope.h"

#include <QLoggingCategory>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <unistd.h>

using namespace Tvwa;

namespace {

Q_LOGGING_CATEGORY(lcCommandSlot, "tessaview.keeper.command")

constexpr int LockAttempts = 31;
constexpr int LockRetryMs = 100;
// The byte after the slot, held by the monitor while it listens.
constexpr off_t ListeningByte = CommandSlot::Size;

// Writes the word and its NUL byte at offset 0; the caller holds the slot's lock.
bool writeWord(int fd, const QString& word)
{
    // The NUL is written too, so the reader stops at it whatever older, longer bytes still follow
    // in the file.
    const QByteArray bytes = word.toUtf8() + '\0';
    // Comparing with bytes.size() treats both a short write and pwrite's -1 as failure.
    return ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
}

} // namespace

CommandSlot::CommandSlot() = default;

CommandSlot::~CommandSlot()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString CommandSlot::filePath()
{
    return TvwUserScope::claimFilePath(QStringLiteral("com.morlande.Tessaview.TvwKeeper.command"));
}

QString CommandSlot::poll()
{
    // The first poll only opens the slot and returns empty; words are read from the next poll on.
    // A failed open leaves m_fd at -1, so the next poll tries again.
    if (m_fd < 0) {
        open();
        return {};
    }
    // No waiting: while a writer holds the slot's bytes this poll returns empty and the next one
    // retries.
    if (!TvwFileLock::tryLock(m_fd, 0, Size))
        return {};
    char data[Size];
    const ssize_t length = ::pread(m_fd, data, Size, 0);
    // strnlen stops at the first NUL within what was read, so a word without a NUL is cut at the
    // read length, at most 1024 bytes. A read of 0 or -1 gives an empty word.
    const QString word =
        length > 0 ? QString::fromUtf8(data, qsizetype(strnlen(data, size_t(length)))) : QString();
    // Only a word other than Ready is overwritten, so idle polls do not write to the file; the
    // word is still returned, even when it is Ready.
    if (word.compare(Ready, Qt::CaseInsensitive) != 0)
        writeWord(m_fd, Ready);
    TvwFileLock::unlock(m_fd, 0, Size);
    return word;
}

void CommandSlot::open()
{
    const QString path = filePath();
    if (path.isEmpty())
        return;
    const int fd = TvwFileLock::open(path, true);
    if (fd < 0) {
        qCWarning(lcCommandSlot) << "Cannot open the command slot" << path
                                 << TvwFileLock::errorText(errno);
        return;
    }
    // The listening byte is taken first, so when another process already holds it this open fails
    // and m_fd stays -1.
    if (!TvwFileLock::tryLock(fd, ListeningByte, 1) || !TvwFileLock::tryLock(fd, 0, Size)) {
        qCWarning(lcCommandSlot) << "Cannot lock the command slot" << path
                                 << TvwFileLock::errorText(errno);
        ::close(fd);
        return;
    }
    // A request left from an earlier monitor is not ours to carry out.
    writeWord(fd, Ready);
    TvwFileLock::unlock(fd, 0, Size);
    m_fd = fd;
}

bool CommandSlot::requestShow()
{
    const QString path = filePath();
    if (path.isEmpty())
        return false;
    const int fd = TvwFileLock::open(path, false);
    if (fd < 0)
        return false;
    bool written = false;
    // Show is written only when heldByOther on the listening byte returns a non-negative value.
    if (TvwFileLock::heldByOther(fd, ListeningByte, 1) >= 0) {
        bool locked = false;
        // Each failed try sleeps 100 ms, the last one included, so an unanswered request blocks
        // the calling thread for about 3.1 s.
        for (int attempt = 0; attempt < LockAttempts && !locked; ++attempt) {
            locked = TvwFileLock::tryLock(fd, 0, Size);
            if (!locked)
                QThread::msleep(LockRetryMs);
        }
        if (locked) {
            written = writeWord(fd, Show);
            TvwFileLock::unlock(fd, 0, Size);
        }
    }
    ::close(fd);
    return written;
}
