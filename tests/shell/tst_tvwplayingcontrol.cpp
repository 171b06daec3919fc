/*
 * Tests TvwPlayingControl's own playing state with no screen behind it: which start, pause and
 * stop calls take effect, how the current media path becomes the text shown, when the splash
 * screen is told to hide, and whether starting hides the cursor. Each test builds its own
 * TvwCursorHider and control, with a TvwConfig added only where the cursor setting matters.
 */
#include "TvwConfig.h"
#include "TvwCursorHider.h"
#include "TvwMediaInfo.h"
#include "TvwPlayingControl.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Tvwa;

namespace {

// The operations are stored as plain ints so a QList<int> can serve as a QTest column.
enum Operation { Start, Pause, Stop };

// Any value other than Start or Pause runs stopAll.
void run(TvwPlayingControl& control, int operation)
{
    if (operation == Start)
        control.startAll();
    else if (operation == Pause)
        control.pauseAll();
    else
        control.stopAll();
}

} // namespace

// The manager's own playing state before any screen exists, as the bars and the play
// button drive it.
class TestTvwPlayingControl : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void currentMediaUri_data();
    void currentMediaUri();
    void splashHidesOnceForTheFirstItem();
    void statusIsZeroWithoutScreen();
    void startHidesCursorWhenSet_data();
    void startHidesCursorWhenSet();
};

// The rows expect 0x00 before any start, 0x04 after a start, 0x10 after a pause and 0x40 after a
// stop. Only calls that change the state emit a signal: Start, Stop, Stop ends at 0x40 with 2
// signals.
void TestTvwPlayingControl::transitions_data()
{
    QTest::addColumn<QList<int>>("operations");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("signalCount");

    QTest::newRow("never started: start plays") << QList<int>{Start} << 0x04 << 1;
    QTest::newRow("pause while never started does nothing") << QList<int>{Pause} << 0x00 << 0;
    QTest::newRow("stop while never started does nothing") << QList<int>{Stop} << 0x00 << 0;
    QTest::newRow("start twice: the second does nothing") << QList<int>{Start, Start} << 0x04 << 1;
    QTest::newRow("pause while playing") << QList<int>{Start, Pause} << 0x10 << 2;
    QTest::newRow("stop while paused") << QList<int>{Start, Pause, Stop} << 0x40 << 3;
    QTest::newRow("stop while stopped does nothing") << QList<int>{Start, Stop, Stop} << 0x40 << 2;
    QTest::newRow("pause while stopped does nothing")
        << QList<int>{Start, Stop, Pause} << 0x40 << 2;
    QTest::newRow("start after stop") << QList<int>{Start, Stop, Start} << 0x04 << 3;
    QTest::newRow("start after pause") << QList<int>{Start, Pause, Start} << 0x04 << 3;
}

// Counts the signals of all three kinds together, so the rows fix how many calls took effect, not
// which signals were emitted.
void TestTvwPlayingControl::transitions()
{
    QFETCH(QList<int>, operations);
    QFETCH(int, state);
    QFETCH(int, signalCount);

    TvwCursorHider cursor;
    TvwPlayingControl control(nullptr, &cursor);
    QSignalSpy started(&control, &TvwPlayingControl::started);
    QSignalSpy paused(&control, &TvwPlayingControl::paused);
    QSignalSpy stopped(&control, &TvwPlayingControl::stopped);
    for (const int operation : std::as_const(operations))
        run(control, operation);
    QCOMPARE(control.playingState(), state);
    QCOMPARE(started.size() + paused.size() + stopped.size(), signalCount);
}

