#include "ScreenSceneTest.h"

#include "CMediaPlayer.h"
#include "TvwScreenManager.h"
#include "TvwVideoItem.h"
#include "XvfbTestMain.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Tvwa;

namespace {

constexpr int SampleIntervalMs = 5;
constexpr int ColourTolerance = 60;

bool isNear(const QColor& pixel, const QColor& wanted)
{
    return qAbs(pixel.red() - wanted.red()) <= ColourTolerance &&
           qAbs(pixel.green() - wanted.green()) <= ColourTolerance &&
           qAbs(pixel.blue() - wanted.blue()) <= ColourTolerance;
}

// Reads the centre pixel of the window from the X server every few milliseconds, which is
// what a viewer sees, and keeps the first one after a clip has shown that shows none of them.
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
        const bool isClip = std::any_of(m_clips.cbegin(), m_clips.cend(),
                                        [&](const QColor& clip) { return isNear(colour, clip); });
        // What was there before the first clip may stay until it is drawn.
        m_clipSeen = m_clipSeen || isClip;
        if (m_clipSeen && !isClip && m_fault.isEmpty())
            m_fault = QStringLiteral("%1 at the centre after %2 samples")
                          .arg(colour.name())
                          .arg(m_samples);
    }

    QQuickWindow* const m_window;
    const QList<QColor> m_clips;
    QTimer m_timer;
    int m_samples = 0;
    bool m_clipSeen = false;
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

    void switchShowsNoGapWithoutTransition();
    void playersServeOneItemAfterAnother_data();
    void playersServeOneItemAfterAnother();

private:
    // Three clips of their own colour, each shown for its own length, with no transition.
    void startClipLoop();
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

void TestTvwVideoSwitching::startClipLoop()
{
    const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    QVERIFY(QFile::copy(clips + "blue-h264.mp4", contentPath("1 blue.mp4")));
    QVERIFY(QFile::copy(clips + "green-vp9.webm", contentPath("2 green.webm")));
    QVERIFY(QFile::copy(clips + "yellow-vp9.webm", contentPath("3 yellow.webm")));
    startScene();
}

// From the first clip on, every read of the centre shows a clip: the next clip's first frame
// is there before the last frame of the one before goes, the loop's wrap included.
void TestTvwVideoSwitching::switchShowsNoGapWithoutTransition()
{
    startClipLoop();
    // The logo, then the first clip.
    waitForStarts(2);
    CentreSampler sampler(scene()->window(),
                          {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 255, 0)});
    waitForStarts(6);

    QCOMPARE(
        scene()->startLabels().mid(1),
        QStringList({"1 blue.mp4", "2 green.webm", "3 yellow.webm", "1 blue.mp4", "2 green.webm"}));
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
// pass from one video item to the next instead.
void TestTvwVideoSwitching::playersServeOneItemAfterAnother()
{
    QFETCH(int, transitionType);
    QFETCH(int, mostPlayers);
    config()->setTransTypeNumber(transitionType);
    startClipLoop();
    QList<QPointer<CMediaPlayer>> players;
    connect(scene()->screen(), &TvwScreenManager::mediaItemStarted, this, [&] {
        auto* const video = qobject_cast<TvwVideoItem*>(scene()->screen()->currentItem().data());
        CMediaPlayer* const player = video ? video->player().data() : nullptr;
        if (player && !players.contains(player))
            players << player;
    });
    // Six clip starts, two rounds of the loop.
    waitForStarts(7);

    QVERIFY2(players.size() <= mostPlayers, qPrintable(QString::number(players.size())));
    QVERIFY(!players.contains(nullptr));
}

TVW_XVFB_TEST_MAIN(TestTvwVideoSwitching)
#include "tst_tvwvideoswitching.moc"
