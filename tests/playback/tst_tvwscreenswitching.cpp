#include "ScreenSceneTest.h"
#include "TestHttpServer.h"

#include "LogReader.h"
#include "MotionEffect.h"
#include "TvwConfig.h"
#include "TvwLog.h"
#include "TestPdfFiles.h"
#include "TvwScreenManager.h"
#include "XvfbWebTestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using namespace Tvwa;

namespace {

constexpr int GrabIntervalMs = 50;
constexpr int ColourTolerance = 40;

// Red rises 8 levels a pixel and wraps every 32 pixels, so a shift of a few pixels shows.
bool writeSawtoothStill(const QString& path)
{
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 8) % 256, 0, 128));
    return image.save(path, "PNG");
}

// Whether the pixel lies on the line from a to b (both ends included), within the tolerance.
bool isBlendOf(const QColor& pixel, const QColor& a, const QColor& b)
{
    return blendPosition(pixel, a, b, ColourTolerance).has_value();
}

// The share of pixels whose red differs by more than a few levels.
double changedShare(const QImage& before, const QImage& after)
{
    int changed = 0;
    int samples = 0;
    for (int y = 0; y < before.height(); y += 8) {
        for (int x = 0; x < before.width(); x += 3, ++samples) {
            if (qAbs(before.pixelColor(x, y).red() - after.pixelColor(x, y).red()) > 24)
                ++changed;
        }
    }
    return double(changed) / samples;
}

bool isNear(const QColor& pixel, const QColor& wanted)
{
    return isBlendOf(pixel, wanted, wanted);
}

QColor centreColour(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The window as the X server holds it, which is what a viewer sees.
QImage grabShown(QQuickWindow* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

using Colours = QHash<QString, QList<QColor>>;

// A frame is sound when every sample of an 8 x 6 grid shows the item started last, the one
// before it or the one after it in the loop, or a blend of the current with either neighbour.
// Returns the first unsound sample, or an empty text.
QString unsoundSample(const QImage& image, const ScreenScene::Start& last, qint64 msec,
                      const QStringList& loop, const Colours& colours)
{
    const qsizetype at = loop.indexOf(last.label);
    if (at < 0)
        return QStringLiteral("started %1, not in the loop").arg(last.label);
    const QList<QColor> current = colours.value(loop.at(at));
    QList<QColor> neighbours = colours.value(loop.at((at + loop.size() - 1) % loop.size()));
    neighbours << colours.value(loop.at((at + 1) % loop.size()));
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column) {
            const QPoint point((2 * column + 1) * image.width() / 16,
                               (2 * row + 1) * image.height() / 12);
            const QColor pixel = image.pixelColor(point);
            const bool sound = std::any_of(current.cbegin(), current.cend(), [&](const QColor& c) {
                return std::any_of(neighbours.cbegin(), neighbours.cend(),
                                   [&](const QColor& n) { return isBlendOf(pixel, c, n); });
            });
            if (!sound)
                return QStringLiteral("%1 at (%2, %3), %4 ms after %5 started")
                    .arg(pixel.name())
                    .arg(point.x())
                    .arg(point.y())
                    .arg(msec - last.msec)
                    .arg(last.label);
        }
    }
    return {};
}

// Whether the frame was taken during a transition: its samples are not all one colour of
// an item.
bool isBetweenItems(const QImage& image, const Colours& colours)
{
    QList<QColor> pure;
    for (const QList<QColor>& ofItem : colours)
        pure << ofItem;
    const QColor first = image.pixelColor(image.width() / 16, image.height() / 12);
    const bool isPure =
        std::any_of(pure.cbegin(), pure.cend(), [&](const QColor& c) { return isNear(first, c); });
    if (!isPure)
        return true;
    for (int y = image.height() / 12; y < image.height(); y += image.height() / 6)
        for (int x = image.width() / 16; x < image.width(); x += image.width() / 8)
            if (!isNear(image.pixelColor(x, y), first))
                return true;
    return false;
}

