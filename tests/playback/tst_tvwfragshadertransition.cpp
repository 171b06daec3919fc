/*
 * Qt Test suite that drives TvwFragShaderTransition against a TransitionScene holding two coloured
 * views. It checks the item the transition builds, the shader URL and mask values chosen for each
 * type and set of direction bits, and the pixels the shaders draw. initTestCase creates the global
 * config with a 300 ms duration and the scene once; init adds a fresh outgoing and incoming view
 * before every test function and data row, and cleanup deletes them again. makeTransition orients
 * the views and prepares a transition between them, and drawAt forces a progress or mask scale and
 * grabs the window. mismatch then compares four samples with a pattern of letters that colourOf
 * turns into colours, while the animation tests rely on signal spies and waits on the real clock.
 */
#include "TvwFragShaderTransition.h"

#include "TransitionScene.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace Tvwa;

namespace {

// Sample colours of the grabbed window by letter; '.' is not checked.
QColor colourOf(QChar letter)
{
    // Any letter not listed yields an invalid QColor, which mismatch skips, so a mistyped letter
    // checks nothing rather than failing.
    switch (letter.unicode()) {
    case 'R':
        return QColor(255, 0, 0); // outgoing, first half
    case 'r':
        return QColor(128, 0, 0); // outgoing, second half
    case 'B':
        return QColor(0, 0, 255); // incoming, first half
    case 'b':
        return QColor(0, 0, 128); // incoming, second half
    case 'K':
        return QColor(0, 0, 0);
    case 'M':
        return QColor(128, 0, 128); // R and B half and half
    case 'm':
        return QColor(64, 0, 64); // r and b half and half
    case 'g':
        return QColor(78, 26, 26); // back of the r page
    case 'h':
        return QColor(12, 12, 63); // back of the b page
    case 's':
        return QColor(0, 0, 122); // b in the shadow of the fold
    case 't':
        return QColor(122, 0, 0); // r in the shadow of the fold
    default:
        return {};
    }
}

// Four samples along the split axis of the 160x120 window: two in the first half, two in the
// second.
QList<QPoint> samplePoints(bool vertical)
{
    // Vertical samples at y 15, 45, 75 and 105 are the centres of the four 30 px quarters of the
    // 120 px height; horizontal ones at x 20, 60, 100 and 140 are the centres of the 40 px
    // quarters of the 160 px width, all at mid-height y 60.
    if (vertical)
        return {{48, 15}, {48, 45}, {48, 75}, {48, 105}};
    return {{20, 60}, {60, 60}, {100, 60}, {140, 60}};
}

// Only the RGB channels go into failure messages; alpha is left out.
QString describe(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// Each channel may differ by at most 3, so small rounding differences between shader output and
// the integer colours still pass; alpha is not compared.
bool near(const QColor& actual, const QColor& expected)
{
    constexpr int tolerance = 3;
    return qAbs(actual.red() - expected.red()) <= tolerance &&
           qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Compares the samples with the letters; returns a description of the first mismatch.
QString mismatch(const QImage& image, const QList<QPoint>& points, const QString& expected)
{
    // Sample i is checked against letter i of expected, so expected needs at least points.size()
    // letters.
    for (int i = 0; i < points.size(); ++i) {
        const QColor wanted = colourOf(expected.at(i));
        if (!wanted.isValid())
            continue;
        const QColor actual = image.pixelColor(points.at(i));
        if (!near(actual, wanted))
            return QStringLiteral("sample %1 at (%2, %3): %4, expected %5 (%6)")
                .arg(i)
                .arg(points.at(i).x())
                .arg(points.at(i).y())
                .arg(describe(actual), describe(wanted), expected);
    }
    // An empty string means every checked sample matched; callers test it with isEmpty.
    return {};
}

// Passed to setScreenManager in runsToFinish, it records every setAnimationDurationResult call it
// receives. Q_INVOKABLE makes the method reachable by name through Qt's meta-object system.
class DurationSink : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setAnimationDurationResult(double original, double measured)
    {
        results.append({original, measured});
    }

    // first is the configured duration and second the measured one; runsToFinish expects one entry
    // for a wipe and none for a star.
    QList<QPair<double, double>> results;
};

} // namespace

// Private slots run in declaration order, with init before and cleanup after each test function
// and each data row.
class TestTvwFragShaderTransition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createItemNeedsEngineAndContentArea();
    void createItemBuildsView();
    void shaderUrl_data();
    void shaderUrl();
    void maskValues_data();
    void maskValues();
    void maskLayerOnlyForMaskKinds_data();
    void maskLayerOnlyForMaskKinds();
    void randomPlaysConcreteTypeInBlack();

