// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keys_fixture.h"

#include "app/key_input.h"

#include "app/keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <vector>

namespace zorblet {
namespace {

using test::Fired;
using test::HeldKeyFiring;

// Key events as Qt delivers them under X11: the key, its X keycode, auto-repeat or not.
struct PhysicalKey
{
    Qt::Key key;
    quint32 scanCode;
    int virtualKey;
};

constexpr PhysicalKey keyA{Qt::Key_A, 38, 'A'};
constexpr PhysicalKey keyD{Qt::Key_D, 40, 'D'};

QKeyEvent Event(QEvent::Type type, const PhysicalKey &key, bool autoRepeat)
{
    return QKeyEvent(type,
                     key.key,
                     Qt::NoModifier,
                     key.scanCode,
                     0,
                     0,
                     QString(QChar(key.virtualKey)).toLower(),
                     autoRepeat);
}

class KeyInputTest : public test::KeysFixture
{
protected:
    void Press(const PhysicalKey &key)
    {
        ForwardKeyPress(keys, Event(QEvent::KeyPress, key, false));
    }
    void Release(const PhysicalKey &key)
    {
        ForwardKeyRelease(keys, Event(QEvent::KeyRelease, key, false));
    }
    // The X server's repeat of a held key: a release and a press, both marked as auto-repeat,
    // every 33 ms from one moment to the next.
    void ServerRepeat(const PhysicalKey &key, int from, int to)
    {
        for (int time = from; time < to; time += 33) {
            AdvanceTo(time);
            ForwardKeyRelease(keys, Event(QEvent::KeyRelease, key, true));
            ForwardKeyPress(keys, Event(QEvent::KeyPress, key, true));
        }
    }
};

TEST_F(KeyInputTest, ServerAutoRepeatFiresLikeOneHeldKeyAndStopsAtTheRealRelease)
{
    Press(keyA);
    ServerRepeat(keyA, 660, 1500);
    AdvanceTo(1500);
    Release(keyA);
    EXPECT_EQ(keys.Count(), 0);
    AdvanceTo(3000);

    EXPECT_EQ(fired, HeldKeyFiring('A', 0, 1500));
}

TEST_F(KeyInputTest, SecondKeyStopsTheServerRepeatOfTheFirstButNotTheGames)
{
    Press(keyA);
    ServerRepeat(keyA, 500, 850);
    AdvanceTo(850);
    // From here on the server repeats only D.
    Press(keyD);
    ServerRepeat(keyD, 1350, 1390);
    AdvanceTo(1390);
    Release(keyA);
    ServerRepeat(keyD, 1390, 1610);
    AdvanceTo(1610);
    Release(keyD);
    AdvanceTo(3000);

    // D repeats 160 ms after its own press and then every 80 ms, between A's repeats.
    const std::vector<Fired> expected{{0, 'A'},    {160, 'A'},  {240, 'A'},  {320, 'A'},
                                      {400, 'A'},  {480, 'A'},  {560, 'A'},  {640, 'A'},
                                      {720, 'A'},  {800, 'A'},  {850, 'D'},  {880, 'A'},
                                      {960, 'A'},  {1010, 'D'}, {1040, 'A'}, {1090, 'D'},
                                      {1120, 'A'}, {1170, 'D'}, {1200, 'A'}, {1250, 'D'},
                                      {1280, 'A'}, {1330, 'D'}, {1360, 'A'}, {1410, 'D'},
                                      {1490, 'D'}, {1570, 'D'}};
    EXPECT_EQ(fired, expected);
}

TEST_F(KeyInputTest, ServerRepeatAfterTheListWasClearedIsANewPress)
{
    Press(keyA);
    AdvanceTo(300);
    keys.Clear(); // as pausing the game does
    ServerRepeat(keyA, 660, 1000);
    AdvanceTo(1000);
    Release(keyA);
    AdvanceTo(2000);

    std::vector<Fired> expected = HeldKeyFiring('A', 0, 300);
    for (const Fired &again : HeldKeyFiring('A', 660, 1000))
        expected.push_back(again);
    EXPECT_EQ(fired, expected);
}

TEST_F(KeyInputTest, KeysWithoutVirtualKeyAreIgnored)
{
    const QKeyEvent press(QEvent::KeyPress, 0x0426, Qt::NoModifier, 0, 0, 0, QStringLiteral("ц"));
    EXPECT_FALSE(ForwardKeyPress(keys, press));
    EXPECT_EQ(keys.Count(), 0);

    Press(keyA);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, 0, 0, 0, {});
    EXPECT_FALSE(ForwardKeyRelease(keys, release));
    EXPECT_EQ(keys.Count(), 1) << "A is still held";
    EXPECT_EQ(fired, (std::vector<Fired>{{0, 'A'}}));
}

} // namespace
} // namespace zorblet
