/*
 * Checks the static helpers of TvwPathRules: whether text has the form of an absolute Windows
 * drive, network share or POSIX path, what an integer code says exists at a path, and how file
 * URLs are recognised and turned into local paths. initTestCase builds content/pictures and an
 * empty content/a.png in one temporary folder that all tests share.
 */
#include "TvwPathRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

class TestTvwPathRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hasPathForm_data();
    void hasPathForm();
    void existence_data();
    void existence();
    void urls_data();
    void urls();

private:
    QTemporaryDir m_dir;
};

void TestTvwPathRules::initTestCase()
{
    QVERIFY(QDir(m_dir.path()).mkpath("content/pictures"));
    QFile file(m_dir.filePath("content/a.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestTvwPathRules::hasPathForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("formed");

    // A path needs a name after its root, whether that root is a drive, a share server or "/". A
    // drive must be followed by a backslash, and relative text never counts.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("drive root has no name after it") << "C:\\" << false;
    QTest::newRow("drive letter in lower case") << "c:\\data" << true;
    QTest::newRow("forward slashes after the drive") << "C:/data" << false;
    QTest::newRow("network share") << "\\\\server\\share" << true;
    QTest::newRow("server without a share") << "\\\\server" << false;
    QTest::newRow("absolute posix path") << "/data" << true;
    QTest::newRow("posix root alone") << "/" << false;
    QTest::newRow("relative path") << "data/pictures" << false;
}

void TestTvwPathRules::hasPathForm()
{
    QFETCH(QString, path);
    QTEST(TvwPathRules::hasPathForm(path), "formed");
}

void TestTvwPathRules::existence_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("result");

    // Codes: 1 for a file, 2 for a folder, 0 for a missing entry in an existing folder, and -1
    // when the folder is missing too.
    QTest::newRow("file") << "content/a.png" << 1;
    QTest::newRow("folder") << "content/pictures" << 2;
    QTest::newRow("missing file in an existing folder") << "content/b.png" << 0;
    QTest::newRow("missing file in a missing folder") << "other/b.png" << -1;
}

void TestTvwPathRules::existence()
{
    QFETCH(QString, relative);
    QTEST(TvwPathRules::existence(m_dir.filePath(relative)), "result");
    // /dev/null, which is neither a regular file nor a folder, gives 3. It is checked on every row
    // and needs a POSIX system.
    QCOMPARE(TvwPathRules::existence("/dev/null"), 3);
}

void TestTvwPathRules::urls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("directory");
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("localPath");

    const QString root = m_dir.path();
    // Both URL tests require the target to exist and to be of the matching kind.
    QTest::newRow("folder url") << "file://" + root + "/content" << true << false
                                << root + "/content";
    QTest::newRow("file url") << "file://" + root + "/content/a.png" << false << true
                              << root + "/content/a.png";
    // An upper-case scheme is not taken as a URL, yet the scheme is still stripped from the local
    // path.
    QTest::newRow("scheme in capitals is no url for the tests")
        << "FILE://" + root + "/content" << false << false << root + "/content";
    // A missing target fails both tests, while percent escapes are still decoded in the local
    // path.
    QTest::newRow("escaped space") << "file:///srv/my%20data" << false << false << "/srv/my data";
    QTest::newRow("plain path stays as it is")
        << root + "/content" << false << false << root + "/content";
    QTest::newRow("drive path stays as it is") << "C:\\data" << false << false << "C:\\data";
}

void TestTvwPathRules::urls()
{
    QFETCH(QString, text);
    QTEST(TvwPathRules::isDirectoryUrl(text), "directory");
    QTEST(TvwPathRules::isFileUrl(text), "file");
    QTEST(TvwPathRules::localPathFromUrl(text), "localPath");
}

QTEST_GUILESS_MAIN(TestTvwPathRules)
#include "tst_tvwpathrules.moc"
