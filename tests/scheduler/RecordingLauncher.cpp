/*
 * Stands in for the launcher. Every call counts as an attempt under the mutex, the next
 * failNextStarts count calls fail, and later calls are recorded and report the same fixed value.
 */
#include "RecordingLauncher.h"

#include <QMutexLocker>

std::optional<qint64> RecordingLauncher::startDetached(const QString& program,
                                                       const QStringList& arguments,
                                                       const QString& workingDirectory)
{
    const QMutexLocker locker(&m_lock);
    ++m_attempts;
    // With failNextStarts(2), the first two calls return nullopt and the third is recorded, so
    // attempts() then reads 3.
    if (m_failures > 0) {
        --m_failures;
        return std::nullopt;
    }
    m_launches.append({program, arguments, workingDirectory});
    return 4242;
}

void RecordingLauncher::failNextStarts(int count)
{
    const QMutexLocker locker(&m_lock);
    // The count replaces any failures still pending rather than adding to them.
    m_failures = count;
}

QList<RecordingLauncher::Launch> RecordingLauncher::launches() const
{
    const QMutexLocker locker(&m_lock);
    return m_launches;
}

int RecordingLauncher::attempts() const
{
    const QMutexLocker locker(&m_lock);
    return m_attempts;
}
