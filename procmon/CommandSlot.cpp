#include "CommandSlot.h"

#include "TvwUserScope.h"

#include <QSharedMemory>
#include <QThread>

#include <cstring>

using namespace Tvwa;

namespace {

constexpr int LockAttempts = 31;
constexpr int LockRetryMs = 100;

QString slotKey()
{
    return TvwUserScope::sharedMemoryKey(
        QStringLiteral("com.morlande.Tessaview.TvwKeeper.command"));
}

// Writes the word and its NUL byte at offset 0; the caller holds the lock.
void writeWord(QSharedMemory& memory, const QString& word)
{
    const QByteArray bytes = word.toUtf8();
    auto* data = static_cast<char*>(memory.data());
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    data[bytes.size()] = '\0';
}

} // namespace

CommandSlot::CommandSlot() = default;
CommandSlot::~CommandSlot() = default;

QString CommandSlot::poll()
{
    if (!m_memory) {
        create();
        return {};
    }
    if (!m_memory->isAttached() && !m_memory->attach(QSharedMemory::ReadWrite)) {
        m_memory.reset();
        return {};
    }
    if (!m_memory->lock())
        return {};
    const auto* data = static_cast<const char*>(m_memory->constData());
    const qsizetype size = qMin<qsizetype>(m_memory->size(), Size);
    const QString word = QString::fromUtf8(data, qsizetype(strnlen(data, size_t(size))));
    if (word.compare(Ready, Qt::CaseInsensitive) != 0)
        writeWord(*m_memory, Ready);
    m_memory->unlock();
    return word;
}

void CommandSlot::create()
{
    m_memory = std::make_unique<QSharedMemory>(slotKey());
    bool created = m_memory->create(Size, QSharedMemory::ReadWrite);
    if (!created) {
        // A segment left by a monitor that crashed goes away once nobody is attached.
        if (m_memory->attach(QSharedMemory::ReadWrite))
            m_memory->detach();
        created = m_memory->create(Size, QSharedMemory::ReadWrite);
    }
    if (created && m_memory->lock()) {
        writeWord(*m_memory, Ready);
        m_memory->unlock();
    }
}

bool CommandSlot::requestShow()
{
    QSharedMemory memory(slotKey());
    if (!memory.attach(QSharedMemory::ReadWrite))
        return false;
    bool locked = false;
    for (int attempt = 0; attempt < LockAttempts && !locked; ++attempt) {
        locked = memory.lock();
        if (!locked)
            QThread::msleep(LockRetryMs);
    }
    if (locked) {
        writeWord(memory, Show);
        memory.unlock();
    }
    memory.detach();
    return locked;
}
