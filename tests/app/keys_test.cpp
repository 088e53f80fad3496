// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keys_fixture.h"

#include "app/keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using test::Fired;
using test::HeldKeyFiring;

// These codes are below 256, so the low byte that OnKey hands over equals the code pressed, and
// recorded events can be compared with these names.
constexpr std::uint16_t KeyA = 65;
constexpr std::uint16_t KeyD = 68;
constexpr std::uint16_t KeyS = 83;
constexpr std::uint16_t KeyLeft = 37;

// The recorded key list, each event also checked to come from the list itself.
class KeysTest : public test::KeysFixture
{
protected:
    KeysTest()
    {
        // The capture copies the recording handler set by the base class before the assignment
        // replaces it, so an event is both checked and recorded.
        keys.OnKey = [this, record = keys.OnKey](TKeys *sender, std::uint8_t *key) {
            EXPECT_EQ(sender, &keys);
            record(sender, key);
        };
    }
};

TEST_F(KeysTest, HeldKeyFiresAtOnceThenAfterFirstDelayThenEveryPeriod)
{
    keys.KeyDown(KeyLeft);
    // The system's own auto-repeat sends key-downs all the while; they change nothing.
    for (int time = 33; time < 500; time += 33) {
        AdvanceTo(time);
        keys.KeyDown(KeyLeft);
        // Fifteen repeats come in, at 33 to 495 ms. Each must leave the one entry alone: a second
        // entry would fire on its own, and a restarted one would put off the repeat due at 160.
        ASSERT_EQ(keys.Count(), 1);
    }
    AdvanceTo(500);
    keys.KeyUp(KeyLeft);
    AdvanceTo(1500);

    EXPECT_EQ(fired, HeldKeyFiring(KeyLeft, 0, 500));
    EXPECT_EQ(keys.Count(), 0);
}

TEST_F(KeysTest, KeyReleasedBeforeItsFirstRepeatFiresOnce)
{
    keys.KeyDown(KeyA);
    AdvanceTo(150);
    keys.KeyUp(KeyA);
    AdvanceTo(2000);

    EXPECT_EQ(fired, (std::vector<Fired>{{0, KeyA}}));
}

TEST_F(KeysTest, TwoHeldKeysRepeatEachOnItsOwnScheduleFromItsOwnPress)
{
    keys.KeyDown(KeyA);
    AdvanceTo(130);
    keys.KeyDown(KeyD);
    AdvanceTo(410);
    keys.KeyUp(KeyA);
    AdvanceTo(610);
    keys.KeyUp(KeyD);
    AdvanceTo(1000);

    // A, pressed at 0, repeats at 160, 240, 320 and 400 and is released at 410. D, pressed at 130,
    // has its first repeat at 290 and goes on every 80 ms; the one at 610 still counts, because
    // time reaches 610 before the release.
    const std::vector<Fired> expected{{0, KeyA},
                                      {130, KeyD},
                                      {160, KeyA},
                                      {240, KeyA},
                                      {290, KeyD},
                                      {320, KeyA},
                                      {370, KeyD},
                                      {400, KeyA},
                                      {450, KeyD},
                                      {530, KeyD},
                                      {610, KeyD}};
    EXPECT_EQ(fired, expected);
}

// The times a key held from pressedAt to until fires with this repeat.
std::vector<Fired> Firing(int code, TKeyRepeat repeat, int pressedAt, int until)
{
    // With 250 and 90 from 0 to 901 this gives 0, 250, 340 and so on up to 880, as 970 is past the
    // end. RepeatPeriod must be above zero, or the loop would not end.
    std::vector<Fired> firing{{pressedAt, code}};
    for (int time = pressedAt + repeat.FirstDelay; time <= until; time += repeat.RepeatPeriod)
        firing.push_back({time, code});
    return firing;
}

