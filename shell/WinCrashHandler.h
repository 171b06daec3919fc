#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace Tvwa::WinCrashHandler {

// Appends one line per fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) to the
// crash log, then lets the signal end the process as it would have. Everything the
// handler needs is prepared here, because inside it only async-signal-safe calls are
// allowed. Call once, after the window's log folder exists.
bool install(const QString& crashLogPath);

// Longest line the handler writes, terminating zero included.
inline constexpr std::size_t LineCapacity = 96;

// "[YYYY-MM-DD hh:mm:ss] Unhandled exception: code=0x0000000B at address=00007F...\n" for
// seconds since the epoch already shifted to local time. Returns the length written, never
// more than capacity - 1; async-signal-safe.
std::size_t formatLine(char* buffer, std::size_t capacity, std::time_t localSeconds,
                       std::uint32_t code, std::uintptr_t address);

// The same for a signal another process sent with kill() (or this one with raise()), which
// has no fault address: "... code=0x0000000B sent by process=1234\n".
std::size_t formatSentLine(char* buffer, std::size_t capacity, std::time_t localSeconds,
                           std::uint32_t code, long senderProcessId);

} // namespace Tvwa::WinCrashHandler