    void drawsStartAndEnd_data();
    void drawsStartAndEnd();
    void drawsMidway_data();
    void drawsMidway();
    void otherShadersDraw_data();
    void otherShadersDraw();

    void runsToFinish_data();
    void runsToFinish();
    void finishedViewLeavesTheScene();
    void progressAdvancesInSteps();
    void startResumesPausedView();
    void stopMidwayReportsStop();
    void shaderOutsideTheSetStillRuns();
    void deletingItemDestroysView();

private:
    // vertical is written to both views before the transition is prepared, so each view's two
    // colour halves lie along the axis that samplePoints will use.
    std::unique_ptr<TvwFragShaderTransition> makeTransition(int type, int directions,
                                                            bool vertical = false);
    // Draws the view at a progress, or a mask transition at a scale of its shape.
    QImage drawAt(QObject* view, double value);

    // Created once for the whole run; tests that change its duration put it back to 300 ms before
    // any other test relies on it.
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<TransitionScene> m_scene;
    // QPointer turns null if a view is destroyed elsewhere, and deleting a null pointer does
    // nothing, so cleanup never deletes a view twice.
    QPointer<QQuickItem> m_outgoing;
    QPointer<QQuickItem> m_incoming;
};

void TestTvwFragShaderTransition::initTestCase()
{
    m_config = std::make_unique<TvwConfig>();
    // Merely constructing the config must make it the global one, because transitions take their
    // duration from the global config; the 300 ms set here is what createItemBuildsView and
    // progressAdvancesInSteps expect.
    QCOMPARE(TvwConfig::global(), m_config.get());
    m_config->setTransDuration(300);
    m_scene = std::make_unique<TransitionScene>();
    // If the scene fails to load, the whole case stops here instead of failing in every test.
    QVERIFY(m_scene->isReady());
}

void TestTvwFragShaderTransition::init()
{
    // The incoming view is created last and so lies on top, as a new media view does.
    m_outgoing = m_scene->addView(QStringLiteral("outgoing"), QColor(255, 0, 0), QColor(128, 0, 0));
    // Each view gets one colour per half: red and dark red for outgoing, blue and dark blue for
    // incoming, matching R, r, B and b in colourOf.
    m_incoming = m_scene->addView(QStringLiteral("incoming"), QColor(0, 0, 255), QColor(0, 0, 128));
    QVERIFY(m_outgoing && m_incoming);
}

void TestTvwFragShaderTransition::cleanup()
{
    // Deleting both views after every test and row guarantees that no transition sees a view left
    // over from an earlier one.
    delete m_outgoing;
    delete m_incoming;
}

std::unique_ptr<TvwFragShaderTransition>
TestTvwFragShaderTransition::makeTransition(int type, int directions, bool vertical)
{
    m_outgoing->setProperty("vertical", vertical);
    m_incoming->setProperty("vertical", vertical);

    auto transition = std::make_unique<TvwFragShaderTransition>();
    // As createItemBuildsView shows, the incoming view becomes the master item and the outgoing
    // view the slave item.
    m_scene->prepareTransition(*transition, m_outgoing, m_incoming, type, directions);
    return transition;
}

QImage TestTvwFragShaderTransition::drawAt(QObject* view, double value)
{
    // The view is created hidden, so it has to be shown or the grab would capture only the media
    // views.
    view->setProperty("visible", true);
    if (view->property("transitionType").toString() == QLatin1String("scale"))
        view->findChild<QObject*>(QStringLiteral("maskSourceItem"))->setProperty("scale", value);
    else
        view->findChild<QObject*>(QStringLiteral("shaderEffect"))->setProperty("progValue", value);
    // Returns the rendered scene window, which is 160x120 in these tests.
    return m_scene->grab();
}

void TestTvwFragShaderTransition::createItemNeedsEngineAndContentArea()
{
    // Three inputs must each give a null item: no engine at all, a plain engine with no loaded
    // scene, and a loaded scene whose only named item is "elsewhere".
    TvwFragShaderTransition withoutEngine;
    QVERIFY(!withoutEngine.createItem());
    QVERIFY(!withoutEngine.item());
    QVERIFY(!withoutEngine.start());

    QQmlEngine plainEngine;
    TvwFragShaderTransition withPlainEngine;
    withPlainEngine.setEngine(&plainEngine);
    QVERIFY(!withPlainEngine.createItem());

    QQmlApplicationEngine emptyScene;
    // This QML loads without errors, so only the missing content area can make createItem fail.
    emptyScene.loadData("import QtQuick\nItem { Item { objectName: \"elsewhere\" } }");
    TvwFragShaderTransition withoutContentArea;
    withoutContentArea.setEngine(&emptyScene);
    QVERIFY(!withoutContentArea.createItem());
}

