#include "ScreenSceneTest.h"
#include "TestHttpServer.h"

#include "LogReader.h"
#include "TvwConfig.h"
#include "TvwLog.h"
#include "XvfbWebTestMain.h"

#include <QFile>
#include <QTest>
#include <QUrlQuery>

using namespace Tvwa;

namespace {

// The web engine's first page in a fresh home can take half a minute on a loaded machine.
constexpr int PageWaitLimit = 90000;
// How long a request that must not come is waited for.
constexpr int QuietTime = 4000;

} // namespace

class TestTvwWebItem : public ScreenSceneTest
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

    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TestHttpServer> m_otherSite;
};

void TestTvwWebItem::initTestCase()
{
    setUpCase();
}

void TestTvwWebItem::init()
{
    setUpTest();
    config()->setDuration(60000);
    config()->setTransTypeNumber(0);
    m_site = std::make_unique<TestHttpServer>();
    m_otherSite = std::make_unique<TestHttpServer>();
}

void TestTvwWebItem::cleanup()
{
    tearDownTest();
    m_site.reset();
    m_otherSite.reset();
}

void TestTvwWebItem::play(const QByteArray& shortcut)
{
    QFile file(contentPath("page.url"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(shortcut);
    file.close();
    startScene();
}

void TestTvwWebItem::opensUrlWithSemicolonsAndCommas()
{
    play("[InternetShortcut]\nURL=" + m_site->url("/a;b,c?x=1,2;3").toUtf8() + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_site->received("/a;b,c?x=1,2;3"), PageWaitLimit);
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
    QTRY_VERIFY_WITH_TIMEOUT(authorized(), PageWaitLimit);

    endScene();
    play("[InternetShortcut]\nURL=" + m_site->url("/away").toUtf8() +
         "\n[Tvwc]\nLoginUser=us,er\nLoginPassword=p;ss\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_otherSite->received("/secret"), PageWaitLimit);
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
    QTRY_VERIFY_WITH_TIMEOUT(m_site->received("/done?"), PageWaitLimit);
    QString done;
    for (const TestHttpServer::Request& request : m_site->requests()) {
        if (request.path.startsWith("/done?"))
            done = request.path;
    }
    const QUrlQuery query(QUrl(done).query());
    QCOMPARE(query.queryItemValue("u", QUrl::FullyDecoded).replace(u'+', u' '), "o'brien");
    QCOMPARE(QUrl::fromPercentEncoding(query.queryItemValue("p", QUrl::FullyEncoded).toUtf8()),
             QString::fromUtf8(password));

    endScene();
    play("[InternetShortcut]\nURL=" + m_site->url("/away").toUtf8() + script);
    QTRY_VERIFY_WITH_TIMEOUT(m_otherSite->received("/login"), PageWaitLimit);
    QTest::qWait(QuietTime);
    QVERIFY(!m_otherSite->received("/done"));
}

void TestTvwWebItem::logsUrlWithoutUserInformation()
{
    TvwLog::setLogContentStart(true);
    const QString url = m_site->url("/plain");
    play("[InternetShortcut]\nURL=" + url.toUtf8().replace("http://", "http://me:secret@") + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(scene()->startLabels().contains("page.url"), PageWaitLimit);
    const QStringList lines = LogReader::stopAndRead(appDataPath());
    LogReader::start(appDataPath());
    const QStringList logged = lines.filter("Type: Web");
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.constFirst().endsWith("; Url: " + url), qPrintable(logged.constFirst()));
}

TVW_XVFB_WEB_TEST_MAIN(TestTvwWebItem)
#include "tst_tvwwebitem.moc"
