#include "MotionEffect.h"
#include "TvwApplicationNames.h"
#include "TvwCom.h"
#include "TvwCommandLine.h"
#include "TvwConfig.h"
#include "TvwLog.h"
#include "TvwManager.h"
#include "TvwProcessClaim.h"
#include "TvwTranslator.h"
#include "TvwVersionInfo.h"
#include "TvwWindowServices.h"
#include "WinCrashHandler.h"
#include "WinJumpList.h"
#include "WinQuitSignals.h"
#include "WinShaderCache.h"
#include "WinSystem.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QPixmap>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <malloc.h>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

using namespace Tvwa;

namespace {

// Developer output; QT_LOGGING_RULES="tessaview.player.debug=true" shows it.
Q_LOGGING_CATEGORY(lcPlayer, "tessaview.player", QtInfoMsg)

// A parent sees these as 254 and 255.
constexpr int ExitAlreadyRunning = -2;
constexpr int ExitSceneNotLoaded = -1;

void discardMessage(QtMsgType, const QMessageLogContext&, const QString&)
{}

// The splash program beside the player, started for the main window only; 0 when none ran.
qint64 startSplash(const CommandLineOptions& options)
{
    if (options.withoutSplashScreen || !TvwConfig::isMainWindowId(options.rawId))
        return 0;
    const QFileInfo program(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("splash")));
    if (!program.isFile() || !program.isExecutable())
        return 0;
    qint64 processId = 0;
    // It follows our id to end with us when we die before closing it.
    if (!QProcess::startDetached(program.absoluteFilePath(),
                                 {QString::number(QCoreApplication::applicationPid())}, QString(),
                                 &processId))
        return 0;
    return processId;
}

} // namespace

int main(int argc, char* argv[])
{
    // Media pipelines start threads by the dozen; with an arena each, the memory they free stays
    // with the process and it grows with every clip.
    mallopt(M_ARENA_MAX, 2);
    // Pictures, textures and frames of several MB come and go with every item. Once one such
    // block is freed, glibc raises its mmap threshold past it and keeps later ones in the heap,
    // whose holes grow the process hour by hour; a fixed threshold hands them back at once.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // Wayland can neither place the window nor deliver the window mover's message.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The driver reads its cache settings when the first context is made.
    const QString shaderCacheOff = WinShaderCache::disableWhenDiskIsFull();
    if (!shaderCacheOff.isEmpty())
        qWarning().noquote() << shaderCacheOff;
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.morlande.Tessaview"));

    CommandLineOptions options = TvwCommandLine::parse(QCoreApplication::arguments());
    if (!options.localeName.isEmpty())
        QLocale::setDefault(QLocale(options.localeName));
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (WinSystem::isShiftPressed())
        options.openSettings = true;

    const QString windowId = TvwCommandLine::validatedWindowId(options.rawId);
    TvwCom::setWindowId(windowId);
    if (const QString warning = TvwCommandLine::idWarning(options); !warning.isEmpty())
        TvwLog::startupWarning(warning);
    TvwProcessClaim claim(QStringLiteral("com.morlande.Tessaview.%1.pid").arg(windowId));
    if (!claim.claim())
        return ExitAlreadyRunning;
    qCDebug(lcPlayer) << "PID:" << QCoreApplication::applicationPid();

    const qint64 splashProcessId = startSplash(options);
    if (!options.noSilent)
        qInstallMessageHandler(discardMessage);

    TvwVersionInfo versionInfo;
    TvwApplicationNames::apply(versionInfo);
    QGuiApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/images/tessaview.svg"))
                                             .scaledToWidth(64, Qt::SmoothTransformation)));
    QDir().mkpath(QFileInfo(TvwLog::crashLogPath()).absolutePath());
    WinCrashHandler::install(TvwLog::crashLogPath());
    if (!shaderCacheOff.isEmpty()) {
        QObject::connect(
            TvwLog::instance(), &TvwLog::started, &app,
            [shaderCacheOff] { TvwLog::warning(shaderCacheOff); }, Qt::SingleShotConnection);
    }

    TvwTranslator translator(&app);
    translator.loadForDefaultLocale();
    WinJumpList::registerTasks();
    if (WinSystem::centreOtherWindows())
        return 0;
    registerMotionEffectTypes();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    TvwWindowServices services(&engine, &versionInfo, options, splashProcessId);
    TvwManager* manager = services.manager();
    // The scene quits on this too; doing it here as well keeps the end of the shutdown
    // independent of the scene.
    QObject::connect(manager, &TvwManager::quitAppInQml, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    WinQuitSignals quitSignals;
    QObject::connect(&quitSignals, &WinQuitSignals::received, manager, &TvwManager::quitApp);

    services.beforeSceneLoad();
    QQuickStyle::setStyle(QStringLiteral("Universal"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tessaview/main.qml")));
    if (engine.rootObjects().isEmpty())
        return ExitSceneNotLoaded;
    services.afterSceneLoad(options.primaryScreen);

    return QCoreApplication::exec();
}