// How many content starts the scene had when the picture the X server holds was drawn. The
// render thread draws from the scene as it stood at the last synchronisation (the GUI thread
// waits meanwhile, so the scene can be read there), and the picture stands from the swap on:
// one taken just after a start may still be of the scene before it, such as a fade that the
// start cut short.
class ShownStarts
{
public:
    explicit ShownStarts(const ScreenScene* scene)
    {
        QQuickWindow* const window = scene->window();
        m_connections = {
            QObject::connect(
                window, &QQuickWindow::afterSynchronizing, window,
                [counts = m_counts, scene] { counts->synced = int(scene->starts().size()); },
                Qt::DirectConnection),
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [counts = m_counts] { counts->shown = counts->synced.load(); },
                Qt::DirectConnection)};
        // The picture shown before is of no known scene: a new frame tells.
        window->update();
    }
    ~ShownStarts()
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    ShownStarts(const ShownStarts&) = delete;
    ShownStarts& operator=(const ShownStarts&) = delete;

    // -1 until the first frame is swapped.
    [[nodiscard]] int count() const { return m_counts->shown; }

private:
    struct Counts
    {
        std::atomic<int> synced{-1};
        std::atomic<int> shown{-1};
    };
    // Shared with the handlers, which the render thread may be running while this goes.
    const std::shared_ptr<Counts> m_counts = std::make_shared<Counts>();
    QList<QMetaObject::Connection> m_connections;
};

// Takes a picture of the window every 50 ms while the test waits and checks it at once, so a
// long run keeps no pictures. A picture is judged by each start from the one it was drawn
// after to the latest: a later frame may already be on its way to the screen. Pictures drawn
// before the second content item started are skipped (the logo's fade is no part of the
// loop); the first unsound one is saved for a look and described.
class FrameChecker : public QObject
{
public:
    FrameChecker(ScreenScene* scene, QStringList loop, Colours colours)
        : m_scene(scene)
        , m_loop(std::move(loop))
        , m_colours(std::move(colours))
        , m_shown(scene)
    {
        m_timer.setInterval(GrabIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, &FrameChecker::check);
        m_timer.start();
    }

    // The first unsound frame described, or an empty text.
    [[nodiscard]] QString fault() const
    {
        return m_checked > 0 || !m_fault.isEmpty() ? m_fault : QStringLiteral("no frame taken");
    }
    [[nodiscard]] bool sawTransition() const { return m_sawTransition; }

private:
    void check()
    {
        const qint64 now = m_scene->elapsed();
        const int drawnAfter = m_shown.count();
        const QList<ScreenScene::Start> starts = m_scene->starts();
        if (drawnAfter < 3 || !m_fault.isEmpty())
            return;
        const QImage image = grabShown(m_scene->window());
        ++m_checked;
        m_sawTransition = m_sawTransition || isBetweenItems(image, m_colours);
        for (qsizetype i = drawnAfter - 1; i < starts.size() - 1; ++i) {
            if (unsoundSample(image, starts.at(i), now, m_loop, m_colours).isEmpty())
                return;
        }
        const QString fault = unsoundSample(image, starts.constLast(), now, m_loop, m_colours);
        if (fault.isEmpty())
            return;
        const QString saved = QDir::temp().filePath("tst_tvwscreenswitching-unsound.png");
        image.save(saved);
        m_fault = QStringLiteral("%1, drawn after start %2 of %3, frame saved as %4")
                      .arg(fault)
                      .arg(drawnAfter)
                      .arg(starts.size())
                      .arg(saved);
    }

    ScreenScene* const m_scene;
    const QStringList m_loop;
    const Colours m_colours;
    const ShownStarts m_shown;
    QTimer m_timer;
    QString m_fault;
    int m_checked = 0;
    bool m_sawTransition = false;
};

// A clip that opens with one colour and closes with another.
struct TwoToneClip
{
    QColor opening;
    QColor closing;
};

// Whether the pixel lies on the line from a to b, away from both ends.
bool isMixOf(const QColor& pixel, const QColor& a, const QColor& b)
{
    const std::optional<double> at = blendPosition(pixel, a, b, ColourTolerance);
    return at && *at >= 0.2 && *at <= 0.8;
}

