/*
 * Checks the sign-in helpers on desktop entries in the autostart folder under the generic config
 * location. One test finds the player's entries that start a program in a given folder; the other
 * turns the monitor's own entry on and off.
 */
#include "SignIn.h"
#include "WinShortcutInfo.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

// The autostart entries of the monitor and of the player, in the test's own config folder.
class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    void playerEntriesBesideTheMonitorAreFound();
    void entryStartsTheGivenProgram();
};

void TestSignIn::playerEntriesBesideTheMonitorAreFound()
{
    const QString autostart =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/autostart");
    const QString here = QStringLiteral("/opt/tessaview");
    // Each entry runs target with the same argument; create() reports whether the file was
    // written.
    const auto entry = [&autostart](const QString& name, const QString& target) {
        return WinShortcutInfo(QDir(autostart).filePath(name), target,
                               QStringLiteral("--id WID000000011"), {}, {})
            .create();
    };
    // Of four entries, only the first two both carry the player's file name and start the program
    // in here; the third starts a program elsewhere, and the last has another name.
    QVERIFY(entry(QStringLiteral("Tessaview.desktop"), here + QStringLiteral("/Tessaview")));
    QVERIFY(entry(QStringLiteral("Tessaview (2).desktop"), here + QStringLiteral("/Tessaview")));
    QVERIFY(entry(QStringLiteral("Tessaview (3).desktop"), QStringLiteral("/elsewhere/Tessaview")));
    QVERIFY(entry(QStringLiteral("Other.desktop"), here + QStringLiteral("/Tessaview")));

    // In the expected list the numbered entry comes before the plain one, as a space sorts before
    // a dot.
    QCOMPARE(SignIn::findPlayerStartupShortcuts(here),
             (QStringList{QDir(autostart).filePath(QStringLiteral("Tessaview (2).desktop")),
                          QDir(autostart).filePath(QStringLiteral("Tessaview.desktop"))}));
}

void TestSignIn::entryStartsTheGivenProgram()
{
    const QString program = QStringLiteral("/opt/tessaview/TvwKeeper");
    // Starts with no entry. After enabling, the same path reads as enabled but a path differing
    // only in letter case does not, and disabling deletes the entry file.
    QVERIFY(!SignIn::isLaunchAtSignInEnabled(program));
    QVERIFY(SignIn::setLaunchAtSignIn(true, program));
    QVERIFY(SignIn::isLaunchAtSignInEnabled(program));
    QVERIFY(!SignIn::isLaunchAtSignInEnabled(QStringLiteral("/opt/TVWKEEPER/TvwKeeper")));
    QVERIFY(SignIn::setLaunchAtSignIn(false, program));
    QVERIFY(!QFile::exists(SignIn::entryPath()));
}

QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_signin.moc"
