/*
 * Fills every field from the arguments except the watched flag, which starts false.
 */
#include "ProcessInfo.h"

ProcessInfo::ProcessInfo(const QString& id, const QString& name, bool autoStart,
                         const QDateTime& updateTime, quint64 number, int state)
    : m_id(id)
    , m_name(name)
    , m_autoStart(autoStart)
    , m_updateTime(updateTime)
    , m_number(number)
    , m_state(state)
{}
