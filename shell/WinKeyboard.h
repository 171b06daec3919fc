#pragma once

namespace Tvwa {

// Keys held down right now, asked of the X server: Shift, Control and Alt
// through Qt's modifier state, other keys through the server's key map.
class WinKeyboard
{
public:
    WinKeyboard() = delete;

    // False for keys outside the table and when no X display is open.
    [[nodiscard]] static bool isKeyPressed(int qtKey);
};

} // namespace Tvwa
