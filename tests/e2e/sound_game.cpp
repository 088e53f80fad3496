// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a game for two, paused, in which each player's standing line completes the two rows
// at the bottom of the glass when dropped; the sound test takes it up as the kept game.
//   sound_game <file>

#include "model/figlass.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"

#include <array>
#include <cstdio>

int main(int argc, char **argv)
{
    using namespace zorblet;
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_game <file>\n");
        return 2;
    }
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    // Every figure a line, which stands upright over column 4 when it enters.
    ScopedRandomSource lines([] { return 0u; });
    std::array<TGameGlass, MaxPlayers> glasses;
    for (TGameGlass &glass : glasses) {
        glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
        glass.Start();
        for (int row = GlassRows - 2; row < GlassRows; ++row) {
            for (int column = 0; column < GlassColumns; ++column) {
                if (column != 4)
                    glass.SetCell(column, row, 1);
            }
        }
        glass.Pause();
    }
    const std::array<TGameGlass *, MaxPlayers> players{&glasses[0], &glasses[1]};
    try {
        WriteGameFile(argv[1], CurrentFormatVersion, players);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "sound_game: %s\n", error.what());
        return 1;
    }
    return 0;
}