// File URLs, with the scheme in any case, become percent-decoded local paths. Plain paths and web
// addresses are kept as they are. The built-in qrc logo gives an empty text.
void TestTvwPlayingControl::currentMediaUri_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("uri");

    QTest::newRow("file URL") << "file:///media/a.png"
                              << "/media/a.png";
    QTest::newRow("file URL in capitals") << "FILE:///media/b.png"
                                          << "/media/b.png";
    QTest::newRow("encoded space") << "file:///media/two%20words.png"
                                   << "/media/two words.png";
    QTest::newRow("plain path") << "/media/c.png"
                                << "/media/c.png";
    QTest::newRow("web address stays") << "https://example.org/x"
                                       << "https://example.org/x";
    QTest::newRow("built-in logo shows nothing") << "qrc:///images/tessaview_a08.svg"
                                                 << "";
}

void TestTvwPlayingControl::currentMediaUri()
{
    QFETCH(QString, path);
    QFETCH(QString, uri);

    TvwCursorHider cursor;
    TvwPlayingControl control(nullptr, &cursor);
    QSignalSpy changed(&control, &TvwPlayingControl::currentMediaUriChanged);
    const TvwMediaInfo::Pointer node = TvwMediaInfo::create();
    node->setPath(path);
    // The same item is passed twice, so an unchanged text must not emit a second time.
    control.onCurrentMediaItemChanged(node);
    control.onCurrentMediaItemChanged(node);
    QCOMPARE(control.currentMediaUri(), uri);
    // The text starts empty, so an empty one is no change.
    QCOMPARE(changed.size(), uri.isEmpty() ? 0 : 1);
}

// An empty pointer first must not count as the first item. After that, three items, one of them a
// repeat, still hide the splash only once.
void TestTvwPlayingControl::splashHidesOnceForTheFirstItem()
{
    TvwCursorHider cursor;
    TvwPlayingControl control(nullptr, &cursor);
    QSignalSpy hide(&control, &TvwPlayingControl::hideSplashScreen);
    control.onCurrentMediaItemChanged({});
    QCOMPARE(hide.size(), 0);
    for (const char* path : {"/media/1.png", "/media/2.png", "/media/1.png"}) {
        const TvwMediaInfo::Pointer node = TvwMediaInfo::create();
        node->setPath(QString::fromLatin1(path));
        control.onCurrentMediaItemChanged(node);
    }
    QCOMPARE(hide.size(), 1);
}

// With no screen, screenState is 0 and isPaused is false even after startAll.
void TestTvwPlayingControl::statusIsZeroWithoutScreen()
{
    TvwCursorHider cursor;
    TvwPlayingControl control(nullptr, &cursor);
    control.startAll();
    QCOMPARE(control.screenState(), 0);
    QVERIFY(!control.isPaused());
}

// Each row gives the hide-cursor setting and a sequence that ends with a start.
void TestTvwPlayingControl::startHidesCursorWhenSet_data()
{
    QTest::addColumn<bool>("hideCursor");
    QTest::addColumn<QList<int>>("operations");

    QTest::newRow("first start, set") << true << QList<int>{Start};
    QTest::newRow("first start, not set") << false << QList<int>{Start};
    QTest::newRow("start after pause, set") << true << QList<int>{Start, Pause, Start};
    QTest::newRow("start after stop, set") << true << QList<int>{Start, Stop, Start};
    QTest::newRow("start after stop, not set") << false << QList<int>{Start, Stop, Start};
}

// A start from the socket or the schedule passes no bars: starting playback hides the cursor
// itself.
void TestTvwPlayingControl::startHidesCursorWhenSet()
{
    QFETCH(bool, hideCursor);
    QFETCH(QList<int>, operations);

    TvwConfig config;
    config.setHideCursor(hideCursor);
    TvwCursorHider cursor;
    TvwPlayingControl control(nullptr, &cursor);
    control.setConfig(&config);
    // The cursor is shown before every operation, so the final check sees only what the last start
    // did.
    for (const int operation : std::as_const(operations)) {
        // Shown in between, as a pointer move over the window shows it.
        cursor.show();
        run(control, operation);
    }
    // The cursor ends hidden exactly when the setting is on.
    QCOMPARE(cursor.isHidden(), hideCursor);
}

QTEST_MAIN(TestTvwPlayingControl)
#include "tst_tvwplayingcontrol.moc"
