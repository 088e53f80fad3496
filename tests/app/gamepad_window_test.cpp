// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pads in the main window and its dialogs: moving through the menu and pressing its
// buttons, cancelling, the name dialog that keeps the keyboard, and the message of a pad lost.

#include "../ui/dialog_runner.h"
#include "../virtual_pad.h"
#include "window_fixture.h"

#include "app/gamepad_control.h"
#include "app/pad_navigation.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_timer_engine.h"
#include "ui/NameEdit.h"
#include "ui/settings/gamepad_page.h"
#include "ui/image.h"
#include "ui/settings/keys_page.h"
#include "ui/radio_group.h"
#include "ui/settings/settings_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace zorblet {
namespace {

using test::TVirtualPad;
using ::testing::HasSubstr;

// The window with its pads read on the virtual timer, and folders of input devices of its own
// where the test shows each pad it plugs as the system would.
class PadWindow : public test::WindowTest
{
protected:
    PadWindow()
    {
        QDir(directory.path()).mkdir(QStringLiteral("input"));
        TMainWindowOptions options = Options();
        options.InputFolder = Path("input");
        options.InputClassFolder = Path("classes");
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            return inSettings ? inSettings(dialog) : int(QDialog::Rejected);
        };
        window = std::make_unique<TfrmMain>(options);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The pads are looked for once the window is shown.
        QCoreApplication::processEvents();
    }
    ~PadWindow() override
    {
        pads.clear();
        window.reset();
    }

