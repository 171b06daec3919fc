/*
 * Implements the pinned-window record: a QObject used as a value, with copying, equality,
 * change-notifying setters and a JSON form. Every constructor chains to the parent constructor,
 * which registers the metatype once per process through a function-local static. Reading JSON
 * matches keys ignoring letter case and builds rectangles through TvwRectWithinInt, so a corner
 * near the int limit is moved back rather than overflowing.
 */
#include "TvwPinnedWindowInfo.h"

#include "TvwRectWithinInt.h"

#include <QMetaType>

namespace Tvwa {

namespace {

void registerMetaType()
{
    // Queued signals carry the record; older connections name it without its namespace.
    [[maybe_unused]] static const int id =
        qRegisterMetaType<TvwPinnedWindowInfo>("TvwPinnedWindowInfo");
}

// The member whose key matches ignoring letter case; undefined when there is none.
QJsonValue member(const QJsonObject& object, const QString& key)
{
    // A linear scan, because QJsonObject lookup is case-sensitive; when two keys differ only in
    // case, the first one the iteration reaches wins.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

} // namespace

TvwPinnedWindowInfo::TvwPinnedWindowInfo(QObject* parent)
    : QObject(parent)
{
    registerMetaType();
}

TvwPinnedWindowInfo::TvwPinnedWindowInfo(const QJsonValue& json)
    : TvwPinnedWindowInfo()
{
    const QJsonObject object = json.toObject();
    // A missing or non-numeric MonitorDpi gives 96. The setters run on a fresh object, so their
    // signals reach no receiver yet.
    setMonitorDpi(member(object, PinnedWindowKey::MonitorDpi).toInt(DefaultDpi));
    // A missing rectangle reads as an empty object, so every coordinate and the size become 0.
    setMonitorRect(rectFromJson(member(object, PinnedWindowKey::MonitorRect)));
    setWindowRect(rectFromJson(member(object, PinnedWindowKey::WindowRect)));
}

// Delegating first registers the metatype and leaves the new object without a parent; the values
// then come through operator=.
TvwPinnedWindowInfo::TvwPinnedWindowInfo(const TvwPinnedWindowInfo& other)
    : TvwPinnedWindowInfo()
{
    *this = other;
}

// Fields are copied directly, so no change signals fire, and the target's parent and connections
// stay as they were.
TvwPinnedWindowInfo& TvwPinnedWindowInfo::operator=(const TvwPinnedWindowInfo& other)
{
    m_windowRect = other.m_windowRect;
    m_monitorRect = other.m_monitorRect;
    m_monitorDpi = other.m_monitorDpi;
    m_windowState = other.m_windowState;
    return *this;
}

bool TvwPinnedWindowInfo::operator==(const TvwPinnedWindowInfo& other) const
{
    return m_monitorDpi == other.m_monitorDpi && m_windowRect == other.m_windowRect &&
           m_monitorRect == other.m_monitorRect && m_windowState == other.m_windowState;
}

void TvwPinnedWindowInfo::setWindowRect(const QRect& rect)
{
    if (m_windowRect == rect)
        return;
    m_windowRect = rect;
    emit windowRectChanged(m_windowRect);
}

void TvwPinnedWindowInfo::setMonitorRect(const QRect& rect)
{
    if (m_monitorRect == rect)
        return;
    m_monitorRect = rect;
    emit monitorRectChanged(m_monitorRect);
}

void TvwPinnedWindowInfo::setMonitorDpi(int dpi)
{
    if (m_monitorDpi == dpi)
        return;
    m_monitorDpi = dpi;
    emit monitorDpiChanged(m_monitorDpi);
}

// Restores the values a new object has, but emits no signal, so bound views are not told of the
// change.
void TvwPinnedWindowInfo::clear()
{
    m_windowRect = QRect();
    m_monitorRect = QRect();
    m_monitorDpi = DefaultDpi;
    m_windowState = 0;
}

// The window state is left out, so a record read back from this JSON has state 0 and compares
// unequal to one with another state.
QJsonObject TvwPinnedWindowInfo::toJson() const
{
    return {
        {PinnedWindowKey::MonitorDpi, m_monitorDpi},
        {PinnedWindowKey::MonitorRect, rectToJson(m_monitorRect)},
        {PinnedWindowKey::WindowRect, rectToJson(m_windowRect)},
    };
}

QJsonObject TvwPinnedWindowInfo::rectToJson(const QRect& rect)
{
    return {
        {PinnedWindowKey::Height, rect.height()},
        {PinnedWindowKey::Width, rect.width()},
        {PinnedWindowKey::X, rect.x()},
        {PinnedWindowKey::Y, rect.y()},
    };
}

QRect TvwPinnedWindowInfo::rectFromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    // A missing member, or one that is not a whole number, reads as 0.
    return TvwRectWithinInt::fromCornerAndSize(member(object, PinnedWindowKey::X).toInt(),
                                               member(object, PinnedWindowKey::Y).toInt(),
                                               member(object, PinnedWindowKey::Width).toInt(),
                                               member(object, PinnedWindowKey::Height).toInt());
}

} // namespace Tvwa
