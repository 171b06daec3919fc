/*
 * Creates and wires the application's helpers for window geometry, playback, control bars,
 * shutdown and outward actions, publishes itself and some of them to QML as context properties,
 * and hands most QML calls on to the helper that does the work. setConfig then gives the config to
 * each helper, creates the window manager once and starts the scheduler; setupScreen and
 * setupIpcManager each create their part once and register it with the shutdown chain. Root window
 * events pass through eventFilter, which turns a close into the ordered shutdown, closes the
 * splash at the first show and hands the rest to the control bars.
 */
#include "TvwManager.h"

#include "KcScheduler.h"
#include "TvwConfig.h"
#include "TvwControlBars.h"
#include "TvwIpcManager.h"
#include "TvwLicenseTexts.h"
#include "TvwLog.h"
#include "TvwMediaInfo.h"
#include "TvwOutwardActions.h"
#include "TvwPinnedWindowInfo.h"
#include "TvwPlayingControl.h"
#include "TvwScreenManager.h"
#include "TvwShutdownChain.h"
#include "TvwToolWindowManager.h"
#include "TvwVersionInfo.h"
#include "TvwWindowGeometry.h"
#include "TvwWindowManager.h"
#include "WinSplashWindow.h"
#include "WinSystem.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace Tvwa {

namespace {

// Delay before the settings view opens when setup completes and the settings ask for it at start.
constexpr int OpenSettingsDelayMs = 100;
// How long the window waits before it shows for the splash program to take its box away.
constexpr int SplashCloseTimeoutMs = 2000;

} // namespace

// The cursor hider is a member; the playing control and the control bars both get its address, so
// the one hider is shared for this manager's life.
TvwManager::TvwManager(QQmlEngine* engine, TvwVersionInfo* versionInfo, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_versionInfo(versionInfo)
    , m_toolWindowManager(new TvwToolWindowManager(this))
    , m_geometry(new TvwWindowGeometry(this))
    , m_playing(new TvwPlayingControl(engine, &m_cursor, this))
    , m_bars(new TvwControlBars(engine, &m_cursor, m_geometry, this))
    , m_shutdown(new TvwShutdownChain(this))
{
    // Registered under these names so the types can pass through queued signals and QML.
    qRegisterMetaType<TvwConfig*>("TvwConfig*");
    qRegisterMetaType<TvwPinnedWindowInfo>("TvwPinnedWindowInfo");
    TvwMediaInfo::registerMetaType();

    setContextProperty(engine, this, QStringLiteral("manager"));
    setContextProperty(engine, m_toolWindowManager, QStringLiteral("toolWinMgr"));
    // Without a given version info, one owned by this manager is created, so QML always finds
    // versionInfo.
    if (!m_versionInfo)
        m_versionInfo = new TvwVersionInfo(this);
    setContextProperty(engine, m_versionInfo, QStringLiteral("versionInfo"));
    // The outward actions need the version info, so they are created only once it is settled.
    m_outward = new TvwOutwardActions(m_versionInfo, this);
    m_licenseTexts = new TvwLicenseTexts(this);
    connect(m_licenseTexts, &TvwLicenseTexts::licenseTextGotten, this,
            &TvwManager::licenseTextGotten);
    connect(m_licenseTexts, &TvwLicenseTexts::gettingLicenseTextFinished, this,
            &TvwManager::gettingLicenseTextFinished);

    // Queued, so the clipboard signal is answered later from the event loop rather than during the
    // clipboard's own notification.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &TvwManager::onClipboardDataChanged,
                Qt::QueuedConnection);
    }
    // A change of the watched settings database reloads the config in onSettingsFileChanged.
    connect(&m_settingsWatcher, &QFileSystemWatcher::fileChanged, this,
            &TvwManager::onSettingsFileChanged);

    connect(m_playing, &TvwPlayingControl::started, this, &TvwManager::started);
    connect(m_playing, &TvwPlayingControl::paused, this, &TvwManager::paused);
    connect(m_playing, &TvwPlayingControl::stopped, this, &TvwManager::stopped);
    connect(m_playing, &TvwPlayingControl::currentMediaUriChanged, this,
            &TvwManager::currentMediaUriChanged);
    connect(m_playing, &TvwPlayingControl::hideSplashScreen, this, &TvwManager::hideSplashScreen);
    connect(m_bars, &TvwControlBars::showHideTopBottomBar, this, &TvwManager::showHideTopBottomBar);
    connect(m_outward, &TvwOutwardActions::requestMessageBox, this, &TvwManager::requestMessageBox);
    connect(m_outward, &TvwOutwardActions::openSchedulerFailed, this,
            &TvwManager::openSchedulerFailed);
    connect(m_outward, &TvwOutwardActions::openSchedulerSucceeded, this,
            &TvwManager::openSchedulerSucceeded);
    connect(m_shutdown, &TvwShutdownChain::quitAppInQml, this, &TvwManager::quitAppInQml);
}

