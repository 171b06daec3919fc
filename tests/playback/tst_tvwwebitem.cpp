#include "ScreenScene.h"
#include "TestHttpServer.h"

#include "LogReader.h"
#include "TvwConfig.h"
#include "TvwLog.h"
#include "XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

using namespace Tvwa;

namespace {

// The web engine's first page in a fresh home can take half a minute on a loaded machine.
constexpr int WaitLimit = 90000;
// How long a request that must not come is waited for.
constexpr int QuietTime = 4000;

} // namespace

class TestTvwWebItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensUrlWithSemicolonsAndCommas();
    void answersCredentialsOnlyToItsSite();
    void runsLoginScriptOnItsSiteOnly();
    void logsUrlWithoutUserInformation();

private:
    void play(const QByteArray& shortcut);

    QTemporaryDir m_appData;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TestHttpServer> m_otherSite;
    std::unique_ptr<ScreenScene> m_scene;
};

void TestTvwWebItem::initTestCase()
{
    QVERIFY(m_appData.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestTvwWebItem::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("content"));
    m_config = std::make_unique<TvwConfig>();
    m_config->setDataDirPath(m_dir->filePath("content"));
    m_config->setDuration(60000);
    m_config->setTransTypeNumber(0);
    m_site = std::make_unique<TestHttpServer>();
    m_otherSite = std::make_unique<TestHttpServer>();
    LogReader::start(m_appData.path());
}

void TestTvwWebItem::cleanup()
{
    if (m_scene)
        QVERIFY(m_scene->quit());
    m_scene.reset();
    (void)LogReader::stopAndRead(m_appData.path());
    m_site.reset();
    m_otherSite.reset();
    m_config.reset();
    m_dir.reset();
}

void TestTvwWebItem::play(const QByteArray& shortcut)
{
    QFile file(m_dir->filePath("content/page.url"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(shortcut);
    file.close();
    m_scene = std::make_unique<ScreenScene>(m_dir->filePath("content"));
    QVERIFY(m_scene->isLoaded());
    m_scene->start();
}

void TestTvwWebItem::opensUrlWithSemicolonsAndCommas()
{
    play("[InternetShortcut]\nURL=" + m_site->url("/a;b,c?x=1,2;3").toUtf8() + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_site->received("/a;b,c?x=1,2;3"), WaitLimit);
}

// The shortcut's site gets its credentials; a site it redirects to is refused them.
void TestTvwWebItem::answersCredentialsOnlyToItsSite()
{
    m_site->protect("/secret", "us,er", "p;ss");
    m_site->setPage("/secret", "<html><body>in</body></html>");
    m_site->redirect("/away", m_otherSite->url("/secret"));
    m_otherSite->protect("/secret", "us,er", "p;ss");
    play("[InternetShortcut]\nURL=" + m_site->url("/secret").toUtf8() +
         "\n[Tvwc]\nLoginUser=us,er\nLoginPassword=p;ss\n");
    const QByteArray expected = "Basic " + QByteArray("us,er:p;ss").toBase64();
    const auto authorized = [this, &expected] {
        const QList<TestHttpServer::Request> requests = m_site->requests();
        return std::any_of(requests.cbegin(), requests.cend(), [&expected](const auto& request) {
            return request.authorization == expected;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(authorized(), WaitLimit);

    QVERIFY(m_scene->quit());
    m_scene.reset();
    play("[InternetShortcut]\nURL=" + m_site->url("/away").toUtf8() +
         "\n[Tvwc]\nLoginUser=us,er\nLoginPassword=p;ss\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_otherSite->received("/secret"), WaitLimit);
    QTest::qWait(QuietTime);
    for (const TestHttpServer::Request& request : m_otherSite->requests())
        QVERIFY2(request.authorization.isEmpty(), request.authorization.constData());
}

void TestTvwWebItem::runsLoginScriptOnItsSiteOnly()
{
    const QByteArray form = "<html><body><form action=\"/done\" method=\"get\">"
                            "<input id=\"username\" name=\"u\"><input id=\"password\" name=\"p\">"
                            "<input id=\"login\" type=\"submit\"></form></body></html>";
    m_site->setPage("/login", form);
    m_site->redirect("/away", m_otherSite->url("/login"));
    m_otherSite->setPage("/login", form);
    const QByteArray password = R"(a"b'c</script><script>x=1;//)";
    const QByteArray script = "\n[Tvwc]\nRunScriptOnLoaded=internal\nScriptUser=o'brien\n"
                              "ScriptPassword=" +
                              password + "\n";

    play("[InternetShortcut]\nURL=" + m_site->url("/login").toUtf8() + script);
    QTRY_VERIFY_WITH_TIMEOUT(m_site->received("/done?"), WaitLimit);
    QString done;
    for (const TestHttpServer::Request& request : m_site->requests()) {
        if (request.path.startsWith("/done?"))
            done = request.path;
    }
    const QUrlQuery query(QUrl(done).query());
    QCOMPARE(query.queryItemValue("u", QUrl::FullyDecoded).replace(u'+', u' '), "o'brien");
    QCOMPARE(QUrl::fromPercentEncoding(query.queryItemValue("p", QUrl::FullyEncoded).toUtf8()),
             QString::fromUtf8(password));

    QVERIFY(m_scene->quit());
    m_scene.reset();
    play("[InternetShortcut]\nURL=" + m_site->url("/away").toUtf8() + script);
    QTRY_VERIFY_WITH_TIMEOUT(m_otherSite->received("/login"), WaitLimit);
    QTest::qWait(QuietTime);
    QVERIFY(!m_otherSite->received("/done"));
}

void TestTvwWebItem::logsUrlWithoutUserInformation()
{
    TvwLog::setLogContentStart(true);
    const QString url = m_site->url("/plain");
    play("[InternetShortcut]\nURL=" + url.toUtf8().replace("http://", "http://me:secret@") + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->startLabels().contains("page.url"), WaitLimit);
    const QStringList lines = LogReader::stopAndRead(m_appData.path());
    LogReader::start(m_appData.path());
    const QStringList logged = lines.filter("Type: Web");
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.constFirst().endsWith("; Url: " + url), qPrintable(logged.constFirst()));
}

int main(int argc, char** argv)
{
    XvfbServer server;
    if (!server.isRunning())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Tests run as root in containers, where the browser's sandbox cannot start.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    TestTvwWebItem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tvwwebitem.moc"
