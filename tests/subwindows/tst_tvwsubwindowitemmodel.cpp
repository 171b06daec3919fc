/*
 * Checks TvwSubWindowItemModel, a list model of TvwSubWindowItem pointers exposed through nine
 * named roles numbered from 257. newItem makes the items and insertItem takes them: rows are kept
 * sorted by id, an item whose id is already listed is deleted, and itemCountChanged fires per row
 * added. Values are read through data and written through setData by role number or role name, or
 * through setDataById. Each accepted write emits one dataChanged naming just that role. idsInOrder
 * reads the wid role of each row to check ordering; the last tests cover removal, lookup by id,
 * role notification and name validation codes.
 */
#include "TvwSubWindowItem.h"
#include "TvwSubWindowItemModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tvwa;

namespace {

// Returns a parentless heap item, which the model then owns. With no name given, the id is also
// the name, so each row has a non-empty name; the rect and state are fixed so dataOfRoles can
// expect them.
TvwSubWindowItem* newItem(const QString& id, const QString& name = QString())
{
    auto* item = new TvwSubWindowItem;
    item->setId(id);
    item->setName(name.isEmpty() ? id : name);
    item->setWindowRect(QRect(1, 2, 30, 40));
    item->setWindowState(2);
    return item;
}

// Reads rows 0 to rowCount() - 1 through the wid role, giving the ids in row order.
QStringList idsInOrder(const TvwSubWindowItemModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row, 0), TvwSubWindowItemModel::WidRole).toString());
    return ids;
}

} // namespace

class TestTvwSubWindowItemModel : public QObject
{
    Q_OBJECT

private slots:
    void roleNames();
    void emptyModel();
    void dataOfRoles_data();
    void dataOfRoles();
    void setDataByRole_data();
    void setDataByRole();
    void setDataByRoleName_data();
    void setDataByRoleName();
    void insertKeepsIdOrder_data();
    void insertKeepsIdOrder();
    void duplicateIdIsDroppedSilently();
    void removeItemDeletesOnlyThatRow();
    void findById();
    void setDataById();
    void emitRoleChangedChangesNothing();
    void validateSubWindowName_data();
    void validateSubWindowName();
};

// The numbers start at 257, one past Qt::UserRole (256). The other tests address roles by these
// raw numbers, so this table pins them.
void TestTvwSubWindowItemModel::roleNames()
{
    const TvwSubWindowItemModel model;
    const QHash<int, QByteArray> expected = {
        {257, "config"},    {258, "initialEdit"}, {259, "running"},
        {260, "wid"},       {261, "windowRect"},  {262, "windowName"},
        {263, "autoStart"}, {264, "windowState"}, {265, "windowPinning"},
    };
    QCOMPARE(model.roleNames(), expected);
}

// With no rows, index(0, 0) is invalid, so data returns an invalid variant. An empty name still
// gives 1 and any other name 0, as nothing can clash, and itemAt(0) gives null.
void TestTvwSubWindowItemModel::emptyModel()
{
    TvwSubWindowItemModel model;
    QCOMPARE(model.itemCount(), 0);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(0, 0), 262).isValid());
    QCOMPARE(model.validateSubWindowName(QString()), 1);
    QCOMPARE(model.validateSubWindowName(QStringLiteral("Lobby")), 0);
    QCOMPARE(model.itemAt(0), nullptr);
}

// What the one row made by newItem should report. The flags are false because newItem leaves them
// at their defaults; the rect and state 2 are the ones newItem sets.
void TestTvwSubWindowItemModel::dataOfRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("258 initialEdit") << 258 << QVariant(false);
    QTest::newRow("259 running") << 259 << QVariant(false);
    QTest::newRow("260 wid") << 260 << QVariant(QStringLiteral("WID000000011"));
    QTest::newRow("261 windowRect") << 261 << QVariant(QRect(1, 2, 30, 40));
    QTest::newRow("262 windowName") << 262 << QVariant(QStringLiteral("Lobby <b>1</b>"));
    QTest::newRow("263 autoStart") << 263 << QVariant(false);
    QTest::newRow("264 windowState") << 264 << QVariant(2);
    QTest::newRow("265 windowPinning") << 265 << QVariant(false);
}

void TestTvwSubWindowItemModel::dataOfRoles()
{
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    TvwSubWindowItemModel model;
    // Names are handed on as they are stored: markup stays text for the views to show.
    model.insertItem(newItem(QStringLiteral("WID000000011"), QStringLiteral("Lobby <b>1</b>")),
                     true);
    QCOMPARE(model.data(model.index(0, 0), role), expected);
    // Row 1 does not exist in a one-row model, so every role answers with an invalid value.
    QVERIFY(!model.data(model.index(1, 0), role).isValid());
}

