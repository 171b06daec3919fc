#pragma once

#include <QString>

#include <memory>

class QSharedMemory;

// The 1024-byte shared segment through which a second start of the monitor asks the
// running one to show its window: a command word and a NUL byte, "Ready" when idle.
class CommandSlot
{
public:
    static constexpr int Size = 1024;
    static inline const QString Ready = QStringLiteral("Ready");
    static inline const QString Show = QStringLiteral("Show");

    CommandSlot();
    ~CommandSlot();

    // The running monitor's poll: creates the slot on the first call (and after a lost
    // attachment), later takes the pending word and leaves "Ready" behind. Returns the word
    // taken; empty when none could be read.
    QString poll();

    // A second instance's request; false when the slot could not be reached or locked.
    static bool requestShow();

private:
    void create();

    std::unique_ptr<QSharedMemory> m_memory;
};
