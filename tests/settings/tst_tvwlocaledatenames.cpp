/*
 * Checks TvwLocaleDateNames, which gives the order of date parts and the names of months, years
 * and days of a month, either for a given locale or for the current default one. It also checks
 * TvwNameWithValue, the name-and-value object used for year and day lists. Those lists are
 * returned as heap objects without a parent, and each test frees them with removeAll. cleanup
 * restores the C default locale, because some tests change it.
 */
#include "TvwLocaleDateNames.h"
#include "TvwNameWithValue.h"

#include <QMetaType>
#include <QSignalSpy>
#include <QTest>

using namespace Tvwa;

namespace {

// Turns a list of objects into plain names, so a whole list can be compared in one QCOMPARE.
QStringList namesOf(const QList<TvwNameWithValue*>& list)
{
    QStringList names;
    for (const TvwNameWithValue* item : list)
        names.append(item->name());
    return names;
}

// Collects each item's value, in list order, for the same kind of comparison.
QVariantList valuesOf(const QList<TvwNameWithValue*>& list)
{
    QVariantList values;
    for (const TvwNameWithValue* item : list)
        values.append(item->value());
    return values;
}

} // namespace

class TestTvwLocaleDateNames : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void datePartsOrder_data();
    void datePartsOrder();
    void defaultLocaleDecides();
    void monthNames();
    void yearNames_data();
    void yearNames();
    void dayNames_data();
    void dayNames();
    void namesBelongToTheCaller();
    void removeAllSkipsNull();
    void nameWithValueSignalsRealChanges();
    void nameWithValueComparesByName();
};

void TestTvwLocaleDateNames::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestTvwLocaleDateNames::datePartsOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");

    // Row names give the locale's short date format; the expected order follows where the day,
    // month and year fields stand in it. The bg_BG and ar_EG rows check that a quoted letter and
    // marks between fields are not taken for fields.
    const QStringList ymd{"Y", "M", "D"};
    QTest::newRow("en_US M/d/yy") << "en_US" << QStringList{"M", "D", "Y"};
    QTest::newRow("de_DE dd.MM.yy") << "de_DE" << QStringList{"D", "M", "Y"};
    QTest::newRow("ja_JP yyyy/MM/dd") << "ja_JP" << ymd;
    QTest::newRow("sv_SE yyyy-MM-dd") << "sv_SE" << ymd;
    QTest::newRow("en_GB dd/MM/yyyy") << "en_GB" << QStringList{"D", "M", "Y"};
    QTest::newRow("hu_HU yyyy. MM. dd.") << "hu_HU" << ymd;
    QTest::newRow("nl_NL dd-MM-yyyy") << "nl_NL" << QStringList{"D", "M", "Y"};
    QTest::newRow("bg_BG quoted letter") << "bg_BG" << QStringList{"D", "M", "Y"};
    QTest::newRow("ar_EG marks between fields") << "ar_EG" << QStringList{"D", "M", "Y"};
}

void TestTvwLocaleDateNames::datePartsOrder()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);

    // Uses the overload that takes an explicit locale; the default locale stays C here.
    QCOMPARE(TvwLocaleDateNames().datePartsOrder(QLocale(locale)), order);
}

void TestTvwLocaleDateNames::defaultLocaleDecides()
{
    // The object is created before the default locale changes, so every result must follow the
    // default at the time of the call.
    TvwLocaleDateNames names;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCOMPARE(names.datePartsOrder(), (QStringList{"M", "D", "Y"}));
    QCOMPARE(names.monthFullNames().first(), QStringLiteral("January"));

    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(names.datePartsOrder(), (QStringList{"D", "M", "Y"}));
    // Index 2 is the third month.
    QCOMPARE(names.monthShortNames().at(2), QStringLiteral("März"));

    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    // Any date in April gives the days of that month; under ja_JP the first is "1日".
    const QList<TvwNameWithValue*> days = names.dayOfMonthFullNames(QDate(2025, 4, 10));
    QCOMPARE(days.first()->name(), QStringLiteral("1日"));
    names.removeAll(days);
}

