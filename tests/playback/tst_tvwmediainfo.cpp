/*
 * Tests the node tree that TvwMediaInfo builds over a content folder and the order in which
 * playback walks it. Each test fills a fresh temporary folder, builds a Folder root with makeRoot,
 * and steps from firstPlayable through each node's parent with nextAfter, comparing labels written
 * relative to that folder. Many tests change files on disk between two steps to check that the
 * next step follows the new listing. Some tests first wait until the folder's stamp settles, so
 * that later steps can work from remembered listings. init must run before each test to give it a
 * new folder and settings, and cleanup releases them.
 */
#include "TvwConfig.h"
#include "TvwPlaybackSettings.h"
#include "TvwFolderStamp.h"
#include "TvwMediaInfo.h"

#include "TestPdfFiles.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Tvwa;

namespace {

using Node = TvwMediaInfo::Pointer;

// Creates or truncates the file and writes one byte. Returns true only if both the open and the
// one-byte write succeed.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// "+name" adds a file, "-name" deletes one, "old>new" renames one.
bool applyChange(const QDir& folder, const QString& change)
{
    // For example, "+photo00.jpg" creates photo00.jpg and "-c.jpg" deletes c.jpg.
    // "photo04.jpg>photo10.jpg" splits into exactly two names and renames the first to the second.
    // A string with no prefix and no '>', or with two '>', gives a list that is not two names
    // long, so it returns false without touching the disk.
    if (change.startsWith(u'+'))
        return touch(folder.filePath(change.mid(1)));
    if (change.startsWith(u'-'))
        return QFile::remove(folder.filePath(change.mid(1)));
    const QStringList names = change.split(u'>');
    return names.size() == 2 &&
           QFile::rename(folder.filePath(names.at(0)), folder.filePath(names.at(1)));
}

// Long enough for a rescan to trust the folder's stamp: within one timestamp tick of its last
// change, a further change could leave its times as they were.
bool waitUntilQuiet(const QString& path)
{
    // Polls the stamp for up to 30000 ms and returns false on timeout, which the callers' QVERIFY
    // turns into a failure.
    return QTest::qWaitFor([&path] { return TvwFolderStamp::of(path).isSettled(); }, 30000);
}

} // namespace

// Each slot runs in its own temporary folder with its own settings. Every test sets m_root itself,
// so no tree carries over from one test to the next.
class TestTvwMediaInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void walksInPlayingOrder_data();
    void walksInPlayingOrder();
    void followsFolderChangesBetweenSteps_data();
    void followsFolderChangesBetweenSteps();
    void followsChangesWhileItemIsShown_data();
    void followsChangesWhileItemIsShown();
    void followsChangesToQuietFolder_data();
    void followsChangesToQuietFolder();
    void followsQuietFolderReplaced();
    void followsPdfRewrittenInQuietFolder();
    void playsNamesThatCollateAlikeOnceWhileFolderChanges();
    void passesEmptyFoldersOnSmallStack();
    void keepsNodeIdentityAcrossRescans();
    void handsOutLogoOnceAsFirstChild();
    void dropsLogoOfFolderWithoutEntries();
    void showsLogoOfMissingFolderOnce();
    void indexPathNamesPlacesFromRoot();
    void shufflePlaysEveryNodeOncePerRound();
    void shuffleAlternatesTwoFiles();
    void shuffleRepeatsSingleFile();

private:
    // Gives "(none)" for a null node and "logo" for an extra node. Any other node gives its path
    // relative to the temporary folder, with "#page" added for PDF pages, as in "sub/c.jpg" or
    // "b.pdf#2".
    [[nodiscard]] QString label(const Node& node) const;
    [[nodiscard]] Node makeRoot();
    // Static because it only needs the node and its parent. A node without a parent gives a null
    // node, which label shows as "(none)".
    [[nodiscard]] static Node next(const Node& node);
    // Returns at most steps labels, counting the first playable node. The walk stops early after
    // the first null, which is still recorded as "(none)".
    [[nodiscard]] QStringList walk(int steps);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the root through setSettings. Tests change fields such as
    // directoryHierarchyDepth or shufflePlayback on this object before calling makeRoot.
    std::shared_ptr<TvwPlaybackSettings> m_settings;
    Node m_root;
};

