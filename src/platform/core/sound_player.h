// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Plays the game's sound effects by name. The program's player plays them through the sound
// server in the background; tests put a recorder of the names in its place.

#include <string>

namespace zorblet {

class TSoundPlayer
{
public:
    virtual ~TSoundPlayer() = default;

    // Starts the effect of that name (a file of the effects built into the program, without its
    // extension) at a volume from 1 to 100, and returns at once; an effect that cannot be played
    // is left out without a word.
    virtual void Play(const std::string &name, int volume) = 0;
    // While a game is in play the sound is held ready (what the first effect would load is
    // loaded, in the background, and the device stays open between effects), so that no key
    // waits for it; at rest it lets the device go after a few seconds of silence.
    virtual void Hold(bool ready) { (void) ready; }
};

} // namespace zorblet
