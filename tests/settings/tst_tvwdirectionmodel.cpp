/*
 * Tests TvwDirectionModel, a list model of transition directions in which each row pairs a display
 * name with a bit value. reset(filter) keeps the directions whose bit is set in filter, and a zero
 * filter gives a single "None" row. reset() with no argument restores all nine rows. The tests
 * also check lookups between values and rows, the role names, and names that follow the installed
 * translator.
 */
#include "TvwDirectionModel.h"

#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace Tvwa;

namespace {

QStringList texts(const TvwDirectionModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), TvwDirectionModel::TextRole).toString());
    return result;
}

QList<int> directions(const TvwDirectionModel& model)
{
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), TvwDirectionModel::DirectionRole).toInt());
    return result;
}

} // namespace

class TestTvwDirectionModel : public QObject
{
    Q_OBJECT

private slots:
    void startsWithEveryDirectionButNone();
    void reset_data();
    void reset();
    void sameRowsSignalNoReset();
    void indexNumber();
    void directionByIndexNumber();
    void roles();
    void namesFollowTheInstalledTranslator();
};

void TestTvwDirectionModel::startsWithEveryDirectionButNone()
{
    const TvwDirectionModel model;
    QCOMPARE(texts(model),
             (QStringList{"Left to Right", "Bottom to Top", "Right to Left", "Top to Bottom",
                          "To Outside", "To Inside", "Curl", "Uncurl", "Random"}));
    // Bit values: 2, 16, 8 and 4 are the edges, 64 and 32 the masks, 128 and 256 the curls, and
    // 0x40000000 random.
    QCOMPARE(directions(model), (QList<int>{2, 16, 8, 4, 64, 32, 128, 256, 0x40000000}));
}

void TestTvwDirectionModel::reset_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("none") << 0 << QStringList{"None"};
    // 30 = 2+4+8+16 selects the four edges, 96 = 32+64 the two masks, and 384 = 128+256 the two
    // curls. The rows keep the model's own order, not the order of the bits.
    QTest::newRow("edges") << 30
                           << QStringList{"Left to Right", "Bottom to Top", "Right to Left",
                                          "Top to Bottom"};
    QTest::newRow("masks") << 96 << QStringList{"To Outside", "To Inside"};
    QTest::newRow("curls") << 384 << QStringList{"Curl", "Uncurl"};
    QTest::newRow("random") << 0x40000000 << QStringList{"Random"};
    QTest::newRow("one bit") << 8 << QStringList{"Right to Left"};
}

void TestTvwDirectionModel::reset()
{
    QFETCH(int, filter);
    QFETCH(QStringList, texts);

    TvwDirectionModel model;
    model.reset(filter);
    QCOMPARE(::texts(model), texts);
    model.reset();
    // The argument-less reset returns to the full list of nine rows.
    QCOMPARE(model.rowCount(), 9);
}

void TestTvwDirectionModel::sameRowsSignalNoReset()
{
    TvwDirectionModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.reset(96);
    // Resetting to the same rows emits no further modelReset.
    model.reset(96);
    QCOMPARE(resets.size(), 1);
    // -1 sets every bit. The pair of calls that follows adds only one reset to the count.
    model.reset(-1);
    model.reset();
    QCOMPARE(resets.size(), 2);
}

void TestTvwDirectionModel::indexNumber()
{
    TvwDirectionModel model;
    // A value with no row, such as 0 here or 2 after reset(384), maps to row 0. A combined value
    // such as 384 maps to the row of Curl, the first of its bits in the list.
    QCOMPARE(model.indexNumber(0), 0);
    QCOMPARE(model.indexNumber(384), 6);
    QCOMPARE(model.indexNumber(4), 3);
    model.reset(384);
    QCOMPARE(model.indexNumber(384), 0);
    QCOMPARE(model.indexNumber(256), 1);
    QCOMPARE(model.indexNumber(2), 0);
}

void TestTvwDirectionModel::directionByIndexNumber()
{
    TvwDirectionModel model;
    model.reset(30);
    QCOMPARE(model.directionByIndexNumber(0), 2);
    QCOMPARE(model.directionByIndexNumber(3), 4);
    // Rows beyond the end, or negative rows, give 0.
    QCOMPARE(model.directionByIndexNumber(4), 0);
    QCOMPARE(model.directionByIndexNumber(-1), 0);
}

void TestTvwDirectionModel::roles()
{
    TvwDirectionModel model;
    // 257 and 258 are Qt::UserRole+1 and +2; Qt::DisplayRole serves the same text as the text
    // role.
    const QHash<int, QByteArray> expected{{0, "display"}, {257, "text"}, {258, "direction"}};
    QCOMPARE(model.roleNames(), expected);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole),
             QVariant(QStringLiteral("Left to Right")));
    QCOMPARE(model.data(model.index(0), Qt::DecorationRole), QVariant());
}

// A model made before the translator was installed still shows the translated names.
void TestTvwDirectionModel::namesFollowTheInstalledTranslator()
{
    TvwDirectionModel model;
    model.reset(30);
    {
        QTranslator japanese;
        // Loaded from the compiled-in resources.
        QVERIFY(japanese.load(QStringLiteral(":/translations/Tessaview_ja.qm")));
        QVERIFY(QCoreApplication::installTranslator(&japanese));
        QCOMPARE(texts(model),
                 (QStringList{"左から右へ", "下から上へ", "右から左へ", "上から下へ"}));
    }
    // Destroying the translator at the end of the block uninstalls it, and the same model's names
    // return to English.
    QCOMPARE(texts(model),
             (QStringList{"Left to Right", "Bottom to Top", "Right to Left", "Top to Bottom"}));
}

QTEST_GUILESS_MAIN(TestTvwDirectionModel)
#include "tst_tvwdirectionmodel.moc"