TvwManager::~TvwManager()
{
    // Stops the bar timers so none fires into a manager being destroyed.
    m_bars->stopTimers();
    WinSystem::releaseKeepAwake();
}

void TvwManager::setConfig(TvwConfig* config)
{
    // Each helper gets the config, even a null one; after that a null config changes nothing else.
    m_config = config;
    m_geometry->setConfig(config);
    m_playing->setConfig(config);
    m_bars->setConfig(config);
    if (!config)
        return;
    m_shutdown->setSaveRetry(&config->saveRetry());
    setContextProperty(m_engine, config, QStringLiteral("appconfig"));
    // Only hides; a config without the setting leaves the cursor as it is.
    if (config->hideCursor())
        m_cursor.hide();

    // The window manager is created on the first config and afterwards only given each new one.
    if (m_windowManager) {
        m_windowManager->setConfig(config);
    } else {
        m_windowManager = new TvwWindowManager(m_engine, config, this);
        m_shutdown->setWindowManager(m_windowManager);
        connect(this, &TvwManager::monitorDatabase, m_windowManager,
                &TvwWindowManager::onMonitorDatabase);
    }
    // The database path is watched so that changes made from outside reload the config.
    m_settingsWatcher.addPath(config->databaseFilePath());
    m_windowManager->startSubWindowProcesses();

    connect(config, &TvwConfig::windowRectChanged, this, &TvwManager::onReqSetWindowRect);
    connect(config, &TvwConfig::topmostChanged, this, &TvwManager::setTopmost);
    setUpScheduler();
}

// The feed lambda pushes the three schedule settings into the scheduler; it runs once now and
// again on any of their change signals. With m_scheduler as context the connections end with the
// scheduler. Only the first config passed here is followed.
void TvwManager::setUpScheduler()
{
    if (m_scheduler)
        return;
    m_scheduler = new Plon::KcScheduler(this);
    TvwConfig* config = m_config;
    auto feed = [scheduler = m_scheduler, config] {
        scheduler->setUsingSchedule(config->usingSchedule());
        scheduler->setHolidayInSchedule(config->holidayInSchedule());
        scheduler->setSchedulePath(config->effectiveSchedulePath());
    };
    feed();
    connect(config, &TvwConfig::effectiveSchedulePathChanged, m_scheduler, feed);
    connect(config, &TvwConfig::usingScheduleChanged, m_scheduler, feed);
    connect(config, &TvwConfig::holidayInScheduleChanged, m_scheduler, feed);
    connect(m_scheduler, &Plon::KcScheduler::currentTimeInfoChanged, this,
            &TvwManager::currentScheduleTimeInfoChanged);
    m_scheduler->start();
}

QWindow* TvwManager::rootWindow()
{
    return TvwWindowGeometry::rootWindow();
}

bool TvwManager::setContextProperty(QQmlEngine* engine, QObject* object, const QString& name)
{
    return TvwCommon::setContextProperty(engine, object, name);
}

