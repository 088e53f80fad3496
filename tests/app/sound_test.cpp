// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound in the main window: the effects of play reach the player with the volume of the
// settings, M mutes and brings them back in a game and at the menu with a note on the window,
// and what changed is kept when the window closes.

#include "window_fixture.h"

#include "app/sound_cues.h"
#include "app/trismain.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "ui/settings/settings_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <functional>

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
        TMainWindowOptions options = Options();
        // The player's doings in the settings dialog; true accepts it.
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            if (!inDialog || !inDialog(dialog))
                return int(QDialog::Rejected);
            test::Control<QPushButton>(dialog, "btnSettingsOk")->click();
            return dialog.result();
        };
        window = std::make_unique<TfrmMain>(options);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLabel *Note() const { return Find<QLabel>("lblSoundOff"); }
    bool NoteShown() const { return Note()->isVisible(); }
    // In a game started muted a step is silent; after M the next one is heard as given.
    void PlayMutedThenM(const char *heard)
    {
        Click("btnOnePlayer");
        Tap(Qt::Key_Left);
        EXPECT_THAT(sound.played, IsEmpty());
        Tap(Qt::Key_M);
        EXPECT_FALSE(NoteShown());
        Tap(Qt::Key_Left);
        EXPECT_THAT(sound.played, ElementsAre(heard));
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    std::function<bool(TdlgSettings &)> inDialog;
};

// The sound page of the settings dialog, with its tab's title.
struct ShownPage
{
    QWidget *page = nullptr;
    QString title;
};

ShownPage SoundPageOf(TdlgSettings &dialog)
{
    auto *page = test::Control<QWidget>(dialog, "pgSound");
    return {page, dialog.tabSettings->tabText(dialog.tabSettings->indexOf(page))};
}

TEST_F(Sound, MInAGameMutesUntilPressedAgain)
{
    Open();
    EXPECT_FALSE(NoteShown());
    Click("btnOnePlayer");
    Tap(Qt::Key_Left);
    EXPECT_THAT(sound.played, ElementsAre("step_centre 80"));

    sound.played.clear();
    Tap(Qt::Key_M);
    EXPECT_TRUE(NoteShown());
    EXPECT_EQ(Note()->text(), QStringLiteral("Звук выключен (M)"));
    Tap(Qt::Key_Left);
    Tap(Qt::Key_P);
    EXPECT_THAT(sound.played, IsEmpty());
    EXPECT_EQ(window->Session().PlayState(), psPaused) << "M steers nothing else";

    Tap(Qt::Key_M);
    EXPECT_FALSE(NoteShown());
    Tap(Qt::Key_P);
    EXPECT_THAT(sound.played, ElementsAre("resume_centre 80"));
}

TEST_F(Sound, AHeldMMutesOnce)
{
    Open();
    Click("btnOnePlayer");
    Press(Qt::Key_M);
    engine.Advance(2000); // long past the held-key list's repeat
    Release(Qt::Key_M);
    EXPECT_TRUE(NoteShown());
    Tap(Qt::Key_Left);
    EXPECT_THAT(sound.played, IsEmpty()) << "muted, not muted and back again";
}

TEST_F(Sound, MAtTheMenuMutesAndTheNoteStaysIntoTheGame)
{
    Open();
    ASSERT_TRUE(Shows("pnlMenu"));
    Tap(Qt::Key_M);
    EXPECT_TRUE(NoteShown());
    Click("btnTwoPlayers");
    EXPECT_TRUE(NoteShown());
    Tap(Qt::Key_Space);
    EXPECT_THAT(sound.played, IsEmpty());
    Tap(Qt::Key_M);
    Tap(Qt::Key_Left);
    Tap(Qt::Key_A);
    EXPECT_THAT(sound.played, ElementsAre("step_right 80", "step_left 80"))
        << "each glass from its own side";
}

TEST_F(Sound, TheSettingsAreTakenAtStartAndTheMuteIsKeptAtClose)
{
    StoreSoundSettings(settings, {45, true});
    Open();
    EXPECT_TRUE(NoteShown());
    PlayMutedThenM("step_centre 45");

    const int writes = settings.WriteCount();
    window->close();
    EXPECT_EQ(LoadSoundSettings(settings), (TSoundSettings{45, false}));
    EXPECT_GT(settings.WriteCount(), writes);
}

TEST_F(Sound, TheVolumeSetOnTheSettingsPageAppliesAtOnceWhenAccepted)
{
    struct Case
    {
        const char *what;
        bool accepted;
        bool writesRefused;
        std::string volume; // the volume of the effects after the dialog
        TSoundSettings kept;
    };
    const Case cases[] = {
        {"accepted", true, false, "45", {45, false}},
        {"accepted but not written", true, true, "45", {}},
        {"cancelled", false, false, "80", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        settings = TMemorySettingsStore();
        sound.played.clear();
        Open();
        Click("btnOnePlayer");
        Tap(Qt::Key_Left);
        settings.SetWritesRefused(c.writesRefused);
        QString title;
        inDialog = [&title, &c](TdlgSettings &dialog) {
            const ShownPage shown = SoundPageOf(dialog);
            title = shown.title;
            auto *volume = test::Control<QSlider>(*shown.page, "trkVolume");
            EXPECT_EQ(volume->value(), 80) << "the page shows the volume in use";
            volume->setValue(45);
            return c.accepted;
        };
        Tap(Qt::Key_F2);
        EXPECT_EQ(title, QStringLiteral("Звук"));
        Tap(Qt::Key_P);
        Tap(Qt::Key_Left);
        EXPECT_THAT(sound.played,
                    ElementsAre("step_centre 80",
                                "pause_centre 80",
                                "resume_centre " + c.volume,
                                "step_centre " + c.volume));
        EXPECT_EQ(LoadSoundSettings(settings), c.kept);
        window.reset();
    }
}

TEST_F(Sound, MutingOnTheSettingsPageShowsTheNoteAndMBringsTheSoundBack)
{
    Open();
    inDialog = [](TdlgSettings &dialog) {
        test::Control<QCheckBox>(*SoundPageOf(dialog).page, "chkMute")->click();
        return true;
    };
    Click("btnSettings");
    EXPECT_TRUE(NoteShown());
    EXPECT_TRUE(LoadSoundSettings(settings).Muted);
    PlayMutedThenM("step_centre 80");
}

TEST_F(Sound, TheNoteSpeaksTheLanguageOfTheWindow)
{
    StoreSoundSettings(settings, {80, true});
    settings.WriteInt(RegistryKeyPath, LanguageValueName, 2);
    Open();
    EXPECT_EQ(Note()->text(), QStringLiteral("Sound off (M)"));
    ChooseLanguage(false);
    EXPECT_EQ(Note()->text(), QStringLiteral("Звук выключен (M)"));
}

} // namespace
} // namespace zorblet
