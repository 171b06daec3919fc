#include "TvwConfig.h"
#include "TvwControlBars.h"
#include "TvwCursorHider.h"
#include "TvwPlayingControl.h"
#include "TvwWindowGeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Tvwa;

namespace {

// The shape the application shows, Qt::ArrowCursor standing for "no override".
Qt::CursorShape shownCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Bars over a configuration of their own, sharing the test's cursor state.
struct Bars
{
    explicit Bars(TvwCursorHider* cursor)
        : bars(nullptr, cursor, &geometry)
    {
        bars.setConfig(&config);
    }

    TvwConfig config;
    TvwWindowGeometry geometry;
    TvwControlBars bars;
};

// A window with the bars' handles where the player has them, for presses that hit them.
const QByteArray HandlesQml = R"(
import QtQuick
Window {
    width: 400; height: 300; visible: true
    Item {
        objectName: "topBar"; width: 400; height: 40
        Item { objectName: "topMovingHandle"; x: 40; width: 320; height: 40 }
    }
    Item {
        objectName: "bottomBar"; y: 260; width: 400; height: 40
        Item { objectName: "bottomMovingHandle"; x: 40; width: 320; height: 40 }
        Item { objectName: "bottomRightResizingHandle"; x: 360; width: 40; height: 40 }
    }
}
)";

// Bars over that window, with a configuration of their own.
struct BarsOverHandles
{
    explicit BarsOverHandles(TvwCursorHider* cursor)
        : bars(&engine, cursor, &geometry)
    {
        engine.loadData(HandlesQml);
        window = qobject_cast<QWindow*>(engine.rootObjects().value(0));
        bars.setConfig(&config);
    }

    // True when the bars consumed the left-button event.
    bool send(QEvent::Type type, const QPointF& at)
    {
        return sendGlobal(type, window->mapToGlobal(at));
    }
    bool sendGlobal(QEvent::Type type, const QPointF& global)
    {
        QMouseEvent event(type, window->mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        return bars.filterWindowEvent(window, &event);
    }
    [[nodiscard]] QRect windowRect() const { return {window->position(), window->size()}; }

    QQmlApplicationEngine engine;
    TvwConfig config;
    TvwWindowGeometry geometry;
    TvwControlBars bars;
    QWindow* window = nullptr;
};

} // namespace

// The bars' timers and the one "cursor hidden" state, without a window.
class TestTvwControlBars : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cursorFollowsBarsOverManyCycles();
    void cursorStaysWhenSettingIsOff();
    void settingSwitchedOffShowsCursor();
    void requiredKeysKeepBarsHidden();
    void handlePressDependsOnPinning_data();
    void handlePressDependsOnPinning();
    void barsStayDuringDrag_data();
    void barsStayDuringDrag();
    void dragEndsWhereButtonComesUp_data();
    void dragEndsWhereButtonComesUp();
    void clickOnBarKeepsWindowState_data();
    void clickOnBarKeepsWindowState();

private:
    TvwCursorHider m_cursor;
};

void TestTvwControlBars::cleanup()
{
    m_cursor.show();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestTvwControlBars::cursorFollowsBarsOverManyCycles()
{
    Bars fixture(&m_cursor);
    TvwControlBars& bars = fixture.bars;
    fixture.config.setHideCursor(true);
    TvwPlayingControl playing(nullptr, &m_cursor);
    playing.setConfig(&fixture.config);
    QSignalSpy bar(&bars, &TvwControlBars::showHideTopBottomBar);

    // Start-up hides it, and so does every start of playback.
    m_cursor.hide();
    playing.startAll();
    for (int cycle = 0; cycle < 100; ++cycle) {
        bars.showBars();
        QTRY_COMPARE(shownCursor(), Qt::ArrowCursor);
        playing.pauseAll();
        bars.hideBars();
        QTRY_COMPARE(shownCursor(), Qt::BlankCursor);
        playing.startAll();
    }
    QCOMPARE(bar.size(), 200);
    bars.showBars();
    QTRY_COMPARE(shownCursor(), Qt::ArrowCursor);
    // One entry of ours at most: nothing is left on the stack once shown.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestTvwControlBars::cursorStaysWhenSettingIsOff()
{
    Bars fixture(&m_cursor);
    fixture.config.setHideCursor(false);
    fixture.bars.hideBars();
    QTest::qWait(20);
    QCOMPARE(shownCursor(), Qt::ArrowCursor);
}

void TestTvwControlBars::settingSwitchedOffShowsCursor()
{
    Bars fixture(&m_cursor);
    fixture.config.setHideCursor(true);
    fixture.bars.hideBars();
    QTRY_COMPARE(shownCursor(), Qt::BlankCursor);
    fixture.config.setHideCursor(false);
    QCOMPARE(shownCursor(), Qt::ArrowCursor);
}

void TestTvwControlBars::requiredKeysKeepBarsHidden()
{
    Bars fixture(&m_cursor);
    fixture.config.setKeysRequiredToShowControlBar(true);
    fixture.config.setKeysForToShowControlBar(Qt::ControlModifier);
    QSignalSpy bar(&fixture.bars, &TvwControlBars::showHideTopBottomBar);
    fixture.bars.showBars();
    QCOMPARE(bar.size(), 0);
}

void TestTvwControlBars::handlePressDependsOnPinning_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("mode");

    const QPointF topBar(200, 20);
    const QPointF corner(380, 280);
    QTest::newRow("top bar") << topBar << false << int(TvwControlBars::MoveByTopBar);
    QTest::newRow("top bar, pinned") << topBar << true << int(TvwControlBars::ShowBars);
    QTest::newRow("corner") << corner << false << int(TvwControlBars::ResizeBottomRight);
    QTest::newRow("corner, pinned") << corner << true << int(TvwControlBars::ShowBars);
}

// A pinned window can be neither dragged nor resized by hand: a press on a handle only shows
// the bars and goes on to the scene.
void TestTvwControlBars::handlePressDependsOnPinning()
{
    QFETCH(QPointF, at);
    QFETCH(bool, pinned);
    QFETCH(int, mode);

    BarsOverHandles fixture(&m_cursor);
    QVERIFY(fixture.window);
    fixture.config.setWindowPinning(pinned);

    QCOMPARE(fixture.send(QEvent::MouseButtonPress, at), !pinned);
    QCOMPARE(fixture.bars.mode(), mode);
    fixture.send(QEvent::MouseButtonRelease, at);
}

void TestTvwControlBars::barsStayDuringDrag_data()
{
    QTest::addColumn<QPointF>("at");

    QTest::newRow("top bar") << QPointF(200, 20);
    QTest::newRow("corner") << QPointF(380, 280);
}

// The regular hiding comes while the user drags the window by a bar or resizes it by a
// corner: the bars stay until the release.
void TestTvwControlBars::barsStayDuringDrag()
{
    QFETCH(QPointF, at);

    BarsOverHandles fixture(&m_cursor);
    QVERIFY(fixture.window);
    fixture.config.setHideControlBarAtRegularIntervals(true);
    QSignalSpy shown(&fixture.bars, &TvwControlBars::showHideTopBottomBar);

    QVERIFY(fixture.send(QEvent::MouseButtonPress, at));
    fixture.bars.hideBars();
    QCOMPARE(shown.size(), 0);

    fixture.send(QEvent::MouseButtonRelease, at);
    fixture.bars.hideBars();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.constFirst().constFirst().toBool(), false);
}

