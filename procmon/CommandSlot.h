#pragma once

#include <QString>

// The 1024-byte command slot through which a second start of the monitor asks the running
// one to show its window: a command word and a NUL byte at the start of a file in this
// user's private folder, "Ready" when idle. Whoever reads or writes the word holds a lock on
// the slot's bytes; the running monitor also holds the byte after them for as long as it
// listens, so that a request never lands in a slot nobody reads.
class CommandSlot
{
public:
    static constexpr int Size = 1024;
    static inline const QString Ready = QStringLiteral("Ready");
    static inline const QString Show = QStringLiteral("Show");

    CommandSlot();
    ~CommandSlot();

    CommandSlot(const CommandSlot&) = delete;
    CommandSlot& operator=(const CommandSlot&) = delete;

    // The running monitor's poll: opens the slot on the first call (and after a failed
    // open), later takes the pending word and leaves "Ready" behind. Returns the word taken;
    // empty when none could be read.
    QString poll();

    // A second instance's request; false when no monitor listens on the slot or it could not
    // be locked.
    static bool requestShow();

    // Path of the slot's file; empty when this user's private folder is not usable.
    [[nodiscard]] static QString filePath();

private:
    void open();

    int m_fd = -1;
};
