#pragma once

#include <QString>

#include <sys/types.h>

// Record locks owned by an open file description (not by the process), so that the kernel
// drops them with the last descriptor, also when the process is killed, and a second
// descriptor in the same process conflicts like another process would. Whether a range is
// held can be asked without taking the lock, so watchers never disturb a claim.
namespace Tvwa::TvwFileLock {

// Opens path read-write, creating it with mode 0600 when asked; never follows a link and
// is closed across exec. -1 on failure, errno set.
[[nodiscard]] int open(const QString& path, bool create);

// Takes an exclusive lock on length bytes from start (0 = to the end) without waiting.
// False with errno EAGAIN or EACCES while another description holds any of them.
[[nodiscard]] bool tryLock(int fd, off_t start, off_t length);
void unlock(int fd, off_t start, off_t length);

// First byte at or after start of a range inside [start, start + length) that another
// description holds exclusively, or -1 when none does.
[[nodiscard]] off_t heldByOther(int fd, off_t start, off_t length);

[[nodiscard]] QString errorText(int error);

} // namespace Tvwa::TvwFileLock
