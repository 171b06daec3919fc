#include "AppMain.h"
#include "CommandSlot.h"
#include "KeeperArguments.h"
#include "TvwProcessClaim.h"
#include "TvwTranslator.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>

using namespace Tvwa;

namespace {

Q_LOGGING_CATEGORY(lcKeeper, "tessaview.keeper")

// A second monitor of this user: pass a show request on when asked to, then step aside.
int runAsSecondInstance(const KeeperArguments& arguments)
{
    if (arguments.showWindow)
        CommandSlot::requestShow();
    return -2;
}

void loadTranslations(TvwTranslator& translator, const QString& locale)
{
    const QString language = locale.isEmpty()
                                 ? KeeperArguments::languageOf(QLocale::system().name())
                                 : KeeperArguments::languageOf(locale);
    translator.load(language);
}

} // namespace

int main(int argc, char* argv[])
{
    // The monitor's debug lines are for developers: QT_LOGGING_RULES, read after these rules,
    // turns them back on ("tessaview.keeper*.debug=true").
    QLoggingCategory::setFilterRules(QStringLiteral("tessaview.keeper*.debug=false"));
    const KeeperArguments arguments = KeeperArguments::parse(argc, argv);

    TvwProcessClaim instance(QStringLiteral("com.morlande.Tessaview.TvwKeeper.pid"));
    if (!instance.claim())
        return runAsSecondInstance(arguments);
    qCDebug(lcKeeper) << "PID:" << QCoreApplication::applicationPid();

    // Wayland can neither place the window nor show a tray icon the way X11 does.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QIcon::setFallbackThemeName(QStringLiteral("default-theme"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    TvwTranslator translator(&app);
    loadTranslations(translator, arguments.locale);
    QApplication::setStyle(QStringLiteral("fusion"));

    int result = 0;
    {
        AppMain window(arguments.showWindow);
        if (window.opensAtStart())
            window.show();
        result = QApplication::exec();
    }
    return result;
}