// accepted is whether setData returns true and emits dataChanged; stored, when valid, is what the
// role reads back afterwards. Roles 257, 258 and 260 are refused and keep their value, and so is
// writing the name the row already has. Role 264 converts text to an int, so "4" is stored as 4,
// while "full" is refused and the state stays 2.
void TestTvwSubWindowItemModel::setDataByRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("257 config is read-only") << 257 << QVariant(1) << false << QVariant();
    QTest::newRow("258 initialEdit is read-only")
        << 258 << QVariant(true) << false << QVariant(false);
    QTest::newRow("259 running") << 259 << QVariant(true) << true << QVariant(true);
    QTest::newRow("260 wid is read-only") << 260 << QVariant(QStringLiteral("WID000000099"))
                                          << false << QVariant(QStringLiteral("WID000000011"));
    QTest::newRow("261 windowRect")
        << 261 << QVariant(QRect(5, 6, 70, 80)) << true << QVariant(QRect(5, 6, 70, 80));
    QTest::newRow("262 windowName")
        << 262 << QVariant(QStringLiteral("Hall")) << true << QVariant(QStringLiteral("Hall"));
    QTest::newRow("262 windowName unchanged")
        << 262 << QVariant(QStringLiteral("Lobby")) << false << QVariant(QStringLiteral("Lobby"));
    QTest::newRow("263 autoStart") << 263 << QVariant(true) << true << QVariant(true);
    QTest::newRow("264 windowState from text")
        << 264 << QVariant(QStringLiteral("4")) << true << QVariant(4);
    QTest::newRow("264 windowState not a number")
        << 264 << QVariant(QStringLiteral("full")) << false << QVariant(2);
    QTest::newRow("265 windowPinning") << 265 << QVariant(true) << true << QVariant(true);
    QTest::newRow("0 no role") << 0 << QVariant(true) << false << QVariant();
}

void TestTvwSubWindowItemModel::setDataByRole()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QVariant, stored);

    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011"), QStringLiteral("Lobby")), true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // An accepted write emits dataChanged once, and its third argument lists just the written
    // role.
    QCOMPARE(model.setData(model.index(0, 0), value, role), accepted);
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{role});
    if (stored.isValid())
        QCOMPARE(model.data(model.index(0, 0), role), stored);
    // Row 3 is past the end of a one-row model, so the same write is refused.
    QVERIFY(!model.setData(model.index(3, 0), value, role));
}

// This overload takes a row number and a role name. The name must equal a roleNames entry exactly,
// so WindowPinning with a capital W is refused. role is the number dataChanged must carry when the
// write is accepted.
void TestTvwSubWindowItemModel::setDataByRoleName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("role");

    QTest::newRow("wid is read-only")
        << "wid" << QVariant(QStringLiteral("WID000000012")) << false << 0;
    QTest::newRow("windowPinning on an unpinned row")
        << "windowPinning" << QVariant(true) << true << 265;
    QTest::newRow("role names match exactly") << "WindowPinning" << QVariant(true) << false << 0;
    QTest::newRow("no such role") << "colour" << QVariant(true) << false << 0;
}

void TestTvwSubWindowItemModel::setDataByRoleName()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(int, role);

    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011")), true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QCOMPARE(model.setData(0, name, value), accepted);
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{role});
}

// Ids are zero-padded to one width, so their order is the same whether they are compared as text
// or as numbers. For example 300, 020, 011 must come out as 011, 020, 300.
void TestTvwSubWindowItemModel::insertKeepsIdOrder_data()
{
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("12, 11, 13") << QStringList{"WID000000012", "WID000000011", "WID000000013"}
                                << QStringList{"WID000000011", "WID000000012", "WID000000013"};
    QTest::newRow("descending") << QStringList{"WID000000300", "WID000000020", "WID000000011"}
                                << QStringList{"WID000000011", "WID000000020", "WID000000300"};
    QTest::newRow("appended at the end") << QStringList{"WID000000011", "WID000000099"}
                                         << QStringList{"WID000000011", "WID000000099"};
}

// Each id is inserted in the listed order; the rows must come out sorted by id, with one
// itemCountChanged per insertion.
void TestTvwSubWindowItemModel::insertKeepsIdOrder()
{
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, expected);

    TvwSubWindowItemModel model;
    QSignalSpy countChanged(&model, &TvwSubWindowItemModel::itemCountChanged);
    for (const QString& id : std::as_const(inserted))
        model.insertItem(newItem(id), true);
    QCOMPARE(idsInOrder(model), expected);
    QCOMPARE(model.itemCount(), int(expected.size()));
    QCOMPARE(countChanged.count(), int(expected.size()));
}

