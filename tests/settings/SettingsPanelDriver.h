#pragma once

#include <QPoint>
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
    [[nodiscard]] bool clickCloseButton() const;
    // Height of the top bar, -1 while it is not shown.
    [[nodiscard]] int topBarHeight() const;
    [[nodiscard]] bool isPaneBackground(const QPoint& point) const;

    static bool click(const QPoint& point);
    // Key names as xdotool knows them ("Tab", "ctrl+a", "Return").
    static bool pressKeys(const QStringList& keys);
    static bool typeText(const QString& text);

private:
    const PlayerProcess& m_player;
};
