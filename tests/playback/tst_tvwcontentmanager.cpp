/*
 * Drives the content manager through whole playback scenarios, using a screen manager double, a
 * fake timer source and empty files in a temporary folder. The double records the exchange between
 * the content and the screen as event strings such as "create", "created", "next", "current",
 * "start" and "started", each followed by the item's label. The fake timers record every arming by
 * name, mainly "preload" and "nextItem". Because the content runs on its own thread, each step
 * waits for an event with QTRY before it advances the fake clock. With the 10000 ms display time
 * set in init(), the next item is prepared after half of that time and switched to once the rest
 * has passed.
 */
#include "FakeTimerSource.h"
#include "ScreenManagerDouble.h"

#include "TvwConfig.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

// Generous: a loaded machine may run the content thread late.
constexpr int WaitLimit = 30000;

} // namespace

// Registers the failure report enum so that it can serve as a QTest data column in
// showsGoodItemsPastATailOfBrokenOnes.
Q_DECLARE_METATYPE(ScreenManagerDouble::FailureReport)

class TestTvwContentManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runsOneCycleInOrder_data();
    void runsOneCycleInOrder();
    void holdsBlankItemForItsOwnTime_data();
    void holdsBlankItemForItsOwnTime();
    void timesItems_data();
    void timesItems();
    void leavesPreloadToItsTimeOnStaleReports_data();
    void leavesPreloadToItsTimeOnStaleReports();
    void switchesVideoAtItsEndOnceNextIsReady();
    void switchesVideoThatEndsBeforeNextIsReady();
    void switchesOnceOnRepeatedVideoEnd();
    void followsDurationRuleChangedDuringPlay_data();
    void followsDurationRuleChangedDuringPlay();
    void appliesSettingsChangedDuringPlayAtNextItem();
    void movesOnFromFailingCurrentVideo_data();
    void movesOnFromFailingCurrentVideo();
    void excludesPausesFromChangeDelay();
    void holdsPauseWhileNextItemIsPrepared_data();
    void holdsPauseWhileNextItemIsPrepared();
    void holdsPauseWhenItemStopsWhileNextIsPrepared_data();
    void holdsPauseWhenItemStopsWhileNextIsPrepared();
    void creditsLateStartUpToSwitchLatency_data();
    void creditsLateStartUpToSwitchLatency();
    void keepsRequestsMadeWhileResuming_data();
    void keepsRequestsMadeWhileResuming();
    void restartsAfterStop();
    void appliesFolderChangeAtOnceWhilePlaying();
    void appliesTwoQuickFolderChangesAtOnce();
    void defersFolderChangeWhilePaused();
    void switchesFolderOnScheduleEntryChange();
    void skipsFailingItems();
    void showsGoodItemsPastATailOfBrokenOnes_data();
    void showsGoodItemsPastATailOfBrokenOnes();
    void playsBlankForEmptyOrMissingFolder_data();
    void playsBlankForEmptyOrMissingFolder();
    void followsFolderThatDisappearsAndReturns();

private:
    static void displayTimes();
    [[nodiscard]] QString contentPath(const QString& name = {}) const;
    [[nodiscard]] QString otherPath(const QString& name = {}) const;
    void addFiles(const QString& folder, const QStringList& names);
    void playLogoUntilReady(const QString& label);
    void startAndPlay(const QString& label);
    void playVideoUntilNextReady();
    [[nodiscard]] bool hasEvent(const QString& event) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TvwConfig> m_config;
    std::shared_ptr<FakeTimerSource> m_timers;
    std::unique_ptr<ScreenManagerDouble> m_screen;
};

void TestTvwContentManager::initTestCase()
{
    // Debug output from the default category is switched off for the whole run, which keeps it out
    // of the test log.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestTvwContentManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("content"));
    QVERIFY(QDir(m_dir->path()).mkdir("other"));
    m_config = std::make_unique<TvwConfig>();
    // The settings point at the empty content folder; each test adds files or changes the folder
    // before starting.
    m_config->setDataDirPath(contentPath());
    m_config->setDuration(10000);
    // The timer source is shared with the screen double, so advancing it here moves the content's
    // clock.
    m_timers = std::make_shared<FakeTimerSource>();
    m_screen = std::make_unique<ScreenManagerDouble>(m_config.get(), m_timers, contentPath());
}

void TestTvwContentManager::cleanup()
{
    // The screen double goes first because it was handed the config pointer and the timers, so it
    // must not outlive the config.
    m_screen.reset();
    m_timers.reset();
    m_config.reset();
    m_dir.reset();
}

QString TestTvwContentManager::contentPath(const QString& name) const
{
    // An empty name gives the folder itself.
    return m_dir->filePath(QStringLiteral("content/") + name);
}