// A second item carrying an id already listed is deleted, as the QPointer going null shows.
// Neither rowsInserted nor itemCountChanged fires, and the first item's name stays.
void TestTvwSubWindowItemModel::duplicateIdIsDroppedSilently()
{
    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011"), QStringLiteral("First")), true);
    // The spies start after the first insert, so only the duplicate's effects are counted.
    QSignalSpy countChanged(&model, &TvwSubWindowItemModel::itemCountChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    QPointer<TvwSubWindowItem> duplicate =
        newItem(QStringLiteral("WID000000011"), QStringLiteral("Second"));
    model.insertItem(duplicate, true);

    QVERIFY(duplicate.isNull());
    QCOMPARE(model.itemCount(), 1);
    QCOMPARE(countChanged.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.data(model.index(0, 0), 262).toString(), QStringLiteral("First"));
}

// removeItem deletes the item it takes out of the list and emits itemCountChanged once; the other
// row stays.
void TestTvwSubWindowItemModel::removeItemDeletesOnlyThatRow()
{
    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011")), true);
    model.insertItem(newItem(QStringLiteral("WID000000012")), true);
    // QPointer watches the item, so its deletion by removeItem shows as null.
    QPointer<TvwSubWindowItem> removed = model.itemById(QStringLiteral("WID000000011"));
    QSignalSpy countChanged(&model, &TvwSubWindowItemModel::itemCountChanged);

    model.removeItem(removed);
    QVERIFY(removed.isNull());
    QCOMPARE(idsInOrder(model), QStringList{"WID000000012"});
    QCOMPARE(countChanged.count(), 1);

    // An item that no row holds changes nothing.
    TvwSubWindowItem stranger;
    model.removeItem(&stranger);
    QCOMPARE(model.itemCount(), 1);
    QCOMPARE(countChanged.count(), 1);
}

// itemById matches the id in any letter case, while indexOfId needs the exact case and gives an
// invalid index otherwise. Role 257, and also role 0 (Qt::DisplayRole), return the item pointer
// itself.
void TestTvwSubWindowItemModel::findById()
{
    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011")), true);

    TvwSubWindowItem* item = model.itemById(QStringLiteral("wid000000011"));
    QVERIFY(item);
    QCOMPARE(item->id(), QStringLiteral("WID000000011"));
    QVERIFY(!model.indexOfId(QStringLiteral("wid000000011")).isValid());
    QCOMPARE(model.indexOfId(QStringLiteral("WID000000011")).row(), 0);
    QCOMPARE(model.data(model.index(0, 0), 257).value<TvwSubWindowItem*>(), item);
    QCOMPARE(model.data(model.index(0, 0), 0).value<TvwSubWindowItem*>(), item);
}

// setDataById writes one role on the row with that id. Writing the name the item already holds is
// refused, and the item emits nothing. The lower-case id matches no row here, unlike itemById, so
// the name stays Hall.
void TestTvwSubWindowItemModel::setDataById()
{
    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011")), true);
    QSignalSpy itemNameChanged(model.itemAt(0), &TvwSubWindowItem::windowNameChanged);

    QVERIFY(model.setDataById(QStringLiteral("WID000000011"), QStringLiteral("Hall"), 262));
    QCOMPARE(itemNameChanged.count(), 1);
    QVERIFY(!model.setDataById(QStringLiteral("WID000000011"), QStringLiteral("Hall"), 262));
    QCOMPARE(itemNameChanged.count(), 1);
    QVERIFY(!model.setDataById(QStringLiteral("wid000000011"), QStringLiteral("Yard"), 262));
    QCOMPARE(model.itemAt(0)->name(), QStringLiteral("Hall"));
}

// emitRoleChanged turns an id and a role name into one dataChanged for that row and role: Hall
// sits at row 1 after sorting, and windowName is role 262. An unknown id or role name emits
// nothing.
void TestTvwSubWindowItemModel::emitRoleChangedChangesNothing()
{
    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011")), true);
    model.insertItem(newItem(QStringLiteral("WID000000012")), true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.emitRoleChanged(QStringLiteral("WID000000012"), QStringLiteral("windowName"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{262});

    model.emitRoleChanged(QStringLiteral("WID000000099"), QStringLiteral("windowName"));
    model.emitRoleChanged(QStringLiteral("WID000000011"), QStringLiteral("colour"));
    QCOMPARE(changed.count(), 1);
}

// Result codes are 0 for a free name, 1 for an empty one and 2 for a name another row holds. index
// is the row being renamed, so that row's own name counts as free; -1 compares the name against
// every row. The match is case sensitive, so hall is free while Hall is taken.
void TestTvwSubWindowItemModel::validateSubWindowName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty") << "" << qsizetype(-1) << 1;
    QTest::newRow("free") << "Yard" << qsizetype(-1) << 0;
    QTest::newRow("used by a row") << "Hall" << qsizetype(-1) << 2;
    QTest::newRow("used by the row itself") << "Hall" << qsizetype(1) << 0;
    QTest::newRow("case differs") << "hall" << qsizetype(-1) << 0;
}

// After sorting by id, Lobby is row 0 and Hall row 1, which is why index 1 makes Hall the row's
// own name.
void TestTvwSubWindowItemModel::validateSubWindowName()
{
    QFETCH(QString, name);
    QFETCH(qsizetype, index);
    QFETCH(int, expected);

    TvwSubWindowItemModel model;
    model.insertItem(newItem(QStringLiteral("WID000000011"), QStringLiteral("Lobby")), true);
    model.insertItem(newItem(QStringLiteral("WID000000012"), QStringLiteral("Hall")), true);
    QCOMPARE(model.validateSubWindowName(name, index), expected);
}

QTEST_GUILESS_MAIN(TestTvwSubWindowItemModel)
#include "tst_tvwsubwindowitemmodel.moc"
