#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/types.h>

class QSocketNotifier;

namespace Tvwa {

// The listening end of a server's socket file. Holds a lock beside the file for as long as
// it listens, so that checking for a live server and taking the name are one step; removes
// only the file it bound itself; keeps its socket when the process runs out of descriptors,
// accepting again once some are free; and notices when its file or lock is removed or
// replaced, which leaves the socket unreachable, and reports it as a failure.
class TvwIpcListener : public QObject
{
    Q_OBJECT

public:
    // What is found at a socket path.
    enum class Occupant {
        Nothing,
        // A file nobody answers on: left by a server that died.
        Stale,
        // A server accepts there, or its queue is full.
        Live,
        // A socket file of another user that this user may not connect to.
        OtherUser,
    };

    explicit TvwIpcListener(QObject* parent = nullptr);
    ~TvwIpcListener() override;

    // False, with errorString set, when the name is held by another server or the socket
    // cannot be made.
    bool listen(const QString& path);
    void close();

    [[nodiscard]] bool isListening() const { return m_socket >= 0; }
    [[nodiscard]] QString errorString() const { return m_errorString; }
    [[nodiscard]] int socketDescriptor() const { return m_socket; }
    // After outOfDescriptors, when the receiver has freed one.
    void resumeAccepting();

    [[nodiscard]] static Occupant occupant(const QString& path);

signals:
    // A new peer's connected socket, now owned by the receiver.
    void accepted(int descriptor);
    // A peer waits but the process has no descriptor left to take it; accepting pauses.
    void outOfDescriptors();
    // The listening socket stopped working, or its file was taken away; it is closed.
    void failed(const QString& reason);

private:
    bool lockName();
    bool bindFreeName();
    void acceptPending();
    void pauseAccepting(int error);
    void checkFiles();
    bool fail(const QString& operation);

    QString m_path;
    int m_lock = -1;
    int m_socket = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_resume;
    QTimer m_fileCheck;
    bool m_paused = false;
    QString m_errorString;
};

} // namespace Tvwa