QString TestTvwContentManager::otherPath(const QString& name) const
{
    return m_dir->filePath(QStringLiteral("other/") + name);
}

void TestTvwContentManager::addFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        // Each file is created empty; the tests go by the names alone.
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

bool TestTvwContentManager::hasEvent(const QString& event) const
{
    return m_screen->events().contains(event);
}

// Starts the content and plays the logo for its 2000 ms, by when the given item is ready to
// follow it.
void TestTvwContentManager::playLogoUntilReady(const QString& label)
{
    m_screen->setupContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started logo"), WaitLimit);
    m_screen->settle();
    m_timers->advance(2000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next " + label), WaitLimit);
    m_screen->settle();
}

// Plays past the logo until the given item has started.
void TestTvwContentManager::startAndPlay(const QString& label)
{
    playLogoUntilReady(label);
    // The logo's 2000 ms were all advanced in playLogoUntilReady, so no further time is given for
    // the switch.
    m_timers->advance(0);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started " + label), WaitLimit);
    m_screen->settle();
    // Events up to the start are dropped, so the calling test sees only what follows.
    m_screen->clearEvents();
}

void TestTvwContentManager::displayTimes()
{
    // Rows shared by tests that must behave the same for any display time, from 3 s up to a day.
    QTest::addColumn<int>("duration");

    QTest::newRow("display time 3 s") << 3000;
    QTest::newRow("display time 10 s") << 10000;
    QTest::newRow("display time 60 s") << 60000;
    QTest::newRow("display time 600 s") << 600000;
    QTest::newRow("display time a day") << 86400000;
}

void TestTvwContentManager::runsOneCycleInOrder_data()
{
    displayTimes();
}

// The logo keeps its own 2000 ms whatever the display time: the first item is prepared from
// half of them on and follows when they are over.
void TestTvwContentManager::runsOneCycleInOrder()
{
    QFETCH(int, duration);
    // The logo's 2000 ms split into 1000 ms before the first item is prepared and 1000 ms after
    // it.
    constexpr int preload = 1000;
    constexpr int logoRest = 1000;
    addFiles(contentPath(), {"a.jpg", "b.jpg"});
    m_config->setDuration(duration);

    m_screen->setupContent();
    // The whole logo cycle, in the order the exchange must run.
    const QStringList logoCycle{"create logo",  "created logo", "next logo",
                                "current logo", "start logo",   "started logo"};
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->events(), logoCycle, WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(m_timers->lastInterval("preload"), preload, WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Playing),
                              WaitLimit);
    m_screen->clearEvents();

    m_timers->advance(preload);
    QTRY_COMPARE_WITH_TIMEOUT(m_timers->lastInterval("nextItem"), logoRest, WaitLimit);
    m_screen->settle();
    QCOMPARE(m_screen->events(), (QStringList{"create a.jpg", "created a.jpg", "next a.jpg"}));

    m_timers->advance(logoRest);
    // Six events: the three from the preload step plus the three from the switch.
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->events().size(), 6, WaitLimit);
    QCOMPARE(m_screen->events().mid(3),
             (QStringList{"current a.jpg", "start a.jpg", "started a.jpg"}));
}

void TestTvwContentManager::holdsBlankItemForItsOwnTime_data()
{
    displayTimes();
}

