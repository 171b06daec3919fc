/*
 * Declares the monitor's main dialog. It has a two-valued States enum reported through
 * stateChanged, and public slots for starting, stopping and toggling monitoring, for showing or
 * hiding the window, for screen, DPI and color-scheme changes, for menu and settings actions, and
 * for the end of the model and the logger. Private builders set up the window, actions, menus and
 * tool bar. Every widget, menu and action pointer starts null, and two actions and the CommandSlot
 * are owned through std::unique_ptr.
 */
#pragma once

#include "Manager.h"
#include "TvwPmDefs.h"

#include <QDialog>
#include <QList>

#include <memory>

// Forward declarations are enough here because these types appear only behind pointers or
// std::unique_ptr in this header.
class CommandSlot;
class LoggerAsync;
class NotifyIcon;
class ProcessInfoModel;
class QAction;
class QLabel;
class QMenu;
class QScreen;
class QTextEdit;
class QToolButton;
class QTreeView;

// The monitor's one window: the watched player windows with their check boxes, a tool bar
// to start and stop monitoring, and the time-stamped messages. Mostly hidden: the program
// lives in the notification area.
class AppMain : public QDialog
{
    Q_OBJECT

public:
    // The values are explicit, 0 and 1, and Q_ENUM makes them known to the meta-object system, so
    // a state can be turned into its name through QMetaEnum and debug output.
    enum States {
        Stopped = 0,
        Monitoring = 1,
    };
    Q_ENUM(States)

    explicit AppMain(bool showWindowRequested, QWidget* parent = nullptr);
    // Declared out of line so that std::unique_ptr<CommandSlot>, whose type is only
    // forward-declared here, is destroyed where CommandSlot is a complete type.
    ~AppMain() override;

    // Whether the window is shown at start: asked for, set so, or there is no tray to live in.
    [[nodiscard]] bool opensAtStart() const;

signals:
    // The argument is spelled AppMain::States in full so that queued and string-based connections
    // match the type name the meta-object system registered.
    void stateChanged(AppMain::States state);
    void requestToQuitManager();
    void screenChanged(QScreen* screen);

public slots:
    void setState(AppMain::States newState);
    void toogleState();
    void start();
    void stop();
    void showAboutDialog();
    void showMainWindow(bool center);
    // Overloaded with the bool version, so a pointer-to-member connect must choose one, for
    // example with qOverload.
    void showMainWindow();
    void toggleMainWindowVisibility();
    void quitApp();
    void showMessageBoxOnCloseButtonClicked();
    void setMessageTextEdit(const QString& msg, TvwPmDefs::MessageTypes type);
    void onColorSchemeChanged(bool dark);
    void updateStateIcon();
    void onScreenChanged(QScreen* screen);
    void onScreenAdded(QScreen* screen);
    void onScreenRemoved(QScreen* screen);
    void onScreenDpiChanged(QScreen* screen, double dpi);
    void onManagerStateChanged(Manager::States state);
    void toggleStartAndStop();
    void includeAllMonitoring();
    void excludeAllMonitoring();
    void onAllTargetsMonitored();
    void onAllTargetsUnmonitored();
    void onPartialTargetsMonitored();
    void reCreateSystemTrayIcon();
    void onSettingsMenuAboutToOpen();
    void onShowWindowAtStartupActionTriggered(bool checked);
    void onStartMonitorAtStartupActionTriggered(bool checked);
    void onPreventMonitorPowerOffChanged(bool enabled);
    void onStartingAtLoginActionCheckedChanged(bool checked);
    void onModelFinished();
    void onLoggerFinished();
    void listenCommand();
    void openLogFolder();
    void onAboutToShowMonitoringMenu();
    void onAboutToHideMonitoringMenu();
    // The parameters match QAbstractItemModel::dataChanged, so this slot can be connected straight
    // to a model's dataChanged signal.
    void onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QList<int>& roles);

protected:
    // QObject::event sees every event before the specialised handlers, so it can catch kinds of
    // event that have no handler of their own.
    bool event(QEvent* event) override;

private:
    void initWindow();
    void initContents();
    void createActions();
    void createSettingsMenu();
    void createMonitoringTargetsMenu();
    void createToolBarMenu();
    QWidget* createToolBar();
    void connectScreen(QScreen* screen);
    void applyState(States state);
    void setWindowIcons();
    void refreshToolBarIcons();
    void onSystemQuitRequest();
    void postSettingsWarnings();

    // Fixed by the constructor's argument for the whole lifetime of the object.
    const bool m_showWindowRequested;
    QString m_dataDir;
    // Starts as Monitoring, not Stopped, until setState or applyState changes it.
    States m_state = Monitoring;
    bool m_quitting = false;
    bool m_dark = false;
    QTreeView* m_targetsView = nullptr;
    QTextEdit* m_messagePane = nullptr;
    QToolButton* m_includeAllButton = nullptr;
    QToolButton* m_excludeAllButton = nullptr;
    QToolButton* m_startStopButton = nullptr;
    QToolButton* m_menuButton = nullptr;
    QLabel* m_stateLabel = nullptr;
    QMenu* m_notifyMenu = nullptr;
    QMenu* m_toolBarMenu = nullptr;
    QMenu* m_targetsMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    QAction* m_statusAction = nullptr;
    QAction* m_showHideAction = nullptr;
    QAction* m_startStopAction = nullptr;
    // These two actions are held by std::unique_ptr, so this object deletes them itself when it is
    // destroyed.
    std::unique_ptr<QAction> m_includeAllAction;
    std::unique_ptr<QAction> m_excludeAllAction;
    QAction* m_logFolderAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_showAtStartAction = nullptr;
    QAction* m_monitorAtStartAction = nullptr;
    QAction* m_preventPowerOffAction = nullptr;
    QAction* m_signInAction = nullptr;
    ProcessInfoModel* m_model = nullptr;
    LoggerAsync* m_logger = nullptr;
    NotifyIcon* m_notifyIcon = nullptr;
    QList<QScreen*> m_screens;
    QScreen* m_currentScreen = nullptr;
    std::unique_ptr<CommandSlot> m_commandSlot;
};
