#pragma once

#include "KcExecutableInfo.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

namespace Plon {

class KcLauncher;

// Starts the programs of one fired trigger on a thread of its own, retrying the starts that
// failed, and logs every start and failure.
class KcExecuter : public QObject
{
    Q_OBJECT

public:
    struct Command
    {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    static constexpr int MaxPasses = 4;

    KcExecuter(const QList<KcExecutableInfo>& programs, std::shared_ptr<KcLauncher> launcher);

    // Power actions run the system's own program whatever path a schedule stored.
    [[nodiscard]] static Command commandFor(const KcExecutableInfo& program);

    void setRetryInterval(int msecs) { m_retryInterval = msecs; }

public slots:
    void start();

signals:
    void finished();

private slots:
    void work();

private:
    // True when nothing is left to retry for this program.
    [[nodiscard]] bool tryToStart(const KcExecutableInfo& program);
    void waitBeforeRetrying() const;

    QList<KcExecutableInfo> m_programs;
    const std::shared_ptr<KcLauncher> m_launcher;
    int m_pass = 0;
    int m_retryInterval = 1000;
};

} // namespace Plon