// A folder with nothing to play shows the blank item; what is put in meanwhile is read when
// the blank item's own 2000 ms are half over and follows when they are over.
void TestTvwContentManager::holdsBlankItemForItsOwnTime()
{
    QFETCH(int, duration);
    m_config->setDuration(duration);

    m_screen->setupContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started blank"), WaitLimit);
    m_screen->settle();
    addFiles(contentPath(), {"a.jpg"});
    // Half of the blank item's own 2000 ms, whatever the display time.
    QCOMPARE(m_timers->lastInterval("preload"), 1000);

    m_timers->advance(1000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next a.jpg"), WaitLimit);
    m_screen->settle();
    // The other half of the blank item's 2000 ms passes before a.jpg follows.
    QCOMPARE(m_timers->lastInterval("nextItem"), 1000);
    m_timers->advance(1000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started a.jpg"), WaitLimit);
}

void TestTvwContentManager::timesItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownDuration");
    QTest::addColumn<bool>("nameTokens");
    QTest::addColumn<int>("preload");
    QTest::addColumn<int>("changeDelay");

    // Settings time 10000 ms; videos report 8000 ms; the delay is taken when the next item is
    // ready, that is once the preload time has passed.
    QTest::newRow("image plays the settings time") << "a.jpg" << false << true << 5000 << 5000;
    QTest::newRow("image named 4 s") << "a@t4.jpg" << false << true << 2000 << 2000;
    QTest::newRow("name token ignored when switched off")
        << "a@t4.jpg" << false << false << 5000 << 5000;
    // A negative time token prepares the next item at once (preload 0) and then waits the full
    // 10000 ms settings time.
    QTest::newRow("image named t-2 plays the settings time")
        << "a@t-2.jpg" << false << true << 0 << 10000;
    // An 8000 ms video that ends itself is prepared for after half of 8000 ms, and gets no delay
    // because its end does the switch.
    QTest::newRow("video with own duration ends itself") << "a.mp4" << true << true << 4000 << 0;
    QTest::newRow("video plays the settings time") << "a.mp4" << false << true << 5000 << 5000;
    // The name's 15 s win over the video's own 8000 ms, and half of 15000 ms gives 7500 ms for
    // each step.
    QTest::newRow("video named 15 s keeps its time despite own duration")
        << "a@t15.mp4" << true << true << 7500 << 7500;
    // Own duration is off, yet the negative token leaves the video to end itself, just as in the
    // own-duration row.
    QTest::newRow("video named t-2 ends itself") << "a@t-2.mp4" << false << true << 4000 << 0;
}

void TestTvwContentManager::timesItems()
{
    QFETCH(QString, name);
    QFETCH(bool, ownDuration);
    QFETCH(bool, nameTokens);
    QFETCH(int, preload);
    QFETCH(int, changeDelay);
    addFiles(contentPath(), {name, "z.jpg"});
    m_config->setVideoUseOwnDuration(ownDuration);
    m_config->setExtractingDurationEmbeddedInName(nameTokens);
    // Every video in the double reports this length.
    m_screen->setVideoDuration(8000);

    startAndPlay(name);
    QCOMPARE(m_timers->lastInterval("preload"), preload);

    m_timers->advance(preload);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    // The change delay is armed once z.jpg is ready; the rows give it as what is left of the
    // item's time after the preload.
    QCOMPARE(m_timers->lastInterval("nextItem"), changeDelay);
}

void TestTvwContentManager::leavesPreloadToItsTimeOnStaleReports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("forPlayingItem");

    QTest::newRow("late next-item report for the playing item") << "next" << true;
    QTest::newRow("next-item report for a node never asked for") << "next" << false;
    QTest::newRow("late current-item report for the playing item") << "current" << true;
    QTest::newRow("current-item report for a node never asked for") << "current" << false;
}

// The screen answers a request late or twice: such a report must not bring the next item's
// preparation forward, which with a long display time would hold an item ready for hours.
void TestTvwContentManager::leavesPreloadToItsTimeOnStaleReports()
{
    QFETCH(QString, report);
    QFETCH(bool, forPlayingItem);
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    startAndPlay("a.jpg");
    QCOMPARE(m_timers->lastInterval("preload"), 5000);
    // The number of armings so far; a stale report must add none.
    const qsizetype armings = m_timers->armings().size();

    const ScreenManagerDouble::Node node =
        forPlayingItem ? m_screen->current() : TvwMediaInfo::create();
    if (report == "next")
        emit m_screen->nextMediaItemChanged(node, false);
    else
        emit m_screen->currentMediaItemChanged(node);
    m_screen->settle();
    QCOMPARE(m_timers->armings().size(), armings);

    // The preload still fires at its own 5000 ms: nothing has happened at 4999 ms, and the next
    // item comes at 5000 ms.
    m_timers->advance(4999);
    m_screen->settle();
    QVERIFY(!hasEvent("create z.jpg"));
    m_timers->advance(1);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    // Whatever change delay was armed is played out, to show that the cycle goes on.
    m_timers->advance(m_timers->lastInterval("nextItem"));
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
}

