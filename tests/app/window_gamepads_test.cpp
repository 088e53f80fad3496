// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The gamepads' wiring of the main window on its own: SDL's virtual pads, a session of two bare
// glasses on virtual time, the settings and the language in memory, and what the window would
// do recorded.

#include "../virtual_pad.h"

#include "app/gamepad_control.h"
#include "app/language_control.h"
#include "app/window_gamepads.h"
#include "model/figs.h"
#include "model/game_glass.h"
#include "model/play_session.h"
#include "platform/core/message.h"
#include "platform/core/pad_assignment.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace zorblet {
namespace {

using test::TVirtualPad;
using ::testing::HasSubstr;

class WindowGamepads : public testing::Test
{
protected:
    WindowGamepads()
    {
        LoadStringTableFromResource();
        language.Load();
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
    }
    ~WindowGamepads() override
    {
        gamepads.reset();
        pads.clear();
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, nullptr);
    }

    // The room as the window makes it, once the settings hold what the test put there; it
    // finds the pads once the event loop runs, and reads them while the program is active.
    void Make()
    {
        gamepads = std::make_unique<TWindowGamepads>(session, language, settings);
        gamepads->DialogOpen = [this] { return dialogOpen; };
        gamepads->OnCancel = [this] { ++cancels; };
        gamepads->PlayerName = [](int player) {
            return player == 0 ? QStringLiteral("Ann") : QStringLiteral("Bob");
        };
        const std::filesystem::path root = devices.path().toStdString();
        test::ShowPadDevice(root / "classes", root / "input", 0);
        gamepads->Open(devices.filePath(QStringLiteral("input")),
                       devices.filePath(QStringLiteral("classes")));
        QCoreApplication::processEvents();
        ASSERT_TRUE(gamepads->Control().Pads().IsOpen());
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
    }
    void Plug(int count)
    {
        for (int i = 0; i < count; ++i)
            pads.push_back(std::make_unique<TVirtualPad>());
        gamepads->Control().Poll();
        ASSERT_EQ(gamepads->Control().Pads().Count(), count);
        EXPECT_GT(gamepads->Control().PollInterval(), 0) << "read while the program is active";
    }
    void Tap(SDL_GameControllerButton button)
    {
        pads[0]->Press(button);
        gamepads->Control().Poll();
        pads[0]->Release(button);
        gamepads->Control().Poll();
    }

    QTemporaryDir devices;
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    TMemorySettingsStore settings;
    TLanguageControl language{settings};
    std::vector<MessageRequest> shown;
    ScopedMessageHandler messages{[this](const MessageRequest &request) {
        shown.push_back(request);
        return MessageResult::Ok;
    }};
    bool dialogOpen = false;
    int cancels = 0;
    std::unique_ptr<TWindowGamepads> gamepads;
    std::vector<std::unique_ptr<TVirtualPad>> pads;
};

TEST_F(WindowGamepads, WhichPadSteersWhomComesFromTheSettings)
{
    const TPadAssignment swapped{{TPlayerPad::Second, TPlayerPad::First}};
    ASSERT_TRUE(swapped.Store(settings));
    Make();
    EXPECT_EQ(gamepads->Play().Assignment(), swapped);
}

// A pad steers the game only while one is shown with no dialog over it; otherwise it moves
// through the controls, and B that no control takes cancels what the window shows.
struct SteeringCase
{
    const char *name;
    bool inGame;
    bool dialogOpen;
    bool steers;
};

TEST_F(WindowGamepads, PadSteersOnlyAGameWithNoDialogOverIt)
{
    Make();
    Plug(1);
    ASSERT_TRUE(session.StartGame(1, 0, 0));
    for (const SteeringCase &c : {SteeringCase{"at the menu", false, false, false},
                                  SteeringCase{"in a game", true, false, true},
                                  SteeringCase{"a dialog over the game", true, true, false}}) {
        SCOPED_TRACE(c.name);
        gamepads->SetInGame(c.inGame);
        dialogOpen = c.dialogOpen;
        cancels = 0;
        TFig &falling = glasses[0].FallingFigures->Items(0);
        falling.MoveTo(6, 10);
        Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        Tap(SDL_CONTROLLER_BUTTON_B);
        EXPECT_EQ(falling.X, c.steers ? 5 : 6);
        EXPECT_EQ(cancels, c.steers ? 0 : 1);
    }
}

TEST_F(WindowGamepads, LostPadIsToldOnceThePadsAreReadWithItsPlayersName)
{
    Make();
    Plug(2);
    ASSERT_TRUE(session.StartGame(2, 0, 0));
    gamepads->SetInGame(true);
    pads[1]->Detach();
    gamepads->Control().Poll();
    EXPECT_EQ(session.PlayState(), psPaused);
    EXPECT_TRUE(shown.empty()) << "the pads are read to the end first";
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("Bob: геймпад отключён"));
    EXPECT_EQ(shown[0].Icon, MessageIcon::Warning);
    EXPECT_EQ(shown[0].Caption, language.Text(1).toStdString());
}

} // namespace
} // namespace zorblet