// A busy program gets the repeat tick of a key due at 160 ms late. A repeat less than a period
// late keeps the key's schedule; one a whole period late or more is not made up for by a second
// repeat at once: the next comes a full period after the late one.
TEST_F(KeysTest, LateRepeatTickIsFollowedByTheNextInItsTimeNeverAtOnce)
{
    struct Case
    {
        int lateBy;
        std::vector<int> times; // of the key events up to 400 ms
    };
    // The first repeat is due at 160 and the one after at 240. A tick 79 ms late comes at 239, so
    // 240 still lies ahead and is kept. A tick 80 ms late comes at 240 itself, so the next is 240
    // + 80 = 320. At 130 ms late, 290 leads to 370, and 450 is past the 400 ms looked at.
    const Case cases[] = {
        {30, {0, 190, 240, 320, 400}},
        {79, {0, 239, 240, 320, 400}},
        {80, {0, 240, 320, 400}},
        {130, {0, 290, 370}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lateBy);
        fired.clear();
        const int start = engine.Now();
        keys.KeyDown(KeyLeft);
        // The tick does not come when it is due, but lateBy ms after.
        keys.Timer.SetEnabled(false);
        AdvanceTo(start + 160 + c.lateBy);
        // Called by hand in place of the timer that was switched off. The tick has to start the
        // timer again, as the later repeats come without help from the test.
        keys.TimerTick();
        AdvanceTo(start + 400);
        keys.KeyUp(KeyLeft);
        AdvanceTo(start + 1000);

        std::vector<Fired> expected;
        for (const int time : c.times)
            expected.push_back({start + time, KeyLeft});
        EXPECT_EQ(fired, expected);
    }
}

TEST_F(KeysTest, HeldKeyKeepsItsChosenRepeatToTheMillisecond)
{
    const TKeyRepeat cases[] = {{30, 10}, {500, 200}, {160, 80}, {37, 13}, {499, 199}};
    for (const TKeyRepeat &repeat : cases) {
        SCOPED_TRACE(testing::Message() << repeat.FirstDelay << "/" << repeat.RepeatPeriod);
        // Set before the key goes down, as an entry keeps the repeat it was made with. Captured by
        // value, since the list keeps this function after the round of the loop is over.
        keys.RepeatOf = [repeat](std::uint16_t) { return repeat; };
        fired.clear();
        const int start = engine.Now();
        keys.KeyDown(KeyLeft);
        AdvanceTo(start + 1500);
        keys.KeyUp(KeyLeft);
        AdvanceTo(start + 2000);
        EXPECT_EQ(fired, Firing(KeyLeft, repeat, start, start + 1500));
    }
}

TEST_F(KeysTest, BothPlayersKeysRepeatEachWithItsPlayersTimesWhileBothAreHeld)
{
    // Player 1 on the arrows repeats slowly, player 2 on letters fast.
    const TKeyRepeat slow{250, 90};
    const TKeyRepeat fast{40, 15};
    keys.RepeatOf = [&](std::uint16_t code) { return code == KeyLeft ? slow : fast; };
    keys.KeyDown(KeyLeft);
    AdvanceTo(23);
    keys.KeyDown(KeyA);
    AdvanceTo(777);
    keys.KeyUp(KeyA);
    AdvanceTo(901);
    keys.KeyUp(KeyLeft);
    AdvanceTo(1500);

    std::vector<Fired> left;
    std::vector<Fired> letter;
    // Split by key, so each schedule is checked as if its key were held alone; how the two mix is
    // not looked at.
    for (const Fired &f : fired)
        (f.Code == KeyLeft ? left : letter).push_back(f);
    EXPECT_EQ(left, Firing(KeyLeft, slow, 0, 901));
    EXPECT_EQ(letter, Firing(KeyA, fast, 23, 777));
}

TEST_F(KeysTest, ClearStopsHeldKeyAndItsNextKeyDownIsANewPress)
{
    keys.KeyDown(KeyA);
    AdvanceTo(200);
    keys.Clear();
    EXPECT_EQ(keys.Count(), 0);
    AdvanceTo(500);
    // The key is still held: the system's next auto-repeat key-down starts it afresh.
    keys.KeyDown(KeyA);
    AdvanceTo(700);
    keys.KeyUp(KeyA);
    AdvanceTo(1000);

    // Clear at 200 drops the repeat due at 240. The key-down at 500 fires at once and waits the
    // full first delay, to 660; the release at 700 comes before 740.
    const std::vector<Fired> expected{{0, KeyA}, {160, KeyA}, {500, KeyA}, {660, KeyA}};
    EXPECT_EQ(fired, expected);
}

