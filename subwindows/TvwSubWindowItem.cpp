/*
 * Copies and setters of a sub window item. Each setter stores through assign and emits only on a
 * real change. The paired properties name/windowName and id/wid share one field, so either setter
 * of a pair emits both notifications.
 */
#include "TvwSubWindowItem.h"

namespace Tvwa {

namespace {

// Stores the value and tells whether it changed.
template <typename T> bool assign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

TvwSubWindowItem::TvwSubWindowItem(QObject* parent)
    : QObject(parent)
{}

// QObject cannot be copied, so the base is built fresh without a parent and only the values are
// taken over through operator=.
TvwSubWindowItem::TvwSubWindowItem(const TvwSubWindowItem& other)
    : QObject()
{
    *this = other;
}

TvwSubWindowItem& TvwSubWindowItem::operator=(const TvwSubWindowItem& other)
{
    m_initialEdit = other.m_initialEdit;
    m_running = other.m_running;
    m_lastUpdated = other.m_lastUpdated;
    m_id = other.m_id;
    m_name = other.m_name;
    m_windowRect = other.m_windowRect;
    m_autoStart = other.m_autoStart;
    m_windowState = other.m_windowState;
    m_windowPinning = other.m_windowPinning;
    return *this;
}

void TvwSubWindowItem::setInitialEdit(bool initialEdit)
{
    if (assign(m_initialEdit, initialEdit))
        emit initialEditChanged();
}

void TvwSubWindowItem::setName(const QString& name)
{
    // name and windowName both read m_name, so a change here must notify both properties;
    // setWindowName does the same with the order of the two signals swapped.
    if (!assign(m_name, name))
        return;
    emit nameChanged();
    emit windowNameChanged();
}

void TvwSubWindowItem::setWindowName(const QString& name)
{
    if (!assign(m_name, name))
        return;
    emit windowNameChanged();
    emit nameChanged();
}

void TvwSubWindowItem::setId(const QString& id)
{
    // id and wid both read m_id, so one change fires both signals, idChanged first here and
    // widChanged first in setWid.
    if (!assign(m_id, id))
        return;
    emit idChanged();
    emit widChanged();
}

void TvwSubWindowItem::setWid(const QString& id)
{
    if (!assign(m_id, id))
        return;
    emit widChanged();
    emit idChanged();
}

void TvwSubWindowItem::setWindowRect(const QRect& rect)
{
    if (assign(m_windowRect, rect))
        emit windowRectChanged();
}

void TvwSubWindowItem::setAutoStart(bool autoStart)
{
    if (assign(m_autoStart, autoStart))
        emit autoStartChanged();
}

void TvwSubWindowItem::setRunning(bool running)
{
    if (assign(m_running, running))
        emit runningChanged();
}

void TvwSubWindowItem::setLastUpdated(const QDateTime& time)
{
    if (assign(m_lastUpdated, time))
        emit lastUpdatedChanged();
}

void TvwSubWindowItem::setWindowState(int state)
{
    if (assign(m_windowState, state))
        emit windowStateChanged();
}

void TvwSubWindowItem::setWindowPinning(bool pinning)
{
    if (assign(m_windowPinning, pinning))
        emit windowPinningChanged();
}

} // namespace Tvwa
