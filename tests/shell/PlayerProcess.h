#pragma once

#include <QColor>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace Tvwa {
class TvwConfig;
}

// The answers to GET_PLAYINGSTATUS, as a peer reads them.
namespace PlayingStatus {
constexpr int Starting = 0x02;
constexpr int Playing = 0x04;
constexpr int Pausing = 0x08;
constexpr int Paused = 0x10;
constexpr int Stopped = 0x40;
} // namespace PlayingStatus

// The real player program started in the test's home, and what can be seen of it from
// outside: its socket, its log, its settings row and its window on the X server.
class PlayerProcess
{
public:
    explicit PlayerProcess(const QString& windowId = QStringLiteral("WID000000001"));
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    [[nodiscard]] static QString program();
    [[nodiscard]] static QString dataDir();
    // Removes settings and logs, so that every test starts as a first run.
    static void clearData();
    // Changes the window's settings row as the settings panel would, before a start.
    static bool writeSettings(const QString& windowId,
                              const std::function<void(Tvwa::TvwConfig&)>& change);
    static bool readSettings(const QString& windowId,
                             const std::function<void(const Tvwa::TvwConfig&)>& read);
    [[nodiscard]] static QString databasePath();
    // The rectangle the window's settings row holds.
    [[nodiscard]] static QRect savedRectOf(const QString& windowId);

    // A content folder in the test's home holding one still of the colour.
    static QString stillFolder(const QString& name, const QColor& colour);
    // The row of a sub window that plays its own still of the colour, in the normal state at
    // rect.
    static bool writeSubWindow(const QString& windowId, const QString& name, const QColor& colour,
                               const QRect& rect, bool autoStart);

    // Runs a helper program such as xdotool to its end; true when it succeeded.
    static bool runTool(const QString& program, const QStringList& arguments);

    void start(const QStringList& arguments = {}, const QStringList& environment = {});
    // Starts the player as the last part of a command that ends by running it with exec, so
    // that the process id stays the player's.
    void startThrough(const QStringList& wrapper, const QStringList& arguments);
    // Waits until the player answers on its socket.
    bool waitUntilServing(int timeoutMs = 30000);
    bool waitForExit(int timeoutMs = 30000);
    [[nodiscard]] QProcess& process() { return m_process; }
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }

    [[nodiscard]] QString socketPath() const;
    // Sends one request with a hand-made frame and returns the reply text.
    [[nodiscard]] QString ask(const QString& word, const QString& argument = {}) const;
    bool sendQuit() const;
    // The screen manager's state, -1 when nobody answered.
    [[nodiscard]] int playingStatus() const;

    [[nodiscard]] QString logFolder() const;
    [[nodiscard]] QString log() const;
    [[nodiscard]] QString crashLog() const;

    // The player's visible top-level window, 0 while there is none.
    [[nodiscard]] quint32 window() const;
    bool waitForWindow(int timeoutMs = 30000);
    // Position and size of the window as the X server has it.
    [[nodiscard]] QRect windowGeometry() const;
    // Waits until the window has stayed at expected for a second: on a loaded machine a window
    // just placed can be read elsewhere for a moment.
    bool waitForSteadyGeometry(const QRect& expected, int timeoutMs);

    // The same for a player process started by someone else.
    [[nodiscard]] static quint32 windowOf(qint64 processId);
    [[nodiscard]] static QRect geometryOf(quint32 window);
    // Process ids of splash programs started from this test's home.
    [[nodiscard]] static QList<qint64> splashProcesses();
    // The process that holds the window id's claim, 0 while none does, and its window's
    // geometry, null while it shows none.
    [[nodiscard]] static qint64 ownerOf(const QString& windowId);
    [[nodiscard]] static QRect windowGeometryOf(const QString& windowId);
    // The same for the window of the process holding the window id's claim.
    static bool waitForSteadyGeometryOf(const QString& windowId, const QRect& expected,
                                        int timeoutMs);

private:
    void startCommand(const QStringList& command, const QStringList& environment);

    const QString m_windowId;
    QProcess m_process;
};