TEST_F(KeysTest, KeyUpOfKeyNotHeldChangesNothing)
{
    keys.KeyUp(KeyD); // on the empty list
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_FALSE(keys.Timer.Enabled());

    keys.KeyDown(KeyA);
    AdvanceTo(100);
    keys.KeyUp(KeyD);
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys.Items(0).Code, KeyA);
    AdvanceTo(300);

    EXPECT_EQ(fired, HeldKeyFiring(KeyA, 0, 300));
}

TEST_F(KeysTest, KeyEventCarriesLowByteOfCode)
{
    const struct
    {
        std::uint16_t code;
        int lowByte;
    } cases[] = {{256 + 65, 65}, {0x100, 0}, {0xFFFF, 255}, {192, 192}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        fired.clear();
        keys.KeyDown(c.code);
        // 160 ms reaches just the first repeat, so each case gives two events. The code 256 + 65 =
        // 321 is recorded as 65, and 0x100 as 0.
        AdvanceTo(engine.Now() + 160);
        keys.KeyUp(c.code);
        EXPECT_EQ(fired, HeldKeyFiring(c.lowByte, engine.Now() - 160, engine.Now()));
    }
}

TEST_F(KeysTest, CodesWithTheSameLowByteAreStillDifferentKeys)
{
    keys.KeyDown(256 + KeyA);
    keys.KeyDown(KeyA);
    EXPECT_EQ(keys.Count(), 2);
    // The list compares whole codes: releasing 65 leaves 321 in place, though both fired as 65.
    keys.KeyUp(KeyA);
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys.Items(0).Code, 256 + KeyA);
    EXPECT_EQ(fired, (std::vector<Fired>{{0, KeyA}, {0, KeyA}}));
}

TEST_F(KeysTest, EntriesKeepTheRepeatTheyWereMadeWith)
{
    keys.KeyDown(KeyA);
    // Changed after A went down, so A keeps 160 and 80 while D gets 320 and 40. Where both are due
    // at once, at 320 and 400, A fires first as the earlier press.
    keys.FirstDelay = 320;
    keys.RepeatPeriod = 40;
    keys.KeyDown(KeyD);
    AdvanceTo(410);
    keys.Clear();

    const std::vector<Fired> expected{{0, KeyA},
                                      {0, KeyD},
                                      {160, KeyA},
                                      {240, KeyA},
                                      {320, KeyA},
                                      {320, KeyD},
                                      {360, KeyD},
                                      {400, KeyA},
                                      {400, KeyD}};
    EXPECT_EQ(fired, expected);
}

TEST_F(KeysTest, ListOperationsKeepPressOrder)
{
    keys.KeyDown(KeyA);
    keys.KeyDown(KeyD);
    TKey &added = keys.AddKey();
    EXPECT_EQ(added.Code, 0);
    EXPECT_EQ(added.Due, engine.Now() + keys.FirstDelay);
    EXPECT_EQ(added.RepeatPeriod, keys.RepeatPeriod);
    EXPECT_EQ(added.FirstDelay, keys.FirstDelay);
    added.Code = KeyS;

    ASSERT_EQ(keys.Count(), 3);
    EXPECT_EQ(keys.IndexOfKey(KeyA), 0);
    EXPECT_EQ(keys.IndexOfKey(KeyD), 1);
    EXPECT_EQ(keys.IndexOfKey(KeyS), 2);
    EXPECT_EQ(keys.IndexOfKey(KeyLeft), -1);

    // Removing index 1 moves S from 2 to 1, so indexes found earlier may not hold after a delete.
    keys.DeleteKey(1);
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.Items(0).Code, KeyA);
    EXPECT_EQ(keys.Items(1).Code, KeyS);
    EXPECT_EQ(keys.IndexOfKey(KeyD), -1);
}