void TestTvwFragShaderTransition::createItemBuildsView()
{
    auto transition = makeTransition(TvwDefs::TT_Wipe, TvwDefs::DIR_LeftToRight);
    // The spy is attached before createItem so that the single itemChanged emission it causes is
    // counted.
    QSignalSpy itemChanged(transition.get(), &TvwAbstractTransitionItem::itemChanged);
    QObject* created = transition->createItem();
    auto* view = qobject_cast<QQuickItem*>(created);
    QVERIFY(view);
    QCOMPARE(transition->item(), created);
    QCOMPARE(itemChanged.size(), 1);

    QVERIFY(transition->transitionId().startsWith(QStringLiteral("scr1_trans_")));
    QCOMPARE(view->objectName(), transition->transitionId());
    // The view sits on the scene's content root at z 10, above the media views, stays hidden until
    // start and takes the scene's full 160x120 size.
    QCOMPARE(view->parentItem(), m_scene->rootContent());
    QCOMPARE(view->z(), 10.0);
    QVERIFY(!view->isVisible());
    QCOMPARE(view->size(), QSizeF(160, 120));
    QCOMPARE(view->property("itemObject").value<QObject*>(), transition.get());
    QCOMPARE(view->property("masterItem").value<QQuickItem*>(), m_incoming.data());
    QCOMPARE(view->property("slaveItem").value<QQuickItem*>(), m_outgoing.data());
    // The 300 ms comes from the global config set in initTestCase.
    QCOMPARE(view->property("duration").toInt(), 300);
    QCOMPARE(view->property("side").toInt(), 1);
    QCOMPARE(view->property("transitionType").toString(), QStringLiteral("common"));
    // The effect colour is black, although these settings never name a colour.
    QCOMPARE(view->property("effectColor").value<QColor>(), QColor(Qt::black));
}

void TestTvwFragShaderTransition::shaderUrl_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");
    QTest::addColumn<QString>("url");

    // Type numbers and direction bits follow the row names: 2 fade, 3 wipe, 4 blind, 5 slide, 6
    // scroll, 7 star, 8 circle, 9 fade via colour, 10 page curl; bits 2 left to right, 4 top to
    // bottom, 8 right to left, 16 bottom to top, 32 to inside, 64 to outside, 128 curl, 256
    // uncurl.
    QTest::newRow("fade") << 2 << 0 << "qrc:/shader/fade.frag.qsb";
    QTest::newRow("fade via colour") << 9 << 0 << "qrc:/shader/colorfade.frag.qsb";
    QTest::newRow("wipe from the left") << 3 << 2 << "qrc:/shader/wipe_left_to_right.frag.qsb";
    QTest::newRow("blind from the bottom") << 4 << 16 << "qrc:/shader/blind_bottom_to_top.frag.qsb";
    QTest::newRow("slide from the top") << 5 << 4 << "qrc:/shader/slide_top_to_bottom.frag.qsb";
    QTest::newRow("scroll from the right") << 6 << 8 << "qrc:/shader/scroll_right_to_left.frag.qsb";
    QTest::newRow("star to inside") << 7 << 32 << "qrc:/shader/mask_to_inside.frag.qsb";
    QTest::newRow("circle to outside") << 8 << 64 << "qrc:/shader/mask_to_outside.frag.qsb";
    QTest::newRow("page curl") << 10 << 128 << "qrc:/shader/pagecurl_curl.frag.qsb";
    QTest::newRow("page uncurl") << 10 << 256 << "qrc:/shader/pagecurl_uncurl.frag.qsb";
    // Several bits draw one of them rather than naming a file that does not exist.
    QTest::newRow("wipe with directions 6") << 3 << 6 << "qrc:/shader/wipe_left_to_right.frag.qsb";
    // With several accepted bits the lowest one wins: 6 = 2|4 gives left to right, 24 = 8|16 right
    // to left, 96 = 32|64 to inside, and 384 = 128|256 curl.
    QTest::newRow("wipe with directions 24")
        << 3 << 24 << "qrc:/shader/wipe_right_to_left.frag.qsb";
    QTest::newRow("star with directions 96") << 7 << 96 << "qrc:/shader/mask_to_inside.frag.qsb";
    QTest::newRow("page curl with directions 384")
        << 10 << 384 << "qrc:/shader/pagecurl_curl.frag.qsb";
    // 4|8|64 is 76; wipe does not accept bit 64, so it is ignored, and the lowest remaining bit,
    // 4, picks top to bottom.
    QTest::newRow("wipe with directions 6 and a bit it does not accept")
        << 3 << (4 | 8 | 64) << "qrc:/shader/wipe_top_to_bottom.frag.qsb";
}

