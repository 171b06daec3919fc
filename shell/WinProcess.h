#pragma once

#include <QList>
#include <QObject>

namespace Tvwa {

// The machine's processes, read from /proc. Every failure gives an empty result.
class WinProcess : public QObject
{
    Q_OBJECT

public:
    WinProcess() = delete;

    // File name of the process's executable; empty when it cannot be read (for
    // example a process of another user).
    [[nodiscard]] static QString moduleBaseName(qint64 processId);
    // Every process id when name is empty, else those whose executable's file name
    // equals name ignoring letter case; in the order /proc lists them.
    [[nodiscard]] static QList<qint64> processIds(const QString& name);
    [[nodiscard]] static QList<qint64> processIdsOfApplication();
    [[nodiscard]] static bool isRunning(qint64 processId);
};

} // namespace Tvwa
