/*
 * Drives the motion-effect image item of a QML scene on a virtual display. Each test sets the
 * item's properties, calls its start, pause or resetMatrix methods, and checks its status
 * properties, grabs of the window, or values of the transform's matrix and animations read through
 * evaluate. initTestCase registers the types, builds the one engine and writes the striped test
 * picture once. init then loads a fresh scene window for every test and cleanup destroys it, so
 * properties set by one test never reach the next.
 */
#include "MotionEffect.h"

#include "XvfbTestMain.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {

// Image.status values.
constexpr int ImageReady = 1;
constexpr int ImageError = 3;

// Counts positions whose colours differ, walking a's width and height, so b must be at least as
// large; here both come from grabs of the same window.
int countDifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestMfImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void motionIsVisible_data();
    void motionIsVisible();
    void brokenFileIsNotReady();
    void scaleLeansTowardsItsSide_data();
    void scaleLeansTowardsItsSide();
    void moveRunsAcrossTheOverhang();
    void zeroDurationEndsAtOnce();
    void pauseAndResume();
    void randomAnimationMakesItsChoicesRandom();

private:
    // Evaluated inside the component, where its own ids are known.
    QVariant evaluate(const QString& expression);
    // Grabs the whole window, not just the item; motionIsVisible's threshold is worked out from
    // the item's 200 x 150 size checked in init.
    QImage grab() const { return m_window->grabWindow(); }

    QTemporaryDir m_dir;
    QString m_picturePath;
    // One engine for the whole run: the singleton instance serves one engine only.
    std::unique_ptr<QQmlEngine> m_engine;
    // Owned by the test and reset in cleanup, which destroys the scene that init created.
    std::unique_ptr<QQuickWindow> m_window;
    // Borrowed child of the window, found by object name; cleared before the window goes so it
    // never dangles.
    QQuickItem* m_image = nullptr;
};

void TestMfImage::initTestCase()
{
    // Registered before the engine exists, so the scene's types resolve when init compiles it.
    registerMotionEffectTypes();
    m_engine = std::make_unique<QQmlEngine>();
    QVERIFY(m_dir.isValid());

    // Stripes and a gradient: any move or zoom changes many pixels.
    QImage picture(400, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 400, 300);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::darkBlue);
    painter.fillRect(picture.rect(), gradient);
    // White stripes 6 px wide every 20 px, twenty of them across the 400 px width.
    for (int x = 0; x < 400; x += 20)
        painter.fillRect(x, 0, 6, 300, Qt::white);
    painter.end();
    // Stored in the temporary directory, which lives as long as the test object.
    m_picturePath = m_dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(m_picturePath));
}

void TestMfImage::init()
{
    // A new component per test from the one engine; the window create() returns is then owned by
    // m_window.
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/tests/MfImageScene.qml")));
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    // Waiting for exposure means later grabs and timed waits see a rendered window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_image = m_window->findChild<QQuickItem*>(QStringLiteral("image"));
    QVERIFY(m_image);
    // motionIsVisible's pixel threshold assumes exactly this size.
    QCOMPARE(m_image->size(), QSizeF(200, 150));
}

void TestMfImage::cleanup()
{
    m_image = nullptr;
    m_window.reset();
}

QVariant TestMfImage::evaluate(const QString& expression)
{
    // The first transform entry is the scene's matrix object; using its context, with it as scope,
    // lets expressions name motionMatrix, moveAnimation and other ids of the component.
    QObject* matrix = QQmlListReference(m_image, "transform").at(0);
    QQmlExpression evaluation(qmlContext(matrix), matrix, expression);
    const QVariant result = evaluation.evaluate();
    // Errors are only logged, so a bad expression shows up as a failed comparison in the caller.
    if (evaluation.hasError())
        qWarning() << evaluation.error();
    return result;
}

void TestMfImage::motionIsVisible_data()
{
    QTest::addColumn<int>("animationType");
    QTest::addColumn<int>("resize");
    QTest::addColumn<int>("direction");

    // Columns follow the row names: type 1 scales and 2 moves, resize 1 enlarges and 2 shrinks;
    // direction 10 is top 8 plus left 2, and 5 is bottom 4 plus right 1, as in
    // scaleLeansTowardsItsSide_data.
    QTest::newRow("scale, enlarging about the centre") << 1 << 1 << 0;
    QTest::newRow("scale, shrinking towards the top left") << 1 << 2 << 10;
    QTest::newRow("move from the left") << 2 << 1 << 2;
    QTest::newRow("move from the bottom right") << 2 << 1 << 5;
}

