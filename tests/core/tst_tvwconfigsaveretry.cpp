#include "TvwConfigSaveRetry.h"

#include "LogReader.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

using Save = TvwConfigSaveRetry::Save;

const QString Target = QStringLiteral("WID000000001 to /settings/AppConfig.db");
const QString Locked = QStringLiteral("database is locked");

// A database that takes writes only while it is free, and counts the tries of each save.
struct Database
{
    bool free = false;
    QString failure = Locked;
    QHash<Save, int> tries;
};

std::unique_ptr<TvwConfigSaveRetry> retryOn(Database& database)
{
    return std::make_unique<TvwConfigSaveRetry>(
        [&database](Save save, QString* message) {
            ++database.tries[save];
            if (!database.free && message)
                *message = database.failure;
            return database.free;
        },
        [] { return Target; }, nullptr);
}

QStringList linesFrom(const QStringList& lines, const QString& text)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(text))
            return lines.mid(i);
    }
    return {};
}

} // namespace

// The retries of failed settings saves once the process ends: they go on for a bounded time,
// and the log says what became of the change.
class TestTvwConfigSaveRetry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void endingKeepsTryingUntilTheSaveLands_data();
    void endingKeepsTryingUntilTheSaveLands();
    void endingDropsWhatHasNotLandedByTheDeadline_data();
    void endingDropsWhatHasNotLandedByTheDeadline();
    void fullSaveThatLandsEndsThePartialOnes();
    void rowDeletedUnderTheLockIsWrittenAgain();

private:
    QTemporaryDir m_logHome;
};

void TestTvwConfigSaveRetry::init()
{
    QVERIFY(m_logHome.isValid());
    LogReader::start(m_logHome.path());
}

void TestTvwConfigSaveRetry::cleanup()
{
    // Leaves no writer running when a test failed before reading its lines.
    (void)LogReader::stopAndRead(m_logHome.path());
}

void TestTvwConfigSaveRetry::endingKeepsTryingUntilTheSaveLands_data()
{
    QTest::addColumn<bool>("failedBeforeTheEnd");
    QTest::addColumn<QString>("endLine");

    QTest::newRow("save failed while running")
        << true
        << QStringLiteral("[Warning]\tSettings: saving %1 (window place) is tried again for at "
                          "most 15 s while the window ends.")
               .arg(Target);
    QTest::newRow("save failed as the window ends")
        << false
        << QStringLiteral("[Warning]\tSettings: saving %1 failed (window place): %2. The change "
                          "is tried again for at most 15 s while the window ends.")
               .arg(Target, Locked);
}

