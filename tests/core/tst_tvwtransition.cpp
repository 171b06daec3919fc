/*
 * Checks TvwTransition: its static table of twelve transition types, lookups by number and by
 * name, isDrawn, and how the settings section limits type numbers. It also checks the setter rules
 * for directions and signals, assignment and copying, and random picks that go through cycles of
 * the nine concrete types. The type table is built once and keeps its names, so initTestCase
 * installs FadeTranslator only while the table is first built. Later checks rely on the translated
 * Fade name staying in it. The random picks share cycle state between checks, so each check that
 * draws types draws whole cycles.
 */
#include "TvwTransition.h"

#include "TvwConfig.h"
#include "TvwTransitionSection.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Tvwa;

namespace {

// This is the name the translator gives for Fade; the table must keep it after the translator is
// removed.
const QString translatedFade = QString::fromUtf8("フェード");

// Stands in for an installed Japanese translation that knows one of the type names.
class FadeTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Only Fade in the TvwTransition context is translated; returning an empty string lets
        // QCoreApplication fall back to the source text for every other name.
        if (qstrcmp(context, "TvwTransition") == 0 && qstrcmp(sourceText, "Fade") == 0)
            return translatedFade;
        return {};
    }
    // QCoreApplication::installTranslator reports failure for an empty translator, so without this
    // override the install check in initTestCase would fail.
    bool isEmpty() const override { return false; }
};

// Records the names of the signals a value emits, in emission order.
void logSignals(TvwTransition* transition, QStringList* log)
{
    // record(name) makes a slot that appends that name, so log shows the signals in emission
    // order; log must outlive the connections, which holds because both are locals of the same
    // check.
    const auto record = [log](const char* name) { return [log, name] { log->append(name); }; };
    QObject::connect(transition, &TvwTransition::typeNumberChanged, record("typeNumber"));
    QObject::connect(transition, &TvwTransition::typeNameChanged, record("typeName"));
    QObject::connect(transition, &TvwTransition::directionsChanged, record("directions"));
    QObject::connect(transition, &TvwTransition::durationChanged, record("duration"));
    QObject::connect(transition, &TvwTransition::usingCommonSettingsChanged,
                     record("usingCommonSettings"));
    QObject::connect(transition, &TvwTransition::sideChanged, record("side"));
    QObject::connect(transition, &TvwTransition::colorChanged, record("color"));
    QObject::connect(transition, &TvwTransition::angleChanged, record("angle"));
}

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// The nine types that random picks draw from; None (0), Common (1) and Random (-1) are never
// drawn.
const QList<int> concreteTypes = {2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

class TestTvwTransition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typeTable_data();
    void typeTable();
    void typeInfoFallsBackToFirstRow_data();
    void typeInfoFallsBackToFirstRow();
    void typeNumberByName_data();
    void typeNumberByName();
    void drawnTypes_data();
    void drawnTypes();
    void settingsKeepOnlyTableTypes_data();
    void settingsKeepOnlyTableTypes();
    void newValueHoldsDefaults();
    void setTypeNumber_data();
    void setTypeNumber();
    void setDirections_data();
    void setDirections();
    void setAngleTreatsNanAsChange();
    void colorAndSideChangeSilently();
    void assignmentSignalsChangedMembersInOrder();
    void copyCarriesEveryMemberWithoutParent();
    void pickRandomTypeUsesEachTypeOncePerCycle();
    void randomTransitionFollowsTypeRules();
};

void TestTvwTransition::initTestCase()
{
    // The table translates its names once, when it is first built.
    FadeTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Building the table now, while the translator is installed, puts the translated Fade name in
    // it for good.
    QCOMPARE(TvwTransition::transitionTypes().size(), 12);
    QCoreApplication::removeTranslator(&translator);
}

