// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pads in the play session, with SDL's virtual joysticks on virtual time: what each button
// and the stick do, the repeat of a held direction, pausing, a pad lost, two pads with keys
// held at the same time, and when the pads are read at all.

#include "../virtual_pad.h"

#include "app/gamepad_control.h"
#include "app/keys.h"
#include "model/play_session.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using test::TVirtualPad;

// A figure of four orientations, so that either turn shows.
constexpr std::uint32_t Ell = 1;

// Where a player's falling figure is and how it lies, and how many figures fell before it.
struct FigureAt
{
    int X, Y, State, Figures;
    bool operator==(const FigureAt &) const = default;
};

void PrintTo(const FigureAt &at, std::ostream *out)
{
    *out << "{x " << at.X << ", y " << at.Y << ", state " << at.State << ", figures " << at.Figures
         << "}";
}

// Both players' glasses in a session on virtual time, with the pads read by the program's own
// control, and the keyboard's held-key list beside it.
class PadRig : public testing::Test
{
protected:
    PadRig()
    {
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        session.OnKeysReleased = [this](TPlaySession *) {
            keys.Clear();
            control.Play().Release();
        };
        keys.OnKey = [this](TKeys *, std::uint8_t *key) { session.Key(*key); };
        control.OnPadLost = [this](int player) { lost.push_back(player); };
        // A pad is there from the start, so that SDL starts at once.
        const TPadFolders folders = Folders(devices);
        test::ShowPadDevice(folders.InputClasses, folders.Input, 0);
        control.Open(folders);
        EXPECT_TRUE(control.Pads().IsOpen()) << control.Pads().Error();
        control.SetActive(true);
    }
    ~PadRig() override
    {
        pads.clear();
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, nullptr);
    }

    // Plugs in pads; the control takes them up at its next reading.
    void Plug(int count)
    {
        for (int i = 0; i < count; ++i)
            pads.push_back(std::make_unique<TVirtualPad>());
        control.Poll();
        ASSERT_EQ(control.Pads().Count(), static_cast<int>(pads.size()));
    }
    void Start(int players)
    {
        ASSERT_TRUE(session.StartGame(players, 0, 0));
        control.SetInGame(true);
    }
    FigureAt At(int player)
    {
        TGameGlass &glass = glasses[static_cast<std::size_t>(player)];
        const TFig &figure = glass.FallingFigures->Items(0);
        return {figure.X, figure.Y, figure.State, glass.Figures};
    }
    void Tap(int pad, SDL_GameControllerButton button)
    {
        pads[static_cast<std::size_t>(pad)]->Press(button);
        control.Poll();
        pads[static_cast<std::size_t>(pad)]->Release(button);
        control.Poll();
    }

    // The folders where pads are looked for, in a temporary folder of their own.
    static TPadFolders Folders(const QTemporaryDir &root)
    {
        const std::filesystem::path path = root.path().toStdString();
        return {(path / "input").string(), path.string(), (path / "classes").string()};
    }

    QTemporaryDir devices;
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return Ell; }};
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    TKeys keys;
    TGamepadControl control{session};
    std::vector<std::unique_ptr<TVirtualPad>> pads;
    std::vector<int> lost;
};

// Player 1's pad does to player 1's figure what the command does to player 2's, who starts with
// the same figure; the stick counts as the d-pad.
struct ButtonCase
{
    const char *name;
    int button; // an SDL controller button, or -1 for the stick
    int lean;   // the stick along its axis (x for left and right, y for up and down)
    SDL_GameControllerAxis axis;
    TCommand command;
};

class EveryButton : public PadRig, public testing::WithParamInterface<ButtonCase>
{
};

TEST_P(EveryButton, GivesItsCommandToItsPlayerOnly)
{
    Plug(1);
    Start(2);
    const ButtonCase &pad = GetParam();
    const FigureAt before = At(0);
    if (pad.button >= 0) {
        Tap(0, static_cast<SDL_GameControllerButton>(pad.button));
    } else {
        pads[0]->Lean(pad.axis, pad.lean);
        control.Poll();
        pads[0]->Lean(pad.axis, 0);
        control.Poll();
    }
    session.Command(1, pad.command);
    EXPECT_NE(At(1), before) << "the command shows";
    EXPECT_EQ(At(0), At(1));
}

