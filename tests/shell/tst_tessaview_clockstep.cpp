#include "PlayerProcess.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

constexpr int DisplayTime = 4000;
// Every start comes within this of the one before: a frozen loop misses it by far.
constexpr int StartLimit = 5 * DisplayTime;
// The log writer writes every 500 ms, so each start is seen up to that late.
constexpr int ShortestGap = DisplayTime - 1000;

struct ContentStart
{
    QString line;
    qint64 seenAtMs;
};

} // namespace

// The real player while libfaketime steps its wall clock, its monotonic clock left alone: an
// NTP step at boot does the same to a box without a battery-backed clock.
class TestTessaviewClockStep : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void playsOnAcrossWallClockSteps();

private:
    bool setWallClockOffset(const QByteArray& offset);
    // Reads the content starts of every day's log file that appeared since the last call.
    void collectStarts(const PlayerProcess& player);
    bool waitForStarts(const PlayerProcess& player, qsizetype count);

    std::unique_ptr<QTemporaryDir> m_dir;
    QElapsedTimer m_clock;
    QHash<QString, qsizetype> m_linesSeen;
    QList<ContentStart> m_starts;
};

void TestTessaviewClockStep::init()
{
    PlayerProcess::clearData();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("content")));
    const QString content = m_dir->filePath(QStringLiteral("content"));
    for (const char* name : {"01-welcome.jpg", "03-endless-loop.png"}) {
        QVERIFY(QFile::copy(QStringLiteral(TVW_SAMPLES "/") + QLatin1StringView(name),
                            content + u'/' + QLatin1StringView(name)));
    }
    QVERIFY(setWallClockOffset("+0"));
    QVERIFY(PlayerProcess::writeSettings(QStringLiteral("WID000000001"), [&](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setLogContentStart(true);
        config.setDataDirPath(content);
        config.setDuration(DisplayTime);
        config.setWindowRect(QRect(100, 100, 640, 360));
    }));
    m_linesSeen.clear();
    m_starts.clear();
}

// libfaketime reads the file at every wall-clock call: the step shows at once.
bool TestTessaviewClockStep::setWallClockOffset(const QByteArray& offset)
{
    QFile file(m_dir->filePath(QStringLiteral("offset")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(offset + '\n') == offset.size() + 1;
}

void TestTessaviewClockStep::collectStarts(const PlayerProcess& player)
{
    static const QRegularExpression contentStart(QStringLiteral("Content Start\\]\\t(.*)$"),
                                                 QRegularExpression::MultilineOption);
    const QDir logs(player.logFolder());
    for (const QString& name : logs.entryList({QStringLiteral("logs_*.log")}, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QRegularExpressionMatchIterator it =
            contentStart.globalMatch(QString::fromUtf8(file.readAll()));
        qsizetype& seen = m_linesSeen[name];
        for (qsizetype i = 0; it.hasNext(); ++i) {
            const QString line = it.next().captured(1);
            if (i >= seen) {
                m_starts << ContentStart{line, m_clock.elapsed()};
                ++seen;
            }
        }
    }
}

bool TestTessaviewClockStep::waitForStarts(const PlayerProcess& player, qsizetype count)
{
    while (m_starts.size() < count) {
        const qsizetype before = m_starts.size();
        if (!QTest::qWaitFor(
                [&] {
                    collectStarts(player);
                    return m_starts.size() > before;
                },
                StartLimit))
            return false;
    }
    return true;
}

// Two days ahead, then three hours behind real time: content goes on starting at its display
// time, and the day two days ahead gets its own log file.
void TestTessaviewClockStep::playsOnAcrossWallClockSteps()
{
    PlayerProcess player;
    m_clock.start();
    player.start({QStringLiteral("--withoutSplashScreen")},
                 {QStringLiteral("LD_PRELOAD=" TVW_FAKETIME_LIBRARY),
                  QStringLiteral("FAKETIME_TIMESTAMP_FILE=") + m_dir->filePath("offset"),
                  QStringLiteral("FAKETIME_NO_CACHE=1"),
                  QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC=1")});
    QVERIFY(player.waitUntilServing());

    QList<qsizetype> stepBefore;
    for (const QByteArray& offset : {QByteArray("+2d"), QByteArray("-3h")}) {
        QVERIFY2(waitForStarts(player, m_starts.size() + 3),
                 qPrintable(QStringLiteral("%1 starts").arg(m_starts.size())));
        QVERIFY(setWallClockOffset(offset));
        stepBefore << m_starts.size();
    }
    QVERIFY2(waitForStarts(player, m_starts.size() + 3),
             qPrintable(QStringLiteral("%1 starts after the steps").arg(m_starts.size())));

    const QString aheadLog =
        QStringLiteral("logs_%1.log").arg(QDate::currentDate().addDays(2).toString(Qt::ISODate));
    QVERIFY2(m_linesSeen.value(aheadLog) > 0, qPrintable(m_linesSeen.keys().join(u' ')));
    for (qsizetype i = 1; i < m_starts.size(); ++i) {
        const qint64 gap = m_starts.at(i).seenAtMs - m_starts.at(i - 1).seenAtMs;
        const QString where =
            stepBefore.contains(i) ? QStringLiteral(" (first start after a step)") : QString();
        qInfo("%lld ms before %s%s", gap, qPrintable(m_starts.at(i).line), qPrintable(where));
        QVERIFY2(gap >= ShortestGap, qPrintable(QString::number(gap) + where));
    }
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

TVW_XVFB_TEST_MAIN(TestTessaviewClockStep)
#include "tst_tessaview_clockstep.moc"