void TestTvwTransition::typeTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("directions");
    QTest::addColumn<int>("defaultDirection");
    QTest::addColumn<bool>("isUsingColor");
    QTest::addColumn<bool>("isUsingAngle");

    // Row and type number differ from row 3 on: Fade via Color (9) comes straight after Fade. The
    // direction masks are 30 = 2|4|8|16 (the edges), 96 = 32|64 and 384 = 128|256.
    QTest::newRow("None") << 0 << 0 << "None" << 0 << 0 << false << false;
    QTest::newRow("Common") << 1 << 1 << "Common" << 0 << 0 << false << false;
    QTest::newRow("Fade, translated") << 2 << 2 << translatedFade << 0 << 0 << false << false;
    QTest::newRow("Fade via Color follows Fade")
        << 3 << 9 << "Fade via Color" << 0 << 0 << true << false;
    QTest::newRow("Wipe") << 4 << 3 << "Wipe" << 30 << 2 << false << false;
    QTest::newRow("Blind") << 5 << 4 << "Blind" << 30 << 2 << false << false;
    QTest::newRow("Slide") << 6 << 5 << "Slide" << 30 << 2 << false << false;
    QTest::newRow("Scroll") << 7 << 6 << "Scroll" << 30 << 2 << false << false;
    QTest::newRow("Star") << 8 << 7 << "Star" << 96 << 64 << false << false;
    QTest::newRow("Circle") << 9 << 8 << "Circle" << 96 << 64 << false << false;
    QTest::newRow("Page Curl") << 10 << 10 << "Page Curl" << 384 << 128 << false << true;
    // Random's mask and its default are the same single bit, 0x40000000.
    QTest::newRow("Random") << 11 << -1 << "Random" << 0x40000000 << 0x40000000 << true << false;
}

void TestTvwTransition::typeTable()
{
    QFETCH(int, row);
    QFETCH(int, typeNumber);
    QFETCH(QString, name);
    QFETCH(int, directions);
    QFETCH(int, defaultDirection);
    QFETCH(bool, isUsingColor);
    QFETCH(bool, isUsingAngle);

    const TvwTransition::TypeInfo info = TvwTransition::transitionTypes().at(row);
    QCOMPARE(info.typeNumber, typeNumber);
    QCOMPARE(info.name, name);
    QCOMPARE(info.directions, directions);
    QCOMPARE(info.defaultDirection, defaultDirection);
    QCOMPARE(info.isUsingColor, isUsingColor);
    QCOMPARE(info.isUsingAngle, isUsingAngle);
    QCOMPARE(info.angle, 0.0);
    // typeInfo looks a type up by its number, not by its row.
    QCOMPARE(TvwTransition::typeInfo(typeNumber).name, name);
}

void TestTvwTransition::typeInfoFallsBackToFirstRow_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("rowType");

    // Any number with no row falls back to row 0, None; 1 and -1 are real rows.
    QTest::newRow("11 is past the table") << 11 << 0;
    QTest::newRow("-2 is before it") << -2 << 0;
    QTest::newRow("Common is a row") << 1 << 1;
    QTest::newRow("Random is a row") << -1 << -1;
}

void TestTvwTransition::typeInfoFallsBackToFirstRow()
{
    QFETCH(int, number);
    QFETCH(int, rowType);

    QCOMPARE(TvwTransition::typeInfo(number).typeNumber, rowType);
}

void TestTvwTransition::drawnTypes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("drawn");

    // Only table types other than None and Common are drawn; numbers with no row are not drawn.
    QTest::newRow("None") << 0 << false;
    QTest::newRow("Common") << 1 << false;
    QTest::newRow("Fade") << 2 << true;
    QTest::newRow("Fade via Color") << 9 << true;
    QTest::newRow("Page Curl") << 10 << true;
    QTest::newRow("Random") << -1 << true;
    QTest::newRow("11 is past the table") << 11 << false;
    QTest::newRow("-2 is before it") << -2 << false;
}

void TestTvwTransition::drawnTypes()
{
    QFETCH(int, number);
    QFETCH(bool, drawn);

    QCOMPARE(TvwTransition::isDrawn(number), drawn);
}

void TestTvwTransition::settingsKeepOnlyTableTypes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("kept");

    QTest::newRow("Common is a row") << 1 << 1;
    QTest::newRow("Page Curl is a row") << 10 << 10;
    QTest::newRow("Random is a row") << -1 << -1;
    QTest::newRow("11 is past the table") << 11 << 0;
    QTest::newRow("999") << 999 << 0;
    QTest::newRow("-2 is before it") << -2 << 0;
}

// A number outside the table plays as no transition; the settings row says so rather than
// keep the number, whether it is read from the row or written from the configuration.
void TestTvwTransition::settingsKeepOnlyTableTypes()
{
    QFETCH(int, number);
    QFETCH(int, kept);

    TvwConfig read;
    // apply() reads a JSON section whose Type key holds the number; a number with no row is stored
    // as 0.
    TvwTransitionSection::apply(read, QStringLiteral(R"({"Type":%1})").arg(number).toUtf8());
    QCOMPARE(read.transTypeNumber(), kept);

    TvwConfig written;
    written.setTransTypeNumber(number);
    const QJsonObject section =
        QJsonDocument::fromJson(TvwTransitionSection::write(written)).object();
    // Writing limits the number the same way, so the written Type can never be a number with no
    // row.
    QCOMPARE(section.value(QStringLiteral("Type")).toInt(), kept);
}