void TestTvwFragShaderTransition::shaderUrl()
{
    QFETCH(int, type);
    QFETCH(int, directions);
    QFETCH(QString, url);

    // Rows use the horizontal layout, because the URL does not depend on orientation.
    auto transition = makeTransition(type, directions);
    QObject* view = transition->createItem();
    QVERIFY(view);
    QCOMPARE(view->property("shaderSource").toUrl(), QUrl(url));
    // The setting itself keeps what was stored.
    QCOMPARE(transition->transition().directions(), directions);
}

void TestTvwFragShaderTransition::maskValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");
    QTest::addColumn<QString>("maskName");
    QTest::addColumn<double>("initialScale");
    QTest::addColumn<double>("fromValue");
    QTest::addColumn<double>("toValue");
    QTest::addColumn<int>("easingType");

    // Easing numbers: 5 InCubic, 6 OutCubic.
    QTest::newRow("star to inside shrinks from 5 to 0")
        << 7 << 32 << "star.svg" << 5.0 << 5.0 << 0.0 << 6;
    // To inside starts at the shape's full scale and shrinks to 0 with OutCubic, while to outside
    // starts at 0 and grows with InCubic; the star's full scale is 5 and the circle's 3.
    QTest::newRow("star to outside grows from 0 to 5")
        << 7 << 64 << "star.svg" << 0.0 << 0.0 << 5.0 << 5;
    QTest::newRow("circle to inside shrinks from 3 to 0")
        << 8 << 32 << "circle.svg" << 3.0 << 3.0 << 0.0 << 6;
    QTest::newRow("circle to outside grows from 0 to 3")
        << 8 << 64 << "circle.svg" << 0.0 << 0.0 << 3.0 << 5;
    // Both bits set resolves to inside, in line with the shader URL rows.
    QTest::newRow("circle with directions 96 draws to inside")
        << 8 << 96 << "circle.svg" << 3.0 << 3.0 << 0.0 << 6;
}

void TestTvwFragShaderTransition::maskValues()
{
    QFETCH(int, type);
    QFETCH(int, directions);
    QFETCH(QString, maskName);
    QFETCH(double, initialScale);
    QFETCH(double, fromValue);
    QFETCH(double, toValue);
    QFETCH(int, easingType);

    auto transition = makeTransition(type, directions);
    QObject* view = transition->createItem();
    QVERIFY(view);
    // Star and circle both run as scale transitions, not through progValue.
    QCOMPARE(view->property("transitionType").toString(), QStringLiteral("scale"));
    QCOMPARE(view->property("maskName").toString(), maskName);
    QCOMPARE(view->property("maskInitialScale").toDouble(), initialScale);
    QCOMPARE(view->property("fromValue").toDouble(), fromValue);
    QCOMPARE(view->property("toValue").toDouble(), toValue);
    QCOMPARE(view->property("easingType").toInt(), easingType);
}

void TestTvwFragShaderTransition::maskLayerOnlyForMaskKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");
    QTest::addColumn<bool>("masked");

    QTest::newRow("fade") << 2 << 0 << false;
    QTest::newRow("wipe") << 3 << 2 << false;
    QTest::newRow("page curl") << 10 << 128 << false;
    QTest::newRow("star") << 7 << 32 << true;
    QTest::newRow("circle") << 8 << 64 << true;
}

// A layer of the mask, as large as the view, for a shader that never reads it would cost a
// render and its memory at each switch.
void TestTvwFragShaderTransition::maskLayerOnlyForMaskKinds()
{
    QFETCH(int, type);
    QFETCH(int, directions);
    QFETCH(bool, masked);

    auto transition = makeTransition(type, directions);
    QObject* view = transition->createItem();
    QVERIFY(view);
    // Both children exist for every type; what differs is whether they are fed.
    QObject* layer = view->findChild<QObject*>(QStringLiteral("maskImage"));
    QObject* shape = view->findChild<QObject*>(QStringLiteral("maskSourceItem"));
    QVERIFY(layer && shape);
    // The layer gets a source item only for mask types, and the shape gets an image source only
    // then.
    QCOMPARE(layer->property("sourceItem").value<QQuickItem*>() != nullptr, masked);
    QCOMPARE(shape->property("source").toUrl().isEmpty(), !masked);
}

void TestTvwFragShaderTransition::randomPlaysConcreteTypeInBlack()
{
    TvwTransition settings;
    settings.setTypeNumber(TvwDefs::TT_Random);
    settings.setColor(Qt::yellow);
    settings.setDuration(700);

    // Types 2 to 10 are the concrete ones; the stored settings must show one of them in place of
    // Random.
    const QList<int> concrete{2, 3, 4, 5, 6, 7, 8, 9, 10};
    QSet<int> seen;
    for (int i = 0; i < 9; ++i) {
        // Each pass builds a new transition, so covering all nine types means the pick sequence is
        // spread across instances rather than starting over for each object.
        TvwFragShaderTransition transition;
        transition.setTransition(settings);
        const TvwTransition& picked = transition.transition();
        QVERIFY2(concrete.contains(picked.typeNumber()), qPrintable(QString::number(i)));
        // The colour is forced to black whatever the settings held, while the 700 ms duration is
        // kept as given.
        QCOMPARE(picked.color(), QColor(Qt::black));
        QCOMPARE(picked.duration(), 700);
        seen.insert(picked.typeNumber());
    }
    // Every run of nine picks plays each concrete type once.
    QCOMPARE(seen.size(), 9);
}

