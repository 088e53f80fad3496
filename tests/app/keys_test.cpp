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
    // The timer is running now: ticks at 40, 80 and 120 put the clock at 15, so D falls due at
    // 35 (280 ms) and then every 10 units (80 ms), in between A's repeats.
    AdvanceTo(130);
    keys.KeyDown(KeyD);
    AdvanceTo(410);
    keys.KeyUp(KeyA);
    AdvanceTo(610);
    keys.KeyUp(KeyD);
    AdvanceTo(1000);

    const std::vector<Fired> expected{{0, KeyA},
                                      {130, KeyD},
                                      {160, KeyA},
                                      {240, KeyA},
                                      {280, KeyD},
                                      {320, KeyA},
                                      {360, KeyD},
                                      {400, KeyA},
                                      {440, KeyD},
                                      {520, KeyD},
                                      {600, KeyD}};
    EXPECT_EQ(fired, expected);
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
    keys.KeyUp(KeyA);
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys.Items(0).Code, 256 + KeyA);
    EXPECT_EQ(fired, (std::vector<Fired>{{0, KeyA}, {0, KeyA}}));
}

TEST_F(KeysTest, HeldKeyKeepsItsScheduleAcrossTheClockWrap)
{
    constexpr std::int32_t wrap = TKeys::ClockModulus;
    // Holds A for two seconds from the given clock and returns its firing times from the press.
    auto holdFrom = [this](std::int32_t startClock, std::int32_t repeatPeriod) {
        keys.Clock = startClock;
        keys.RepeatPeriod = repeatPeriod;
        fired.clear();
        const int pressedAt = engine.Now();
        keys.KeyDown(KeyA);
        AdvanceTo(pressedAt + 2000);
        keys.KeyUp(KeyA);
        for (Fired &f : fired)
            f.Time -= pressedAt;
        return fired;
    };
    // Starting clocks whose first repeat, or a later one, falls just before, on or just after
    // the wrap; a period that is no multiple of the tick puts a due time between two ticks.
    const struct
    {
        std::int32_t startClock;
        std::int32_t repeatPeriod;
    } cases[] = {{wrap - 1, 10},
                 {wrap - 5, 10},
                 {wrap - 19, 10},
                 {wrap - 20, 10},
                 {wrap - 23, 10},
                 {wrap - 100, 10},
                 {wrap - 104, 10},
                 {wrap - 30, 12},
                 {wrap - 61, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.startClock << ", period " << c.repeatPeriod);
        const std::vector<Fired> reference = holdFrom(0, c.repeatPeriod);
        const std::vector<Fired> acrossWrap = holdFrom(c.startClock, c.repeatPeriod);
        EXPECT_EQ(acrossWrap, reference);
        EXPECT_GE(keys.Clock, 0);
        EXPECT_LT(keys.Clock, 500) << "the clock has wrapped";
        if (c.repeatPeriod == 10) {
            EXPECT_EQ(acrossWrap, HeldKeyFiring(KeyA, 0, 2000));
        }
    }
}

TEST_F(KeysTest, EntriesKeepThePeriodsTheListHadWhenTheyWereMade)
{
    keys.KeyDown(KeyA);
    keys.FirstDelay = 40;
    keys.RepeatPeriod = 5;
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
    EXPECT_EQ(added.Due, 0);
    EXPECT_EQ(added.RepeatPeriod, keys.RepeatPeriod);
    EXPECT_EQ(added.FirstDelay, keys.FirstDelay);
    added.Code = KeyS;

    ASSERT_EQ(keys.Count(), 3);
    EXPECT_EQ(keys.IndexOfKey(KeyA), 0);
    EXPECT_EQ(keys.IndexOfKey(KeyD), 1);
    EXPECT_EQ(keys.IndexOfKey(KeyS), 2);
    EXPECT_EQ(keys.IndexOfKey(KeyLeft), -1);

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
    keys.KeyDown(KeyD);
    EXPECT_TRUE(keys.Timer.Enabled());
    AdvanceTo(100);
    keys.KeyUp(KeyA);
    EXPECT_TRUE(keys.Timer.Enabled()) << "D is still held";
    keys.KeyUp(KeyD);
    EXPECT_FALSE(keys.Timer.Enabled());
    EXPECT_EQ(engine.PendingCount(), 0);

    const std::int32_t clock = keys.Clock;
    AdvanceTo(10000);
    EXPECT_EQ(keys.Clock, clock);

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
        TKeys list;
        bool acted = false;
        const int start = engine.Now();
        list.OnKey = [&](TKeys *sender, std::uint8_t *key) {
            fired.push_back({engine.Now() - start, *key});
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
    keys.KeyDown('P');
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_FALSE(keys.Timer.Enabled());
    AdvanceTo(1000);
    EXPECT_EQ(fired, (std::vector<Fired>{{0, KeyA}, {0, 'P'}}));
}

} // namespace
} // namespace zorblet
