#include "CMediaPlayer.h"
#include "TvwVideoPlayerPool.h"

#include <QQuickItem>
#include <QTest>

using namespace Tvwa;

// The players of a window, each with the view it draws into, passed from one video item to
// the next.
class TestTvwVideoPlayerPool : public QObject
{
    Q_OBJECT

private slots:
    void handsReleasedPlayerOnWithItsViewHidden();
};

// The view stays in the window's scene while its player waits for the next item: shown, it
// would stay on screen under whatever plays later.
void TestTvwVideoPlayerPool::handsReleasedPlayerOnWithItsViewHidden()
{
    TvwVideoPlayerPool pool;
    const TvwVideoPlayerPool::Lease first = pool.acquire();
    QVERIFY(first.player);
    QVERIFY(!first.view);
    QQuickItem view;
    QVERIFY(view.isVisible());

    pool.release({first.player, &view});
    QVERIFY2(!view.isVisible(), "the released view is still visible");

    const TvwVideoPlayerPool::Lease next = pool.acquire();
    QCOMPARE(next.player, first.player);
    QCOMPARE(next.view.data(), &view);
}

QTEST_MAIN(TestTvwVideoPlayerPool)
#include "tst_tvwvideoplayerpool.moc"
