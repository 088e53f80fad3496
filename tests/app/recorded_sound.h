// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A sound player for tests that keeps what it was asked to play.

#include "platform/core/sound_player.h"

#include <string>
#include <vector>

namespace zorblet::test {

// Keeps the names of the effects played, with their volume, in place of the sound device.
class RecordedSound : public TSoundPlayer
{
public:
    void Play(const std::string &name, int volume) override
    {
        played.push_back(name + " " + std::to_string(volume));
    }
    std::vector<std::string> played;
};

} // namespace zorblet::test
