// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The players' choices about their keys: which keys steer which command, edited as a table of a
// few keys per command, and how fast a held key repeats. Both are kept in the settings store
// and read back with every value checked, so that a damaged store gives the game's own keys.

#include "model/play_session.h"
#include "platform/core/settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorblet {

constexpr int CommandCount = 5;

// Keys the game itself answers to, whoever plays: the menu, pause, sound, help, settings and
// full screen. No player may take them.
bool IsReservedKey(int key);

// Where a key sits in the table: a player, a command and one of the command's places.
struct TKeyPlace
{
    int Player = 0;
    TCommand Command = TCommand::Left;
    int Slot = 0;

    friend bool operator==(const TKeyPlace &, const TKeyPlace &) = default;
};

// The keys of both players, a few per command, as the settings show them. A place holds a
// virtual-key code or 0 when empty; no key is in two places and no reserved key is anywhere.
class TKeyTable
{
public:
    // Keys per command. Today's own table gives some commands four keys (an arrow or letter and
    // the keypad with Num Lock on and off).
    static constexpr int Slots = 4;

    // The outcome of putting a key in a place.
    enum class TSetResult : std::uint8_t {
        Set,      // the key is there now
        Reserved, // the key belongs to the game, not to a player
        Invalid,  // no key a key table can hold
        InUse     // another place has it; Conflict tells which
    };

    static TKeyTable Defaults();
    // The table of bindings, in their order; a command's keys beyond Slots are left out.
    static TKeyTable FromBindings(const TKeyBindings &bindings);
    TKeyBindings Bindings() const;

    int Key(const TKeyPlace &place) const;
    // The place holding key, if any.
    std::optional<TKeyPlace> Find(int key) const;

    // Puts key in the place unless it is reserved or another place has it.
    TSetResult Set(const TKeyPlace &place, int key);
    // The place that holds key, other than the given one: the reason Set refused.
    std::optional<TKeyPlace> Conflict(const TKeyPlace &place, int key) const;
    // Puts key in the place even though another place has it: that place gets the key this
    // place had (or becomes empty). Reserved and invalid keys are refused as by Set.
    TSetResult Swap(const TKeyPlace &place, int key);
    void Clear(const TKeyPlace &place);

    friend bool operator==(const TKeyTable &, const TKeyTable &) = default;

private:
    int &At(const TKeyPlace &place);
    std::array<std::array<std::array<int, Slots>, CommandCount>, MaxPlayers> m_keys{};
};

// Why a binding table cannot be used, or nothing when it can.
enum class TBindingProblem : std::uint8_t {
    None,
    BadKey,         // a key code no keyboard gives
    ReservedKey,    // a key the game keeps for itself
    DuplicateKey,   // one key bound twice
    UnknownPlayer,  // a player the game does not have
    UnknownCommand, // a command the game does not have
    TooManyKeys     // more keys for one command than the table holds
};

// Checks entries given as (key, player, command) integers, as they are stored.
TBindingProblem CheckBindings(const std::vector<std::array<std::int32_t, 3>> &entries);

// The binding table as named integers, in their order: "Count", then "Key<i>", "Player<i>"
// and "Command<i>" for i from 1.
std::vector<std::pair<std::string, std::int32_t>> BindingValues(const TKeyBindings &bindings);

// Where the keys' settings are kept under the game's registry key.
inline const std::string KeysKeyPath = RegistryKeyPath + "\\Keys";
inline const std::string RepeatKeyPath = RegistryKeyPath + "\\Repeat";

// The stored binding table; the defaults when none is stored or the one stored is damaged in
// any way (a value missing or out of range, a key twice, a reserved key, an unknown command).
TKeyBindings LoadBindings(TSettingsStore &store);
// False when the store refused a value.
bool StoreBindings(TSettingsStore &store, const TKeyBindings &bindings);

// How a held key repeats: the delay from the press to the first repeat and the time between
// repeats, in milliseconds.
struct TKeyRepeat
{
    static constexpr int MinFirstDelay = 30;
    static constexpr int MaxFirstDelay = 500;
    static constexpr int MinRepeatPeriod = 10;
    static constexpr int MaxRepeatPeriod = 200;

    int FirstDelay = 160;
    int RepeatPeriod = 80;

    friend bool operator==(const TKeyRepeat &, const TKeyRepeat &) = default;
};

// Each player's repeat; a value missing or out of range is its default on its own.
std::array<TKeyRepeat, MaxPlayers> LoadKeyRepeats(TSettingsStore &store);
bool StoreKeyRepeats(TSettingsStore &store, const std::array<TKeyRepeat, MaxPlayers> &repeats);

} // namespace zorblet
