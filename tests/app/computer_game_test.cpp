// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game against the computer from the main window: the choice on the menu, the skill taken
// from the settings, the names on the glasses, and the kept game that comes back against the
// computer.

#include "../label_fits.h"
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
#include "ui/paint_box.h"
#include "ui/radio_group.h"
#include "ui/settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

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

struct OwnersCase
{
    const char *name;
    int players;
    bool computer;
    bool english;
    const char *first; // over player 1's glass, on the right; empty for none
    const char *second;
};

void PrintTo(const OwnersCase &c, std::ostream *out)
{
    *out << c.name;
}

class OwnerCaptions : public ComputerGameWindow, public testing::WithParamInterface<OwnersCase>
{
};

// Over each glass of a game for two, a small caption says whose it is, in the language of the
// moment, also after the language changes during the game.
TEST_P(OwnerCaptions, SayWhoseEachGlassIs)
{
    const OwnersCase &c = GetParam();
    ChooseLanguage(!c.english);
    SetChoice(c.computer);
    Click(c.players == 1 ? "btnOnePlayer" : "btnTwoPlayers");
    Tap(Qt::Key_Escape);
    ChooseLanguage(c.english);
    Click("btnContinueGame");
    for (int i = 0; i < MaxPlayers; ++i) {
        SCOPED_TRACE(i);
        const QString expected = QString::fromUtf8(i == 0 ? c.first : c.second);
        const QLabel *caption = window->Player(i).OwnerLabel;
        EXPECT_EQ(caption->isVisibleTo(window.get()), !expected.isEmpty());
        if (expected.isEmpty())
            continue;
        EXPECT_EQ(caption->text(), expected);
        EXPECT_TRUE(test::LabelFits(*caption));
        const QRect glass(window->Player(i).GlassBox->geometry());
        EXPECT_LE(caption->geometry().bottom(), glass.top()) << "above the glass";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games,
    OwnerCaptions,
    testing::Values(OwnersCase{"OnePlayer", 1, false, false, "", ""},
                    OwnersCase{"People", 2, false, false, "Игрок 1", "Игрок 2"},
                    OwnersCase{"PeopleEnglish", 2, false, true, "Player 1", "Player 2"},
                    OwnersCase{"Computer", 2, true, false, "Вы", "Компьютер"},
                    OwnersCase{"ComputerEnglish", 2, true, true, "You", "Computer"}),
    [](const auto &info) { return std::string(info.param.name); });

struct WinnerCase
{
    const char *name;
    int computerScore; // its game over first at this score; -1 while it still plays
    int personScore;
    bool english;
    const char *person; // under the person's game-over picture; empty for nothing
    const char *computer;
};

void PrintTo(const WinnerCase &c, std::ostream *out)
{
    *out << c.name;
}

class MatchWinner : public ComputerGameWindow, public testing::WithParamInterface<WinnerCase>
{
};

// The person's game over ends the match: the computer stops, both game-over pictures show, the
// winner's says so, and Escape and a click go on as after a game for two.
TEST_P(MatchWinner, IsShownWhenThePersonsGameEnds)
{
    const WinnerCase &c = GetParam();
    ChooseLanguage(c.english);
    StartAgainstTheComputer();
    engine.Advance(3000);
    if (c.computerScore >= 0)
        EndGame(ComputerGlass, c.computerScore);
    EndGame(0, c.personScore);
    EXPECT_EQ(Glass(ComputerGlass).GameState, gsStopped);
    const auto shown = [this] {
        std::vector<QString> results;
        for (int i = 0; i < MaxPlayers; ++i) {
            EXPECT_TRUE(window->Player(i).GameOverPanel->isVisibleTo(window.get())) << i;
            const QLabel *result = window->Player(i).ResultLabel;
            results.push_back(result->isVisibleTo(window.get()) ? result->text() : QString());
            if (!result->text().isEmpty()) {
                EXPECT_TRUE(test::LabelFits(*result));
            }
        }
        return results;
    };
    const std::vector<QString> expected{QString::fromUtf8(c.person),
                                        QString::fromUtf8(c.computer)};
    EXPECT_EQ(shown(), expected);
    const int figures = Glass(ComputerGlass).Figures;
    engine.Advance(20'000);
    EXPECT_EQ(Glass(ComputerGlass).Figures, figures) << "the computer plays no more";

    Tap(Qt::Key_Escape);
    EXPECT_TRUE(Shows("pnlMenu"));
    Click("btnContinueGame");
    EXPECT_EQ(shown(), expected) << "back to the same end";
    Click("imgGameOver2");
    EXPECT_TRUE(Shows("pnlMenu"));
    EXPECT_FALSE(window->Player(0).Panel->isVisibleTo(window.get()));
    // The next match starts with no winner.
    StartAgainstTheComputer();
    for (int i = 0; i < MaxPlayers; ++i)
        EXPECT_FALSE(window->Player(i).ResultLabel->isVisibleTo(window.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Ends,
    MatchWinner,
    testing::Values(WinnerCase{"ComputerPlaysOn", -1, 900, false, "", "Победитель!"},
                    WinnerCase{"ComputerPlaysOnEnglish", -1, 900, true, "", "Winner!"},
                    WinnerCase{"HigherScore", 100, 300, false, "Победитель!", ""},
                    WinnerCase{"Draw", 300, 300, false, "Ничья", "Ничья"},
                    WinnerCase{"DrawEnglish", 300, 300, true, "Draw", "Draw"}),
    [](const auto &info) { return std::string(info.param.name); });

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