void TestTvwMediaInfo::initTestCase()
{
    // Every dropped node writes a debug line; they would bury the results.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestTvwMediaInfo::init()
{
    // A new folder per test, so files from one test never show up in another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Starts from the settings of a default TvwConfig; each test overrides only the fields it
    // needs.
    m_settings = std::make_shared<TvwPlaybackSettings>(TvwPlaybackSettings::of(TvwConfig()));
}

void TestTvwMediaInfo::cleanup()
{
    // Released in the reverse order of creation: the tree first, then the settings, then the
    // folder its paths point into.
    m_root.reset();
    m_settings.reset();
    m_dir.reset();
}

QString TestTvwMediaInfo::label(const Node& node) const
{
    if (!node)
        return QStringLiteral("(none)");
    if (node->isExtra())
        return QStringLiteral("logo");
    QString name = QDir(m_dir->path()).relativeFilePath(node->path());
    if (node->type() == TvwMediaInfo::Pdf)
        name += u'#' + QString::number(node->pageNumber());
    return name;
}

TvwMediaInfo::Pointer TestTvwMediaInfo::makeRoot()
{
    Node root = TvwMediaInfo::create();
    root->setType(TvwMediaInfo::Folder);
    root->setPath(m_dir->path());
    root->setSettings(m_settings);
    return root;
}

TvwMediaInfo::Pointer TestTvwMediaInfo::next(const Node& node)
{
    const Node parent = node->parentNode();
    return parent ? parent->nextAfter(node, false) : Node();
}

QStringList TestTvwMediaInfo::walk(int steps)
{
    QStringList labels;
    Node node = m_root->firstPlayable();
    labels << label(node);
    // Starts at 1 because the first label is recorded before the loop.
    for (int step = 1; step < steps && node; ++step) {
        node = next(node);
        labels << label(node);
    }
    return labels;
}

// Every row ends on a.jpg again, which checks that the walk wraps after the last node. No row
// lists notes.txt or the folder named empty.
void TestTvwMediaInfo::walksInPlayingOrder_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("firstPageOnly");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("depth 1 plays the pages and skips the subfolder")
        << 1 << false << QStringList{"a.jpg", "b.pdf#0", "b.pdf#1", "b.pdf#2", "a.jpg"};
    QTest::newRow("depth 2 enters the subfolder after the pages")
        << 2 << false
        << QStringList{"a.jpg", "b.pdf#0", "b.pdf#1", "b.pdf#2", "sub/c.jpg", "a.jpg"};
    QTest::newRow("first page only plays the PDF as one node")
        << 1 << true << QStringList{"a.jpg", "b.pdf#0", "a.jpg"};
    QTest::newRow("first page only at depth 2")
        << 2 << true << QStringList{"a.jpg", "b.pdf#0", "sub/c.jpg", "a.jpg"};
}

void TestTvwMediaInfo::walksInPlayingOrder()
{
    QFETCH(int, depth);
    QFETCH(bool, firstPageOnly);
    QFETCH(QStringList, expected);

    QVERIFY(touch(m_dir->filePath("a.jpg")));
    QVERIFY(writePdf(m_dir->filePath("b.pdf"), 3));
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    QVERIFY(touch(m_dir->filePath("sub/c.jpg")));
    // An empty folder and a .txt file are created only to check that the walk passes over both.
    QVERIFY(QDir(m_dir->path()).mkdir("empty"));
    QVERIFY(touch(m_dir->filePath("notes.txt")));
    // Set before makeRoot so that they hold from the very first step.
    m_settings->directoryHierarchyDepth = depth;
    m_settings->pdfOnlyFirstPage = firstPageOnly;
    m_root = makeRoot();

    // The walk is exactly as long as the expected list, so a missing wrap or an extra node shows
    // up as a mismatch.
    QCOMPARE(walk(int(expected.size())), expected);
}

