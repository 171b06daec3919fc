/*
 * Runs the process monitor's main window and tray menu: it loads the settings, starts the async
 * logger, builds one set of actions shared by the tray menu, the toolbar menu and the toolbar
 * buttons, and hands the target rows to ProcessInfoModel. The model drives the Monitoring/Stopped
 * state through managerStateChanged, which setState and applyState turn into icons, labels and the
 * stateChanged signal. Closing or minimising only hides the window. Quitting goes through quitApp,
 * which saves the watch list and asks the model to stop; the logger and then the application shut
 * down as each reports it has finished. A one-second poll of CommandSlot lets another process ask
 * for the window to be shown.
 */
#include "AppMain.h"

#include "AboutDialog.h"
#include "CommandSlot.h"
#include "Config.h"
#include "LoggerAsync.h"
#include "NotifyIcon.h"
#include "ProcessInfoModel.h"
#include "WinQuitSignals.h"
#include "SignIn.h"
#include "TvwCom.h"
#include "WinKeepAwake.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Tvwa;

namespace {

Q_LOGGING_CATEGORY(lcAppMain, "tessaview.keeper.window")

constexpr int CommandPollMs = 1000;
constexpr int StartStopLockMs = 1000;
constexpr int StateLabelSize = 20;
const QString AppIconPath = QStringLiteral(":/icons/default-theme/ui-icons/app_icon.svg");

// Any type other than notice, warning or error is shown in blue.
QString messageColour(int type)
{
    switch (type) {
    case TvwPmDefs::NoticeMessage:
        return QStringLiteral("green");
    case TvwPmDefs::WarningMessage:
        return QStringLiteral("Orange");
    case TvwPmDefs::ErrorMessage:
        return QStringLiteral("Red");
    default:
        return QStringLiteral("blue");
    }
}

// Lightness runs from 0 to 255, so a window colour of lightness 32 counts as dark and one of 240
// as light.
bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// The check state is left unset; callers set it, or onSettingsMenuAboutToOpen refreshes it when
// the menu opens.
QAction* addCheckableAction(QMenu* menu, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    return action;
}

} // namespace

// The order matters: initContents needs the data folder, the loaded Config, the actions and the
// tray icon made by initWindow. listenCommand then starts its own polling loop.
AppMain::AppMain(bool showWindowRequested, QWidget* parent)
    : QDialog(parent)
    , m_showWindowRequested(showWindowRequested)
{
    initWindow();
    initContents();
    listenCommand();
}

AppMain::~AppMain() = default;

bool AppMain::opensAtStart() const
{
    // Without a tray the window is the only way in.
    return Config::showWindowAtStartup() || m_showWindowRequested ||
           !QSystemTrayIcon::isSystemTrayAvailable();
}

// Each Config warning is posted as a warning line; this is called again after a failed save so
// that its reasons appear.
void AppMain::postSettingsWarnings()
{
    const QStringList warnings = Config::warnings();
    for (const QString& warning : warnings)
        setMessageTextEdit(warning, TvwPmDefs::WarningMessage);
}

// The data folder is given to Config before load, so the settings are read from that folder.
void AppMain::initWindow()
{
    m_dataDir = TvwCom::appDataPath();
    qCDebug(lcAppMain) << "Data folder" << m_dataDir;
    Config::setDataDir(m_dataDir);
    Config::load();

    if (Config::preventMonitorPowerOff())
        WinKeepAwake::instance().hold();

    // If the logger cannot initialise it is deleted and left null; every later use of m_logger
    // checks for null first.
    m_logger = new LoggerAsync(m_dataDir, this);
    if (m_logger->initialize()) {
        connect(m_logger, &LoggerAsync::finished, this, &AppMain::onLoggerFinished);
        m_logger->start();
    } else {
        delete m_logger;
        m_logger = nullptr;
    }

    setWindowTitle(tr("Tessaview Process Monitor"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("app_icon")));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // The actions must exist before the toolbar menu, which reuses them, and before NotifyIcon,
    // which takes m_notifyMenu.
    createActions();
    createToolBarMenu();

    m_notifyIcon = new NotifyIcon(m_notifyMenu, this);
    m_notifyIcon->create(tr("Tessaview Process Monitor"), Config::startMonitoringAtStartup());

    // A session-end notice and a quit signal may both arrive; the m_quitting guard in quitApp
    // makes the second one do nothing.
    auto* quitSignals = new Tvwa::WinQuitSignals(this);
    connect(quitSignals, &Tvwa::WinQuitSignals::received, this, &AppMain::onSystemQuitRequest);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &AppMain::onSystemQuitRequest);

    connect(this, &AppMain::screenChanged, this, &AppMain::onScreenChanged);
    connect(qApp, &QGuiApplication::screenAdded, this, &AppMain::onScreenAdded);
    connect(qApp, &QGuiApplication::screenRemoved, this, &AppMain::onScreenRemoved);
    // screenAdded fires only for screens that appear later, so the screens already present are
    // registered here by hand.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        onScreenAdded(screen);
    // This is the baseline the Move event compares against to detect a change of screen.
    m_currentScreen = screen();
}

