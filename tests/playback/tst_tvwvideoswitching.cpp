#include "ScreenSceneTest.h"

#include "CMediaPlayer.h"
#include "TvwAbstractTransitionItem.h"
#include "TvwMediaInfo.h"
#include "TvwScreenManager.h"
#include "TvwVideoItem.h"
#include "XvfbTestMain.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

using namespace Tvwa;

namespace {

constexpr int SampleIntervalMs = 5;
constexpr int ColourTolerance = 60;
const QStringList ClipNames = {"1 blue.mp4", "2 green.webm", "3 yellow.webm"};

bool isNear(const QColor& pixel, const QColor& wanted)
{
    return qAbs(pixel.red() - wanted.red()) <= ColourTolerance &&
           qAbs(pixel.green() - wanted.green()) <= ColourTolerance &&
           qAbs(pixel.blue() - wanted.blue()) <= ColourTolerance;
}

// Reads the centre pixel of the window from the X server every few milliseconds, which is
// what a viewer sees, and keeps the first one after a clip has shown that shows none of them,
// and the first clip that follows another out of the loop's order (a frame left over from an
// earlier clip).
class CentreSampler : public QObject
{
public:
    CentreSampler(QQuickWindow* window, QList<QColor> clips)
        : m_window(window)
        , m_clips(std::move(clips))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(SampleIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, &CentreSampler::sample);
        m_timer.start();
    }

    [[nodiscard]] bool sawClip() const { return m_clipSeen; }
    [[nodiscard]] QString fault() const { return m_fault; }

private:
    void sample()
    {
        const QPoint centre(m_window->width() / 2, m_window->height() / 2);
        const QImage pixel = m_window->screen()
                                 ->grabWindow(m_window->winId(), centre.x(), centre.y(), 1, 1)
                                 .toImage();
        if (pixel.isNull())
            return;
        ++m_samples;
        const QColor colour = pixel.pixelColor(0, 0);
        const auto clip = std::find_if(m_clips.cbegin(), m_clips.cend(),
                                       [&](const QColor& clip) { return isNear(colour, clip); });
        const bool isClip = clip != m_clips.cend();
        // What was there before the first clip may stay until it is drawn.
        if (m_clipSeen && !isClip)
            noteFault(QStringLiteral("%1 at the centre after %2 samples")
                          .arg(colour.name())
                          .arg(m_samples));
        if (!isClip)
            return;
        const qsizetype index = clip - m_clips.cbegin();
        if (m_clipSeen && index != m_shown && index != (m_shown + 1) % m_clips.size())
            noteFault(QStringLiteral("%1 after %2 at the centre after %3 samples")
                          .arg(colour.name(), m_clips.at(m_shown).name())
                          .arg(m_samples));
        m_clipSeen = true;
        m_shown = index;
    }

    void noteFault(const QString& fault)
    {
        if (m_fault.isEmpty())
            m_fault = fault;
    }

    QQuickWindow* const m_window;
    const QList<QColor> m_clips;
    QTimer m_timer;
    int m_samples = 0;
    bool m_clipSeen = false;
    qsizetype m_shown = 0;
    QString m_fault;
};

// Follows the video items as they start: the window's players pass from one item to the next,
// each with the one view it draws into (a new view would move the player's video sink, which
// leaves memory behind in the media backend), and a view given back is hidden at once, or it
// would stay on screen under what plays later.
class PlayerViewWatcher : public QObject
{
public:
    explicit PlayerViewWatcher(TvwScreenManager* screen)
        : m_screen(screen)
    {
        connect(screen, &TvwScreenManager::mediaItemStarted, this, &PlayerViewWatcher::noteStart);
    }

