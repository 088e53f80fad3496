// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A glass record from a saved game: the first byte picks the format version, the rest is the
// record. Whatever it holds, reading either succeeds with a game that plays and saves again to
// the same bytes, or fails with EReadError.

#include "model/figlass.h"

#include <cstdlib>

using namespace zorblet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int version = OldestFormatVersion + data[0] % 3;
    ManualTimerEngine engine;
    ScopedTimerEngine installed(engine);
    TGameGlass glass;
    TMemoryStream stream(std::vector<std::uint8_t>(data + 1, data + size));
    bool loaded = true;
    try {
        glass.Load(stream, version);
    } catch (const EReadError &) {
        loaded = false;
        if (glass.GameState != gsStopped || glass.Width != 0)
            std::abort(); // a refused record must leave the glass cleared
    }
    if (loaded) {
        TMemoryStream saved;
        glass.Save(saved, version);
        TGameGlass again;
        saved.SetPosition(0);
        again.Load(saved, version);
        TMemoryStream savedAgain;
        again.Save(savedAgain, version);
        if (saved.Bytes() != savedAgain.Bytes())
            std::abort();
        // Play a little of the loaded game, whatever state it came in.
        glass.Resume();
        glass.Start();
        glass.DropFalling(0);
        glass.TurnFalling(0, 1);
        glass.ShiftFalling(0, 1, 0);
        engine.Advance(3000);
    }
    return 0;
}
