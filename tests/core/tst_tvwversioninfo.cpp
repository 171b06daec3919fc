/*
 * Checks each version property TvwVersionInfo exposes: it must exist on the meta-object, be
 * read-only, have a notify signal named after the property plus Changed, and read back the
 * expected text.
 */
#include "TvwVersionInfo.h"

#include <QMetaProperty>
#include <QTest>

using namespace Tvwa;

class TestTvwVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void properties_data();
    void properties();
};

void TestTvwVersionInfo::properties_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");

    QTest::newRow("productVersion") << QByteArray("productVersion") << "3.0.0.0";
    QTest::newRow("companyName") << QByteArray("companyName") << "Morlande_Inc";
    QTest::newRow("description") << QByteArray("description")
                                 << "Tessaview - Morlande Digital Signage App";
    QTest::newRow("copyright") << QByteArray("copyright")
                               << "Copyright (C) Morlande Inc. All rights reserved.";
    QTest::newRow("productName") << QByteArray("productName") << "Tessaview";
    QTest::newRow("companyDomain") << QByteArray("companyDomain") << "morlande.com";
    QTest::newRow("productNameShort") << QByteArray("productNameShort") << "Tessaview";
}

// QML reads these by name, so the test goes through the meta-object as QML does.
void TestTvwVersionInfo::properties()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, value);

    const TvwVersionInfo info;
    const QMetaObject* meta = info.metaObject();
    // indexOfProperty returns -1 for an unknown name, and property(-1) gives an invalid
    // QMetaProperty, which the next check then reports.
    const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property));

    QVERIFY(metaProperty.isValid());
    QVERIFY(!metaProperty.isWritable());
    // The signal name is compared as the property name followed by Changed, for example
    // productVersionChanged.
    QCOMPARE(metaProperty.notifySignal().name(), property + "Changed");
    QCOMPARE(metaProperty.read(&info).toString(), value);
}

QTEST_GUILESS_MAIN(TestTvwVersionInfo)
#include "tst_tvwversioninfo.moc"