void TestTvwFragShaderTransition::drawsStartAndEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");

    const QList<QPair<int, QString>> types{
        {2, "fade"}, {3, "wipe"},   {4, "blind"},           {5, "slide"},     {6, "scroll"},
        {7, "star"}, {8, "circle"}, {9, "fade via colour"}, {10, "page curl"}};
    for (const auto& [type, name] : types) {
        // typeInfo gives the direction bits a type accepts; a type that accepts none gets a single
        // row with directions 0.
        const int accepted = TvwTransition::typeInfo(type).directions;
        if (accepted == 0) {
            QTest::newRow(qPrintable(name)) << type << 0;
            continue;
        }
        // Walks the single bits 2, 4, 8 up to 256 and adds one row for each bit the type accepts,
        // so every shader file gets its own row.
        for (int direction = 2; direction <= 256; direction <<= 1) {
            if (accepted & direction)
                QTest::addRow("%s, direction %d", qPrintable(name), direction) << type << direction;
        }
    }
}

// Every one of the 22 transition shaders shows the outgoing view at the start and the incoming
// view at the end.
void TestTvwFragShaderTransition::drawsStartAndEnd()
{
    QFETCH(int, type);
    QFETCH(int, directions);

    auto transition = makeTransition(type, directions);
    QObject* view = transition->createItem();
    QVERIFY(view);
    // A mask transition runs its shape's scale between these two values.
    const bool isMask = view->property("transitionType").toString() == QLatin1String("scale");
    // Progress transitions run progValue from 0 to 1 instead.
    const double start = isMask ? view->property("fromValue").toDouble() : 0.0;
    const double end = isMask ? view->property("toValue").toDouble() : 1.0;
    // The start must show only the outgoing view and the end only the incoming one, in the
    // horizontal layout.
    QString failure = mismatch(drawAt(view, start), samplePoints(false), "RRrr");
    QVERIFY2(failure.isEmpty(), qPrintable("start: " + failure));
    failure = mismatch(drawAt(view, end), samplePoints(false), "BBbb");
    QVERIFY2(failure.isEmpty(), qPrintable("end: " + failure));
}