// Reads the centre of the window from the X server every 20 ms while clips of two colours
// loop with a fade. A picture is judged by each start from the one it was drawn after to the
// latest. Every fade from one clip to the next must show a mix of the last colour of the one
// and a colour of the other; and no clip may show its opening colour once it has shown its
// closing one, neither while it plays nor while it fades out.
class VideoFadeWatcher : public QObject
{
public:
    VideoFadeWatcher(ScreenScene* scene, QHash<QString, TwoToneClip> clips)
        : m_scene(scene)
        , m_clips(std::move(clips))
        , m_shown(scene)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &VideoFadeWatcher::check);
        m_timer.start();
    }

    // The first picture of a colour that may not show then (a clip back at its opening colour,
    // or neither clip), described, and after how many starts such pictures were drawn.
    [[nodiscard]] QString fault() const
    {
        return m_fault.isEmpty() ? m_fault
                                 : QStringLiteral("%1; after %2 starts in all")
                                       .arg(m_fault)
                                       .arg(m_unsoundStarts.size());
    }
    // The starts from the given one to the last one, of a clip after a clip, that no picture
    // showed mixed with the clip before.
    [[nodiscard]] QList<int> cutsFrom(int first, int last) const
    {
        QList<int> cuts;
        for (int start = first; start <= last; ++start) {
            if (!m_mixed.contains(start))
                cuts << start;
        }
        return cuts;
    }

private:
    void check()
    {
        const int drawnAfter = m_shown.count();
        const QList<ScreenScene::Start> starts = m_scene->starts();
        // The fade in from the logo is no fade between clips.
        if (drawnAfter < 2)
            return;
        const QColor colour = centreColour(m_scene->window()
                                               ->screen()
                                               ->grabWindow(m_scene->window()->winId(),
                                                            m_scene->window()->width() / 2,
                                                            m_scene->window()->height() / 2, 1, 1)
                                               .toImage());
        bool sound = false;
        for (int start = drawnAfter - 1; start < starts.size(); ++start)
            sound = judge(colour, starts, start, drawnAfter == starts.size()) || sound;
        if (sound)
            return;
        m_unsoundStarts.insert(drawnAfter - 1);
        if (m_fault.isEmpty())
            m_fault = QStringLiteral("%1 at the centre, drawn after start %2 (%3) of %4")
                          .arg(colour.name())
                          .arg(drawnAfter - 1)
                          .arg(starts.at(drawnAfter - 1).label)
                          .arg(starts.size());
    }

    // Whether the colour may show while the given start is the latest one drawn.
    bool judge(const QColor& colour, const QList<ScreenScene::Start>& starts, int start,
               bool certain)
    {
        if (start < 2)
            return true;
        const TwoToneClip clip = m_clips.value(starts.at(start).label);
        const TwoToneClip before = m_clips.value(starts.at(start - 1).label);
        if (isNear(colour, clip.closing)) {
            if (certain)
                m_closingShown.insert(start);
            return true;
        }
        if (isMixOf(colour, before.closing, clip.opening) ||
            isMixOf(colour, before.closing, clip.closing))
            m_mixed.insert(start);
        return (isNear(colour, clip.opening) && !m_closingShown.contains(start)) ||
               isBlendOf(colour, before.closing, clip.opening) ||
               isBlendOf(colour, before.closing, clip.closing);
    }

    ScreenScene* const m_scene;
    const QHash<QString, TwoToneClip> m_clips;
    const ShownStarts m_shown;
    QTimer m_timer;
    QSet<int> m_closingShown;
    QSet<int> m_mixed;
    QSet<int> m_unsoundStarts;
    QString m_fault;
};

} // namespace

class TestTvwScreenSwitching : public ScreenSceneTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchesWithoutGap_data();
    void switchesWithoutGap();
    void videoFadesMixLastFrameWithNext();
    void loopsEveryKindWithoutGap();
    void showsLiveUpdateOfImage();
    void showsLiveUpdateOfVideo();
    void pauseHoldsPicture();
    void motionEffectVisible_data();
    void motionEffectVisible();
};

void TestTvwScreenSwitching::initTestCase()
{
    setUpCase();
}

void TestTvwScreenSwitching::init()
{
    setUpTest();
    config()->setDuration(600);
    config()->setTransTypeNumber(2);
    config()->setTransDuration(300);
}

void TestTvwScreenSwitching::cleanup()
{
    tearDownTest();
}

void TestTvwScreenSwitching::switchesWithoutGap_data()
{
    QTest::addColumn<int>("transitionType");
    QTest::addColumn<int>("directions");
    QTest::addColumn<int>("transitionMs");
    QTest::addColumn<bool>("videos");
    QTest::addColumn<int>("switches");
    QTest::newRow("stills, fade") << 2 << 2 << 300 << false << 24;
    QTest::newRow("stills, wipe") << 3 << 1 << 300 << false << 24;
    // Every switch cuts the running fade short.
    QTest::newRow("stills, fade longer than shown") << 2 << 2 << 900 << false << 24;
    QTest::newRow("video to video, fade") << 2 << 2 << 300 << true << 7;
}

