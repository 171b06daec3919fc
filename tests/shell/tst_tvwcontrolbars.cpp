#include "TvwConfig.h"
#include "TvwControlBars.h"
#include "TvwCursorHider.h"
#include "TvwPlayingControl.h"
#include "TvwWindowGeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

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

QTEST_MAIN(TestTvwControlBars)
#include "tst_tvwcontrolbars.moc"
