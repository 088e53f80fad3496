// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound room alone, in a plain window with a menu panel: what a real play session reports
// reaches a recording player with the settings' volume, M at the menu and the window's own
// mute silence it with the note showing, and only a change is kept at close.

#include "recorded_sound.h"

#include "app/sound_control.h"

#include "app/language_control.h"
#include "app/sound_cues.h"
#include "app/texts.h"
#include "model/game_glass.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "platform/qt/qt_strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a real play session by key codes and compares the strings a recording player collects,
// each an effect name followed by its volume. The fixture owns everything the room is given, and
// Make() builds the room last, so a test puts stored settings in place before calling it. Session,
// store, player and window are shared by the steps of a test. Tests that loop over cases therefore
// drop the room and its note before the next round.
class SoundControl : public testing::Test
{
protected:
    SoundControl()
    {
        LoadStringTableFromResource();
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        window.resize(400, 300);
    }

    void Make()
    {
        // The language is loaded from the store before the room exists, so a language written to
        // the store before Make() is the one the note appears in.
        language.Load();
        room = std::make_unique<TSoundControl>(session, store, language, &player, window, *menu);
    }
    QLabel *Note() const { return window.findChild<QLabel *>(QStringLiteral("lblSoundOff")); }
    // Most tests never show the window, where isVisible() would be false throughout; isVisibleTo()
    // asks whether the note would show if the window did.
    bool NoteShown() const { return Note()->isVisibleTo(&window); }
    // A step of the falling figure, heard unless muted.
    void Step()
    {
        // Left and then Right brings the figure back to its column, so one call gives two effects
        // and can be repeated without drifting to a wall.
        session.Key(vk::Left);
        session.Key(vk::Right);
    }

    ManualTimerEngine engine;
    // Declared after the engine it refers to, so it is destroyed first. No test here advances the
    // engine, so only keys move the play.
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    test::RecordedSound player;
    TMemorySettingsStore store;
    TLanguageControl language{store};
    QWidget window;
    // Owned by the window as its Qt parent, so it is not deleted here.
    QWidget *menu = new QWidget(&window);
    // Last member, hence destroyed first, while the session, store, language, player and window
    // handed to it still exist.
    std::unique_ptr<TSoundControl> room;
};

TEST_F(SoundControl, MuteSilencesThePlayAndShowsTheNoteUntilToggledBack)
{
    Make();
    ASSERT_NE(Note(), nullptr);
    EXPECT_EQ(Note()->parentWidget(), &window);
    EXPECT_EQ(Note()->text(), QStringLiteral("Звук выключен (M)"));
    EXPECT_EQ(Note()->property("Tag").toInt(), txtSoundOff) << "translated with the window";
    EXPECT_FALSE(NoteShown());
    session.StartGame(1);
    Step();
    EXPECT_THAT(player.played, ElementsAre("step_centre 80", "step_centre 80"));

    player.played.clear();
    room->ToggleMute();
    EXPECT_TRUE(NoteShown());
    EXPECT_GE(Note()->width(), Note()->sizeHint().width()) << "the whole note is shown";
    Step();
    // P pauses the game silently; the P after unmuting resumes it, which is why the only effect
    // then heard is the resume.
    session.Key('P');
    EXPECT_THAT(player.played, IsEmpty());

    room->ToggleMute();
    EXPECT_FALSE(NoteShown());
    session.Key('P');
    EXPECT_THAT(player.played, ElementsAre("resume_centre 80"));
}

// M is the menu's shortcut: heard while the menu is shown, and left to the game's keys while
// it is hidden, which would otherwise mute and bring the sound back at one press.
TEST_F(SoundControl, MAtTheMenuMutesOnlyWhileTheMenuIsShown)
{
    struct Case
    {
        const char *what;
        bool menuShown;
        bool muted;
    };
    const Case cases[] = {{"menu shown", true, true}, {"menu hidden", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        menu->setVisible(c.menuShown);
        window.show();
        window.activateWindow();
        // Qt fires a window's shortcuts only while that window is active, so the key press has to
        // wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_M);
        EXPECT_EQ(NoteShown(), c.muted);
        room.reset();
        EXPECT_EQ(window.findChildren<QLabel *>().size(), 1) << "one note per room";
        // The note is the window's child and outlives the room; left in place, it would be found
        // beside the next room's note.
        delete Note();
        window.hide();
    }
}

TEST_F(SoundControl, TheStoredSettingsApplyAtStartAndTheDialogsAtOnce)
{
    ASSERT_TRUE(StoreSoundSettings(store, {45, true}));
    Make();
    EXPECT_TRUE(NoteShown()) << "muted since the last run";
    session.StartGame(1);
    Step();
    EXPECT_THAT(player.played, IsEmpty());

    room->SetSettings({30, false});
    EXPECT_FALSE(NoteShown());
    session.Key(vk::Left);
    // The list is not cleared after this, so the later check expects this step and the one to the
    // right.
    EXPECT_THAT(player.played, ElementsAre("step_centre 30"));

    room->SetSettings({30, true});
    EXPECT_TRUE(NoteShown());
    room->ToggleMute();
    session.Key(vk::Right);
    EXPECT_THAT(player.played, ElementsAre("step_centre 30", "step_centre 30"))
        << "M brings back the dialog's volume";
}

TEST_F(SoundControl, OnlyAChangeIsKeptAtClose)
{
    struct Case
    {
        const char *what;
        int toggles;
        bool refused;
        // Whether a write is attempted: a refused one still raises the count, but leaves the
        // stored value as it was.
        bool written;
        TSoundSettings kept;
    };
    const Case cases[] = {
        {"unchanged", 0, false, false, {80, false}},
        {"muted and back", 2, false, false, {80, false}},
        {"muted", 1, false, true, {80, true}},
        {"muted but refused", 1, true, true, {80, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in place, since the language control keeps referring to this same object.
        store = TMemorySettingsStore();
        Make();
        for (int i = 0; i < c.toggles; ++i)
            room->ToggleMute();
        store.SetWritesRefused(c.refused);
        // Counted just before saving, so that only writes made by SaveSettings() matter.
        const int writes = store.WriteCount();
        room->SaveSettings();
        EXPECT_EQ(store.WriteCount() > writes, c.written);
        EXPECT_EQ(LoadSoundSettings(store), c.kept);
        room.reset();
        delete Note();
    }
}

TEST_F(SoundControl, TheNoteIsInTheLanguageOfTheRun)
{
    store.WriteInt(RegistryKeyPath, LanguageValueName, 2);
    Make();
    EXPECT_EQ(Note()->text(), QStringLiteral("Sound off (M)"));
    language.Choose(1000);
    language.Translate(&window);
    EXPECT_EQ(Note()->text(), QStringLiteral("Звук выключен (M)"));
}

} // namespace
} // namespace zorblet
