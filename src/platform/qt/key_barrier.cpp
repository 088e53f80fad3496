// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_barrier.h"

#include "platform/qt/key_names.h"

#include <QKeyEvent>

#include <iterator>

namespace zorblet {

TPhysicalKey PhysicalKeyOf(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0)
        return (TPhysicalKey{1} << 32) | event.nativeScanCode();
    return static_cast<TPhysicalKey>(static_cast<std::uint32_t>(event.key()));
}

void TKeysDown::Track(const QEvent &event)
{
    if (event.type() == QEvent::KeyPress) {
        m_keys.insert(PhysicalKeyOf(static_cast<const QKeyEvent &>(event)));
    } else if (event.type() == QEvent::KeyRelease) {
        const auto &key = static_cast<const QKeyEvent &>(event);
        if (!key.isAutoRepeat())
            m_keys.erase(PhysicalKeyOf(key));
    }
}

void TKeysDown::ForgetReleased()
{
    const std::optional<TKeyboardState> keyboard = KeyboardState();
    if (!keyboard)
        return;
    const TKeyboardState &keymap = *keyboard;
    for (auto key = m_keys.begin(); key != m_keys.end();) {
        // Only keys known by their X keycode can be asked about.
        const bool byKeycode = (*key >> 32) == 1;
        const auto code = static_cast<std::uint32_t>(*key & 0xffffffffu);
        const bool up = byKeycode && code < 256 && (keymap[code / 8] & (1u << (code % 8))) == 0;
        key = up ? m_keys.erase(key) : std::next(key);
    }
}

TKeyBarrier::TKeyBarrier()
{
    m_settle.SetEnabled(false);
    m_settle.SetOnTimer([this] { m_settle.SetEnabled(false); });
}

void TKeyBarrier::Raise(const TPhysicalKeys &held, int settleMs)
{
    m_ignored = held;
    m_settle.SetEnabled(false);
    if (settleMs > 0) {
        m_settle.SetInterval(settleMs);
        m_settle.SetEnabled(true);
    }
}

bool TKeyBarrier::Blocks(QEvent &event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto &keyEvent = static_cast<const QKeyEvent &>(event);
    const TPhysicalKey key = PhysicalKeyOf(keyEvent);
    const bool ignored = m_ignored.count(key) != 0;
    switch (type) {
    case QEvent::ShortcutOverride:
        if (!ignored && !Settling())
            return false;
        event.accept();
        return true;
    case QEvent::KeyPress:
        if (!ignored && !Settling())
            return false;
        m_ignored.insert(key);
        return true;
    default:
        if (!ignored)
            return false;
        if (!keyEvent.isAutoRepeat())
            m_ignored.erase(key);
        return true;
    }
}

} // namespace zorblet
