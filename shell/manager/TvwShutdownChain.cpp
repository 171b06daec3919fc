/*
 * Sequences the quit with a step counter. begin claims the chain and starts the save deadline, and
 * run moves the counter to the screen step. Each finished handler proceeds only at its own step
 * and then stops the next manager. A manager that is not set is skipped by calling its handler
 * directly, so the chain still reaches the log step and the quit signal.
 */
#include "TvwShutdownChain.h"

#include "TvwConfigSaveRetry.h"
#include "TvwIpcManager.h"
#include "TvwLog.h"
#include "TvwScreenManager.h"
#include "TvwWindowManager.h"

#include <QDeadlineTimer>
#include <QDebug>

namespace Tvwa {

namespace {

// The steps start at 1 so that a step of 0 means run has not yet been called.
enum Step { ScreenStep = 1, IpcStep, WindowStep, SaveStep, LogStep };

} // namespace

TvwShutdownChain::TvwShutdownChain(QObject* parent)
    : QObject(parent)
{}

void TvwShutdownChain::setScreenManager(TvwScreenManager* manager)
{
    m_screenManager = manager;
    connect(manager, &TvwScreenManager::finished, this, &TvwShutdownChain::onScreenManagerFinished);
}

void TvwShutdownChain::setIpcManager(TvwIpcManager* manager)
{
    m_ipcManager = manager;
    connect(manager, &TvwIpcManager::finished, this, &TvwShutdownChain::onIpcManagerFinished);
}

void TvwShutdownChain::setWindowManager(TvwWindowManager* manager)
{
    m_windowManager = manager;
    connect(manager, &TvwWindowManager::finished, this, &TvwShutdownChain::onWindowManagerFinished);
}

void TvwShutdownChain::setSaveRetry(TvwConfigSaveRetry* retry)
{
    if (m_saveRetry)
        disconnect(m_saveRetry, nullptr, this, nullptr);
    m_saveRetry = retry;
    connect(retry, &TvwConfigSaveRetry::settled, this, &TvwShutdownChain::onSavesSettled);
}

bool TvwShutdownChain::begin()
{
    if (m_state != State::Idle)
        return false;
    m_state = State::Running;
    // The deadline runs SaveWaitMs, 15000 ms, from this call.
    if (m_saveRetry)
        m_saveRetry->endBy(QDeadlineTimer(SaveWaitMs));
    return true;
}

void TvwShutdownChain::run()
{
    // A call to run before begin, or a second call, does nothing.
    if (m_state != State::Running || m_step != 0)
        return;
    m_step = ScreenStep;
    if (m_screenManager)
        m_screenManager->quit();
    else
        onScreenManagerFinished();
}

// A manager that finishes outside the chain, or twice, must not move it on.
void TvwShutdownChain::onScreenManagerFinished()
{
    if (m_step != ScreenStep)
        return;
    qDebug() << "TvwManager::onScreenManagerFinished()";
    m_step = IpcStep;
    if (m_ipcManager)
        m_ipcManager->quit();
    else
        onIpcManagerFinished();
}

void TvwShutdownChain::onIpcManagerFinished()
{
    if (m_step != IpcStep)
        return;
    qDebug() << "TvwManager::onIpcManagerFinished()";
    m_step = WindowStep;
    if (m_windowManager)
        m_windowManager->quit();
    else
        onWindowManagerFinished();
}

void TvwShutdownChain::onWindowManagerFinished()
{
    if (m_step != WindowStep)
        return;
    qDebug() << "TvwManager::onWindowManagerFinished()";
    m_step = SaveStep;
    // The log writer stops after the saves, so that what became of the change is on record.
    if (m_saveRetry && m_saveRetry->isPending())
        return;
    onSavesSettled();
}

void TvwShutdownChain::onSavesSettled()
{
    // A settled signal that arrives before the window step is ignored. A save that is no longer
    // pending is caught by the direct call above instead.
    if (m_step != SaveStep)
        return;
    m_step = LogStep;
    finish();
}

void TvwShutdownChain::finish()
{
    // The log is stopped before the state becomes Finished and the QML is asked to quit.
    TvwLog::stop();
    m_state = State::Finished;
    emit quitAppInQml();
}

} // namespace Tvwa
