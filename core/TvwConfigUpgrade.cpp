/*
 * Compares dotted version texts part by part, and converts a window rectangle stored by an older
 * version to the exact scale of its monitor. compareVersions parses each stored part as a base-10
 * int and stops at the first pair that differs; isOlder counts an incomparable pair as not older.
 * convertWindowRect first multiplies by the rounded monitor scale and then divides by the exact
 * one, choosing the monitor that holds the rectangle.
 */
#include "TvwConfigUpgrade.h"

#include <QStringList>

#include <algorithm>

namespace Tvwa {

namespace {

std::optional<int> number(const QString& part)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int wholeFactor(float scale)
{
    // Rounds to the nearest whole factor: 1.25 gives 1, 1.5 gives 2, 2.0 gives 2.
    return int(scale + 0.5f);
}

} // namespace

std::optional<int> TvwConfigUpgrade::compareVersions(const QString& stored,
                                                     const QString& reference)
{
    if (stored.isEmpty() && reference.isEmpty())
        return 0;
    if (stored.isEmpty() || reference.isEmpty())
        return std::nullopt;

    const QStringList storedParts = stored.split(QLatin1Char('.'));
    const QStringList referenceParts = reference.split(QLatin1Char('.'));
    // A reference part that is not a number counts as equal. For example, "1.2" against "1.10"
    // gives -1 at the second part, and "1.2.3" against "1.2" gives 1 because reference has no
    // third part.
    for (qsizetype i = 0; i < storedParts.size(); ++i) {
        const std::optional<int> storedNumber = number(storedParts.at(i));
        if (!storedNumber)
            return std::nullopt;
        if (i >= referenceParts.size())
            return 1;
        const std::optional<int> referenceNumber = number(referenceParts.at(i));
        if (!referenceNumber || *storedNumber == *referenceNumber)
            continue;
        return *storedNumber > *referenceNumber ? 1 : -1;
    }
    // A longer reference whose last part is numeric counts as newer: "1.2" against "1.2.5" gives
    // -1.
    if (referenceParts.size() > storedParts.size() && number(referenceParts.last()))
        return -1;
    return 0;
}

bool TvwConfigUpgrade::isOlder(const QString& stored, const QString& reference)
{
    const std::optional<int> result = compareVersions(stored, reference);
    return result && *result < 0;
}

QRect TvwConfigUpgrade::convertWindowRect(QRect rect, const QList<WinMonitorInfo>& monitors)
{
    const auto first =
        std::find_if(monitors.cbegin(), monitors.cend(), [&rect](const WinMonitorInfo& monitor) {
            return monitor.rect.contains(rect.topLeft());
        });
    if (first != monitors.cend()) {
        const QPoint origin = first->rect.topLeft();
        const int factor = wholeFactor(first->scale);
        // Only the offset from the monitor's origin is scaled, so the monitor itself stays where
        // it is.
        rect.moveTopLeft(origin + (rect.topLeft() - origin) * factor);
        if (first->rect.contains(rect.center())) {
            rect.setSize(rect.size() * factor);
            if (first->scale > 1.0f) {
                const float scale = first->scale;
                // With scale 1.5 at origin (0,0), the rectangle (100,100) 200x100 becomes
                // (200,200) 400x200 after factor 2, then (133,133) 266x133 after dividing by 1.5.
                rect = QRect(origin.x() + int(float(rect.left() - origin.x()) / scale),
                             origin.y() + int(float(rect.top() - origin.y()) / scale),
                             int(float(rect.width()) / scale), int(float(rect.height()) / scale));
            }
            return rect;
        }
    }
    // Reached when no monitor holds the top-left corner, or when the scaled centre has left that
    // monitor. Only the size is converted here, for the monitor that holds the centre.
    for (const WinMonitorInfo& monitor : monitors) {
        if (!monitor.rect.contains(rect.center()))
            continue;
        QSize size = rect.size() * wholeFactor(monitor.scale);
        if (monitor.scale > 1.0f) {
            size = QSize(int(float(size.width()) / monitor.scale),
                         int(float(size.height()) / monitor.scale));
        }
        rect.setSize(size);
    }
    return rect;
}

} // namespace Tvwa