// The lock goes while the window ends: the change lands, and from the end on nothing promises
// more than the window's end waits for.
void TestTvwConfigSaveRetry::endingKeepsTryingUntilTheSaveLands()
{
    QFETCH(bool, failedBeforeTheEnd);
    QFETCH(QString, endLine);
    Database database;
    const auto retry = retryOn(database);
    const QSignalSpy settled(retry.get(), &TvwConfigSaveRetry::settled);

    if (failedBeforeTheEnd)
        QVERIFY(!retry->save(Save::WindowInfo, nullptr));
    retry->endBy(QDeadlineTimer(15000));
    if (!failedBeforeTheEnd)
        QVERIFY(!retry->save(Save::WindowInfo, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(database.tries.value(Save::WindowInfo) >= 3, 10000);
    QVERIFY(retry->isPending());
    QCOMPARE(settled.count(), 0);

    database.free = true;
    QTRY_COMPARE_WITH_TIMEOUT(settled.count(), 1, 10000);
    QVERIFY(!retry->isPending());
    const QStringList ending = linesFrom(LogReader::stopAndRead(m_logHome.path()), endLine);
    QVERIFY2(ending.size() == 2, qPrintable(ending.join(u'\n')));
    QVERIFY2(ending.last().contains(
                 QStringLiteral("[Notice]\tSettings: saving %1 landed after ").arg(Target)),
             qPrintable(ending.last()));
}

void TestTvwConfigSaveRetry::endingDropsWhatHasNotLandedByTheDeadline_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<bool>("triedUntilTheDeadline");

    QTest::newRow("the lock outlasts the deadline") << Locked << 1000 << true;
    // Far beyond the wait for the drop: nothing waits for it.
    QTest::newRow("a failure waiting does not clear")
        << QStringLiteral("Unable to open the database: not a regular file") << 600000 << false;
}

// The retries stop, and the log says plainly that the change was not saved, having promised
// tries only for a lock.
void TestTvwConfigSaveRetry::endingDropsWhatHasNotLandedByTheDeadline()
{
    QFETCH(QString, failure);
    QFETCH(int, deadlineMs);
    QFETCH(bool, triedUntilTheDeadline);
    Database database;
    database.failure = failure;
    const auto retry = retryOn(database);
    QSignalSpy settled(retry.get(), &TvwConfigSaveRetry::settled);
    QVERIFY(!retry->save(Save::WindowName, nullptr));
    QVERIFY(!retry->save(Save::All, nullptr));

    retry->endBy(QDeadlineTimer(deadlineMs));
    QVERIFY(settled.wait(10000));
    QVERIFY(!retry->isPending());
    const int tries = database.tries.value(Save::All);
    QVERIFY2(tries >= 2, qPrintable(QString::number(tries)));
    const QStringList lines = LogReader::stopAndRead(m_logHome.path());
    QVERIFY2(lines.last().contains(
                 QStringLiteral("[Critical]\tSettings: saving %1 (all settings, window name) "
                                "failed until the window ended: %2. The change was not saved.")
                     .arg(Target, failure)),
             qPrintable(lines.join(u'\n')));
    QCOMPARE(lines.filter(QStringLiteral("while the window ends")).size(),
             triedUntilTheDeadline ? 1 : 0);
}

// A full save writes every column the partial ones do: once it lands, they have landed too.
void TestTvwConfigSaveRetry::fullSaveThatLandsEndsThePartialOnes()
{
    Database database;
    const auto retry = retryOn(database);
    QVERIFY(!retry->save(Save::WindowInfo, nullptr));
    QVERIFY(!retry->save(Save::AutoStart, nullptr));

    database.free = true;
    QVERIFY(retry->save(Save::All, nullptr));
    QVERIFY(!retry->isPending());
    const QStringList lines = LogReader::stopAndRead(m_logHome.path());
    QCOMPARE(lines.filter(QStringLiteral("landed after 0 retries")).size(), 1);
}

// The lock holder deleted the row and lets go between two tries of one pass: a window-place
// save then finds no row to update, which waiting would not mend, but the pending full save
// writes the row again on its next try.
void TestTvwConfigSaveRetry::rowDeletedUnderTheLockIsWrittenAgain()
{
    bool free = false;
    int fullTriesUntilFree = 3;
    TvwConfigSaveRetry retry(
        [&](Save save, QString* message) {
            if (free && save == Save::All)
                return true;
            if (message) {
                *message = free ? QStringLiteral("The record of Id (WID000000001) was not found.")
                                : Locked;
            }
            if (save == Save::All && --fullTriesUntilFree == 0)
                free = true;
            return false;
        },
        [] { return Target; }, nullptr);
    QSignalSpy settled(&retry, &TvwConfigSaveRetry::settled);
    QVERIFY(!retry.save(Save::WindowInfo, nullptr));
    retry.endBy(QDeadlineTimer(15000));
    QVERIFY(!retry.save(Save::All, nullptr));

    QVERIFY(settled.wait(10000));
    QVERIFY(free);
    const QStringList lines = LogReader::stopAndRead(m_logHome.path());
    QVERIFY2(lines.filter(QStringLiteral("not saved")).isEmpty() &&
                 lines.filter(QStringLiteral("landed after")).size() == 1,
             qPrintable(lines.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTvwConfigSaveRetry)
#include "tst_tvwconfigsaveretry.moc"