// When both removed and added are set, the row is a rename. For example, "following file renamed"
// turns c.jpg into bz.jpg, which sorts straight after b.jpg and so plays next.
void TestTvwMediaInfo::followsFolderChangesBetweenSteps_data()
{
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file just played deleted") << "b.jpg"
                                              << "b.jpg"
                                              << ""
                                              << "c.jpg";
    QTest::newRow("file before it deleted") << "b.jpg"
                                            << "a.jpg"
                                            << ""
                                            << "c.jpg";
    QTest::newRow("file added before it") << "b.jpg"
                                          << ""
                                          << "ab.jpg"
                                          << "c.jpg";
    QTest::newRow("file added after it") << "b.jpg"
                                         << ""
                                         << "bb.jpg"
                                         << "bb.jpg";
    QTest::newRow("file just played renamed") << "b.jpg"
                                              << "b.jpg"
                                              << "z.jpg"
                                              << "c.jpg";
    QTest::newRow("following file renamed") << "b.jpg"
                                            << "c.jpg"
                                            << "bz.jpg"
                                            << "bz.jpg";
    QTest::newRow("last file deleted, walk starts over") << "c.jpg"
                                                         << "d.jpg"
                                                         << ""
                                                         << "a.jpg";
}

void TestTvwMediaInfo::followsFolderChangesBetweenSteps()
{
    QFETCH(QString, played);
    QFETCH(QString, removed);
    QFETCH(QString, added);
    QFETCH(QString, expected);

    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    for (const QString& name : names)
        QVERIFY(touch(m_dir->filePath(name)));
    m_root = makeRoot();
    Node node = m_root->firstPlayable();
    // Steps from the start until the node labelled played. If the walk reaches null first, QVERIFY
    // on the next line fails.
    while (node && label(node) != played)
        node = next(node);
    QVERIFY(node);

    // Both columns set means a rename, only removed means a delete, and otherwise the added name
    // is created.
    if (!removed.isEmpty() && !added.isEmpty())
        QVERIFY(QFile::rename(m_dir->filePath(removed), m_dir->filePath(added)));
    else if (!removed.isEmpty())
        QVERIFY(QFile::remove(m_dir->filePath(removed)));
    else
        QVERIFY(touch(m_dir->filePath(added)));

    QCOMPARE(label(next(node)), expected);
}

void TestTvwMediaInfo::followsChangesWhileItemIsShown_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("expected");

    // photo01 .. photo09 play in name order; the changes are made while photo04 is shown.
    QTest::newRow("shown file renamed to an earlier name")
        << QStringList{"photo04.jpg>photo00.jpg"} << QStringList{"photo05.jpg", "photo06.jpg"};
    // photo10.jpg sorts after photo09.jpg, so the renamed file must not pull the walk forward past
    // photo05.
    QTest::newRow("shown file renamed to a later name")
        << QStringList{"photo04.jpg>photo10.jpg"} << QStringList{"photo05.jpg", "photo06.jpg"};
    QTest::newRow("shown file deleted")
        << QStringList{"-photo04.jpg"} << QStringList{"photo05.jpg", "photo06.jpg"};
    QTest::newRow("shown file and an earlier one deleted")
        << QStringList{"-photo04.jpg", "-photo01.jpg"} << QStringList{"photo05.jpg", "photo06.jpg"};
    QTest::newRow("shown file deleted and an earlier one arrived")
        << QStringList{"-photo04.jpg", "+photo00.jpg"} << QStringList{"photo05.jpg", "photo06.jpg"};
    // photo04a.jpg sorts between the deleted photo04.jpg and photo05.jpg, so it is the next to
    // play.
    QTest::newRow("shown file deleted and one arrived just after its name")
        << QStringList{"-photo04.jpg", "+photo04a.jpg"}
        << QStringList{"photo04a.jpg", "photo05.jpg"};
    QTest::newRow("shown file renamed and the next one deleted")
        << QStringList{"photo04.jpg>photo00.jpg", "-photo05.jpg"}
        << QStringList{"photo06.jpg", "photo07.jpg"};
    // With nothing left after the shown file, the walk wraps back to photo01.jpg.
    QTest::newRow("every file after the shown one deleted with it")
        << QStringList{"-photo04.jpg", "-photo05.jpg", "-photo06.jpg",
                       "-photo07.jpg", "-photo08.jpg", "-photo09.jpg"}
        << QStringList{"photo01.jpg", "photo02.jpg"};
}

