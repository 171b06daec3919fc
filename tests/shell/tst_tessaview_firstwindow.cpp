#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwPinnedWindowInfo.h"
#include "TvwWindowsSection.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");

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
    QTest::newRow("settings made by the sample tool") << true;
    QTest::newRow("settings made by the player") << false;
}

// The sample tool runs without a screen; the window still opens centred on the user's
// primary monitor, and the player stores that place while it runs and keeps it at the quit.
void TestTessaviewFirstWindow::firstWindowIsCentredOnThePrimaryMonitor()
{
    QFETCH(bool, samplesFirst);
    if (samplesFirst) {
        QProcess tool;
        tool.start(QStringLiteral(TVW_USE_SAMPLES), {QStringLiteral(TVW_SAMPLES)});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect centred((area.width() - 640) / 2, (area.height() - 480) / 2, 640, 480);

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