void TestTvwFragShaderTransition::drawsMidway_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Halfway (progress 0.5), along the axis of the direction; R r the outgoing view's halves,
    // B b the incoming one's.
    QTest::newRow("fade mixes both") << 2 << 0 << false << 0.5 << "MMmm";
    QTest::newRow("fade via colour is all colour") << 9 << 0 << false << 0.5 << "KKKK";
    // Wipe from the left at 0.5: the first half already shows the incoming view (B), while the
    // second still shows the outgoing one (r).
    QTest::newRow("wipe from the left") << 3 << 2 << false << 0.5 << "BBrr";
    QTest::newRow("wipe from the right") << 3 << 8 << false << 0.5 << "RRbb";
    QTest::newRow("wipe from the top") << 3 << 4 << true << 0.5 << "BBrr";
    QTest::newRow("wipe from the bottom") << 3 << 16 << true << 0.5 << "RRbb";
    QTest::newRow("wipe with directions 6 wipes from the left") << 3 << 6 << false << 0.5 << "BBrr";
    // Each sample falls in a different half of its band, so the pattern alternates, and reversing
    // the direction swaps it.
    QTest::newRow("blind from the left: half of every band") << 4 << 2 << false << 0.5 << "BRbr";
    QTest::newRow("blind from the right") << 4 << 8 << false << 0.5 << "RBrb";
    QTest::newRow("blind from the top") << 4 << 4 << true << 0.5 << "BRbr";
    QTest::newRow("blind from the bottom") << 4 << 16 << true << 0.5 << "RBrb";
    // A slide moves only the incoming picture, a scroll both.
    QTest::newRow("slide from the left") << 5 << 2 << false << 0.5 << "bbrr";
    QTest::newRow("slide from the right") << 5 << 8 << false << 0.5 << "RRBB";
    QTest::newRow("slide from the top") << 5 << 4 << true << 0.5 << "bbrr";
    QTest::newRow("slide from the bottom") << 5 << 16 << true << 0.5 << "RRBB";
    // Scrolling from the left pushes the outgoing view right, so its first half (R) now lies on
    // the right beside the incoming view's second half (b).
    QTest::newRow("scroll from the left") << 6 << 2 << false << 0.5 << "bbRR";
    QTest::newRow("scroll from the right") << 6 << 8 << false << 0.5 << "rrBB";
    QTest::newRow("scroll from the top") << 6 << 4 << true << 0.5 << "bbRR";
    QTest::newRow("scroll from the bottom") << 6 << 16 << true << 0.5 << "rrBB";
    // Angle 0: the fold runs from x 0.375 (back of the page folded over) to 0.475; right of it
    // the picture beneath, shaded near the fold.
    QTest::newRow("page curl: back of the outgoing page, incoming beneath")
        << 10 << 128 << false << 0.5 << "g..s";
    QTest::newRow("page uncurl: back of the incoming page, outgoing beneath")
        << 10 << 256 << false << 0.5 << "h..t";
    QTest::newRow("page curl with directions 384 curls") << 10 << 384 << false << 0.5 << "g..s";
    // Masks by the scale of the shape. At scale 1 the star (radius 60) reaches 31 px left and
    // right of the centre: the middle samples lie inside, the outer ones outside. The disc at
    // scale 0.5 has radius 30.
    QTest::newRow("star to inside: outgoing inside the star") << 7 << 32 << false << 1.0 << "BRrb";
    // The middle samples at x 60 and 100 lie 20 px from the centre x 80, within 31 px, while the
    // outer ones at 20 and 140 lie 60 px away.
    QTest::newRow("star to outside: incoming inside the star") << 7 << 64 << false << 1.0 << "RBbr";
    QTest::newRow("star with directions 96 draws to inside") << 7 << 96 << false << 1.0 << "BRrb";
    // At scale 0.5 the middle samples, 20 px from the centre, lie within the disc's radius of 30,
    // and the outer ones at 60 px lie outside it.
    QTest::newRow("circle to inside: outgoing inside the disc")
        << 8 << 32 << false << 0.5 << "BRrb";
    QTest::newRow("circle to outside: incoming inside the disc")
        << 8 << 64 << false << 0.5 << "RBbr";
}

void TestTvwFragShaderTransition::drawsMidway()
{
    QFETCH(int, type);
    QFETCH(int, directions);
    QFETCH(bool, vertical);
    QFETCH(double, value);
    QFETCH(QString, expected);

    // vertical both orients the views' halves and picks which column of samples to read.
    auto transition = makeTransition(type, directions, vertical);
    QObject* view = transition->createItem();
    QVERIFY(view);
    const QString failure = mismatch(drawAt(view, value), samplePoints(vertical), expected);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTvwFragShaderTransition::otherShadersDraw_data()
{
    QTest::addColumn<QString>("shader");
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<QColor>("expected");

    // The picture is (200, 100, 50).
    QTest::newRow("plain passes through") << "plain" << 1.0 << 0.0 << QColor(200, 100, 50);
    QTest::newRow("nothing passes through") << "nothing" << 1.0 << 0.0 << QColor(200, 100, 50);
    QTest::newRow("gray") << "gray" << 1.0 << 0.0 << QColor(127, 127, 127);
    // With contrast 0 every channel ends at middle grey, whatever the input colour.
    QTest::newRow("contrast 0 is middle grey")
        << "contrast_gamma" << 1.0 << 0.0 << QColor(128, 128, 128);
    QTest::newRow("contrast 10") << "contrast_gamma" << 1.0 << 10.0 << QColor(241, 65, 12);
    QTest::newRow("gamma 2, contrast 10")
        << "contrast_gamma" << 2.0 << 10.0 << QColor(250, 199, 92);
    QTest::newRow("video adjustment") << "videoadjustfilter" << 1.0 << 0.0 << QColor(208, 88, 28);
}

void TestTvwFragShaderTransition::otherShadersDraw()
{
    QFETCH(QString, shader);
    QFETCH(double, gamma);
    QFETCH(double, contrast);
    QFETCH(QColor, expected);

    // A stand-alone QML item on the scene's engine: a rectangle in the picture colour, and a
    // ShaderEffect that reads it both as source1 and as masterSource, so one fixture serves
    // shaders that read either name.
    QQmlComponent component(m_scene->engine());
    component.setData(R"(
        import QtQuick
        Item {
            anchors.fill: parent
            Rectangle { id: picture; anchors.fill: parent; color: Qt.rgba(200 / 255, 100 / 255, 50 / 255, 1) }
            ShaderEffect {
                anchors.fill: parent
                property variant source1: ShaderEffectSource { sourceItem: picture; hideSource: true }
                property variant masterSource: source1
                property real gamma: 1
                property real contrast: 0
                objectName: "effect"
            }
        })",
                      QUrl());
    // The test owns the created item, and unique_ptr deletes it when the function returns, taking
    // it off the scene.
    std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(scene, qPrintable(component.errorString()));
    scene->setParentItem(m_scene->rootContent());
    // z 20 puts it above the media views and above any transition view at z 10.
    scene->setZ(20);
    auto* effect = scene->findChild<QObject*>(QStringLiteral("effect"));
    effect->setProperty("gamma", gamma);
    effect->setProperty("contrast", contrast);
    // Setting fragmentShader replaces the effect's default shader with the file named by the row;
    // gamma and contrast are already in place.
    effect->setProperty("fragmentShader",
                        QUrl(QStringLiteral("qrc:/shader/%1.frag.qsb").arg(shader)));

    // Reads the centre pixel of the 160x120 window.
    const QColor actual = m_scene->grab().pixelColor(80, 60);
    QVERIFY2(near(actual, expected), qPrintable(describe(actual)));
}

