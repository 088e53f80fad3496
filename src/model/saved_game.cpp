// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/saved_game.h"

#include "model/records.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

namespace zorblet {

// Moves whole games between glasses and a stream or file, as a version and a player count followed
// by one record per glass. The file functions hold the complete bytes in memory and leave the
// format to the stream functions. ReadGame loads straight into the glasses it is given and clears
// them on a read error, while LoadGame runs ReadGame on glasses of its own and hands the result
// over only after it succeeds.
bool IsGameFormatVersion(std::int32_t version)
{
    return version >= OldestFormatVersion && version <= LastPossibleFormatVersion;
}

void WriteGame(TStream &stream, int version, std::span<TGameGlass *const> glasses, bool paused)
{
    WriteInt32(stream, version);
    // ReadGame takes a count from 1 to MaxPlayers, so one or two glasses make a game that can be
    // read back.
    WriteInt32(stream, static_cast<std::int32_t>(glasses.size()));
    for (const TGameGlass *glass : glasses) {
        if (paused)
            glass->SavePaused(stream, version);
        else
            glass->Save(stream, version);
    }
}

namespace {

// Half a game is no game: after damage nothing of it stays on show.
void ClearAll(std::span<TGameGlass *const> glasses)
{
    for (TGameGlass *glass : glasses)
        glass->ClearGame();
}

} // namespace

TGameFileResult ReadGame(TStream &stream, int maxVersion, std::span<TGameGlass *const> glasses)
{
    TGameFileResult result;
    try {
        result.Version = ReadInt32(stream);
        if (result.Version < OldestFormatVersion || result.Version > maxVersion)
            return result;
        result.VersionAccepted = true;
        // The count may exceed neither the glasses given nor MaxPlayers: three glasses give a
        // limit of 2, and a two-player game read into one glass is refused as damaged.
        const int limit = static_cast<int>(std::min<std::size_t>(glasses.size(), MaxPlayers));
        result.PlayerCount = ReadInt32In(stream, 1, limit, "impossible number of players");
        for (int i = 0; i < result.PlayerCount; ++i)
            glasses[static_cast<std::size_t>(i)]->Load(stream, result.Version);
    } catch (const EReadError &) {
        // The first glass may already hold a complete game when the second record fails, so all
        // are cleared, not just the failing one.
        ClearAll(glasses);
        throw;
    }
    return result;
}

void WriteGameFile(const std::filesystem::path &fileName,
                   int version,
                   std::span<TGameGlass *const> glasses)
{
    TMemoryStream bytes;
    WriteGame(bytes, version, glasses);
    // The new files of an earlier save of this file that was killed before it finished are
    // of use to nobody: they go before this save leaves one of its own there for a moment.
    std::error_code unresolved;
    // Leftovers are looked for beside the resolved target and under its name. If resolving fails,
    // only this cleaning is skipped and the save goes on.
    const std::filesystem::path target = ResolvedTarget(fileName, unresolved);
    if (!unresolved)
        RemoveStaleTemporaryFiles(target.parent_path(), target.filename().string());
    WriteWholeFile(fileName, bytes.Bytes());
}

TGameFileResult ReadGameFile(const std::filesystem::path &fileName,
                             int maxVersion,
                             std::span<TGameGlass *const> glasses)
{
    std::vector<std::uint8_t> contents;
    try {
        contents = ReadWholeFile(fileName);
    } catch (const EReadError &) {
        // ReadGame has not run yet, so its own clearing cannot cover a failure here.
        ClearAll(glasses);
        throw;
    }
    TMemoryStream bytes(std::move(contents));
    return ReadGame(bytes, maxVersion, glasses);
}

TGameFileResult LoadGame(TStream &stream, int maxVersion, std::span<TGameGlass *const> glasses)
{
    const std::size_t count = std::min<std::size_t>(glasses.size(), MaxPlayers);
    std::vector<std::unique_ptr<TGameGlass>> fresh;
    std::vector<TGameGlass *> freshGlasses;
    for (std::size_t i = 0; i < count; ++i) {
        fresh.push_back(std::make_unique<TGameGlass>());
        freshGlasses.push_back(fresh.back().get());
    }
    const TGameFileResult result = ReadGame(stream, maxVersion, freshGlasses);
    if (result.VersionAccepted) {
        // ReadGame checked PlayerCount against the fresh glasses, at most as many as were given,
        // so the index stays inside both lists.
        for (int i = 0; i < result.PlayerCount; ++i) {
            const auto index = static_cast<std::size_t>(i);
            glasses[index]->AssignGame(*fresh[index]);
        }
    }
    return result;
}

TGameFileResult LoadGameFile(const std::filesystem::path &fileName,
                             int maxVersion,
                             std::span<TGameGlass *const> glasses)
{
    TMemoryStream bytes(ReadWholeFile(fileName));
    return LoadGame(bytes, maxVersion, glasses);
}

} // namespace zorblet
