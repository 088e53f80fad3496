// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole saved-game file read into two glasses: refused, or read and playable, never a crash.

#include "model/figlass.h"

#include <cstdlib>

using namespace zorblet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ManualTimerEngine engine;
    ScopedTimerEngine installed(engine);
    TGameGlass first;
    TGameGlass second;
    TGameGlass *glasses[] = {&first, &second};
    TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        const TGameFileResult result = ReadGame(stream, CurrentFormatVersion, glasses);
        for (int i = 0; i < result.PlayerCount; ++i) {
            glasses[i]->Resume();
            glasses[i]->DropFalling(0);
        }
        engine.Advance(2000);
    } catch (const EReadError &) {
        for (const TGameGlass *glass : glasses) {
            if (glass->GameState != gsStopped || glass->Width != 0)
                std::abort();
        }
    }
    return 0;
}
