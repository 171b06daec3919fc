#pragma once

#include "TvwIpcManager.h"
#include "TvwScreenManager.h"
#include "TvwWindowManager.h"

#include <QObject>
#include <QPointer>

namespace Tvwa {

class TvwConfigSaveRetry;

// Stops the window's managers one after another - screen, instance server, sub windows -
// each when the one before has finished, waits for the settings' failed saves to land or to be
// given up after SaveWaitMs, then stops the log writer, and finally asks the QML to quit. It
// runs at most once, whichever of the close button, QUIT or a signal comes first, and a manager
// that does not exist yet counts as finished.
class TvwShutdownChain : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Running, Finished };

    // Long enough for another program's write to end, short enough that the window still ends.
    static constexpr int SaveWaitMs = 15000;

    explicit TvwShutdownChain(QObject* parent = nullptr);

    void setScreenManager(TvwScreenManager* manager);
    void setIpcManager(TvwIpcManager* manager);
    void setWindowManager(TvwWindowManager* manager);
    void setSaveRetry(TvwConfigSaveRetry* retry);

    // True only for the call that moves the chain from Idle to Running; from then on a failed
    // save is tried until the wait for saves runs out.
    bool begin();
    // Stops the first manager; the others follow their predecessors' finished.
    void run();
    [[nodiscard]] State state() const { return m_state; }

signals:
    void quitAppInQml();

private:
    void onScreenManagerFinished();
    void onIpcManagerFinished();
    void onWindowManagerFinished();
    void onSavesSettled();
    void finish();

    State m_state = State::Idle;
    int m_step = 0;
    QPointer<TvwScreenManager> m_screenManager;
    QPointer<TvwIpcManager> m_ipcManager;
    QPointer<TvwWindowManager> m_windowManager;
    QPointer<TvwConfigSaveRetry> m_saveRetry;
};

} // namespace Tvwa
