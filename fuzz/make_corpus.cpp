// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seed corpus of the fuzz targets: valid files of every kind the game writes.
//   make_corpus <corpus folder>

#include "model/figlass.h"
#include "platform/core/random.h"

#include <fstream>
#include <string>

using namespace zorblet;

namespace {

// Plays two games on a hand-advanced clock, saves them through the model's own writers into memory
// streams, and passes each buffer to Write, which files it in the subfolder for its kind of input.
// The timer engine and the random seed are set before the first game starts, because Play relies
// on both. Seeds from an earlier run are overwritten under the same names.
void Write(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A game played for a while on virtual time, paused at the given moment.
void Play(TGameGlass &glass, std::int8_t type, std::int8_t level, int ms, ManualTimerEngine &engine)
{
    glass.NewGame(1, 9, 22, type, level);
    glass.Start();
    // The shift cycles through -1, 0 and 1, and a drop comes at every eighth step: 20'000 ms makes
    // 400 steps and 50 drops.
    for (int t = 0; t < ms; t += 50) {
        glass.ShiftFalling(0, (t / 50) % 3 - 1, 0);
        if (t % 400 == 0)
            glass.DropFalling(0);
        engine.Advance(50);
    }
    glass.Pause();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::filesystem::path corpus = argv[1];
    ManualTimerEngine engine;
    TimerEngine::Install(&engine);
    SeedRandom(7);

    TGameGlass first;
    TGameGlass second;
    Play(first, gtClassic, glEasy, 20'000, engine);
    Play(second, gtModern, glHard, 9'000, engine);
    TGameGlass *both[] = {&first, &second};

    for (int version = 100; version <= 102; ++version) {
        TMemoryStream record;
        // The glass record target takes its first byte modulo 3 as the offset from the oldest
        // version, so version 102 needs a 2 ahead of the record.
        WriteInt8(record, static_cast<std::int8_t>(version - 100));
        first.Save(record, version);
        Write(corpus / "glass_record" / ("seed-" + std::to_string(version)), record.Bytes());

        TMemoryStream game;
        WriteGame(game, version, both);
        Write(corpus / "saved_game" / ("seed-two-" + std::to_string(version)), game.Bytes());
    }
    TMemoryStream single;
    WriteGame(single, 102, std::span<TGameGlass *const>(both, 1));
    Write(corpus / "saved_game" / "seed-one-102", single.Bytes());

    TTopLists lists;
    for (int i = 0; i < 12; ++i) {
        TTopPlayer entry(i % 2 ? first : second, "\xC8\xE3\xF0\xEE\xEA " + std::to_string(i));
        // Entries 0 and 6 come from the same game and land in the same table; the added 0 and 102
        // points set their scores apart.
        entry.Score += i * 17;
        lists[static_cast<std::size_t>(i % 2)][static_cast<std::size_t>(i % 3)].Add(entry);
    }
    TMemoryStream hall;
    WriteHallOfFame(hall, lists, 1, 2);
    Write(corpus / "hall_of_fame" / "seed-tables", hall.Bytes());
    TMemoryStream empty;
    WriteHallOfFame(empty, TTopLists{}, 0, 0);
    Write(corpus / "hall_of_fame" / "seed-empty", empty.Bytes());
    // The engine is a local of main, so its pointer must not stay installed after main returns.
    TimerEngine::Install(nullptr);
    return 0;
}
