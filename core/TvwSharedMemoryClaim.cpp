#include "TvwSharedMemoryClaim.h"

#include "TvwConstants.h"
#include "TvwProcessProbe.h"
#include "TvwUserScope.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QThread>

#include <cstring>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcClaim, "tessaview.claim")

constexpr qsizetype SegmentSize = sizeof(qint64);
constexpr int StaleRetryMs = 100;
constexpr int StaleGiveUpMs = 3000;

// Reads the owner id of an attached segment under its lock; 0 when unreadable.
qint64 storedOwner(QSharedMemory& memory)
{
    if (memory.size() < SegmentSize || !memory.lock())
        return 0;
    qint64 owner = 0;
    std::memcpy(&owner, memory.constData(), SegmentSize);
    memory.unlock();
    return owner;
}

// A crashed owner's id may since have gone to an unrelated process: only this process or a
// running player or monitor, the programs that claim keys, holds one.
bool holds(qint64 owner)
{
    if (owner == QCoreApplication::applicationPid())
        return true;
    if (!TvwProcessProbe::isRunning(owner))
        return false;
    const QString program = TvwProcessProbe::executableName(owner);
    return program.compare(PlayerExecutableName, Qt::CaseInsensitive) == 0 ||
           program.compare(MonitorExecutableName, Qt::CaseInsensitive) == 0;
}

} // namespace

TvwSharedMemoryClaim::TvwSharedMemoryClaim(const QString& key)
    : m_memory(TvwUserScope::sharedMemoryKey(key))
{}

TvwSharedMemoryClaim::~TvwSharedMemoryClaim()
{
    release();
}

bool TvwSharedMemoryClaim::claim(QString* errorMessage)
{
    if (isClaimed())
        return true;
    const QDeadlineTimer deadline(StaleGiveUpMs);
    while (true) {
        if (m_memory.create(SegmentSize)) {
            const qint64 self = QCoreApplication::applicationPid();
            m_memory.lock();
            std::memcpy(m_memory.data(), &self, SegmentSize);
            m_memory.unlock();
            return true;
        }
        if (m_memory.error() != QSharedMemory::AlreadyExists)
            break;
        // A segment outlives a crashed owner. Detaching only removes it once
        // nobody is attached any more, so a live owner never loses its segment
        // here even when its id is not written yet.
        if (m_memory.attach(QSharedMemory::ReadOnly)) {
            const qint64 owner = storedOwner(m_memory);
            m_memory.detach();
            if (holds(owner)) {
                const QString message =
                    QCoreApplication::translate("TvwSharedMemoryClaim", "%1 is held by process %2")
                        .arg(m_memory.key())
                        .arg(owner);
                if (errorMessage)
                    *errorMessage = message;
                qCInfo(lcClaim) << message;
                return false;
            }
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(StaleRetryMs);
    }
    const QString message =
        QCoreApplication::translate("TvwSharedMemoryClaim", "Cannot claim %1: %2")
            .arg(m_memory.key(), m_memory.errorString());
    if (errorMessage)
        *errorMessage = message;
    qCWarning(lcClaim) << message;
    return false;
}

bool TvwSharedMemoryClaim::isClaimed() const
{
    return m_memory.isAttached();
}

void TvwSharedMemoryClaim::release()
{
    if (m_memory.isAttached())
        m_memory.detach();
}

qint64 TvwSharedMemoryClaim::runningOwner(const QString& key)
{
    QSharedMemory memory(TvwUserScope::sharedMemoryKey(key));
    if (!memory.attach(QSharedMemory::ReadOnly))
        return 0;
    const qint64 owner = storedOwner(memory);
    memory.detach();
    return holds(owner) ? owner : 0;
}

} // namespace Tvwa
