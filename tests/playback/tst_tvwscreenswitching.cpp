#include "ScreenScene.h"

#include "LogReader.h"
#include "MotionEffect.h"
#include "TvwConfig.h"
#include "TvwLog.h"
#include "TvwScreenManager.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Tvwa;

namespace {

constexpr int WaitLimit = 30000;
constexpr int GrabIntervalMs = 50;
constexpr int ColourTolerance = 40;
const QColor Background(0xff, 0x00, 0xff);

bool writeStill(const QString& path, const QColor& colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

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
    const int d[3] = {b.red() - a.red(), b.green() - a.green(), b.blue() - a.blue()};
    const int p[3] = {pixel.red() - a.red(), pixel.green() - a.green(), pixel.blue() - a.blue()};
    const int length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t =
        length == 0
            ? 0.0
            : std::clamp(double(p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0);
    for (int i = 0; i < 3; ++i)
        if (qAbs(p[i] - t * d[i]) > ColourTolerance)
            return false;
    return true;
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

QColor centreColour(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The window as the X server holds it, which is what a viewer sees.
QImage grabShown(QQuickWindow* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

// Takes a picture of the window every 50 ms while the test waits.
class FrameRecorder : public QObject
{
public:
    struct Frame
    {
        QImage image;
        QList<ScreenScene::Start> starts;
        qint64 msec = 0;
    };

    explicit FrameRecorder(ScreenScene* scene)
        : m_scene(scene)
    {
        m_timer.setInterval(GrabIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_frames << Frame{grabShown(m_scene->window()), m_scene->starts(), m_scene->elapsed()};
        });
        m_timer.start();
    }

    [[nodiscard]] const QList<Frame>& frames() const { return m_frames; }

private:
    ScreenScene* const m_scene;
    QTimer m_timer;
    QList<Frame> m_frames;
};

using Colours = QHash<QString, QList<QColor>>;

// A frame is sound when every sample of an 8 x 6 grid shows the item started last, the one
// before it or the one after it in the loop, or a blend of the current with either neighbour.
// Returns the first unsound sample, or an empty text.
QString unsoundSample(const FrameRecorder::Frame& frame, const QStringList& loop,
                      const Colours& colours)
{
    const ScreenScene::Start& last = frame.starts.constLast();
    const qsizetype at = loop.indexOf(last.label);
    if (at < 0)
        return QStringLiteral("started %1, not in the loop").arg(last.label);
    const QList<QColor> current = colours.value(loop.at(at));
    QList<QColor> neighbours = colours.value(loop.at((at + loop.size() - 1) % loop.size()));
    neighbours << colours.value(loop.at((at + 1) % loop.size()));
    const QImage& image = frame.image;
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
                    .arg(frame.msec - last.msec)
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
    const bool isPure = std::any_of(pure.cbegin(), pure.cend(),
                                    [&](const QColor& c) { return isBlendOf(first, c, c); });
    if (!isPure)
        return true;
    for (int y = image.height() / 12; y < image.height(); y += image.height() / 6)
        for (int x = image.width() / 16; x < image.width(); x += image.width() / 8)
            if (!isBlendOf(image.pixelColor(x, y), first, first))
                return true;
    return false;
}

// Checks every frame from the second content item on (the logo's transition is over by then);
// the first unsound one is saved for a look and described.
QString firstUnsoundFrame(const QList<FrameRecorder::Frame>& frames, const QStringList& loop,
                          const Colours& colours)
{
    int checked = 0;
    for (const FrameRecorder::Frame& frame : frames) {
        if (frame.starts.size() < 3)
            continue;
        ++checked;
        const QString fault = unsoundSample(frame, loop, colours);
        if (!fault.isEmpty()) {
            const QString saved = QDir::temp().filePath("tst_tvwscreenswitching-unsound.png");
            frame.image.save(saved);
            return fault + ", frame saved as " + saved;
        }
    }
    return checked > 0 ? QString() : QStringLiteral("no frame taken");
}

} // namespace

class TestTvwScreenSwitching : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchesWithoutGap_data();
    void switchesWithoutGap();
    void showsLiveUpdateOfImage();
    void pauseHoldsPicture();
    void motionEffectVisible_data();
    void motionEffectVisible();

private:
    [[nodiscard]] QString contentPath(const QString& name = {}) const;
    void startScene();
    void waitForStarts(int count);

    QTemporaryDir m_appData;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<ScreenScene> m_scene;
};

void TestTvwScreenSwitching::initTestCase()
{
    QVERIFY(m_appData.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestTvwScreenSwitching::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("content"));
    m_config = std::make_unique<TvwConfig>();
    m_config->setDataDirPath(contentPath());
    m_config->setDuration(600);
    m_config->setTransTypeNumber(2);
    m_config->setTransDuration(300);
    m_config->setBackgroundColor(Background);
    m_config->setMotionEffectType(MotionEffect::AnimationType_None);
    LogReader::start(m_appData.path());
}

void TestTvwScreenSwitching::cleanup()
{
    if (m_scene)
        QVERIFY(m_scene->quit());
    m_scene.reset();
    (void)LogReader::stopAndRead(m_appData.path());
    m_config.reset();
    m_dir.reset();
}

QString TestTvwScreenSwitching::contentPath(const QString& name) const
{
    return m_dir->filePath(QStringLiteral("content/") + name);
}

void TestTvwScreenSwitching::startScene()
{
    m_scene = std::make_unique<ScreenScene>(contentPath());
    QVERIFY(m_scene->isLoaded());
    m_scene->start();
}

void TestTvwScreenSwitching::waitForStarts(int count)
{
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->starts().size() >= count, WaitLimit);
}

void TestTvwScreenSwitching::switchesWithoutGap_data()
{
    QTest::addColumn<int>("transitionType");
    QTest::addColumn<int>("directions");
    QTest::addColumn<bool>("videos");
    QTest::addColumn<int>("switches");
    QTest::newRow("stills, fade") << 2 << 2 << false << 24;
    QTest::newRow("stills, wipe") << 3 << 1 << false << 24;
    QTest::newRow("video to video, fade") << 2 << 2 << true << 7;
}

// Pictures taken every 50 ms over many switches, the loop's wrap included: no frame shows
// black or the window's background where an item should be.
void TestTvwScreenSwitching::switchesWithoutGap()
{
    QFETCH(int, transitionType);
    QFETCH(int, directions);
    QFETCH(bool, videos);
    QFETCH(int, switches);
    m_config->setTransTypeNumber(transitionType);
    m_config->setTransDirections(directions);
    QStringList loop;
    Colours colours;
    if (videos) {
        m_config->setVideoUseOwnDuration(true);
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
    FrameRecorder recorder(m_scene.get());
    waitForStarts(2 + switches);

    QCOMPARE(m_scene->startLabels().at(1 + loop.size()), loop.constFirst());
    const QString fault = firstUnsoundFrame(recorder.frames(), loop, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QList<FrameRecorder::Frame>& frames = recorder.frames();
    QVERIFY(std::any_of(frames.cbegin(), frames.cend(), [&](const FrameRecorder::Frame& frame) {
        return frame.starts.size() >= 3 && isBetweenItems(frame.image, colours);
    }));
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
    FrameRecorder recorder(m_scene.get());
    QVERIFY(writeStill(red + "._tvu", Qt::green));

    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(red + "._tvu"), WaitLimit);
    QTRY_COMPARE_WITH_TIMEOUT(centreColour(grabShown(m_scene->window())), QColor(Qt::green),
                              WaitLimit);
    QCOMPARE(QImage(red).pixelColor(0, 0), QColor(Qt::green));
    const QString fault = firstUnsoundFrame(recorder.frames(), loop, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// While paused the picture stays and no switch comes past the display time; after the resume
// the loop goes on.
void TestTvwScreenSwitching::pauseHoldsPicture()
{
    m_config->setDuration(1000);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
    startScene();
    waitForStarts(3);
    QCOMPARE(m_scene->startLabels().constLast(), QStringLiteral("2 blue.png"));
    QTest::qWait(400);
    m_scene->screen()->pause();
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->screen()->state().testFlag(TvwDefs::PS_Paused), WaitLimit);
    const qsizetype paused = m_scene->starts().size();
    {
        FrameRecorder recorder(m_scene.get());
        QTest::qWait(2500);
        QCOMPARE(m_scene->starts().size(), paused);
        const QString fault =
            firstUnsoundFrame(recorder.frames(), {"2 blue.png"}, {{"2 blue.png", {Qt::blue}}});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    m_scene->screen()->start();
    QElapsedTimer resumed;
    resumed.start();
    // The resume starts the paused still again; the switch to the next follows.
    QTRY_COMPARE_WITH_TIMEOUT(m_scene->startLabels().constLast(), QStringLiteral("1 red.png"),
                              WaitLimit);
    QVERIFY2(resumed.elapsed() < 2500, qPrintable(QString::number(resumed.elapsed())));
    QTest::qWait(500);
    QCOMPARE(centreColour(grabShown(m_scene->window())), QColor(Qt::red));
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
    m_config->setDuration(5000);
    m_config->setMotionEffectType(MotionEffect::AnimationType(animationType));
    m_config->setMotionEffectDirection(MotionEffect::Direction_Left);
    QVERIFY(writeSawtoothStill(contentPath("1 saw.png")));
    startScene();
    waitForStarts(2);
    QTest::qWait(1000);
    const QImage first = grabShown(m_scene->window());
    QTest::qWait(1000);
    const QImage second = grabShown(m_scene->window());
    QCOMPARE(m_scene->starts().size(), 2);

    const double share = changedShare(first, second);
    QVERIFY2(moves ? share > 0.25 : share == 0.0, qPrintable(QString::number(share)));
}

TVW_XVFB_TEST_MAIN(TestTvwScreenSwitching)
#include "tst_tvwscreenswitching.moc"
