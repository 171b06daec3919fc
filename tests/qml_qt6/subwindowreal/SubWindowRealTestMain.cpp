// Runs the sub-window panel's tst_*.qml files against real sub-window players: the real window
// manager starts the player program for each sub window on an X server of the test's own, with
// the monitors LEFT and RIGHT and openbox. Test and players share the settings database;
// "testHelper" looks at the players from outside: their sockets, X windows and rows.
#include "PlayerProcess.h"
#include "SubWindowFixture.h"
#include "SubWindowTestHelper.h"
#include "WindowManager.h"
#include "XvfbQuickTestMain.h"

#include "TvwConfig.h"
#include "TvwWindowManager.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <memory>

Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

using namespace Tvwa;

namespace {

// Players appear and change state while the panel's window is typed into: they must not
// take the focus from it.
QString openboxConfig()
{
    const QString path = QDir::home().filePath(QStringLiteral("openbox-rc.xml"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("<?xml version=\"1.0\"?>\n"
                   "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                   "  <focus><focusNew>no</focusNew></focus>\n"
                   "</openbox_config>\n");
    }
    return path;
}

} // namespace

class PlayerWindowsHelper : public SubWindowTestHelper
{
    Q_OBJECT

public:
    using SubWindowTestHelper::SubWindowTestHelper;

    // The process that holds the sub window's claim, 0 while none does.
    Q_INVOKABLE [[nodiscard]] qint64 processOf(const QString& wid) const
    {
        return PlayerProcess::ownerOf(wid);
    }

    // The sub window's player window as the X server has it; null while it shows none.
    Q_INVOKABLE [[nodiscard]] QRect windowGeometry(const QString& wid) const
    {
        return PlayerProcess::windowGeometryOf(wid);
    }

    // Players left running would outlive the test's X server.
    void endPlayers(const QStringList& wids) const
    {
        for (const QString& wid : wids) {
            if (const qint64 process = processOf(wid))
                ::kill(pid_t(process), SIGTERM);
        }
        for (const QString& wid : wids) {
            if (QTest::qWaitFor([&] { return processOf(wid) == 0; }, 10000))
                continue;
            // Checked again: a process id of 0 would signal the test's whole process group.
            if (const qint64 process = processOf(wid))
                ::kill(pid_t(process), SIGKILL);
        }
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Universal"));
        m_windowManager = std::make_unique<WindowManager>(
            QStringList{QStringLiteral("--config-file"), openboxConfig()});
        if (!m_windowManager->waitForStarted())
            qFatal("openbox did not start");
        PlayerProcess::clearData();
        // First, so that its configuration is the process-wide one.
        m_fixture = std::make_unique<SubWindowFixture>(PlayerProcess::dataDir());
        m_helper = std::make_unique<PlayerWindowsHelper>(m_fixture.get());
        // Lobby starts by hand on LEFT, Hall on its own on RIGHT.
        const bool written =
            PlayerProcess::writeSettings(
                MainId, [](TvwConfig& config) { config.setName(QStringLiteral("Main")); }) &&
            PlayerProcess::writeSubWindow(Lobby, QStringLiteral("Lobby"), Qt::darkRed,
                                          QRect(100, 100, 640, 360), false) &&
            PlayerProcess::writeSubWindow(Hall, QStringLiteral("Hall"), Qt::darkBlue,
                                          QRect(2020, 100, 640, 360), true);
        if (!written)
            qFatal("The settings database of the test could not be written");
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_manager = std::make_unique<TvwWindowManager>(engine, m_fixture->config());
        m_manager->setPlayerProgram(PlayerProcess::program());
        engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), m_helper.get());
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        m_helper->endPlayers({Lobby, Hall});
    }

private:
    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<SubWindowFixture> m_fixture;
    std::unique_ptr<PlayerWindowsHelper> m_helper;
    std::unique_ptr<TvwWindowManager> m_manager;
};

int main(int argc, char** argv)
{
    Setup setup;
    return xvfbQuickTestMain(argc, argv, &setup);
}

#include "SubWindowRealTestMain.moc"