// Plays an 8000 ms video whose end decides, until the still after it is ready.
void TestTvwContentManager::playVideoUntilNextReady()
{
    addFiles(contentPath(), {"v.mp4", "z.jpg"});
    m_config->setVideoUseOwnDuration(true);
    m_screen->setVideoDuration(8000);
    startAndPlay("v.mp4");
    // Half of the 8000 ms video.
    m_timers->advance(4000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
}

void TestTvwContentManager::switchesVideoAtItsEndOnceNextIsReady()
{
    playVideoUntilNextReady();
    // The change delay for a video that ends itself is zero, yet letting it pass switches nothing;
    // only the video's end does.
    m_timers->advance(0);
    m_screen->settle();
    QVERIFY(!hasEvent("current z.jpg"));

    m_screen->endCurrentVideo();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
}

void TestTvwContentManager::switchesVideoThatEndsBeforeNextIsReady()
{
    addFiles(contentPath(), {"v.mp4", "z.jpg"});
    m_config->setVideoUseOwnDuration(true);
    m_screen->setVideoDuration(8000);
    startAndPlay("v.mp4");

    // The video ends before the preload time is up, and the content must not ask the screen to
    // show no item in the meantime.
    m_screen->endCurrentVideo();
    m_screen->settle();
    QVERIFY(!hasEvent("current (none)"));

    // Once the next item is ready at 4000 ms it follows at once, since the end has already passed.
    m_timers->advance(4000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
    QVERIFY(!hasEvent("current (none)"));
}

// A player may report one end twice (its own pause before the end, then the stream's end): the
// screen is asked for the next item once.
void TestTvwContentManager::switchesOnceOnRepeatedVideoEnd()
{
    playVideoUntilNextReady();
    m_screen->endCurrentVideo();
    // The second end report must not start another switch.
    m_screen->endCurrentVideo();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
    m_screen->settle();
    QCOMPARE(m_screen->events().count("current z.jpg"), 1);
}

void TestTvwContentManager::followsDurationRuleChangedDuringPlay_data()
{
    QTest::addColumn<bool>("ownAtStart");
    QTest::addColumn<bool>("timeUpBeforeChange");
    QTest::addColumn<bool>("videoEnds");

    // In each row the rule is flipped once; videoEnds tells whether the switch must still wait for
    // the video's end.
    QTest::newRow("own end switched off before the time is up") << true << false << false;
    // The zero change delay has already passed under the old rule, so the end is still awaited
    // after the flip.
    QTest::newRow("own end switched off while waiting for the end") << true << true << true;
    // Switched on before the next item is ready, the new rule makes the video's end decide.
    QTest::newRow("own end switched on during play") << false << false << true;
}

void TestTvwContentManager::followsDurationRuleChangedDuringPlay()
{
    QFETCH(bool, ownAtStart);
    QFETCH(bool, timeUpBeforeChange);
    QFETCH(bool, videoEnds);
    addFiles(contentPath(), {"v.mp4", "z.jpg"});
    m_config->setVideoUseOwnDuration(ownAtStart);
    m_screen->setVideoDuration(8000);
    startAndPlay("v.mp4");

    // 4000 ms when own duration is on at the start (half of the 8000 ms video), otherwise 5000 ms
    // (half of the display time).
    const int preload = m_timers->lastInterval("preload");
    if (timeUpBeforeChange) {
        m_timers->advance(preload);
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
        m_screen->settle();
        // Fires the zero change delay under the old rule, which leaves the video waiting for its
        // end.
        m_timers->advance(0);
        m_screen->settle();
    }
    m_config->setVideoUseOwnDuration(!ownAtStart);
    if (!timeUpBeforeChange) {
        m_timers->advance(preload);
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
        m_screen->settle();
    }
    // Plays out whatever change delay the rule in force at that point armed.
    m_timers->advance(m_timers->lastInterval("nextItem"));
    m_screen->settle();
    if (videoEnds) {
        QVERIFY(!hasEvent("current z.jpg"));
        m_screen->endCurrentVideo();
    }
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
}

// The settings are changed here, on the GUI thread, while the content thread plays a.jpg: the
// walk to the next item and that item's time follow the new values.
void TestTvwContentManager::appliesSettingsChangedDuringPlayAtNextItem()
{
    // An item in a subfolder, reached only once the depth is raised to 2.
    QVERIFY(QDir(contentPath()).mkdir("sub"));
    addFiles(contentPath(), {"a.jpg", "sub/b.jpg", "z.jpg"});
    startAndPlay("a.jpg");
    QCOMPARE(m_timers->lastInterval("preload"), 5000);

    // Both changes land while a.jpg is playing.
    m_config->setDirectoryHierarchyDepth(2);
    m_config->setDuration(4000);
    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next sub/b.jpg"), WaitLimit);
    m_screen->settle();
    // a.jpg has already played 5000 ms, more than the new 4000 ms, so the change delay is zero.
    QCOMPARE(m_timers->lastInterval("nextItem"), 0);

    m_timers->advance(0);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started sub/b.jpg"), WaitLimit);
    m_screen->settle();
    // sub/b.jpg is prepared after half of the new 4000 ms.
    QCOMPARE(m_timers->lastInterval("preload"), 2000);
}

void TestTvwContentManager::movesOnFromFailingCurrentVideo_data()
{
    QTest::addColumn<bool>("nextReady");

    QTest::newRow("next item ready") << true;
    QTest::newRow("next item not prepared yet") << false;
}

void TestTvwContentManager::movesOnFromFailingCurrentVideo()
{
    QFETCH(bool, nextReady);
    addFiles(contentPath(), {"v.mp4", "z.jpg"});
    m_config->setVideoUseOwnDuration(true);
    m_screen->setVideoDuration(8000);
    startAndPlay("v.mp4");
    if (nextReady) {
        m_timers->advance(4000);
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
        m_screen->settle();
    }
    // The spy is made just before the failure, so it counts only that one error.
    QSignalSpy errors(m_screen.get(), &ScreenManagerDouble::contentErrorOccured);

    m_screen->failCurrentItem();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
    QCOMPARE(errors.size(), 1);
    // The error names the failed file by its native path.
    QVERIFY(errors.at(0).at(0).toString().contains(QDir::toNativeSeparators(contentPath("v.mp4"))));
}

void TestTvwContentManager::excludesPausesFromChangeDelay()
{
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    startAndPlay("a.jpg");

    // 2000 ms into a.jpg's 5000 ms preload.
    m_timers->advance(2000);
    emit m_screen->pauseContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("pause a.jpg"), WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused),
                              WaitLimit);
    // A pause stops the preload timer.
    QVERIFY(!m_timers->isActive("preload"));

    // Time that passes while paused must not count towards the item.
    m_timers->advance(4000);
    emit m_screen->startContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started a.jpg"), WaitLimit);
    m_screen->settle();
    const QList<FakeTimerSource::Arming> armings = m_timers->armings();
    QVERIFY(armings.size() >= 2);
    // The arming before the last is 3000 ms: the 5000 ms preload less the 2000 ms already played.
    QCOMPARE(armings.at(armings.size() - 2).interval, 3000);
    QCOMPARE(m_timers->lastInterval("preload"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Playing),
                              WaitLimit);

    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    // 10000 ms less the 7000 ms played; the 4000 ms paused do not count.
    QCOMPARE(m_timers->lastInterval("nextItem"), 3000);
}

