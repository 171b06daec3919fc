#include "PlayerProcess.h"
#include "WindowManager.h"

#include "FifoReader.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <functional>
#include <csignal>

using namespace Tvwa;

namespace {

using namespace PlayingStatus;

const QString MainWindow = QStringLiteral("WID000000001");
constexpr int DurationMs = 2000;
constexpr int QuitBoundMs = 5000;

enum class Hostile { ScheduleFifo, SettingsFifo, LyingPropertyList };

// A binary property list whose offset table claims 2^62 objects.
QByteArray lyingPropertyList()
{
    QByteArray bytes("bplist00\xd1\x01\x02SURL_\x10\x05http:", 23);
    bytes += QByteArray(4, '\0') + QByteArray(6, '\0') + char(8) + char(8);
    for (const quint64 value : {quint64(1) << 62, quint64(0), quint64(1) << 62}) {
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += char((value >> shift) & 0xff);
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The window plays the folder at DurationMs per item and logs every content start.
bool writePlayingSettings(
    const QString& folder, const std::function<void(TvwConfig&)>& more = [](TvwConfig&) {})
{
    return PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setLogContentStart(true);
        config.setDataDirPath(folder);
        config.setDuration(DurationMs);
        config.setWindowRect(QRect(100, 100, 640, 360));
        more(config);
    });
}

// Two stills, as the folder the window plays.
QString stillsFolder(const QString& folder)
{
    const QString path = PlayerProcess::stillFolder(folder, Qt::blue);
    QImage other(640, 360, QImage::Format_RGB32);
    other.fill(Qt::red);
    other.save(path + QStringLiteral("/other.png"));
    return path;
}

// The times, as the player wrote them, of its content starts, with what started.
QList<std::pair<QDateTime, QString>> contentStarts(const QString& log)
{
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\t\\[Content Start\\]\\t(.*)$"),
                                         QRegularExpression::MultilineOption);
    QList<std::pair<QDateTime, QString>> starts;
    for (QRegularExpressionMatchIterator it = line.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        starts.append({QDateTime::fromString(match.captured(1), Qt::ISODate), match.captured(2)});
    }
    return starts;
}

// Changes the main window's settings row with an SQL statement, as another program could.
bool changeMainRow(const QString& statement)
{
    const QString name = QStringLiteral("row changer");
    bool changed = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(PlayerProcess::dataDir() + QStringLiteral("/AppConfig.db"));
        QSqlQuery query(db);
        changed = db.open() && query.exec(statement) && query.numRowsAffected() == 1;
    }
    QSqlDatabase::removeDatabase(name);
    return changed;
}

// Starts the main window's player and waits until it plays; why not, when it does not.
QString whyNotPlaying(PlayerProcess& player)
{
    player.start({QStringLiteral("--withoutSplashScreen")});
    if (!player.waitUntilServing())
        return QStringLiteral("the player never answered on its socket");
    if (!player.waitForWindow())
        return QStringLiteral("the player showed no window");
    if (!QTest::qWaitFor([&] { return player.playingStatus() == Playing; }, 30000))
        return QStringLiteral("the player never played");
    return {};
}

// Sends SIGTERM; true when the player ended within QuitBoundMs. A quit held up by a hostile
// file took 20 to 40 s; a sound one takes about a second, more on a loaded machine.
bool endsPromptlyOnSigterm(PlayerProcess& player)
{
    QElapsedTimer quitting;
    quitting.start();
    if (::kill(pid_t(player.processId()), SIGTERM) != 0 || !player.waitForExit(QuitBoundMs))
        return false;
    qInfo("Ended %lld ms after SIGTERM", quitting.elapsed());
    return true;
}

// Ten mebibytes of text, as SQL that gives it.
const QString TenMebibytes = QStringLiteral("hex(zeroblob(5242880))");

} // namespace

Q_DECLARE_METATYPE(Hostile)