void AppMain::initContents()
{
    // Remembered so that event() reacts only when the palette moves between dark and light.
    m_dark = isDarkPalette(palette());
    QIcon::setThemeName(m_dark ? QStringLiteral("dark-theme") : QStringLiteral("light-theme"));

    auto* splitter = new QSplitter(Qt::Vertical);
    auto* targetsPane = new QWidget;
    auto* targetsLayout = new QVBoxLayout(targetsPane);
    targetsLayout->setContentsMargins(0, 0, 0, 0);
    // The toolbar is built here, after initWindow, because its buttons take the actions created by
    // createActions.
    targetsLayout->addWidget(createToolBar());
    m_targetsView = new QTreeView;
    m_targetsView->setObjectName(QStringLiteral("targetsView"));
    targetsLayout->addWidget(m_targetsView);
    auto* messagesPane = new QWidget;
    auto* messagesLayout = new QVBoxLayout(messagesPane);
    messagesLayout->setContentsMargins(0, 0, 0, 0);
    m_messagePane = new QTextEdit;
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    m_messagePane->setReadOnly(true);
    messagesLayout->addWidget(m_messagePane);
    splitter->addWidget(targetsPane);
    splitter->addWidget(messagesPane);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // The model's signals are connected before loadTargets and startManager run, so that the
    // messages and state changes they emit are not lost.
    m_model = new ProcessInfoModel(m_dataDir, this);
    m_targetsView->setModel(m_model);
    connect(m_model, &ProcessInfoModel::sendMessage, this, &AppMain::setMessageTextEdit);
    connect(this, &AppMain::requestToQuitManager, m_model, &ProcessInfoModel::quitManager);
    connect(m_model, &ProcessInfoModel::allThreadFinished, this, &AppMain::onModelFinished);
    connect(m_model, &ProcessInfoModel::managerStateChanged, this, &AppMain::onManagerStateChanged);
    connect(m_model, &ProcessInfoModel::allTargetsMonitored, this, &AppMain::onAllTargetsMonitored);
    connect(m_model, &ProcessInfoModel::allTargetsUnmonitored, this,
            &AppMain::onAllTargetsUnmonitored);
    connect(m_model, &ProcessInfoModel::partialTargetsMonitored, this,
            &AppMain::onPartialTargetsMonitored);
    connect(m_model, &ProcessInfoModel::dataChanged, this, &AppMain::onModelDataChanged);

    // Only columns 0 and 1 stay visible in the view.
    m_targetsView->hideColumn(3);
    m_targetsView->hideColumn(2);
    resize(480, 320);

    // The manager is started even when the database check fails. The state is then forced to
    // Stopped when that check failed or when monitoring at launch is turned off.
    const bool databaseValid = m_model->checkSettingsDatabase();
    postSettingsWarnings();
    m_model->loadTargets();
    m_model->startManager();
    if (!databaseValid)
        setMessageTextEdit(tr("Unable to start monitoring."), TvwPmDefs::ErrorMessage);
    if (!databaseValid || !Config::startMonitoringAtStartup())
        setState(Stopped);

    m_targetsView->setRootIsDecorated(false);
    // All four columns are sized, the hidden ones included.
    for (int column = 0; column < 4; ++column)
        m_targetsView->resizeColumnToContents(column);
    // Deferred until the event loop runs, once the window exists.
    QTimer::singleShot(1, this, &AppMain::setWindowIcons);
}

