/*
 * Tests how TvwToolWindowManager acts on a QWindow it finds by object name. Before each test, init
 * creates a fresh 200x100 window named PositionAndSizeWindow at 50,60, and cleanup destroys it, so
 * every lookup finds a window that exists only for that test. The tests check that lookup matches
 * the exact spelling, that setWindowMask gives a rounded-corner mask, and that an unknown name or
 * the tool-window calls leave flags, geometry, mask and transient parent as they were.
 */
#include "TvwToolWindowManager.h"

#include <QRegion>
#include <QTest>
#include <QWindow>

using namespace Tvwa;

class TestTvwToolWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findsWindowByExactObjectName();
    void maskRoundsTheCorners();
    void unknownNameChangesNothing();
    void toolWindowCallsLeaveWindowAlone();

private:
    std::unique_ptr<QWindow> m_window;
};

void TestTvwToolWindowManager::init()
{
    m_window = std::make_unique<QWindow>();
    m_window->setObjectName(QStringLiteral("PositionAndSizeWindow"));
    m_window->setGeometry(50, 60, 200, 100);
}

void TestTvwToolWindowManager::cleanup()
{
    m_window.reset();
}

void TestTvwToolWindowManager::findsWindowByExactObjectName()
{
    QCOMPARE(TvwToolWindowManager::findWindow(QStringLiteral("PositionAndSizeWindow")),
             m_window.get());
    // Only the letter case differs from the window's name, so a null result shows that names are
    // compared case-sensitively.
    QCOMPARE(TvwToolWindowManager::findWindow(QStringLiteral("positionandsizewindow")), nullptr);
}

void TestTvwToolWindowManager::maskRoundsTheCorners()
{
    TvwToolWindowManager manager;

    manager.setWindowMask(QStringLiteral("PositionAndSizeWindow"), 20);

    const QRegion mask = m_window->mask();
    // The mask's bounding box starts at 0,0 and not at the window's 50,60 position, so the mask is
    // in window-local coordinates.
    QCOMPARE(mask.boundingRect(), QRect(0, 0, 200, 100));
    QVERIFY(mask.contains(QPoint(100, 50)));
    QVERIFY(mask.contains(QPoint(0, 50)));
    QVERIFY(mask.contains(QPoint(100, 0)));
    // With a radius of 20, the pixels at 1,1 and 198,98 fall outside the rounded corners, while
    // edge midpoints such as 0,50 and 100,0 stay inside.
    QVERIFY(!mask.contains(QPoint(1, 1)));
    QVERIFY(!mask.contains(QPoint(198, 98)));
}

void TestTvwToolWindowManager::unknownNameChangesNothing()
{
    TvwToolWindowManager manager;

    manager.setWindowMask(QStringLiteral("NoSuchWindow"), 20);

    QVERIFY(m_window->mask().isEmpty());
}

void TestTvwToolWindowManager::toolWindowCallsLeaveWindowAlone()
{
    TvwToolWindowManager manager;
    const Qt::WindowFlags flags = m_window->flags();

    manager.setAsToolWindow(QStringLiteral("PositionAndSizeWindow"));
    manager.addAsChild(QStringLiteral("PositionAndSizeWindow"));

    QCOMPARE(m_window->flags(), flags);
    QCOMPARE(m_window->geometry(), QRect(50, 60, 200, 100));
    QVERIFY(m_window->mask().isEmpty());
    QCOMPARE(m_window->transientParent(), nullptr);
}

QTEST_MAIN(TestTvwToolWindowManager)
#include "tst_tvwtoolwindowmanager.moc"
