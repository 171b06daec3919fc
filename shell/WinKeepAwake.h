#pragma once

namespace Tvwa {

// Keeps the display awake while held: the X screen saver of the application's
// display is suspended, and a desktop's org.freedesktop.ScreenSaver service,
// where one runs, is asked to inhibit idleness. Held or not, never counted:
// holding twice and releasing once releases. GUI thread only.
class WinKeepAwake
{
public:
    [[nodiscard]] static WinKeepAwake& instance();

    void hold();
    void release();

private:
    WinKeepAwake() = default;

    void suspendScreenSaver(bool suspend);
    void inhibit();
    void uninhibit();

    bool m_held = false;
    bool m_inhibitPending = false;
    bool m_hasCookie = false;
    unsigned int m_cookie = 0;
    bool m_screenSaverWarned = false;
    bool m_busWarned = false;
};

} // namespace Tvwa
