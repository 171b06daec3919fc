#include "SettingsPanelDriver.h"

#include "PlayerProcess.h"
#include "WaitUntilHeld.h"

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
    // A click may meet the scene's own start-up hiding of the bars, and on a loaded machine
    // the panel can take its time: each new attempt first looks whether it has come after all.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int barHeight = showBars(window);
        if (barHeight <= 0)
            continue;
        // The close button is in place once the panel's dark pane covers the coloured
        // content beside its category list.
        const QPoint besideList = window.topLeft() + QPoint(180, barHeight + 200);
        if (attempt > 0 && showsPane(besideList, 0))
            return true;
        if (!click(window.topLeft() + QPoint(barHeight / 2, barHeight / 2)))
            return false;
        if (showsPane(besideList, 10000))
            return true;
    }
    return false;
}

int SettingsPanelDriver::showBars(const QRect& window) const
{
    if (topBarHeight() <= 0 && !click(window.center()))
        return -1;
    // The bars slide in: their height counts once two looks agree.
    int previous = -1;
    int height = -1;
    const bool inPlace = QTest::qWaitFor(
        [&] {
            previous = height;
            height = topBarHeight();
            if (height > 0 && height == previous)
                return true;
            QTest::qWait(100);
            return false;
        },
        5000);
    return inPlace ? height : -1;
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

bool SettingsPanelDriver::showsPane(const QPoint& point, int timeoutMs) const
{
    // Content can be dark for a moment (a transition through black, an item not drawn yet);
    // the pane stays.
    const auto isDark = [&point] {
        const QColor shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, point.x(), point.y(), 1, 1)
                                 .toImage()
                                 .pixel(0, 0);
        return shown.red() < 30 && shown.green() < 30 && shown.blue() < 30;
    };
    return waitUntilHeld(isDark, 1000, timeoutMs + 1500);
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