void TestTvwFragShaderTransition::runsToFinish_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");

    QTest::newRow("wipe, a progress animation") << 3 << 2;
    QTest::newRow("star, a mask animation") << 7 << 32;
}

void TestTvwFragShaderTransition::runsToFinish()
{
    QFETCH(int, type);
    QFETCH(int, directions);

    auto transition = makeTransition(type, directions);
    DurationSink sink;
    // The sink receives the duration report checked at the end of this test.
    transition->setScreenManager(&sink);
    auto* view = qobject_cast<QQuickItem*>(transition->createItem());
    QVERIFY(view);
    // The spies are attached after createItem but before start, so they count only emissions
    // caused by running the transition.
    QSignalSpy started(transition.get(), &TvwAbstractTransitionItem::started);
    QSignalSpy finished(transition.get(), &TvwAbstractTransitionItem::finished);
    QSignalSpy stopped(transition.get(), &TvwAbstractTransitionItem::stopped);

    QVERIFY(transition->start());
    QVERIFY(view->isVisible());
    QCOMPARE(started.size(), 1);
    // started carries the transition itself as its only argument.
    QCOMPARE(started.first().first().value<TvwAbstractTransitionItem*>(), transition.get());
    QVERIFY(!transition->isCompleted());

    // Five seconds is far beyond the 300 ms duration and leaves room for a slow X server.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().value<TvwAbstractTransitionItem*>(), transition.get());
    // A run to the end emits finished and never stopped.
    QCOMPARE(stopped.size(), 0);
    QVERIFY(transition->isCompleted());
    QVERIFY(!view->isVisible());
    // Both media views show themselves again.
    const QString failure = mismatch(m_scene->grab(), samplePoints(false), "BBbb");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The star's mask animation reports no duration, while the wipe reports once with the
    // configured 300 ms.
    if (type == TvwDefs::TT_Star) {
        QVERIFY(sink.results.isEmpty());
        return;
    }
    QCOMPARE(sink.results.size(), 1);
    QCOMPARE(sink.results.first().first, 300.0);
    // Wall-clock time; on an X server without vertical sync the animation may run faster.
    QVERIFY(sink.results.first().second > 0);
}

// Out of the scene, its layers (textures as large as the view) are released; the view stays
// to report its completion, and a new start brings it back.
void TestTvwFragShaderTransition::finishedViewLeavesTheScene()
{
    auto transition = makeTransition(TvwDefs::TT_Fade, 0);
    auto* view = qobject_cast<QQuickItem*>(transition->createItem());
    QVERIFY(view);
    QSignalSpy finished(transition.get(), &TvwAbstractTransitionItem::finished);
    QVERIFY(transition->start());
    // While running, the view belongs to the scene's window.
    QCOMPARE(view->window(), m_scene->rootContent()->window());

    QVERIFY(finished.wait(5000));
    // Once finished it has no window, having left the item tree, yet the object survives so that a
    // later start can put it back.
    QVERIFY(!view->window());
    QVERIFY(transition->isCompleted());
    const QString failure = mismatch(m_scene->grab(), samplePoints(false), "BBbb");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QVERIFY(transition->start());
    // Restarting parents the view to the content root again.
    QCOMPARE(view->parentItem(), m_scene->rootContent());
    QVERIFY(finished.wait(5000));
}

