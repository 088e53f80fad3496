// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/key_settings.h"

#include "platform/core/settings.h"
#include "platform/core/virtual_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblet {
namespace {

// Exercises the editable key table, the check of stored entries, and the settings store for
// bindings and key repeats. The tests edit a TKeyTable by place, meaning player, command and slot,
// then turn it into TKeyBindings, the flat form that StoreBindings writes and LoadBindings reads
// back. Loaded bindings go through FromBindings again so that they can be compared with a table.
// The store lives in memory and each test builds its own, so no test depends on what another one
// wrote.
constexpr int F2 = vk::F1 + 1;
// Function keys have consecutive virtual-key codes, so F11 lies ten above F1.
constexpr int F11 = vk::F1 + 10;

TKeyPlace Place(int player, TCommand command, int slot)
{
    return {player, command, slot};
}

// --- The table the settings edit ---

TEST(KeyTable, DefaultsHoldExactlyTodaysBindings)
{
    // The sizes are compared first. With equal counts, finding each default key in the table's
    // bindings also shows that the table holds no extra key.
    const TKeyBindings defaults = TKeyBindings::Defaults();
    const TKeyBindings fromTable = TKeyTable::Defaults().Bindings();
    ASSERT_EQ(fromTable.Items().size(), defaults.Items().size());
    for (const TKeyBinding &binding : defaults.Items()) {
        SCOPED_TRACE(binding.Key);
        const std::optional<TKeyBinding> found = fromTable.Find(binding.Key);
        // Stops the test here when the key is missing, because the next lines dereference the
        // optional.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Player, binding.Player);
        EXPECT_EQ(found->Command, binding.Command);
    }
}

TEST(KeyTable, SetKeyGoesToItsPlaceAndTheOldKeyStopsSteering)
{
    TKeyTable table = TKeyTable::Defaults();
    const TKeyPlace firstLeft = Place(0, TCommand::Left, 0);
    ASSERT_EQ(table.Key(firstLeft), vk::Left);

    EXPECT_EQ(table.Set(firstLeft, 'K'), TKeyTable::TSetResult::Set);
    EXPECT_EQ(table.Key(firstLeft), 'K');
    // The bindings are taken after Set, so they show 'K' in place of the arrow key. The old key
    // has to be gone, not moved to another slot.
    const TKeyBindings bindings = table.Bindings();
    ASSERT_TRUE(bindings.Find('K'));
    EXPECT_EQ(bindings.Find('K')->Player, 0);
    EXPECT_EQ(bindings.Find('K')->Command, TCommand::Left);
    EXPECT_FALSE(bindings.Find(vk::Left));
    // Setting a place to the key it has already is no conflict.
    EXPECT_EQ(table.Set(firstLeft, 'K'), TKeyTable::TSetResult::Set);
}

TEST(KeyTable, KeysOfTheGameAndKeysInUseAreRefusedAndChangeNothing)
{
    // The rows all aim at the first player's first Left place. 'A' steers the second player, Space
    // is the first player's drop, and Home sits in another slot of the same Left command, so the
    // three InUse rows cover three kinds of owner.
    const struct
    {
        const char *name;
        int key;
        TKeyTable::TSetResult result;
    } cases[] = {
        {"Escape", vk::Escape, TKeyTable::TSetResult::Reserved},
        {"P", 'P', TKeyTable::TSetResult::Reserved},
        {"M", 'M', TKeyTable::TSetResult::Reserved},
        {"F1", vk::F1, TKeyTable::TSetResult::Reserved},
        {"F2", F2, TKeyTable::TSetResult::Reserved},
        {"F11", F11, TKeyTable::TSetResult::Reserved},
        {"no key", 0, TKeyTable::TSetResult::Invalid},
        {"beyond a byte", 300, TKeyTable::TSetResult::Invalid},
        {"the other player's", 'A', TKeyTable::TSetResult::InUse},
        {"another command's", vk::Space, TKeyTable::TSetResult::InUse},
        {"another place of the command", vk::Home, TKeyTable::TSetResult::InUse},
    };
    const TKeyPlace place = Place(0, TCommand::Left, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each row keeps one row from affecting the next, and comparing it with
        // the defaults shows that a refused key changed no place.
        TKeyTable table = TKeyTable::Defaults();
        EXPECT_EQ(table.Set(place, c.key), c.result);
        EXPECT_EQ(table, TKeyTable::Defaults());
    }
    const TKeyTable table = TKeyTable::Defaults();
    // Conflict names the place that holds the key, here the second player's first Left, and gives
    // nullopt when the key is free or already belongs to the place asked about.
    EXPECT_EQ(table.Conflict(place, 'A'), Place(1, TCommand::Left, 0));
    EXPECT_EQ(table.Conflict(place, vk::Left), std::nullopt) << "its own key";
    EXPECT_EQ(table.Conflict(place, 'K'), std::nullopt);
}

TEST(KeyTable, SwapGivesTheOtherPlaceTheKeyThisOneHad)
{
    TKeyTable table = TKeyTable::Defaults();
    const TKeyPlace mine = Place(0, TCommand::Left, 0);
    const TKeyPlace theirs = Place(1, TCommand::Drop, 1); // X
    ASSERT_EQ(table.Key(theirs), 'X');

    // 'X' moves to the first player's Left and the left arrow goes to the second player's second
    // Drop slot, so both keys stay bound but change owner.
    EXPECT_EQ(table.Swap(mine, 'X'), TKeyTable::TSetResult::Set);
    EXPECT_EQ(table.Key(mine), 'X');
    EXPECT_EQ(table.Key(theirs), vk::Left);
    EXPECT_EQ(table.Bindings().Find('X')->Player, 0);
    EXPECT_EQ(table.Bindings().Find(vk::Left)->Player, 1);

    // From an empty place the other one is left empty.
    const TKeyPlace empty = Place(0, TCommand::TurnClockwise, 3);
    // An unused slot reads as key 0. Swapping 'W' into it hands that 0 to the second player's
    // TurnClockwise place, which becomes empty.
    ASSERT_EQ(table.Key(empty), 0);
    EXPECT_EQ(table.Swap(empty, 'W'), TKeyTable::TSetResult::Set);
    EXPECT_EQ(table.Key(Place(1, TCommand::TurnClockwise, 0)), 0);
    EXPECT_EQ(table.Bindings().Find('W')->Player, 0);

    // Swap refuses reserved keys as Set does, and the place keeps the 'X' it got from the first
    // swap.
    EXPECT_EQ(table.Swap(mine, 'P'), TKeyTable::TSetResult::Reserved);
    EXPECT_EQ(table.Key(mine), 'X');
}

TEST(KeyTable, ClearEmptiesOnePlace)
{
    TKeyTable table = TKeyTable::Defaults();
    // 'S' is this command's key, and the total falling by exactly one shows that the other places
    // kept theirs.
    table.Clear(Place(1, TCommand::TurnCounterClockwise, 0));
    EXPECT_FALSE(table.Bindings().Find('S'));
    EXPECT_EQ(table.Bindings().Items().size(), TKeyBindings::Defaults().Items().size() - 1);
}

TEST(KeyTable, FromBindingsKeepsAtMostSlotsKeysPerCommandAndNoReservedKey)
{
    TKeyBindings bindings;
    for (const int key : {'A', 'B', 'C', 'D', 'E', 'F'})
        bindings.Bind(key, 1, TCommand::Drop);
    // Six keys compete for the four slots of one command, so A to D stay and E and F are dropped.
    // 'P' is reserved and takes no slot, which leaves exactly Slots bindings in the whole table.
    bindings.Bind('P', 0, TCommand::Left);
    const TKeyTable table = TKeyTable::FromBindings(bindings);
    EXPECT_EQ(table.Bindings().Items().size(), static_cast<std::size_t>(TKeyTable::Slots));
    EXPECT_EQ(table.Key(Place(1, TCommand::Drop, 0)), 'A');
    EXPECT_FALSE(table.Find('E'));
    EXPECT_FALSE(table.Find('P'));
}

// --- Checking a stored table ---

TEST(CheckBindings, NamesWhatIsWrongWithAStoredTable)
{
    using Entries = std::vector<std::array<std::int32_t, 3>>;
    const struct
    {
        const char *name;
        // Each triple is key, player, command. Valid players are 0 and 1, and valid commands 0 to
        // 4. The key 321 is 256 + 65, so cutting it down to a byte would turn it into 'A' and hide
        // the error.
        Entries entries;
        TBindingProblem problem;
    } cases[] = {
        {"empty", {}, TBindingProblem::None},
        {"sound", {{'A', 0, 0}, {'B', 1, 4}}, TBindingProblem::None},
        {"no key", {{0, 0, 0}}, TBindingProblem::BadKey},
        {"negative key", {{-65, 0, 0}}, TBindingProblem::BadKey},
        {"key beyond a byte", {{321, 0, 0}}, TBindingProblem::BadKey},
        {"Escape", {{vk::Escape, 0, 0}}, TBindingProblem::ReservedKey},
        {"F2", {{F2, 1, 2}}, TBindingProblem::ReservedKey},
        {"key twice", {{'A', 0, 0}, {'A', 1, 1}}, TBindingProblem::DuplicateKey},
        {"third player", {{'A', 2, 0}}, TBindingProblem::UnknownPlayer},
        {"negative player", {{'A', -1, 0}}, TBindingProblem::UnknownPlayer},
        {"sixth command", {{'A', 0, 5}}, TBindingProblem::UnknownCommand},
        {"negative command", {{'A', 0, -1}}, TBindingProblem::UnknownCommand},
        {"five keys for one command",
         {{'A', 0, 1}, {'B', 0, 1}, {'C', 0, 1}, {'D', 0, 1}, {'E', 0, 1}},
         TBindingProblem::TooManyKeys},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One problem is returned per table, so a row breaks at most one rule and its expected
        // answer does not depend on the order of the checks.
        EXPECT_EQ(CheckBindings(c.entries), c.problem);
    }
}

// --- The store ---

TEST(KeySettingsStore, BindingsComeBackAsTheyWereStored)
{
    TMemorySettingsStore store;
    TKeyTable table = TKeyTable::Defaults();
    // The stored table must differ from the defaults. Otherwise a loader that fell back to them
    // would pass the comparison below.
    table.Swap(Place(0, TCommand::Left, 0), 'X');
    table.Set(Place(1, TCommand::TurnClockwise, 1), vk::Oem5);
    ASSERT_TRUE(StoreBindings(store, table.Bindings()));

    EXPECT_EQ(TKeyTable::FromBindings(LoadBindings(store)), table);
    // Written as named integers under the game's own key.
    EXPECT_EQ(store.ReadInt(KeysKeyPath, "Count"),
              static_cast<std::int32_t>(table.Bindings().Items().size()));
}

TEST(KeySettingsStore, NothingStoredGivesTheDefaults)
{
    TMemorySettingsStore store;
    // With no Count in the store, loading gives the default bindings and not an empty set.
    EXPECT_EQ(TKeyTable::FromBindings(LoadBindings(store)), TKeyTable::Defaults());
}

TEST(KeySettingsStore, AnyDamageToTheStoredTableGivesTheDefaults)
{
    // Two bindings are stored as Count 2 with entries numbered from 1, so Key2 belongs to 'L'.
    // Writing 'K' there makes a duplicate, and a Count of 3 points at an entry that does not
    // exist.
    TKeyBindings mine;
    mine.Bind('K', 0, TCommand::Left);
    mine.Bind('L', 1, TCommand::Drop);
    const struct
    {
        const char *name;
        std::function<void(TMemorySettingsStore &)> damage;
    } cases[] = {
        {"count too large", [](auto &s) { s.WriteInt(KeysKeyPath, "Count", 1000); }},
        {"negative count", [](auto &s) { s.WriteInt(KeysKeyPath, "Count", -1); }},
        {"count beyond the entries", [](auto &s) { s.WriteInt(KeysKeyPath, "Count", 3); }},
        {"count no number", [](auto &s) { s.WriteText(KeysKeyPath, "Count", "two"); }},
        {"key no number", [](auto &s) { s.WriteText(KeysKeyPath, "Key2", "L"); }},
        {"duplicate key", [](auto &s) { s.WriteInt(KeysKeyPath, "Key2", 'K'); }},
        {"reserved key", [](auto &s) { s.WriteInt(KeysKeyPath, "Key1", vk::Escape); }},
        {"unknown command", [](auto &s) { s.WriteInt(KeysKeyPath, "Command2", 7); }},
        {"unknown player", [](auto &s) { s.WriteInt(KeysKeyPath, "Player1", 5); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMemorySettingsStore store;
        ASSERT_TRUE(StoreBindings(store, mine));
        // Shows that the table loads correctly before the damage, so the fallback below is caused
        // by the one changed value.
        ASSERT_EQ(TKeyTable::FromBindings(LoadBindings(store)), TKeyTable::FromBindings(mine));
        c.damage(store);
        // A single bad value discards the whole stored table. Keeping the sound entry would give a
        // mixture that equals neither table.
        EXPECT_EQ(TKeyTable::FromBindings(LoadBindings(store)), TKeyTable::Defaults());
    }
}

TEST(KeySettingsStore, RefusedWriteIsReported)
{
    TMemorySettingsStore store;
    store.SetWritesRefused(true);
    EXPECT_FALSE(StoreBindings(store, TKeyBindings::Defaults()));
    EXPECT_FALSE(StoreKeyRepeats(store, {}));
}

TEST(KeySettingsStore, RepeatsComeBackPerPlayer)
{
    TMemorySettingsStore store;
    // These are the four limits of the accepted ranges, 30 to 500 for the first delay and 10 to
    // 200 for the period. They differ between the players, so mixed-up players would show.
    const std::array<TKeyRepeat, MaxPlayers> repeats{TKeyRepeat{30, 200}, TKeyRepeat{500, 10}};
    ASSERT_TRUE(StoreKeyRepeats(store, repeats));
    EXPECT_EQ(LoadKeyRepeats(store), repeats);
    EXPECT_EQ(LoadKeyRepeats(*std::make_unique<TMemorySettingsStore>()),
              (std::array<TKeyRepeat, MaxPlayers>{}));
}

TEST(KeySettingsStore, RepeatValueOutOfRangeFallsBackToItsDefaultAlone)
{
    const struct
    {
        const char *name;
        const char *value;
        std::int32_t stored;
    } cases[] = {
        {"delay too short", "FirstDelay1", 29},
        {"delay too long", "FirstDelay1", 501},
        {"period too short", "RepeatPeriod1", 9},
        {"period too long", "RepeatPeriod1", 201},
        {"negative", "RepeatPeriod1", -80},
        {"huge", "FirstDelay1", 2'000'000'000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMemorySettingsStore store;
        ASSERT_TRUE(StoreKeyRepeats(store, {TKeyRepeat{100, 50}, TKeyRepeat{120, 60}}));
        store.WriteInt(RepeatKeyPath, c.value, c.stored);
        const auto repeats = LoadKeyRepeats(store);
        // The damaged value should come back as its default while its neighbour stays as stored.
        // With FirstDelay1 at 29 the first player gets the default delay but keeps the period of
        // 50.
        const bool delay = std::string(c.value).starts_with("FirstDelay");
        EXPECT_EQ(repeats[0].FirstDelay, delay ? TKeyRepeat{}.FirstDelay : 100);
        EXPECT_EQ(repeats[0].RepeatPeriod, delay ? 50 : TKeyRepeat{}.RepeatPeriod);
        EXPECT_EQ(repeats[1], (TKeyRepeat{120, 60})) << "the other player keeps theirs";
    }
    // Text in place of a number counts as unusable too. The second player's period was never
    // stored, so that whole entry equals the default.
    TMemorySettingsStore store;
    store.WriteText(RepeatKeyPath, "FirstDelay2", "fast");
    EXPECT_EQ(LoadKeyRepeats(store)[1], TKeyRepeat{});
}

} // namespace
} // namespace zorblet