// Pictures taken every 50 ms over many switches, the loop's wrap included: no frame shows
// black or the window's background where an item should be.
void TestTvwScreenSwitching::switchesWithoutGap()
{
    QFETCH(int, transitionType);
    QFETCH(int, directions);
    QFETCH(int, transitionMs);
    QFETCH(bool, videos);
    QFETCH(int, switches);
    config()->setTransTypeNumber(transitionType);
    config()->setTransDirections(directions);
    config()->setTransDuration(transitionMs);
    QStringList loop;
    Colours colours;
    if (videos) {
        config()->setVideoUseOwnDuration(true);
        const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
        QVERIFY(QFile::copy(clips + "blue-h264.mp4", contentPath("1 blue.mp4")));
        QVERIFY(QFile::copy(clips + "yellow-vp9.webm", contentPath("2 yellow.webm")));
        QVERIFY(writeStill(contentPath("3 red.png"), Qt::red));
        loop = {"1 blue.mp4", "2 yellow.webm", "3 red.png"};
        colours = {{loop.at(0), {Qt::blue}}, {loop.at(1), {Qt::yellow}}, {loop.at(2), {Qt::red}}};
    } else {
        QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
        QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
        QVERIFY(writeStill(contentPath("3 green.png"), Qt::green));
        loop = {"1 red.png", "2 blue.png", "3 green.png"};
        colours = {{loop.at(0), {Qt::red}}, {loop.at(1), {Qt::blue}}, {loop.at(2), {Qt::green}}};
    }
    startScene();
    waitForStarts(2);
    FrameChecker checker(scene(), loop, colours);
    waitForStarts(2 + switches);

    QVERIFY2(checker.fault().isEmpty(), qPrintable(checker.fault()));
    // A loop that stopped short has failed above; it has fewer starts than are read here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(scene()->startLabels().at(1 + loop.size()), loop.constFirst());
    QVERIFY(checker.sawTransition());
}

// Clips whose first and last frames differ, looping with the window's fade: every fade from
// one clip to the next, seen from the X server, mixes the last frame of the one with the next,
// and no clip goes back to its first frame before the next covers it.
void TestTvwScreenSwitching::videoFadesMixLastFrameWithNext()
{
    constexpr int Switches = 8;
    config()->setVideoUseOwnDuration(true);
    config()->setTransTypeNumber(TvwDefs::TT_Fade);
    config()->setTransDuration(500);
    const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    QVERIFY(QFile::copy(clips + "green-then-blue-vp8.webm", contentPath("1 green blue.webm")));
    QVERIFY(QFile::copy(clips + "yellow-then-red-vp8.webm", contentPath("2 yellow red.webm")));
    const QHash<QString, TwoToneClip> colours = {{"1 green blue.webm", {Qt::green, Qt::blue}},
                                                 {"2 yellow red.webm", {Qt::yellow, Qt::red}}};
    startScene();
    waitForStarts(2);
    const VideoFadeWatcher watcher(scene(), colours);
    waitForStarts(3 + Switches);

    const QList<int> cuts = watcher.cutsFrom(2, 1 + Switches);
    QVERIFY2(watcher.fault().isEmpty(),
             qPrintable(QStringLiteral("%1; %2 of %3 switches showed no mix")
                            .arg(watcher.fault())
                            .arg(cuts.size())
                            .arg(Switches)));
    QVERIFY2(cuts.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 switches showed no mix, the first into start %3")
                            .arg(cuts.size())
                            .arg(Switches)
                            .arg(cuts.value(0))));
}

