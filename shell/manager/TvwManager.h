/*
 * Declares the controller that the player window's QML sees as one object: properties and
 * invokable methods let the scene read and change the window state, the current media path and the
 * clipboard status, and signals carry requests and playback changes back to the scene. The engine
 * and the five parts held by const pointer are fixed at construction. The configuration, outward
 * actions, license texts, screen, IPC and window managers and the scheduler start empty or null,
 * so code that reaches them has to allow for that.
 */
#pragma once

#include "TvwConfig.h"
#include "KcDataInfo.h"
#include "TvwCommon.h"
#include "TvwCursorHider.h"

#include <QFileSystemWatcher>
#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>

class QQmlEngine;
class QWindow;

namespace Plon {
class KcScheduler;
}

namespace Tvwa {

// Forward declarations are enough because the manager holds each of these only by pointer.
class TvwControlBars;
class TvwIpcManager;
class TvwLicenseTexts;
class TvwMediaInfo;
class TvwOutwardActions;
class TvwPlayingControl;
class TvwScreenManager;
class TvwShutdownChain;
class TvwToolWindowManager;
class TvwVersionInfo;
class TvwWindowGeometry;
class TvwWindowManager;

// The controller of one player window, published to QML as "manager". It owns the window's
// managers and hands each concern to a part of its own: playing control, window geometry,
// control bars and pointer input, outward actions and the shutdown chain.
class TvwManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        Qt::WindowState windowState READ windowState WRITE setWindowState NOTIFY windowStateChanged)
    Q_PROPERTY(Qt::WindowStates windowStates READ windowStates WRITE setWindowStates NOTIFY
                   windowStatesChanged)
    Q_PROPERTY(QString currentMediaUri READ currentMediaUri NOTIFY currentMediaUriChanged)
    Q_PROPERTY(bool hasClipboardText READ hasClipboardText NOTIFY clipboardTextDataChanged)

public:
    TvwManager(QQmlEngine* engine, TvwVersionInfo* versionInfo, QObject* parent = nullptr);
    ~TvwManager() override;

    void setSplashProcessId(qint64 processId) { m_splashProcessId = processId; }
    // The configuration arrives as a raw pointer but is kept in a QPointer, so the manager sees
    // null rather than a dangling pointer if that object is destroyed first.
    void setConfig(TvwConfig* config);
    // After a failed load the configuration holds defaults, which must not replace the
    // user's stored row when the window quits.
    void setSavingOnQuit(bool saving) { m_savingOnQuit = saving; }

    [[nodiscard]] static QWindow* rootWindow();
    static bool setContextProperty(QQmlEngine* engine, QObject* object, const QString& name);

    [[nodiscard]] QString currentMediaUri() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Q_INVOKABLE QString getShortLicense() const;
    Q_INVOKABLE void getLicenseText();
    Q_INVOKABLE bool isPaused() const;
    Q_INVOKABLE QString getAppDirPath() const;
    Q_INVOKABLE bool hasClipboardText() const;
    Q_INVOKABLE void toggleWindowState();
    Q_INVOKABLE bool isFitFullScreenWindowMonitor() const;
    Q_INVOKABLE QRect windowRect() const;
    Q_INVOKABLE void setWindowRect(const QRect& rect);
    Q_INVOKABLE void moveWindowTo(const QString& area);
    Q_INVOKABLE bool openPathWithShell(const QString& path);
    Q_INVOKABLE bool openUrl(const QString& url);
    Q_INVOKABLE bool openProcMon();
    Q_INVOKABLE void openScheduler();
    Q_INVOKABLE void writeEndLog();

signals:
    void windowStateChanged(Qt::WindowState state);
    void windowStatesChanged(Qt::WindowStates states);
    void showHideTopBottomBar(bool visiblity);
    void quitAppInQml();
    void messageCallbackFunctionChanged(const QString& funcName);
    void requestMessageBox(const QString& message, const QString& type);
    void currentMediaUriChanged(const QString& uri);
    void hideSplashScreen();
    void requestLoadConfigQml();
    void clipboardTextDataChanged(bool hasText);
    void licenseTextGotten(const QString& text);
    void gettingLicenseTextFinished();
    void requestShowConfig();
    void requestChangePageToAbout();
    void requestChangePageToHelp();
    void paused();
    void stopped();
    void started();
    void subWindowItemModelChanged();
    void monitorDatabase();
    void openSchedulerFailed();
    void openSchedulerSucceeded();
    void currentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);

