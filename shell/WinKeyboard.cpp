/*
 * Answers whether a Qt key is held by asking the X server. Shift, Control and Alt go through Qt's
 * modifier query. Every other key is mapped to a keysym by a table built once, then to the
 * display's keycode, and that keycode's bit is read from the server's key map.
 */
#include "WinKeyboard.h"

#include <QGuiApplication>
#include <QHash>

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace Tvwa {

namespace {

// Qt key code to X keysym. The Latin-1 codes keep their number, which is also
// their keysym; codes without a keysym find no key and so are never held.
QHash<int, KeySym> buildKeyTable()
{
    QHash<int, KeySym> table;
    // Adds every code from first to last inclusive under its own number.
    const auto sameNumber = [&table](int first, int last) {
        for (int code = first; code <= last; ++code)
            table.insert(code, KeySym(code));
    };
    sameNumber(0x01, 0x06);
    sameNumber(0x17, 0x1A);
    sameNumber(0x1E, 0x20);
    sameNumber(0x2C, 0x2C);
    sameNumber(0x30, 0x39);
    sameNumber(0x41, 0x5C);
    sameNumber(0x60, 0x6F);
    sameNumber(0xA0, 0xB7);

    const std::pair<int, KeySym> named[] = {
        {Qt::Key_Backspace, XK_BackSpace},
        {Qt::Key_Tab, XK_Tab},
        {Qt::Key_Clear, XK_Clear},
        {Qt::Key_Return, XK_Return},
        {Qt::Key_Pause, XK_Pause},
        {Qt::Key_CapsLock, XK_Caps_Lock},
        {Qt::Key_Katakana, XK_Katakana},
        {Qt::Key_Hangul, XK_Hangul},
        {Qt::Key_Hankaku, XK_Hankaku},
        {Qt::Key_Kanji, XK_Kanji},
        {Qt::Key_Escape, XK_Escape},
        {Qt::Key_Henkan, XK_Henkan},
        {Qt::Key_Muhenkan, XK_Muhenkan},
        {Qt::Key_PageUp, XK_Prior},
        {Qt::Key_PageDown, XK_Next},
        {Qt::Key_End, XK_End},
        {Qt::Key_Home, XK_Home},
        {Qt::Key_Left, XK_Left},
        {Qt::Key_Up, XK_Up},
        {Qt::Key_Right, XK_Right},
        {Qt::Key_Down, XK_Down},
        {Qt::Key_Select, XK_Select},
        {Qt::Key_Print, XK_Print},
        {Qt::Key_Execute, XK_Execute},
        {Qt::Key_Insert, XK_Insert},
        {Qt::Key_Delete, XK_Delete},
        {Qt::Key_Help, XK_Help},
        {Qt::Key_Menu, XK_Menu},
        {Qt::Key_Sleep, XF86XK_Sleep},
        {Qt::Key_NumLock, XK_Num_Lock},
        {Qt::Key_ScrollLock, XK_Scroll_Lock},
    };
    for (const auto& [key, keysym] : named)
        table.insert(key, keysym);
    // F1 to F24 are consecutive in both Qt and X, so the same offset applies on both sides.
    for (int n = 0; n < 24; ++n)
        table.insert(Qt::Key_F1 + n, XK_F1 + n);
    return table;
}

Qt::KeyboardModifier modifierOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        // Any other key is looked up in the table instead.
        return Qt::NoModifier;
    }
}

Display* x11Display()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

bool WinKeyboard::isKeyPressed(int qtKey)
{
    if (const Qt::KeyboardModifier modifier = modifierOf(qtKey); modifier != Qt::NoModifier)
        return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);

    // Built on the first call and kept for the life of the process.
    static const QHash<int, KeySym> table = buildKeyTable();
    const KeySym keysym = table.value(qtKey, NoSymbol);
    Display* display = x11Display();
    if (keysym == NoSymbol || !display)
        return false;
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    // A keycode of 0 means no key on this keyboard produces the keysym.
    if (keycode == 0)
        return false;
    // XQueryKeymap fills 256 bits, one per keycode.
    char keys[32] = {};
    XQueryKeymap(display, keys);
    // Keycode 38, for example, is bit 6 of byte 4.
    return (keys[keycode / 8] >> (keycode % 8)) & 1;
}

} // namespace Tvwa
