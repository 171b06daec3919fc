/*
 * Checks that windowNameMessage gives the English text for each result code, the Japanese text
 * while a TvwTranslator loaded with "ja" is alive, and English again once that translator is
 * destroyed. Codes 0 to 3 have texts. The rows for -1 and 4 check that codes on either side of
 * that range give an empty string in both languages.
 */
#include "TvwTranslator.h"
#include "TvwWindowNameMessages.h"

#include <QCoreApplication>
#include <QTest>

using namespace Tvwa;

class TestTvwWindowNameMessages : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
};

void TestTvwWindowNameMessages::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");

    QTest::newRow("0 no error") << 0 << "No Error"
                                << "エラーはありません";
    QTest::newRow("1 empty name") << 1 << "The name cannot be empty."
                                  << "名前を空にすることはできません。";
    QTest::newRow("2 name in use") << 2 << "This name is already used."
                                   << "この名前は既に使用されています。";
    QTest::newRow("3 update failed") << 3 << "The name was failed to update."
                                     << "名前の更新に失敗しました。";
    QTest::newRow("-1 unknown") << -1 << ""
                                << "";
    QTest::newRow("4 unknown") << 4 << ""
                               << "";
}

void TestTvwWindowNameMessages::messages()
{
    QFETCH(int, code);
    QFETCH(QString, english);
    QFETCH(QString, japanese);

    QCOMPARE(windowNameMessage(code), english);
    {
        // The translator lives only inside this block, so the comparison after it proves that
        // destroying it removes the Japanese texts again.
        TvwTranslator translator(QCoreApplication::instance());
        QVERIFY(translator.load(QStringLiteral("ja")));
        QCOMPARE(windowNameMessage(code), japanese);
    }
    QCOMPARE(windowNameMessage(code), english);
}

QTEST_GUILESS_MAIN(TestTvwWindowNameMessages)
#include "tst_tvwwindownamemessages.moc"
