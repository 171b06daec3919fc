/*
 * Tests TvwLiveUpdater, which puts a "._tvu" update file in place of a media file, where a failed
 * swap can leave the update under the "._tvutmp" name. Each test writes the files into a fresh
 * folder made by init, builds a node and fake items, starts the updater and waits for its finished
 * signal. It then checks file contents, release counts, log lines or the PDF cache. FakeMediaItem
 * counts releases and emits stopped on demand, and FailingRenames is handed to the updater through
 * setFileOperations to make chosen renames fail. initTestCase sets the app data path and window id
 * and starts the log once for all tests, and cleanupTestCase stops it.
 */
#include "TestPdfFiles.h"
#include "TvPdfCache.h"
#include "TvwCom.h"
#include "TvwCommon.h"
#include "TvwDefs.h"
#include "TvwFileOperations.h"
#include "TvwLiveUpdater.h"
#include "TvwLog.h"
#include "TvwMediaInfo.h"
#include "TvwReleasableItem.h"

#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Tvwa;

namespace {

using Node = QSharedPointer<TvwMediaInfo>;

// The distinct contents show which file ended up under which name.
const QByteArray OldBytes("old content");
const QByteArray NewBytes("new content");
const QByteArray StaleBytes("stale temporary file");

// Outlasts the swap's retries and the wait for a video that never stops.
constexpr int UpdateTimeoutMs = 15000;

// Stands in for the media item on the GUI thread.
class FakeMediaItem : public TvwReleasableItem
{
public:
    // When destructionThreads is given, the destructor records the thread the item dies on, so a
    // test can see where and whether the last reference was dropped.
    FakeMediaItem(Node node, int state, QList<QThread*>* destructionThreads = nullptr)
        : m_node(std::move(node))
        , m_state(state)
        , m_destructionThreads(destructionThreads)
    {}
    ~FakeMediaItem() override
    {
        if (m_destructionThreads)
            m_destructionThreads->append(QThread::currentThread());
    }

    QSharedPointer<TvwMediaInfo> mediaInfo() const override { return m_node; }
    int state() const override { return m_state; }
    // Only counts calls; tests compare the count to find out whether the updater released the
    // item.
    void releaseResources() override { ++releaseCount; }

    // Simulates playback ending, so that an updater waiting for this node's item can go on.
    void stop()
    {
        m_state = TvwDefs::PS_Stopped;
        emit stopped(m_node);
    }

    int releaseCount = 0;

private:
    const Node m_node;
    int m_state;
    QList<QThread*>* const m_destructionThreads;
};

// Fails every rename onto one of the given paths, as a target held by another program would.
class FailingRenames : public TvwFileOperations
{
public:
    explicit FailingRenames(QStringList destinations)
        : m_destinations(std::move(destinations))
    {}

    // Renames onto paths outside the list go through normally; renames onto listed paths return
    // false with a fixed message that failedRenameKeepsOldFile looks for in the log.
    bool rename(const QString& from, const QString& to, QString* error) override
    {
        if (!m_destinations.contains(to))
            return TvwFileOperations::rename(from, to, error);
        *error = QStringLiteral("injected failure");
        return false;
    }

private:
    const QStringList m_destinations;
};

Node makeNode(const QString& path, int type)
{
    Node node = TvwMediaInfo::create();
    node->setPath(path);
    node->setType(type);
    return node;
}

// A missing or unreadable file gives an empty array, so a content check fails instead of aborting.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestTvwLiveUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void replacesFile_data();
    void replacesFile();
    void videoThatNeverStopsDoesNotStall();
    void failedRenameKeepsOldFile_data();
    void failedRenameKeepsOldFile();
    void abortWhileWaitingKeepsUpdate();
    void neverKeepsDestroyedItemAlive();
    void announcesNewPdfPageCount();

private:
    [[nodiscard]] QString filePath(const QString& name) const;
    [[nodiscard]] static QString logText();
    // Starts the updater and waits until it asks for the node's item again.
    void runUpdate(TvwLiveUpdater* updater, const Node& node);