void AppMain::createActions()
{
    m_notifyMenu = new QMenu(this);
    // A disabled item that serves only as a status line; updateStateIcon rewrites its text.
    m_statusAction = m_notifyMenu->addAction(tr("Monitoring Now"));
    m_statusAction->setEnabled(false);
    m_notifyMenu->addSeparator();
    // Gives the starting text; after that, the Show and Hide events in event() keep it in step.
    m_showHideAction =
        m_notifyMenu->addAction(opensAtStart() ? tr("Hide Window") : tr("Show Window"));
    connect(m_showHideAction, &QAction::triggered, this, &AppMain::toggleMainWindowVisibility);
    m_startStopAction = m_notifyMenu->addAction(tr("Stop Monitoring"));
    connect(m_startStopAction, &QAction::triggered, this, &AppMain::toggleStartAndStop);
    createMonitoringTargetsMenu();
    m_notifyMenu->addMenu(m_targetsMenu);
    m_notifyMenu->addSeparator();
    createSettingsMenu();
    m_notifyMenu->addMenu(m_settingsMenu);
    m_notifyMenu->addSeparator();
    m_logFolderAction = m_notifyMenu->addAction(tr("Open Log Folder..."));
    connect(m_logFolderAction, &QAction::triggered, this, &AppMain::openLogFolder);
    m_aboutAction = m_notifyMenu->addAction(tr("About..."));
    connect(m_aboutAction, &QAction::triggered, this, &AppMain::showAboutDialog);
    m_notifyMenu->addSeparator();
    m_quitAction = m_notifyMenu->addAction(tr("Quit"));
    connect(m_quitAction, &QAction::triggered, this, &AppMain::quitApp);

    // These two actions are owned by the unique_ptrs and have no parent. They appear on the
    // toolbar and in the toolbar menu but not in the tray menu.
    m_includeAllAction = std::make_unique<QAction>(tr("Include All"));
    connect(m_includeAllAction.get(), &QAction::triggered, this, &AppMain::includeAllMonitoring);
    m_excludeAllAction = std::make_unique<QAction>(tr("Exclude All"));
    connect(m_excludeAllAction.get(), &QAction::triggered, this, &AppMain::excludeAllMonitoring);
}

void AppMain::createSettingsMenu()
{
    m_settingsMenu = new QMenu(tr("Settings"), this);
    m_showAtStartAction = addCheckableAction(m_settingsMenu, tr("Open Window at Launch"));
    connect(m_showAtStartAction, &QAction::triggered, this,
            &AppMain::onShowWindowAtStartupActionTriggered);
    m_monitorAtStartAction = addCheckableAction(m_settingsMenu, tr("Start Monitoring at Launch"));
    connect(m_monitorAtStartAction, &QAction::triggered, this,
            &AppMain::onStartMonitorAtStartupActionTriggered);
    // This check is read from Config only once, here; the other items are refreshed every time the
    // menu opens.
    m_preventPowerOffAction = addCheckableAction(m_settingsMenu, tr("Prevent Monitor PowerOff"));
    m_preventPowerOffAction->setChecked(Config::preventMonitorPowerOff());
    connect(m_preventPowerOffAction, &QAction::triggered, this,
            &AppMain::onPreventMonitorPowerOffChanged);
    m_settingsMenu->addSeparator();
    m_signInAction = addCheckableAction(m_settingsMenu, tr("Launch at Sign-in"));
    connect(m_signInAction, &QAction::triggered, this,
            &AppMain::onStartingAtLoginActionCheckedChanged);
    connect(m_settingsMenu, &QMenu::aboutToShow, this, &AppMain::onSettingsMenuAboutToOpen);
}

