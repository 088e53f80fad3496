// A game against the computer from the main window: the choice on the menu, the skill taken
// from the settings, the names on the glasses, and the kept game that comes back against the
// computer.

#include "window_fixture.h"

#include "app/trismain.h"

#include "model/computer_player.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

namespace zorblet {
namespace {

// The main window on virtual time; every figure is a line.
class ComputerGameWindow : public test::WindowTest
{
protected:
    ComputerGameWindow() { Open(); }
    ~ComputerGameWindow() override { window.reset(); }

    void Open() { window = std::make_unique<TfrmMain>(Options()); }

    void StartAgainstTheComputer()
    {
        window->chkComputer->setChecked(true);
        window->btnTwoPlayers->click();
    }

    TGlass &Glass(int player) { return *window->Players()[static_cast<std::size_t>(player)].Glass; }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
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
    EXPECT_EQ(window->Players()[0].Name, "Игрок");
    EXPECT_EQ(window->Players()[ComputerGlass].Name, "Компьютер");
    EXPECT_TRUE(window->pnlPlayer[ComputerGlass]->isVisibleTo(window.get()));
    // Within a few seconds its first line is placed and fixed; the person's is still falling.
    engine.Advance(5000);
    EXPECT_GE(Glass(ComputerGlass).Figures, 1);
    EXPECT_EQ(Glass(0).Figures, 0);
}

TEST_F(ComputerGameWindow, TwoPlayersWithoutTheChoiceIsAGameOfPeople)
{
    StartAgainstTheComputer();
    window->Session().Escape();
    window->chkComputer->setChecked(false);
    window->btnTwoPlayers->click();
    EXPECT_EQ(window->Session().Computer(), nullptr);
    EXPECT_EQ(window->Players()[1].Name, "Игрок слева");
}

TEST_F(ComputerGameWindow, TheChoiceFitsAndExplainsItselfInEitherLanguage)
{
    window->show();
    for (TImage *flag : {window->imgRus, window->imgEnglish}) {
        window->imgLanguageClick(flag);
        QCheckBox &choice = *window->chkComputer;
        EXPECT_LE(choice.sizeHint().width(), choice.width()) << choice.text().toStdString();
        EXPECT_FALSE(choice.toolTip().isEmpty());
        // Clear of the choice groups above and below it.
        EXPECT_FALSE(choice.geometry().intersects(window->radType->geometry()));
        EXPECT_FALSE(choice.geometry().intersects(window->radLevel->geometry()));
    }
    EXPECT_EQ(window->chkComputer->text(), "Against the computer");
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
    window->btnContinueGame->click();
    EXPECT_TRUE(window->Session().Computer()->Active());
}

} // namespace
} // namespace zorblet