void TestTvwMediaInfo::followsChangesWhileItemIsShown()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, expected);

    const QDir folder(m_dir->path());
    // arg(number, 2, 10, '0') pads to two digits, so 4 gives photo04.jpg and names sort in number
    // order.
    for (int number = 1; number <= 9; ++number)
        QVERIFY(
            touch(folder.filePath(QStringLiteral("photo%1.jpg").arg(number, 2, 10, QChar(u'0')))));
    m_root = makeRoot();
    Node node = m_root->firstPlayable();
    while (node && label(node) != QLatin1String("photo04.jpg"))
        node = next(node);
    QVERIFY(node);

    for (const QString& change : std::as_const(changes))
        QVERIFY2(applyChange(folder, change), qPrintable(change));
    QStringList played;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        node = next(node);
        played << label(node);
    }
    QCOMPARE(played, expected);
}

void TestTvwMediaInfo::followsChangesToQuietFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("secondChange");
    QTest::addColumn<QString>("secondExpected");

    // The second change follows the step that saw the first at once, within one tick.
    for (const QString& folder : {QString(), QStringLiteral("sub")}) {
        // Either empty or "sub/", so that the expected labels match label's paths relative to the
        // temporary folder.
        const QString at = folder.isEmpty() ? QString() : folder + u'/';
        // A byte array because addRow takes a printf-style format.
        const QByteArray where = folder.isEmpty() ? "content folder" : "subfolder at depth 2";
        QTest::addRow("%s: added", where.constData()) << folder << "+bb.jpg" << at + "bb.jpg"
                                                      << "+bc.jpg" << at + "bc.jpg";
        // Deleting c.jpg right after b.jpg makes d.jpg next. Then da.jpg, added while d.jpg is
        // current, plays after it.
        QTest::addRow("%s: deleted", where.constData()) << folder << "-c.jpg" << at + "d.jpg"
                                                        << "+da.jpg" << at + "da.jpg";
        QTest::addRow("%s: renamed", where.constData()) << folder << "c.jpg>bz.jpg" << at + "bz.jpg"
                                                        << "d.jpg>bzz.jpg" << at + "bzz.jpg";
    }
}

void TestTvwMediaInfo::followsChangesToQuietFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, change);
    QFETCH(QString, expected);
    QFETCH(QString, secondChange);
    QFETCH(QString, secondExpected);

    const QDir files(m_dir->filePath(folder));
    QVERIFY(files.mkpath("."));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        QVERIFY(touch(files.filePath(name)));
    // Depth 2 so that the "sub" rows are walked at all.
    m_settings->directoryHierarchyDepth = 2;
    // Waits for both the temporary folder and the one holding the files to settle before the tree
    // is built.
    QVERIFY(waitUntilQuiet(m_dir->path()));
    QVERIFY(waitUntilQuiet(files.path()));
    m_root = makeRoot();
    // Two rounds, the second from remembered listings.
    const QString at = folder.isEmpty() ? QString() : folder + u'/';
    const QStringList round{at + "a.jpg", at + "b.jpg", at + "c.jpg", at + "d.jpg"};
    // Nine labels: two rounds of four, then a.jpg again.
    QCOMPARE(walk(9), round + round + QStringList{at + "a.jpg"});
    // Starts over from the first node and steps once to b.jpg, the node after which the changes
    // are made.
    Node node = m_root->firstPlayable();
    node = next(node);
    QCOMPARE(label(node), at + "b.jpg");

    // Applied straight after the step to b.jpg, so the next step must notice a change in a folder
    // that had settled.
    QVERIFY(applyChange(files, change));
    node = next(node);
    QCOMPARE(label(node), expected);
    QVERIFY(applyChange(files, secondChange));
    QCOMPARE(label(next(node)), secondExpected);
}

