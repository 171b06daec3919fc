#include "ScreenSceneTest.h"

#include "TestPdfFiles.h"
#include "TvwAbstractMediaItem.h"
#include "TvwConfig.h"
#include "TvwScreenManager.h"
#include "XvfbTestMain.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QTest>

#include <atomic>

using namespace Tvwa;

namespace {

constexpr int DisplayTime = 8000;
// The next still is prepared half-way through the display time and drawn hidden soon after.
// Short enough that a failing row, which Qt Test waits for three times over, stays within the
// function's time limit.
constexpr int HiddenDrawWait = 20000;
constexpr int ImageReady = 1;

bool writeLargeStill(const QString& path, const QColor& colour)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

// Four times as wide as high: fitted into the 4:3 window it leaves bars above and below.
bool writeWideStill(const QString& path, const QColor& colour)
{
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

// The image that shows the view's picture.
QQuickItem* pictureOf(QQuickItem* view)
{
    const QList<QQuickItem*> children = view->childItems();
    for (QQuickItem* child : children) {
        if (child->isTextureProvider())
            return child;
    }
    return nullptr;
}

// Whether the picture's texture is on the graphics side, as the render thread finds it at each
// synchronisation, while the GUI thread waits.
class TextureWatch : public QObject
{
public:
    TextureWatch(QQuickWindow* window, QQuickItem* picture)
        : m_picture(picture)
    {
        connect(window, &QQuickWindow::beforeSynchronizing, this, &TextureWatch::look,
                Qt::DirectConnection);
    }

    [[nodiscard]] bool uploaded() const { return m_uploaded; }

private:
    void look()
    {
        const QSGTextureProvider* const provider = m_picture->textureProvider();
        const QSGTexture* const texture = provider ? provider->texture() : nullptr;
        if (texture && texture->rhiTexture())
            m_uploaded = true;
    }

    QQuickItem* const m_picture;
    std::atomic<bool> m_uploaded = false;
};

// Follows the views created from now on: when one of them is drawn at an opacity between 0 and
// 1 while hidden, the window is grabbed as drawn then, and playback paused so that nothing
// switches while the test looks.
class HiddenDrawWatch : public QObject
{
public:
    HiddenDrawWatch(ScreenScene* scene, QQuickItem* rootContent)
        : m_scene(scene)
        , m_root(rootContent)
        , m_known(rootContent->childItems())
    {
        connect(rootContent, &QQuickItem::childrenChanged, this, &HiddenDrawWatch::follow);
    }

    [[nodiscard]] QImage drawn() const { return m_drawn; }
    [[nodiscard]] QQuickItem* view() const { return m_view; }

private:
    void follow()
    {
        const QList<QQuickItem*> children = m_root->childItems();
        for (QQuickItem* child : children) {
            if (m_known.contains(child))
                continue;
            m_known << child;
            connect(child, &QQuickItem::opacityChanged, this, [this, child] {
                const qreal opacity = child->opacity();
                if (!m_drawn.isNull() || opacity <= 0 || opacity >= 1)
                    return;
                m_view = child;
                m_drawn = m_scene->window()->grabWindow();
                m_scene->screen()->pause();
            });
        }
    }

    ScreenScene* const m_scene;
    QQuickItem* const m_root;
    QList<QQuickItem*> m_known;
    QPointer<QQuickItem> m_view;
    QImage m_drawn;
};

} // namespace

class TestTvwImageItem : public ScreenSceneTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uploadsPreparedPictureBeforeSwitch_data();
    void uploadsPreparedPictureBeforeSwitch();
    void preparedPictureLeavesScreenUnchanged_data();
    void preparedPictureLeavesScreenUnchanged();

private:
    [[nodiscard]] QQuickItem* rootContent() const;
};

void TestTvwImageItem::initTestCase()
{
    setUpCase();
}

void TestTvwImageItem::init()
{
    setUpTest();
    config()->setDuration(DisplayTime);
    config()->setTransTypeNumber(0);
}