void TestTvwControlBars::dragEndsWhereButtonComesUp_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<QPoint>("movedBy");
    QTest::addColumn<QSize>("grownBy");

    const QPointF topBar(200, 20);
    const QPointF corner(380, 280);
    const QSize sameSize(0, 0);
    QTest::newRow("top bar moves the window") << topBar << false << QPoint(60, 40) << sameSize;
    QTest::newRow("corner resizes the window") << corner << false << QPoint() << QSize(60, 40);
    QTest::newRow("top bar, pinned, leaves the window") << topBar << true << QPoint() << sameSize;
    QTest::newRow("corner, pinned, leaves the window") << corner << true << QPoint() << sameSize;
}

// The last motion reported stops short of where the button comes up, as when it arrives late
// or is merged into a motion after the release: the window follows to the release.
void TestTvwControlBars::dragEndsWhereButtonComesUp()
{
    QFETCH(QPointF, at);
    QFETCH(bool, pinned);
    QFETCH(QPoint, movedBy);
    QFETCH(QSize, grownBy);

    BarsOverHandles fixture(&m_cursor);
    QVERIFY(fixture.window);
    fixture.config.setWindowPinning(pinned);
    const QRect start = fixture.windowRect();
    const QPointF pressed = fixture.window->mapToGlobal(at);

    fixture.sendGlobal(QEvent::MouseButtonPress, pressed);
    fixture.sendGlobal(QEvent::MouseMove, pressed + QPointF(10, 5));
    fixture.sendGlobal(QEvent::MouseButtonRelease, pressed + QPointF(60, 40));
    QTRY_COMPARE(fixture.windowRect(), QRect(start.topLeft() + movedBy, start.size() + grownBy));
}

void TestTvwControlBars::clickOnBarKeepsWindowState_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<Qt::WindowState>("state");

    const QPointF topBar(200, 20);
    const QPointF bottomBar(200, 280);
    QTest::newRow("top bar, maximised") << topBar << Qt::WindowMaximized;
    QTest::newRow("top bar, full screen") << topBar << Qt::WindowFullScreen;
    QTest::newRow("bottom bar, maximised") << bottomBar << Qt::WindowMaximized;
    QTest::newRow("bottom bar, full screen") << bottomBar << Qt::WindowFullScreen;
}

// A click on a bar, released where it was pressed, is no drag: a maximised or full-screen
// window keeps its state and its place.
void TestTvwControlBars::clickOnBarKeepsWindowState()
{
    QFETCH(QPointF, at);
    QFETCH(Qt::WindowState, state);

    BarsOverHandles fixture(&m_cursor);
    QVERIFY(fixture.window);
    fixture.window->setWindowState(state);
    QTRY_COMPARE(fixture.window->windowState(), state);
    const QRect before = fixture.windowRect();
    const QPointF pressed = fixture.window->mapToGlobal(at);

    QVERIFY(fixture.sendGlobal(QEvent::MouseButtonPress, pressed));
    fixture.sendGlobal(QEvent::MouseButtonRelease, pressed);
    QCOMPARE(fixture.window->windowState(), state);
    QCOMPARE(fixture.windowRect(), before);
}

QTEST_MAIN(TestTvwControlBars)
#include "tst_tvwcontrolbars.moc"
