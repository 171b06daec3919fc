/*
 * Holds one window's row for the model: the id read from the settings, its display name,
 * auto-start flag, update time, a number derived from the id, whether it is watched, and a state
 * value. The fields are plain copies with unchecked setters.
 */
#pragma once

#include <QDateTime>
#include <QString>

// One player window the monitor can watch.
class ProcessInfo
{
public:
    ProcessInfo() = default;
    ProcessInfo(const QString& id, const QString& name, bool autoStart, const QDateTime& updateTime,
                quint64 number, int state);

    // A default-built record has an empty id and so reports itself invalid.
    [[nodiscard]] bool isValid() const { return !m_id.isEmpty(); }

    [[nodiscard]] QString id() const { return m_id; }
    void setId(const QString& id) { m_id = id; }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    [[nodiscard]] bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool autoStart) { m_autoStart = autoStart; }
    [[nodiscard]] QDateTime updateTime() const { return m_updateTime; }
    void setUpdateTime(const QDateTime& updateTime) { m_updateTime = updateTime; }
    [[nodiscard]] quint64 number() const { return m_number; }
    void setNumber(quint64 number) { m_number = number; }
    [[nodiscard]] bool monitored() const { return m_monitored; }
    void setMonitored(bool monitored) { m_monitored = monitored; }
    [[nodiscard]] int state() const { return m_state; }
    void setState(int state) { m_state = state; }

private:
    QString m_id;
    QString m_name;
    bool m_autoStart = false;
    QDateTime m_updateTime;
    // The model uses this number as the internal id of the row's indexes.
    quint64 m_number = 0;
    bool m_monitored = false;
    int m_state = 0;
};
