/*
 * Checks TvwMotionEffect, a QObject that holds motion-effect settings as notifying properties,
 * together with MotionEffect's enumerations and random pickers. The property tests go through
 * QMetaProperty by name, so each data row exercises that property's setter and notify signal. The
 * copy tests check that values transfer without signals. The enum test pins the keys, their order
 * and their values as the meta-object sees them. The random pickers are called by name 300 times
 * each, and the test checks both the range of their results and that every candidate appears.
 */
#include "MotionEffect.h"
#include "TvwMotionEffect.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Tvwa;

class TestTvwMotionEffect : public QObject
{
    Q_OBJECT

private slots:
    void newValueHoldsDefaults();
    void setterSignalsOnlyRealChanges_data();
    void setterSignalsOnlyRealChanges();
    void copyAndAssignTakeEveryValueSilently();
    void enumerationsInDeclarationOrder_data();
    void enumerationsInDeclarationOrder();
    void randomPicksStayInTheirCandidates_data();
    void randomPicksStayInTheirCandidates();
};

void TestTvwMotionEffect::newValueHoldsDefaults()
{
    QObject owner;
    const TvwMotionEffect effect(&owner);

    // The constructor takes the owner as its QObject parent.
    QCOMPARE(effect.parent(), &owner);
    QCOMPARE(effect.animationType(), MotionEffect::AnimationType_None);
    QCOMPARE(effect.duration(), 0);
    QCOMPARE(effect.direction(), MotionEffect::Direction_Center);
    QCOMPARE(effect.resizeType(), MotionEffect::Resize_None);
    // A new effect defaults to no animation, duration 0, Center, no resize and a scaling factor of
    // 1.2.
    QCOMPARE(effect.scalingFactor(), 1.2);
}

void TestTvwMotionEffect::setterSignalsOnlyRealChanges_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("signalled");

    QTest::newRow("animation type to Move")
        << QByteArray("animationType") << QVariant::fromValue(MotionEffect::AnimationType_Move)
        << true;
    QTest::newRow("animation type None again")
        << QByteArray("animationType") << QVariant::fromValue(MotionEffect::AnimationType_None)
        << false;
    // Every row starts from a fresh effect with default values, so the rows marked "again" write
    // the current value and must not signal.
    QTest::newRow("duration 5000") << QByteArray("duration") << QVariant(5000) << true;
    QTest::newRow("duration 0 again") << QByteArray("duration") << QVariant(0) << false;
    QTest::newRow("direction to top left")
        << QByteArray("direction") << QVariant::fromValue(MotionEffect::Direction_TopLeft) << true;
    QTest::newRow("direction Center again")
        << QByteArray("direction") << QVariant::fromValue(MotionEffect::Direction_Center) << false;
    QTest::newRow("resize type to Random")
        << QByteArray("resizeType") << QVariant::fromValue(MotionEffect::Resize_Random) << true;
    QTest::newRow("resize type None again")
        << QByteArray("resizeType") << QVariant::fromValue(MotionEffect::Resize_None) << false;
    QTest::newRow("scaling factor 1.2 again")
        << QByteArray("scalingFactor") << QVariant(1.2) << false;
    QTest::newRow("scaling factor 1.2000001")
        << QByteArray("scalingFactor") << QVariant(1.2000001) << true;
    // Differences of about 1e-13 count as no change, while 1.2000001 does count, so the setter
    // compares the factor with a tolerance.
    QTest::newRow("scaling factor within fuzzy range")
        << QByteArray("scalingFactor") << QVariant(1.2 + 1e-13) << false;
    // A factor of 0 is accepted; it signals and reads back as 0.
    QTest::newRow("scaling factor 0") << QByteArray("scalingFactor") << QVariant(0.0) << true;
}

void TestTvwMotionEffect::setterSignalsOnlyRealChanges()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, signalled);

    TvwMotionEffect effect;
    const QMetaProperty metaProperty =
        effect.metaObject()->property(effect.metaObject()->indexOfProperty(property));
    const QVariant before = metaProperty.read(&effect);
    // Watches the notify signal of whichever property the row names.
    QSignalSpy spy(&effect, metaProperty.notifySignal());

    // write returns false if the variant cannot be converted to the property's type.
    QVERIFY(metaProperty.write(&effect, value));

    QCOMPARE(spy.size(), signalled ? 1 : 0);
    if (signalled) {
        QCOMPARE(metaProperty.read(&effect), value);
        // Every signal but the scaling factor's carries the new value.
        if (!spy.first().isEmpty())
            QCOMPARE(spy.first().first().toInt(), value.toInt());
    } else {
        QCOMPARE(metaProperty.read(&effect), before);
    }
}