void TestMfImage::motionIsVisible()
{
    QFETCH(int, animationType);
    QFETCH(int, resize);
    QFETCH(int, direction);

    m_image->setProperty("animationType", animationType);
    m_image->setProperty("resize", resize);
    m_image->setProperty("direction", direction);
    m_image->setProperty("durationSec", 5);
    m_image->setProperty("effectScaling", 1.5);
    m_image->setProperty("sourceUrl", QUrl::fromLocalFile(m_picturePath));
    // Starting before the picture has loaded would animate nothing visible, so the test waits for
    // the ready status first.
    QTRY_COMPARE(m_image->property("status").toInt(), ImageReady);

    QVERIFY(QMetaObject::invokeMethod(m_image, "start"));
    QCOMPARE(m_image->property("motionStatus").toInt(), int(MotionEffect::Status_Playing));
    QVERIFY(m_image->property("running").toBool());
    // The first grab comes once the motion is under way, the second a second later; the threshold
    // is 200 x 150 / 4 = 7500 pixels.
    QTest::qWait(200);
    const QImage first = grab();
    QTest::qWait(1000);
    const QImage second = grab();
    // Most of the picture has moved on.
    QVERIFY2(countDifferentPixels(first, second) > 200 * 150 / 4,
             qPrintable(QString::number(countDifferentPixels(first, second))));
    // The motion state sits beside the load status, which it leaves alone.
    QCOMPARE(m_image->property("status").toInt(), ImageReady);
}

void TestMfImage::brokenFileIsNotReady()
{
    // Named like a PNG, so the scene tries to decode it and fails.
    const QString brokenPath = m_dir.filePath(QStringLiteral("broken.png"));
    QFile broken(brokenPath);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nnot a picture at all");
    broken.close();

    m_image->setProperty("durationSec", 5);
    m_image->setProperty("sourceUrl", QUrl::fromLocalFile(brokenPath));
    // Started without waiting for the load, which fails only later.
    QVERIFY(QMetaObject::invokeMethod(m_image, "start"));
    QTRY_COMPARE(m_image->property("status").toInt(), ImageError);
    // The load failure leaves the motion status at playing.
    QCOMPARE(m_image->property("motionStatus").toInt(), int(MotionEffect::Status_Playing));
}

void TestMfImage::scaleLeansTowardsItsSide_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");

    // A 1000 x 500 image at scale 1.2.
    QTest::newRow("centre") << 0 << -100.0 << -50.0;
    // Scale 1.2 leaves an overhang of 200 x 100; the centre offsets by half of it, and naming a
    // side moves that axis a quarter of the overhang towards it: -50 instead of -100 for left,
    // -150 for right.
    QTest::newRow("left") << 2 << -50.0 << -50.0;
    QTest::newRow("right") << 1 << -150.0 << -50.0;
    QTest::newRow("top") << 8 << -100.0 << -25.0;
    QTest::newRow("bottom") << 4 << -100.0 << -75.0;
    QTest::newRow("top left") << 10 << -50.0 << -25.0;
    QTest::newRow("bottom right") << 5 << -150.0 << -75.0;
}

void TestMfImage::scaleLeansTowardsItsSide()
{
    QFETCH(int, direction);
    QFETCH(double, dx);
    QFETCH(double, dy);

    // Resized past the scene's 200 x 150 so the expected offsets come out as round numbers.
    m_image->setSize(QSizeF(1000, 500));
    m_image->setProperty("direction", direction);
    // Scale is set straight on the matrix and dx and dy are read back with no animation started.
    evaluate(QStringLiteral("motionMatrix.scale = 1.2"));
    QCOMPARE(evaluate(QStringLiteral("motionMatrix.dx")).toDouble(), dx);
    QCOMPARE(evaluate(QStringLiteral("motionMatrix.dy")).toDouble(), dy);
}

