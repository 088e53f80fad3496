// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what a game file holds of player 1's glass, for the tests that look at a kept game
// the real program wrote: "<score> <lines> <figures> <seconds> <state>"; status 1 when the
// file cannot be read as a game.
//   game_counters <file>

#include "model/figlass.h"
#include "platform/core/timer.h"

#include <array>
#include <cstdio>

int main(int argc, char **argv)
{
    using namespace zorblet;
    if (argc != 2) {
        std::fprintf(stderr, "usage: game_counters <file>\n");
        return 2;
    }
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::array<TGameGlass, MaxPlayers> glasses;
    std::array<TGameGlass *, MaxPlayers> pointers{&glasses[0], &glasses[1]};
    try {
        if (!ReadGameFile(argv[1], CurrentFormatVersion, pointers).VersionAccepted)
            return 1;
    } catch (const EStreamError &error) {
        std::fprintf(stderr, "game_counters: %s\n", error.what());
        return 1;
    }
    const TGameGlass &glass = glasses[0];
    std::printf("%d %d %d %d %d\n", glass.Score, glass.Lines, glass.Figures, glass.Seconds,
                glass.GameState);
    return 0;
}
