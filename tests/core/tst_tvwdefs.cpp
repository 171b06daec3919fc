/*
 * Checks the enumerations that TvwDefs exposes through its meta-object: the value of each key, the
 * key count and flag status of each enumeration, how a combined playing state tests against masks,
 * and how flag values are named as combinations. It also sends the enumeration types from a worker
 * thread through queued signals, the way the content thread reports to the GUI thread. Each
 * enumeration is looked up by name through enumerator.
 */
#include "TvwDefs.h"

#include <QMetaEnum>
#include <QTest>
#include <QThread>

using namespace Tvwa;

namespace {

// Emits from a worker thread, as the content thread does towards the GUI thread.
class Reporter : public QObject
{
    Q_OBJECT

signals:
    // The parameters are written with their full namespace so that the type names moc records
    // match the registered types used for queued delivery.
    void stateReported(Tvwa::TvwDefs::PlayingStates state);
    void sideReported(Tvwa::TvwDefs::TransitionSide side);
    void containerReported(Tvwa::TvwDefs::MediaContainer container);
};

} // namespace

class TestTvwDefs : public QObject
{
    Q_OBJECT

private slots:
    void enumeratorNames_data();
    void enumeratorNames();
    void enumerationsAreComplete_data();
    void enumerationsAreComplete();
    void combinedStateMatchesEveryMaskOfItsBits_data();
    void combinedStateMatchesEveryMaskOfItsBits();
    void flagEnumerationsNameCombinations();
    void valuesCrossThreadsThroughQueuedSignals();
};

namespace {

// An unknown name gives index -1, and enumerator(-1) returns an invalid QMetaEnum, which the tests
// catch with isValid.
QMetaEnum enumerator(const char* name)
{
    const QMetaObject& metaObject = TvwDefs::staticMetaObject;
    return metaObject.enumerator(metaObject.indexOfEnumerator(name));
}

} // namespace

void TestTvwDefs::enumeratorNames_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

    // Each row is named "Enumeration::Key", for example "PlayingStates::PS_Paused".
    const auto row = [](const char* enumeration, const char* key, int value) {
        QTest::addRow("%s::%s", enumeration, key)
            << QByteArray(enumeration) << QByteArray(key) << value;
    };
    // The playing states are single bits from 1 to 0x40, with PS_Unknown at 0, so they can be
    // combined.
    row("PlayingStates", "PS_Unknown", 0);
    row("PlayingStates", "PS_Ready", 1);
    row("PlayingStates", "PS_Starting", 2);
    row("PlayingStates", "PS_Playing", 4);
    row("PlayingStates", "PS_Pausing", 8);
    row("PlayingStates", "PS_Paused", 0x10);
    row("PlayingStates", "PS_Stopping", 0x20);
    row("PlayingStates", "PS_Stopped", 0x40);
    // TT_Random and MC_New are -1, below every other key of their enumeration.
    row("TransitionTypes", "TT_Random", -1);
    row("TransitionTypes", "TT_None", 0);
    row("TransitionTypes", "TT_Common", 1);
    row("TransitionTypes", "TT_Fade", 2);
    row("TransitionTypes", "TT_Wipe", 3);
    row("TransitionTypes", "TT_Blind", 4);
    row("TransitionTypes", "TT_Slide", 5);
    row("TransitionTypes", "TT_Scroll", 6);
    row("TransitionTypes", "TT_Star", 7);
    row("TransitionTypes", "TT_Circle", 8);
    row("TransitionTypes", "TT_FadeViaColor", 9);
    row("TransitionTypes", "TT_PageCurl", 10);
    row("Directions", "DIR_None", 0);
    row("Directions", "DIR_LeftToRight", 2);
    row("Directions", "DIR_TopToBottom", 4);
    row("Directions", "DIR_RightToLeft", 8);
    row("Directions", "DIR_BottomToTop", 16);
    row("Directions", "DIR_ToInside", 32);
    row("Directions", "DIR_ToOutside", 64);
    row("Directions", "DIR_Curl", 128);
    row("Directions", "DIR_Uncurl", 256);
    // DIR_Random sits at bit 30, far above the other directions (2 to 256), so it cannot clash
    // with any combination of them.
    row("Directions", "DIR_Random", 0x40000000);
    row("TransitionSide", "TS_Head", 1);
    row("TransitionSide", "TS_Tail", 2);
    row("MediaContainer", "MC_New", -1);
    row("MediaContainer", "MC_None", 0);
    row("MediaContainer", "MC_Previous", 1);
    row("MediaContainer", "MC_Current", 2);
    row("MediaContainer", "MC_Next", 3);
}

void TestTvwDefs::enumeratorNames()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(QByteArray, key);
    QFETCH(int, value);

    const QMetaEnum metaEnum = enumerator(enumeration.constData());
    QVERIFY(metaEnum.isValid());
    bool found = false;
    // keyToValue also returns -1 for a missing key, so only found tells TT_Random's -1 apart from
    // an absent key.
    QCOMPARE(metaEnum.keyToValue(key.constData(), &found), value);
    QVERIFY(found);
}