// The shader's input changes at most 30 times a second (9 steps over the 300 ms here): frames
// between the steps change nothing and are not drawn.
void TestTvwFragShaderTransition::progressAdvancesInSteps()
{
    auto transition = makeTransition(TvwDefs::TT_Fade, 0);
    QObject* view = transition->createItem();
    QVERIFY(view);
    QObject* effect = view->findChild<QObject*>(QStringLiteral("shaderEffect"));
    QSignalSpy finished(transition.get(), &TvwAbstractTransitionItem::finished);
    QVERIFY(transition->start());
    QSet<double> seen;
    // Polls every 2 ms and stops at finish or at 100 distinct values, whichever comes first.
    while (finished.isEmpty() && seen.size() < 100) {
        seen.insert(effect->property("progValue").toDouble());
        QTest::qWait(2);
    }
    QVERIFY(!finished.isEmpty() || finished.wait(5000));
    // Every value seen times 9 must be a whole number, that is a multiple of 1/9: 3/9 gives 3 and
    // passes, while 0.5 gives 4.5 and fails. Adding 1 to both sides keeps qFuzzyCompare usable at
    // progress 0, where it cannot compare against zero.
    for (const double value : std::as_const(seen))
        QVERIFY2(qFuzzyCompare(1 + value * 9, 1 + qRound(value * 9)),
                 qPrintable(QString::number(value)));
    // The last value must be exactly 1.
    QCOMPARE(effect->property("progValue").toDouble(), 1.0);
}

void TestTvwFragShaderTransition::startResumesPausedView()
{
    // The duration is read when the transition is prepared, so 1000 ms is set only for this
    // transition, and 300 ms is restored at once for later tests.
    m_config->setTransDuration(1000);
    auto transition = makeTransition(TvwDefs::TT_Fade, 0);
    m_config->setTransDuration(300);
    QObject* view = transition->createItem();
    QVERIFY(view);
    QSignalSpy started(transition.get(), &TvwAbstractTransitionItem::started);
    QSignalSpy finished(transition.get(), &TvwAbstractTransitionItem::finished);
    auto* effect = view->findChild<QObject*>(QStringLiteral("shaderEffect"));

    QVERIFY(transition->start());
    // Waits until progress passes 0.1 so that the pause lands in the middle of the run.
    QTRY_VERIFY(effect->property("progValue").toDouble() > 0.1);
    QVERIFY(transition->pause());
    QVERIFY(view->property("paused").toBool());
    const double pausedAt = effect->property("progValue").toDouble();
    // Progress must not move during 200 ms of paused time.
    QTest::qWait(200);
    QCOMPARE(effect->property("progValue").toDouble(), pausedAt);

    // Resumed where it stood rather than started again.
    QVERIFY(transition->start());
    QVERIFY(!view->property("paused").toBool());
    QVERIFY(effect->property("progValue").toDouble() >= pausedAt);
    // Resuming does not emit started a second time.
    QCOMPARE(started.size(), 1);
    QVERIFY(finished.wait(5000));
}

void TestTvwFragShaderTransition::stopMidwayReportsStop()
{
    // Two seconds keeps the run far from its end when stop comes after 100 ms.
    m_config->setTransDuration(2000);
    auto transition = makeTransition(TvwDefs::TT_Blind, TvwDefs::DIR_TopToBottom);
    m_config->setTransDuration(300);
    auto* view = qobject_cast<QQuickItem*>(transition->createItem());
    QVERIFY(view);
    QSignalSpy stopped(transition.get(), &TvwAbstractTransitionItem::stopped);
    QSignalSpy finished(transition.get(), &TvwAbstractTransitionItem::finished);

    QVERIFY(transition->start());
    QTest::qWait(100);
    // stop emits stopped at once, never finished, leaves the item unfinished and not completed,
    // and hides the view.
    QVERIFY(transition->stop());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!view->property("finished").toBool());
    QVERIFY(!transition->isCompleted());
    QVERIFY(!view->isVisible());
}

void TestTvwFragShaderTransition::shaderOutsideTheSetStillRuns()
{
    // Type Common has no shader name: the URL names no file of the set.
    auto transition = makeTransition(TvwDefs::TT_Common, 0);
    QObject* view = transition->createItem();
    QVERIFY(view);
    QCOMPARE(view->property("shaderSource").toUrl(), QUrl("qrc:/shader/.frag.qsb"));
    QSignalSpy finished(transition.get(), &TvwAbstractTransitionItem::finished);
    QVERIFY(transition->start());
    // Even with a URL that names no file, the animation still runs to finished.
    QVERIFY(finished.wait(5000));
}

void TestTvwFragShaderTransition::deletingItemDestroysView()
{
    auto transition = makeTransition(TvwDefs::TT_Fade, 0);
    QPointer<QObject> view = transition->createItem();
    QVERIFY(view);
    // Destroying the transition must destroy its view; QTRY_VERIFY also covers a view that is
    // deleted later from the event loop.
    transition.reset();
    QTRY_VERIFY(view.isNull());
}

// Test entry point from XvfbTestMain.h; the moc include below is needed because this .cpp defines
// Q_OBJECT classes.
TVW_XVFB_TEST_MAIN(TestTvwFragShaderTransition)
#include "tst_tvwfragshadertransition.moc"
