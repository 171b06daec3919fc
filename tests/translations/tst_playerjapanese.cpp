// The player program follows the user's language: its own log lines come out in Japanese for a
// Japanese locale, so the program carries its translations, and in English otherwise.
#include "PlayerProcess.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QTest>

class TestPlayerJapanese : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void logFollowsTheLocale_data();
    void logFollowsTheLocale();
};

void TestPlayerJapanese::init()
{
    PlayerProcess::clearData();
    QVERIFY(
        PlayerProcess::writeSettings(QStringLiteral("WID000000001"), [](Tvwa::TvwConfig& config) {
            config.setEnableLogging(true);
        }));
}

void TestPlayerJapanese::logFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("Japanese") << "ja_JP.UTF-8"
                              << "ログが開始されました";
    QTest::newRow("English") << "en_US.UTF-8"
                             << "Logging started";
}

void TestPlayerJapanese::logFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, firstLine);

    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")},
                 {QStringLiteral("LC_ALL=") + locale, QStringLiteral("LANG=") + locale,
                  QStringLiteral("LANGUAGE=")});
    QVERIFY(player.waitUntilServing());
    QTRY_VERIFY2_WITH_TIMEOUT(player.log().contains(firstLine), qPrintable(player.log()), 15000);
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

TVW_XVFB_TEST_MAIN(TestPlayerJapanese)
#include "tst_playerjapanese.moc"