QString TvwManager::currentMediaUri() const
{
    return m_playing->currentMediaUri();
}

// Only the root window's events are handled; others go to the base filter. The close and splash
// checks run before the control bars see the event.
bool TvwManager::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || window != rootWindow())
        return QObject::eventFilter(watched, event);
    // Closing the window by the window manager runs the same ordered shutdown as the close
    // button; the window really closes only once that has finished.
    if (event->type() == QEvent::Close &&
        m_shutdown->state() != TvwShutdownChain::State::Finished) {
        // The close is refused and the shutdown chain started; once the chain has finished, a
        // later close passes through.
        event->ignore();
        quitApp();
        return true;
    }
    // The show comes before the window is mapped: the splash program's box leaves the screen
    // first, so that the two are never seen together.
    if (event->type() == QEvent::Show && m_splashProcessId != 0 &&
        !WinSplashWindow::closeAndWaitUntilGone(std::exchange(m_splashProcessId, 0),
                                                SplashCloseTimeoutMs)) {
        // std::exchange has already cleared the id, so later shows never wait again, even after a
        // timeout; only this warning records it.
        TvwLog::warning(
            QStringLiteral("The splash window was still shown %1 ms after it was asked to close")
                .arg(SplashCloseTimeoutMs));
    }
    // A press on a bar or corner handle stops here, so the scene never sees it.
    if (m_bars->filterWindowEvent(window, event))
        return true;
    return QObject::eventFilter(watched, event);
}

QString TvwManager::getShortLicense() const
{
    return m_outward->shortLicense();
}

void TvwManager::getLicenseText()
{
    m_licenseTexts->getLicenseText();
}

bool TvwManager::isPaused() const
{
    return m_playing->isPaused();
}

QString TvwManager::getAppDirPath() const
{
    return QCoreApplication::applicationDirPath();
}

bool TvwManager::hasClipboardText() const
{
    return TvwOutwardActions::hasClipboardText();
}

void TvwManager::toggleWindowState()
{
    m_geometry->toggleWindowState();
}

bool TvwManager::isFitFullScreenWindowMonitor() const
{
    return m_geometry->isFitFullScreenWindowMonitor();
}

QRect TvwManager::windowRect() const
{
    return m_geometry->windowRect();
}

void TvwManager::setWindowRect(const QRect& rect)
{
    m_geometry->setWindowRect(rect);
}

void TvwManager::moveWindowTo(const QString& area)
{
    m_geometry->moveWindowTo(area);
}

bool TvwManager::openPathWithShell(const QString& path)
{
    return TvwOutwardActions::openPathWithShell(path);
}

bool TvwManager::openUrl(const QString& url)
{
    return TvwOutwardActions::openUrl(url);
}

bool TvwManager::openProcMon()
{
    return m_outward->openProcMon();
}

void TvwManager::openScheduler()
{
    m_outward->openScheduler();
}

void TvwManager::writeEndLog()
{
    TvwLog::writeNow(TvwLog::Information, tr("Tessaview will end"));
}

Qt::WindowState TvwManager::windowState() const
{
    return m_geometry->windowState();
}

void TvwManager::setWindowState(Qt::WindowState state)
{
    m_geometry->setWindowState(state);
}

Qt::WindowStates TvwManager::windowStates() const
{
    return m_geometry->windowStates();
}

void TvwManager::setWindowStates(Qt::WindowStates states)
{
    m_geometry->setWindowStates(states);
}

QFontMetricsF TvwManager::getFontMetrics(const QFont& font) const
{
    return TvwOutwardActions::fontMetrics(font);
}

double TvwManager::getFontHeight(const QFont& font) const
{
    return TvwOutwardActions::fontMetrics(font).height();
}

// Accepts any name and does nothing.
void TvwManager::callFunctionByName(const QString&)
{}

// Asks QML to load the settings view, then records the configured geometry and arms periodic
// hiding of the bars.
void TvwManager::loadConfigQml()
{
    emit requestLoadConfigQml();
    m_geometry->rememberConfiguredGeometry();
    m_bars->startPeriodicHiding();
}