void TestTvwContentManager::holdsPauseWhileNextItemIsPrepared_data()
{
    QTest::addColumn<int>("playedAfterPreload");
    QTest::addColumn<int>("leftAtResume");
    // Played before the pause: 5000 + 1000 = 6000 ms, which leaves 4000 ms. In the second row,
    // 5000 + 7000 is past 10000, so nothing is left.
    QTest::newRow("time left") << 1000 << 4000;
    QTest::newRow("time up before the pause") << 7000 << 0;
}

// A pause that comes while the next item is being prepared holds: the item that is ready
// during the pause waits for the resume, and then for what is left of the display time.
void TestTvwContentManager::holdsPauseWhileNextItemIsPrepared()
{
    QFETCH(int, playedAfterPreload);
    QFETCH(int, leftAtResume);
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    startAndPlay("a.jpg");
    // Holds the screen's creation of the next item, so that the pause arrives while that item is
    // being prepared.
    m_screen->holdCreations();
    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("create z.jpg"), WaitLimit);
    m_timers->advance(playedAfterPreload);
    emit m_screen->pauseContent();
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused),
                              WaitLimit);

    m_screen->releaseCreation();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    // Ready during the pause, the next item gets no change delay yet.
    QVERIFY(!m_timers->isActive("nextItem"));
    // 20000 ms while paused, twice the display time, still bring no switch.
    m_timers->advance(20000);
    m_screen->settle();
    QVERIFY(!hasEvent("current z.jpg"));
    QCOMPARE(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused));

    emit m_screen->startContent();
    // With no time left the switch may already have happened, so either case ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(m_timers->isActive("nextItem") || hasEvent("started z.jpg"),
                             WaitLimit);
    // 10000 ms less what was played before the pause.
    QCOMPARE(m_timers->lastInterval("nextItem"), leftAtResume);
    m_timers->advance(leftAtResume);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
}

void TestTvwContentManager::holdsPauseWhenItemStopsWhileNextIsPrepared_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fails");

    QTest::newRow("video ends") << "v.mp4" << false;
    QTest::newRow("video fails") << "v.mp4" << true;
    QTest::newRow("still fails") << "a.jpg" << true;
}

// The current item ends or fails during a pause that came while the next item was being
// prepared: the next item, once ready, waits for the resume instead of replacing what the
// user paused on, and follows after the resume within the paused item's time.
void TestTvwContentManager::holdsPauseWhenItemStopsWhileNextIsPrepared()
{
    QFETCH(QString, name);
    QFETCH(bool, fails);
    addFiles(contentPath(), {name, "z.jpg"});
    // Own duration is on, so the video's end really stops the item; the still can stop only by
    // failing.
    m_config->setVideoUseOwnDuration(true);
    m_screen->setVideoDuration(8000);
    startAndPlay(name);
    m_screen->holdCreations();
    m_timers->advance(m_timers->lastInterval("preload"));
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("create z.jpg"), WaitLimit);
    emit m_screen->pauseContent();
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused),
                              WaitLimit);
    // The stop comes while paused, after creation of the next item has begun.
    if (fails)
        m_screen->failCurrentItem();
    else
        m_screen->endCurrentVideo();
    m_screen->settle();

    m_screen->releaseCreation();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    m_timers->advance(20000);
    m_screen->settle();
    QVERIFY2(!hasEvent("current z.jpg"), "the next item replaced the paused one");
    QCOMPARE(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused));

    emit m_screen->startContent();
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Playing),
                              WaitLimit);
    // Advances in 1000 ms steps, at most the 10000 ms display time, until z.jpg has started. This
    // shows the switch comes within the paused item's time.
    for (int played = 0; played < 10000 && !hasEvent("started z.jpg"); played += 1000) {
        m_timers->advance(1000);
        m_screen->settle();
    }
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
}

