/*
 * Converts the Windows settings section between a TvwConfig, stored JSON bytes and a QVariantMap.
 * The write path goes from the config to a map and then to JSON. fromJson and apply both parse
 * through TvwJsonSection and mapOf. apply then copies only the keys that are present into the
 * config, so a missing key leaves that setting untouched.
 */
#include "TvwWindowsSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwLog.h"
#include "TvwPinnedWindowInfo.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>

namespace Tvwa {

namespace {

bool hasArea(const QRect& rect)
{
    // QRect derives its width from right minus left plus one, so a rectangle that is empty or
    // inverted has width or height below 1. For example, 10,10 0x300 has no area.
    return rect.width() >= 1 && rect.height() >= 1;
}

QRect storedRect(const QJsonValue& json)
{
    const QRect rect = TvwPinnedWindowInfo::rectFromJson(json);
    // A stored rectangle with no area is replaced here, which keeps a zero-sized window from
    // reaching the config.
    return hasArea(rect) ? rect : TvwWindowsSection::defaultWindowRect();
}

// The map form of fromJson, from a section already read.
QVariantMap mapOf(const TvwJsonSection& section)
{
    QVariantMap map;
    if (section.contains(TvwWindowsSection::Rect)) {
        // Only Rect is converted in the map; the other keys keep their raw QJsonValue.
        map.insert(TvwWindowsSection::Rect, storedRect(section.value(TvwWindowsSection::Rect)));
    }
    for (const QString& key : {TvwWindowsSection::State, TvwWindowsSection::Topmost,
                               TvwWindowsSection::WindowPinning, TvwWindowsSection::PinnedWindow}) {
        if (section.contains(key))
            map.insert(key, QVariant::fromValue(section.value(key)));
    }
    return map;
}

// Every state bit; a stored number beyond them is no state.
constexpr int AllStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowActive;

QJsonValue jsonValue(const QVariantMap& map, const QString& key)
{
    // A missing key gives a null QJsonValue, which reads as false through toBool.
    return map.value(key).value<QJsonValue>();
}

} // namespace

QByteArray TvwWindowsSection::write(const TvwConfig& config)
{
    TvwPinnedWindowInfo pinned;
    pinned.setWindowRect(config.pinnedWindowRect().toRect());
    pinned.setMonitorRect(config.pinnedMonitorRect().toRect());
    pinned.setMonitorDpi(config.pinnedMonitorDpi());
    // The state is stored as its integer flags. The pinned rectangles come from the config whether
    // or not pinning is on.
    return toJson({{Rect, config.windowRect()},
                   {State, int(config.windowState())},
                   {Topmost, config.topmost()},
                   {WindowPinning, config.windowPinning()},
                   {PinnedWindow, QVariant::fromValue(pinned)}});
}

QByteArray TvwWindowsSection::toJson(const QVariantMap& map)
{
    // Absent keys still write values: Rect becomes an empty QRect, State becomes 0, and the flags
    // become false.
    QJsonObject object{{Rect, TvwPinnedWindowInfo::rectToJson(map.value(Rect).toRect())},
                       {State, map.value(State).toInt()},
                       {Topmost, map.value(Topmost).toBool()},
                       {WindowPinning, map.value(WindowPinning).toBool()}};
    if (map.value(WindowPinning).toBool())
        object.insert(PinnedWindow, map.value(PinnedWindow).value<TvwPinnedWindowInfo>().toJson());
    return TvwJsonSection::toJson(object);
}

QVariantMap TvwWindowsSection::fromJson(const QByteArray& json)
{
    return mapOf(TvwJsonSection(json, QStringLiteral("Windows")));
}

void TvwWindowsSection::apply(TvwConfig& config, const QByteArray& json)
{
    const TvwJsonSection section(json, QStringLiteral("Windows"));
    const QVariantMap map = mapOf(section);
    // The map already holds the default rectangle when the stored one has no area. The raw stored
    // rectangle is read again only to tell whether to warn.
    if (map.contains(Rect)) {
        const QRect rect = map.value(Rect).toRect();
        const QRect stored = TvwPinnedWindowInfo::rectFromJson(section.value(Rect));
        // No size at all is a place not chosen yet, not a damaged one.
        if (!hasArea(stored) && !stored.isNull()) {
            TvwLog::startupWarning(
                QStringLiteral("The stored window rectangle %1 has no area; the window is "
                               "placed at %2")
                    .arg(rectText(stored), rectText(rect)));
        }
        config.setWindowRect(rect);
    }
    // State is read from the section itself rather than from the map, so AllStates bounds the
    // stored number.
    if (map.contains(State))
        config.setWindowState(Qt::WindowState(
            section.integer(State, Qt::WindowNoState, Qt::WindowNoState, AllStates)));
    if (map.contains(Topmost))
        config.setTopmost(jsonValue(map, Topmost).toBool());
    if (map.contains(WindowPinning)) {
        const bool pinning = jsonValue(map, WindowPinning).toBool();
        // The pinned info is applied before the pinning flag. With pinning off, any stored
        // PinnedWindow is ignored.
        if (pinning && map.contains(PinnedWindow))
            config.applyPinnedWindowInfo(TvwPinnedWindowInfo(jsonValue(map, PinnedWindow)), false);
        config.setWindowPinning(pinning);
    }
}

bool TvwWindowsSection::holdsPlace(const QByteArray& json)
{
    const TvwJsonSection section(json, QStringLiteral("Windows"));
    // Without Rect, or with a zero-area rectangle, this is false even though apply still sets the
    // default rectangle.
    return section.contains(Rect) &&
           hasArea(TvwPinnedWindowInfo::rectFromJson(section.value(Rect)));
}

QRect TvwWindowsSection::defaultWindowRect()
{
    QRect rect(0, 0, 640, 480);
    // The primary monitor need not start at the desktop's origin, nor its free area at the
    // monitor's corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Example: an available area of 0,40 1920x1040 gives x = (1920 - 640) / 2 = 640 and y = 40
        // + (1040 - 480) / 2 = 320. An area narrower than 640 gives a negative offset.
        rect.moveTo(available.x() + (available.width() - rect.width()) / 2,
                    available.y() + (available.height() - rect.height()) / 2);
    }
    return rect;
}

QString TvwWindowsSection::rectText(const QRect& rect)
{
    // Example: 10,20 640x480 gives "10,20 640x480".
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace Tvwa