INSTANTIATE_TEST_SUITE_P(
    Pads,
    EveryButton,
    testing::Values(
        ButtonCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, {}, TCommand::Left},
        ButtonCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, {}, TCommand::Right},
        ButtonCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, {}, TCommand::TurnClockwise},
        ButtonCase{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, {}, TCommand::Drop},
        ButtonCase{"A", SDL_CONTROLLER_BUTTON_A, 0, {}, TCommand::TurnClockwise},
        ButtonCase{"B", SDL_CONTROLLER_BUTTON_B, 0, {}, TCommand::TurnCounterClockwise},
        ButtonCase{"X", SDL_CONTROLLER_BUTTON_X, 0, {}, TCommand::Drop},
        ButtonCase{"StickLeft", -1, -32768, SDL_CONTROLLER_AXIS_LEFTX, TCommand::Left},
        ButtonCase{"StickRight", -1, 32767, SDL_CONTROLLER_AXIS_LEFTX, TCommand::Right},
        ButtonCase{"StickUp", -1, -32768, SDL_CONTROLLER_AXIS_LEFTY, TCommand::TurnClockwise},
        ButtonCase{"StickDown", -1, 32767, SDL_CONTROLLER_AXIS_LEFTY, TCommand::Drop}),
    [](const testing::TestParamInfo<ButtonCase> &info) { return std::string(info.param.name); });

TEST_F(PadRig, HeldDpadRepeatsLikeAHeldKey)
{
    Plug(1);
    Start(2);
    // Player 1 holds the pad's left, player 2 their left key, from the same moment.
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    control.Poll();
    keys.KeyDown('A');
    const int startX = At(0).X;
    for (int time = 0; time < 400; time += 4) {
        engine.Advance(4);
        ASSERT_EQ(At(0).X, At(1).X) << "at " << engine.Now() << " ms";
    }
    EXPECT_LE(At(0).X, startX - 3) << "the held direction repeated";
    // Let go, the figure stays where it is.
    pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    engine.Advance(4);
    const int stoppedAt = At(0).X;
    engine.Advance(400);
    EXPECT_EQ(At(0).X, stoppedAt);
}

TEST_F(PadRig, StickInsideTheDeadZoneDoesNothing)
{
    Plug(1);
    Start(1);
    const int startX = At(0).X;
    pads[0]->Lean(SDL_CONTROLLER_AXIS_LEFTX, -TGamepads::StickPress);
    engine.Advance(400);
    EXPECT_EQ(At(0).X, startX) << "at the edge of the dead zone";

    // Past it the stick steps; coming back a little keeps it held, into the dead zone lets go.
    pads[0]->Lean(SDL_CONTROLLER_AXIS_LEFTX, -TGamepads::StickPress - 1);
    engine.Advance(4);
    EXPECT_EQ(At(0).X, startX - 1);
    pads[0]->Lean(SDL_CONTROLLER_AXIS_LEFTX, -TGamepads::StickRelease);
    engine.Advance(200);
    EXPECT_EQ(At(0).X, startX - 2) << "still held: the first repeat came";
    pads[0]->Lean(SDL_CONTROLLER_AXIS_LEFTX, -TGamepads::StickRelease + 1);
    engine.Advance(400);
    EXPECT_EQ(At(0).X, startX - 2);
}

