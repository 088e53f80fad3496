// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The play session's events hold one function each; the rooms that listen beside the window
// (the sound, the checkpoint) add theirs after whatever is bound already.

#include <functional>
#include <utility>

namespace zorblet {

// Lets a session event, already bound or not, call one more function after its own.
template<typename... Arguments>
void After(std::function<void(Arguments...)> &event, std::function<void(Arguments...)> more)
{
    event = [first = std::move(event), more = std::move(more)](Arguments... arguments) {
        if (first)
            first(arguments...);
        more(arguments...);
    };
}

} // namespace zorblet
