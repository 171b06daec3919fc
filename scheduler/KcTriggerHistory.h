#pragma once

#include "KcDataInfo.h"

#include <QList>
#include <QMap>

class QDateTime;

namespace Plon {

// The triggers fired lately, by the wall-clock second they were set for, so that a trigger
// fires once for its day and time even when evaluations repeat or a clock hour repeats.
class KcTriggerHistory
{
public:
    // Records the trigger for that second; false when it was recorded already.
    [[nodiscard]] bool insert(const QDateTime& second, const KcDataInfo::TimeInfo& trigger);
    // Forgets what lies more than 180 wall-clock seconds before the given moment.
    void prune(const QDateTime& now);

private:
    QMap<qint64, QList<KcDataInfo::TimeInfo>> m_fired;
};

} // namespace Plon