// The items of this menu are built each time it is about to show, from the model's current rows.
void AppMain::createMonitoringTargetsMenu()
{
    m_targetsMenu = new QMenu(tr("Monitoring Targets"), this);
    connect(m_targetsMenu, &QMenu::aboutToShow, this, &AppMain::onAboutToShowMonitoringMenu);
    connect(m_targetsMenu, &QMenu::aboutToHide, this, &AppMain::onAboutToHideMonitoringMenu);
}

// The toolbar menu reuses the same action objects, so a change to text or enabled state shows in
// both menus.
void AppMain::createToolBarMenu()
{
    m_toolBarMenu = new QMenu(this);
    m_toolBarMenu->addAction(m_showHideAction);
    m_toolBarMenu->addSeparator();
    m_toolBarMenu->addAction(m_startStopAction);
    m_toolBarMenu->addSeparator();
    m_toolBarMenu->addAction(m_includeAllAction.get());
    m_toolBarMenu->addAction(m_excludeAllAction.get());
    m_toolBarMenu->addSeparator();
    m_toolBarMenu->addMenu(m_settingsMenu);
    m_toolBarMenu->addSeparator();
    m_toolBarMenu->addAction(m_logFolderAction);
    m_toolBarMenu->addAction(m_aboutAction);
    m_toolBarMenu->addSeparator();
    m_toolBarMenu->addAction(m_quitAction);
}