public slots:
    // Window state is a single value while window states is a flag set, so a window can be both
    // maximised and minimised. Both pairs are slots as well as property accessors.
    Qt::WindowState windowState() const;
    void setWindowState(Qt::WindowState state);
    Qt::WindowStates windowStates() const;
    void setWindowStates(Qt::WindowStates states);
    QFontMetricsF getFontMetrics(const QFont& font) const;
    double getFontHeight(const QFont& font) const;
    void callFunctionByName(const QString& funcName);
    void loadConfigQml();
    bool isWindowFullScreen() const;
    QRect getWorkingArea() const;
    void moveToScreenAtCursor();
    void moveToScreen(const QPoint& ptInScreen);
    void correctMaximizedWindow();
    void showConfig();
    void changePageToAbout();
    void changePageToHelp();
    void setupScreen();
    void setupIpcManager();
    bool quitApp();
    void startScreen(int id);
    void stopScreen(int id);
    void pauseScreen(int id);
    void startAllScreens();
    void stopAllScreens();
    void pauseAllScreens();
    void pause();
    void onTopBarShowing();
    void start();
    void onTopBarHidden();
    void onReqSetWindowRect(const QRect& rect);
    void onReqSetWindowState(int state);
    // False when the window could not be made topmost or returned to normal.
    bool setTopmost(bool topmost);
    void onDisplayChanged();
    void onDpiChanged();
    void restoreWindow();
    void setWindowPinning(bool pinning);
    void showMessageBox(const QString& message, const QString& type);
    void showMessageBox(const QString& message);
    void onConfigShown();

private slots:
    void onErrorOccuredInScreen(const QString& message, Tvwa::TvwCommon::ErrorCode errorCode);
    void onCurrentMediaItemChanged(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    // Answers through the pointer argument instead of a return value.
    void resGetPlayingStatus(int* status);
    void canResize(bool* enabled);
    void onClipboardDataChanged();

private:
    void onSettingsFileChanged(const QString& path);
    // The caller reads the outcome back through isAbort after the call.
    void onSetupCompleted(bool* isAbort);
    void setUpScheduler();
    // Its argument type fits the parameterless request signals, such as requestShowConfig.
    void showPanel(void (TvwManager::*request)());

    QQmlEngine* const m_engine;
    TvwVersionInfo* m_versionInfo = nullptr;
    QPointer<TvwConfig> m_config;
    qint64 m_splashProcessId = 0;
    bool m_savingOnQuit = true;
    // Held by value, so its address stays the same for the manager's lifetime and parts can keep a
    // pointer to it.
    TvwCursorHider m_cursor;
    QFileSystemWatcher m_settingsWatcher;
    // These five parts are const pointers and are set once in the constructor's initializer list.
    TvwToolWindowManager* const m_toolWindowManager;
    TvwWindowGeometry* const m_geometry;
    // Keeps its own mutex-guarded playing state, which is separate from the screen manager's
    // state.
    TvwPlayingControl* const m_playing;
    TvwControlBars* const m_bars;
    TvwOutwardActions* m_outward = nullptr;
    TvwLicenseTexts* m_licenseTexts = nullptr;
    // Stops the screen, IPC and window managers in turn, then stops the log and emits its own
    // quitAppInQml. It runs at most once.
    TvwShutdownChain* const m_shutdown;
    // Null until created, and the shutdown chain treats a missing manager as already finished.
    TvwScreenManager* m_screenManager = nullptr;
    TvwIpcManager* m_ipcManager = nullptr;
    TvwWindowManager* m_windowManager = nullptr;
    Plon::KcScheduler* m_scheduler = nullptr;
};

} // namespace Tvwa
