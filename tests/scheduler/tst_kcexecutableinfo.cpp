/*
 * Tests KcExecutableInfo, one program a trigger runs, and how KcDataInfo::TimeInfo compares and
 * validates entries that hold such programs. Cases cover a round trip through toVariantMap and
 * fromJson, lenient reading of malformed JSON, which fields equality compares, the predefined
 * power actions behind types 1 to 4, copies that lose the parent object, and change signals sent
 * once per real change.
 */
#include "KcDataInfo.h"
#include "KcExecutableInfo.h"

#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace Plon;

class TestKcExecutableInfo : public QObject
{
    Q_OBJECT

private slots:
    void roundTripsThroughJson();
    void readsJsonLeniently_data();
    void readsJsonLeniently();
    void equalityIgnoresDefaults();
    void entryEqualityCountsProgramOrder();
    void entryValidity_data();
    void entryValidity();
    void predefinedPowerActions_data();
    void predefinedPowerActions();
    void copyDropsParentAndNotifies();
    void settersSignalOnlyRealChanges_data();
    void settersSignalOnlyRealChanges();
};

void TestKcExecutableInfo::roundTripsThroughJson()
{
    KcExecutableInfo program;
    program.setType(KcDefs::TRG_UserDefined);
    program.setName("Tool");
    // Values with spaces, quotes and unexpanded variables must come back unchanged.
    program.setPath("$HOME/bin/tool with space");
    program.setArguments(R"(-a "two words")");
    program.setDescription("runs the tool");
    program.setWorkingDirectory("${HOME}");
    program.setInnerFunction(false);
    program.setMultiple(true);

    // Goes through a QJsonObject, so only what JSON can hold survives.
    const KcExecutableInfo read =
        KcExecutableInfo::fromJson(QJsonObject::fromVariantMap(program.toVariantMap()));
    QCOMPARE(read, program);
    // The maps are compared too, since operator== skips the default fields.
    QCOMPARE(read.toVariantMap(), program.toVariantMap());
}

void TestKcExecutableInfo::readsJsonLeniently_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("defaultPath");
    QTest::addColumn<bool>("multiple");

    // Type 1 fills defaultPath from the predefined shutdown action but leaves path empty.
    QTest::newRow("type only takes the defaults of its type") << QJsonObject{{"type", 1}} << 1 << ""
                                                              << "/usr/bin/systemctl" << false;
    QTest::newRow("no type: undefined with empty defaults")
        << QJsonObject{{"path", "/x"}} << 0 << "/x"
        << "" << false;
    // 1.5 is no integer, 3 is no string and "yes" is no bool, so each falls back to its empty
    // value.
    QTest::newRow("values of the wrong kind read as empty")
        << QJsonObject{{"type", 1.5}, {"path", 3}, {"multiple", "yes"}} << 0 << ""
        << "" << false;
    // An unknown type is kept as read, and multiple is still taken from the object.
    QTest::newRow("unknown type keeps neutral defaults")
        << QJsonObject{{"type", 99}, {"multiple", true}} << 99 << ""
        << "" << true;
}

void TestKcExecutableInfo::readsJsonLeniently()
{
    QFETCH(QJsonObject, object);
    const KcExecutableInfo program = KcExecutableInfo::fromJson(object);
    QTEST(int(program.type()), "type");
    QTEST(program.path(), "path");
    QTEST(program.defaultPath(), "defaultPath");
    QTEST(program.multiple(), "multiple");
    // No case sets name, so it stays empty.
    QVERIFY(program.name().isEmpty());
}

void TestKcExecutableInfo::equalityIgnoresDefaults()
{
    KcExecutableInfo one = KcExecutableInfo::predefined(KcDefs::TRG_Shutdown);
    KcExecutableInfo other = one;
    // Only the default working directory differs, yet the two compare equal; arguments then do
    // count.
    other.setDefaultWorkingDirectory("/elsewhere");
    QCOMPARE(one, other);
    other.setArguments("reboot");
    QVERIFY(!(one == other));
}

void TestKcExecutableInfo::entryEqualityCountsProgramOrder()
{
    KcDataInfo::TimeInfo first;
    first.executableInfo = {KcExecutableInfo::predefined(KcDefs::TRG_Shutdown),
                            KcExecutableInfo::predefined(KcDefs::TRG_Restart)};
    KcDataInfo::TimeInfo second = first;
    QVERIFY(first == second);
    // The same programs in swapped order make the entries differ.
    std::swap(second.executableInfo[0], second.executableInfo[1]);
    QVERIFY(!(first == second));
}

