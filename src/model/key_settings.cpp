// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/key_settings.h"

#include "platform/core/virtual_keys.h"

#include <algorithm>
#include <set>

namespace zorblet {

namespace {

// Moves key bindings between a list, an editable table and the settings store, and loads and
// stores the key repeat timings. TKeyTable gives each player's command a fixed number of slots,
// with 0 for an empty one, and its editing methods keep a key in one place across all players.
// FromBindings drops single entries that break the rules, while LoadBindings runs CheckBindings
// and answers any fault with the whole default set. Repeat timings instead fall back one value at
// a time.
constexpr int F2 = vk::F1 + 1;
constexpr int F11 = vk::F1 + 10;
constexpr std::array<int, 6> ReservedKeys{vk::Escape, 'P', 'M', vk::F1, F2, F11};

// The codes a key event can give: one byte, and never 0.
bool IsKeyCode(int key)
{
    // 0 has to stay out because it marks an empty slot in TKeyTable; 255 is refused too, so 1 to
    // 254 pass.
    return key > 0 && key < 255;
}

int CommandIndex(TCommand command)
{
    return static_cast<int>(command);
}

std::string Numbered(const char *name, std::size_t index)
{
    // Stored names count from 1: "Key" with index 0 gives "Key1".
    return name + std::to_string(index + 1);
}

constexpr const char *CountName = "Count";
// The number of slots in a full table, used as the upper limit for a stored count.
constexpr int MaxBindings = MaxPlayers * CommandCount * TKeyTable::Slots;

} // namespace

bool IsReservedKey(int key)
{
    return std::find(ReservedKeys.begin(), ReservedKeys.end(), key) != ReservedKeys.end();
}

TKeyTable TKeyTable::Defaults()
{
    // The defaults pass through the same filter as any other list.
    return FromBindings(TKeyBindings::Defaults());
}

TKeyTable TKeyTable::FromBindings(const TKeyBindings &bindings)
{
    TKeyTable table;
    for (const TKeyBinding &binding : bindings.Items()) {
        // Player and command must be in range before At uses them as indices. Find looks at the
        // table built so far, so of two bindings with the same key the earlier one wins.
        if (binding.Player < 0 || binding.Player >= MaxPlayers
            || CommandIndex(binding.Command) >= CommandCount || !IsKeyCode(binding.Key)
            || IsReservedKey(binding.Key) || table.Find(binding.Key))
            continue;
        // The key takes the first empty slot; when the command's slots are all full, the loop ends
        // and the key is dropped.
        for (int slot = 0; slot < Slots; ++slot) {
            int &key = table.At({binding.Player, binding.Command, slot});
            if (key == 0) {
                key = binding.Key;
                break;
            }
        }
    }
    return table;
}

TKeyBindings TKeyTable::Bindings() const
{
    TKeyBindings bindings;
    for (int player = 0; player < MaxPlayers; ++player) {
        for (int command = 0; command < CommandCount; ++command) {
            for (int slot = 0; slot < Slots; ++slot) {
                const TKeyPlace place{player, static_cast<TCommand>(command), slot};
                // Empty slots are left out, so a key that stood behind one moves up when
                // FromBindings rebuilds the table.
                if (const int key = Key(place))
                    bindings.Bind(key, player, place.Command);
            }
        }
    }
    return bindings;
}

int TKeyTable::Key(const TKeyPlace &place) const
{
    // The cast lets both versions share one indexing expression; At changes nothing itself, and
    // the key is returned as a copy.
    return const_cast<TKeyTable *>(this)->At(place);
}

int &TKeyTable::At(const TKeyPlace &place)
{
    // Nothing is checked here: player, command and slot must already be in range.
    return m_keys[static_cast<std::size_t>(place.Player)][static_cast<std::size_t>(
        CommandIndex(place.Command))][static_cast<std::size_t>(place.Slot)];
}

std::optional<TKeyPlace> TKeyTable::Find(int key) const
{
    // Without this test, a search for 0 would report the first empty slot as a key in use.
    if (key == 0)
        return std::nullopt;
    for (int player = 0; player < MaxPlayers; ++player) {
        for (int command = 0; command < CommandCount; ++command) {
            for (int slot = 0; slot < Slots; ++slot) {
                const TKeyPlace place{player, static_cast<TCommand>(command), slot};
                if (Key(place) == key)
                    return place;
            }
        }
    }
    return std::nullopt;
}

std::optional<TKeyPlace> TKeyTable::Conflict(const TKeyPlace &place, int key) const
{
    const std::optional<TKeyPlace> found = Find(key);
    // Giving a slot the key it already has is no conflict. Looking at one place is enough because
    // a key stands in the table once.
    if (found && *found == place)
        return std::nullopt;
    return found;
}

TKeyTable::TSetResult TKeyTable::Set(const TKeyPlace &place, int key)
{
    // This also turns away 0, so a slot is emptied through Clear and not through Set.
    if (!IsKeyCode(key))
        return TSetResult::Invalid;
    if (IsReservedKey(key))
        return TSetResult::Reserved;
    if (Conflict(place, key))
        return TSetResult::InUse;
    At(place) = key;
    return TSetResult::Set;
}

TKeyTable::TSetResult TKeyTable::Swap(const TKeyPlace &place, int key)
{
    if (!IsKeyCode(key))
        return TSetResult::Invalid;
    if (IsReservedKey(key))
        return TSetResult::Reserved;
    // The other slot must take the old key before it is overwritten: with 65 here and 66 there,
    // asking for 66 leaves 66 here and 65 there. If this slot was empty, the other becomes empty.
    if (const std::optional<TKeyPlace> other = Conflict(place, key))
        At(*other) = At(place);
    At(place) = key;
    return TSetResult::Set;
}

void TKeyTable::Clear(const TKeyPlace &place)
{
    At(place) = 0;
}

// Returns the first problem found, going entry by entry; each entry is read as key, player,
// command.
TBindingProblem CheckBindings(const std::vector<std::array<std::int32_t, 3>> &entries)
{
    std::set<int> keys;
    std::array<std::array<int, CommandCount>, MaxPlayers> perCommand{};
    for (const auto &[key, player, command] : entries) {
        if (!IsKeyCode(key))
            return TBindingProblem::BadKey;
        if (IsReservedKey(key))
            return TBindingProblem::ReservedKey;
        // The set spans all players, so two players sharing a key also count as a duplicate.
        if (!keys.insert(key).second)
            return TBindingProblem::DuplicateKey;
        if (player < 0 || player >= MaxPlayers)
            return TBindingProblem::UnknownPlayer;
        // Both range checks must come before the counter below is indexed.
        if (command < 0 || command >= CommandCount)
            return TBindingProblem::UnknownCommand;
        int &count = perCommand[static_cast<std::size_t>(player)][static_cast<std::size_t>(command)];
        // The count is raised before the comparison, so the last free slot may still be filled and
        // one key more is refused.
        if (++count > TKeyTable::Slots)
            return TBindingProblem::TooManyKeys;
    }
    return TBindingProblem::None;
}

std::vector<std::pair<std::string, std::int32_t>> BindingValues(const TKeyBindings &bindings)
{
    const std::vector<TKeyBinding> &items = bindings.Items();
    std::vector<std::pair<std::string, std::int32_t>> values;
    // The count tells LoadBindings where to stop, so numbered entries left from a longer list are
    // not read.
    values.emplace_back(CountName, static_cast<std::int32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        values.emplace_back(Numbered("Key", i), items[i].Key);
        values.emplace_back(Numbered("Player", i), items[i].Player);
        values.emplace_back(Numbered("Command", i), CommandIndex(items[i].Command));
    }
    return values;
}

TKeyBindings LoadBindings(TSettingsStore &store)
{
    const std::optional<std::int32_t> count = store.ReadInt(KeysKeyPath, CountName);
    // A count of 0 is accepted and gives a set with no keys, while a missing one gives the
    // defaults. The upper limit keeps a damaged number from driving a long loop.
    if (!count || *count < 0 || *count > MaxBindings)
        return TKeyBindings::Defaults();
    std::vector<std::array<std::int32_t, 3>> entries;
    for (std::size_t i = 0; i < static_cast<std::size_t>(*count); ++i) {
        const auto key = store.ReadInt(KeysKeyPath, Numbered("Key", i));
        const auto player = store.ReadInt(KeysKeyPath, Numbered("Player", i));
        const auto command = store.ReadInt(KeysKeyPath, Numbered("Command", i));
        // One missing value discards the whole set, so stored and default keys are never mixed.
        if (!key || !player || !command)
            return TKeyBindings::Defaults();
        entries.push_back({*key, *player, *command});
    }
    // The check comes before the cast below, which would turn any number into a TCommand.
    if (CheckBindings(entries) != TBindingProblem::None)
        return TKeyBindings::Defaults();
    TKeyBindings bindings;
    for (const auto &[key, player, command] : entries)
        bindings.Bind(key, player, static_cast<TCommand>(command));
    return bindings;
}

bool StoreBindings(TSettingsStore &store, const TKeyBindings &bindings)
{
    bool stored = true;
    // WriteInt stands to the left of &&, so the remaining values are still written after one
    // fails, and the result stays false.
    for (const auto &[name, value] : BindingValues(bindings))
        stored = store.WriteInt(KeysKeyPath, name, value) && stored;
    return stored;
}

namespace {

// Ties a stored name to a field and its limits, so loading and storing run over the same rows.
struct TRepeatValue
{
    const char *Name;
    int TKeyRepeat::*Field;
    int Min;
    int Max;
};

constexpr std::array<TRepeatValue, 2> RepeatValues{{
    {"FirstDelay", &TKeyRepeat::FirstDelay, TKeyRepeat::MinFirstDelay, TKeyRepeat::MaxFirstDelay},
    {"RepeatPeriod",
     &TKeyRepeat::RepeatPeriod,
     TKeyRepeat::MinRepeatPeriod,
     TKeyRepeat::MaxRepeatPeriod},
}};

} // namespace

std::array<TKeyRepeat, MaxPlayers> LoadKeyRepeats(TSettingsStore &store)
{
    std::array<TKeyRepeat, MaxPlayers> repeats{};
    for (std::size_t player = 0; player < repeats.size(); ++player) {
        for (const TRepeatValue &value : RepeatValues) {
            // When no value comes back, the field keeps the default it was created with, and the
            // other fields are not affected.
            if (const auto stored = ReadIntInRange(store,
                                                   RepeatKeyPath,
                                                   Numbered(value.Name, player),
                                                   value.Min,
                                                   value.Max))
                repeats[player].*value.Field = *stored;
        }
    }
    return repeats;
}

bool StoreKeyRepeats(TSettingsStore &store, const std::array<TKeyRepeat, MaxPlayers> &repeats)
{
    bool stored = true;
    for (std::size_t player = 0; player < repeats.size(); ++player) {
        for (const TRepeatValue &value : RepeatValues) {
            // The write comes before && stored, so one failure does not stop the later values from
            // being written.
            stored = store.WriteInt(RepeatKeyPath,
                                    Numbered(value.Name, player),
                                    repeats[player].*value.Field)
                     && stored;
        }
    }
    return stored;
}

} // namespace zorblet
