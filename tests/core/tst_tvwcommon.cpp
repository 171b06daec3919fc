/*
 * Checks the TvwCommon helpers: durations read from '@t' tokens in file names, media types by
 * suffix and the suffix tables, sorted media listings of real temporary folders, and the warning
 * logged for names that are not valid UTF-8. It also checks local paths from URL text, the
 * ErrorCode meta-type and screen object names. The listing tests build their entries on disk, and
 * the undecodable-name test makes them with POSIX calls and reads the log back through LogReader.
 */
#include "TvwCommon.h"

#include "LogReader.h"

#include <QFile>
#include <QMetaType>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tvwa;

class TestTvwCommon : public QObject
{
    Q_OBJECT

private slots:
    void durationFromFileName_data();
    void durationFromFileName();
    void durationFromFileInfoUsesBaseNameOnly();
    void mediaTypeOfPath_data();
    void mediaTypeOfPath();
    void suffixesKeepTableOrder();
    void mediaEntryInfoList_data();
    void mediaEntryInfoList();
    void mediaEntryInfoListWithoutFolders();
    void mediaEntryInfoListCountsUndecodableNames_data();
    void mediaEntryInfoListCountsUndecodableNames();
    void localPathFromUrl_data();
    void localPathFromUrl();
    void errorCodeIsRegisteredByQualifiedName();
    void screenObjectName();
};

void TestTvwCommon::durationFromFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("expected");

    // The token is 't' followed by a signed number after an '@' in the base name. Seconds become
    // milliseconds, so 15 gives 15000 whatever unit letters follow, except ms.
    QTest::newRow("seconds") << "promo@t15.jpg" << 15000;
    QTest::newRow("any letter case") << "promo@T15S.jpg" << 15000;
    QTest::newRow("every unit but ms counts as seconds") << "promo@t15min.jpg" << 15000;
    QTest::newRow("plus sign") << "promo@t+7.jpg" << 7000;
    QTest::newRow("t5") << "promo@t5.png" << 5000;
    // Millisecond values under 1000 gain a whole second, so 500ms gives 1500 and 999ms gives 1999,
    // while 1000ms stays 1000.
    QTest::newRow("ms below 1000 is raised by a second") << "promo@t500ms.jpg" << 1500;
    QTest::newRow("ms 999") << "promo@t999ms.jpg" << 1999;
    QTest::newRow("ms from 1000 as given") << "promo@t1000ms.jpg" << 1000;
    QTest::newRow("ms in upper case") << "promo@t2500MS.jpg" << 2500;
    // 0, -1 and -2 come back unchanged, while anything below -2 gives -1, the no-duration value.
    QTest::newRow("code 0 passes through") << "promo@t0.jpg" << 0;
    QTest::newRow("code -1 passes through") << "promo@t-1.jpg" << -1;
    QTest::newRow("code -2 passes through") << "promo@t-2.jpg" << -2;
    QTest::newRow("below -2 means no duration") << "promo@t-9.jpg" << -1;
    QTest::newRow("no @ means no duration") << "promo.jpg" << -1;
    // Pieces are tried from the start of the name, and empty pieces between '@@' are skipped. A
    // piece whose first 't' has no digits after it, like 'cat', leaves the decision to the next
    // piece. 'tt10' is the last piece, so it leaves -1.
    QTest::newRow("piece before the first @ counts") << "t5@promo.jpg" << 5000;
    QTest::newRow("match without digits defers to next piece") << "cat@t5.jpg" << 5000;
    QTest::newRow("leftmost match tt has no digits") << "promo@tt10.jpg" << -1;
    QTest::newRow("no t in token") << "promo@x5.jpg" << -1;
    QTest::newRow("sign without digits") << "promo@t-.jpg" << -1;
    QTest::newRow("empty pieces skipped") << "promo@@t3.jpg" << 3000;
    // Seconds are multiplied by 1000 and held at the largest int. 2147483 s is 2147483000 ms and
    // fits, but 2147484 s would be 2147484000 and is clamped. A number that does not fit 32 bits
    // fails to convert and gives -1.
    QTest::newRow("largest seconds that fit") << "promo@t2147483.jpg" << 2147483000;
    QTest::newRow("seconds beyond int ms are held at the largest int")
        << "promo@t2147484.jpg" << std::numeric_limits<int>::max();
    QTest::newRow("largest int seconds held at the largest int")
        << "promo@t2147483647.jpg" << std::numeric_limits<int>::max();
    QTest::newRow("number beyond 32 bits does not convert") << "promo@t99999999999.jpg" << -1;
    // The base name ends at the first dot, so '@t1.5s' is read as '@t1', which gives 1000.
    QTest::newRow("dot ends the base name") << "promo@t1.5s.jpg" << 1000;
}

