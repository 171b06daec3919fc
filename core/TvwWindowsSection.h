#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVariantMap>

namespace Tvwa {

class TvwConfig;

// The Windows section of a settings row: window rectangle, state, topmost and pinning.
class TvwWindowsSection
{
public:
    // Keys of the map form, spelt as in the stored JSON.
    static inline const QString Rect = QStringLiteral("Rect");
    static inline const QString State = QStringLiteral("State");
    static inline const QString Topmost = QStringLiteral("Topmost");
    static inline const QString WindowPinning = QStringLiteral("WindowPinning");
    static inline const QString PinnedWindow = QStringLiteral("PinnedWindow");

    TvwWindowsSection() = delete;

    [[nodiscard]] static QByteArray write(const TvwConfig& config);
    static void apply(TvwConfig& config, const QByteArray& json);

    // JSON from a map with the keys above; "PinnedWindow" is written only while pinning.
    [[nodiscard]] static QByteArray toJson(const QVariantMap& map);
    // The keys found (ignoring case), "Rect" as a QRect and the others as their QJsonValue;
    // empty when the text does not parse.
    [[nodiscard]] static QVariantMap fromJson(const QByteArray& json);

    // Whether the section holds a window rectangle with an area. Where it does not, apply gives
    // the window the default rectangle, a place the row does not hold yet.
    [[nodiscard]] static bool holdsPlace(const QByteArray& json);

    // 640 x 480, centred on the primary screen's available area when there is a screen.
    [[nodiscard]] static QRect defaultWindowRect();
    // "x,y widthxheight", as log lines name a window rectangle.
    [[nodiscard]] static QString rectText(const QRect& rect);
};

} // namespace Tvwa