TEST_F(PadRig, StartPausesAndResumesAndBackGoesToTheMenu)
{
    Plug(1);
    Start(1);
    Tap(0, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(session.PlayState(), psPaused);
    Tap(0, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(session.PlayState(), psPlaying);
    Tap(0, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(session.PlayState(), psMenu);
    EXPECT_EQ(session.GameStage(), gmActive) << "kept for Continue";
}

TEST_F(PadRig, PausingLetsGoOfHeldButtonsUntilPressedAgain)
{
    Plug(1);
    Start(1);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    control.Poll();
    const int pressedX = At(0).X;
    session.TogglePause();
    session.TogglePause();
    engine.Advance(400);
    EXPECT_EQ(At(0).X, pressedX) << "the held button no longer repeats";
    pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    control.Poll();
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(At(0).X, pressedX + 1);
}

TEST_F(PadRig, PadLostInAGamePausesAndSaysWhose)
{
    Plug(2);
    Start(2);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    control.Poll();
    pads[1]->Detach();
    control.Poll();
    EXPECT_EQ(session.PlayState(), psPaused);
    EXPECT_EQ(lost, std::vector<int>{1});
    EXPECT_EQ(control.Pads().Count(), 1);

    // A pad plugged in again takes the free slot, and steers that player again.
    session.TogglePause();
    pads.push_back(std::make_unique<TVirtualPad>());
    control.Poll();
    const FigureAt before = At(1);
    pads.back()->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    control.Poll();
    EXPECT_EQ(At(1).X, before.X + 1);
}

TEST_F(PadRig, PadLostAtTheMenuIsNoNews)
{
    Plug(1);
    pads[0]->Detach();
    control.Poll();
    EXPECT_TRUE(lost.empty());
    EXPECT_EQ(control.Pads().Count(), 0);
}

TEST_F(PadRig, TwoPadsSteerTwoPlayersApartWhileKeysAreHeld)
{
    Plug(2);
    Start(2);
    const FigureAt right = At(0);
    const FigureAt left = At(1);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    control.Poll();
    // Meanwhile player 1 turns on the keyboard.
    keys.KeyDown(vk::Up);
    engine.Advance(200);
    EXPECT_EQ(At(0).X, right.X + 2);
    EXPECT_NE(At(0).State, right.State);
    EXPECT_EQ(At(1).X, left.X - 2);
    EXPECT_EQ(At(1).State, left.State);

    // One pad lets go; the other goes on.
    pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    engine.Advance(80);
    EXPECT_EQ(At(0).X, right.X + 2);
    EXPECT_EQ(At(1).X, left.X - 3);
}

TEST_F(PadRig, SwappedPadsSteerTheOtherPlayers)
{
    Plug(2);
    TPadAssignment swapped;
    swapped.Pads = {TPlayerPad::Second, TPlayerPad::First};
    control.Play().SetAssignment(swapped);
    Start(2);
    const FigureAt right = At(0);
    const FigureAt left = At(1);
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(At(1).X, left.X - 1);
    Tap(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(At(0).X, right.X + 1);
}

TEST_F(PadRig, AgainstTheComputerEitherPadSteersThePersonOnly)
{
    Plug(2);
    ASSERT_TRUE(session.StartComputerGame(0, 0));
    control.SetInGame(true);
    const int person = MaxPlayers - 1 - ComputerGlass;
    // No time passes, so the computer does not move either.
    const FigureAt mine = At(person);
    const FigureAt its = At(ComputerGlass);
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Tap(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Tap(1, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(At(person).X, mine.X - 2);
    EXPECT_NE(At(person).State, mine.State);
    EXPECT_EQ(At(ComputerGlass), its);

    // The pad of the computer's player was the person's: losing it pauses the person's game.
    pads[1]->Detach();
    control.Poll();
    EXPECT_EQ(session.PlayState(), psPaused);
    EXPECT_EQ(lost, std::vector<int>{person});
}

// SDL adds entries to its list of controller mappings for every pad plugged in, and keeps them
// until its controller support stops: the last pad gone stops it, the next pad starts it again,
// so that a pad plugged in and out all day costs nothing.
TEST_F(PadRig, PadsPluggedInAndOutLeaveNothingBehindInSdl)
{
    int mappings = -1;
    for (int round = 1; round <= 4; ++round) {
        Plug(1);
        if (round == 1)
            mappings = SDL_GameControllerNumMappings();
        EXPECT_EQ(SDL_GameControllerNumMappings(), mappings) << "with pad " << round;
        pads.clear();
        control.Poll();
        EXPECT_FALSE(control.Pads().IsOpen()) << "after pad " << round;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0u);

        // The next pad shows in the device folder, and SDL starts again.
        test::ShowPadDevice(Folders(devices).InputClasses, Folders(devices).Input, round);
        ASSERT_TRUE(QTest::qWaitFor([this] { return control.Pads().IsOpen(); }));
    }
    Plug(1);
    Start(1);
    const FigureAt before = At(0);
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(At(0).X, before.X - 1) << "the pad after them steers";
}

TEST_F(PadRig, PadsAreReadOnlyWhileTheyMatter)
{
    EXPECT_EQ(control.PollInterval(), 0) << "no pad, no reading";
    // The device folder changed: a pad may be coming, but for a few seconds only.
    control.Search();
    EXPECT_EQ(control.PollInterval(), TGamepadControl::SearchPollInterval);
    engine.Advance(TGamepadControl::SearchPollInterval * TGamepadControl::SearchPolls);
    EXPECT_EQ(control.PollInterval(), 0);

    Plug(1);
    EXPECT_EQ(control.PollInterval(), TGamepadControl::MenuPollInterval);
    Start(1);
    EXPECT_EQ(control.PollInterval(), TGamepadControl::GamePollInterval);
    EXPECT_LE(1000 / TGamepadControl::GamePollInterval, 250);
    control.SetActive(false);
    EXPECT_EQ(control.PollInterval(), 0) << "another program has the keyboard";
    control.SetActive(true);
    pads[0]->Detach();
    control.Poll();
    EXPECT_EQ(control.PollInterval(), 0);
}

TEST_F(PadRig, PadSupportStartsOnlyOnceAPadShows)
{
    QTemporaryDir others;
    const TPadFolders folders = Folders(others);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folders.Input)));
    TGamepadControl lazy(session);
    lazy.Open(folders);
    lazy.SetActive(true);
    EXPECT_FALSE(lazy.Pads().IsOpen()) << "no pad at the start";

    // A keyboard comes: a node, and no pad among the input classes.
    std::ofstream(std::filesystem::path(folders.Input) / "event0");
    QCoreApplication::processEvents();
    EXPECT_FALSE(lazy.Pads().IsOpen()) << "a keyboard";

    test::ShowPadDevice(folders.InputClasses, folders.Input, 1);
    ASSERT_TRUE(QTest::qWaitFor([&lazy] { return lazy.Pads().IsOpen(); })) << "a pad";
    EXPECT_EQ(lazy.PollInterval(), TGamepadControl::SearchPollInterval) << "it is looked for";
}

TEST_F(PadRig, NewDeviceNodesAreNoticedWithoutReading)
{
    QTemporaryDir others;
    ASSERT_TRUE(others.isValid());
    const TPadFolders folders = Folders(others);
    // A pad is there already, seen before SDL starts.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folders.InputClasses + "/js0")));
    const QString input = QString::fromStdString(folders.Input);
    TGamepadControl watched(session);
    watched.Open(folders);
    ASSERT_TRUE(watched.Pads().IsOpen());
    watched.SetActive(true);
    EXPECT_EQ(watched.PollInterval(), 0);
    const auto searching = [&watched] {
        return QTest::qWaitFor(
            [&watched] { return watched.PollInterval() == TGamepadControl::SearchPollInterval; });
    };

    // The input folder comes, then a node in it.
    ASSERT_TRUE(QDir().mkdir(input));
    EXPECT_TRUE(searching()) << "the folder made";
    engine.Advance(TGamepadControl::SearchPollInterval * TGamepadControl::SearchPolls);
    ASSERT_EQ(watched.PollInterval(), 0);
    QFile node(input + QStringLiteral("/event7"));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    EXPECT_TRUE(searching()) << "a node made";
}

TEST_F(PadRig, OpeningStartsNoThread)
{
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QStringList before = threads();
    TGamepads more;
    ASSERT_TRUE(more.Open());
    more.Update();
    EXPECT_EQ(threads(), before);
}

TEST(PadAssignment, GivesEachPadItsPlayer)
{
    struct Case
    {
        TPlayerPad first, second;
        int players, slot, player;
    };
    using enum TPlayerPad;
    const Case cases[] = {
        {First, Second, 2, 0, 0},
        {First, Second, 2, 1, 1},
        {First, Second, 2, 2, -1},
        {Second, First, 2, 0, 1},
        {Second, First, 2, 1, 0},
        {None, First, 2, 0, 1},
        {None, First, 2, 1, -1},
        {None, Second, 1, 0, 0}, // a one-player game: every pad steers the player
        {First, Second, 1, 1, 0},
        {First, Second, 2, -1, -1},
    };
    for (const Case &c : cases) {
        TPadAssignment assignment;
        assignment.Pads = {c.first, c.second};
        EXPECT_EQ(assignment.PlayerOf(c.slot, c.players), c.player)
            << int(c.first) << " " << int(c.second) << " players " << c.players << " slot "
            << c.slot;
    }
}

TEST(PadAssignment, KeepsOnlyWhatMakesSense)
{
    struct Case
    {
        std::optional<int> first, second;
        TPlayerPad loadedFirst, loadedSecond;
    };
    using enum TPlayerPad;
    const Case cases[] = {
        {std::nullopt, std::nullopt, First, Second},
        {1, 0, Second, First},
        {2, 0, None, First},
        {2, 2, None, None},
        {3, 0, First, First}, // out of range: its default, which then clashes
        {-1, 1, First, Second},
        {0, 0, First, Second}, // one pad for both: the whole default
    };
    for (const Case &c : cases) {
        TMemorySettingsStore store;
        if (c.first)
            store.WriteInt(GamepadsKeyPath, "Player1", *c.first);
        if (c.second)
            store.WriteInt(GamepadsKeyPath, "Player2", *c.second);
        const TPadAssignment loaded = TPadAssignment::Load(store);
        const TPadAssignment wanted{{c.loadedFirst, c.loadedSecond}};
        EXPECT_EQ(loaded, wanted.Valid() ? wanted : TPadAssignment{})
            << c.first.value_or(99) << " " << c.second.value_or(99);
    }
    TMemorySettingsStore store;
    const TPadAssignment swapped{{Second, First}};
    ASSERT_TRUE(swapped.Store(store));
    EXPECT_EQ(TPadAssignment::Load(store), swapped);
    store.SetWritesRefused(true);
    EXPECT_FALSE(TPadAssignment{}.Store(store));
}

} // namespace
} // namespace zorblet
