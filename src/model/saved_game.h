// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A saved game as a whole: the format version and the number of players, then one glass record
// per player, player 1 first.

#include "model/game_glass.h"

#include <filesystem>
#include <span>

namespace zorblet {

inline constexpr int MaxPlayers = 2;

// Writes the header and the glasses' records; paused, every running glass as Pause would
// leave it (TGameGlass::SavePaused).
void WriteGame(TStream &stream,
               int version,
               std::span<TGameGlass *const> glasses,
               bool paused = false);

// What reading a saved game found. When the version is refused nothing else was read and no
// glass was touched.
struct TGameFileResult
{
    bool VersionAccepted = false;
    std::int32_t Version = 0;
    int PlayerCount = 0;
};

// The versions a saved game of this program has or may yet have, 1.00 to 1.99 as the
// messages show them. A file that starts with another number is no saved game of this program
// at all, rather than one of a version to come.
inline constexpr std::int32_t LastPossibleFormatVersion = 199;
bool IsGameFormatVersion(std::int32_t version);

// Reads a saved game into the first glasses, as many as it has players; the others keep what
// they hold. Versions from the oldest to maxVersion are read. A damaged game raises EReadError
// with every glass cleared.
TGameFileResult ReadGame(TStream &stream, int maxVersion, std::span<TGameGlass *const> glasses);

// The same on files. Writing replaces the file only once the whole game is on disk; a failure
// raises EFOpenError or EWriteError and leaves an earlier file as it was.
void WriteGameFile(const std::filesystem::path &fileName,
                   int version,
                   std::span<TGameGlass *const> glasses);
TGameFileResult ReadGameFile(const std::filesystem::path &fileName,
                             int maxVersion,
                             std::span<TGameGlass *const> glasses);

// Loads a saved game from a stream without risking the one in play, as LoadGameFile does.
TGameFileResult LoadGame(TStream &stream, int maxVersion, std::span<TGameGlass *const> glasses);

// Loads a saved game without risking the one in play: the file is read whole into glasses of
// its own, and only once all of it was read do the given glasses take it over (as many as it
// has players; the others keep what they hold). A refused version, an unreadable or damaged
// file leaves every given glass exactly as it was; the last two raise the stream errors.
TGameFileResult LoadGameFile(const std::filesystem::path &fileName,
                             int maxVersion,
                             std::span<TGameGlass *const> glasses);

} // namespace zorblet