void TestTvwContentManager::creditsLateStartUpToSwitchLatency_data()
{
    QTest::addColumn<int>("late");
    QTest::addColumn<int>("changeDelay");

    // Settings time 10000 ms; the delay is taken 5000 ms after the start report.
    QTest::newRow("reported at once") << 0 << 5000;
    // Under the 50 ms cap the whole delay counts: 5000 - 30 = 4970.
    QTest::newRow("reported 30 ms late: all of it counts") << 30 << 4970;
    QTest::newRow("reported 50 ms late: all of it counts") << 50 << 4950;
    // 800 ms late is credited only the 50 ms cap: 5000 - 50 = 4950.
    QTest::newRow("reported 800 ms late: 50 ms count") << 800 << 4950;
}

// The way from the switch request to the start report counts towards the item's time only up
// to the switch latency: a slow switch neither lengthens the item nor eats its time.
void TestTvwContentManager::creditsLateStartUpToSwitchLatency()
{
    QFETCH(int, late);
    QFETCH(int, changeDelay);
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    playLogoUntilReady("a.jpg");

    // Holds the start report so that fake time can pass between the switch request and the report.
    m_screen->holdStarts();
    m_timers->advance(0);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("start a.jpg"), WaitLimit);
    m_screen->settle();
    // The lateness passes on the fake clock before the report is released.
    m_timers->advance(late);
    m_screen->releaseStart();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started a.jpg"), WaitLimit);
    m_screen->settle();
    // The preload is still the full 5000 ms; the credit shows only in the change delay.
    QCOMPARE(m_timers->lastInterval("preload"), 5000);

    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    QCOMPARE(m_timers->lastInterval("nextItem"), changeDelay);
}

void TestTvwContentManager::keepsRequestsMadeWhileResuming_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<TvwDefs::PlayingStates>("state");

    // Each row lists the requests sent after the first start, and the expected final state follows
    // the last of them.
    QTest::newRow("pause") << QStringList{"pause"} << TvwDefs::PlayingStates(TvwDefs::PS_Paused);
    QTest::newRow("pause, start") << QStringList{"pause", "start"}
                                  << TvwDefs::PlayingStates(TvwDefs::PS_Playing);
    QTest::newRow("start") << QStringList{"start"} << TvwDefs::PlayingStates(TvwDefs::PS_Playing);
}

// The paused item is asked to go on, and more requests reach the content before the item has
// reported its start: the last of them holds, and the item is asked to go on only once.
void TestTvwContentManager::keepsRequestsMadeWhileResuming()
{
    QFETCH(QStringList, requests);
    QFETCH(TvwDefs::PlayingStates, state);

    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    startAndPlay("a.jpg");
    emit m_screen->pauseContent();
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused),
                              WaitLimit);
    m_screen->settle();
    m_screen->clearEvents();

    // This thread answers the start request only once it is back in its event loop.
    emit m_screen->startContent();
    // These reach the content while the item has not yet answered the first request to go on.
    for (const QString& request : requests) {
        if (request == "pause")
            emit m_screen->pauseContent();
        else
            emit m_screen->startContent();
    }
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started a.jpg"), WaitLimit);
    m_screen->settle();
    QCOMPARE(m_screen->contentState(), state);
    // Only one request to go on reaches the item, however many starts were sent.
    QCOMPARE(m_screen->events().count("start a.jpg"), 1);
    QCOMPARE(hasEvent("pause a.jpg"), state == TvwDefs::PS_Paused);
    // The preload timer runs only if the content ended up playing.
    QCOMPARE(m_timers->isActive("preload"), state == TvwDefs::PS_Playing);
}

void TestTvwContentManager::restartsAfterStop()
{
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    startAndPlay("a.jpg");

    // Stopping also stops the preload timer.
    emit m_screen->stopContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("stop a.jpg"), WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Stopped),
                              WaitLimit);
    QVERIFY(!m_timers->isActive("preload"));

    emit m_screen->startContent();
    // A start after a stop creates a.jpg again, the first item of the folder.
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("created a.jpg"), WaitLimit);
    m_screen->settle();
    m_timers->advance(0);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next z.jpg"), WaitLimit);
    m_screen->settle();
    m_timers->advance(m_timers->lastInterval("nextItem"));
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started z.jpg"), WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Playing),
                              WaitLimit);
}

