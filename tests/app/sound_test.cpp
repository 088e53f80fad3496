// The sound in the main window: the effects of play reach the player with the volume of the
// settings, M mutes and brings them back in a game and at the menu with a note on the window,
// and what changed is kept when the window closes.

#include "window_fixture.h"

#include "app/sound_cues.h"
#include "app/trismain.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "ui/Wall.h"
#include "ui/image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zorblet {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main window on virtual time, shown and active so that its shortcuts work; every figure
// is a line.
class Sound : public test::WindowTest
{
protected:
    void Open()
    {
        window = std::make_unique<TfrmMain>(Options());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void Press(Qt::Key key) { QTest::keyClick(window.get(), key); }
    bool NoteShown() const { return window->lblSoundOff->isVisible(); }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
};

TEST_F(Sound, MInAGameMutesUntilPressedAgain)
{
    Open();
    EXPECT_FALSE(NoteShown());
    window->btnOnePlayer->click();
    Press(Qt::Key_Left);
    EXPECT_THAT(sound.played, ElementsAre("step_centre 80"));

    sound.played.clear();
    Press(Qt::Key_M);
    EXPECT_TRUE(NoteShown());
    EXPECT_EQ(window->lblSoundOff->text(), QStringLiteral("Звук выключен (M)"));
    Press(Qt::Key_Left);
    Press(Qt::Key_P);
    EXPECT_THAT(sound.played, IsEmpty());
    EXPECT_EQ(window->Session().PlayState(), psPaused) << "M steers nothing else";

    Press(Qt::Key_M);
    EXPECT_FALSE(NoteShown());
    Press(Qt::Key_P);
    EXPECT_THAT(sound.played, ElementsAre("resume_centre 80"));
}

TEST_F(Sound, AHeldMMutesOnce)
{
    Open();
    window->btnOnePlayer->click();
    window->Keys().KeyDown('M');
    engine.Advance(2000); // long past the held-key list's repeat
    window->Keys().KeyUp('M');
    EXPECT_TRUE(NoteShown());
    EXPECT_TRUE(window->Sounds().Settings().Muted);
}

TEST_F(Sound, MAtTheMenuMutesAndTheNoteStaysIntoTheGame)
{
    Open();
    ASSERT_TRUE(window->pnlMenu->isVisible());
    Press(Qt::Key_M);
    EXPECT_TRUE(NoteShown());
    window->btnTwoPlayers->click();
    EXPECT_TRUE(NoteShown());
    Press(Qt::Key_Space);
    EXPECT_THAT(sound.played, IsEmpty());
    Press(Qt::Key_M);
    Press(Qt::Key_Left);
    Press(Qt::Key_A);
    EXPECT_THAT(sound.played, ElementsAre("step_right 80", "step_left 80"))
        << "each glass from its own side";
}

TEST_F(Sound, TheSettingsAreTakenAtStartAndAfterAChangeAndKeptAtClose)
{
    StoreSoundSettings(settings, {30, true});
    Open();
    EXPECT_TRUE(NoteShown());
    window->btnOnePlayer->click();
    Press(Qt::Key_Left);
    EXPECT_THAT(sound.played, IsEmpty());

    // The settings dialog wrote new values.
    StoreSoundSettings(settings, {45, false});
    window->SoundSettingsChanged();
    EXPECT_FALSE(NoteShown());
    Press(Qt::Key_Left);
    EXPECT_THAT(sound.played, ElementsAre("step_centre 45"));

    Press(Qt::Key_M);
    const int writes = settings.WriteCount();
    window->close();
    EXPECT_EQ(LoadSoundSettings(settings), (TSoundSettings{45, true}));
    EXPECT_GT(settings.WriteCount(), writes);
}

TEST_F(Sound, TheNoteSpeaksTheLanguageOfTheWindow)
{
    StoreSoundSettings(settings, {80, true});
    settings.WriteInt(RegistryKeyPath, LanguageValueName, 2);
    Open();
    EXPECT_EQ(window->lblSoundOff->text(), QStringLiteral("Sound off (M)"));
    window->imgLanguageClick(window->imgRus);
    EXPECT_EQ(window->lblSoundOff->text(), QStringLiteral("Звук выключен (M)"));
}

} // namespace
} // namespace zorblet