// The real player with a file in its way that would make it wait: a FIFO where a database
// belongs, a web shortcut whose numbers lie. It plays, says what it refused, and quits at once.
class TestTessaviewHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void playsAndQuitsPastAHostileFile_data();
    void playsAndQuitsPastAHostileFile();
    void playsAndQuitsWithAHostileRow_data();
    void playsAndQuitsWithAHostileRow();
    void durationBeyondIntDoesNotFlashPast();
    void skipsWebShortcutThatNamesNoPage_data();
    void skipsWebShortcutThatNamesNoPage();
    void showsGoodStillsInEveryPassPastBrokenFiles();

private:
    std::unique_ptr<WindowManager> m_windowManager;
};

void TestTessaviewHostileFiles::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewHostileFiles::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewHostileFiles::init()
{
    PlayerProcess::clearData();
}

void TestTessaviewHostileFiles::playsAndQuitsPastAHostileFile_data()
{
    QTest::addColumn<Hostile>("hostile");

    QTest::newRow("schedule file is a FIFO") << Hostile::ScheduleFifo;
    QTest::newRow("settings file is a FIFO") << Hostile::SettingsFifo;
    QTest::newRow("web shortcut claims 2^62 objects") << Hostile::LyingPropertyList;
}

void TestTessaviewHostileFiles::playsAndQuitsPastAHostileFile()
{
    QFETCH(Hostile, hostile);

    const QString folder = stillsFolder(QStringLiteral("stills"));
    const QString schedule = QDir::home().filePath(QStringLiteral("schedule.tvscd"));
    const QString shortcut = folder + QStringLiteral("/page.webloc");
    QVERIFY(writePlayingSettings(folder, [&](TvwConfig& config) {
        if (hostile == Hostile::ScheduleFifo) {
            config.setUsingSchedule(true);
            config.setUseDefaultScheduleFile(false);
            config.setSchedulePath(schedule);
            config.setUseDefaultPathIfEmptySchedule(true);
        }
    }));
    // The file, and the line that says it was refused.
    QString named;
    QString refused;
    switch (hostile) {
    case Hostile::ScheduleFifo:
        QVERIFY(FifoReader::make(schedule));
        named = schedule;
        refused = QStringLiteral("Unable to open the file. %1 is not a regular file.").arg(named);
        break;
    case Hostile::SettingsFifo: {
        // With no settings to read, the window plays the default folder.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(QFile::copy(folder + QStringLiteral("/still.png"),
                            pictures + QStringLiteral("/still.png")));
        named = PlayerProcess::dataDir() + QStringLiteral("/AppConfig.db");
        QVERIFY(QFile::remove(named));
        QVERIFY(FifoReader::make(named));
        refused = QStringLiteral("Settings: could not read %1 from %2: not a regular file.")
                      .arg(MainWindow, named);
        break;
    }
    case Hostile::LyingPropertyList:
        QVERIFY(writeFile(shortcut, lyingPropertyList()));
        named = shortcut;
        refused = QStringLiteral("Switching to the next item. (%1)").arg(named);
        break;
    }

    PlayerProcess player;
    const QString notPlaying = whyNotPlaying(player);
    QVERIFY2(notPlaying.isEmpty(), qPrintable(notPlaying));
    QVERIFY2(QTest::qWaitFor([&] { return player.log().contains(refused); }, 30000),
             qPrintable(QStringLiteral("no line \"%1\" in the log").arg(refused)));

    if (hostile == Hostile::LyingPropertyList) {
        // Refused in every pass like a broken picture, while the stills go on in their turn.
        QVERIFY2(QTest::qWaitFor([&] { return player.log().count(refused) >= 2; }, 30000),
                 "the shortcut was not refused in a second pass");
        const auto starts = contentStarts(player.log());
        QVERIFY2(std::none_of(starts.cbegin(), starts.cend(),
                              [&](const auto& start) { return start.second.contains(named); }),
                 "the broken shortcut started");
        QStringList gaps;
        for (qsizetype i = 1; i < starts.size(); ++i)
            gaps << QString::number(starts.at(i - 1).first.secsTo(starts.at(i).first));
        qInfo("Seconds between content starts: %s", qPrintable(gaps.join(u' ')));
    }

    // Nothing is left waiting on the file: the player ends promptly.
    QVERIFY2(endsPromptlyOnSigterm(player), "the player did not end within 5 s of SIGTERM");
    QVERIFY(QFileInfo::exists(named));
}

