/*
 * Builds and wires the services around one player window's QML engine: image providers, a
 * TvwManager installed as application-wide event filter, a native event filter whose signals reach
 * the manager, three models exposed to QML, and the configuration from which the log is set up.
 * The constructor's order matters, since createConfig connects to the image provider and may turn
 * off the manager's saving on quit. beforeSceneLoad and afterSceneLoad bracket the scene load:
 * setters locked, then the stored rectangle is brought within the screens, optionally centred on
 * the primary screen, and loadConfigQml is queued. The destructor removes both filters before
 * releasing anything.
 */
#include "TvwWindowServices.h"

#include "TvPdfImageProvider.h"
#include "TvwCom.h"
#include "TvwCommandLine.h"
#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwConfigManager.h"
#include "TvwDesktopFit.h"
#include "TvwDirectionModel.h"
#include "TvwImageProvider.h"
#include "TvwImageUrl.h"
#include "TvwLog.h"
#include "TvwManager.h"
#include "TvwMediaItemIdManager.h"
#include "TvwTransitionModel.h"
#include "TvwWindowsSection.h"
#include "WinEventFilter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>

namespace Tvwa {

namespace {

// Milliseconds of the single-shot timer in afterSceneLoad, so loadConfigQml runs from the event
// loop after afterSceneLoad has returned.
constexpr int LoadConfigQmlDelayMs = 10;

// The stored rectangle, shrunk to the primary screen where larger and centred on it.
QRect centredOnPrimaryScreen(QRect rect)
{
    // Example: on a 1920x1080 screen at 0,0 an 800x600 rectangle goes to 560,240; a 2500x1200 one
    // is cut to 1920x1080 at 0,0.
    const QRect screen = TvwCommon::primaryScreenGeometry();
    rect.setWidth(qMin(rect.width(), screen.width()));
    rect.setHeight(qMin(rect.height(), screen.height()));
    rect.moveTopLeft(QPoint(screen.left() + (screen.width() - rect.width()) / 2,
                            screen.top() + (screen.height() - rect.height()) / 2));
    return rect;
}

} // namespace

TvwWindowServices::TvwWindowServices(QQmlApplicationEngine* engine, TvwVersionInfo* versionInfo,
                                     const CommandLineOptions& options, qint64 splashProcessId)
{
    addImageProviders(engine);

    m_manager = std::make_unique<TvwManager>(engine, versionInfo);
    m_manager->setSplashProcessId(splashProcessId);
    // The manager sees the events of every object in the application, which is how
    // TvwWindowGeometry's root-window handlers get called.
    QCoreApplication::instance()->installEventFilter(m_manager.get());

    m_eventFilter = std::make_unique<WinEventFilter>();
    TvwManager* manager = m_manager.get();
    // Direct connection: the manager runs while the native event is still being filtered, unlike
    // the queued connections below, which run later from the event loop.
    QObject::connect(m_eventFilter.get(), &WinEventFilter::tellIsWindowFullScreen, manager,
                     &TvwManager::isWindowFullScreen);
    QObject::connect(m_eventFilter.get(), &WinEventFilter::moveToScreenAtCursor, manager,
                     &TvwManager::moveToScreenAtCursor, Qt::QueuedConnection);
    // One connection each: both only put a pinned window back.
    QObject::connect(m_eventFilter.get(), &WinEventFilter::displayChanged, manager,
                     &TvwManager::onDisplayChanged, Qt::QueuedConnection);
    QObject::connect(m_eventFilter.get(), &WinEventFilter::dpiChanged, manager,
                     &TvwManager::onDpiChanged, Qt::QueuedConnection);
    // Installed only after all connections exist, so no signal from a native event goes
    // unanswered.
    QCoreApplication::instance()->installNativeEventFilter(m_eventFilter.get());

    m_transitionModel = std::make_unique<TvwTransitionModel>();
    TvwCommon::setContextProperty(engine, m_transitionModel.get(),
                                  QStringLiteral("transTypeModel"));
    m_directionModel = std::make_unique<TvwDirectionModel>();
    TvwCommon::setContextProperty(engine, m_directionModel.get(), QStringLiteral("directionModel"));
    m_configManager = std::make_unique<TvwConfigManager>();
    TvwCommon::setContextProperty(engine, m_configManager.get(), QStringLiteral("configManager"));

    createConfig(options);
    startLog();
    m_manager->setConfig(m_config.get());
    m_manager->setupIpcManager();
}

TvwWindowServices::~TvwWindowServices()
{
    // Both filters are taken off the application before their objects are freed, so no later event
    // reaches a destroyed filter.
    if (m_eventFilter)
        QCoreApplication::instance()->removeNativeEventFilter(m_eventFilter.get());
    if (m_manager)
        QCoreApplication::instance()->removeEventFilter(m_manager.get());
    // Reverse order of creation: the configuration first, the manager with its children last.
    m_config.reset();
    m_configManager.reset();
    m_directionModel.reset();
    m_transitionModel.reset();
    m_eventFilter.reset();
    m_manager.reset();
}

void TvwWindowServices::addImageProviders(QQmlApplicationEngine* engine)
{
    // The engine takes ownership of both providers; m_imageProvider is kept only as a plain
    // pointer for createConfig's connection and the id manager.
    auto* pdfImageProvider = new Tvwc::TvPdfImageProvider;
    engine->addImageProvider(TvwImageUrl::PdfImageProviderName, pdfImageProvider);
    m_imageProvider = new TvwImageProvider;
    engine->addImageProvider(TvwImageUrl::ImageProviderName, m_imageProvider);
    TvwMediaItemIdManager::instance()->setImageProvider(m_imageProvider);
    TvwMediaItemIdManager::instance()->setPdfImageProvider(pdfImageProvider);
}

void TvwWindowServices::createConfig(const CommandLineOptions& options)
{
    // Needs m_imageProvider, so addImageProviders must have run first.
    m_config = std::make_unique<TvwConfig>();
    QObject::connect(m_config.get(), &TvwConfig::correctingImageOrientationWithExifChanged,
                     m_imageProvider, &TvwImageProvider::setCorrectingImageOrientationWithExif);
    m_config->setConfigDirPath(TvwCom::appDataPath());
    m_config->setId(TvwCom::windowId());
    m_config->setOpenSettingsAtStart(options.openSettings);
    QString message;
    // On a failed load the manager stops saving on quit, so quitting does not write over the
    // settings that could not be read.
    if (!m_config->load(&message)) {
        TvwLog::warning(QObject::tr("Settings could not be loaded: %1").arg(message));
        m_manager->setSavingOnQuit(false);
    }
}

void TvwWindowServices::startLog()
{
    TvwConfig* config = m_config.get();
    // Empty only when the settings could not be read.
    TvwLog::setLogFolderPath(config->logFolderPath().isEmpty() ? TvwLog::defaultLogFolderPath()
                                                               : config->logFolderPath());
    TvwLog::setRetentionDays(config->logRetentionDays());
    TvwLog::setLogContentStart(config->logContentStart());
    if (config->enableLogging())
        TvwLog::start();
    // Run on the GUI thread: the log object lives on the writer's thread while it runs, and
    // stopping from there would wait on itself.
    QObject::connect(config, &TvwConfig::enableLoggingChanged, config, [](bool enabled) {
        if (enabled)
            TvwLog::start();
        else
            TvwLog::stop();
    });
    // Queued so setLogContentStart runs on the thread the log object lives on.
    QObject::connect(config, &TvwConfig::logContentStartChanged, TvwLog::instance(),
                     &TvwLog::setLogContentStart, Qt::QueuedConnection);
}

void TvwWindowServices::beforeSceneLoad()
{
    // Held until afterSceneLoad unlocks it.
    m_config->lockSetter();
}

void TvwWindowServices::afterSceneLoad(bool primaryScreen)
{
    m_config->unLockSetter();
    const QRect stored = m_config->windowRect();
    // The rectangle is replaced and a warning logged only when bringing it within the screens
    // changed it.
    const QRect within = TvwDesktopFit::withinScreens(stored);
    if (within != stored) {
        TvwLog::warning(
            QStringLiteral("The stored window rectangle %1 lies beyond the screens; "
                           "the window is placed at %2")
                .arg(TvwWindowsSection::rectText(stored), TvwWindowsSection::rectText(within)));
        m_config->setWindowRect(within);
    }
    // Applied after the screen fit, so the centred rectangle is also no larger than the primary
    // screen.
    if (primaryScreen)
        m_config->setWindowRect(centredOnPrimaryScreen(m_config->windowRect()));
    // Emits the position signals once, after the setters are unlocked and the rectangle is final.
    m_config->raiseWindowPositionSignals();
    QTimer::singleShot(LoadConfigQmlDelayMs, m_manager.get(), &TvwManager::loadConfigQml);
}

} // namespace Tvwa
