#pragma once

#include <QDate>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A folder holding a copy of TvwKeeper, and of the stand-in player as "Tessaview" when
// asked, plus the player's settings database and the monitor's settings file in the data
// folder of the test's home. Copies, not links: the monitor finds the player beside its
// own resolved executable. Every player started meanwhile is killed at the end.
class KeeperSandbox
{
public:
    struct Window
    {
        QString id;
        int configType;
        QString name;
    };
    struct PlayerStart
    {
        qint64 pid;
        QString arguments;
    };

    explicit KeeperSandbox(bool withPlayer = true);
    ~KeeperSandbox();

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] QString keeperPath() const;
    [[nodiscard]] QString playerPath() const;
    [[nodiscard]] static QString dataDir();
    [[nodiscard]] static QString standinPlayer();

    bool writeDatabase(const QList<Window>& windows) const;
    bool writeConfig(const QStringList& watchedIds, bool showWindowAtStartup = false) const;
    [[nodiscard]] static QString configPath();
    [[nodiscard]] static QString logPath(const QDate& date = QDate::currentDate());
    // Today's log with each line's time replaced by "<time>".
    [[nodiscard]] static QString maskedLog();

    // Starts TvwKeeper from the folder on the test's X server; owned by the sandbox.
    QProcess* startKeeper(const QStringList& arguments = {});
    // Runs a further TvwKeeper to its end and returns its exit code (-1 when it hung).
    int runKeeper(const QStringList& arguments);
    // Asks the monitor to quit in order, as a sign-out does, and waits for its end.
    static bool quitKeeper(QProcess* keeper);

    [[nodiscard]] QString recordPath() const;
    [[nodiscard]] QList<PlayerStart> playerStarts() const;
    // Starts the stand-in for a window id directly, with extra environment.
    qint64 startPlayer(const QString& windowId, const QStringList& environment = {}) const;

    // Whether a player serves the window and answers GET_RUNNING with "true".
    [[nodiscard]] static bool answersGetRunning(const QString& windowId);

private:
    [[nodiscard]] QProcessEnvironment environment() const;

    QTemporaryDir m_dir;
    bool m_valid = false;
    QList<QProcess*> m_keepers;
};