void TestTvwCommon::durationFromFileName()
{
    QFETCH(QString, fileName);
    QFETCH(int, expected);
    QCOMPARE(TvwCommon::durationFromFileName(QStringLiteral("/show/") + fileName), expected);
}

void TestTvwCommon::durationFromFileInfoUsesBaseNameOnly()
{
    // A token in the folder's name must not count for the files inside it.
    const QFileInfo inFolderWithToken(QStringLiteral("/show/intro@t9/clip.mp4"));
    QCOMPARE(TvwCommon::durationFromFileName(inFolderWithToken), -1);
    // Here the token lies after the first dot of the file name, outside the base name.
    const QFileInfo tokenAfterFirstDot(QStringLiteral("/show/clip.v2@t9.mp4"));
    QCOMPARE(TvwCommon::durationFromFileName(tokenAfterFirstDot), -1);
}

void TestTvwCommon::mediaTypeOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("expected");

    // As the row names show, 1 stands for images, 2 for video, 4 for web pages and shortcuts, 7
    // for PDF and 0 for unsupported. Suffixes match in any letter case.
    QTest::newRow("image lower case") << "/a/photo.jpg" << 1;
    QTest::newRow("image upper case") << "/a/PHOTO.JPEG" << 1;
    QTest::newRow("svg") << "/a/logo.Svg" << 1;
    QTest::newRow("video mixed case") << "/a/clip.Mp4" << 2;
    QTest::newRow("video webm") << "/a/clip.WEBM" << 2;
    QTest::newRow("web page") << "/a/page.HTM" << 4;
    QTest::newRow("web shortcut") << "/a/site.desktop" << 4;
    // Only the last suffix decides, so '.tar.pdf' is a PDF. A name with no suffix or an empty
    // suffix gives 0.
    QTest::newRow("pdf by last suffix") << "/a/archive.tar.pdf" << 7;
    QTest::newRow("pdf upper case") << "/a/DOC.PDF" << 7;
    QTest::newRow("unsupported") << "/a/notes.txt" << 0;
    QTest::newRow("no dot") << "/a/README" << 0;
    QTest::newRow("trailing dot") << "/a/photo." << 0;
}

void TestTvwCommon::mediaTypeOfPath()
{
    QFETCH(QString, path);
    QFETCH(int, expected);
    QCOMPARE(TvwCommon::mediaTypeOfPath(path), expected);
}

void TestTvwCommon::suffixesKeepTableOrder()
{
    // The image suffixes must come back in table order, and both lookup tables must hold the same
    // number of entries.
    const QStringList images = TvwCommon::suffixesByType().values(1);
    QCOMPARE(images, QStringList({"BMP", "JPG", "JPEG", "GIF", "PNG", "SVG"}));
    QCOMPARE(TvwCommon::suffixesByType().values(7), QStringList{"PDF"});
    QCOMPARE(TvwCommon::typesBySuffix().size(), TvwCommon::suffixesByType().size());
    QCOMPARE(TvwCommon::typesBySuffix().value("MPEG4"), 2);
}

