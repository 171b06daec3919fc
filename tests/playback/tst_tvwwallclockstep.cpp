#include "ScreenManagerDouble.h"

#include "TvwConfig.h"
#include "TvwSystemTimerSource.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

constexpr int DisplayTime = 1000;
// Starts that follow one another: a frozen loop misses this by far, a busy machine does not.
constexpr int StartLimit = 10 * DisplayTime;
// Less than the display time by the switch's credited latency and some scheduling slack.
constexpr int ShortestGap = DisplayTime - 100;
constexpr qint64 Hour = 3600 * 1000;

} // namespace

// The content manager with the real clock and timers, in a process whose wall clock
// libfaketime steps (ctest preloads it and names the file that holds the offset).
class TestTvwWallClockStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keepsDisplayTimeAcrossStep_data();
    void keepsDisplayTimeAcrossStep();

private:
    bool setWallClockOffset(const QByteArray& offset);
    [[nodiscard]] bool waitForStarts(int count);

    QString m_offsetFile;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<ScreenManagerDouble> m_screen;
    QElapsedTimer m_clock;
    QList<qint64> m_starts;
};

void TestTvwWallClockStep::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    m_offsetFile = qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE");
    QVERIFY2(!m_offsetFile.isEmpty() && qEnvironmentVariableIsSet("LD_PRELOAD"),
             "run through ctest, which preloads libfaketime");
}

void TestTvwWallClockStep::init()
{
    QVERIFY(setWallClockOffset("+0"));
    m_dir = std::make_unique<QTemporaryDir>();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        QFile file(m_dir->filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_config = std::make_unique<TvwConfig>();
    m_config->setDataDirPath(m_dir->path());
    m_config->setDuration(DisplayTime);
    m_screen = std::make_unique<ScreenManagerDouble>(
        m_config.get(), std::make_shared<TvwSystemTimerSource>(), m_dir->path());
    m_starts.clear();
    m_clock.start();
    connect(m_screen.get(), &ScreenManagerDouble::mediaItemStarted, this,
            [this] { m_starts.append(m_clock.elapsed()); });
}

void TestTvwWallClockStep::cleanup()
{
    m_screen.reset();
    m_config.reset();
    m_dir.reset();
    QVERIFY(setWallClockOffset("+0"));
}

// libfaketime reads the file at every wall-clock call; the step shows at once.
bool TestTvwWallClockStep::setWallClockOffset(const QByteArray& offset)
{
    QFile file(m_offsetFile);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(offset + '\n') == offset.size() + 1;
}

bool TestTvwWallClockStep::waitForStarts(int count)
{
    QElapsedTimer waited;
    waited.start();
    while (m_starts.size() < count) {
        if (waited.elapsed() > StartLimit)
            return false;
        QTest::qWait(10);
    }
    return true;
}

void TestTvwWallClockStep::keepsDisplayTimeAcrossStep_data()
{
    QTest::addColumn<QByteArrayList>("offsets");
    QTest::addColumn<qint64>("offsetHours");

    QTest::newRow("two days ahead") << QByteArrayList{"+2d"} << qint64(48);
    QTest::newRow("three hours back") << QByteArrayList{"-3h"} << qint64(-3);
    QTest::newRow("two days ahead, then three hours back")
        << QByteArrayList{"+2d", "-3h"} << qint64(-3);
}

// Each step lands just after an item has started, inside its display time: the item and the
// ones after it still play their full time, one after the other.
void TestTvwWallClockStep::keepsDisplayTimeAcrossStep()
{
    QFETCH(QByteArrayList, offsets);
    QFETCH(qint64, offsetHours);
    m_screen->setupContent();
    // The logo and the first item.
    QVERIFY(waitForStarts(2));

    const qint64 wallBefore = QDateTime::currentMSecsSinceEpoch();
    QList<int> stepAfter;
    for (const QByteArray& offset : std::as_const(offsets)) {
        QVERIFY(waitForStarts(int(m_starts.size()) + 1));
        QVERIFY(setWallClockOffset(offset));
        stepAfter.append(int(m_starts.size()) - 1);
    }
    const qint64 stepped = QDateTime::currentMSecsSinceEpoch() - wallBefore;
    QVERIFY2(qAbs(stepped - offsetHours * Hour) < Hour, "libfaketime did not step the wall clock");

    QVERIFY2(
        waitForStarts(int(m_starts.size()) + 2),
        qPrintable(
            QStringLiteral("no content started after the step; %1 starts").arg(m_starts.size())));
    for (qsizetype i = 2; i < m_starts.size(); ++i) {
        const qint64 gap = m_starts.at(i) - m_starts.at(i - 1);
        const QString where =
            stepAfter.contains(int(i) - 1) ? QStringLiteral(" (step inside)") : QString();
        qInfo("gap before start %d: %lld ms%s", int(i), gap, qPrintable(where));
        QVERIFY2(gap >= ShortestGap, qPrintable(QString::number(gap) + where));
    }
}

QTEST_GUILESS_MAIN(TestTvwWallClockStep)
#include "tst_tvwwallclockstep.moc"