void TestTvwLocaleDateNames::monthNames()
{
    TvwLocaleDateNames names;
    const QStringList english = names.monthFullNames(QLocale(QStringLiteral("en_US")));
    QCOMPARE(english.size(), 12);
    QCOMPARE(english.first(), QStringLiteral("January"));
    QCOMPARE(english.last(), QStringLiteral("December"));
    // Index 8 is the ninth month.
    QCOMPARE(names.monthShortNames(QLocale(QStringLiteral("en_US"))).at(8), QStringLiteral("Sep"));
    // Index 4 is the fifth month, which is lower case in Swedish.
    QCOMPARE(names.monthFullNames(QLocale(QStringLiteral("sv_SE"))).at(4), QStringLiteral("maj"));
    QCOMPARE(names.monthFullNames(QLocale(QStringLiteral("ja_JP"))).at(11), QStringLiteral("12月"));
}

void TestTvwLocaleDateNames::yearNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("names");

    // Every year that the range touches counts, even in part: March 2025 to January 2027 gives
    // three years.
    const QDate from(2025, 3, 1);
    const QDate to(2027, 1, 31);
    QTest::newRow("en_US") << "en_US" << from << to << QStringList{"2025", "2026", "2027"};
    // The row name states that years carry no digit grouping.
    QTest::newRow("de_DE no grouping")
        << "de_DE" << from << to << QStringList{"2025", "2026", "2027"};
    QTest::newRow("sv_SE") << "sv_SE" << from << to << QStringList{"2025", "2026", "2027"};
    QTest::newRow("ja_JP") << "ja_JP" << from << to << QStringList{"2025年", "2026年", "2027年"};
    QTest::newRow("one year") << "en_US" << QDate(2026, 1, 1) << QDate(2026, 12, 31)
                              << QStringList{"2026"};
    // A reversed range or an invalid date on either end gives an empty list.
    QTest::newRow("backwards") << "en_US" << to << from << QStringList{};
    QTest::newRow("invalid start") << "en_US" << QDate() << to << QStringList{};
    QTest::newRow("invalid end") << "ja_JP" << from << QDate() << QStringList{};
}

void TestTvwLocaleDateNames::yearNames()
{
    QFETCH(QString, locale);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, names);

    TvwLocaleDateNames dateNames;
    const QList<TvwNameWithValue*> years = dateNames.yearFullNames(from, to, QLocale(locale));
    QCOMPARE(namesOf(years), names);
    // Only rows with three names span 2025 to 2027, so only those have their integer year values
    // checked.
    if (names.size() == 3)
        QCOMPARE(valuesOf(years), (QVariantList{2025, 2026, 2027}));
    dateNames.removeAll(years);
}

void TestTvwLocaleDateNames::dayNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("fifth");
    QTest::addColumn<QString>("last");

    // The count is the length of the month the date falls in, whatever its day; February 2024 is a
    // leap month with 29 days.
    QTest::newRow("leap February") << "en_US" << QDate(2024, 2, 17) << 29 << "1"
                                   << "5"
                                   << "29";
    QTest::newRow("February") << "de_DE" << QDate(2025, 2, 1) << 28 << "1"
                              << "5"
                              << "28";
    QTest::newRow("April") << "sv_SE" << QDate(2025, 4, 30) << 30 << "1"
                           << "5"
                           << "30";
    QTest::newRow("Japanese") << "ja_JP" << QDate(2025, 1, 31) << 31 << "1日"
                              << "5日"
                              << "31日";
}

void TestTvwLocaleDateNames::dayNames()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, fifth);
    QFETCH(QString, last);

    TvwLocaleDateNames dateNames;
    const QList<TvwNameWithValue*> days = dateNames.dayOfMonthFullNames(date, QLocale(locale));
    QCOMPARE(days.size(), count);
    QCOMPARE(days.first()->name(), first);
    QCOMPARE(days.at(4)->name(), fifth);
    // Each day's value is its day number as an int, so the fifth item holds 5.
    QCOMPARE(days.at(4)->value(), QVariant(5));
    QCOMPARE(days.last()->name(), last);
    dateNames.removeAll(days);
}

