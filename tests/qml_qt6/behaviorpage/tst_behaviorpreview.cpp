// The Behavior page's "Start Preview" in a player-like window: it plays the configured
// transition between the page's two sample pictures.
#include "ConfigTestManager.h"
#include "MotionEffect.h"
#include "TvwConfig.h"
#include "TvwConfigManager.h"
#include "TvwDirectionModel.h"
#include "TvwTransitionModel.h"
#include "XvfbTestMain.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Imports the statically linked QML plugin, so the scene's types resolve without loading a plugin
// from disk.
Q_IMPORT_QML_PLUGIN(TessaviewPlugin)

using namespace Tvwa;

namespace {

// Used both as the preview's transition duration and, times five (10000 ms), as the limit for the
// Start Preview button to come back on.
constexpr int PlayingCheckMs = 2000;

} // namespace

class TestBehaviorPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void playsTheChosenTransition_data();
    void playsTheChosenTransition();
    void noneStartsNothing();
    void successivePreviewsAlternate();

private:
    [[nodiscard]] QQuickItem* item(const char* name) const;
    [[nodiscard]] QList<QQuickItem*> transitionViews() const;
    void choose(const char* comboName, int row);
    void clickPreview();
    void waitUntilPlayed();

    // Holds the settings files for the whole run; it is declared first, so it is destroyed after
    // everything that uses it.
    QTemporaryDir m_dir;
    std::unique_ptr<TvwConfig> m_config;
    TvwConfigManager m_configManager;
    TvwTransitionModel m_transitionModel;
    TvwDirectionModel m_directionModel;
    ConfigTestManager m_manager;
    // Declared after the context objects, so it is destroyed before them; cleanupTestCase also
    // resets it explicitly.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Not owned: it is the engine's single root object.
    QQuickWindow* m_window = nullptr;
};

void TestBehaviorPreview::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Universal"));
    registerMotionEffectTypes();
    m_config = std::make_unique<TvwConfig>();
    m_config->setConfigDirPath(m_dir.path());
    m_config->setId(QStringLiteral("WID000000001"));
    m_config->load();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlContext* context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("appconfig"), m_config.get());
    context->setContextProperty(QStringLiteral("configManager"), &m_configManager);
    context->setContextProperty(QStringLiteral("manager"), &m_manager);
    context->setContextProperty(QStringLiteral("transTypeModel"), &m_transitionModel);
    context->setContextProperty(QStringLiteral("directionModel"), &m_directionModel);
    // As the main window loads the panel.
    m_config->lockSetter();
    m_engine->load(QUrl(QStringLiteral("qrc:/tests/BehaviorPreviewScene.qml")));
    m_config->unLockSetter();
    m_config->raiseAllPropertySignals();
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    // Slides the panel in, waits until it rests at x 0, then selects category 2 and waits until
    // the Behavior page has faded fully in.
    QVERIFY(QMetaObject::invokeMethod(item("panel"), "showIn"));
    QTRY_COMPARE(item("panel")->x(), 0.0);
    item("categoryListView")->setProperty("currentIndex", 2);
    QTRY_COMPARE(item("configPageBehavior")->opacity(), 1.0);
}

void TestBehaviorPreview::init()
{
    // Restores the defaults each test relies on, and puts both samples back at z 0 so a stacking
    // check sees only that test's effect.
    m_config->setTransDuration(300);
    m_config->setTransColor(Qt::black);
    m_config->setTransAngle(0);
    item("sample_A")->setZ(0);
    item("sample_B")->setZ(0);
}

void TestBehaviorPreview::cleanup()
{
    // Waits up to 5 s for every transition view to go, so the next test can expect to find exactly
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(transitionViews().isEmpty(), 5000);
}

void TestBehaviorPreview::cleanupTestCase()
{
    m_engine.reset();
}

QQuickItem* TestBehaviorPreview::item(const char* name) const
{
    // A missing item stops the whole run through qFatal, so callers never get a null pointer.
    auto* found = m_window->findChild<QQuickItem*>(QLatin1String(name));
    if (!found)
        qFatal("no item %s", name);
    return found;
}

QList<QQuickItem*> TestBehaviorPreview::transitionViews() const
{
    QList<QQuickItem*> views;
    // The content area creates each view; the view then plays over the samples.
    const QList<QQuickItem*> children = item("sample_A")->parentItem()->childItems();
    for (QQuickItem* child : children) {
        if (child->objectName().startsWith(QLatin1String("scr0_trans_")))
            views.append(child);
    }
    return views;
}

