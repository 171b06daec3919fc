/*
 * Checks a list model with one row per QScreen, under an X server that TVW_XVFB_TEST_MAIN starts
 * with two monitors, LEFT and RIGHT. XvfbServer adds and deletes monitors at run time. The checks
 * watch the model's rowsInserted, rowsRemoved and dataChanged signals through QSignalSpy.
 * cleanup() deletes any extra monitor, so every check starts from the same two rows.
 */
#include "TvwScreenItemModel.h"
#include "XvfbTestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace Tvwa;

namespace {

QScreen* screenNamed(const QString& name)
{
    // Linear search over the current screens; returns null when no screen has that name.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

QString rowName(const TvwScreenItemModel& model, int row)
{
    // Asks the model for NameRole at the given row of its single column.
    return model.data(model.index(row), TvwScreenItemModel::NameRole).toString();
}

} // namespace

class TestTvwScreenItemModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void rowsFollowTheScreensAtStart();
    void roleNamesAreExactlyTheFour();
    void rowOutsideTheModelGivesNoData();
    void monitorAddedLaterIsAppendedAndRemoved();
    void devicePrefixIsRemovedFromName();
    void geometryChangesAreAnnounced_data();
    void geometryChangesAreAnnounced();
    void screenAlreadyListedAddsNoRow();
};

void TestTvwScreenItemModel::cleanup()
{
    // These are the only monitors the checks add; the C++ literal of the second is \\.\DISPLAY1.
    const QStringList extras{QStringLiteral("EXTRA"), QStringLiteral("\\\\.\\DISPLAY1")};
    for (const QString& name : extras) {
        if (screenNamed(name)) {
            XvfbServer::deleteMonitor(name);
            // Waits until Qt has dropped the screen, so the next check's model is built with only
            // two rows.
            QTRY_VERIFY(!screenNamed(name));
        }
    }
}

void TestTvwScreenItemModel::rowsFollowTheScreensAtStart()
{
    const TvwScreenItemModel model;

    // Rows follow the order of QGuiApplication::screens(): LEFT is at 0,0 and RIGHT is beside it
    // at 1920,0, both 1920x1080.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(rowName(model, 0), QStringLiteral("LEFT"));
    QCOMPARE(rowName(model, 1), QStringLiteral("RIGHT"));
    // DisplayRole gives the same text as NameRole.
    QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("RIGHT"));
    QCOMPARE(model.data(model.index(0), TvwScreenItemModel::GeometryRole).toRect(),
             QRect(0, 0, 1920, 1080));
    QCOMPARE(model.data(model.index(1), TvwScreenItemModel::GeometryRole).toRect(),
             QRect(1920, 0, 1920, 1080));
    const QScreen* right = QGuiApplication::screens().at(1);
    QCOMPARE(model.data(model.index(1), TvwScreenItemModel::ManufacturerRole).toString(),
             right->manufacturer());
    QCOMPARE(model.data(model.index(1), TvwScreenItemModel::MonitorModelRole).toString(),
             right->model());
}

void TestTvwScreenItemModel::roleNamesAreExactlyTheFour()
{
    const TvwScreenItemModel model;
    // The roles start at 257, one past Qt::UserRole (256), and their names are all lower case.
    const QHash<int, QByteArray> expected{
        {257, "name"}, {258, "geometry"}, {259, "manufacturer"}, {260, "monitormodel"}};

    QCOMPARE(model.roleNames(), expected);
}

void TestTvwScreenItemModel::rowOutsideTheModelGivesNoData()
{
    const TvwScreenItemModel model;

    // index() returns an invalid index for rows outside 0..1, so all three calls ask data() about
    // an invalid index and must get an empty QVariant.
    QVERIFY(!model.data(model.index(-1), TvwScreenItemModel::NameRole).isValid());
    QVERIFY(!model.data(model.index(2), TvwScreenItemModel::NameRole).isValid());
    QVERIFY(!model.data(QModelIndex(), TvwScreenItemModel::NameRole).isValid());
}

void TestTvwScreenItemModel::monitorAddedLaterIsAppendedAndRemoved()
{
    const TvwScreenItemModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    QVERIFY(XvfbServer::setMonitor(QStringLiteral("EXTRA"), QRect(0, 0, 800, 600)));
    // wait() blocks until the spy catches the signal or its timeout expires.
    QVERIFY(inserted.wait());
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries (parent, first, last); first is 2, so the new screen is appended after
    // the two existing rows.
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(rowName(model, 2), QStringLiteral("EXTRA"));
    QCOMPARE(model.data(model.index(2), TvwScreenItemModel::GeometryRole).toRect(),
             QRect(0, 0, 800, 600));

    QVERIFY(XvfbServer::deleteMonitor(QStringLiteral("EXTRA")));
    QVERIFY(removed.wait());
    QCOMPARE(removed.count(), 1);
    // The removal is announced at row 2, and RIGHT stays at row 1.
    QCOMPARE(removed.first().at(1).toInt(), 2);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(rowName(model, 1), QStringLiteral("RIGHT"));
}

void TestTvwScreenItemModel::devicePrefixIsRemovedFromName()
{
    const TvwScreenItemModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    QVERIFY(XvfbServer::setMonitor(QStringLiteral("\\\\.\\DISPLAY1"), QRect(0, 0, 800, 600)));
    QVERIFY(inserted.wait());

    QCOMPARE(rowName(model, 2), QStringLiteral("DISPLAY1"));
    QCOMPARE(model.data(model.index(2), Qt::DisplayRole).toString(), QStringLiteral("DISPLAY1"));
}

void TestTvwScreenItemModel::geometryChangesAreAnnounced_data()
{
    QTest::addColumn<bool>("addedLater");

    QTest::newRow("screen present at start") << false;
    QTest::newRow("screen added after the model") << true;
}

// The X server here cannot move a monitor that exists, so the screen announces the
// change itself, as Qt does when the monitor's geometry changes.
void TestTvwScreenItemModel::geometryChangesAreAnnounced()
{
    QFETCH(bool, addedLater);
    const TvwScreenItemModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // RIGHT is row 1; a monitor added after the model is built is row 2.
    int row = 1;
    if (addedLater) {
        QVERIFY(XvfbServer::setMonitor(QStringLiteral("EXTRA"), QRect(0, 0, 800, 600)));
        QVERIFY(inserted.wait());
        row = 2;
    }
    QScreen* screen = screenNamed(addedLater ? QStringLiteral("EXTRA") : QStringLiteral("RIGHT"));
    QVERIFY(screen);
    // Drops any dataChanged caused while the extra monitor was set up, so only the manual emit
    // below is counted.
    changed.clear();

    // The model must also watch the geometry of screens that arrived after it was built, not only
    // the ones it found at start.
    emit screen->geometryChanged(QRect(1920, 0, 1280, 1024));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), row);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), row);
    // Only GeometryRole is reported as changed, for the single row of that screen.
    QCOMPARE(changed.first().at(2).value<QList<int>>(),
             QList<int>{TvwScreenItemModel::GeometryRole});
}

void TestTvwScreenItemModel::screenAlreadyListedAddsNoRow()
{
    const TvwScreenItemModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Announces a screen that is already listed again; the model must not add a second row for it.
    emit qGuiApp->screenAdded(QGuiApplication::screens().constFirst());

    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 2);
}

TVW_XVFB_TEST_MAIN(TestTvwScreenItemModel)
#include "tst_tvwscreenitemmodel.moc"
