#include "ScreenSceneTest.h"

#include "CMediaPlayer.h"
#include "TvwAbstractTransitionItem.h"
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

// The colours of the frames a player delivers while one video item holds it.
class DeliveredFrames : public QObject
{
public:
    explicit DeliveredFrames(TvwVideoItem* video)
        : m_video(video)
        , m_player(video->player().data())
    {
        connect(m_player->videoSink(), &QVideoSink::videoFrameChanged, this,
                &DeliveredFrames::note);
    }

    [[nodiscard]] const QList<QColor>& colours() const { return m_colours; }

private:
    void note(const QVideoFrame& frame)
    {
        if (!m_video || m_video->player() != m_player || !frame.isValid())
            return;
        const QImage image = frame.toImage();
        if (!image.isNull())
            m_colours << centreOf(image);
    }

    const QPointer<TvwVideoItem> m_video;
    CMediaPlayer* const m_player;
    QList<QColor> m_colours;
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
// paused itself short of the end. It must still leave with the last frame it showed, and the
// fade must draw that frame and the next clip together.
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
    waitForStarts(2);
    auto* const video = qobject_cast<TvwVideoItem*>(scene()->screen()->currentItem().data());
    QVERIFY(video && video->player());
    const DeliveredFrames delivered(video);
    // As on a starved machine, where the GUI thread is late for every report in the last part
    // of the clip: the player learns of its end from the end of the media.
    CMediaPlayer* const player = video->player().data();
    QVERIFY(QObject::disconnect(player, &QMediaPlayer::positionChanged, player, nullptr));

    // The fade to the second clip, caught half way: the scene is drawn as it stands.
    QImage halfWay;
    const auto catchHalfWay = [&] {
        if (scene()->starts().size() < 3)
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
    // the last one it showed.
    const QList<QColor>& colours = delivered.colours();
    QVERIFY2(!colours.isEmpty(), "the first clip delivered no frame");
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