void TestTessaviewHostileFiles::playsAndQuitsWithAHostileRow_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("warning");

    const auto inBasic = [](const char* key) {
        return QStringLiteral("UPDATE AppConfig_TBL SET Basic=json_set(Basic, '$.%1', %2)")
            .arg(QLatin1StringView(key), TenMebibytes);
    };
    const auto cut = [](const char* field, int used) {
        return QStringLiteral("Settings: %1 is 10485760 characters long; only the first %2 are "
                              "used.")
            .arg(QLatin1StringView(field))
            .arg(used);
    };
    QTest::newRow("10 MB Name") << QStringLiteral("UPDATE AppConfig_TBL SET Name=") + TenMebibytes
                                << cut("Name", 32767);
    QTest::newRow("10 MB Basic.Dir") << inBasic("Dir") << cut("Basic.Dir", 4095);
    // The log goes to the folder cut short, which cannot be made: there is no log to look at.
    QTest::newRow("10 MB Basic.LogFolderPath") << inBasic("LogFolderPath") << QString();
}

// A row holding more than any name or path stalls neither the start nor the end.
void TestTessaviewHostileFiles::playsAndQuitsWithAHostileRow()
{
    QFETCH(QString, statement);
    QFETCH(QString, warning);

    QVERIFY(writePlayingSettings(stillsFolder(QStringLiteral("stills"))));
    QVERIFY(changeMainRow(statement));

    PlayerProcess player;
    const QString notPlaying = whyNotPlaying(player);
    QVERIFY2(notPlaying.isEmpty(), qPrintable(notPlaying));
    if (!warning.isEmpty()) {
        QVERIFY2(QTest::qWaitFor([&] { return player.log().contains(warning); }, 30000),
                 qPrintable(QStringLiteral("no line \"%1\" in the log").arg(warning)));
    }

    QVERIFY2(endsPromptlyOnSigterm(player), "the player did not end within 5 s of SIGTERM");
}

// A duration beyond int plays as a long one, not as the shortest, and is not saved as that.
void TestTessaviewHostileFiles::durationBeyondIntDoesNotFlashPast()
{
    // The settings page offers a day at most and writes back what it shows.
    constexpr int Day = 24 * 60 * 60 * 1000;
    QVERIFY(writePlayingSettings(stillsFolder(QStringLiteral("stills"))));
    QVERIFY(changeMainRow(QStringLiteral(
        "UPDATE AppConfig_TBL SET Content=json_set(Content, '$.Duration', 9.2e18)")));
    const QString warning = QStringLiteral(
        "Settings: Content.Duration 9.2e+18 is beyond its range; 2147483647 is used.");

    PlayerProcess player;
    const QString notPlaying = whyNotPlaying(player);
    QVERIFY2(notPlaying.isEmpty(), qPrintable(notPlaying));
    // Two stills at their shortest would have started dozens of times in this while.
    QVERIFY2(
        !QTest::qWaitFor([&] { return contentStarts(player.log()).size() > 1; }, 3 * DurationMs),
        qPrintable(QStringLiteral("the first still gave way: %1 starts")
                       .arg(contentStarts(player.log()).size())));
    QCOMPARE(player.log().count(warning), 1);

    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
    int duration = 0;
    QVERIFY(PlayerProcess::readSettings(
        MainWindow, [&](const TvwConfig& config) { duration = int(config.duration()); }));
    QVERIFY2(duration >= Day, qPrintable(QString::number(duration)));
}