QWidget* AppMain::createToolBar()
{
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // setDefaultAction copies the action's text, icon and enabled state to the button and keeps
    // them in step.
    const auto makeButton = [bar](QAction* action) {
        auto* button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        return button;
    };
    m_includeAllButton = makeButton(m_includeAllAction.get());
    m_excludeAllButton = makeButton(m_excludeAllAction.get());
    m_startStopButton = makeButton(m_startStopAction);
    m_startStopButton->setObjectName(QStringLiteral("startStopButton"));
    m_stateLabel = new QLabel(bar);
    m_stateLabel->setFixedSize(StateLabelSize, StateLabelSize);
    m_menuButton = new QToolButton(bar);
    m_menuButton->setMenu(m_toolBarMenu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setToolTip(tr("Menu"));

    layout->addWidget(m_includeAllButton);
    layout->addWidget(m_excludeAllButton);
    layout->addSpacerItem(new QSpacerItem(16, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_startStopButton);
    layout->addWidget(m_stateLabel);
    layout->addSpacerItem(new QSpacerItem(16, 16, QSizePolicy::Minimum, QSizePolicy::Minimum));
    layout->addWidget(m_menuButton);

    // A button takes its action's icon whenever the action changes: set ours back each time.
    for (QAction* action : {m_includeAllAction.get(), m_excludeAllAction.get(), m_startStopAction})
        connect(action, &QAction::changed, this, &AppMain::refreshToolBarIcons);
    // Called only once m_stateLabel exists, since it sets the label's pixmap.
    updateStateIcon();
    return bar;
}

// Does nothing until createToolBar has made the buttons. Icons are set on the buttons, not on the
// actions, so this never raises QAction::changed again.
void AppMain::refreshToolBarIcons()
{
    if (!m_startStopButton)
        return;
    m_includeAllButton->setIcon(QIcon::fromTheme(QStringLiteral("checked_circle_icon")));
    m_excludeAllButton->setIcon(QIcon::fromTheme(QStringLiteral("minus_circle_icon")));
    // The icon shows what a click will do: stop while monitoring, play while stopped.
    m_startStopButton->setIcon(QIcon::fromTheme(m_state == Monitoring
                                                    ? QStringLiteral("stop_circle_icon")
                                                    : QStringLiteral("play_circle_icon")));
    m_menuButton->setIcon(QIcon::fromTheme(QStringLiteral("menu_icon")));
}

// Both DPI signals go to one handler, which ignores screens other than the window's own. The
// connections live only as long as both the screen and this window.
void AppMain::connectScreen(QScreen* screen)
{
    connect(screen, &QScreen::logicalDotsPerInchChanged, this,
            [this, screen](qreal dpi) { onScreenDpiChanged(screen, dpi); });
    connect(screen, &QScreen::physicalDotsPerInchChanged, this,
            [this, screen](qreal dpi) { onScreenDpiChanged(screen, dpi); });
}

// The window icons are refreshed on every call. applyState runs only on a real change, so
// stateChanged is emitted once per transition.
void AppMain::setState(States newState)
{
    setWindowIcons();
    if (newState == m_state)
        return;
    applyState(newState);
}

// m_notifyIcon must already exist, which initWindow ensures before initContents can call this.
void AppMain::applyState(States state)
{
    m_state = state;
    if (state == Monitoring)
        m_notifyIcon->showRunning();
    else
        m_notifyIcon->showStopped();
    updateStateIcon();
    emit stateChanged(state);
}

// Flips only the shown state; unlike toggleStartAndStop, it does not start or stop the manager.
void AppMain::toogleState()
{
    setState(m_state == Monitoring ? Stopped : Monitoring);
}

void AppMain::start()
{
    if (m_model)
        m_model->startManager();
}

void AppMain::stop()
{
    if (m_model)
        m_model->stopManager();
}

// exec blocks until the dialog closes; WA_DeleteOnClose then frees it.
void AppMain::showAboutDialog()
{
    auto* dialog = new AboutDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

// With available area (0,0,1920×1040), a 480×360 frame and the cursor at (1800,1000), the cursor
// is in the lower half, so y = 1039 − 360 = 679. It is also in the right half, so x = min(1800,
// 1919 − 480) = 1439. With the cursor at (100,100), y = 0 and x = 0. When no screen lies under the
// cursor, the window keeps its old place.
void AppMain::showMainWindow(bool center)
{
    const QPoint cursor = QCursor::pos();
    if (const QScreen* screen = QGuiApplication::screenAt(cursor)) {
        const QRect area = screen->availableGeometry();
        const QSize frame = frameGeometry().size();
        int x = 0;
        int y = 0;
        if (center) {
            x = area.left() + (area.width() - frame.width()) / 2;
            y = area.top() + (area.height() - frame.height()) / 2;
        } else {
            y = cursor.y() > area.top() + area.height() / 2 ? area.bottom() - frame.height()
                                                            : area.top();
            if (cursor.x() > area.left() + area.width() / 2)
                x = std::min(cursor.x(), area.right() - frame.width());
            else
                x = cursor.x() > area.left() + frame.width() ? cursor.x() - frame.width()
                                                             : area.left();
        }
        move(x, y);
    }
    // Restored before it is shown: a window shown while still minimised (as minimising
    // leaves it hidden) is mapped iconic, and its state change then hides it again.
    setWindowState(Qt::WindowNoState);
    show();
    raise();
    activateWindow();
}

void AppMain::showMainWindow()
{
    showMainWindow(false);
}

// Minimising rather than hiding lets the WindowStateChange handler in event() do the hiding.
void AppMain::toggleMainWindowVisibility()
{
    if (isVisible())
        setWindowState(Qt::WindowMinimized);
    else
        showMainWindow(false);
}

void AppMain::onSystemQuitRequest()
{
    setMessageTextEdit(tr("A user sign-out or system shutdown event was received.\n"),
                       TvwPmDefs::WarningMessage);
    quitApp();
}

// The guard makes repeated quit requests harmless, and it lets the Close event through once
// quitting starts. Settings are saved before the manager is asked to stop; the model's
// allThreadFinished then leads to onModelFinished.
void AppMain::quitApp()
{
    if (m_quitting)
        return;
    m_quitting = true;
    m_notifyIcon->remove();
    setMessageTextEdit(tr("Quit the TvwKeeper...\n"), TvwPmDefs::WarningMessage);
    if (m_model) {
        // Without the rows the watch list is unknown: keep the one stored.
        if (m_model->targetsLoaded())
            Config::setTargetInfo(m_model->monitoredTargets());
        if (!Config::save()) {
            setMessageTextEdit(
                tr("Unable to save the settings to %1.").arg(Config::settingsFilePath()),
                TvwPmDefs::ErrorMessage);
            postSettingsWarnings();
        }
    }
    WinKeepAwake::instance().release();
    // ProcessInfoModel's quitManager runs from this signal.
    emit requestToQuitManager();
}

// The check box writes Config as soon as it is toggled, not when the box closes; setCheckBox hands
// the box ownership of it.
void AppMain::showMessageBoxOnCloseButtonClicked()
{
    if (Config::suppressMessageOnWindowClosed())
        return;
    QMessageBox box(this);
    box.setWindowTitle(tr("Tessaview Process Monitor"));
    box.setText(tr("\"Process Monitor\" does not quit even if you click the close button."));
    const QString quit = tr("To quit, select \"Quit\" from the menu.");
    // Without a tray icon nothing on the desktop leads back to the window.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        box.setInformativeText(quit);
    } else {
        const QString command = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) +
                                QStringLiteral(" -sw");
        // The command is a paragraph that never wraps: a break at its hyphen or space would
        // hand whoever copies it a broken command.
        box.setInformativeText(
            QStringLiteral("<div>%1</div><div>%2</div><div style=\"white-space: pre\">%3</div>")
                .arg(quit.toHtmlEscaped(),
                     tr("To show the window again, run this command:").toHtmlEscaped(),
                     command.toHtmlEscaped()));
    }
    auto* checkBox = new QCheckBox(tr("Prevent it from being displayed next time."));
    connect(checkBox, &QCheckBox::toggled, this,
            [](bool checked) { Config::setSuppressMessageOnWindowClosed(checked); });
    box.setCheckBox(checkBox);
    box.exec();
}

// Messages sent before initContents creates the pane are dropped. The log gets the same line as
// plain, unescaped text.
void AppMain::setMessageTextEdit(const QString& msg, TvwPmDefs::MessageTypes type)
{
    if (!m_messagePane)
        return;
    // Timestamps have minute precision.
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString typeName = messageTypeName(type);
    // Ids and messages are shown as typed, never read as markup.
    m_messagePane->append(
        QStringLiteral("%1 [<span style='color: %2'>%3</span>] %4")
            .arg(time, messageColour(type), typeName.toHtmlEscaped(), msg.toHtmlEscaped()));
    if (m_logger)
        m_logger->addMessage(QStringLiteral("%1 [%2] %3").arg(time, typeName, msg));
}

void AppMain::onColorSchemeChanged(bool dark)
{
    QIcon::setThemeName(dark ? QStringLiteral("dark-theme") : QStringLiteral("light-theme"));
    refreshToolBarIcons();
}

// At a device pixel ratio of 1.5, side = int(20 × 1.5) = 30 physical pixels, shown in the 20-pixel
// label.
void AppMain::updateStateIcon()
{
    const bool monitoring = m_state == Monitoring;
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    const int side = int(StateLabelSize * ratio);
    QPixmap picture(QStringLiteral(":/icons/default-theme/ui-icons/app_icon_%1.svg")
                        .arg(monitoring ? QStringLiteral("running") : QStringLiteral("stopped")));
    picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    m_stateLabel->setPixmap(picture);
    m_stateLabel->setToolTip(monitoring ? tr("Monitoring") : tr("Stopped"));
    m_startStopAction->setText(monitoring ? tr("Stop Monitoring") : tr("Start Monitoring"));
    m_statusAction->setText(monitoring ? tr("Monitoring Now") : tr("Monitoring is Stopped"));
    refreshToolBarIcons();
}

void AppMain::onScreenChanged(QScreen* screen)
{
    m_currentScreen = screen;
    updateStateIcon();
    setWindowIcons();
}

void AppMain::onScreenAdded(QScreen* screen)
{
    m_screens.append(screen);
    connectScreen(screen);
}

void AppMain::onScreenRemoved(QScreen* screen)
{
    m_screens.removeAll(screen);
}

// Only DPI changes on the screen that holds the window matter; the DPI value itself is not used.
void AppMain::onScreenDpiChanged(QScreen* screen, double)
{
    if (screen != this->screen())
        return;
    qCDebug(lcAppMain) << "screenDpiChanged";
    updateStateIcon();
    setWindowIcons();
}

// Manager states other than Running and Stopped leave the shown state as it is.
void AppMain::onManagerStateChanged(Manager::States state)
{
    if (state == Manager::Running)
        setState(Monitoring);
    else if (state == Manager::Stopped)
        setState(Stopped);
}

// The button is locked for 1000 ms against double clicks. The shown state changes only when the
// manager reports back through managerStateChanged. The timer's context is the button, so the
// callback is dropped if the button is deleted.
void AppMain::toggleStartAndStop()
{
    if (!m_model)
        return;
    m_startStopButton->setEnabled(false);
    QTimer::singleShot(StartStopLockMs, m_startStopButton,
                       [button = m_startStopButton] { button->setEnabled(true); });
    if (m_state == Monitoring)
        m_model->stopManager();
    else
        m_model->startManager();
}

// The model answers through the allTargets and partialTargets signals, which set which of Include
// All and Exclude All are enabled.
void AppMain::includeAllMonitoring()
{
    qCDebug(lcAppMain) << "Include All";
    m_model->includeAll();
}

void AppMain::excludeAllMonitoring()
{
    qCDebug(lcAppMain) << "Exclude All";
    m_model->excludeAll();
}

// Of the three coverage signals, this one and the next each leave only the opposite bulk action
// enabled, while the partial case enables both.
void AppMain::onAllTargetsMonitored()
{
    m_includeAllAction->setEnabled(false);
    m_excludeAllAction->setEnabled(true);
    refreshToolBarIcons();
}

void AppMain::onAllTargetsUnmonitored()
{
    m_includeAllAction->setEnabled(true);
    m_excludeAllAction->setEnabled(false);
    refreshToolBarIcons();
}

void AppMain::onPartialTargetsMonitored()
{
    m_includeAllAction->setEnabled(true);
    m_excludeAllAction->setEnabled(true);
    refreshToolBarIcons();
}

// Rebuilds the tray icon with the current state, not the startup setting.
void AppMain::reCreateSystemTrayIcon()
{
    m_notifyIcon->create(tr("Tessaview Process Monitor"), m_state == Monitoring);
}

// The checks are read fresh on every open, from Config and the sign-in registration.
void AppMain::onSettingsMenuAboutToOpen()
{
    m_showAtStartAction->setChecked(Config::showWindowAtStartup());
    m_monitorAtStartAction->setChecked(Config::startMonitoringAtStartup());
    m_signInAction->setChecked(
        SignIn::isLaunchAtSignInEnabled(QCoreApplication::applicationFilePath()));
}

void AppMain::onShowWindowAtStartupActionTriggered(bool checked)
{
    Config::setShowWindowAtStartup(checked);
}

void AppMain::onStartMonitorAtStartupActionTriggered(bool checked)
{
    Config::setStartMonitoringAtStartup(checked);
}

void AppMain::onPreventMonitorPowerOffChanged(bool enabled)
{
    if (enabled)
        WinKeepAwake::instance().hold();
    else
        WinKeepAwake::instance().release();
}

// Turning the option on first deletes any player startup shortcuts found in the application's
// folder.
void AppMain::onStartingAtLoginActionCheckedChanged(bool checked)
{
    if (checked) {
        const QStringList shortcuts =
            SignIn::findPlayerStartupShortcuts(QCoreApplication::applicationDirPath());
        for (const QString& shortcut : shortcuts)
            QFile::remove(shortcut);
    }
    SignIn::setLaunchAtSignIn(checked, QCoreApplication::applicationFilePath());
}

// The shutdown chain runs model, then logger, then application; without a logger the application
// quits at once.
void AppMain::onModelFinished()
{
    qCDebug(lcAppMain) << "onModelFinished()";
    if (m_logger)
        m_logger->quit();
    else
        QCoreApplication::quit();
}

void AppMain::onLoggerFinished()
{
    QCoreApplication::quit();
}

// The CommandSlot is made on the first call. The method then reschedules itself every 1000 ms for
// the life of the window. A Show word, in any letter case, opens the window centred, from the
// event loop.
void AppMain::listenCommand()
{
    if (!m_commandSlot)
        m_commandSlot = std::make_unique<CommandSlot>();
    const QString word = m_commandSlot->poll();
    if (word.compare(CommandSlot::Show, Qt::CaseInsensitive) == 0)
        QTimer::singleShot(1, this, [this] { showMainWindow(true); });
    QTimer::singleShot(CommandPollMs, this, &AppMain::listenCommand);
}

void AppMain::openLogFolder()
{
    if (m_logger)
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_logger->logDirPath()));
}