    [[nodiscard]] const QList<QPointer<CMediaPlayer>>& players() const { return m_players; }
    [[nodiscard]] QString fault() const { return m_fault; }

private:
    void noteStart()
    {
        auto* const video = qobject_cast<TvwVideoItem*>(m_screen->currentItem().data());
        CMediaPlayer* const player = video ? video->player().data() : nullptr;
        if (!player)
            return;
        ++m_clipStarts;
        QQuickItem* const view = video->visualItem();
        const qsizetype known = m_players.indexOf(player);
        if (known < 0) {
            m_players << player;
            m_views << view;
        } else if (m_views.at(known) != view) {
            noteFault(QStringLiteral("clip start %1: player %2 draws into a new view, not the "
                                     "one it came with")
                          .arg(m_clipStarts)
                          .arg(known + 1));
        }
        // After the screen's own connection: the pool has taken the view back by then.
        connect(video, &TvwVideoItem::requestReleaseVideoPlayer, this,
                [this, start = m_clipStarts](const QSharedPointer<CMediaPlayer>&,
                                             QQuickItem* released) {
                    if (released && released->isVisible())
                        noteFault(QStringLiteral("the view of clip start %1 is still visible "
                                                 "once its player went back to the pool")
                                      .arg(start));
                });
    }

    void noteFault(const QString& fault)
    {
        if (m_fault.isEmpty())
            m_fault = fault;
    }

    TvwScreenManager* const m_screen;
    QList<QPointer<CMediaPlayer>> m_players;
    QList<QPointer<QQuickItem>> m_views;
    int m_clipStarts = 0;
    QString m_fault;
};

QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Follows the starts of one clip until a start plays to the end of its media: the colours of
// the frames its player delivers while the clip holds it, and the first frame that lies
// earlier in the media than one delivered before it (the clip went back). The player's position
// reports are cut, as on a starved machine where the GUI thread is late for every report in the
// clip's last part: the player learns of its end from the end of the media.
class ClipToItsEnd : public QObject
{
public:
    ClipToItsEnd(TvwScreenManager* screen, const QString& fileName)
        : m_screen(screen)
        , m_fileName(fileName)
    {
        connect(screen, &TvwScreenManager::mediaItemStarted, this, &ClipToItsEnd::noteStart);
    }

    [[nodiscard]] bool reachedEnd() const { return m_reachedEnd; }
    [[nodiscard]] bool followedByAnother() const { return m_starts > m_start; }
    [[nodiscard]] const QList<QColor>& colours() const { return m_colours; }
    [[nodiscard]] QString wentBack() const { return m_wentBack; }
    [[nodiscard]] QString fault() const { return m_fault; }

private:
    // Connected before the clip plays on, so that no frame of it goes unseen however late the
    // GUI thread is.
    void noteStart(const QSharedPointer<TvwMediaInfo>& mediaInfo)
    {
        ++m_starts;
        // A start the media backend failed before its end is followed by the clip's next.
        if (m_reachedEnd || !mediaInfo || !mediaInfo->path().endsWith(m_fileName))
            return;
        auto* const video = qobject_cast<TvwVideoItem*>(m_screen->currentItem().data());
        CMediaPlayer* const player = video ? video->player().data() : nullptr;
        if (!player) {
            m_fault = QStringLiteral("start %1 has no player").arg(m_starts);
            return;
        }
        // Players are pooled: the one cut for an earlier start may come back.
        if (!m_cut.contains(player)) {
            if (!QObject::disconnect(player, &QMediaPlayer::positionChanged, player, nullptr))
                m_fault = QStringLiteral("the player's position reports could not be cut");
            m_cut << player;
        }
        disconnectFrom(m_player);
        m_video = video;
        m_player = player;
        m_start = m_starts;
        m_colours.clear();
        m_latestStart = -1;
        m_wentBack.clear();
        connect(player->videoSink(), &QVideoSink::videoFrameChanged, this, &ClipToItsEnd::note);
        connect(player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::EndOfMedia && holdsPlayer())
                        m_reachedEnd = true;
                });
    }

    [[nodiscard]] bool holdsPlayer() const { return m_video && m_video->player() == m_player; }

    void disconnectFrom(CMediaPlayer* player)
    {
        if (!player)
            return;
        disconnect(player->videoSink(), nullptr, this, nullptr);
        disconnect(player, nullptr, this, nullptr);
    }

    void note(const QVideoFrame& frame)
    {
        if (!holdsPlayer() || !frame.isValid())
            return;
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        m_colours << centreOf(image);
        // A starved decoder drops frames, which leaves gaps in the media's time, never a step
        // back.
        if (m_wentBack.isEmpty() && frame.startTime() < m_latestStart) {
            m_wentBack = QStringLiteral("frame %1 (%2) from %3 ms after one from %4 ms")
                             .arg(m_colours.size())
                             .arg(m_colours.constLast().name())
                             .arg(frame.startTime() / 1000)
                             .arg(m_latestStart / 1000);
        }
        m_latestStart = std::max(m_latestStart, frame.startTime());
    }

    TvwScreenManager* const m_screen;
    const QString m_fileName;
    QList<CMediaPlayer*> m_cut;
    QPointer<TvwVideoItem> m_video;
    CMediaPlayer* m_player = nullptr;
    int m_starts = 0;
    int m_start = 0;
    bool m_reachedEnd = false;
    QList<QColor> m_colours;
    qint64 m_latestStart = -1;
    QString m_wentBack;
    QString m_fault;
};

} // namespace

