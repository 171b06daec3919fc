/*
 * Checks TvwTransitionPreview, which plays the configured transition between two sample items of a
 * QML scene and disables a preview button while it plays. initTestCase creates the global
 * TvwConfig that the preview reads, exposes the preview to QML as configManager and loads the
 * scene. init restores sampleA above sampleB and enables the button before every row. The start
 * and end states are judged from the pixel at (100, 75): red while sampleA lies on top, blue once
 * sampleB does.
 */
#include "TvwTransitionPreview.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace Tvwa;

namespace {

// The transition length set in the config; it also scales the wait for an in-between frame.
constexpr int DurationMs = 1600;

QImage grab(QQuickWindow* window)
{
    // Converts every grab to one format so that grabs compare pixel by pixel.
    return window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTvwTransitionPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void findsItemsByObjectNameThenId();
    void noneAndCommonStartNothing_data();
    void noneAndCommonStartNothing();
    void playsEachType_data();
    void playsEachType();
    void successivePreviewsAlternate();
    void failedCreationKeepsStackingOrder();
    void hostReportsSwitchTheButton();

private:
    [[nodiscard]] QQuickItem* item(const char* name) const;
    [[nodiscard]] int transitionViews() const;
    void waitUntilPlayed();

    // Members are destroyed in reverse order, so the engine, which holds the preview as a context
    // property, goes before the preview, and the config goes last.
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<TvwTransitionPreview> m_preview;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
};

void TestTvwTransitionPreview::initTestCase()
{
    m_config = std::make_unique<TvwConfig>();
    // Creating a TvwConfig makes it the global one that the preview uses.
    QCOMPARE(TvwConfig::global(), m_config.get());
    m_config->setTransDuration(DurationMs);
    m_preview = std::make_unique<TvwTransitionPreview>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->rootContext()->setContextProperty(QStringLiteral("configManager"), m_preview.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/tests/PreviewScene.qml")));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestTvwTransitionPreview::init()
{
    item("sampleA")->setZ(1);
    item("sampleB")->setZ(0);
    item("previewButton")->setEnabled(true);
}

QQuickItem* TestTvwTransitionPreview::item(const char* name) const
{
    // Looks first for a window property of that name holding an item, then for a child with that
    // objectName.
    if (auto* sample = m_window->property(name).value<QQuickItem*>())
        return sample;
    return m_window->findChild<QQuickItem*>(QLatin1String(name));
}

int TestTvwTransitionPreview::transitionViews() const
{
    int views = 0;
    const QList<QQuickItem*> children = item("page")->childItems();
    for (const QQuickItem* child : children) {
        // Transition views are recognised only by this objectName prefix among the page's
        // children.
        if (child->objectName().startsWith(QLatin1String("scr0_trans_")))
            ++views;
    }
    return views;
}

void TestTvwTransitionPreview::waitUntilPlayed()
{
    // A preview has ended when the button is enabled again and every transition view is gone.
    QTRY_VERIFY_WITH_TIMEOUT(item("previewButton")->isEnabled(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(transitionViews(), 0, 5000);
}

void TestTvwTransitionPreview::findsItemsByObjectNameThenId()
{
    TvwTransitionPreview fresh;
    // A preview that has started nothing has no root content to search.
    QCOMPARE(fresh.getItemFromRootContentByName(QStringLiteral("sampleA")), nullptr);

    // The None type plays nothing, but starting still gives the lookup its root content.
    m_config->setTransTypeNumber(TvwDefs::TT_None);
    m_preview->startPreviewTransition(item("sampleA"), item("sampleB"));
    QCOMPARE(m_preview->getItemFromRootContentByName(QStringLiteral("sampleA")), item("sampleA"));
    QCOMPARE(m_preview->getItemFromRootContentByName(QStringLiteral("sampleB")), item("sampleB"));
    QCOMPARE(m_preview->getItemFromRootContentByName(QStringLiteral("labelled")), item("labelled"));
    QCOMPARE(m_preview->getItemFromRootContentByName(QStringLiteral("byId")), item("byId"));
    // Lookup is case-sensitive: "Labelled" does not find "labelled".
    QCOMPARE(m_preview->getItemFromRootContentByName(QStringLiteral("Labelled")), nullptr);
    QCOMPARE(m_preview->getItemFromRootContentByName(QStringLiteral("nothing")), nullptr);
}

void TestTvwTransitionPreview::noneAndCommonStartNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("None") << 0;
    QTest::newRow("Common") << 1;
}

void TestTvwTransitionPreview::noneAndCommonStartNothing()
{
    QFETCH(int, type);
    m_config->setTransTypeNumber(type);
    const QImage before = grab(m_window);
    // Neither type may create a view, change the z order, disable the button or change the picture
    // within 200 ms.
    m_preview->startPreviewTransition(item("sampleA"), item("sampleB"), item("previewButton"));
    QCOMPARE(transitionViews(), 0);
    QCOMPARE(item("sampleA")->z(), 1.0);
    QCOMPARE(item("sampleB")->z(), 0.0);
    QVERIFY(item("previewButton")->isEnabled());
    QTest::qWait(200);
    QCOMPARE(grab(m_window), before);
}

void TestTvwTransitionPreview::playsEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("directions");

    // Each row takes one direction bit from the model's set: 2/4/8/16 for types 3 to 6 (30), 32/64
    // for types 7 and 8 (96), and 128/256 for Page Curl (384).
    QTest::newRow("Fade") << 2 << 0;
    for (const int type : {3, 4, 5, 6}) {
        for (const int direction : {2, 4, 8, 16})
            QTest::addRow("type %d direction %d", type, direction) << type << direction;
    }
    for (const int type : {7, 8}) {
        for (const int direction : {32, 64})
            QTest::addRow("type %d direction %d", type, direction) << type << direction;
    }
    QTest::newRow("Fade via Color") << 9 << 0;
    QTest::newRow("Page Curl curl") << 10 << 128;
    QTest::newRow("Page Curl uncurl") << 10 << 256;
    QTest::newRow("Random") << -1 << 0x40000000;
}

void TestTvwTransitionPreview::playsEachType()
{
    QFETCH(int, type);
    QFETCH(int, directions);
    m_config->setTransTypeNumber(type);
    m_config->setTransDirections(directions);
    // White is the colour that Fade via Color passes through.
    m_config->setTransColor(QColor(255, 255, 255));

    QQuickItem* button = item("previewButton");
    const QImage start = grab(m_window);
    QCOMPARE(start.pixelColor(100, 75), QColor(255, 0, 0));

    m_preview->startPreviewTransition(item("sampleA"), item("sampleB"), button);
    // The view is created at once, inside the start call.
    QCOMPARE(transitionViews(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 5000);
    // The first picture that has moved on from the start while the transition still plays: on
    // a loaded machine the animation runs behind the clock.
    QImage middle = start;
    // The assignment grabs a new frame on each try until one differs from the start; the wait also
    // ends if the button comes back, and then the next checks fail.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled() || (middle = grab(m_window)) != start,
                             DurationMs * 5);
    waitUntilPlayed();
    const QImage end = grab(m_window);

    QCOMPARE(end.pixelColor(100, 75), QColor(0, 0, 255));
    QVERIFY(middle != start);
    // The frame must also differ from the end, so it really lies between the two states.
    QVERIFY(middle != end);
    // The sample that came in lies on top now.
    QCOMPARE(item("sampleB")->z(), 7.0);
    QCOMPARE(item("sampleA")->z(), 6.0);
}

void TestTvwTransitionPreview::successivePreviewsAlternate()
{
    m_config->setTransTypeNumber(TvwDefs::TT_Fade);
    QQuickItem* button = item("previewButton");

    m_preview->startPreviewTransition(item("sampleA"), item("sampleB"), button);
    waitUntilPlayed();
    QCOMPARE(grab(m_window).pixelColor(100, 75), QColor(0, 0, 255));

    // The arguments are the same as before, yet sampleA comes back on top, so the direction
    // follows the current stacking and not the argument order.
    m_preview->startPreviewTransition(item("sampleA"), item("sampleB"), button);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 5000);
    waitUntilPlayed();
    QCOMPARE(grab(m_window).pixelColor(100, 75), QColor(255, 0, 0));
    QCOMPARE(item("sampleA")->z(), 7.0);
    QCOMPARE(item("sampleB")->z(), 6.0);
}

void TestTvwTransitionPreview::failedCreationKeepsStackingOrder()
{
    // A scene without the content area that creates the views.
    QQmlApplicationEngine bare;
    // No page area exists here, so the transition view cannot be created.
    bare.loadData("import QtQuick\nItem { Item { id: one; z: 1 } Item { id: two; z: 0 } }");
    QCOMPARE(bare.rootObjects().size(), 1);
    const QList<QQuickItem*> samples =
        qobject_cast<QQuickItem*>(bare.rootObjects().constFirst())->childItems();
    QCOMPARE(samples.size(), 2);
    // A plain button without parent; it must stay enabled when starting fails.
    QQuickItem button;

    m_config->setTransTypeNumber(TvwDefs::TT_Wipe);
    QTest::ignoreMessage(QtWarningMsg,
                         "Transition preview not started: the transition view was not created");
    m_preview->startPreviewTransition(samples.at(0), samples.at(1), &button);
    QCOMPARE(samples.at(0)->z(), 1.0);
    QCOMPARE(samples.at(1)->z(), 0.0);
    QVERIFY(button.isEnabled());
}

void TestTvwTransitionPreview::hostReportsSwitchTheButton()
{
    // The reports of text-built transition views, which call their host by name.
    QQuickItem* button = item("previewButton");
    // Before any start, the host has no button, so a report changes nothing.
    TvwTransitionPreview host;
    host.onTransitionStarted(QStringLiteral("any"), TvwDefs::TS_Head);
    QVERIFY(button->isEnabled());

    m_config->setTransTypeNumber(TvwDefs::TT_None);
    host.startPreviewTransition(item("sampleA"), item("sampleB"), button);
    // After a start, any report switches the button, whatever name it carries: started disables it
    // and stopped enables it.
    host.onTransitionStarted(QStringLiteral("any"), TvwDefs::TS_Head);
    QVERIFY(!button->isEnabled());
    host.onTransitionStopped(QStringLiteral("other"), TvwDefs::TS_Tail);
    QVERIFY(button->isEnabled());
}

TVW_XVFB_TEST_MAIN(TestTvwTransitionPreview)
#include "tst_tvwtransitionpreview.moc"
