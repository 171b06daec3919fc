#pragma once

#include <QString>

#include <functional>

// A FIFO in a test's folder, and a way to run code that must never wait on it. Code that
// opens the FIFO to read blocks until a writer comes; the test does not hang on it but
// fails, naming what it ran.
class FifoReader
{
public:
    // Makes the FIFO at path.
    [[nodiscard]] static bool make(const QString& path);

    // Runs work on a thread of its own and waits at most timeoutMs for it. When the time runs
    // out, the FIFO's writing end is opened until work has come back from its open, so that
    // the thread ends; then false is returned.
    [[nodiscard]] static bool finishesWithoutWaiting(const QString& fifoPath,
                                                     const std::function<void()>& work,
                                                     int timeoutMs = 5000);
};