// Existing actions are reused: surplus ones are deleted and missing ones added, so the menu has
// one action per row. Each new action's handler reads the id from its data when triggered, so an
// action reused for another row still acts on that row. With no rows, the menu is disabled and
// shows a single "( None )" item.
void AppMain::onAboutToShowMonitoringMenu()
{
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    QList<QAction*> items = m_targetsMenu->actions();
    while (items.size() > rows) {
        QAction* surplus = items.takeLast();
        m_targetsMenu->removeAction(surplus);
        delete surplus;
    }
    while (items.size() < rows) {
        QAction* item = m_targetsMenu->addAction(QString());
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            const QString wid = item->data().toString();
            if (checked)
                m_model->includeTarget(wid);
            else
                m_model->excludeTarget(wid);
        });
        items.append(item);
    }
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (!index.isValid())
            continue;
        QAction* item = items.at(row);
        // Stored so that onModelDataChanged can check that this action still describes the same
        // model item.
        item->setProperty("internalId", QVariant::fromValue<quint64>(index.internalId()));
        // The row's own id, so that an id not in the nine-digit form still names its row.
        item->setData(m_model->windowIdAt(row));
        item->setCheckable(true);
        item->setText(index.data(Qt::DisplayRole).toString());
        item->setChecked(index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
        item->setIcon(index.data(Qt::DecorationRole).value<QIcon>());
    }
    m_targetsMenu->setEnabled(rows > 0);
    if (rows < 1)
        m_targetsMenu->addAction(tr("( None )"));
}