TEST_F(KeysTest, TimerRestsWhileNoKeyIsHeld)
{
    EXPECT_FALSE(keys.Timer.Enabled());
    EXPECT_EQ(engine.PendingCount(), 0);

    keys.KeyDown(KeyA);
    EXPECT_EQ(keys.Timer.Interval(), 160) << "set to the first repeat, no tick before it";
    AdvanceTo(60);
    // One timer serves the whole list and is set to the nearest due time: at 60 ms, A is due in
    // 100 and D in 160, so the interval is 100.
    keys.KeyDown(KeyD);
    EXPECT_TRUE(keys.Timer.Enabled());
    EXPECT_EQ(keys.Timer.Interval(), 100) << "still A's first repeat";
    AdvanceTo(100);
    keys.KeyUp(KeyA);
    EXPECT_TRUE(keys.Timer.Enabled()) << "D is still held";
    keys.KeyUp(KeyD);
    EXPECT_FALSE(keys.Timer.Enabled());
    EXPECT_EQ(engine.PendingCount(), 0);

    AdvanceTo(10000);
    EXPECT_EQ(engine.PendingCount(), 0);

    keys.KeyDown(KeyA);
    keys.DeleteKey(0);
    EXPECT_FALSE(keys.Timer.Enabled()) << "emptied by DeleteKey";
    keys.AddKey();
    EXPECT_TRUE(keys.Timer.Enabled()) << "filled by AddKey";
    keys.Clear();
    EXPECT_FALSE(keys.Timer.Enabled()) << "emptied by Clear";
}

// What a key handler does to the list while a tick is firing A and D, both due at 160 ms.
struct HandlerCase
{
    std::string name;
    std::function<void(TKeys &)> action;
    std::vector<Fired> expected; // up to 250 ms
};

TEST_F(KeysTest, HandlerMayChangeTheListWhileATickWalksIt)
{
    const std::vector<Fired> pressed{{0, KeyA}, {0, KeyD}};
    auto after = [&pressed](std::vector<Fired> rest) {
        std::vector<Fired> all = pressed;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // At 160 A fires first, then the action runs. A released D must not fire in that same tick; a
    // new S fires at once, and its first repeat at 320 is past the end. A pressed again fires a
    // second time at 160 and is next due at 320, so 240 shows only D.
    const HandlerCase cases[] = {
        {"releases its own key",
         [](TKeys &list) { list.KeyUp(KeyA); },
         after({{160, KeyA}, {160, KeyD}, {240, KeyD}})},
        {"releases the next key",
         [](TKeys &list) { list.KeyUp(KeyD); },
         after({{160, KeyA}, {240, KeyA}})},
        {"deletes every entry one by one",
         [](TKeys &list) {
             while (list.Count() > 0)
                 list.DeleteKey(list.Count() - 1);
         },
         after({{160, KeyA}})},
        {"clears the list", [](TKeys &list) { list.Clear(); }, after({{160, KeyA}})},
        {"presses a new key",
         [](TKeys &list) { list.KeyDown(KeyS); },
         after({{160, KeyA}, {160, KeyS}, {160, KeyD}, {240, KeyA}, {240, KeyD}})},
        {"releases and presses its own key again",
         [](TKeys &list) {
             list.KeyUp(KeyA);
             list.KeyDown(KeyA);
         },
         after({{160, KeyA}, {160, KeyA}, {160, KeyD}, {240, KeyD}})},
    };
    for (const HandlerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, on the fixture's engine; times are taken from start, because
        // the engine's clock runs on between cases.
        TKeys list;
        bool acted = false;
        const int start = engine.Now();
        list.OnKey = [&](TKeys *sender, std::uint8_t *key) {
            fired.push_back({engine.Now() - start, *key});
            // Now() > start leaves out the press at 0. acted is set before the action, because
            // pressing A again calls this handler from within itself, which would otherwise go on
            // without end.
            if (*key == KeyA && engine.Now() > start && !acted) {
                acted = true;
                c.action(*sender);
            }
        };
        fired.clear();
        list.KeyDown(KeyA);
        list.KeyDown(KeyD);
        AdvanceTo(start + 250);

        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(list.Timer.Enabled(), list.Count() > 0);
        list.Clear();
    }
}

TEST_F(KeysTest, HandlerMayClearTheListFromTheKeyDown)
{
    // Pausing and leaving the game clear the list from the very key-down that asked for it.
    keys.KeyDown(KeyA);
    keys.OnKey = [this](TKeys *sender, std::uint8_t *key) {
        fired.push_back({engine.Now(), *key});
        sender->Clear();
    };
    // The handler empties the list while KeyDown is still at work on it. KeyDown must leave
    // neither an entry nor a running timer behind, and A, held since 0, must not repeat at 160.
    keys.KeyDown('P');
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_FALSE(keys.Timer.Enabled());
    AdvanceTo(1000);
    EXPECT_EQ(fired, (std::vector<Fired>{{0, KeyA}, {0, 'P'}}));
}

} // namespace
} // namespace zorblet