void TestMfImage::moveRunsAcrossTheOverhang()
{
    // With effectScaling 1.2 the overhang is 200 horizontally and 100 vertically.
    m_image->setSize(QSizeF(1000, 500));
    m_image->setProperty("effectScaling", 1.2);
    m_image->setProperty("direction", int(MotionEffect::Direction_Left));
    // Moving left, the first animation runs x from 0 across the whole 200 overhang while the
    // second holds y at the centre, half of 100.
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[0].from")).toDouble(), 0.0);
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[0].to")).toDouble(), -200.0);
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[1].from")).toDouble(), -50.0);
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[1].to")).toDouble(), -50.0);

    // Moving towards the bottom swaps the roles: x holds at half of 200 and y runs from -100 up to
    // 0.
    m_image->setProperty("direction", int(MotionEffect::Direction_Bottom));
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[0].from")).toDouble(), -100.0);
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[1].from")).toDouble(), -100.0);
    QCOMPARE(evaluate(QStringLiteral("moveAnimation.animations[1].to")).toDouble(), 0.0);
}

void TestMfImage::zeroDurationEndsAtOnce()
{
    // Zero seconds: the motion must reach its end state straight away.
    m_image->setProperty("durationSec", 0);
    m_image->setProperty("effectScaling", 1.2);
    m_image->setProperty("resize", int(MotionEffect::Resize_Enlarge));
    QVERIFY(QMetaObject::invokeMethod(m_image, "start"));
    // Checked with retries, so the stop may arrive after start returns.
    QTRY_COMPARE(m_image->property("motionStatus").toInt(), int(MotionEffect::Status_Stopped));
    // Enlarging ends at the effectScaling value.
    QCOMPARE(evaluate(QStringLiteral("motionMatrix.scale")).toDouble(), 1.2);
}

void TestMfImage::pauseAndResume()
{
    m_image->setProperty("durationSec", 5);
    m_image->setProperty("animationType", int(MotionEffect::AnimationType_Move));
    m_image->setProperty("direction", int(MotionEffect::Direction_Left));
    m_image->setProperty("effectScaling", 1.5);
    QVERIFY(QMetaObject::invokeMethod(m_image, "start"));
    // A short run, so mx has moved away from its start before the pause.
    QTest::qWait(100);
    QVERIFY(QMetaObject::invokeMethod(m_image, "pause"));
    QCOMPARE(m_image->property("motionStatus").toInt(), int(MotionEffect::Status_Paused));
    QVERIFY(m_image->property("paused").toBool());
    // While paused, mx must stay exactly where it was over the next 200 ms.
    const double pausedAt = evaluate(QStringLiteral("motionMatrix.mx")).toDouble();
    QTest::qWait(200);
    QCOMPARE(evaluate(QStringLiteral("motionMatrix.mx")).toDouble(), pausedAt);

    // start while paused resumes.
    QVERIFY(QMetaObject::invokeMethod(m_image, "start"));
    QCOMPARE(m_image->property("motionStatus").toInt(), int(MotionEffect::Status_Playing));
    // Moving left, mx decreases once resumed.
    QTRY_VERIFY(evaluate(QStringLiteral("motionMatrix.mx")).toDouble() < pausedAt);

    // resetMatrix stops the motion and puts mx back to 0.
    QVERIFY(QMetaObject::invokeMethod(m_image, "resetMatrix"));
    QCOMPARE(m_image->property("motionStatus").toInt(), int(MotionEffect::Status_Stopped));
    QCOMPARE(evaluate(QStringLiteral("motionMatrix.mx")).toDouble(), 0.0);
}

void TestMfImage::randomAnimationMakesItsChoicesRandom()
{
    m_image->setProperty("durationSec", 5);
    m_image->setProperty("animationType", int(MotionEffect::AnimationType_Random));
    QVERIFY(QMetaObject::invokeMethod(m_image, "start"));
    // A random type resolves at start into a concrete current type and direction.
    const int type = m_image->property("currentAnimationType").toInt();
    QVERIFY(type == MotionEffect::AnimationType_Scale || type == MotionEffect::AnimationType_Move);
    // Never set by this test, so a fresh scene starts with resize and direction at random, and
    // start leaves both so.
    QCOMPARE(m_image->property("resize").toInt(), int(MotionEffect::Resize_Random));
    QCOMPARE(m_image->property("direction").toInt(), int(MotionEffect::Direction_Random));
    QVERIFY(m_image->property("currentDirection").toInt() != MotionEffect::Direction_Random);
}

TVW_XVFB_TEST_MAIN(TestMfImage)
#include "tst_mfimage.moc"
