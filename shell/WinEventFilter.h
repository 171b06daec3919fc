#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWindow>

#include <array>

class QScreen;

// Turns the native events that reach the player into the application manager's
// requests: the window mover's message and the changes of the monitors.
class WinEventFilter : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The window mover's message (data.l[0] of a "_TESSAVIEW_WM_APP" client message)
    // and the code in data.l[1] that asks for the move.
    static constexpr long WM_MOVE_TO_SCREEN_AT_CURSOR = 0x800B;
    static constexpr long MOVE_TO_SCREEN_AT_CURSOR_CODE = 0xA1;

    explicit WinEventFilter(QObject* parent = nullptr);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Work area of the monitor that holds most of the window, in physical pixels as
    // left, top, right, bottom (right and bottom exclusive). False, with the output
    // untouched, when no window of this process has that id or it lies on no monitor.
    [[nodiscard]] static bool workAreaOfWindow(WId window, std::array<int, 4>& rect);

signals:
    bool tellIsWindowFullScreen();
    void moveToScreenAtCursor();
    void displayChanged();
    void dpiChanged();

private:
    void followScreen(const QScreen* screen);
    void reportDisplayChange();

    quint32 m_moverAtom = 0;
};