class TestTvwVideoSwitching : public ScreenSceneTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchShowsNoGapWithoutTransition_data();
    void switchShowsNoGapWithoutTransition();
    void playersServeOneItemAfterAnother_data();
    void playersServeOneItemAfterAnother();
    void endBeforeNearEndReportKeepsLastFrame();

private:
    // Clips of their own colour (blue, green, yellow), each shown for its own length.
    void startClipLoop(int clipCount = 3);
};

void TestTvwVideoSwitching::initTestCase()
{
    setUpCase();
}

void TestTvwVideoSwitching::init()
{
    setUpTest();
    config()->setTransTypeNumber(TvwDefs::TT_None);
    config()->setVideoUseOwnDuration(true);
}

void TestTvwVideoSwitching::cleanup()
{
    tearDownTest();
}

void TestTvwVideoSwitching::startClipLoop(int clipCount)
{
    const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    const QStringList sources = {"blue-h264.mp4", "green-vp9.webm", "yellow-vp9.webm"};
    for (int i = 0; i < clipCount; ++i)
        QVERIFY(QFile::copy(clips + sources.at(i), contentPath(ClipNames.at(i))));
    startScene();
}

void TestTvwVideoSwitching::switchShowsNoGapWithoutTransition_data()
{
    QTest::addColumn<int>("clipCount");
    QTest::newRow("three clips") << 3;
    // Each of the two players comes back to the file it played before.
    QTest::newRow("two clips") << 2;
}

// From the first clip on, every read of the centre shows a clip: the next clip's first frame
// is there before the last frame of the one before goes, the loop's wrap included, and no
// frame of an earlier clip comes back.
void TestTvwVideoSwitching::switchShowsNoGapWithoutTransition()
{
    QFETCH(int, clipCount);
    startClipLoop(clipCount);
    // The logo, then the first clip.
    waitForStarts(2);
    const QList<QColor> colours = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 255, 0)};
    CentreSampler sampler(scene()->window(), colours.first(clipCount));
    waitForStarts(6);

    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << ClipNames.at(i % clipCount);
    QCOMPARE(scene()->startLabels().mid(1), expected);
    QVERIFY(sampler.sawClip());
    QVERIFY2(sampler.fault().isEmpty(), qPrintable(sampler.fault()));
}

void TestTvwVideoSwitching::playersServeOneItemAfterAnother_data()
{
    QTest::addColumn<int>("transitionType");
    QTest::addColumn<int>("mostPlayers");
    // The clip that leaves gives its player back when it is hidden: one shows, one prepares.
    QTest::newRow("no transition") << int(TvwDefs::TT_None) << 2;
    // While a fade draws both clips, the next may already prepare.
    QTest::newRow("fade") << int(TvwDefs::TT_Fade) << 3;
}

