/*
 * Checks TvwTransitionModel, a list model of 11 transition kinds. Each row gives display text, a
 * type number, a bit set of allowed directions and whether the kind uses a colour or an angle. The
 * same data is reachable through model roles and through row-indexed methods. The tests also cover
 * the mapping from type back to row, the role names, and names that follow the installed
 * translator.
 */
#include "TvwTransitionModel.h"

#include <QTest>
#include <QTranslator>

using namespace Tvwa;

class TestTvwTransitionModel : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void outsideRowsGiveNothing();
    void indexNumber_data();
    void indexNumber();
    void roleNames();
    void namesFollowTheInstalledTranslator();
};

void TestTvwTransitionModel::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("directions");
    QTest::addColumn<bool>("usesColour");
    QTest::addColumn<bool>("usesAngle");

    // Row order is not type order: type 1 is not listed, type 9 is row 2, type 10 is row 9 and
    // Random (-1) is last. Directions are bit sets, for example 30 = 2+4+8+16.
    QTest::newRow("None") << 0 << 0 << "None" << 0 << false << false;
    QTest::newRow("Fade") << 1 << 2 << "Fade" << 0 << false << false;
    QTest::newRow("Fade via Color") << 2 << 9 << "Fade via Color" << 0 << true << false;
    QTest::newRow("Wipe") << 3 << 3 << "Wipe" << 30 << false << false;
    QTest::newRow("Blind") << 4 << 4 << "Blind" << 30 << false << false;
    QTest::newRow("Slide") << 5 << 5 << "Slide" << 30 << false << false;
    QTest::newRow("Scroll") << 6 << 6 << "Scroll" << 30 << false << false;
    QTest::newRow("Star") << 7 << 7 << "Star" << 96 << false << false;
    QTest::newRow("Circle") << 8 << 8 << "Circle" << 96 << false << false;
    QTest::newRow("Page Curl") << 9 << 10 << "Page Curl" << 384 << false << true;
    QTest::newRow("Random") << 10 << -1 << "Random" << 0x40000000 << true << false;
}

void TestTvwTransitionModel::rows()
{
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, directions);
    QFETCH(bool, usesColour);
    QFETCH(bool, usesAngle);

    TvwTransitionModel model;
    // The row count ignores its parent and is 11 even for a valid index.
    QCOMPARE(model.rowCount(), 11);
    QCOMPARE(model.rowCount(model.index(3)), 11);
    const QModelIndex index = model.index(row);
    QCOMPARE(model.data(index, Qt::DisplayRole), QVariant(text));
    QCOMPARE(model.data(index, TvwTransitionModel::TextRole), QVariant(text));
    QCOMPARE(model.data(index, TvwTransitionModel::TypeRole), QVariant(type));
    QCOMPARE(model.data(index, TvwTransitionModel::DirectionRole), QVariant(directions));
    QCOMPARE(model.data(index, TvwTransitionModel::ColorRole), QVariant(usesColour));
    // AngleRole gives 0.0 on every row, even for Page Curl, where isUsingAngle is true.
    QCOMPARE(model.data(index, TvwTransitionModel::AngleRole), QVariant(0.0));
    // Roles the model does not serve give an invalid QVariant.
    QCOMPARE(model.data(index, Qt::ToolTipRole), QVariant());

    QCOMPARE(model.directions(row), directions);
    QCOMPARE(model.transitionTypeByIndex(row), type);
    QCOMPARE(model.isUsingColor(row), usesColour);
    QCOMPARE(model.isUsingAngle(row), usesAngle);
}

void TestTvwTransitionModel::outsideRowsGiveNothing()
{
    TvwTransitionModel model;
    // Both rows lie just outside 0..10 and must give empty or zero results.
    for (const int row : {-1, 11}) {
        QCOMPARE(model.data(model.index(row), TvwTransitionModel::TypeRole), QVariant());
        QCOMPARE(model.directions(row), 0);
        QCOMPARE(model.transitionTypeByIndex(row), 0);
        QCOMPARE(model.isUsingColor(row), false);
        QCOMPARE(model.isUsingAngle(row), false);
    }
}

void TestTvwTransitionModel::indexNumber_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");

    // Common and unknown types both map to row 0, the None row.
    QTest::newRow("None") << 0 << 0;
    QTest::newRow("Common is not listed") << 1 << 0;
    QTest::newRow("Fade") << 2 << 1;
    QTest::newRow("Fade via Color") << 9 << 2;
    QTest::newRow("Page Curl") << 10 << 9;
    QTest::newRow("Random") << -1 << 10;
    QTest::newRow("unknown") << 42 << 0;
}

void TestTvwTransitionModel::indexNumber()
{
    QFETCH(int, type);
    QFETCH(int, row);
    QCOMPARE(TvwTransitionModel().indexNumber(type), row);
}

void TestTvwTransitionModel::roleNames()
{
    // The custom roles are numbered from Qt::UserRole + 1 (257); role 0 is Qt::DisplayRole.
    const QHash<int, QByteArray> expected{{0, "display"},     {257, "type"},  {258, "text"},
                                          {259, "direction"}, {260, "color"}, {261, "angle"}};
    QCOMPARE(TvwTransitionModel().roleNames(), expected);
}

// The type table keeps the language of its first use; the list shows the one installed now.
void TestTvwTransitionModel::namesFollowTheInstalledTranslator()
{
    // The texts lambda reads row 1 through TextRole and row 9 through DisplayRole, so both roles
    // must follow the translator.
    const TvwTransitionModel model;
    const auto texts = [&model] {
        return QStringList{model.data(model.index(1), TvwTransitionModel::TextRole).toString(),
                           model.data(model.index(9), Qt::DisplayRole).toString()};
    };
    {
        // Leaving the inner scope destroys the translator, which also removes it from the
        // application.
        QTranslator japanese;
        // Needs the Japanese .qm file in the test's resources.
        QVERIFY(japanese.load(QStringLiteral(":/translations/Tessaview_ja.qm")));
        QVERIFY(QCoreApplication::installTranslator(&japanese));
        QCOMPARE(texts(), (QStringList{"フェード", "ページめくり"}));
    }
    QCOMPARE(texts(), (QStringList{"Fade", "Page Curl"}));
}

QTEST_GUILESS_MAIN(TestTvwTransitionModel)
#include "tst_tvwtransitionmodel.moc"