void TestTvwContentManager::appliesFolderChangeAtOnceWhilePlaying()
{
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    addFiles(otherPath(), {"b.jpg"});
    startAndPlay("a.jpg");

    m_config->setDataDirPath(otherPath());
    // Labels are relative to the content folder the double was made with, hence "../other".
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started ../other/b.jpg"), WaitLimit);

    // The same folder again changes nothing.
    m_screen->clearEvents();
    // The same folder, written with native separators and a trailing separator, counts as
    // unchanged, so no event follows.
    m_config->setDataDirPath(QDir::toNativeSeparators(otherPath() + "/"));
    m_screen->settle();
    QVERIFY(m_screen->events().isEmpty());
}

// The second change comes before the screen has created the first folder's item: the item of
// the latest folder replaces the playing one at once, as after a single change.
void TestTvwContentManager::appliesTwoQuickFolderChangesAtOnce()
{
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    addFiles(otherPath(), {"b.jpg"});
    QVERIFY(QDir(m_dir->path()).mkdir("third"));
    addFiles(m_dir->filePath("third"), {"c.jpg"});
    startAndPlay("a.jpg");

    m_config->setDataDirPath(otherPath());
    // Sent right after the first change, before the screen could create the other folder's item.
    m_config->setDataDirPath(m_dir->filePath("third"));
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started ../third/c.jpg"), WaitLimit);
    m_screen->settle();
    QCOMPARE(m_screen->currentLabel(), "../third/c.jpg");
}

void TestTvwContentManager::defersFolderChangeWhilePaused()
{
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    addFiles(otherPath(), {"b.jpg"});
    startAndPlay("a.jpg");
    emit m_screen->pauseContent();
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Paused),
                              WaitLimit);

    m_config->setDataDirPath(otherPath());
    m_screen->settle();
    // While paused, nothing from the new folder is created until the resume.
    QVERIFY(!hasEvent("create ../other/b.jpg"));

    emit m_screen->startContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started ../other/b.jpg"), WaitLimit);
}

void TestTvwContentManager::switchesFolderOnScheduleEntryChange()
{
    addFiles(contentPath(), {"a.jpg", "z.jpg"});
    addFiles(otherPath(), {"b.jpg"});
    m_config->setUseDefaultScheduleFile(false);
    m_config->setSchedulePath(m_dir->filePath("missing.db"));
    m_config->setUseDefaultPathIfEmptySchedule(true);
    // The schedule file does not exist and an empty schedule falls back to the settings' folder,
    // so playback starts in the content folder.
    m_config->setUsingSchedule(true);
    startAndPlay("a.jpg");

    Plon::KcDataInfo::TimeInfo entry;
    entry.name = QStringLiteral("Other");
    entry.url = otherPath();
    // A schedule entry switches to its folder at once.
    emit m_screen->currentScheduleTimeInfoChanged(entry);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started ../other/b.jpg"), WaitLimit);

    // With the schedule in charge, the settings' folder is not followed.
    m_screen->clearEvents();
    m_config->setDataDirPath(contentPath("sub"));
    m_screen->settle();
    QVERIFY(m_screen->events().isEmpty());
}

