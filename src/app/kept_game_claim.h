// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game kept at exit belongs to one running copy of the game. Two copies started side by
// side would otherwise both load it, and the last to close would write its copy over what was
// played in the other. The copy that holds the claim (a lock on a file beside the kept game,
// held while the copy runs and let go by the system however the copy ends) loads, replaces and
// removes the kept game; any other copy keeps its own game at exit in a spare file beside it,
// which comes back at a later start once the kept game's place is free.

#include <filesystem>
#include <vector>

namespace zorblet {

class TKeptGameClaim
{
public:
    explicit TKeptGameClaim(std::filesystem::path keptGame);
    ~TKeptGameClaim();
    TKeptGameClaim(const TKeptGameClaim &) = delete;
    TKeptGameClaim &operator=(const TKeptGameClaim &) = delete;

    // Takes the claim unless another running copy holds it (or its lock cannot be made, as in
    // a folder that does not exist); true when held.
    bool Take();
    bool Held() const { return m_lock >= 0; }

private:
    std::filesystem::path m_lockFile;
    int m_lock = -1;
};

// The spare files beside the kept game, "kept-2.zsg" and on for "kept.zsg", lowest number
// first.
std::vector<std::filesystem::path> SpareKeptGames(const std::filesystem::path &keptGame);
// The first spare name not taken, taken now by an empty file of that name, so that two copies
// closing at once do not write one spare; empty when none can be made, with the system's
// error number in *error when it is given.
std::filesystem::path ReserveSpareKeptGame(const std::filesystem::path &keptGame,
                                           int *error = nullptr);

} // namespace zorblet