void TestTvwLocaleDateNames::namesBelongToTheCaller()
{
    TvwLocaleDateNames dateNames;
    const QList<TvwNameWithValue*> years =
        dateNames.yearFullNames(QDate(2025, 1, 1), QDate(2026, 1, 1));
    QCOMPARE(years.size(), 2);
    for (const TvwNameWithValue* year : years)
        QCOMPARE(year->parent(), nullptr);

    // Spies on destroyed to prove that removeAll deletes each object exactly once.
    QSignalSpy firstDestroyed(years.first(), &QObject::destroyed);
    QSignalSpy lastDestroyed(years.last(), &QObject::destroyed);
    dateNames.removeAll(years);
    QCOMPARE(firstDestroyed.count(), 1);
    QCOMPARE(lastDestroyed.count(), 1);
}

void TestTvwLocaleDateNames::removeAllSkipsNull()
{
    auto* kept = new TvwNameWithValue(QStringLiteral("a"), 1);
    QSignalSpy destroyed(kept, &QObject::destroyed);
    // Null entries are skipped and the one real object is destroyed once.
    TvwLocaleDateNames().removeAll({nullptr, kept, nullptr});
    QCOMPARE(destroyed.count(), 1);
}

void TestTvwLocaleDateNames::nameWithValueSignalsRealChanges()
{
    // A default-constructed item has an empty name and an invalid value.
    TvwNameWithValue item;
    QCOMPARE(item.name(), QString());
    QVERIFY(!item.value().isValid());

    QSignalSpy nameChanged(&item, &TvwNameWithValue::nameChanged);
    QSignalSpy valueChanged(&item, &TvwNameWithValue::valueChanged);
    // Trace: "May" signals, a second "May" does not, "may" signals because names are compared
    // case-sensitively, giving 2. Likewise 4, 4, "four" gives 2 value signals.
    item.setName(QStringLiteral("May"));
    item.setName(QStringLiteral("May"));
    item.setName(QStringLiteral("may"));
    item.setValue(4);
    item.setValue(4);
    item.setValue(QStringLiteral("four"));
    QCOMPARE(nameChanged.count(), 2);
    QCOMPARE(valueChanged.count(), 2);
}

void TestTvwLocaleDateNames::nameWithValueComparesByName()
{
    QObject parent;
    const TvwNameWithValue may(QStringLiteral("May"), 4, &parent);
    // The copy takes name and value but not the parent.
    const TvwNameWithValue copy(may);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.name(), QStringLiteral("May"));
    QCOMPARE(copy.value(), QVariant(4));

    const TvwNameWithValue otherValue(QStringLiteral("May"), 5);
    const TvwNameWithValue lowerCase(QStringLiteral("may"), 4);
    const TvwNameWithValue april(QStringLiteral("April"), 3);
    // Equality and order go by name only and are case-sensitive. Uppercase 'M' sorts before 'm',
    // so "April" < "May" < "may", and a different value does not matter.
    QVERIFY(may == otherValue);
    QVERIFY(!(may == lowerCase));
    QVERIFY(april < may);
    QVERIFY(may < lowerCase);
    QVERIFY(!(may < otherValue));

    // The meta type must report equality and order, so comparisons of QVariant use the name-based
    // operators.
    const QMetaType type = QMetaType::fromType<TvwNameWithValue>();
    QVERIFY(type.isEqualityComparable());
    QVERIFY(type.isOrdered());
    const QVariant boxed = QVariant::fromValue(may);
    // Boxed items with the same name and different values compare equal.
    QCOMPARE(boxed, QVariant::fromValue(otherValue));
    QVERIFY(QVariant::compare(QVariant::fromValue(april), boxed) < 0);
}

QTEST_GUILESS_MAIN(TestTvwLocaleDateNames)
#include "tst_tvwlocaledatenames.moc"
