#pragma once

#include "KcExecuter.h"
#include "KcLauncher.h"

#include <QList>
#include <QMutex>
#include <QStringList>

// Records what would have started, and can refuse a number of starts first.
class RecordingLauncher : public Plon::KcLauncher
{
public:
    // What the executer asked to start.
    using Launch = Plon::KcExecuter::Command;

    [[nodiscard]] std::optional<qint64> startDetached(const QString& program,
                                                      const QStringList& arguments,
                                                      const QString& workingDirectory) override;

    void failNextStarts(int count);
    [[nodiscard]] QList<Launch> launches() const;
    [[nodiscard]] int attempts() const;

private:
    mutable QMutex m_lock;
    QList<Launch> m_launches;
    int m_failures = 0;
    int m_attempts = 0;
};
