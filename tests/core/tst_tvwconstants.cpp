/*
 * Checks the names built from shared constants: a content path plus a dot and suffix gives the
 * live-update and temporary names, and a prefix plus a window id gives the server name.
 */
#include "TvwConstants.h"

#include <QTest>

using namespace Tvwa;

class TestTvwConstants : public QObject
{
    Q_OBJECT

private slots:
    void namesDerivedFromConstants();
};

void TestTvwConstants::namesDerivedFromConstants()
{
    const QString content = QStringLiteral("/show/a.jpg");
    QCOMPARE(content + u'.' + LiveUpdateSuffix, QStringLiteral("/show/a.jpg._tvu"));
    QCOMPARE(content + u'.' + LiveUpdateTempSuffix, QStringLiteral("/show/a.jpg._tvutmp"));
    QCOMPARE(ServerNamePrefix + QStringLiteral("WID000000001"),
             QStringLiteral("TvwServer_WID000000001"));
    QCOMPARE(RootContentName, QStringLiteral("rootContent"));
    QCOMPARE(MediaItemIdKey, QStringLiteral("tmiid"));
}

QTEST_GUILESS_MAIN(TestTvwConstants)
#include "tst_tvwconstants.moc"