void TestTvwTransition::typeNumberByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeNumber");

    QTest::newRow("exact name") << "Fade via Color" << 9;
    // Matching is exact: letter case and spaces count. A translated row matches only its
    // translated name, not the English one.
    QTest::newRow("other case does not match") << "fade via color" << 0;
    QTest::newRow("trailing space does not match") << "Page Curl " << 0;
    QTest::newRow("Random") << "Random" << -1;
    QTest::newRow("translated name matches") << translatedFade << 2;
    QTest::newRow("English name of a translated row does not") << "Fade" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestTvwTransition::typeNumberByName()
{
    QFETCH(QString, name);
    QFETCH(int, typeNumber);

    QCOMPARE(TvwTransition::typeNumberByName(name), typeNumber);
}

void TestTvwTransition::newValueHoldsDefaults()
{
    QObject owner;
    const TvwTransition transition(&owner);

    QCOMPARE(transition.parent(), &owner);
    QCOMPARE(transition.typeNumber(), 0);
    QCOMPARE(transition.typeName(), QStringLiteral("None"));
    QCOMPARE(transition.duration(), 500);
    // A new value starts with directions 2 even though None accepts none; setting a type then
    // replaces it with that type's default.
    QCOMPARE(transition.directions(), 2);
    QCOMPARE(transition.usingCommonSettings(), true);
    QCOMPARE(transition.side(), 1);
    QCOMPARE(transition.color(), QColor(0, 0, 0, 255));
    QCOMPARE(transition.angle(), 0.0);
}

void TestTvwTransition::setTypeNumber_data()
{
    QTest::addColumn<int>("startType");
    QTest::addColumn<int>("startDirections");
    QTest::addColumn<int>("newType");
    QTest::addColumn<int>("directions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeNumberSignals");
    QTest::addColumn<int>("typeNameSignals");

    // setTypeNumber always puts the new type's default directions in place, even when the type is
    // the same, and never emits directionsChanged. The type signals fire only when the number or
    // the name text changes.
    QTest::newRow("None to Wipe") << 0 << 2 << 3 << 2 << "Wipe" << 1 << 1;
    QTest::newRow("Wipe to Star takes the Star default") << 3 << 8 << 7 << 64 << "Star" << 1 << 1;
    QTest::newRow("None again on a new value resets directions silently")
        << 0 << 2 << 0 << 0 << "None" << 0 << 0;
    QTest::newRow("Wipe again drops a chosen direction") << 3 << 16 << 3 << 2 << "Wipe" << 0 << 0;
    // 11 is stored as the number, but it reads as None with no directions. The name signal fires
    // from Wipe, but not from None, where the name text stays the same.
    QTest::newRow("11 from Wipe reads as None") << 3 << 8 << 11 << 0 << "None" << 1 << 1;
    QTest::newRow("11 from None keeps the name") << 0 << 2 << 11 << 0 << "None" << 1 << 0;
    QTest::newRow("Random") << 0 << 2 << -1 << 0x40000000 << "Random" << 1 << 1;
}

void TestTvwTransition::setTypeNumber()
{
    QFETCH(int, startType);
    QFETCH(int, startDirections);
    QFETCH(int, newType);
    QFETCH(int, directions);
    QFETCH(QString, name);
    QFETCH(int, typeNumberSignals);
    QFETCH(int, typeNameSignals);

    // Rows starting from None start from a new value, whose directions are still 2.
    TvwTransition transition;
    if (startType != TvwDefs::TT_None) {
        transition.setTypeNumber(startType);
        transition.setDirections(startDirections);
    }
    QCOMPARE(transition.typeNumber(), startType);
    QCOMPARE(transition.directions(), startDirections);
    QSignalSpy typeNumberSpy(&transition, &TvwTransition::typeNumberChanged);
    QSignalSpy typeNameSpy(&transition, &TvwTransition::typeNameChanged);
    QSignalSpy directionsSpy(&transition, &TvwTransition::directionsChanged);

    transition.setTypeNumber(newType);

    QCOMPARE(transition.typeNumber(), newType);
    QCOMPARE(transition.directions(), directions);
    QCOMPARE(transition.typeName(), name);
    QCOMPARE(typeNumberSpy.size(), typeNumberSignals);
    if (typeNumberSignals > 0)
        QCOMPARE(typeNumberSpy.first().first().toInt(), newType);
    QCOMPARE(typeNameSpy.size(), typeNameSignals);
    if (typeNameSignals > 0)
        QCOMPARE(typeNameSpy.first().first().toString(), name);
    QCOMPARE(directionsSpy.size(), 0);
}