    // Pads plugged in: their device nodes appear, and the window finds them.
    void Plug(int count)
    {
        for (int i = 0; i < count; ++i) {
            pads.push_back(std::make_unique<TVirtualPad>());
            test::ShowPadDevice(Path("classes").toStdString(), Path("input").toStdString(), ++nodes);
        }
        ASSERT_TRUE(
            QTest::qWaitFor([this, count] { return window->Gamepads().Pads().Count() == count; }));
    }
    // The time until the pads are read next goes by.
    void Read() { engine.Advance(window->Gamepads().PollInterval()); }
    void Tap(int pad, SDL_GameControllerButton button)
    {
        pads[static_cast<std::size_t>(pad)]->Press(button);
        Read();
        pads[static_cast<std::size_t>(pad)]->Release(button);
        Read();
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    // What the player does in the settings dialog; it gives how the dialog ended.
    std::function<int(TdlgSettings &)> inSettings;
    std::vector<std::unique_ptr<TVirtualPad>> pads;
    int nodes = 0;
};

TEST_F(PadWindow, PadSupportStartsOnlyWhenAPadComes)
{
    EXPECT_FALSE(window->Gamepads().Pads().IsOpen());
    Plug(1);
    EXPECT_TRUE(window->Gamepads().Pads().IsOpen());
}

TEST_F(PadWindow, MenuMovesTheFocusAndPressesTheFocusedButton)
{
    Plug(1);
    auto *onePlayer = Find<QPushButton>("btnOnePlayer");
    auto *twoPlayers = Find<QPushButton>("btnTwoPlayers");
    onePlayer->setFocus();
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(twoPlayers->hasFocus());
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_UP);
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(Shows("btnExit"));
    EXPECT_FALSE(onePlayer->hasFocus()) << "up from the first goes round to the last";
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Tap(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_TRUE(twoPlayers->hasFocus());

    Tap(0, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(window->Session().PlayerCount(), 2);
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_TRUE(window->KeysBound());

    // In the game Back is Escape, and at the menu B goes on as Escape does there.
    Tap(0, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(window->Session().PlayState(), psMenu);
    Tap(0, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
}

// B and Back close the hall of fame, as Escape does, and the menu comes back.
TEST_F(PadWindow, CancelOnTheHallOfFameGoesBackToTheMenu)
{
    Plug(1);
    for (const SDL_GameControllerButton button :
         {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        SCOPED_TRACE(button);
        Click("btnHallOfFame");
        ASSERT_TRUE(Shows("pnlHighScores"));
        Tap(0, button);
        EXPECT_FALSE(Shows("pnlHighScores"));
        EXPECT_TRUE(Shows("pnlMenu"));
        EXPECT_EQ(window->Session().PlayState(), psMenu);
    }
}

TEST_F(PadWindow, SettingsPageChoiceSteersTheNextGameOnceAccepted)
{
    Plug(2);
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "cancelled");
        TGamepadPage *page = nullptr;
        QString title;
        inSettings = [&page, &title, accepted](TdlgSettings &dialog) {
            for (int i = 0; i < dialog.PageCount(); ++i) {
                if ((page = dynamic_cast<TGamepadPage *>(dialog.Page(i)))) {
                    title = dialog.tabSettings->tabText(i);
                    break;
                }
            }
            if (!page)
                return int(QDialog::Rejected);
            // Player 1 takes the second pad, player 2 the first.
            test::Click(page->radPlayer1Pad->Button(1));
            test::Click(page->radPlayer2Pad->Button(0));
            if (!accepted)
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        };
        Click("btnSettings");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(title, QStringLiteral("Геймпады"));

        Click("btnTwoPlayers");
        const int right = Falling(0).X;
        const int left = Falling(1).X;
        Tap(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        EXPECT_EQ(Falling(0).X, accepted ? right : right - 1);
        EXPECT_EQ(Falling(1).X, accepted ? left - 1 : left);
        Tap(0, SDL_CONTROLLER_BUTTON_BACK);
    }
}

TEST_F(PadWindow, HeldButtonsRepeatAsTheirPlayersKeysOnceTheSettingsChange)
{
    ScopedRandomSource squares{[] { return 6u; }};
    Plug(2);
    inSettings = [](TdlgSettings &dialog) {
        auto *keys = dynamic_cast<TKeysPage *>(dialog.Page(0));
        if (!keys)
            return int(QDialog::Rejected);
        // Player 1 repeats at 100 ms and then every 40; player 2 first at 300 ms.
        keys->findChild<QSpinBox *>("spnFirstDelay1")->setValue(100);
        keys->findChild<QSpinBox *>("spnRepeatPeriod1")->setValue(40);
        keys->findChild<QSpinBox *>("spnFirstDelay2")->setValue(300);
        dialog.accept();
        return dialog.result();
    };
    Click("btnSettings");
    Click("btnTwoPlayers");
    Falling(0).MoveTo(6, 10);
    Falling(1).MoveTo(6, 10);
    pads[0]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pads[1]->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Read();
    const int pressed = engine.Now();
    const struct
    {
        int time, right, left;
    } steps[] = {{99, 5, 5}, {100, 4, 5}, {140, 3, 5}, {180, 2, 5}, {299, 2, 5}, {300, 2, 4}};
    for (const auto &step : steps) {
        engine.Advance(pressed + step.time - engine.Now());
        SCOPED_TRACE(step.time);
        EXPECT_EQ(Falling(0).X, step.right);
        EXPECT_EQ(Falling(1).X, step.left);
        // Player 1's figure stays clear of the wall.
        if (step.time == 180)
            pads[0]->Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
}

TEST_F(PadWindow, LostPadIsToldWithItsPlayersName)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        if (english)
            ChooseLanguage(true);
        shown.clear();
        pads.clear();
        Read();
        Plug(2);
        Click("btnTwoPlayers");
        pads[1]->Detach();
        Read();
        EXPECT_EQ(window->Session().PlayState(), psPaused);
        QApplication::processEvents();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_THAT(shown[0].Text,
                    HasSubstr(english ? "Left Player: the gamepad was disconnected"
                                      : "Игрок слева: геймпад отключён"));
        window->Session().Escape();
    }
}

TEST_F(PadWindow, NameDialogKeepsTheKeyboardFocus)
{
    // The dialog's first moments pass on real time, as in the program.
    QtTimerEngine timers;
    ScopedTimerEngine installed(timers);
    for (const auto &[button, result] : {std::pair{TPadButton::A, int(QDialog::Accepted)},
                                         std::pair{TPadButton::B, int(QDialog::Rejected)}}) {
        TdlgEnterName dialog;
        dialog.Propose(QStringLiteral("Ann"));
        const int ended = test::ExecWith(dialog, [&dialog, button] {
            // The dialog takes nothing in its first moments.
            QTest::qWait(TdlgEnterName::SettleTime + 50);
            ASSERT_TRUE(dialog.edtName->hasFocus());
            for (const TPadButton direction :
                 {TPadButton::Down, TPadButton::Right, TPadButton::Up, TPadButton::Left})
                EXPECT_TRUE(NavigateWithPad(direction));
            EXPECT_TRUE(dialog.edtName->hasFocus());
            NavigateWithPad(button);
        });
        EXPECT_EQ(ended, result);
        if (result == QDialog::Accepted) {
            EXPECT_EQ(dialog.Name(), QStringLiteral("Ann"));
        }
    }
}

TEST_F(PadWindow, MessageBoxButtonsAreReachedAndPressed)
{
    QMessageBox box(QMessageBox::Question,
                    QStringLiteral("Zorblet"),
                    QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    const int ended = test::ExecWith(box, [&box] {
        ASSERT_TRUE(box.button(QMessageBox::Yes)->hasFocus());
        NavigateWithPad(TPadButton::Right);
        EXPECT_TRUE(box.button(QMessageBox::No)->hasFocus());
        NavigateWithPad(TPadButton::A);
    });
    EXPECT_EQ(ended, QMessageBox::No);
}

TEST_F(PadWindow, SettingsPageChoicesAreMadeWithThePad)
{
    QDialog dialog;
    auto *page = new TGamepadPage(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(page);
    const int ended = test::ExecWith(dialog, [page] {
        page->radPlayer1Pad->Button(0)->setFocus();
        // To player 1's "no pad", and take it.
        NavigateWithPad(TPadButton::Right);
        NavigateWithPad(TPadButton::Right);
        EXPECT_TRUE(page->radPlayer1Pad->Button(2)->hasFocus());
        NavigateWithPad(TPadButton::A);
        EXPECT_EQ(page->Assignment(), (TPadAssignment{{TPlayerPad::None, TPlayerPad::Second}}));
        NavigateWithPad(TPadButton::B);
    });
    EXPECT_EQ(ended, QDialog::Rejected);
}

} // namespace
} // namespace zorblet
