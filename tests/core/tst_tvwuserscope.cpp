/*
 * Checks where TvwUserScope places local server names and how it builds shared memory keys. Server
 * names go under a tessaview folder in XDG_RUNTIME_DIR, or under a per-user folder in /tmp when
 * that variable is unset. The data-driven case shows an existing folder being refused, with an
 * empty name returned, when it is a link, a file, open to group or others, or owned by another
 * user. Shared memory keys get the real user id appended. Each case points XDG_RUNTIME_DIR at a
 * fresh temporary directory, so cases do not see each other's folders.
 */
#include "TvwUserScope.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Tvwa;

class TestTvwUserScope : public QObject
{
    Q_OBJECT

private slots:
    void serverLivesInPrivateRuntimeFolder();
    void withoutRuntimeFolderFallsBackToPerUserTmp();
    void folderNotPrivateToTheUserIsNotUsed_data();
    void folderNotPrivateToTheUserIsNotUsed();
    void sharedMemoryKeyCarriesUserId();
};

void TestTvwUserScope::serverLivesInPrivateRuntimeFolder()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    const QString name = TvwUserScope::localServerName(QStringLiteral("TvwServer_WID000000001"));

    QCOMPARE(name, runtime.path() + QStringLiteral("/tessaview/TvwServer_WID000000001"));
    const QFileInfo folder(runtime.path() + QStringLiteral("/tessaview"));
    QVERIFY(folder.isDir());
    // 0x0077 covers the group and other permission bits of QFileDevice, so the created folder must
    // be open to its owner alone.
    QCOMPARE(folder.permissions() & 0x0077, QFileDevice::Permissions());
}

void TestTvwUserScope::withoutRuntimeFolderFallsBackToPerUserTmp()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // The variable is restored before the comparison because a failing QCOMPARE returns early and
    // would leave it unset for later cases.
    qunsetenv("XDG_RUNTIME_DIR");

    const QString name = TvwUserScope::localServerName(QStringLiteral("TvwServer_WID000000011"));

    qputenv("XDG_RUNTIME_DIR", saved);
    // getuid gives the real user id, so a user id of 1000 expects
    // /tmp/tessaview-1000/TvwServer_WID000000011.
    QCOMPARE(name, QStringLiteral("/tmp/tessaview-%1/TvwServer_WID000000011").arg(::getuid()));
}

enum class FolderSetup { Private, Link, File, OpenMode, OtherUser };

void TestTvwUserScope::folderNotPrivateToTheUserIsNotUsed_data()
{
    QTest::addColumn<FolderSetup>("setup");
    QTest::addColumn<bool>("used");
    QTest::newRow("private folder made earlier") << FolderSetup::Private << true;
    QTest::newRow("symbolic link to a private folder") << FolderSetup::Link << false;
    QTest::newRow("file") << FolderSetup::File << false;
    QTest::newRow("folder with mode 0755") << FolderSetup::OpenMode << false;
    QTest::newRow("folder of another user") << FolderSetup::OtherUser << false;
}

void TestTvwUserScope::folderNotPrivateToTheUserIsNotUsed()
{
    QFETCH(FolderSetup, setup);
    QFETCH(bool, used);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString folder = runtime.path() + QStringLiteral("/tessaview");
    const QByteArray native = QFile::encodeName(folder);
    const QString elsewhere = runtime.path() + QStringLiteral("/elsewhere");
    switch (setup) {
    case FolderSetup::Private:
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        break;
    case FolderSetup::Link:
        // The link target itself has mode 0700, so being a link is the only reason left to refuse
        // it.
        QCOMPARE(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
        QVERIFY(QFile::link(elsewhere, folder));
        break;
    case FolderSetup::File: {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // With mode 0700 the file's type is the only reason left to refuse it.
        QCOMPARE(::chmod(native.constData(), 0700), 0);
        break;
    }
    case FolderSetup::OpenMode:
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        QCOMPARE(::chmod(native.constData(), 0755), 0);
        break;
    case FolderSetup::OtherUser:
        // chown to another user fails without root, so this case is skipped rather than failed.
        if (::geteuid() != 0)
            QSKIP("Giving a folder to another user needs root");
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        break;
    }

    const QString name = TvwUserScope::localServerName(QStringLiteral("TvwServer_WID000000001"));

    // Each refused setup must give an empty name rather than a path inside that folder.
    QCOMPARE(name, used ? folder + QStringLiteral("/TvwServer_WID000000001") : QString());
}

void TestTvwUserScope::sharedMemoryKeyCarriesUserId()
{
    QCOMPARE(
        TvwUserScope::sharedMemoryKey(QStringLiteral("com.morlande.Tessaview.WID000000001.pid")),
        QStringLiteral("com.morlande.Tessaview.WID000000001.pid.%1").arg(::getuid()));
}

QTEST_GUILESS_MAIN(TestTvwUserScope)
#include "tst_tvwuserscope.moc"