void TestTvwContentManager::skipsFailingItems()
{
    addFiles(contentPath(), {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    // Only b.jpg fails, and the double fails it when it is created.
    m_screen->setFailingNames({"b.jpg"});
    startAndPlay("a.jpg");
    QSignalSpy errors(m_screen.get(), &ScreenManagerDouble::contentErrorOccured);

    // Failing on creation: the node after it is prepared, the current item plays on.
    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next c.jpg"), WaitLimit);
    QCOMPARE(errors.size(), 1);
    // The message the content reports for a failed item, ending with the file's native path in
    // parentheses.
    const QString expected =
        QStringLiteral("An error occurred while processing the media. Switching to the next "
                       "item. (%1)")
            .arg(QDir::toNativeSeparators(contentPath("b.jpg")));
    QCOMPARE(errors.at(0).at(0).toString(), expected);
    // The failure of the item being prepared must not cut a.jpg short.
    QVERIFY(!hasEvent("current c.jpg"));

    // Failing as the next item: it is skipped as well.
    m_screen->failNextItem();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next d.jpg"), WaitLimit);
    QCOMPARE(errors.size(), 2);
    // a.jpg is still the current item after both failures.
    QCOMPARE(m_screen->currentLabel(), "a.jpg");
}

void TestTvwContentManager::showsGoodItemsPastATailOfBrokenOnes_data()
{
    QTest::addColumn<ScreenManagerDouble::FailureReport>("report");
    QTest::addColumn<int>("spacing");

    using Report = ScreenManagerDouble::FailureReport;
    // BeforeCreation reports a failure at once. Held reports wait for releaseFailure(), which the
    // loop below calls every spacing ms.
    QTest::newRow("failure reported before the creation") << Report::BeforeCreation << 0;
    QTest::newRow("failures reported 100 ms apart") << Report::Held << 100;
    QTest::newRow("failures reported 700 ms apart") << Report::Held << 700;
    QTest::newRow("failures reported a display time apart") << Report::Held << 2000;
}

// The screen reports a failure before the item's creation when the item fails while the
// screen waits for it, and late when it spaces failures in a row; on a starved machine these
// reports meet the walk wherever it is. None of them may take the turn of a good item: both
// stills play in every pass, one after the other.
void TestTvwContentManager::showsGoodItemsPastATailOfBrokenOnes()
{
    QFETCH(ScreenManagerDouble::FailureReport, report);
    QFETCH(int, spacing);
    // Four failing files of different kinds, sorted after the two good stills.
    const QStringList broken{"03 bad.jpg", "04 bad.mp4", "05 bad.pdf", "06 toobig.url"};
    addFiles(contentPath(), QStringList{"01 good.png", "02 good.gif"} + broken);
    // 2000 ms per item keeps six passes well within the 120000 ms the loop allows.
    m_config->setDuration(2000);
    m_screen->setFailingNames({broken.cbegin(), broken.cend()});
    m_screen->setFailureReport(report);

    m_screen->setupContent();
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started logo"), WaitLimit);
    // The logo, then six passes.
    constexpr int Starts = 13;
    constexpr int Step = 100;
    const auto started = [this] {
        return m_screen->events().filter(QRegularExpression("^started "));
    };
    // Moves the clock in 100 ms steps until 13 starts are seen or 120000 ms have passed. played %
    // spacing releases a held failure every spacing ms, for example every seventh step for 700.
    for (int played = Step; played <= 120000 && started().size() < Starts; played += Step) {
        m_screen->settle();
        m_timers->advance(Step);
        if (spacing > 0 && played % spacing == 0)
            m_screen->releaseFailure();
    }
    m_screen->settle();

    QVERIFY2(started().size() >= Starts, qPrintable(started().join(", ")));
    const QStringList starts = started();
    for (qsizetype i = 1; i < starts.size(); ++i) {
        // Index 0 is the logo; odd indexes must be 01 good.png and even ones 02 good.gif.
        const QString expected = i % 2 ? "started 01 good.png" : "started 02 good.gif";
        QVERIFY2(starts.at(i) == expected, qPrintable(starts.join(", ")));
    }
}

void TestTvwContentManager::playsBlankForEmptyOrMissingFolder_data()
{
    QTest::addColumn<QString>("folder");

    QTest::newRow("empty path") << "";
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("folder without playable files") << "other";
}

void TestTvwContentManager::playsBlankForEmptyOrMissingFolder()
{
    QFETCH(QString, folder);
    addFiles(otherPath(), {"notes.txt"});
    // The empty row passes a null path rather than the temporary folder itself.
    m_config->setDataDirPath(folder.isEmpty() ? QString() : m_dir->filePath(folder));

    m_screen->setupContent();
    // A folder that lists nothing drops the logo; a missing one shows it once.
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started blank") || hasEvent("started logo"), WaitLimit);
    if (hasEvent("started logo")) {
        m_screen->settle();
        // 5000 ms more than cover the logo's 2000 ms.
        m_timers->advance(5000);
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next blank"), WaitLimit);
        m_screen->settle();
        m_timers->advance(0);
        QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started blank"), WaitLimit);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->contentState(), TvwDefs::PlayingStates(TvwDefs::PS_Playing),
                              WaitLimit);

    // A folder set later is applied as usual.
    addFiles(contentPath(), {"a.jpg"});
    // Set only once the blank item is playing, so this is a change during play.
    m_config->setDataDirPath(contentPath());
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started a.jpg"), WaitLimit);
}

void TestTvwContentManager::followsFolderThatDisappearsAndReturns()
{
    addFiles(contentPath(), {"a.jpg", "b.jpg"});
    startAndPlay("a.jpg");

    // The whole content folder is removed while a.jpg plays.
    QVERIFY(QDir(contentPath()).removeRecursively());
    m_timers->advance(5000);
    // b.jpg still follows after the 5000 ms preload, even with the folder gone.
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next b.jpg"), WaitLimit);
    m_screen->settle();
    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started b.jpg"), WaitLimit);
    // The preload timer is armed once the start report has reached the content thread.
    m_screen->settle();
    m_screen->clearEvents();

    // The folder returns with a new file, which the next preload picks up.
    QVERIFY(QDir(m_dir->path()).mkdir("content"));
    addFiles(contentPath(), {"n.jpg"});
    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("next n.jpg"), WaitLimit);
    m_screen->settle();
    m_timers->advance(5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEvent("started n.jpg"), WaitLimit);
}

QTEST_MAIN(TestTvwContentManager)
#include "tst_tvwcontentmanager.moc"