namespace {

struct Entry
{
    QString name;
    bool folder = false;
};

// Creates empty files, and folders with their parents, under the temporary folder. A failed
// QVERIFY records the failure and returns only from this helper.
void createEntries(const QTemporaryDir& dir, const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        const QString path = dir.filePath(entry.name);
        if (entry.folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

QStringList fileNames(const QList<QFileInfo>& infos)
{
    QStringList names;
    for (const QFileInfo& info : infos)
        names.append(info.fileName());
    return names;
}

// QDir::Hidden is absent, so hidden entries are not listed.
const QDir::Filters ContentTreeFilters = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;

} // namespace

// Lets QList<Entry> be used as a test data column.
Q_DECLARE_METATYPE(QList<Entry>)

void TestTvwCommon::mediaEntryInfoList_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("expected");

    // Digit runs compare by value (1, 2, 10). Unsupported files and folders with an excluded
    // suffix such as .bak are dropped, while a plain folder is kept.
    QTest::newRow("digits compare by value, unsupported and excluded folders dropped")
        << QList<Entry>{{"img1.jpg"},   {"img10.jpg"},     {"img2.jpg"},
                        {"readme.txt"}, {"old.bak", true}, {"extra", true}}
        << QStringList{"extra", "img1.jpg", "img2.jpg", "img10.jpg"};
    QTest::newRow("img10 before img11, across types")
        << QList<Entry>{{"img11.mp4"}, {"img10.png"}, {"img9.pdf"}, {"img100.htm"}}
        << QStringList{"img9.pdf", "img10.png", "img11.mp4", "img100.htm"};
    // Letter case is ignored when comparing, so Alpha, beta, Delta and gamma stay in alphabetical
    // order despite their mixed case.
    QTest::newRow("letter case does not split the alphabet")
        << QList<Entry>{{"beta.jpg"}, {"Alpha.jpg"}, {"gamma.jpg"}, {"Delta.jpg"}}
        << QStringList{"Alpha.jpg", "beta.jpg", "Delta.jpg", "gamma.jpg"};
    QTest::newRow("suffixes in any case")
        << QList<Entry>{{"a.JPG"}, {"b.Mp4"}, {"c.PDF"}, {"d.TXT"}}
        << QStringList{"a.JPG", "b.Mp4", "c.PDF"};
    QTest::newRow("Japanese names, digits by value")
        << QList<Entry>{{"写真10.jpg"}, {"写真2.jpg"}, {"写真1.jpg"}, {"メモ.txt"}}
        << QStringList{"写真1.jpg", "写真2.jpg", "写真10.jpg"};
    QTest::newRow("hidden entries dropped")
        << QList<Entry>{{".cover.jpg"}, {"visible.jpg"}, {".hidden", true}}
        << QStringList{"visible.jpg"};
    // The excluded folder suffixes here are app, bak, git, except, web, without and photoslibrary,
    // matched in any letter case. '.d' is not among them.
    QTest::newRow("every excluded folder suffix in any case")
        << QList<Entry>{{"x.app", true},
                        {"old.BAK", true},
                        {"repo.git", true},
                        {"x.except", true},
                        {"site.Web", true},
                        {"x.without", true},
                        {"Photos Library.photoslibrary", true},
                        {"kept.d", true}}
        << QStringList{"kept.d"};
    // Enough other names that the sort itself would move equal ones around.
    QTest::newRow("names that collate alike follow their bytes")
        << QList<Entry>{{"x1.jpg"},      {"Intro.jpg"},    {"intro 2.jpg"},  {"v0001.jpg"},
                        {"Logo.png"},    {"logo_v2.png"},  {"Menu-A.jpg"},   {"x01.jpg"},
                        {"menu-b.jpg"},  {"Promo 10.mp4"}, {"promo 9.mp4"},  {"v01.jpg"},
                        {"Sale.jpg"},    {"sale (2).jpg"}, {"Team.jpg"},     {"x001.jpg"},
                        {"welcome.jpg"}, {"Winter_1.jpg"}, {"winter 2.jpg"}, {"v001.jpg"},
                        {"V-day.jpg"},   {"X-mas.jpg"},    {"x mas 2.jpg"},  {"v_sale.jpg"}}
        << QStringList{"intro 2.jpg", "Intro.jpg",   "logo_v2.png",  "Logo.png",     "Menu-A.jpg",
                       "menu-b.jpg",  "promo 9.mp4", "Promo 10.mp4", "sale (2).jpg", "Sale.jpg",
                       "Team.jpg",    "v_sale.jpg",  "V-day.jpg",    "v0001.jpg",    "v001.jpg",
                       "v01.jpg",     "welcome.jpg", "winter 2.jpg", "Winter_1.jpg", "x mas 2.jpg",
                       "X-mas.jpg",   "x001.jpg",    "x01.jpg",      "x1.jpg"};
}

void TestTvwCommon::mediaEntryInfoList()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createEntries(dir, entries);

    // Passing true includes folders, and they are then judged as folders rather than by suffix.
    QCOMPARE(fileNames(TvwCommon::mediaEntryInfoList(dir.path(), ContentTreeFilters, true)),
             expected);
}

void TestTvwCommon::mediaEntryInfoListWithoutFolders()
{
    // Without folders, a folder is judged by its suffix like a file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createEntries(dir, {{"plain", true}, {"odd.jpg", true}, {"a.png"}});

    // 'odd.jpg' is listed as an image by its suffix although it is a folder, and 'plain' is
    // dropped because it has no suffix.
    QCOMPARE(fileNames(TvwCommon::mediaEntryInfoList(dir.path(), ContentTreeFilters, false)),
             QStringList({"a.png", "odd.jpg"}));
}

