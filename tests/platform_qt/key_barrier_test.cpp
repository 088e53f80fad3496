// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_barrier.h"

#include "platform/core/timer.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace zorblet {
namespace {

// Key events as they come under X11: Qt's key follows the layout, the keycode is the place.
struct Key
{
    Qt::Key key;
    quint32 scanCode;
};

constexpr Key keySpace{Qt::Key_Space, 65};
constexpr Key keyRight{Qt::Key_Right, 114};
constexpr Key keyA{Qt::Key_A, 38};
// The same place as A with a Russian layout.
constexpr Key keyEf{static_cast<Qt::Key>(0x0424), 38};

QKeyEvent Event(QEvent::Type type, const Key &key, bool autoRepeat = false)
{
    return QKeyEvent(type, key.key, Qt::NoModifier, key.scanCode, 0, 0, QString(), autoRepeat);
}

TPhysicalKeys Held(std::initializer_list<Key> keys)
{
    TPhysicalKeys held;
    for (const Key &key : keys)
        held.insert(PhysicalKeyOf(Event(QEvent::KeyPress, key)));
    return held;
}

TEST(KeysDown, AutoRepeatKeepsAKeyDownAndOnlyItsRealReleaseTakesItAway)
{
    TKeysDown down;
    down.Track(Event(QEvent::KeyPress, keyA));
    down.Track(Event(QEvent::KeyPress, keyRight));
    down.Track(Event(QEvent::KeyRelease, keyA, true));
    down.Track(Event(QEvent::KeyPress, keyA, true));
    EXPECT_EQ(down.Keys(), Held({keyA, keyRight}));
    // Released after the layout changed: the same key by its place.
    down.Track(Event(QEvent::KeyRelease, keyEf));
    EXPECT_EQ(down.Keys(), Held({keyRight}));
    down.Clear();
    EXPECT_TRUE(down.Keys().empty());
}

// A barrier on virtual time; Blocks() tells whether an event is kept back.
class KeyBarrierTest : public testing::Test
{
protected:
    bool Blocks(QEvent::Type type, const Key &key, bool autoRepeat = false)
    {
        QKeyEvent event = Event(type, key, autoRepeat);
        return barrier.Blocks(event);
    }
    // The server's repeat of a held key, a release and a press marked as auto-repeat: whether
    // both were kept back.
    bool RepeatBlocked(const Key &key)
    {
        const bool release = Blocks(QEvent::KeyRelease, key, true);
        const bool press = Blocks(QEvent::KeyPress, key, true);
        EXPECT_EQ(release, press);
        return release && press;
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    TKeyBarrier barrier;
};

TEST_F(KeyBarrierTest, HeldKeyIsIgnoredWithItsRepeatAndReleaseAndThenGoesThrough)
{
    barrier.Raise(Held({keySpace}));
    EXPECT_TRUE(RepeatBlocked(keySpace));
    EXPECT_TRUE(RepeatBlocked(keySpace));
    EXPECT_TRUE(Blocks(QEvent::KeyRelease, keySpace));
    EXPECT_TRUE(barrier.Ignored().empty());
    // Pressed again, it is a new press.
    EXPECT_FALSE(Blocks(QEvent::KeyPress, keySpace));
    EXPECT_FALSE(RepeatBlocked(keySpace));
    EXPECT_FALSE(Blocks(QEvent::KeyRelease, keySpace));
}

// A key's release can be lost on the way (one that comes while a dialog is opening goes to no
// window of the program): its next press, which no held key gives, goes through.
TEST_F(KeyBarrierTest, NewPressOfAnIgnoredKeyGoesThroughAsItsReleaseWasLost)
{
    barrier.Raise(Held({keySpace, keyA}));
    QKeyEvent override = Event(QEvent::ShortcutOverride, keySpace);
    override.ignore();
    EXPECT_FALSE(barrier.Blocks(override));
    EXPECT_FALSE(Blocks(QEvent::KeyPress, keySpace));
    EXPECT_FALSE(RepeatBlocked(keySpace)) << "held from now on, it is a key like any other";
    EXPECT_FALSE(Blocks(QEvent::KeyRelease, keySpace));
    EXPECT_TRUE(RepeatBlocked(keyA)) << "the other key still held is still ignored";

    // Pressed while settling, a key is ignored whatever the press.
    barrier.Raise({}, 300);
    EXPECT_TRUE(Blocks(QEvent::KeyPress, keyRight));
    EXPECT_TRUE(Blocks(QEvent::KeyPress, keyRight));
}

TEST_F(KeyBarrierTest, OtherKeysGoThroughWhileOneIsIgnored)
{
    barrier.Raise(Held({keyRight}));
    EXPECT_FALSE(Blocks(QEvent::KeyPress, keyA));
    EXPECT_FALSE(Blocks(QEvent::KeyRelease, keyA));
    EXPECT_FALSE(Blocks(QEvent::ShortcutOverride, keyA));
    EXPECT_TRUE(Blocks(QEvent::KeyPress, keyRight, true));
    QEvent other(QEvent::FocusIn);
    EXPECT_FALSE(barrier.Blocks(other));
}

TEST_F(KeyBarrierTest, ShortcutOfAnIgnoredKeyIsClaimedSoThatNoShortcutActs)
{
    barrier.Raise(Held({keySpace}));
    QKeyEvent override = Event(QEvent::ShortcutOverride, keySpace, true);
    override.ignore();
    EXPECT_TRUE(barrier.Blocks(override));
    EXPECT_TRUE(override.isAccepted());
    // The override alone does not end the ignoring.
    EXPECT_TRUE(RepeatBlocked(keySpace));
}

TEST_F(KeyBarrierTest, KeysPressedWhileSettlingAreIgnoredUntilReleased)
{
    barrier.Raise({}, 300);
    engine.Advance(299);
    EXPECT_TRUE(barrier.Settling());
    EXPECT_TRUE(Blocks(QEvent::ShortcutOverride, keyA));
    EXPECT_TRUE(Blocks(QEvent::KeyPress, keyA));
    engine.Advance(1);
    EXPECT_FALSE(barrier.Settling());
    // Still held after the settling time: its repeat stays ignored, a new key goes through.
    EXPECT_TRUE(RepeatBlocked(keyA));
    EXPECT_FALSE(Blocks(QEvent::KeyPress, keyRight));
    EXPECT_TRUE(Blocks(QEvent::KeyRelease, keyA));
    EXPECT_FALSE(Blocks(QEvent::KeyPress, keyA));
}

TEST_F(KeyBarrierTest, RaisedAgainItIgnoresOnlyTheKeysHeldThen)
{
    barrier.Raise(Held({keySpace, keyRight}));
    // Space went up where the barrier did not see it.
    barrier.Raise(Held({keyRight}));
    EXPECT_FALSE(Blocks(QEvent::KeyPress, keySpace));
    EXPECT_TRUE(Blocks(QEvent::KeyPress, keyRight, true));
    // A new settling time starts a full interval.
    barrier.Raise({}, 300);
    engine.Advance(200);
    barrier.Raise({}, 300);
    engine.Advance(200);
    EXPECT_TRUE(barrier.Settling());
    engine.Advance(100);
    EXPECT_FALSE(barrier.Settling());
}

} // namespace
} // namespace zorblet