void TestTvwDefs::enumerationsAreComplete_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<bool>("isFlag");

    // The counts equal the rows of enumeratorNames (8, 12, 10, 2 and 5), so every key has its
    // value checked.
    QTest::newRow("playing states") << QByteArray("PlayingStates") << 8 << true;
    QTest::newRow("transition types") << QByteArray("TransitionTypes") << 12 << false;
    QTest::newRow("directions") << QByteArray("Directions") << 10 << true;
    QTest::newRow("transition side") << QByteArray("TransitionSide") << 2 << false;
    QTest::newRow("media container") << QByteArray("MediaContainer") << 5 << false;
}

void TestTvwDefs::enumerationsAreComplete()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(int, keyCount);
    QFETCH(bool, isFlag);

    const QMetaEnum metaEnum = enumerator(enumeration.constData());
    QCOMPARE(metaEnum.keyCount(), keyCount);
    QCOMPARE(metaEnum.isFlag(), isFlag);
}

void TestTvwDefs::combinedStateMatchesEveryMaskOfItsBits_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("matches");

    QTest::newRow("starting") << int(TvwDefs::PS_Starting) << true;
    QTest::newRow("playing") << int(TvwDefs::PS_Playing) << true;
    QTest::newRow("pausing, paused or stopping")
        << int(TvwDefs::PS_Pausing | TvwDefs::PS_Paused | TvwDefs::PS_Stopping) << false;
    QTest::newRow("ready") << int(TvwDefs::PS_Ready) << false;
}

void TestTvwDefs::combinedStateMatchesEveryMaskOfItsBits()
{
    QFETCH(int, mask);
    QFETCH(bool, matches);

    // The screen manager's state while it replaces a playing item.
    const TvwDefs::PlayingStates replacing = TvwDefs::PS_Starting | TvwDefs::PS_Playing;
    // PS_Starting (2) | PS_Playing (4) gives 6.
    QCOMPARE(int(replacing), 6);
    // testAnyFlags is true when any bit of the mask is set in 6: masks 2 and 4 match, while
    // 8|0x10|0x20 = 0x38 and 1 share no bit with it.
    QCOMPARE(replacing.testAnyFlags(TvwDefs::PlayingStates::fromInt(mask)), matches);
}

void TestTvwDefs::flagEnumerationsNameCombinations()
{
    // valueToKeys splits 6 into its keys 2 and 4 and joins them with '|'; in Directions, 6 is also
    // 2|4.
    QCOMPARE(QMetaEnum::fromType<TvwDefs::PlayingStates>().valueToKeys(6),
             QByteArray("PS_Starting|PS_Playing"));
    QCOMPARE(QMetaEnum::fromType<TvwDefs::Directions>().valueToKeys(6),
             QByteArray("DIR_LeftToRight|DIR_TopToBottom"));
}

void TestTvwDefs::valuesCrossThreadsThroughQueuedSignals()
{
    QThread worker;
    Reporter reporter;
    reporter.moveToThread(&worker);
    worker.start();

    TvwDefs::PlayingStates receivedState;
    TvwDefs::TransitionSide receivedSide = TvwDefs::TS_Head;
    TvwDefs::MediaContainer receivedContainer = TvwDefs::MC_None;
    int deliveries = 0;
    connect(
        &reporter, &Reporter::stateReported, this,
        [&](TvwDefs::PlayingStates state) {
            // The receiver is this, so the queued call runs on the test's thread, not on the
            // worker that emitted.
            QCOMPARE(QThread::currentThread(), thread());
            receivedState = state;
            ++deliveries;
        },
        Qt::QueuedConnection);
    connect(
        &reporter, &Reporter::sideReported, this,
        [&](TvwDefs::TransitionSide side) {
            receivedSide = side;
            ++deliveries;
        },
        Qt::QueuedConnection);
    connect(
        &reporter, &Reporter::containerReported, this,
        [&](TvwDefs::MediaContainer container) {
            receivedContainer = container;
            ++deliveries;
        },
        Qt::QueuedConnection);

    // The queued invoke runs the emits on the worker's event loop, so each signal crosses from the
    // worker thread to this thread.
    QMetaObject::invokeMethod(
        &reporter,
        [&reporter] {
            emit reporter.stateReported(TvwDefs::PS_Starting | TvwDefs::PS_Playing);
            emit reporter.sideReported(TvwDefs::TS_Tail);
            emit reporter.containerReported(TvwDefs::MC_New);
        },
        Qt::QueuedConnection);

    // QTRY_COMPARE spins this thread's event loop, which lets the three queued deliveries run
    // before the values are checked.
    QTRY_COMPARE(deliveries, 3);
    QCOMPARE(receivedState, TvwDefs::PS_Starting | TvwDefs::PS_Playing);
    QCOMPARE(receivedSide, TvwDefs::TS_Tail);
    QCOMPARE(receivedContainer, TvwDefs::MC_New);

    // The worker is stopped and joined before reporter, which lives on it, is destroyed at the end
    // of the scope.
    worker.quit();
    worker.wait();
}

QTEST_GUILESS_MAIN(TestTvwDefs)
#include "tst_tvwdefs.moc"
