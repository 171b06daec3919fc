#include "DockPanel.h"
#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwPinnedWindowInfo.h"
#include "TvwWindowsSection.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <optional>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
const QString Right = QStringLiteral("RIGHT");
const QRect RightGeometry(1920, 0, 1920, 1080);

enum class RightMonitor { Plain, Primary, Unplugged };

// The right monitor as a row wants it while the object lives, then as the test's X server
// made it.
class RightMonitorAs
{
public:
    explicit RightMonitorAs(RightMonitor as)
        : m_as(as)
    {
        // A leading star makes a monitor the primary one.
        m_done = as == RightMonitor::Plain ||
                 (XvfbServer::deleteMonitor(Right) &&
                  (as == RightMonitor::Unplugged ||
                   XvfbServer::setMonitor(QLatin1Char('*') + Right, RightGeometry)));
    }
    ~RightMonitorAs()
    {
        if (m_as == RightMonitor::Plain)
            return;
        if (m_as == RightMonitor::Primary)
            XvfbServer::deleteMonitor(Right);
        XvfbServer::setMonitor(Right, RightGeometry);
    }
    RightMonitorAs(const RightMonitorAs&) = delete;
    RightMonitorAs& operator=(const RightMonitorAs&) = delete;

    [[nodiscard]] bool isDone() const { return m_done; }

private:
    const RightMonitor m_as;
    bool m_done = false;
};

// The window rectangle as the settings row holds it, read past the configuration, which
// would fill in a default of its own for a row that holds none.
QRect storedWindowRect()
{
    const QString name = QStringLiteral("stored rect reader");
    QByteArray windows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(PlayerProcess::dataDir()).filePath(QStringLiteral("AppConfig.db")));
        QSqlQuery query(db);
        if (db.open() &&
            query.prepare(QStringLiteral("SELECT Windows FROM AppConfig_TBL WHERE Id = :id"))) {
            query.bindValue(QStringLiteral(":id"), MainWindow);
            if (query.exec() && query.next())
                windows = query.value(0).toByteArray();
        }
    }
    QSqlDatabase::removeDatabase(name);
    const QJsonObject section = QJsonDocument::fromJson(windows).object();
    return TvwPinnedWindowInfo::rectFromJson(section.value(TvwWindowsSection::Rect));
}

} // namespace

Q_DECLARE_METATYPE(RightMonitor)

// The player's first window, as a new user meets it after scripts/run.
class TestTessaviewFirstWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firstWindowIsCentredOnThePrimaryMonitor_data();
    void firstWindowIsCentredOnThePrimaryMonitor();

private:
    std::unique_ptr<WindowManager> m_windowManager;
};

void TestTessaviewFirstWindow::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewFirstWindow::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewFirstWindow::init()
{
    PlayerProcess::clearData();
}

void TestTessaviewFirstWindow::firstWindowIsCentredOnThePrimaryMonitor_data()
{
    QTest::addColumn<bool>("samplesFirst");
    QTest::addColumn<RightMonitor>("rightMonitor");
    QTest::addColumn<int>("topDockHeight");
    QTest::addColumn<QRect>("centred");

    const QRect onLeft(640, 300, 640, 480);
    const QRect onRight(2560, 300, 640, 480);
    QTest::newRow("settings made by the sample tool, primary monitor on the left")
        << true << RightMonitor::Plain << 0 << onLeft;
    QTest::newRow("settings made by the player, primary monitor on the left")
        << false << RightMonitor::Plain << 0 << onLeft;
    QTest::newRow("settings made by the sample tool, primary monitor on the right")
        << true << RightMonitor::Primary << 0 << onRight;
    QTest::newRow("settings made by the player, primary monitor on the right")
        << false << RightMonitor::Primary << 0 << onRight;
    // Qt takes the window manager's work area in only while there is one monitor.
    QTest::newRow("settings made by the player, one monitor under a dock along the top")
        << false << RightMonitor::Unplugged << 60 << QRect(640, 330, 640, 480);
}

// The sample tool runs without a screen; the window still opens centred in the free area of
// the user's primary monitor, wherever that lies, and the player stores that place while it
// runs and keeps it at the quit.
void TestTessaviewFirstWindow::firstWindowIsCentredOnThePrimaryMonitor()
{
    QFETCH(bool, samplesFirst);
    QFETCH(RightMonitor, rightMonitor);
    QFETCH(int, topDockHeight);
    QFETCH(QRect, centred);

    const RightMonitorAs monitors(rightMonitor);
    QVERIFY(monitors.isDone());
    std::optional<DockPanel> dock;
    if (topDockHeight > 0) {
        dock.emplace(QRect(0, 0, 1920, topDockHeight), DockPanel::Edge::Top);
        QTRY_COMPARE_WITH_TIMEOUT(dock->workArea().top(), topDockHeight, 10000);
    }
    if (samplesFirst) {
        QProcess tool;
        tool.start(QStringLiteral(TVW_USE_SAMPLES), {QStringLiteral(TVW_SAMPLES)});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
    }

    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.waitForWindow());
    QVERIFY2(player.waitForSteadyGeometry(centred, 30000),
             qPrintable(TvwWindowsSection::rectText(player.windowGeometry())));

    QTRY_COMPARE_WITH_TIMEOUT(storedWindowRect(), centred, 30000);
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
    QCOMPARE(player.process().exitCode(), 0);
    QCOMPARE(storedWindowRect(), centred);
}

TVW_XVFB_TEST_MAIN(TestTessaviewFirstWindow)
#include "tst_tessaview_firstwindow.moc"