bool TvwManager::isWindowFullScreen() const
{
    return m_geometry->isWindowFullScreen();
}

QRect TvwManager::getWorkingArea() const
{
    return m_geometry->workingArea();
}

void TvwManager::moveToScreenAtCursor()
{
    moveToScreen(QCursor::pos());
}

void TvwManager::moveToScreen(const QPoint& ptInScreen)
{
    m_geometry->moveToScreen(ptInScreen);
}

void TvwManager::correctMaximizedWindow()
{
    m_geometry->correctMaximizedWindow();
}

void TvwManager::showConfig()
{
    showPanel(&TvwManager::requestShowConfig);
}

void TvwManager::changePageToAbout()
{
    showPanel(&TvwManager::requestChangePageToAbout);
}

void TvwManager::changePageToHelp()
{
    showPanel(&TvwManager::requestChangePageToHelp);
}

// Playback pauses and the bars are asked to show before the request signal goes out; showBars may
// still keep them hidden when the settings require keys. Example: showConfig passes
// requestShowConfig.
void TvwManager::showPanel(void (TvwManager::*request)())
{
    pauseAllScreens();
    m_bars->showBars();
    emit(this->*request)();
}

void TvwManager::setupScreen()
{
    // Created once, and never after the shutdown has begun.
    if (m_screenManager || m_shutdown->state() != TvwShutdownChain::State::Idle)
        return;
    m_screenManager = new TvwScreenManager(m_engine, this);
    m_screenManager->setAutoStart(true);
    // The playing control and the shutdown chain both get the screen manager before its setup
    // starts.
    m_playing->setScreenManager(m_screenManager);
    m_shutdown->setScreenManager(m_screenManager);
    connect(m_screenManager, &TvwScreenManager::errorOccured, this,
            &TvwManager::onErrorOccuredInScreen);
    connect(m_screenManager, &TvwScreenManager::currentMediaItemChanged, this,
            &TvwManager::onCurrentMediaItemChanged);
    connect(this, &TvwManager::currentScheduleTimeInfoChanged, m_screenManager,
            &TvwScreenManager::onCurrentScheduleTimeInfoChanged);
    connect(m_screenManager, &TvwScreenManager::setupCompleted, this,
            &TvwManager::onSetupCompleted);
    m_screenManager->setup();
}

void TvwManager::setupIpcManager()
{
    // Created once, with the config current at that time.
    if (m_ipcManager)
        return;
    m_ipcManager = new TvwIpcManager(m_config, this);
    m_shutdown->setIpcManager(m_ipcManager);
    connect(m_ipcManager, &TvwIpcManager::reqGetPlayingStatus, this,
            &TvwManager::resGetPlayingStatus);
    connect(m_ipcManager, &TvwIpcManager::reqQuitApp, this, &TvwManager::quitApp);
    connect(m_ipcManager, &TvwIpcManager::reqSetRect, this, &TvwManager::onReqSetWindowRect);
    connect(m_ipcManager, &TvwIpcManager::reqSetWindowState, this,
            &TvwManager::onReqSetWindowState);
    connect(m_ipcManager, &TvwIpcManager::reqMoveToScreen, this, &TvwManager::moveToScreen);
    connect(m_ipcManager, &TvwIpcManager::reqSetWindowPinning, this, &TvwManager::setWindowPinning);
    m_ipcManager->startServer();
}

// Does nothing more when begin() returns false, yet still reports true. Otherwise timers and the
// scheduler stop, then the settings file is no longer watched, so the save that follows does not
// start a reload through onSettingsFileChanged. The geometry is stored and the config saved only
// when saving on quit is on; the shutdown chain runs last.
bool TvwManager::quitApp()
{
    if (!m_shutdown->begin())
        return true;
    writeEndLog();
    m_bars->stopTimers();
    if (m_scheduler)
        m_scheduler->stop();
    if (const QStringList watched = m_settingsWatcher.files(); !watched.isEmpty())
        m_settingsWatcher.removePaths(watched);
    if (m_config && m_savingOnQuit) {
        m_geometry->storeForQuit();
        m_config->save();
    }
    m_geometry->stopFollowing();
    m_shutdown->run();
    return true;
}

