/*
 * Checks the fade and slide transitions whose views are built from text by a QML engine. A
 * TransitionScene holds a red outgoing view and a blue incoming view. Each test prepares a
 * transition between them, builds its view with createItem, and drives it through start, pause and
 * stop, while signal spies and grabs of the scene check the result. TransitionHost is published as
 * "screen_1", and the built views report their start and stop to it, which it records in calls.
 * The scene and host live for the whole case, and init and cleanup give every test fresh views.
 */
#include "TvwFadeTransition.h"
#include "TvwSlideTransition.h"

#include "TransitionScene.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>

using namespace Tvwa;

namespace {

// What the screen manager offers the text-built views as "screen_1".
class TransitionHost : public QObject
{
    Q_OBJECT

public:
    explicit TransitionHost(QQuickItem* rootContent)
        : m_rootContent(rootContent)
    {}

    // Searches every descendant of the root content, not only its direct children, for an item
    // with this object name; the variant holds a null pointer when none matches.
    Q_INVOKABLE QVariant getItemFromRootContentByName(const QString& name) const
    {
        return QVariant::fromValue<QObject*>(m_rootContent->findChild<QQuickItem*>(name));
    }
    // Keeps the id and side as text so a test can compare the whole ordered sequence of reports in
    // one step.
    Q_INVOKABLE void onTransitionStarted(const QString& id, int side)
    {
        calls.append(QStringLiteral("started %1 %2").arg(id).arg(side));
    }
    Q_INVOKABLE void onTransitionStopped(const QString& id, int side)
    {
        calls.append(QStringLiteral("stopped %1 %2").arg(id).arg(side));
    }

    // Cleared in init, so each test sees only the reports of its own transition.
    QStringList calls;

private:
    // Not owned; it points into the scene, which outlives the host.
    QQuickItem* m_rootContent;
};

// A loose test so that scaling or blending in a grab still counts as the incoming blue: (0, 0,
// 255) passes, red (255, 0, 0) fails.
bool isBlue(const QColor& colour)
{
    return colour.blue() > 200 && colour.red() < 50;
}

} // namespace

class TestTvwTextTransition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fadeRunsToFinish();
    void fadePausesAndResumes();
    void slideComesInFromItsEdge_data();
    void slideComesInFromItsEdge();
    void masterNameIsQuoted();
    void viewFailsWithoutEngine();

private:
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<TransitionScene> m_scene;
    std::unique_ptr<TransitionHost> m_host;
    // QPointer becomes null if the view is destroyed elsewhere, so the delete in cleanup is then a
    // no-op.
    QPointer<QQuickItem> m_outgoing;
    QPointer<QQuickItem> m_incoming;
};

void TestTvwTextTransition::initTestCase()
{
    m_config = std::make_unique<TvwConfig>();
    m_scene = std::make_unique<TransitionScene>();
    QVERIFY(m_scene->isReady());
    m_host = std::make_unique<TransitionHost>(m_scene->rootContent());
    // Published once, before any test builds a view, so every view text can reach screen_1.
    m_scene->engine()->rootContext()->setContextProperty(QStringLiteral("screen_1"), m_host.get());
}

void TestTvwTextTransition::init()
{
    // Reset on every test because fadePausesAndResumes raises it to 2000.
    m_config->setTransDuration(300);
    m_outgoing = m_scene->addView(QStringLiteral("outgoing"), Qt::red, Qt::red);
    m_incoming = m_scene->addView(QStringLiteral("incoming"), Qt::blue, Qt::blue);
    QVERIFY(m_outgoing && m_incoming);
    m_host->calls.clear();
}

void TestTvwTextTransition::cleanup()
{
    delete m_outgoing;
    delete m_incoming;
}

void TestTvwTextTransition::fadeRunsToFinish()
{
    TvwFadeTransition fade;
    m_scene->prepareTransition(fade, m_outgoing, m_incoming, TvwDefs::TT_Fade, 0);
    auto* view = qobject_cast<QQuickItem*>(fade.createItem());
    QVERIFY(view);
    QCOMPARE(view->objectName(), fade.transitionId());
    QCOMPARE(view->parentItem(), m_scene->rootContent());
    QCOMPARE(view->z(), 10.0);
    QCOMPARE(view->property("targetVisualItem").value<QQuickItem*>(), m_incoming.data());

    QSignalSpy started(&fade, &TvwAbstractTransitionItem::started);
    QSignalSpy finished(&fade, &TvwAbstractTransitionItem::finished);
    QVERIFY(fade.start());
    // Polled, since started may be emitted after start returns.
    QTRY_COMPARE(started.size(), 1);
    QVERIFY(finished.wait(5000));
    QCOMPARE(m_incoming->opacity(), 1.0);
    QVERIFY(fade.isCompleted());
    // Once finished, the transition view hides itself and leaves the incoming view fully opaque.
    QVERIFY(!view->isVisible());
    const QString id = fade.transitionId();
    // Exactly one start report and then one stop report, both with side 1.
    QCOMPARE(m_host->calls, QStringList({"started " + id + " 1", "stopped " + id + " 1"}));
}