// A player torn down with its item stalls the GUI thread for about a second and can crash in
// the media backend, and every new player's threads leave memory behind: the window's players
// pass from one video item to the next instead, each with its view.
void TestTvwVideoSwitching::playersServeOneItemAfterAnother()
{
    QFETCH(int, transitionType);
    QFETCH(int, mostPlayers);
    config()->setTransTypeNumber(transitionType);
    startClipLoop();
    PlayerViewWatcher watcher(scene()->screen());
    // Six clip starts, two rounds of the loop.
    waitForStarts(7);

    const QList<QPointer<CMediaPlayer>>& players = watcher.players();
    QVERIFY2(players.size() <= mostPlayers, qPrintable(QString::number(players.size())));
    QVERIFY(!players.contains(nullptr));
    QVERIFY2(watcher.fault().isEmpty(), qPrintable(watcher.fault()));
}

// A clip that reaches the end of its media with no position report in its last 200 ms has not
// paused itself short of the end. It must still leave with the last frame it showed, never go
// back to its first, and the fade must draw that frame and the next clip together.
void TestTvwVideoSwitching::endBeforeNearEndReportKeepsLastFrame()
{
    const QColor closing(Qt::blue);
    const QList<QColor> next = {Qt::yellow, Qt::red};
    config()->setTransTypeNumber(TvwDefs::TT_Fade);
    config()->setTransDuration(1500);
    const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    QVERIFY(QFile::copy(clips + "green-then-blue-vp8.webm", contentPath("1 green blue.webm")));
    QVERIFY(QFile::copy(clips + "yellow-then-red-vp8.webm", contentPath("2 yellow red.webm")));
    startScene();
    const ClipToItsEnd clip(scene()->screen(), QStringLiteral("1 green blue.webm"));
    // Under heavy load the media backend may fail a start before its end ("Internal data
    // stream error"): the loop then comes back to the clip.
    if (!QTest::qWaitFor([&] { return clip.reachedEnd() || !clip.fault().isEmpty(); },
                         3 * WaitLimit))
        QSKIP("the media backend failed every start of the clip before its end");
    QVERIFY2(clip.fault().isEmpty(), qPrintable(clip.fault()));

    // The fade to the second clip, caught half way: the scene is drawn as it stands.
    QImage halfWay;
    const auto catchHalfWay = [&] {
        if (!clip.followedByAnother())
            return false;
        const TvwScreenManager::Item current = scene()->screen()->currentItem();
        const TvwAbstractTransitionItem* const fade = current ? current->headTransition() : nullptr;
        QObject* const view = fade ? fade->item() : nullptr;
        // None was built, or it has finished and left.
        if (!view)
            return true;
        const double progress = view->property("progress").toDouble();
        if (progress >= 0.3 && progress <= 0.7)
            halfWay = scene()->grab();
        return !halfWay.isNull() || progress > 0.7;
    };
    QTRY_VERIFY_WITH_TIMEOUT(catchHalfWay(), WaitLimit);
    QVERIFY2(!halfWay.isNull(), "the fade was not seen half way");

    // A starved decoder may drop every frame of the closing colour: the clip then leaves with
    // the last one it showed, and never with its first again.
    const QList<QColor>& colours = clip.colours();
    QVERIFY2(!colours.isEmpty(), "the first clip delivered no frame");
    QVERIFY2(clip.wentBack().isEmpty(), qPrintable(clip.wentBack()));
    const auto closed = std::find_if(colours.cbegin(), colours.cend(),
                                     [&](const QColor& c) { return isNear(c, closing); });
    for (auto colour = closed; colour != colours.cend(); ++colour)
        QVERIFY2(isNear(*colour, closing),
                 qPrintable(QStringLiteral("the first clip went on to %1, frame %2 of %3")
                                .arg(colour->name())
                                .arg(colour - colours.cbegin() + 1)
                                .arg(colours.size())));
    const QColor last = colours.constLast();
    const QColor mixed = centreOf(halfWay);
    const bool mixesLastFrame = std::any_of(next.cbegin(), next.cend(), [&](const QColor& c) {
        const std::optional<double> at = blendPosition(mixed, last, c, ColourTolerance);
        return at && *at > 0.1 && *at < 0.9;
    });
    QVERIFY2(mixesLastFrame,
             qPrintable(QStringLiteral("%1 half way from %2").arg(mixed.name(), last.name())));
}

TVW_XVFB_TEST_MAIN(TestTvwVideoSwitching)
#include "tst_tvwvideoswitching.moc"
