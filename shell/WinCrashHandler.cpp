/*
 * Appends one timestamped line per fatal signal to a crash log, with the handler doing only work
 * that allocates nothing. install copies the log path, its folder and the UTC offset into fixed
 * buffers, registers an alternate stack and hands each signal in FatalSignals to onFatalSignal.
 * The handler builds the line in a stack buffer through writeLine and LineWriter, appends it to
 * the log and re-raises the signal. formatLine and formatSentLine give the same formatting for use
 * outside a handler.
 */
#include "WinCrashHandler.h"

#include <QDateTime>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tvwa::WinCrashHandler {

namespace {

constexpr std::array FatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Filled before the handler is installed and never changed afterwards.
char s_logPath[4096];
char s_folderPath[4096];
// Captured once by install, so every line carries that offset even after the local offset changes.
long s_utcOffsetSeconds = 0;
// A stack overflow leaves no stack for the handler: it runs on this one.
alignas(16) char s_alternateStack[64 * 1024];

// Writes characters into a caller's buffer and drops any that would not leave room for the
// terminating zero, so a short buffer truncates the line instead of overrunning it.
class LineWriter
{
public:
    LineWriter(char* buffer, std::size_t capacity)
        : m_buffer(buffer)
        , m_capacity(capacity)
    {}

    void text(const char* text)
    {
        while (*text)
            put(*text++);
    }

    // Base ten, zero-padded to width: decimal(7, 2) gives "07".
    void decimal(long long value, int width)
    {
        char digits[24];
        int count = 0;
        unsigned long long rest = value < 0 ? 0 : static_cast<unsigned long long>(value);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0 && count < int(sizeof digits));
        for (int pad = count; pad < width; ++pad)
            put('0');
        while (count > 0)
            put(digits[--count]);
    }

    // Prints exactly that many hex digits, taken from the low end: hex(0xB, 8) gives "0000000B".
    void hex(unsigned long long value, int digits)
    {
        static constexpr char HexDigits[] = "0123456789ABCDEF";
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            put(HexDigits[(value >> shift) & 0xF]);
    }

    std::size_t finish()
    {
        m_buffer[m_length] = '\0';
        return m_length;
    }

private:
    void put(char c)
    {
        if (m_length + 1 < m_capacity)
            m_buffer[m_length++] = c;
    }

    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_length = 0;
};

struct CivilTime
{
    long long year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date, with integer arithmetic only.
CivilTime civilTime(std::time_t seconds)
{
    // Splits the seconds into whole days and a time of day. For seconds = -1 the remainder is -1,
    // so it becomes 86399 on the previous day, and the date comes out as 1969-12-31 23:59:59.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // monthIndex counts from March, so 0 to 9 become March to December, and 10 and 11 become
    // January and February.
    const int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, int(rest / 3600), int(rest % 3600 / 60), int(rest % 60)};
}

// "[YYYY-MM-DD hh:mm:ss] Unhandled exception: code=0x0000000B"
void writeStart(LineWriter& writer, std::time_t localSeconds, std::uint32_t code)
{
    const CivilTime time = civilTime(localSeconds);
    writer.text("[");
    writer.decimal(time.year, 4);
    writer.text("-");
    writer.decimal(time.month, 2);
    writer.text("-");
    writer.decimal(time.day, 2);
    writer.text(" ");
    writer.decimal(time.hour, 2);
    writer.text(":");
    writer.decimal(time.minute, 2);
    writer.text(":");
    writer.decimal(time.second, 2);
    writer.text("] Unhandled exception: code=0x");
    writer.hex(code, 8);
}

// The whole line, with what names the signal's origin after the code.
template <typename WriteOrigin>
std::size_t writeLine(char* buffer, std::size_t capacity, std::time_t localSeconds,
                      std::uint32_t code, WriteOrigin writeOrigin)
{
    if (capacity == 0)
        return 0;
    LineWriter writer(buffer, capacity);
    writeStart(writer, localSeconds, code);
    writeOrigin(writer);
    writer.text("\n");
    return writer.finish();
}

// Signals from kill, sigqueue or a thread-directed kill carry a sender instead of a fault address.
// A null info counts as not sent.
bool sentByProcess(const siginfo_t* info)
{
    return info &&
           (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL);
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    // mkdir, open, write and close may change errno, and the interrupted code must find errno as
    // it was.
    const int savedErrno = errno;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char line[LineCapacity];
    const std::time_t localSeconds = now.tv_sec + s_utcOffsetSeconds;
    // si_addr shares its storage with the sender's id, so it means nothing for a sent signal.
    const std::size_t length =
        sentByProcess(info)
            ? formatSentLine(line, sizeof line, localSeconds, std::uint32_t(signal), info->si_pid)
            : formatLine(line, sizeof line, localSeconds, std::uint32_t(signal),
                         info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0);
    mkdir(s_folderPath, 0700);
    // Append mode keeps earlier crash lines. If the log cannot be opened, the line is lost but the
    // signal is still re-raised.
    const int fd = open(s_logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, line, length);
        close(fd);
    }
    errno = savedErrno;
    // The handler was reset on entry, so the signal now does what it would have done.
    raise(signal);
}

// Returns false, with the buffer untouched, for an empty path or one that would not fit with its
// terminating zero.
bool copyPath(const QString& path, char* target, std::size_t capacity)
{
    const QByteArray bytes = path.toLocal8Bit();
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= capacity)
        return false;
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()) + 1);
    return true;
}

} // namespace

std::size_t formatLine(char* buffer, std::size_t capacity, std::time_t localSeconds,
                       std::uint32_t code, std::uintptr_t address)
{
    return writeLine(buffer, capacity, localSeconds, code, [address](LineWriter& writer) {
        writer.text(" at address=");
        writer.hex(address, 16);
    });
}

std::size_t formatSentLine(char* buffer, std::size_t capacity, std::time_t localSeconds,
                           std::uint32_t code, long senderProcessId)
{
    return writeLine(buffer, capacity, localSeconds, code, [senderProcessId](LineWriter& writer) {
        writer.text(" sent by process=");
        writer.decimal(senderProcessId, 1);
    });
}

bool install(const QString& crashLogPath)
{
    // Both paths are copied first, so a path that does not fit fails install before any handler is
    // registered.
    if (!copyPath(crashLogPath, s_logPath, sizeof s_logPath) ||
        !copyPath(QFileInfo(crashLogPath).absolutePath(), s_folderPath, sizeof s_folderPath)) {
        return false;
    }
    s_utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();

    stack_t stack{};
    stack.ss_sp = s_alternateStack;
    stack.ss_size = sizeof s_alternateStack;
    if (sigaltstack(&stack, nullptr) != 0)
        return false;

    struct sigaction action
    {
    };
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO supplies the siginfo_t that chooses between the two line forms, and SA_ONSTACK
    // moves the handler onto s_alternateStack. Without SA_NODEFER the signal stays blocked while
    // the handler runs, so the raise at its end takes effect only once it returns.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    bool installed = true;
    for (const int signal : FatalSignals)
        installed = sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

} // namespace Tvwa::WinCrashHandler