void TestKcExecutableInfo::entryValidity_data()
{
    QTest::addColumn<int>("dateType");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isBlank");
    QTest::addColumn<bool>("valid");

    // The table expects validity to need a nonzero dateType together with a nonzero type or
    // isBlank.
    QTest::newRow("default entry") << 0 << 0 << false << false;
    QTest::newRow("blank date entry") << 1 << 0 << true << true;
    QTest::newRow("weekly url entry") << 8 << 1 << false << true;
    // Category 32 alone, without a kind or a blank claim, is invalid.
    QTest::newRow("category without kind or claim") << 32 << 0 << false << false;
    // A kind and a blank claim without a category are invalid.
    QTest::newRow("kind without category") << 0 << 2 << true << false;
}

void TestKcExecutableInfo::entryValidity()
{
    KcDataInfo::TimeInfo entry;
    QFETCH(int, dateType);
    QFETCH(int, type);
    QFETCH(bool, isBlank);
    entry.dateType = dateType;
    entry.type = type;
    entry.isBlank = isBlank;
    QTEST(entry.isValid(), "valid");
}

void TestKcExecutableInfo::predefinedPowerActions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("arguments");

    QTest::newRow("shutdown") << 1 << "Shutdown"
                              << "poweroff";
    QTest::newRow("restart") << 2 << "Restart"
                             << "reboot";
    QTest::newRow("hibernate") << 3 << "Hibernate"
                               << "hibernate";
    // Type 4 is named Sleep while its arguments are suspend.
    QTest::newRow("suspend is shown as sleep") << 4 << "Sleep"
                                               << "suspend";
}

void TestKcExecutableInfo::predefinedPowerActions()
{
    QFETCH(int, type);
    // Each power action runs /usr/bin/systemctl with its verb as arguments, as an inner function
    // with a description and without multiple.
    const KcExecutableInfo program = KcExecutableInfo::predefined(type);
    QCOMPARE(int(program.type()), type);
    QTEST(program.name(), "name");
    QTEST(KcExecutableInfo::typeToString(type), "name");
    QCOMPARE(program.path(), "/usr/bin/systemctl");
    QTEST(program.arguments(), "arguments");
    QVERIFY(program.workingDirectory().isEmpty());
    QVERIFY(program.innerFunction());
    QVERIFY(!program.multiple());
    QVERIFY(!program.description().isEmpty());

    // The user-defined type differs: multiple is set and the path is empty.
    const KcExecutableInfo custom = KcExecutableInfo::predefined(KcDefs::TRG_UserDefined);
    QVERIFY(custom.multiple());
    QVERIFY(custom.path().isEmpty());
    // 5 lies beyond the known types and is named Undefined.
    QCOMPARE(KcExecutableInfo::typeToString(5), "Undefined");
}

void TestKcExecutableInfo::copyDropsParentAndNotifies()
{
    QObject owner;
    KcExecutableInfo program(&owner);
    QSignalSpy pathChanged(&program, &KcExecutableInfo::pathChanged);
    // Applying the restart defaults emits pathChanged once and keeps the parent.
    program.applyWithPredefinedInfo(KcDefs::TRG_Restart);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(program.parent(), &owner);
    QCOMPARE(program.defaultArguments(), "reboot");

    // The copy has no parent but compares equal to the original.
    const KcExecutableInfo copy(program);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy, program);
}

void TestKcExecutableInfo::settersSignalOnlyRealChanges_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // Each value must differ from a fresh object's, since the first write is expected to signal.
    QTest::newRow("type") << QByteArray("type") << QVariant::fromValue(KcDefs::TRG_Restart);
    QTest::newRow("name") << QByteArray("name") << QVariant("Tool");
    QTest::newRow("innerFunction") << QByteArray("innerFunction") << QVariant(true);
    QTest::newRow("path") << QByteArray("path") << QVariant("/bin/tool");
    QTest::newRow("description") << QByteArray("description") << QVariant("runs");
    QTest::newRow("multiple") << QByteArray("multiple") << QVariant(true);
    QTest::newRow("arguments") << QByteArray("arguments") << QVariant("-a");
    QTest::newRow("workingDirectory") << QByteArray("workingDirectory") << QVariant("/tmp");
    QTest::newRow("defaultWorkingDirectory")
        << QByteArray("defaultWorkingDirectory") << QVariant("/var");
}

void TestKcExecutableInfo::settersSignalOnlyRealChanges()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    KcExecutableInfo program;
    const QMetaProperty meta =
        program.metaObject()->property(program.metaObject()->indexOfProperty(property));
    // "2" is the code the SIGNAL macro puts before a signature, letting QSignalSpy connect to the
    // property's notify signal by name.
    QSignalSpy changed(&program, "2" + meta.notifySignal().methodSignature());

    // Writing the same value twice must signal only on the first write.
    QVERIFY(meta.write(&program, value));
    QVERIFY(meta.write(&program, value));

    QCOMPARE(meta.read(&program), value);
    QCOMPARE(changed.count(), 1);
}

QTEST_GUILESS_MAIN(TestKcExecutableInfo)
#include "tst_kcexecutableinfo.moc"
