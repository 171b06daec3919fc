#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class PlayerProcess;

// The settings panel of a running player, worked from outside as a user would: xdotool clicks
// and keys, and the dark theme's pixels to tell when the bars and the panel are in place.
class SettingsPanelDriver
{
public:
    explicit SettingsPanelDriver(const PlayerProcess& player)
        : m_player(player)
    {}

    // Shows the bars with a click and opens the panel with their settings button; true once
    // the panel covers the content.
    [[nodiscard]] bool open() const;
    // True once the panel has slid in and stands still.
    [[nodiscard]] bool waitUntilSettled() const;
    [[nodiscard]] bool clickCloseButton() const;
    // Chooses a category of the panel's list, counted from 0 (Basic).
    [[nodiscard]] bool showCategory(int row) const;
    // Height of the top bar, -1 while it is not shown.
    [[nodiscard]] int topBarHeight() const;

    static bool click(const QPoint& point);
    // Key names as xdotool knows them ("Tab", "ctrl+a", "Return").
    static bool pressKeys(const QStringList& keys);
    static bool typeText(const QString& text);

private:
    // Shows the bars with a click unless they are shown; their height once they stand still,
    // -1 when they did not come.
    [[nodiscard]] int showBars(const QRect& window) const;
    // True once the panel's dark pane has covered the point for a second, looking for
    // timeoutMs beyond the time that takes.
    [[nodiscard]] bool showsPane(const QPoint& point, int timeoutMs) const;
    [[nodiscard]] QRect closeButton() const;

    const PlayerProcess& m_player;
};