void TestTvwMediaInfo::followsQuietFolderReplaced()
{
    const QDir sub(m_dir->filePath("sub"));
    QVERIFY(sub.mkpath("."));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        QVERIFY(touch(sub.filePath(name)));
    m_settings->directoryHierarchyDepth = 2;
    // The folder settles first, so the change below must be found even though the stamp had gone
    // quiet.
    QVERIFY(waitUntilQuiet(sub.path()));
    m_root = makeRoot();
    const Node node = next(m_root->firstPlayable());
    QCOMPARE(label(node), "sub/b.jpg");

    // Gone and back at once with other files, perhaps under the same inode number.
    QVERIFY(QDir(sub.path()).removeRecursively());
    QVERIFY(sub.mkpath("."));
    for (const char* name : {"a.jpg", "b.jpg", "bb.jpg"})
        QVERIFY(touch(sub.filePath(name)));
    // bb.jpg sorts after b.jpg, and c.jpg no longer exists, so bb.jpg is the only right answer.
    QCOMPARE(label(next(node)), "sub/bb.jpg");
}

void TestTvwMediaInfo::followsPdfRewrittenInQuietFolder()
{
    QVERIFY(touch(m_dir->filePath("a.jpg")));
    QVERIFY(writePdf(m_dir->filePath("b.pdf"), 2));
    QVERIFY(waitUntilQuiet(m_dir->path()));
    m_root = makeRoot();
    // Two steps from a.jpg: b.pdf#0, then b.pdf#1.
    const Node page = next(next(m_root->firstPlayable()));
    QCOMPARE(label(page), "b.pdf#1");

    // Written over in place, which leaves the folder's times alone.
    QVERIFY(writePdf(m_dir->filePath("b.pdf"), 3));
    // Page 2 exists only in the rewritten three-page file, so this checks that the page count is
    // read again.
    QCOMPARE(label(next(page)), "b.pdf#2");
}

// x1, x01 and x001 collate alike; each listing must still give them the same places.
void TestTvwMediaInfo::playsNamesThatCollateAlikeOnceWhileFolderChanges()
{
    // In playing order; enough other names that the sort itself would move equal ones around.
    const QStringList cycle{
        "intro 2.jpg",  "Intro.jpg",    "logo_v2.png",  "Logo.png", "Menu-A.jpg",  "menu-b.jpg",
        "promo 9.mp4",  "Promo 10.mp4", "sale (2).jpg", "Sale.jpg", "Team.jpg",    "v_sale.jpg",
        "V-day.jpg",    "v0001.jpg",    "v001.jpg",     "v01.jpg",  "welcome.jpg", "winter 2.jpg",
        "Winter_1.jpg", "x mas 2.jpg",  "X-mas.jpg",    "x001.jpg", "x01.jpg",     "x1.jpg"};
    // Files are created in playing order, but the expected order comes from sorting, not from
    // creation.
    for (const QString& name : cycle)
        QVERIFY(touch(m_dir->filePath(name)));
    m_root = makeRoot();

    QStringList played;
    Node node = m_root->firstPlayable();
    for (qsizetype step = 0; step < cycle.size(); ++step) {
        played << label(node);
        // A file added in front of the one playing changes the listing but joins no cycle yet.
        QVERIFY(touch(m_dir->filePath(QStringLiteral("0%1.jpg").arg(step))));
        node = next(node);
    }
    // After 24 steps the walk has played the whole cycle once, each name once and in place,
    // despite 24 new files.
    QCOMPARE(played, cycle);
    // Every added name begins with "0" and sorts before the cycle, and 00.jpg sorts first among
    // them, so the wrap lands there.
    QCOMPARE(label(node), "00.jpg");
}