// Stills, the pages of a PDF, an H.264 clip, a VP9 clip and a web page in an endless loop: over
// 100 switches, video to video and the wrap included, the content starts come in order at the
// display time, and no picture taken every 50 ms shows black or the window's background where
// an item should be. The first pass, with the web engine's slow first page, is not timed; the
// display time leaves a video or page time to load before its switch.
void TestTvwScreenSwitching::loopsEveryKindWithoutGap()
{
    constexpr int Switches = 100;
    constexpr int DisplayTime = 1500;
    config()->setDuration(DisplayTime);
    config()->setLogContentStart(true);
    TvwLog::setLogContentStart(true);
    TestHttpServer site;
    site.setPage("/cyan", "<html><body style=\"margin:0;background:#00ffff\"></body></html>");
    const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeStill(contentPath("2 green.png"), Qt::green));
    QVERIFY(writeStill(contentPath("3 gray.png"), Qt::gray));
    QVERIFY(writePdf(contentPath("4 doc.pdf"), 3, QPageSize(QSizeF(320, 240), QPageSize::Point)));
    QVERIFY(QFile::copy(clips + "blue-h264.mp4", contentPath("5 blue.mp4")));
    QVERIFY(QFile::copy(clips + "yellow-vp9.webm", contentPath("6 yellow.webm")));
    QVERIFY(writeFile(contentPath("7 page.url"),
                      "[InternetShortcut]\nURL=" + site.url("/cyan").toUtf8() + "\n"));
    const QStringList loop = {"1 red.png",   "2 green.png",   "3 gray.png",
                              "4 doc.pdf#0", "4 doc.pdf#1",   "4 doc.pdf#2",
                              "5 blue.mp4",  "6 yellow.webm", "7 page.url"};
    const QList<QColor> page = {Qt::white, Qt::darkBlue};
    const Colours colours = {
        {loop.at(0), {Qt::red}},  {loop.at(1), {Qt::green}},  {loop.at(2), {Qt::gray}},
        {loop.at(3), page},       {loop.at(4), page},         {loop.at(5), page},
        {loop.at(6), {Qt::blue}}, {loop.at(7), {Qt::yellow}}, {loop.at(8), {Qt::cyan}}};
    startScene();
    FrameChecker checker(scene(), loop, colours);
    waitForStarts(2 + loop.size());
    const qsizetype timedFrom = scene()->starts().size() - 1;
    QTRY_VERIFY_WITH_TIMEOUT(scene()->starts().size() > timedFrom + Switches,
                             Switches * 2 * DisplayTime);

    QVERIFY2(checker.fault().isEmpty(), qPrintable(checker.fault()));
    QVERIFY(checker.sawTransition());
    // Early at most by the way of a switch to the screen, which counts towards the display
    // time; a video or page may hold the switch while it loads, a still never does.
    const QList<ScreenScene::Start> starts = scene()->starts();
    std::vector<qint64> gaps;
    for (qsizetype i = timedFrom + 1; i <= timedFrom + Switches; ++i) {
        const qint64 gap = starts.at(i).msec - starts.at(i - 1).msec;
        const QString described = QStringLiteral("%1 after %2: %3 ms")
                                      .arg(starts.at(i).label, starts.at(i - 1).label)
                                      .arg(gap);
        QVERIFY2(gap >= DisplayTime - 50 && gap < DisplayTime + 2000, qPrintable(described));
        gaps.push_back(gap);
    }
    std::sort(gaps.begin(), gaps.end());
    QVERIFY2(gaps.at(gaps.size() / 2) < DisplayTime + 100,
             qPrintable(QString::number(gaps.at(gaps.size() / 2))));

    const QString folder = QDir::toNativeSeparators(contentPath());
    const QStringList pass = {"Type: Image; Path: " + folder + "1 red.png",
                              "Type: Image; Path: " + folder + "2 green.png",
                              "Type: Image; Path: " + folder + "3 gray.png",
                              "Type: PDF; Path: " + folder + "4 doc.pdf; Page: 0",
                              "Type: PDF; Path: " + folder + "4 doc.pdf; Page: 1",
                              "Type: PDF; Path: " + folder + "4 doc.pdf; Page: 2",
                              "Type: Video; Path: " + folder + "5 blue.mp4",
                              "Type: Video; Path: " + folder + "6 yellow.webm",
                              "Type: Web; Path: " + folder +
                                  "7 page.url; Url: " + site.url("/cyan")};
    const QStringList lines = contentStartLines(LogReader::stopAndRead(appDataPath()));
    LogReader::start(appDataPath());
    QVERIFY(lines.size() > Switches);
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), pass.at(i % pass.size()));
}

// A live-update file dropped beside the playing still replaces it on screen, with no frame
// between the old and the new picture that shows neither.
void TestTvwScreenSwitching::showsLiveUpdateOfImage()
{
    const QString red = contentPath("1 red.png");
    QVERIFY(writeStill(red, Qt::red));
    QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
    const QStringList loop = {"1 red.png", "2 blue.png"};
    const Colours colours = {{loop.at(0), {Qt::red, Qt::green}}, {loop.at(1), {Qt::blue}}};
    startScene();
    waitForStarts(2);
    FrameChecker checker(scene(), loop, colours);
    QVERIFY(writeStill(red + "._tvu", Qt::green));

    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(red + "._tvu"), WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(centreColour(grabShown(scene()->window())), QColor(Qt::green),
                              WaitLimit);
    QCOMPARE(QImage(red).pixelColor(0, 0), QColor(Qt::green));
    QVERIFY2(checker.fault().isEmpty(), qPrintable(checker.fault()));
}

