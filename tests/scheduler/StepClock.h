#pragma once

#include "KcClock.h"

#include <QList>
#include <QMutex>

// Shows the scripted moments one evaluation after another, without waiting between them;
// past the last one it keeps showing that one.
class StepClock : public Plon::KcClock
{
public:
    explicit StepClock(const QList<QDateTime>& moments);

    [[nodiscard]] QDateTime now() override;
    [[nodiscard]] int msecsUntil(const QDateTime& moment) override;

    void append(const QList<QDateTime>& moments);
    // True once the last scripted moment has been evaluated.
    [[nodiscard]] bool isExhausted() const;

private:
    mutable QMutex m_lock;
    QList<QDateTime> m_moments;
    qsizetype m_index = 0;
    bool m_exhausted = false;
};