void TestBehaviorPreview::choose(const char* comboName, int row)
{
    QQuickItem* combo = item(comboName);
    combo->setProperty("currentIndex", row);
    // Confirms that the combo box took the row; a row it refuses makes the comparison fail.
    QCOMPARE(combo->property("currentIndex").toInt(), row);
}

void TestBehaviorPreview::clickPreview()
{
    QQuickItem* button = item("startPreviewTransition");
    // Clicks the button's centre in scene coordinates, for example (50, 20) for a 100×40 button at
    // the scene origin, and first checks that this point is inside the window, where it can reach
    // the button.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QVERIFY(QRectF(QPointF(0, 0), m_window->size()).contains(centre));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

void TestBehaviorPreview::waitUntilPlayed()
{
    // The button is disabled while a preview plays; once it is enabled again, the view also has to
    // be removed.
    QTRY_VERIFY_WITH_TIMEOUT(item("startPreviewTransition")->isEnabled(), PlayingCheckMs * 5);
    QTRY_VERIFY_WITH_TIMEOUT(transitionViews().isEmpty(), 5000);
}

void TestBehaviorPreview::playsTheChosenTransition_data()
{
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<int>("directionRow");
    QTest::addColumn<QString>("shader");

    QTest::newRow("Fade") << 1 << 0 << "qrc:/shader/fade.frag.qsb";
    QTest::newRow("Fade via Color") << 2 << 0 << "qrc:/shader/colorfade.frag.qsb";
    // Rows are combo box positions: type row 3 with direction row 2 is expected to pick the
    // right-to-left wipe shader.
    QTest::newRow("Wipe, Right to Left") << 3 << 2 << "qrc:/shader/wipe_right_to_left.frag.qsb";
    QTest::newRow("Blind, Top to Bottom") << 4 << 3 << "qrc:/shader/blind_top_to_bottom.frag.qsb";
    QTest::newRow("Slide, Left to Right") << 5 << 0 << "qrc:/shader/slide_left_to_right.frag.qsb";
    QTest::newRow("Scroll, Bottom to Top") << 6 << 1 << "qrc:/shader/scroll_bottom_to_top.frag.qsb";
    QTest::newRow("Star, To Outside") << 7 << 0 << "qrc:/shader/mask_to_outside.frag.qsb";
    QTest::newRow("Circle, To Inside") << 8 << 1 << "qrc:/shader/mask_to_inside.frag.qsb";
    QTest::newRow("Page Curl, Uncurl") << 9 << 1 << "qrc:/shader/pagecurl_uncurl.frag.qsb";
}

void TestBehaviorPreview::playsTheChosenTransition()
{
    QFETCH(int, typeRow);
    QFETCH(int, directionRow);
    QFETCH(QString, shader);

    choose("transitionTypeComboBox", typeRow);
    choose("transitionDirectionComboBox", directionRow);
    // Long enough to be seen playing when the test is scheduled late on a loaded machine.
    m_config->setTransDuration(PlayingCheckMs);
    clickPreview();

    const QList<QQuickItem*> views = transitionViews();
    // One click must create exactly one view, carrying the chosen shader and the configured
    // duration.
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.constFirst()->property("shaderSource").toUrl().toString(), shader);
    QCOMPARE(views.constFirst()->property("duration").toInt(), PlayingCheckMs);
    // The lower sample comes in over the other.
    QCOMPARE(item("sample_B")->z(), 7.0);
    QCOMPARE(item("sample_A")->z(), 6.0);
    // The button goes off while the preview plays, before waitUntilPlayed waits for it to come
    // back.
    QTRY_VERIFY(!item("startPreviewTransition")->isEnabled());
    waitUntilPlayed();
}

void TestBehaviorPreview::noneStartsNothing()
{
    choose("transitionTypeComboBox", 0);
    // Row 0 of the type combo is transition number 0, for which a click creates no view, leaves
    // the button enabled and leaves both samples at z 0.
    QCOMPARE(m_config->transTypeNumber(), 0);
    clickPreview();
    QCOMPARE(transitionViews().size(), 0);
    QVERIFY(item("startPreviewTransition")->isEnabled());
    QCOMPARE(item("sample_A")->z(), 0.0);
    QCOMPARE(item("sample_B")->z(), 0.0);
}

void TestBehaviorPreview::successivePreviewsAlternate()
{
    choose("transitionTypeComboBox", 1);
    // The incoming sample alternates B, A, B, and each preview has to finish before the next
    // click.
    for (const char* incoming : {"sample_B", "sample_A", "sample_B"}) {
        clickPreview();
        QCOMPARE(item(incoming)->z(), 7.0);
        waitUntilPlayed();
    }
}

TVW_XVFB_TEST_MAIN(TestBehaviorPreview)

#include "tst_behaviorpreview.moc"
