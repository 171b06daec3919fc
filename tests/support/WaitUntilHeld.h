#pragma once

#include <QElapsedTimer>
#include <QTest>

// Waits until condition has held on every look for holdMs, looking every 100 ms; false when
// that did not happen within timeoutMs. A state seen once may be on its way elsewhere.
template <typename Condition>
bool waitUntilHeld(Condition condition, int holdMs, int timeoutMs)
{
    QElapsedTimer held;
    return QTest::qWaitFor(
        [&] {
            if (!condition())
                held.invalidate();
            else if (!held.isValid())
                held.start();
            if (held.isValid() && held.elapsed() >= holdMs)
                return true;
            QTest::qWait(100);
            return false;
        },
        timeoutMs);
}
