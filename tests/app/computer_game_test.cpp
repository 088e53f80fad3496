// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game against the computer from the main window: the choice on the menu, the skill taken
// from the settings, the names on the glasses, and the kept game that comes back against the
// computer.

#include "window_fixture.h"

#include "app/trismain.h"

#include "model/computer_player.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "ui/Wall.h"
#include "ui/settings/computer_page.h"
#include "ui/glass.h"
#include "ui/radio_group.h"
#include "ui/settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QTest>

namespace zorblet {
namespace {

// The main window on virtual time; every figure is a line.
class ComputerGameWindow : public test::WindowTest
{
protected:
    ComputerGameWindow() { Open(); }
    ~ComputerGameWindow() override { window.reset(); }

    void Open()
    {
        TMainWindowOptions options = Options();
        // The settings dialog: the test's choice of skill on the computer's page, then OK.
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            TComputerPage *page = nullptr;
            for (int i = 0; i < dialog.PageCount() && !page; ++i)
                page = dynamic_cast<TComputerPage *>(dialog.Page(i));
            if (!page)
                return int(QDialog::Rejected);
            shownSkill = page->radComputerSkill->ItemIndex();
            QTest::mouseClick(page->radComputerSkill->Button(chosenSkill), Qt::LeftButton);
            dialog.accept();
            return dialog.result();
        };
        window = std::make_unique<TfrmMain>(options);
    }

    // The player ticks the choice beside "Two players" and starts a game for two.
    void StartAgainstTheComputer()
    {
        SetChoice(true);
        Click("btnTwoPlayers");
    }
    void SetChoice(bool checked)
    {
        auto *choice = Find<QCheckBox>("chkComputer");
        if (choice->isChecked() != checked)
            Click("chkComputer");
        ASSERT_EQ(choice->isChecked(), checked);
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    int chosenSkill = 0;
    // The skill the computer's page showed when the dialog opened; -1 while it has not.
    int shownSkill = -1;
};

TEST_F(ComputerGameWindow, TwoPlayersWithTheChoiceStartsAGameAgainstTheStoredSkill)
{
    WriteComputerSkill(settings, TComputerSkill::Hard);
    StartAgainstTheComputer();
    const TComputerPlayer *computer = window->Session().Computer();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->Player(), ComputerGlass);
    EXPECT_EQ(computer->Skill(), TComputerSkill::Hard);
    EXPECT_TRUE(computer->Active());
    EXPECT_EQ(window->Player(0).Name, "Игрок");
    EXPECT_EQ(window->Player(ComputerGlass).Name, "Компьютер");
    EXPECT_TRUE(window->Player(ComputerGlass).Panel->isVisibleTo(window.get()));
    // Within a few seconds its first line is placed and fixed; the person's is still falling.
    engine.Advance(5000);
    EXPECT_GE(Glass(ComputerGlass).Figures, 1);
    EXPECT_EQ(Glass(0).Figures, 0);
}

TEST_F(ComputerGameWindow, TheSkillChosenInTheSettingsPlaysTheNextGame)
{
    chosenSkill = static_cast<int>(TComputerSkill::Easy);
    Click("btnSettings");
    EXPECT_EQ(shownSkill, static_cast<int>(DefaultComputerSkill));
    EXPECT_EQ(ReadComputerSkill(settings), TComputerSkill::Easy);
    StartAgainstTheComputer();
    ASSERT_NE(window->Session().Computer(), nullptr);
    EXPECT_EQ(window->Session().Computer()->Skill(), TComputerSkill::Easy);
}

TEST_F(ComputerGameWindow, TwoPlayersWithoutTheChoiceIsAGameOfPeople)
{
    StartAgainstTheComputer();
    Tap(Qt::Key_Escape);
    ASSERT_TRUE(Shows("pnlMenu"));
    SetChoice(false);
    Click("btnTwoPlayers");
    EXPECT_EQ(window->Session().Computer(), nullptr);
    EXPECT_EQ(window->Player(1).Name, "Игрок слева");
}

TEST_F(ComputerGameWindow, TheChoiceFitsAndExplainsItselfInEitherLanguage)
{
    window->show();
    const QCheckBox &choice = *Find<QCheckBox>("chkComputer");
    for (bool english : {false, true}) {
        ChooseLanguage(english);
        EXPECT_LE(choice.sizeHint().width(), choice.width()) << choice.text().toStdString();
        EXPECT_FALSE(choice.toolTip().isEmpty());
        // Clear of the choice groups above and below it.
        EXPECT_FALSE(choice.geometry().intersects(Find<QWidget>("radType")->geometry()));
        EXPECT_FALSE(choice.geometry().intersects(Find<QWidget>("radLevel")->geometry()));
    }
    EXPECT_EQ(choice.text(), "Against the computer");
}

TEST_F(ComputerGameWindow, AGameKeptAtTheEndComesBackAgainstTheComputer)
{
    StartAgainstTheComputer();
    engine.Advance(3000);
    window->close();
    window.reset();
    Open();
    const TComputerPlayer *computer = window->Session().Computer();
    ASSERT_NE(computer, nullptr);
    // It waits at the menu with the game, and plays on at Continue.
    EXPECT_FALSE(computer->Active());
    Click("btnContinueGame");
    EXPECT_TRUE(window->Session().Computer()->Active());
}

} // namespace
} // namespace zorblet