void TestTvwImageItem::cleanup()
{
    tearDownTest();
}

QQuickItem* TestTvwImageItem::rootContent() const
{
    return scene()->window()->findChild<QQuickItem*>("rootContent");
}

void TestTvwImageItem::uploadsPreparedPictureBeforeSwitch_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::newRow("still of 1920 x 1080") << false;
    QTest::newRow("PDF page") << true;
}

// The next item's picture is uploaded for drawing while the current one still shows, so the
// frame that first shows it has no upload to wait for.
void TestTvwImageItem::uploadsPreparedPictureBeforeSwitch()
{
    QFETCH(bool, pdf);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    if (pdf)
        QVERIFY(
            writePdf(contentPath("2 doc.pdf"), 1, QPageSize(QSizeF(1440, 810), QPageSize::Point)));
    else
        QVERIFY(writeLargeStill(contentPath("2 blue.png"), Qt::blue));
    const QString nextLabel = pdf ? QStringLiteral("2 doc.pdf#0") : QStringLiteral("2 blue.png");
    startScene();
    waitForStarts(2);
    TvwScreenManager* const screen = scene()->screen();
    QTRY_VERIFY_WITH_TIMEOUT(
        screen->nextItem() && scene()->label(screen->nextItem()->mediaInfo()) == nextLabel &&
            screen->nextItem()->visualItem()->property("status").toInt() == ImageReady,
        WaitLimit);
    screen->pause();
    QCOMPARE(scene()->startLabels().constLast(), QStringLiteral("1 red.png"));
    QQuickItem* const view = screen->nextItem()->visualItem();
    QQuickItem* const picture = pictureOf(view);
    QVERIFY(picture);

    const TextureWatch watch(scene()->window(), picture);
    QTRY_VERIFY_WITH_TIMEOUT((scene()->window()->update(), watch.uploaded()), HiddenDrawWait);
    QTRY_COMPARE(view->opacity(), 0.0);
    QCOMPARE(scene()->startLabels().constLast(), QStringLiteral("1 red.png"));
}

void TestTvwImageItem::preparedPictureLeavesScreenUnchanged_data()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("bars");
    const QColor opaque(0x20, 0x20, 0x20);
    const QColor translucent(0x00, 0x00, 0xff, 0x40);
    QTest::newRow("fit, bars above and below") << 1 << opaque << true;
    QTest::newRow("fit, translucent background") << 1 << translucent << true;
    QTest::newRow("stretch") << 0 << opaque << false;
    QTest::newRow("crop") << 2 << opaque << false;
}

// While the next still is drawn hidden, the window shows exactly what it shows without it,
// the current still's background bars included, even where they let the window through.
void TestTvwImageItem::preparedPictureLeavesScreenUnchanged()
{
    QFETCH(int, stretch);
    QFETCH(QColor, background);
    QFETCH(bool, bars);
    config()->setContentStretch(stretch);
    config()->setBackgroundColor(background);
    QVERIFY(writeWideStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeLargeStill(contentPath("2 white.png"), Qt::white));
    startScene();
    waitForStarts(2);
    QCOMPARE(scene()->startLabels().constLast(), QStringLiteral("1 red.png"));
    HiddenDrawWatch watch(scene(), rootContent());

    QTRY_VERIFY_WITH_TIMEOUT(!watch.drawn().isNull(), HiddenDrawWait);
    QTRY_COMPARE(watch.view()->opacity(), 0.0);
    const QImage shown = scene()->window()->grabWindow();
    QCOMPARE(scene()->startLabels().constLast(), QStringLiteral("1 red.png"));
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(shown.width() / 2, 2) != QColor(Qt::red), bars);
    QCOMPARE(watch.drawn().convertToFormat(QImage::Format_RGB32),
             shown.convertToFormat(QImage::Format_RGB32));
}

TVW_XVFB_TEST_MAIN(TestTvwImageItem)
#include "tst_tvwimageitem.moc"
