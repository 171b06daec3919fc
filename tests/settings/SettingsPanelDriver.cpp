#include "SettingsPanelDriver.h"

#include "PlayerProcess.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>

namespace {

// The Universal style's padding of a Pane, inside which the close button sits.
constexpr int PanePadding = 12;

} // namespace

bool SettingsPanelDriver::open() const
{
    const QRect window = m_player.windowGeometry();
    // A click may meet the scene's own start-up hiding of the bars; then the next one counts.
    int barHeight = -1;
    bool barsShown = false;
    for (int attempt = 0; attempt < 3 && !barsShown; ++attempt) {
        if (!click(window.center()))
            return false;
        barsShown = QTest::qWaitFor([&] { return (barHeight = topBarHeight()) > 0; }, 5000);
    }
    if (!barsShown)
        return false;
    if (!click(window.topLeft() + QPoint(barHeight / 2, barHeight / 2)))
        return false;
    // The close button is in place once the panel's dark pane covers the coloured content
    // beside its category list.
    const QPoint besideList = window.topLeft() + QPoint(180, barHeight + 200);
    return QTest::qWaitFor([&] { return isPaneBackground(besideList); }, 5000);
}

QRect SettingsPanelDriver::closeButton() const
{
    const int barHeight = topBarHeight();
    if (barHeight <= 0)
        return {};
    const QRect window = m_player.windowGeometry();
    const int side = barHeight - 2;
    return {window.right() - PanePadding - side, window.top() + barHeight + PanePadding, side,
            side};
}

bool SettingsPanelDriver::waitUntilSettled() const
{
    QRect button;
    if (!QTest::qWaitFor([&] { return (button = closeButton()).isValid(); }, 30000))
        return false;
    // The button slides in with the panel: the panel is in place once its arrow stands still.
    const auto grab = [&] {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, button.x(), button.y(), button.width(), button.height())
            .toImage();
    };
    const auto showsArrow = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) > 150)
                    return true;
            }
        }
        return false;
    };
    QImage previous = grab();
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(200);
            const QImage current = grab();
            const bool still = current == previous && showsArrow(current);
            previous = current;
            return still;
        },
        10000);
}

bool SettingsPanelDriver::clickCloseButton() const
{
    return waitUntilSettled() && click(closeButton().center());
}

bool SettingsPanelDriver::showCategory(int row) const
{
    // The category list starts under the panel's 32-pixel title bar and a 5-pixel gap; each
    // entry is 40 pixels high.
    const QRect window = m_player.windowGeometry();
    const int top = window.top() + topBarHeight() + PanePadding + 32 + 5;
    return click({window.left() + PanePadding + 100, top + row * 40 + 20});
}

int SettingsPanelDriver::topBarHeight() const
{
    // The top bar ends in a light border line across the window (dark theme).
    const QRect window = m_player.windowGeometry();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, window.x(), window.y(), window.width(), 200)
                            .toImage();
    for (int y = 1; y < shot.height(); ++y) {
        if (qGray(shot.pixel(window.width() / 2, y)) > 150 &&
            qGray(shot.pixel(window.width() / 4, y)) > 150) {
            return y + 1;
        }
    }
    return -1;
}

bool SettingsPanelDriver::isPaneBackground(const QPoint& point) const
{
    const QColor shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, point.x(), point.y(), 1, 1)
                             .toImage()
                             .pixel(0, 0);
    return shown.red() < 30 && shown.green() < 30 && shown.blue() < 30;
}

bool SettingsPanelDriver::click(const QPoint& point)
{
    return PlayerProcess::runTool(QStringLiteral("xdotool"),
                                  {QStringLiteral("mousemove"), QString::number(point.x()),
                                   QString::number(point.y()), QStringLiteral("click"),
                                   QStringLiteral("1")});
}

bool SettingsPanelDriver::pressKeys(const QStringList& keys)
{
    return PlayerProcess::runTool(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

bool SettingsPanelDriver::typeText(const QString& text)
{
    return PlayerProcess::runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}
