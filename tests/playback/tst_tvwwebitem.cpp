/*
 * Plays web shortcut files through the scene against local HTTP servers and checks what those
 * servers receive. It checks that semicolons and commas in the URL arrive as written, that
 * credentials and a login script go only to the shortcut's own site and not to a site it redirects
 * to, that the logged URL leaves out user information, and that a shortcut naming no page is
 * skipped. Each test writes its shortcut into the content folder and starts the scene. m_site and
 * m_otherSite are new for every test, and the second stands for the target of a redirect. endScene
 * lets one test play a second shortcut.
 */
#include "ScreenSceneTest.h"
#include "TestHttpServer.h"

#include "LogReader.h"
#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwConstants.h"
#include "TvwLog.h"
#include "XvfbWebTestMain.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QRandomGenerator>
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
    void skipsShortcutThatNamesNoPage_data();
    void skipsShortcutThatNamesNoPage();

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
    // A minute per item, so the page stays up for the whole of a test's waits.
    config()->setDuration(60000);
    config()->setTransTypeNumber(0);
    m_site = std::make_unique<TestHttpServer>();
    m_otherSite = std::make_unique<TestHttpServer>();
}

void TestTvwWebItem::cleanup()
{
    tearDownTest();
    // The servers go after the scene is torn down, so they still answer while it closes.
    m_site.reset();
    m_otherSite.reset();
}

// Writes the shortcut bytes as page.url and starts the scene on them.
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
    // The server must receive the path and query exactly as written, with no semicolon or comma
    // split off or escaped.
    play("[InternetShortcut]\nURL=" + m_site->url("/a;b,c?x=1,2;3").toUtf8() + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(m_site->received("/a;b,c?x=1,2;3"), PageWaitLimit);
}

// The shortcut's site gets its credentials; a site it redirects to is refused them.
void TestTvwWebItem::answersCredentialsOnlyToItsSite()
{
    // A comma and a semicolon in the user and password, carried unquoted in the shortcut's Tvwc
    // section.
    m_site->protect("/secret", "us,er", "p;ss");
    m_site->setPage("/secret", "<html><body>in</body></html>");
    m_site->redirect("/away", m_otherSite->url("/secret"));
    m_otherSite->protect("/secret", "us,er", "p;ss");
    play("[InternetShortcut]\nURL=" + m_site->url("/secret").toUtf8() +
         "\n[Tvwc]\nLoginUser=us,er\nLoginPassword=p;ss\n");
    // Basic authorization is "Basic " followed by the base64 of user, colon and password.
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
    // The redirect target is reached; QuietTime is then allowed for any retry with credentials
    // before every request made to it is checked.
    QTRY_VERIFY_WITH_TIMEOUT(m_otherSite->received("/secret"), PageWaitLimit);
    QTest::qWait(QuietTime);
    for (const TestHttpServer::Request& request : m_otherSite->requests())
        QVERIFY2(request.authorization.isEmpty(), request.authorization.constData());
}

void TestTvwWebItem::runsLoginScriptOnItsSiteOnly()
{
    // A GET form posting to /done, so the filled-in values come back in the query of the next
    // request.
    const QByteArray form = "<html><body><form action=\"/done\" method=\"get\">"
                            "<input id=\"username\" name=\"u\"><input id=\"password\" name=\"p\">"
                            "<input id=\"login\" type=\"submit\"></form></body></html>";
    m_site->setPage("/login", form);
    m_site->redirect("/away", m_otherSite->url("/login"));
    m_otherSite->setPage("/login", form);
    // Quotes, a closing script tag and a comment, which must reach the field as plain text.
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
    // The form encodes spaces as '+', which full decoding leaves as they are; they are turned back
    // before comparing.
    QCOMPARE(query.queryItemValue("u", QUrl::FullyDecoded).replace(u'+', u' '), "o'brien");
    // The encoded value is percent-decoded by hand, so each byte of the password is compared
    // exactly.
    QCOMPARE(QUrl::fromPercentEncoding(query.queryItemValue("p", QUrl::FullyEncoded).toUtf8()),
             QString::fromUtf8(password));

    endScene();
    play("[InternetShortcut]\nURL=" + m_site->url("/away").toUtf8() + script);
    QTRY_VERIFY_WITH_TIMEOUT(m_otherSite->received("/login"), PageWaitLimit);
    QTest::qWait(QuietTime);
    // The script must not run on the redirect target: no form is submitted there within QuietTime.
    QVERIFY(!m_otherSite->received("/done"));
}