void AppMain::onAboutToHideMonitoringMenu()
{}

// Returns when the menu holds fewer actions than the changed range reaches, for example before it
// is first opened. Rows whose action was filled for a different item are skipped.
void AppMain::onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles)
{
    const QList<QAction*> items = m_targetsMenu->actions();
    if (!m_model || bottomRight.row() >= items.size())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = m_model->index(row, 0, topLeft.parent());
        QAction* item = items.at(row);
        if (item->property("internalId").value<quint64>() != index.internalId())
            continue;
        if (roles.contains(Qt::CheckStateRole))
            item->setChecked(index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
        if (roles.contains(Qt::DecorationRole))
            item->setIcon(index.data(Qt::DecorationRole).value<QIcon>());
        if (roles.contains(Qt::DisplayRole))
            item->setText(index.data(Qt::DisplayRole).toString());
    }
}

void AppMain::setWindowIcons()
{
    setWindowIcon(QIcon(AppIconPath));
}

bool AppMain::event(QEvent* event)
{
    switch (event->type()) {
    // Moving onto another screen emits screenChanged, which redraws the icons at that screen's
    // pixel ratio.
    case QEvent::Move:
        if (screen() != m_currentScreen)
            emit screenChanged(screen());
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (m_showHideAction)
            m_showHideAction->setText(event->type() == QEvent::Show ? tr("Hide Window")
                                                                    : tr("Show Window"));
        break;
    // Unless quitting, the close is refused and the window only hides; returning true keeps
    // QDialog from closing it.
    case QEvent::Close:
        if (m_quitting)
            break;
        event->ignore();
        showMessageBoxOnCloseButtonClicked();
        // Hidden at once: a minimise request still on its way to the window manager could
        // iconify the window again after a show.
        hide();
        return true;
    // Hiding is deferred to the next event-loop turn and happens only if the window is still
    // minimised then.
    case QEvent::WindowStateChange:
        // Hidden only if still minimised by then: a show in between has restored it.
        if (windowState() == Qt::WindowMinimized) {
            QTimer::singleShot(0, this, [this] {
                if (windowState() == Qt::WindowMinimized)
                    hide();
            });
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // Reacts only when the lightness crosses 128, so a palette change within the same scheme
        // does not reload the theme.
        if (isDarkPalette(palette()) != m_dark) {
            m_dark = !m_dark;
            onColorSchemeChanged(m_dark);
        }
        break;
    default:
        break;
    }
    // Every event except a refused Close still reaches QDialog.
    return QDialog::event(event);
}