void TestTvwTextTransition::fadePausesAndResumes()
{
    // A long fade, so that pause lands well before the fade could end.
    m_config->setTransDuration(2000);
    TvwFadeTransition fade;
    m_scene->prepareTransition(fade, m_outgoing, m_incoming, TvwDefs::TT_Fade, 0);
    QObject* view = fade.createItem();
    QVERIFY(view);
    QSignalSpy paused(&fade, &TvwAbstractTransitionItem::paused);
    QSignalSpy stopped(&fade, &TvwAbstractTransitionItem::stopped);
    QSignalSpy finished(&fade, &TvwAbstractTransitionItem::finished);

    QVERIFY(fade.start());
    // Pausing emits paused at once, and not stopped, and the transition stays incomplete.
    QVERIFY(fade.pause());
    QCOMPARE(paused.size(), 1);
    QCOMPARE(stopped.size(), 0);
    QVERIFY(view->property("paused").toBool());
    QVERIFY(!fade.isCompleted());

    // A second start resumes the paused fade: the view's paused flag clears and the fade runs on
    // to finish.
    QVERIFY(fade.start());
    QVERIFY(!view->property("paused").toBool());
    QVERIFY(finished.wait(5000));
    QCOMPARE(m_incoming->opacity(), 1.0);
    // The centre of the 160 x 120 scene shows the incoming blue once the fade is over.
    QVERIFY(isBlue(m_scene->grab().pixelColor(80, 60)));
}

void TestTvwTextTransition::slideComesInFromItsEdge_data()
{
    QTest::addColumn<int>("directions");
    QTest::addColumn<QByteArray>("animatorType");
    QTest::addColumn<double>("from");

    // The 160 x 120 view starts one view size away on the side it comes from.
    QTest::newRow("from the left") << 2 << QByteArray("QQuickXAnimator") << -160.0;
    QTest::newRow("from the right") << 8 << QByteArray("QQuickXAnimator") << 160.0;
    QTest::newRow("from the top") << 4 << QByteArray("QQuickYAnimator") << -120.0;
    QTest::newRow("from the bottom") << 16 << QByteArray("QQuickYAnimator") << 120.0;
    // 6 holds both the left value (2) and the top value (4), yet the row expects the horizontal
    // animator coming from the left.
    QTest::newRow("directions 6 from the left") << 6 << QByteArray("QQuickXAnimator") << -160.0;
}

void TestTvwTextTransition::slideComesInFromItsEdge()
{
    QFETCH(int, directions);
    QFETCH(QByteArray, animatorType);
    QFETCH(double, from);

    TvwSlideTransition slide;
    m_scene->prepareTransition(slide, m_outgoing, m_incoming, TvwDefs::TT_Slide, directions);
    QObject* view = slide.createItem();
    QVERIFY(view);
    // The animator is looked up in the view's QML context under the transition's main name, so
    // that name must match an id in the built text.
    QObject* animator = qmlContext(view)->objectForName(slide.mainName());
    QVERIFY(animator);
    QVERIFY(animator->inherits(animatorType.constData()));
    QCOMPARE(animator->property("from").toDouble(), from);
    QCOMPARE(animator->property("to").toDouble(), 0.0);

    QSignalSpy finished(&slide, &TvwAbstractTransitionItem::finished);
    QVERIFY(slide.start());
    QVERIFY(finished.wait(5000));
    // Whatever the edge, the incoming view comes to rest at the origin.
    QCOMPARE(m_incoming->position(), QPointF(0, 0));
    QVERIFY(isBlue(m_scene->grab().pixelColor(80, 60)));
}

// The name goes into the view's text as a string literal, whatever it holds.
void TestTvwTextTransition::masterNameIsQuoted()
{
    // A quote, a backslash, a %1, a newline and a closing parenthesis, each of which would change
    // the built text if it were pasted in unquoted.
    m_incoming->setObjectName(QStringLiteral("in\"coming\\%1\n\") + x("));
    TvwFadeTransition fade;
    m_scene->prepareTransition(fade, m_outgoing, m_incoming, TvwDefs::TT_Fade, 0);
    QObject* view = fade.createItem();
    QVERIFY(view);
    // The view still resolves the incoming view by this name.
    QCOMPARE(view->property("targetVisualItem").value<QQuickItem*>(), m_incoming.data());
}

void TestTvwTextTransition::viewFailsWithoutEngine()
{
    TvwSlideTransition slide;
    // With no transition prepared there is no engine: building returns null, and start, pause and
    // stop all report false.
    QVERIFY(!slide.createItem());
    QVERIFY(!slide.start());
    QVERIFY(!slide.pause());
    QVERIFY(!slide.stop());
}

TVW_XVFB_TEST_MAIN(TestTvwTextTransition)
#include "tst_tvwtexttransition.moc"
