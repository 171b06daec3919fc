/*
 * Exercises TvwCommon's helpers for a QML scene: finding a QQuickItem by object name below the
 * root object, reading an object's QML name, publishing a QObject as a root-context property, and
 * reading the primary screen's geometry. Before each test, init loads quick-lookup.qml into a new
 * engine and requires exactly one root object. cleanup destroys that engine, so no scene outlives
 * its test.
 */
#include "TvwCommon.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QTest>

using namespace Tvwa;

class TestTvwCommonQuick : public QObject
{
    Q_OBJECT

private slots:
    // Fails the test at once if the QML file does not load to a single root object.
    void init();
    void cleanup();
    void findQuickItem();
    void findQuickItemWithoutScene();
    void qmlObjectName();
    void setContextProperty();
    void primaryScreenGeometry();

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

void TestTvwCommonQuick::init()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->load(QStringLiteral(TVW_TEST_DATA_DIR "/quick-lookup.qml"));
    QCOMPARE(m_engine->rootObjects().size(), 1);
}

void TestTvwCommonQuick::cleanup()
{
    // Destroys the engine and its scene before the next init creates another.
    m_engine.reset();
}

void TestTvwCommonQuick::findQuickItem()
{
    QQuickItem* banner = TvwCommon::findQuickItem(m_engine.get(), QStringLiteral("banner"));
    QVERIFY(banner);
    QCOMPARE(banner->objectName(), QStringLiteral("banner"));
    QVERIFY(TvwCommon::findQuickItem(m_engine.get(), QStringLiteral("outer")));

    // Only items count, and the root itself is not among its descendants.
    QVERIFY(!TvwCommon::findQuickItem(m_engine.get(), QStringLiteral("helper")));
    // The root object is not found by its own name, so the search starts below it.
    QVERIFY(!TvwCommon::findQuickItem(m_engine.get(), QStringLiteral("rootItem")));
    QVERIFY(!TvwCommon::findQuickItem(m_engine.get(), QStringLiteral("nobody")));
}

void TestTvwCommonQuick::findQuickItemWithoutScene()
{
    // A null engine and an engine with nothing loaded both give null rather than failing.
    QVERIFY(!TvwCommon::findQuickItem(nullptr, QStringLiteral("banner")));
    QQmlApplicationEngine empty;
    QVERIFY(!TvwCommon::findQuickItem(&empty, QStringLiteral("banner")));
}

void TestTvwCommonQuick::qmlObjectName()
{
    QObject* banner = TvwCommon::findQuickItem(m_engine.get(), QStringLiteral("banner"));
    QCOMPARE(TvwCommon::qmlObjectName(banner), QStringLiteral("banner"));
    // A null object gives an empty name.
    QCOMPARE(TvwCommon::qmlObjectName(nullptr), QString());

    // A plain QObject not created from QML has no QML object name, so the result is empty.
    QObject plain;
    QCOMPARE(TvwCommon::qmlObjectName(&plain), QString());
}

void TestTvwCommonQuick::setContextProperty()
{
    QObject published;
    QVERIFY(TvwCommon::setContextProperty(m_engine.get(), &published, QStringLiteral("service")));
    QCOMPARE(m_engine->rootContext()->contextProperty(QStringLiteral("service")).value<QObject*>(),
             &published);

    // A null object is refused, and nothing is set in the context under the requested name.
    QVERIFY(!TvwCommon::setContextProperty(m_engine.get(), nullptr, QStringLiteral("other")));
    QVERIFY(!m_engine->rootContext()->contextProperty(QStringLiteral("other")).isValid());
    // A null engine is refused as well.
    QVERIFY(!TvwCommon::setContextProperty(nullptr, &published, QStringLiteral("other")));
}

void TestTvwCommonQuick::primaryScreenGeometry()
{
    const QRect geometry = TvwCommon::primaryScreenGeometry();
    QVERIFY(geometry.isValid());
    // Must equal the geometry that QGuiApplication reports for its primary screen.
    QCOMPARE(geometry, QGuiApplication::primaryScreen()->geometry());
}

QTEST_MAIN(TestTvwCommonQuick)
#include "tst_tvwcommon_quick.moc"