    // Lives for the whole run as the app data and log location, while m_folder is recreated by
    // init and deleted with its files by cleanup.
    QTemporaryDir m_appData;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_target;
    QString m_update;
    QString m_temp;
};

void TestTvwLiveUpdater::initTestCase()
{
    // Turns off debug output of the default category.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QVERIFY(m_appData.isValid());
    TvwMediaInfo::registerMetaType();
    TvwCom::setAppDataPath(m_appData.path());
    TvwCom::setWindowId(QStringLiteral("WID000000001"));
    TvwLog::start();
}

void TestTvwLiveUpdater::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_target = filePath(QStringLiteral("clip.mp4"));
    // For "clip.mp4" these are "clip.mp4._tvu" and "clip.mp4._tvutmp".
    m_update = m_target + QStringLiteral("._tvu");
    m_temp = m_target + QStringLiteral("._tvutmp");
}

void TestTvwLiveUpdater::cleanup()
{
    m_folder.reset();
}

void TestTvwLiveUpdater::cleanupTestCase()
{
    TvwLog::stop();
}

QString TestTvwLiveUpdater::filePath(const QString& name) const
{
    return m_folder->filePath(name);
}

// Joins every logs_*.log under the log folder, subfolders included, so checks do not depend on
// which file received a line.
QString TestTvwLiveUpdater::logText()
{
    QString text;
    QDirIterator files(TvwLog::defaultLogFolderPath(), {QStringLiteral("logs_*.log")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        text += QString::fromUtf8(contentOf(files.next()));
    return text;
}

void TestTvwLiveUpdater::runUpdate(TvwLiveUpdater* updater, const Node& node)
{
    // The guard turns null once the updater is deleted, which the final check waits for.
    const QPointer<TvwLiveUpdater> guard(updater);
    QSignalSpy finished(updater, &TvwLiveUpdater::finished);
    updater->startAsync();
    QVERIFY(finished.wait(UpdateTimeoutMs));
    QCOMPARE(finished.size(), 1);
    // Every caller expects finished to carry the node with false then true, including the run
    // where the rename fails.
    QCOMPARE(finished.at(0).at(0).value<Node>(), node);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(finished.at(0).at(2).toBool(), true);
    // The updater, its worker and its thread clean up after themselves.
    QTRY_VERIFY(guard.isNull());
}

void TestTvwLiveUpdater::replacesFile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("holderState");
    // Picks whether the holder is passed as the current item (with "other" as the previous one) or
    // as the previous item with no current one.
    QTest::addColumn<bool>("holderIsCurrent");
    // When set, the holder is stopped only after the updater has started, so the updater first
    // sees it playing.
    QTest::addColumn<bool>("stopsAfterStart");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("staleTemp");
    // How many times the holder should have been released by the end.
    QTest::addColumn<int>("releases");

    const int playing = TvwDefs::PS_Playing;
    QTest::newRow("image shown by the current item is swapped without asking the item")
        << int(TvwMediaInfo::Image) << playing << true << false << true << false << 0;
    QTest::newRow("video shown by the current item is swapped once the item stopped")
        << int(TvwMediaInfo::Video) << playing << true << true << true << false << 1;
    QTest::newRow("video of an item not started yet is released without waiting")
        << int(TvwMediaInfo::Video) << int(TvwDefs::PS_Unknown) << true << false << true << false
        << 1;
    QTest::newRow("video shown by the previous item is released at once")
        << int(TvwMediaInfo::Video) << playing << false << false << true << false << 1;
    QTest::newRow("left-over temporary file is removed before the swap")
        << int(TvwMediaInfo::Image) << playing << true << false << true << true << 0;
    QTest::newRow("target gone since the folder was read takes the update's name")
        << int(TvwMediaInfo::Video) << playing << true << false << false << false << 0;
}

void TestTvwLiveUpdater::replacesFile()
{
    QFETCH(int, type);
    QFETCH(int, holderState);
    QFETCH(bool, holderIsCurrent);
    QFETCH(bool, stopsAfterStart);
    QFETCH(bool, targetExists);
    QFETCH(bool, staleTemp);
    QFETCH(int, releases);

    if (targetExists)
        QVERIFY(writeFile(m_target, OldBytes));
    QVERIFY(writeFile(m_update, NewBytes));
    if (staleTemp)
        QVERIFY(writeFile(m_temp, StaleBytes));
    const Node node = makeNode(m_target, type);
    const auto holder = QSharedPointer<FakeMediaItem>::create(node, holderState);
    const auto other = QSharedPointer<FakeMediaItem>::create(
        makeNode(filePath(QStringLiteral("other.mp4")), TvwMediaInfo::Video),
        int(TvwDefs::PS_Stopped));

    auto* updater = holderIsCurrent ? new TvwLiveUpdater(node, holder, other)
                                    : new TvwLiveUpdater(node, nullptr, holder);
    // The spy must exist before startAsync so that a finished emitted soon after the stop is not
    // missed.
    if (stopsAfterStart) {
        QSignalSpy finished(updater, &TvwLiveUpdater::finished);
        updater->startAsync();
        holder->stop();
        QVERIFY(finished.wait(UpdateTimeoutMs));
    } else {
        runUpdate(updater, node);
    }

    QCOMPARE(contentOf(m_target), NewBytes);
    QVERIFY(!QFile::exists(m_update));
    QVERIFY(!QFile::exists(m_temp));
    // Retried until it matches or times out, since the release need not have happened by the time
    // finished arrives.
    QTRY_COMPARE(holder->releaseCount, releases);
    // The other item shows a different file, so it must never be released.
    QCOMPARE(other->releaseCount, 0);
}

void TestTvwLiveUpdater::videoThatNeverStopsDoesNotStall()
{
    // The folder's only file: the item shows it until its own update is in place.
    QVERIFY(writeFile(m_target, OldBytes));
    QVERIFY(writeFile(m_update, NewBytes));
    const Node node = makeNode(m_target, TvwMediaInfo::Video);
    const auto current = QSharedPointer<FakeMediaItem>::create(node, int(TvwDefs::PS_Playing));

    // No previous item is given, only the current one that keeps playing.
    runUpdate(new TvwLiveUpdater(node, current, nullptr), node);

    QCOMPARE(contentOf(m_target), NewBytes);
    QVERIFY(!QFile::exists(m_update));
    // It never stopped, so it keeps playing its open copy of the old file.
    QCOMPARE(current->releaseCount, 0);
}

void TestTvwLiveUpdater::failedRenameKeepsOldFile_data()
{
    QTest::addColumn<bool>("restoreFails");

    QTest::newRow("update is put back for a later attempt") << false;
    // The update is renamed to the temporary name, the rename onto the target fails, and renaming
    // it back fails too.
    QTest::newRow("update that cannot be put back stays under the temporary name") << true;
}

void TestTvwLiveUpdater::failedRenameKeepsOldFile()
{
    QFETCH(bool, restoreFails);

    QVERIFY(writeFile(m_target, OldBytes));
    QVERIFY(writeFile(m_update, NewBytes));
    const Node node = makeNode(m_target, TvwMediaInfo::Image);
    auto* updater = new TvwLiveUpdater(node, nullptr, nullptr);
    // Listing m_update as well blocks the move back from the temporary name.
    updater->setFileOperations(std::make_shared<FailingRenames>(
        restoreFails ? QStringList{m_target, m_update} : QStringList{m_target}));

    runUpdate(updater, node);

    QCOMPARE(contentOf(m_target), OldBytes);
    // Depending on the row, the update is back under its own name or left under the temporary one.
    QCOMPARE(contentOf(restoreFails ? m_temp : m_update), NewBytes);
    QVERIFY(!QFile::exists(restoreFails ? m_update : m_temp));
    // Retried because the warning may reach the log file after finished; the path appears with
    // native separators.
    QTRY_VERIFY(logText().contains(QStringLiteral("[Warning]\tLive update of \"%1\" failed")
                                       .arg(QDir::toNativeSeparators(m_target))));
    QVERIFY(logText().contains(QStringLiteral("injected failure")));
}

void TestTvwLiveUpdater::abortWhileWaitingKeepsUpdate()
{
    QVERIFY(writeFile(m_target, OldBytes));
    QVERIFY(writeFile(m_update, NewBytes));
    const Node node = makeNode(m_target, TvwMediaInfo::Video);
    const auto current = QSharedPointer<FakeMediaItem>::create(node, int(TvwDefs::PS_Playing));
    auto* updater = new TvwLiveUpdater(node, current, nullptr);
    QSignalSpy finished(updater, &TvwLiveUpdater::finished);

    updater->startAsync();
    // Aborts while the updater is still waiting for the playing video, so neither file changes and
    // the item is not released.
    updater->abort();

    QVERIFY(finished.wait(UpdateTimeoutMs));
    QCOMPARE(contentOf(m_target), OldBytes);
    QCOMPARE(contentOf(m_update), NewBytes);
    QCOMPARE(current->releaseCount, 0);
}

void TestTvwLiveUpdater::neverKeepsDestroyedItemAlive()
{
    QVERIFY(writeFile(m_target, OldBytes));
    QVERIFY(writeFile(m_update, NewBytes));
    const Node node = makeNode(m_target, TvwMediaInfo::Video);
    QList<QThread*> destructionThreads;
    auto current =
        QSharedPointer<FakeMediaItem>::create(node, int(TvwDefs::PS_Playing), &destructionThreads);
    auto* updater = new TvwLiveUpdater(node, current, nullptr);
    QSignalSpy finished(updater, &TvwLiveUpdater::finished);
    updater->startAsync();

    // The screen manager drops its slot while the update waits for the item to stop: the
    // item dies at once, here, and the update goes on without it.
    current.reset();
    // The item died on the test thread when the test dropped its reference, which shows the
    // updater held no strong reference to it.
    QCOMPARE(destructionThreads, QList<QThread*>{QThread::currentThread()});

    QVERIFY(finished.wait(UpdateTimeoutMs));
    QCOMPARE(contentOf(m_target), NewBytes);
    QVERIFY(!QFile::exists(m_update));
}

void TestTvwLiveUpdater::announcesNewPdfPageCount()
{
    const QString target = filePath(QStringLiteral("deck.pdf"));
    // The target starts with one page and its update has three, so a changed count can be seen.
    QVERIFY(writePdf(target, 1));
    QCOMPARE(TvwCommon::pdfPageCount(target), 1);
    QVERIFY(writePdf(target + QStringLiteral("._tvu"), 3));
    const Node node = makeNode(target, TvwMediaInfo::Pdf);
    // Spies on the shared cache instance before the update runs so the announcement is caught.
    QSignalSpy pageCountChanged(Tvwc::TvPdfCache::instance(), &Tvwc::TvPdfCache::pageCountChanged);

    runUpdate(new TvwLiveUpdater(node, nullptr, nullptr), node);

    // Exactly one announcement, naming the target with the update's three pages.
    QCOMPARE(pageCountChanged.size(), 1);
    QCOMPARE(pageCountChanged.at(0).at(0).toString(), target);
    QCOMPARE(pageCountChanged.at(0).at(1).toUInt(), 3u);
    QCOMPARE(Tvwc::TvPdfCache::entry(target).pageCount, 3);
    // The node keeps its count until its parent is rebuilt.
    QCOMPARE(node->pageCount(), 1);
}

// Unlike the image URL test, this needs an application object for the event loop that the signal
// spies wait in.
QTEST_MAIN(TestTvwLiveUpdater)
#include "tst_tvwliveupdater.moc"