void TestTvwTransition::setDirections_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("signalled");

    // A request that shares any bit with the type's mask is stored as it is, foreign bits included
    // (2|32 for Wipe). A request with no accepted bit becomes the type's default. The signal fires
    // only when the stored value changes.
    QTest::newRow("Wipe keeps right to left") << 3 << 8 << 8 << true;
    QTest::newRow("Wipe keeps two edges") << 3 << 6 << 6 << true;
    QTest::newRow("Wipe keeps foreign bits beside an edge") << 3 << (2 | 32) << (2 | 32) << true;
    // 0 becomes Wipe's default 2, which is already stored, so nothing is emitted.
    QTest::newRow("Wipe turns 0 into its default") << 3 << 0 << 2 << false;
    QTest::newRow("Star turns an edge into to outside") << 7 << 8 << 64 << false;
    QTest::newRow("Star keeps to inside") << 7 << 32 << 32 << true;
    QTest::newRow("Page Curl keeps uncurl") << 10 << 256 << 256 << true;
    QTest::newRow("Fade accepts nothing") << 2 << 2 << 0 << false;
    QTest::newRow("Random turns an edge into random") << -1 << 2 << 0x40000000 << false;
}

void TestTvwTransition::setDirections()
{
    QFETCH(int, type);
    QFETCH(int, requested);
    QFETCH(int, stored);
    QFETCH(bool, signalled);

    TvwTransition transition;
    transition.setTypeNumber(type);
    // The spy is made after setTypeNumber, so it sees only what setDirections emits.
    QSignalSpy spy(&transition, &TvwTransition::directionsChanged);

    transition.setDirections(requested);

    QCOMPARE(transition.directions(), stored);
    QCOMPARE(spy.size(), signalled ? 1 : 0);
    if (signalled)
        QCOMPARE(spy.first().first().toInt(), stored);
}

void TestTvwTransition::setAngleTreatsNanAsChange()
{
    TvwTransition transition;
    QSignalSpy angleSpy(&transition, &TvwTransition::angleChanged);
    QSignalSpy durationSpy(&transition, &TvwTransition::durationChanged);

    // Both values equal the defaults, so neither setter emits.
    transition.setAngle(0.0);
    transition.setDuration(500);
    QCOMPARE(angleSpy.size(), 0);
    QCOMPARE(durationSpy.size(), 0);

    transition.setAngle(90.0);
    transition.setDuration(1200);
    QCOMPARE(angleSpy.size(), 1);
    QCOMPARE(durationSpy.size(), 1);
    // The check reads the duration signal's argument as a double, and it must equal 1200.
    QCOMPARE(durationSpy.first().first().toDouble(), 1200.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN never compares equal, so setting it twice counts as two changes, for three angle signals
    // in all.
    transition.setAngle(nan);
    transition.setAngle(nan);
    QCOMPARE(angleSpy.size(), 3);
    QVERIFY(std::isnan(transition.angle()));
}

void TestTvwTransition::colorAndSideChangeSilently()
{
    TvwTransition transition;
    QStringList log;
    logSignals(&transition, &log);

    // setColor and setSide emit nothing here, although both values change.
    transition.setColor(Qt::red);
    transition.setSide(TvwDefs::TS_Tail);

    QCOMPARE(transition.color(), QColor(Qt::red));
    QCOMPARE(transition.side(), 2);
    QCOMPARE(log, QStringList());
}

void TestTvwTransition::assignmentSignalsChangedMembersInOrder()
{
    TvwTransition source;
    source.setTypeNumber(TvwDefs::TT_Wipe);
    source.setDirections(TvwDefs::DIR_BottomToTop);
    source.setDuration(900);
    source.setSide(TvwDefs::TS_Tail);
    source.setColor(Qt::white);
    source.setAngle(45.0);

    TvwTransition target;
    QStringList log;
    logSignals(&target, &log);

    target = source;
    // Assignment emits one signal per member that changed, in this order; side and color are
    // included even though their setters are silent, and usingCommonSettings is left out because
    // it is true on both sides.
    QCOMPARE(log, QStringList({"typeNumber", "typeName", "directions", "duration", "side", "color",
                               "angle"}));

    log.clear();
    // Assigning an equal value emits nothing, angle included, because 45.0 compares equal.
    target = source;
    QCOMPARE(log, QStringList());

    TvwTransition sameTypeOtherColor(source);
    sameTypeOtherColor.setColor(Qt::blue);
    target = sameTypeOtherColor;
    // Only the color differs, so it is the only signal.
    QCOMPARE(log, QStringList({"color"}));
}

void TestTvwTransition::copyCarriesEveryMemberWithoutParent()
{
    QObject owner;
    TvwTransition source(&owner);
    source.setTypeNumber(TvwDefs::TT_PageCurl);
    source.setDirections(TvwDefs::DIR_Uncurl);
    source.setDuration(1500);
    source.setSide(TvwDefs::TS_Tail);
    source.setColor(QColor(10, 20, 30, 40));
    source.setAngle(270.0);

    const TvwTransition copy(source);

    // The copy takes every setting but not the source's parent.
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.typeNumber(), 10);
    QCOMPARE(copy.typeName(), QStringLiteral("Page Curl"));
    QCOMPARE(copy.directions(), 256);
    QCOMPARE(copy.duration(), 1500);
    QCOMPARE(copy.usingCommonSettings(), true);
    QCOMPARE(copy.side(), 2);
    QCOMPARE(copy.color(), QColor(10, 20, 30, 40));
    QCOMPARE(copy.angle(), 270.0);
}