void TestTvwMediaInfo::passesEmptyFoldersOnSmallStack()
{
    QVERIFY(touch(m_dir->filePath("a.jpg")));
    QVERIFY(touch(m_dir->filePath("z.jpg")));
    const QDir folder(m_dir->path());
    for (int number = 0; number < 10000; ++number)
        QVERIFY(folder.mkdir(QStringLiteral("d%1").arg(number, 5, 10, QLatin1Char('0'))));

    // A walk that went one call deeper per folder would overrun this stack long before z.jpg.
    // Depth 1 skips the folders, depth 2 looks into each.
    QList<QStringList> walks;
    // The walk runs on its own thread so that its stack size can be limited. The lambda's writes
    // to m_settings, m_root and walks are read only after wait returns.
    const std::unique_ptr<QThread> thread(QThread::create([this, &walks] {
        for (const int depth : {1, 2}) {
            m_settings->directoryHierarchyDepth = depth;
            m_root = makeRoot();
            walks << walk(3);
            m_root.reset();
        }
    }));
    // Must be set before start to take effect; 256 * 1024 bytes is 256 KiB.
    thread->setStackSize(256 * 1024);
    thread->start();
    QVERIFY(thread->wait(QDeadlineTimer(60000)));
    const QStringList expected{"a.jpg", "z.jpg", "a.jpg"};
    // The braced list is wrapped in parentheses because its comma would otherwise split the macro
    // arguments.
    QCOMPARE(walks, (QList<QStringList>{expected, expected}));
}

void TestTvwMediaInfo::keepsNodeIdentityAcrossRescans()
{
    QVERIFY(touch(m_dir->filePath("a.jpg")));
    QVERIFY(writePdf(m_dir->filePath("b.pdf"), 2));
    m_root = makeRoot();
    const Node a = m_root->firstPlayable();
    const Node pdf = next(a);
    const Node page = next(pdf);
    QCOMPARE(label(page), "b.pdf#1");

    // 0.jpg sorts before a.jpg, so after rescan a moves from index 0 to 1 and the PDF from 1 to 2.
    QVERIFY(touch(m_dir->filePath("0.jpg")));
    m_root->rescan();
    QCOMPARE(m_root->children().size(), 3);
    // The same node objects are expected at their new places, not copies.
    QCOMPARE(m_root->children().at(1), a);
    QCOMPARE(m_root->children().at(2), pdf);
    // value(0) gives a null node instead of failing if the PDF has no children left.
    QCOMPARE(pdf->children().value(0), page);
    // a sits at index 1, so position counts from 1.
    QCOMPARE(a->position(), 2);
    QCOMPARE(a->parentNode(), m_root);
    QCOMPARE(page->depth(), 2);
    QCOMPARE(page->pageCount(), 2);
}

void TestTvwMediaInfo::handsOutLogoOnceAsFirstChild()
{
    QVERIFY(touch(m_dir->filePath("a.jpg")));
    QVERIFY(touch(m_dir->filePath("b.jpg")));
    m_root = makeRoot();
    Node logo = TvwMediaInfo::create();
    logo->setType(TvwMediaInfo::Image);
    logo->setExtra(true);
    m_root->appendChild(logo);

    // The logo is appended last but plays first, and the wrap returns to a.jpg, not to the logo.
    QCOMPARE(walk(4), (QStringList{"logo", "a.jpg", "b.jpg", "a.jpg"}));
    QCOMPARE(m_root->children().size(), 2);
    // After being handed out once, the logo is no longer among the root's children.
    QVERIFY(!m_root->children().contains(logo));
}

void TestTvwMediaInfo::dropsLogoOfFolderWithoutEntries()
{
    m_root = makeRoot();
    Node logo = TvwMediaInfo::create();
    logo->setExtra(true);
    m_root->appendChild(logo);

    // With no entries in the folder, the logo is removed instead of being shown.
    QCOMPARE(m_root->firstPlayable(), Node());
    QVERIFY(m_root->children().isEmpty());
}

void TestTvwMediaInfo::showsLogoOfMissingFolderOnce()
{
    m_root = makeRoot();
    // Set after makeRoot, so the root points at a folder that does not exist.
    m_root->setPath(m_dir->filePath("missing"));
    Node logo = TvwMediaInfo::create();
    logo->setExtra(true);
    m_root->appendChild(logo);

    QCOMPARE(m_root->firstPlayable(), logo);
    QCOMPARE(next(logo), Node());
    // A second walk finds nothing, since the logo was handed out once and is gone.
    QCOMPARE(m_root->firstPlayable(), Node());
}