void TestTessaviewHostileFiles::skipsWebShortcutThatNamesNoPage_data()
{
    QTest::addColumn<QByteArray>("content");

    QByteArray noise(300 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(40);
    for (char& byte : noise)
        byte = char(rng.bounded(256));
    QTest::newRow("300 KB of random bytes") << noise;
    QTest::newRow("empty URL") << QByteArray("[InternetShortcut]\nURL=\n");
}

// Beside two stills, a shortcut that gives no page takes no turn: it is refused once in every
// pass and the next still follows at once, with no blank page in between.
void TestTessaviewHostileFiles::skipsWebShortcutThatNamesNoPage()
{
    QFETCH(QByteArray, content);

    const QString folder = stillsFolder(QStringLiteral("stills"));
    const QString shortcut = folder + QStringLiteral("/page.url");
    QVERIFY(writeFile(shortcut, content));
    QVERIFY(writePlayingSettings(folder));
    const QString refused = QStringLiteral("Switching to the next item. (%1)").arg(shortcut);

    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY2(player.waitUntilServing(), "the player never answered on its socket");
    QVERIFY2(QTest::qWaitFor([&] { return player.log().count(refused) >= 2; }, 60000),
             "the shortcut was not refused in two passes");
    QVERIFY2(QTest::qWaitFor([&] { return contentStarts(player.log()).size() >= 5; }, 30000),
             "the stills did not go on");

    const QString log = player.log();
    const auto starts = contentStarts(log);
    QStringList gaps;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        QVERIFY2(!starts.at(i).second.startsWith(QLatin1String("Type: Web")),
                 qPrintable(starts.at(i).second));
        if (i > 0)
            gaps << QString::number(starts.at(i - 1).first.secsTo(starts.at(i).first));
    }
    qInfo("Seconds between content starts: %s", qPrintable(gaps.join(u' ')));
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

// Two stills and a tail of files that all fail: each pass shows both stills, however late the
// failures are reported.
void TestTessaviewHostileFiles::showsGoodStillsInEveryPassPastBrokenFiles()
{
    const QString folder = QDir::home().filePath(QStringLiteral("tail"));
    QVERIFY(QDir().mkpath(folder));
    QImage still(640, 360, QImage::Format_RGB32);
    still.fill(Qt::blue);
    QVERIFY(still.save(folder + QStringLiteral("/01 good.png"), "PNG"));
    still.fill(Qt::red);
    QVERIFY(still.save(folder + QStringLiteral("/02 good.gif"), "PNG"));
    QByteArray noise(300 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(40);
    for (char& byte : noise)
        byte = char(rng.bounded(256));
    QVERIFY(writeFile(folder + QStringLiteral("/03 bad.jpg"), {}));
    QVERIFY(writeFile(folder + QStringLiteral("/04 bad.mp4"), {}));
    QVERIFY(writeFile(folder + QStringLiteral("/05 bad.pdf"), noise.left(4096)));
    QVERIFY(writeFile(folder + QStringLiteral("/06 toobig.url"), noise));
    QVERIFY(writePlayingSettings(folder));
    const QString passMark = QStringLiteral("Switching to the next item. (%1)")
                                 .arg(folder + QStringLiteral("/03 bad.jpg"));

    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY2(player.waitUntilServing(), "the player never answered on its socket");
    constexpr int Passes = 5;
    QVERIFY2(QTest::qWaitFor([&] { return player.log().count(passMark) > Passes; }, 180000),
             qPrintable(player.log()));

    // What started between one failure of the first broken file and the next.
    const QStringList lines = player.log().split(u'\n');
    QStringList pass;
    int passes = 0;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("[Content Start]")))
            pass << line.section(QStringLiteral("Path: "), 1);
        if (!line.contains(passMark))
            continue;
        if (passes++ > 0) {
            const QString shown = pass.join(QStringLiteral(", "));
            QVERIFY2(shown.contains(QLatin1String("01 good.png")), qPrintable(shown));
            QVERIFY2(shown.contains(QLatin1String("02 good.gif")), qPrintable(shown));
        }
        pass.clear();
    }
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

TVW_XVFB_TEST_MAIN(TestTessaviewHostileFiles)
#include "tst_tessaview_hostilefiles.moc"
