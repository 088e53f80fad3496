// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_names.h"

#include "platform/core/virtual_keys.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/wayland_keymap.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <utility>

namespace zorblet {

namespace {

// The signs of the punctuation keys on a US keyboard.
constexpr std::array<std::pair<int, char>, 11> UsSigns{{
    {vk::Oem1, ';'},
    {vk::OemPlus, '='},
    {vk::OemComma, ','},
    {vk::OemMinus, '-'},
    {vk::OemPeriod, '.'},
    {vk::Oem2, '/'},
    {vk::Oem3, '`'},
    {vk::Oem4, '['},
    {vk::Oem5, '\\'},
    {vk::Oem6, ']'},
    {vk::Oem7, '\''},
}};

// The keypad's 5 gives Clear with Num Lock off; it carries no legend of its own for that.
constexpr std::pair<int, const char *> Legends[] = {
    {vk::Back, "Backspace"},
    {vk::Tab, "Tab"},
    {vk::Clear, "Num 5"},
    {vk::Return, "Enter"},
    {vk::Shift, "Shift"},
    {vk::Control, "Ctrl"},
    {vk::Menu, "Alt"},
    {vk::Pause, "Pause"},
    {vk::Capital, "Caps Lock"},
    {vk::Prior, "Page Up"},
    {vk::Next, "Page Down"},
    {vk::End, "End"},
    {vk::Home, "Home"},
    {vk::Insert, "Insert"},
    {vk::Snapshot, "Print Screen"},
    {vk::Delete, "Delete"},
    {vk::LeftWindows, "Win"},
    {vk::RightWindows, "Win"},
    {vk::Apps, "Menu"},
    {vk::Multiply, "Num *"},
    {vk::Add, "Num +"},
    {vk::Subtract, "Num -"},
    {vk::Decimal, "Num ."},
    {vk::Divide, "Num /"},
    {vk::NumLock, "Num Lock"},
    {vk::Scroll, "Scroll Lock"},
    {vk::Oem102, "\\"},
    {vk::Escape, "Esc"},
};

// The keysym the active layout gives the key with this X keycode without Shift, from the X
// server's keyboard map; 0 when there is no X server to ask.
std::uint32_t X11KeySym(int keyCode)
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return 0;
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return static_cast<std::uint32_t>(XkbKeycodeToKeysym(display,
                                                         static_cast<KeyCode>(keyCode),
                                                         static_cast<int>(state.group),
                                                         0));
}

// The sign the active layout gives the key, without Shift, from the X server or the Wayland
// compositor; empty when there is neither or the key gives no sign.
QString LayoutSign(int virtualKey)
{
    const int keyCode = X11KeyCodeOf(virtualKey);
    if (keyCode == 0)
        return {};
    std::uint32_t sym = X11KeySym(keyCode);
    if (sym == 0)
        sym = WaylandKeySym(keyCode);
    const std::uint32_t code = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(sym));
    if (code <= ' ' || code == 0x7F)
        return {};
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1).toUpper();
}

} // namespace

QString KeyName(int virtualKey, const TKeyWords &words)
{
    const bool sign = (virtualKey >= '0' && virtualKey <= '9')
                      || (virtualKey >= 'A' && virtualKey <= 'Z')
                      || (virtualKey >= vk::Oem1 && virtualKey <= vk::Oem7);
    if (sign) {
        if (const QString fromLayout = LayoutSign(virtualKey); !fromLayout.isEmpty())
            return fromLayout;
        for (const auto &[code, us] : UsSigns) {
            if (code == virtualKey)
                return QString(QChar(us));
        }
        if (virtualKey <= 'Z')
            return QString(QChar(virtualKey));
    }
    switch (virtualKey) {
    case vk::Space:
        return words.Space;
    case vk::Left:
        return words.Left;
    case vk::Right:
        return words.Right;
    case vk::Up:
        return words.Up;
    case vk::Down:
        return words.Down;
    default:
        break;
    }
    if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad9)
        return QStringLiteral("Num %1").arg(virtualKey - vk::Numpad0);
    if (virtualKey >= vk::F1 && virtualKey <= vk::F24)
        return QStringLiteral("F%1").arg(virtualKey - vk::F1 + 1);
    for (const auto &[code, legend] : Legends) {
        if (code == virtualKey)
            return QString::fromUtf8(legend);
    }
    return QStringLiteral("#%1").arg(virtualKey);
}

} // namespace zorblet