void TestTvwMotionEffect::copyAndAssignTakeEveryValueSilently()
{
    QObject owner;
    TvwMotionEffect source(&owner);
    source.setAnimationType(MotionEffect::AnimationType_Scale);
    source.setDuration(7000);
    source.setDirection(MotionEffect::Direction_BottomRight);
    source.setResizeType(MotionEffect::Resize_Shrink);
    source.setScalingFactor(1.5);

    const TvwMotionEffect copy(source);
    // A copy takes the values but not the parent.
    QCOMPARE(copy.parent(), nullptr);

    TvwMotionEffect assigned;
    const QMetaObject* metaObject = assigned.metaObject();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Starting at propertyOffset skips the properties inherited from QObject, so a spy watches
    // every property that the class declares itself.
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i)
        spies.push_back(
            std::make_unique<QSignalSpy>(&assigned, metaObject->property(i).notifySignal()));
    // assign copies every value but emits none of the notify signals.
    assigned.assign(source);
    for (const auto& spy : spies)
        QCOMPARE(spy->size(), 0);

    // The cast gives both list elements the same pointer type, so the braced list can deduce its
    // element type.
    for (const TvwMotionEffect* effect : {&copy, static_cast<const TvwMotionEffect*>(&assigned)}) {
        QCOMPARE(effect->animationType(), MotionEffect::AnimationType_Scale);
        QCOMPARE(effect->duration(), 7000);
        QCOMPARE(effect->direction(), MotionEffect::Direction_BottomRight);
        QCOMPARE(effect->resizeType(), MotionEffect::Resize_Shrink);
        QCOMPARE(effect->scalingFactor(), 1.5);
    }
}

void TestTvwMotionEffect::enumerationsInDeclarationOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("keys");

    QTest::newRow("ResizeType") << 0 << QByteArray("ResizeType")
                                << QByteArray("Resize_None=0 Resize_Enlarge=1 Resize_Shrink=2 "
                                              "Resize_Random=99");
    QTest::newRow("AnimationType")
        << 1 << QByteArray("AnimationType")
        << QByteArray("AnimationType_None=0 AnimationType_Scale=1 AnimationType_Move=2 "
                      "AnimationType_Random=99");
    QTest::newRow("Direction")
        << 2 << QByteArray("Direction")
        << QByteArray("Direction_Center=0 Direction_Left=2 Direction_Right=1 Direction_Top=8 "
                      "Direction_Bottom=4 Direction_TopLeft=10 Direction_TopRight=9 "
                      "Direction_BottomLeft=6 Direction_BottomRight=5 Direction_Random=16");
    QTest::newRow("Status") << 3 << QByteArray("Status")
                            << QByteArray("Status_Stopped=0 Status_Playing=1 Status_Paused=2");
}

void TestTvwMotionEffect::enumerationsInDeclarationOrder()
{
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, keys);

    // Enumerator indexes follow the order of declaration, so reordering the enums in MotionEffect
    // breaks these rows.
    const QMetaEnum metaEnum = MotionEffect::staticMetaObject.enumerator(index);
    QCOMPARE(QByteArray(metaEnum.name()), name);
    QByteArrayList actual;
    for (int i = 0; i < metaEnum.keyCount(); ++i)
        actual.append(QByteArray(metaEnum.key(i)) + '=' + QByteArray::number(metaEnum.value(i)));
    QCOMPARE(actual.join(' '), keys);
}

void TestTvwMotionEffect::randomPicksStayInTheirCandidates_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QSet<int>>("candidates");

    QTest::newRow("animation type: Scale or Move")
        << QByteArray("getRandomAnimationType") << QSet<int>{1, 2};
    QTest::newRow("scale direction: anything but Random")
        << QByteArray("getRandomScaleDirection") << QSet<int>{0, 2, 1, 8, 4, 10, 9, 6, 5};
    QTest::newRow("move direction: never Center or Random")
        << QByteArray("getRandomMoveDirection") << QSet<int>{2, 1, 8, 4, 10, 9, 6, 5};
    QTest::newRow("resize type: Enlarge or Shrink")
        << QByteArray("getRandomResizeType") << QSet<int>{1, 2};
}

void TestTvwMotionEffect::randomPicksStayInTheirCandidates()
{
    QFETCH(QByteArray, method);
    QFETCH(QSet<int>, candidates);

    // Called by name, as QML calls them.
    MotionEffect motionEffect;
    QSet<int> seen;
    for (int i = 0; i < 300; ++i) {
        // -1 is in no candidate set, so a call that leaves the value untouched fails the check
        // below.
        int value = -1;
        QVERIFY(
            QMetaObject::invokeMethod(&motionEffect, method.constData(), Q_RETURN_ARG(int, value)));
        QVERIFY2(candidates.contains(value), qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // After 300 calls every candidate must have turned up at least once, so the picker must reach
    // all of them.
    QCOMPARE(seen, candidates);
}

QTEST_GUILESS_MAIN(TestTvwMotionEffect)
#include "tst_tvwmotioneffect.moc"