void TestTvwCommon::mediaEntryInfoListCountsUndecodableNames_data()
{
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<QByteArrayList>("folders");
    QTest::addColumn<int>("leftOut");

    // leftOut is the number of names, files and folders whether playable or not, that the warning
    // should count. Hidden names are not listed at all, so they are not counted.
    QTest::newRow("a file named in Latin-1")
        << QByteArrayList{"caf\xe9.jpg", "ok.jpg"} << QByteArrayList{} << 1;
    QTest::newRow("files and a folder, playable or not")
        << QByteArrayList{"caf\xe9.jpg", "\xff\xfe.png", "note\xe9.txt", "ok.jpg"}
        << QByteArrayList{"d\xe9"} << 4;
    QTest::newRow("a hidden one is not counted")
        << QByteArrayList{".caf\xe9.jpg", "ok.jpg"} << QByteArrayList{} << 0;
    // Names that are valid UTF-8 produce no warning line.
    QTest::newRow("valid names only")
        << QByteArrayList{"\xe5\x86\x99\xe7\x9c\x9f.jpg", "ok.jpg"} << QByteArrayList{"d"} << 0;
}

// Raw names go through the system calls unchanged; no QString could carry them.
void TestTvwCommon::mediaEntryInfoListCountsUndecodableNames()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArrayList, folders);
    QFETCH(int, leftOut);

    QTemporaryDir appData;
    QTemporaryDir dir;
    QVERIFY(appData.isValid() && dir.isValid());
    // The folder path as raw bytes, to which each undecodable name is appended.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // QDir cannot see these names either: they go here, before the folder is removed.
    const auto removeRawNames = qScopeGuard([&] {
        for (const QByteArray& name : std::as_const(files))
            ::unlink((folder + name).constData());
        for (const QByteArray& name : std::as_const(folders))
            ::rmdir((folder + name).constData());
    });
    for (const QByteArray& name : std::as_const(files)) {
        // A failed QVERIFY here returns early, and the scope guard still removes whatever was
        // already made.
        const int fd = ::open((folder + name).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    for (const QByteArray& name : std::as_const(folders))
        QVERIFY(::mkdir((folder + name).constData(), 0755) == 0);

    // Log output is captured into the temporary app-data folder only around the listing, so the
    // lines read back come from the listing alone.
    LogReader::start(appData.path());
    const QStringList listed =
        fileNames(TvwCommon::mediaEntryInfoList(dir.path(), ContentTreeFilters, true));
    const QStringList lines = LogReader::stopAndRead(appData.path());

    QVERIFY(listed.contains("ok.jpg"));
    // Expects a single warning line for the whole folder, holding the count, or no line when
    // nothing was left out.
    QCOMPARE(lines.size(), leftOut > 0 ? 1 : 0);
    if (leftOut > 0) {
        const QString expected =
            QStringLiteral("[Warning]\tEntries left out of \"%1\" because their names are not "
                           "valid UTF-8: %2")
                .arg(dir.path())
                .arg(leftOut);
        // The line must end with the level and the message; whatever comes before them is not
        // checked.
        QVERIFY2(lines.at(0).endsWith(expected), qPrintable(lines.at(0)));
    }
}

void TestTvwCommon::localPathFromUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file URL") << "file:///home/show/a.jpg"
                              << "/home/show/a.jpg";
    QTest::newRow("file URL in upper case") << "FILE:///home/show/a.jpg"
                                            << "/home/show/a.jpg";
    QTest::newRow("percent-encoded URL") << "file:///home/my%20show/a.jpg"
                                         << "/home/my show/a.jpg";
    // Text that is not a file URL comes back unchanged, so percent escapes and '#' in a plain path
    // are kept.
    QTest::newRow("plain path") << "/home/show/a.jpg"
                                << "/home/show/a.jpg";
    QTest::newRow("plain path keeps percent signs") << "/home/50%25/a.jpg"
                                                    << "/home/50%25/a.jpg";
    QTest::newRow("plain path keeps hash") << "/home/#1/a.jpg"
                                           << "/home/#1/a.jpg";
    QTest::newRow("relative path") << "show/a.jpg"
                                   << "show/a.jpg";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTvwCommon::localPathFromUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TvwCommon::localPathFromUrl(text), expected);
}

void TestTvwCommon::errorCodeIsRegisteredByQualifiedName()
{
    // The type must be found by its fully qualified name, and Warning and Critical must keep the
    // numeric values 4 and 5.
    const QMetaType type = QMetaType::fromName("Tvwa::TvwCommon::ErrorCode");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<TvwCommon::ErrorCode>());
    QCOMPARE(int(TvwCommon::Warning), 4);
    QCOMPARE(int(TvwCommon::Critical), 5);
}

void TestTvwCommon::screenObjectName()
{
    // The screen number is appended in decimal after 'screen_'.
    QCOMPARE(TvwCommon::screenObjectName(1), QStringLiteral("screen_1"));
    QCOMPARE(TvwCommon::screenObjectName(12), QStringLiteral("screen_12"));
}

QTEST_GUILESS_MAIN(TestTvwCommon)
#include "tst_tvwcommon.moc"
