#include "TvwUserScope.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Tvwa;

class TestTvwUserScope : public QObject
{
    Q_OBJECT

private slots:
    void serverLivesInPrivateRuntimeFolder();
    void withoutRuntimeFolderFallsBackToPerUserTmp();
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
    QCOMPARE(folder.permissions() & 0x0077, QFileDevice::Permissions());
}

void TestTvwUserScope::withoutRuntimeFolderFallsBackToPerUserTmp()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");

    const QString name = TvwUserScope::localServerName(QStringLiteral("TvwServer_WID000000011"));

    qputenv("XDG_RUNTIME_DIR", saved);
    QCOMPARE(name, QStringLiteral("/tmp/tessaview-%1/TvwServer_WID000000011").arg(::getuid()));
}

void TestTvwUserScope::sharedMemoryKeyCarriesUserId()
{
    QCOMPARE(
        TvwUserScope::sharedMemoryKey(QStringLiteral("com.morlande.Tessaview.WID000000001.pid")),
        QStringLiteral("com.morlande.Tessaview.WID000000001.pid.%1").arg(::getuid()));
}

QTEST_GUILESS_MAIN(TestTvwUserScope)
#include "tst_tvwuserscope.moc"
