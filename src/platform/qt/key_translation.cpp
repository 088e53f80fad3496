// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_translation.h"

#include "platform/core/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <cstdint>

namespace zorblet {

namespace {

// The keypad's digit and decimal keys: their X keycodes and their codes with Num Lock on and off.
struct KeypadKey
{
    int x11KeyCode;
    int numLockOn;
    int numLockOff;
};

// These keycodes are left out of x11Table, which has room for one code per keycode. X11KeyCodeOf
// searches only that table, so Home gives 110, the navigation key, and not 79, the keypad's 7.
constexpr std::array<KeypadKey, 11> keypadKeys{{
    {90, vk::Numpad0, vk::Insert},
    {87, vk::Numpad1, vk::End},
    {88, vk::Numpad2, vk::Down},
    {89, vk::Numpad3, vk::Next},
    {83, vk::Numpad4, vk::Left},
    {84, vk::Numpad5, vk::Clear},
    {85, vk::Numpad6, vk::Right},
    {79, vk::Numpad7, vk::Home},
    {80, vk::Numpad8, vk::Up},
    {81, vk::Numpad9, vk::Prior},
    {91, vk::Decimal, vk::Delete},
}};

// X keycodes (the Linux evdev code + 8, the same under X11 and Wayland) of every other key,
// laid out as on a PC keyboard.
constexpr std::array<std::uint8_t, 256> MakeX11Table()
{
    // Every entry starts at 0, which stands for a keycode without a code and makes
    // VirtualKeyFromEvent go on to Qt's key.
    std::array<std::uint8_t, 256> table{};
    // The narrowing to 8 bits loses nothing: the largest code set here is Oem102, 226.
    auto set = [&table](int keyCode, int virtualKey) {
        table[static_cast<std::size_t>(keyCode)] = static_cast<std::uint8_t>(virtualKey);
    };
    // Works because the keys of a row have consecutive keycodes and the codes of digits and
    // capitals are their ASCII values: in the row that starts at 24, Q gets 24, W 25 and P 33. The
    // letters must be capitals, since small ones have other values.
    auto setRow = [&set](int firstKeyCode, const char *letters) {
        for (int i = 0; letters[i]; ++i)
            set(firstKeyCode + i, letters[i]);
    };

    set(9, vk::Escape);
    setRow(10, "1234567890");
    set(20, vk::OemMinus);
    set(21, vk::OemPlus);
    set(22, vk::Back);
    set(23, vk::Tab);
    setRow(24, "QWERTYUIOP");
    set(34, vk::Oem4);
    set(35, vk::Oem6);
    set(36, vk::Return);
    set(37, vk::Control);
    setRow(38, "ASDFGHJKL");
    set(47, vk::Oem1);
    set(48, vk::Oem7);
    set(49, vk::Oem3);
    set(50, vk::Shift);
    set(51, vk::Oem5);
    setRow(52, "ZXCVBNM");
    set(59, vk::OemComma);
    set(60, vk::OemPeriod);
    set(61, vk::Oem2);
    set(62, vk::Shift);
    set(63, vk::Multiply);
    set(64, vk::Menu);
    set(65, vk::Space);
    set(66, vk::Capital);
    // F10 ends this run at 76. F11 and F12 do not follow on from it but sit at 95 and 96, so they
    // are set on their own.
    for (int i = 0; i < 10; ++i)
        set(67 + i, vk::F1 + i); // F1..F10
    set(77, vk::NumLock);
    set(78, vk::Scroll);
    set(82, vk::Subtract);
    set(86, vk::Add);
    set(94, vk::Oem102);
    set(95, vk::F1 + 10);
    set(96, vk::F1 + 11);
    set(104, vk::Return); // keypad Enter
    set(105, vk::Control);
    set(106, vk::Divide);
    set(107, vk::Snapshot);
    set(108, vk::Menu);
    set(110, vk::Home);
    set(111, vk::Up);
    set(112, vk::Prior);
    set(113, vk::Left);
    set(114, vk::Right);
    set(115, vk::End);
    set(116, vk::Down);
    set(117, vk::Next);
    set(118, vk::Insert);
    set(119, vk::Delete);
    set(127, vk::Pause);
    set(133, vk::LeftWindows);
    set(134, vk::RightWindows);
    set(135, vk::Apps);
    // Twelve keys: 191 gives F13 (124) and 202 gives F24 (135).
    for (int i = 0; i <= vk::F24 - vk::F13; ++i)
        set(191 + i, vk::F13 + i); // F13..F24
    return table;
}

// Built at compile time, so a keycode beyond the 256 entries in MakeX11Table would stop the build.
constexpr std::array<std::uint8_t, 256> x11Table = MakeX11Table();

// The comma counts too, because some layouts put it on the keypad's decimal key.
bool IsNumLockOnKey(int qtKey)
{
    return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period
           || qtKey == Qt::Key_Comma;
}

// Keycode 79 with Qt::Key_7 gives Numpad7 (103), and with Qt::Key_Home it gives Home (36). Only
// the keys in keypadKeys need Qt's key; for the rest the keycode alone decides, so the layout
// plays no part.
int FromX11KeyCode(quint32 keyCode, int qtKey)
{
    for (const KeypadKey &key : keypadKeys) {
        if (key.x11KeyCode == static_cast<int>(keyCode))
            return IsNumLockOnKey(qtKey) ? key.numLockOn : key.numLockOff;
    }
    // Keycode 0, as in an event made without native codes, finds an entry that was not set and
    // gives 0, as does a keycode past the table's end.
    return keyCode < x11Table.size() ? x11Table[keyCode] : 0;
}

int FromKeypadQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return vk::Decimal;
    case Qt::Key_Asterisk:
        return vk::Multiply;
    case Qt::Key_Plus:
        return vk::Add;
    case Qt::Key_Minus:
        return vk::Subtract;
    case Qt::Key_Slash:
        return vk::Divide;
    default:
        return 0; // the navigation keys give the same codes as the main block's
    }
}