// A live-update clip dropped beside the playing clip is shown once the clip has played out,
// with no frame between the old and the new picture that shows neither.
void TestTvwScreenSwitching::showsLiveUpdateOfVideo()
{
    config()->setVideoUseOwnDuration(true);
    const QString clips = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    const QString clip = contentPath("1 clip.webm");
    QVERIFY(QFile::copy(clips + "yellow-vp9.webm", clip));
    const QStringList loop = {"1 clip.webm"};
    const Colours colours = {{loop.at(0), {Qt::yellow, Qt::green}}};
    startScene();
    waitForStarts(3);
    FrameChecker checker(scene(), loop, colours);
    QVERIFY(QFile::copy(clips + "green-vp9.webm", clip + "._tvu"));

    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(clip + "._tvu"), WaitLimit);
    QTRY_VERIFY_WITH_TIMEOUT(isNear(centreColour(grabShown(scene()->window())), Qt::green),
                             WaitLimit);
    QVERIFY2(checker.fault().isEmpty(), qPrintable(checker.fault()));
    QCOMPARE(scene()->screen()->state(), TvwDefs::PlayingStates(TvwDefs::PS_Playing));
}

// While paused the picture stays and no switch comes past the display time; after the resume
// the loop goes on.
void TestTvwScreenSwitching::pauseHoldsPicture()
{
    config()->setDuration(1000);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
    startScene();
    waitForStarts(3);
    QCOMPARE(scene()->startLabels().constLast(), QStringLiteral("2 blue.png"));
    QTest::qWait(400);
    scene()->screen()->pause();
    QTRY_VERIFY_WITH_TIMEOUT(scene()->screen()->state().testFlag(TvwDefs::PS_Paused), WaitLimit);
    const qsizetype paused = scene()->starts().size();
    {
        const FrameChecker checker(scene(), {"2 blue.png"}, {{"2 blue.png", {Qt::blue}}});
        QTest::qWait(2500);
        QCOMPARE(scene()->starts().size(), paused);
        QVERIFY2(checker.fault().isEmpty(), qPrintable(checker.fault()));
    }

    scene()->screen()->start();
    QElapsedTimer resumed;
    resumed.start();
    // The resume starts the paused still again; the switch to the next follows.
    QTRY_COMPARE_WITH_TIMEOUT(scene()->startLabels().constLast(), QStringLiteral("1 red.png"),
                              WaitLimit);
    QVERIFY2(resumed.elapsed() < 2500, qPrintable(QString::number(resumed.elapsed())));
    // Once its fade is over, which on a loaded machine can take longer than the fade's time.
    QTRY_COMPARE_WITH_TIMEOUT(centreColour(grabShown(scene()->window())), QColor(Qt::red),
                              WaitLimit);
}

void TestTvwScreenSwitching::motionEffectVisible_data()
{
    QTest::addColumn<int>("animationType");
    QTest::addColumn<bool>("moves");
    QTest::newRow("move left") << int(MotionEffect::AnimationType_Move) << true;
    QTest::newRow("none") << int(MotionEffect::AnimationType_None) << false;
}

// Pictures of the playing still 1 s apart differ in most pixels when it moves.
void TestTvwScreenSwitching::motionEffectVisible()
{
    QFETCH(int, animationType);
    QFETCH(bool, moves);
    config()->setDuration(5000);
    config()->setMotionEffectType(MotionEffect::AnimationType(animationType));
    config()->setMotionEffectDirection(MotionEffect::Direction_Left);
    QVERIFY(writeSawtoothStill(contentPath("1 saw.png")));
    startScene();
    waitForStarts(2);
    QTest::qWait(1000);
    const QImage first = grabShown(scene()->window());
    QTest::qWait(1000);
    const QImage second = grabShown(scene()->window());
    QCOMPARE(scene()->starts().size(), 2);

    const double share = changedShare(first, second);
    QVERIFY2(moves ? share > 0.25 : share == 0.0, qPrintable(QString::number(share)));
}

TVW_XVFB_WEB_TEST_MAIN(TestTvwScreenSwitching)
#include "tst_tvwscreenswitching.moc"
