// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/key_input.h"

#include "app/keys.h"
#include "platform/qt/key_translation.h"

#include <QKeyEvent>

namespace zorblet {

// Translates Qt key events to virtual-key codes and passes them to the held-key list, with code 0
// meaning there is nothing to pass.
bool ForwardKeyPress(TKeys &keys, const QKeyEvent &event)
{
    const int code = VirtualKeyFromEvent(event);
    if (code == 0)
        return false;
    keys.KeyDown(static_cast<std::uint16_t>(code));
    return true;
}

bool ForwardKeyRelease(TKeys &keys, const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return false;
    // This must give the code the press gave: KeyUp ignores an unknown code, and the key would go
    // on repeating.
    const int code = VirtualKeyFromEvent(event);
    if (code == 0)
        return false;
    keys.KeyUp(static_cast<std::uint16_t>(code));
    return true;
}

} // namespace zorblet