// Every test that draws random types draws whole cycles of nine, so each starts on a fresh cycle.
void TestTvwTransition::pickRandomTypeUsesEachTypeOncePerCycle()
{
    // Each block of nine draws is a full permutation of the concrete types; two cycles check that
    // the cycle starts over.
    for (int cycle = 0; cycle < 2; ++cycle) {
        QList<int> picked;
        for (int i = 0; i < concreteTypes.size(); ++i)
            picked.append(TvwTransition::pickRandomType());
        QCOMPARE(sorted(picked), concreteTypes);
    }
}

void TestTvwTransition::randomTransitionFollowsTypeRules()
{
    // 90 cycles give 810 draws, 90 of each type, and every accepted direction bit is expected to
    // turn up among them.
    const int cycles = 90;
    QList<int> types;
    QSet<int> directionsSeen;
    for (int i = 0; i < cycles * concreteTypes.size(); ++i) {
        // random() uses the given duration and leaves colour, side and common-settings at their
        // defaults.
        const TvwTransition transition = TvwTransition::random(1234);
        const int type = transition.typeNumber();
        types.append(type);

        QCOMPARE(transition.duration(), 1234);
        QCOMPARE(transition.color(), QColor(0, 0, 0, 255));
        QCOMPARE(transition.side(), 1);
        QCOMPARE(transition.usingCommonSettings(), true);
        QCOMPARE(transition.typeName(), TvwTransition::typeInfo(type).name);

        const TvwTransition::TypeInfo info = TvwTransition::typeInfo(type);
        const int directions = transition.directions();
        // Types with a mask get exactly one bit of it: directions & (directions - 1) clears the
        // lowest bit, so 8 & 7 is 0 while 6 & 5 is 4.
        if (info.directions == 0) {
            QCOMPARE(directions, 0);
        } else {
            // Exactly one of the accepted directions.
            QVERIFY2((directions & info.directions) == directions && directions != 0 &&
                         (directions & (directions - 1)) == 0,
                     qPrintable(QString::number(directions)));
            directionsSeen.insert(directions);
        }

        if (type == TvwDefs::TT_PageCurl) {
            // Page Curl draws a whole-degree angle from 0 up to, but not including, 360; every
            // other type keeps 0.
            QVERIFY(transition.angle() >= 0.0 && transition.angle() < 360.0);
            QCOMPARE(transition.angle(), std::floor(transition.angle()));
        } else {
            QCOMPARE(transition.angle(), 0.0);
        }
    }

    // random() draws from the same cycles as pickRandomType, and the earlier check drew whole
    // cycles, so every block of nine here is a permutation.
    for (int start = 0; start < types.size(); start += concreteTypes.size())
        QCOMPARE(sorted(types.mid(start, concreteTypes.size())), concreteTypes);
    // All eight direction bits appear; the Random bit never does, because Random itself is never
    // drawn.
    QCOMPARE(directionsSeen, QSet<int>({2, 4, 8, 16, 32, 64, 128, 256}));
}

QTEST_GUILESS_MAIN(TestTvwTransition)
#include "tst_tvwtransition.moc"