void TestTvwMediaInfo::indexPathNamesPlacesFromRoot()
{
    QVERIFY(touch(m_dir->filePath("a.jpg")));
    QVERIFY(touch(m_dir->filePath("b.jpg")));
    QVERIFY(writePdf(m_dir->filePath("c.pdf"), 3));
    m_root = makeRoot();
    // rescan lists the root's children and buildPdfPages makes the PDF's pages, so the indices
    // below exist.
    m_root->rescan();
    const Node pdf = m_root->children().at(2);
    pdf->buildPdfPages();

    // The PDF at index 2 gives "3", so each index counts from 1. The page at index 1 gives "3_2",
    // its parent's path joined with "_".
    QCOMPARE(pdf->indexPath(), "3");
    QCOMPARE(pdf->children().at(1)->indexPath(), "3_2");
    // A new node without a parent gives "0".
    QCOMPARE(TvwMediaInfo::create()->indexPath(), "0");
}

void TestTvwMediaInfo::shufflePlaysEveryNodeOncePerRound()
{
    for (const char* name : {"1.jpg", "2.png", "3.mp4", "4.jpg", "5.gif"})
        QVERIFY(touch(m_dir->filePath(QString::fromLatin1(name))));
    QVERIFY(writePdf(m_dir->filePath("6.pdf"), 3));
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    QVERIFY(touch(m_dir->filePath("sub/7.jpg")));
    m_settings->shufflePlayback = true;
    m_settings->directoryHierarchyDepth = 2;
    const QSet<QString> everyNode{"1.jpg", "2.png",   "3.mp4",   "4.jpg",
                                  "5.gif", "6.pdf#0", "6.pdf#1", "6.pdf#2"};
    // Eight per round: five files plus three PDF pages.
    const int roundSize = int(everyNode.size());

    // Draws are random: several walks give the repeat rule at round ends a fair chance to fail.
    for (int walkNumber = 0; walkNumber < 20; ++walkNumber) {
        m_root = makeRoot();
        Node node = m_root->firstPlayable();
        // Starts from the first node's label, so the first draw of round one must already differ
        // from it.
        QString previous = label(node);
        for (int round = 0; round < 4; ++round) {
            QSet<QString> seen;
            for (int draw = 0; draw < roundSize; ++draw) {
                node = next(node);
                const QString current = label(node);
                // previous carries across rounds, so a node ending one round may not begin the
                // next.
                QVERIFY2(current != previous, qPrintable(current + " twice in a row"));
                QVERIFY2(!seen.contains(current), qPrintable(current + " twice in a round"));
                seen.insert(current);
                previous = current;
            }
            // Each round of eight draws must cover every entry in everyNode exactly once.
            QCOMPARE(seen, everyNode);
        }
    }
}

void TestTvwMediaInfo::shuffleAlternatesTwoFiles()
{
    QVERIFY(touch(m_dir->filePath("x.jpg")));
    QVERIFY(touch(m_dir->filePath("y.jpg")));
    m_settings->shufflePlayback = true;
    m_root = makeRoot();

    // With only two files, the rule against repeats forces x and y to alternate through all 12
    // labels.
    const QStringList labels = walk(12);
    for (qsizetype index = 1; index < labels.size(); ++index)
        QVERIFY2(labels.at(index) != labels.at(index - 1), qPrintable(labels.join(", ")));
}

void TestTvwMediaInfo::shuffleRepeatsSingleFile()
{
    QVERIFY(touch(m_dir->filePath("only.jpg")));
    m_settings->shufflePlayback = true;
    m_root = makeRoot();

    // With a single file the rule against repeats cannot hold, so the same file plays every time.
    QCOMPARE(walk(4), QStringList(4, "only.jpg"));
}

// Makes the main function that runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTvwMediaInfo)
#include "tst_tvwmediainfo.moc"