void TestTvwWebItem::logsUrlWithoutUserInformation()
{
    TvwLog::setLogContentStart(true);
    const QString url = m_site->url("/plain");
    // User information is written into the shortcut's URL, and the logged line must end with the
    // URL without it.
    play("[InternetShortcut]\nURL=" + url.toUtf8().replace("http://", "http://me:secret@") + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(scene()->startLabels().contains("page.url"), PageWaitLimit);
    // The log is stopped so its lines can be read, then started again for the rest of the run.
    const QStringList lines = LogReader::stopAndRead(appDataPath());
    LogReader::start(appDataPath());
    const QStringList logged = lines.filter("Type: Web");
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.constFirst().endsWith("; Url: " + url), qPrintable(logged.constFirst()));
}

void TestTvwWebItem::skipsShortcutThatNamesNoPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    // 300 KiB of random bytes from a fixed seed, so every run sees the same content.
    QByteArray noise(300 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(40);
    for (char& byte : noise)
        byte = char(rng.bounded(256));
    QTest::newRow("larger than a shortcut") << "b.url" << noise;
    QTest::newRow("empty URL") << "b.url" << QByteArray("[InternetShortcut]\nURL=\n");
    QTest::newRow("no URL at all") << "b.url" << QByteArray("[InternetShortcut]\nIconIndex=0\n");
    QTest::newRow("property list without URL")
        << "b.webloc"
        << QByteArray("<plist><dict><key>Name</key><string>x</string></dict></plist>");
}

// Between two stills, a shortcut that gives no page is skipped at once in every pass, like a
// picture that cannot be read: no blank page takes its turn, and no web view is made for it.
void TestTvwWebItem::skipsShortcutThatNamesNoPage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    config()->setDuration(2000);
    QVERIFY(writeStill(contentPath("a.png"), Qt::red));
    QVERIFY(writeFile(contentPath(name), content));
    QVERIFY(writeStill(contentPath("c.png"), Qt::blue));
    startScene();

    QQuickItem* const root = TvwCommon::findQuickItem(scene()->engine(), RootContentName);
    QVERIFY(root);
    bool webViewMade = false;
    // The connection's context, so it ends when the test returns and the lambda no longer refers
    // to a gone local.
    const QObject watching;
    connect(root, &QQuickItem::childrenChanged, &watching, [root, &webViewMade] {
        const QList<QQuickItem*> children = root->childItems();
        for (const QQuickItem* child : children)
            webViewMade = webViewMade || child->property("webLeft").isValid();
    });

    // Two passes: a, c, a, c.
    QTRY_VERIFY_WITH_TIMEOUT(scene()->startLabels().count("c.png") >= 2, WaitLimit);
    const QStringList labels = scene()->startLabels();
    QVERIFY2(!labels.contains(name), qPrintable(labels.join(u' ')));
    // Only the two stills start, alternating, with the shortcut giving no turn of its own.
    QCOMPARE(labels.filter(QRegularExpression("^[ac]\\.png$")),
             (QStringList{"a.png", "c.png", "a.png", "c.png"}));
    QVERIFY2(!webViewMade, "a web view was made for the shortcut");
}

TVW_XVFB_WEB_TEST_MAIN(TestTvwWebItem)
#include "tst_tvwwebitem.moc"
