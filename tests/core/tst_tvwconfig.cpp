#include "TvwConfig.h"

#include <QTest>

using namespace Tvwa;

class TestTvwConfig : public QObject
{
    Q_OBJECT

private slots:
    void firstInstanceIsGlobal();
};

void TestTvwConfig::firstInstanceIsGlobal()
{
    TvwConfig first;
    TvwConfig second;
    QCOMPARE(TvwConfig::global(), &first);
}

QTEST_MAIN(TestTvwConfig)
#include "tst_tvwconfig.moc"