void TvwManager::startScreen(int id)
{
    m_playing->startScreen(id);
}

void TvwManager::stopScreen(int id)
{
    m_playing->stopScreen(id);
}

void TvwManager::pauseScreen(int id)
{
    m_playing->pauseScreen(id);
}

void TvwManager::startAllScreens()
{
    m_playing->startAll();
}

void TvwManager::stopAllScreens()
{
    m_playing->stopAll();
}

void TvwManager::pauseAllScreens()
{
    m_playing->pauseAll();
}

void TvwManager::pause()
{
    pauseAllScreens();
}

void TvwManager::onTopBarShowing()
{
    // Showing the top bar pauses every screen; its hiding starts them all again.
    pauseAllScreens();
}

void TvwManager::start()
{
    startAllScreens();
}

void TvwManager::onTopBarHidden()
{
    startAllScreens();
}

void TvwManager::onReqSetWindowRect(const QRect& rect)
{
    m_geometry->applyWindowRect(rect);
}

void TvwManager::onReqSetWindowState(int state)
{
    // The int from the IPC request is read as a set of window-state flags.
    m_geometry->requestWindowStates(Qt::WindowStates::fromInt(state));
}

bool TvwManager::setTopmost(bool topmost)
{
    return m_geometry->setTopmost(topmost);
}

void TvwManager::onDisplayChanged()
{
    restoreWindow();
}

void TvwManager::onDpiChanged()
{
    restoreWindow();
}

void TvwManager::restoreWindow()
{
    m_geometry->restoreWindow();
}

void TvwManager::setWindowPinning(bool pinning)
{
    m_geometry->setWindowPinning(pinning);
}

void TvwManager::showMessageBox(const QString& message, const QString& type)
{
    emit requestMessageBox(message, type);
}

void TvwManager::showMessageBox(const QString& message)
{
    showMessageBox(message, QStringLiteral("info"));
}

void TvwManager::onConfigShown()
{
    TvwLog::information(tr("Settings view shown"));
}

void TvwManager::onErrorOccuredInScreen(const QString& message, TvwCommon::ErrorCode errorCode)
{
    TvwLog::append(int(errorCode), message);
}

void TvwManager::onCurrentMediaItemChanged(const QSharedPointer<TvwMediaInfo>& mediaInfo)
{
    m_playing->onCurrentMediaItemChanged(mediaInfo);
}

void TvwManager::resGetPlayingStatus(int* status)
{
    // Answers through the pointer; a null pointer is ignored.
    if (status)
        *status = m_playing->screenState();
}

void TvwManager::canResize(bool* enabled)
{
    // Whether resizing is allowed depends on the current screen state; a null pointer is ignored.
    if (enabled)
        *enabled = m_geometry->canResize(m_playing->screenState());
}

void TvwManager::onClipboardDataChanged()
{
    emit clipboardTextDataChanged(hasClipboardText());
}

void TvwManager::onSettingsFileChanged(const QString& path)
{
    // Only the watched database file reloads the config; the window manager is then told through
    // monitorDatabase.
    if (!m_config || path != m_config->databaseFilePath())
        return;
    m_config->loadRecord(nullptr, false, false);
    emit monitorDatabase();
}

void TvwManager::onSetupCompleted(bool* isAbort)
{
    // When the settings ask to open the settings view at start, setup is reported as aborted
    // through the flag and the view opens 100 ms later.
    if (!m_config || !m_config->openSettingsAtStart())
        return;
    if (isAbort)
        *isAbort = true;
    QTimer::singleShot(OpenSettingsDelayMs, this, &TvwManager::showConfig);
}

} // namespace Tvwa
