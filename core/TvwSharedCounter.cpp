#include "TvwSharedCounter.h"

#include "TvwUserScope.h"

#include <cstring>

namespace Tvwa {

namespace {

const QString CounterKey = QStringLiteral("com.morlande.tessaview.counter");
constexpr qsizetype SegmentSize = sizeof(qint32);

qint32 storedCount(const QSharedMemory& memory)
{
    qint32 count = 0;
    std::memcpy(&count, memory.constData(), SegmentSize);
    return count;
}

void storeCount(QSharedMemory& memory, qint32 count)
{
    std::memcpy(memory.data(), &count, SegmentSize);
}

} // namespace

TvwSharedCounter::TvwSharedCounter(QObject* parent)
    : QObject(parent)
{
    countUp();
}

TvwSharedCounter::~TvwSharedCounter()
{
    countDown();
    if (m_memory.isAttached())
        m_memory.detach();
}

int TvwSharedCounter::readCount()
{
    int count = 0;
    if ((m_memory.isAttached() || m_memory.attach()) && m_memory.lock()) {
        count = storedCount(m_memory);
        m_memory.unlock();
    }
    emit countHasRead(count);
    return count;
}

int TvwSharedCounter::countUp()
{
    m_memory.setKey(TvwUserScope::sharedMemoryKey(CounterKey));
    bool created = false;
    if (!attachOrCreate(&created) || !m_memory.lock())
        return 0;
    const qint32 count = created ? 1 : storedCount(m_memory) + 1;
    storeCount(m_memory, count);
    m_memory.unlock();
    return count;
}

int TvwSharedCounter::countDown()
{
    if (!(m_memory.isAttached() || m_memory.attach()) || !m_memory.lock()) {
        emit countHasRead(0);
        return 0;
    }
    const qint32 count = storedCount(m_memory) - 1;
    storeCount(m_memory, count);
    m_memory.unlock();
    emit countHasRead(count);
    emit countDowned();
    return count;
}

bool TvwSharedCounter::attachOrCreate(bool* created)
{
    if (m_memory.isAttached() || m_memory.attach())
        return true;
    if (m_memory.create(SegmentSize)) {
        *created = true;
        return true;
    }
    // Another process may have created it between our two attempts.
    return m_memory.error() == QSharedMemory::AlreadyExists && m_memory.attach();
}

} // namespace Tvwa