// By Qt's key, which follows the layout; punctuation as on a US keyboard.
int FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad's signs must be tried first: further down an asterisk means Shift with 8, and a
    // plus means OemPlus. A 0 from the keypad lookup, as for Home or Enter, lets the key go on to
    // the general cases.
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = FromKeypadQtKey(qtKey))
            return code;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // Qt's codes for these are their ASCII codes, as Windows' are
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);

    switch (qtKey) {
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, though the key pressed is the same.
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Return:
    // Qt::Key_Enter is the keypad's Enter; it shares its code with the main one, as keycodes 104
    // and 36 do in x11Table.
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Pause:
        return vk::Pause;
    case Qt::Key_Print:
        return vk::Snapshot;
    case Qt::Key_Clear:
        return vk::Clear;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
    // Both Alt keys share one code here, as keycodes 64 and 108 do in x11Table.
    case Qt::Key_AltGr:
        return vk::Menu;
    case Qt::Key_Super_L:
        return vk::LeftWindows;
    case Qt::Key_Super_R:
        return vk::RightWindows;
    case Qt::Key_Menu:
        return vk::Apps;
    case Qt::Key_CapsLock:
        return vk::Capital;
    case Qt::Key_NumLock:
        return vk::NumLock;
    case Qt::Key_ScrollLock:
        return vk::Scroll;
    // Qt's key names the sign typed, so with Shift held the same key arrives as another one. Both
    // signs of a US key therefore lead to its one code.
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return vk::Oem3;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return vk::OemMinus;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return vk::OemPlus;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return vk::Oem4;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return vk::Oem6;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return vk::Oem5;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return vk::Oem1;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return vk::Oem7;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return vk::OemComma;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return vk::OemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return vk::Oem2;
    // Shift with a digit key.
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    // An asterisk from the keypad has already become Multiply by now, if Qt marked it with the
    // keypad modifier.
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

// Windows hands over the very code its own programs get; the game knows Shift, Ctrl and Alt
// without their side.
int FromWindowsVirtualKey(quint32 code)
{
    constexpr quint32 leftShift = 160;
    constexpr quint32 rightMenu = 165;
    // These six codes are pairs of left and right, so halving the offset drops the side: 163 gives
    // 16 + 3 / 2 = 17, Control, and 165 gives 16 + 5 / 2 = 18, Menu.
    if (code >= leftShift && code <= rightMenu)
        return vk::Shift + static_cast<int>(code - leftShift) / 2;
    return code > 0 && code < 255 ? static_cast<int>(code) : 0;
}

bool ReportsX11KeyCodes(QStringView platformName)
{
    // The prefix also takes in longer names such as "wayland-egl".
    return platformName == u"xcb" || platformName.startsWith(u"wayland");
}

} // namespace

int VirtualKeyFromEvent(const QKeyEvent &event)
{
    return VirtualKeyFromEvent(event, QGuiApplication::platformName());
}

// The physical key is asked first. A 0 from either platform lookup does not end the search but
// falls through to FromQtKey, so 0 is returned only when that knows no code either.
int VirtualKeyFromEvent(const QKeyEvent &event, QStringView platformName)
{
    if (ReportsX11KeyCodes(platformName)) {
        if (const int code = FromX11KeyCode(event.nativeScanCode(), event.key()))
            return code;
    } else if (platformName == u"windows") {
        if (const int code = FromWindowsVirtualKey(event.nativeVirtualKey()))
            return code;
    }
    return FromQtKey(event.key(), event.modifiers());
}

} // namespace zorblet

namespace zorblet {

// The lowest keycode wins where two keys share a code: Shift gives 50, not 62, and Return 36, not
// 104. Numpad4 is not in the table and gives 0, which LayoutSign in key_names.cpp takes as having
// no key to ask about.
int X11KeyCodeOf(int virtualKey)
{
    for (std::size_t keyCode = 0; keyCode < x11Table.size(); ++keyCode) {
        if (x11Table[keyCode] != 0 && x11Table[keyCode] == virtualKey)
            return static_cast<int>(keyCode);
    }
    return 0;
}

} // namespace zorblet
