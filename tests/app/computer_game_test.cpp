// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game against the computer from the main window: the choice on the menu, the skill taken
// from the settings, the names on the glasses, and the kept game that comes back against the
// computer.

#include "window_fixture.h"

#include "app/trismain.h"

#include "model/computer_player.h"
#include "model/records.h"
#include "model/top_list.h"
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

TEST_F(ComputerGameWindow, TheChoiceIsKeptWithTheTypeAndLevelAndABadOneFallsBack)
{
    window->show();
    SetChoice(true);
    Choose("radType", 1);
    Choose("radLevel", 2);
    window->close();
    window.reset();
    Open();
    window->show();
    EXPECT_TRUE(Find<QCheckBox>("chkComputer")->isChecked());
    EXPECT_EQ(Find<TRadioGroup>("radType")->ItemIndex(), 1);
    EXPECT_EQ(Find<TRadioGroup>("radLevel")->ItemIndex(), 2);
    Click("btnTwoPlayers");
    EXPECT_NE(window->Session().Computer(), nullptr) << "the next game is against it";
    window->close();
    window.reset();

    // What the file holds after the level: 1 is the computer, anything else or nothing people.
    TTopLists lists;
    std::int32_t type = -1;
    std::int32_t level = -1;
    bool computer = false;
    ASSERT_EQ(LoadHallOfFame(HallOfFameFile(), lists, type, level, &computer).Status,
              THallOfFameRead::Read);
    ASSERT_TRUE(computer);
    std::vector<std::uint8_t> bytes = ReadWholeFile(HallOfFameFile());
    struct Case
    {
        const char *name;
        std::vector<std::uint8_t> tail; // in place of the last four bytes
        bool checked;
    };
    const Case cases[] = {
        {"one", {1, 0, 0, 0}, true},
        {"zero", {0, 0, 0, 0}, false},
        {"two", {2, 0, 0, 0}, false},
        {"negative", {0xff, 0xff, 0xff, 0xff}, false},
        {"huge", {1, 0, 0, 1}, false},
        {"cut short", {1, 0}, false},
        {"none, as older programs write", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> file(bytes.begin(), bytes.end() - 4);
        file.insert(file.end(), c.tail.begin(), c.tail.end());
        WriteWholeFile(HallOfFameFile(), file);
        Open();
        window->show();
        EXPECT_EQ(Find<QCheckBox>("chkComputer")->isChecked(), c.checked);
        EXPECT_EQ(Find<TRadioGroup>("radType")->ItemIndex(), 1) << "the type is read still";
        EXPECT_EQ(Find<TRadioGroup>("radLevel")->ItemIndex(), 2);
        EXPECT_TRUE(shown.empty()) << "a choice that cannot be read is no damage to tell";
        window.reset();
    }
}

} // namespace
} // namespace zorblet
