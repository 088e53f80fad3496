// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound of play without a device: which effect each moment of the session makes and from
// which side, the files behind the effects, mute and volume and their settings.

#include "app/sound_cues.h"

#include "platform/core/random.h"
#include "platform/core/sound_player.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct CueCase
{
    TGlassCue Cue;
    // For a removed row this selects the pitch. An extra row carries an index too, but its
    // expected name does not depend on it.
    int Index;
    int Player;
    int PlayerCount;
    // The name is also the stem of the sound's file, to which EveryEffectHasItsFile adds ".wav".
    std::string Name;
};

class CueSound : public testing::TestWithParam<CueCase>
{
};

TEST_P(CueSound, IsTheEffectFromTheSideOfTheGlass)
{
    const CueCase &c = GetParam();
    EXPECT_EQ(SoundName(SoundOfCue(c.Cue, c.Index, c.Player, c.PlayerCount)), c.Name);
}

// An index outside the pitches is brought to the nearest one, so 7 gives row3 and -1 gives row0.
// With one player the side is the centre.
INSTANTIATE_TEST_SUITE_P(
    Table,
    CueSound,
    testing::Values(CueCase{TGlassCue::Step, 0, 0, 1, "step_centre"},
                    CueCase{TGlassCue::Turn, 0, 0, 1, "turn_centre"},
                    CueCase{TGlassCue::Drop, 0, 0, 1, "drop_centre"},
                    CueCase{TGlassCue::Fixed, 0, 0, 1, "fixed_centre"},
                    CueCase{TGlassCue::ExtraRow, 3, 0, 1, "extra_centre"},
                    // A removal rises row by row and stays on its top step.
                    CueCase{TGlassCue::RowRemoved, 0, 0, 1, "row0_centre"},
                    CueCase{TGlassCue::RowRemoved, 1, 0, 1, "row1_centre"},
                    CueCase{TGlassCue::RowRemoved, 3, 0, 1, "row3_centre"},
                    CueCase{TGlassCue::RowRemoved, 7, 0, 1, "row3_centre"},
                    CueCase{TGlassCue::RowRemoved, -1, 0, 1, "row0_centre"},
                    // For two, the first player's glass is on the right, the second's left.
                    CueCase{TGlassCue::Step, 0, 0, 2, "step_right"},
                    CueCase{TGlassCue::Step, 0, 1, 2, "step_left"},
                    CueCase{TGlassCue::Drop, 0, 1, 2, "drop_left"},
                    CueCase{TGlassCue::RowRemoved, 2, 0, 2, "row2_right"},
                    CueCase{TGlassCue::ExtraRow, 1, 1, 2, "extra_left"}));

TEST(GameSounds, GameOverIsPannedTheRestOfTheGameIsCentred)
{
    EXPECT_EQ(SoundName(SoundOfGameOver(0, 1)), "gameover_centre");
    EXPECT_EQ(SoundName(SoundOfGameOver(0, 2)), "gameover_right");
    EXPECT_EQ(SoundName(SoundOfGameOver(1, 2)), "gameover_left");
    // The pan is dropped when the name is made: whichever side is asked for, these three effects
    // share one centred file each.
    for (const TPan pan : {TPan::Centre, TPan::Left, TPan::Right}) {
        EXPECT_EQ(SoundName({TEffect::Pause, pan}), "pause_centre");
        EXPECT_EQ(SoundName({TEffect::Resume, pan}), "resume_centre");
        EXPECT_EQ(SoundName({TEffect::HallOfFame, pan}), "halloffame_centre");
    }
}

// Every effect the game can ask for is a short WAV file among the sounds built in.
TEST(GameSounds, EveryEffectHasItsFile)
{
    std::vector<TSound> sounds;
    for (const TPan pan : {TPan::Centre, TPan::Left, TPan::Right}) {
        // Resume has to stay the last effect, numbered without gaps from zero; one added after it
        // would escape this check.
        for (int effect = 0; effect <= static_cast<int>(TEffect::Resume); ++effect) {
            // Each effect is tried at every pitch, though the pitch changes the name for removed
            // rows alone, so some files are checked more than once.
            for (int pitch = 0; pitch < RowPitches; ++pitch)
                sounds.push_back({static_cast<TEffect>(effect), pan, pitch});
        }
    }
    for (const TSound &sound : sounds) {
        const std::filesystem::path file = std::filesystem::path(ZORBLET_SOUND_FOLDER)
                                           / (SoundName(sound) + ".wav");
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        // ASSERT ends the test at the first file that does not open, and the trace above names it;
        // the size query further down would throw for a missing file.
        ASSERT_TRUE(in);
        // A WAV file starts with "RIFF", a four-byte size and "WAVE", hence the offsets 0 and 8. A
        // shorter file leaves zero bytes here and fails the comparison.
        std::string header(12, '\0');
        in.read(header.data(), 12);
        EXPECT_EQ(header.substr(0, 4), "RIFF");
        EXPECT_EQ(header.substr(8, 4), "WAVE");
        // 22050 frames of 16-bit stereo are a second: no effect lasts that long.
        EXPECT_LT(std::filesystem::file_size(file), 22050u * 4u);
    }
}

class RecordedPlayer : public TSoundPlayer
{
public:
    void Play(const std::string &name, int volume) override
    {
        // Name and volume go into one string, such as "step_left 80", so a single ElementsAre
        // checks effect, side, volume and order together.
        played.push_back(name + " " + std::to_string(volume));
    }
    // Each call is kept, not just the latest state, so a test can also see a repeated or
    // superfluous change.
    void Hold(bool ready) override { held.push_back(ready); }
    std::vector<std::string> played;
    std::vector<bool> held;
};

// A session for two with every figure a line, its sounds recorded.
class SessionSounds : public testing::Test
{
protected:
    SessionSounds()
    {
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        // The handler is set before Listen, so the tests can show that listening for sounds leaves
        // an existing handler working.
        session.OnPause = [this](TPlaySession *) { shown.push_back("pause"); };
        sounds.Listen(session);
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    // The session is given pointers to these glasses, so they are declared before it and outlive
    // it. In the same way the player comes before the sounds built on it.
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    RecordedPlayer player;
    TSessionSounds sounds{player};
    std::vector<std::string> shown;
};

TEST_F(SessionSounds, PlayWhatTheSessionReportsAfterItsOtherListeners)
{
    session.StartGame(2);
    // A steers the second player, whose glass is on the left, and Space drops the first player's
    // figure on the right. Both play at the default volume of 80.
    session.Key('A');
    session.Key(vk::Space);
    session.Key('P');
    session.Key('P');
    EXPECT_THAT(player.played,
                ElementsAre("step_left 80", "drop_right 80", "pause_centre 80", "resume_centre 80"));
    EXPECT_THAT(shown, ElementsAre("pause")) << "the window's own handler still runs";

    player.played.clear();
    // The dropped figure is fixed one fall delay later. Nothing else may sound in that time, so
    // the other glass's figure falls silently.
    engine.Advance(glasses[0].FallDelay());
    EXPECT_THAT(player.played, ElementsAre("fixed_right 80"));

    player.played.clear();
    glasses[1].EndGame();
    // The test calls the glass's handler itself after EndGame. Exactly one sound is expected, so
    // the two calls together must not announce the end twice.
    glasses[1].OnGameOver(&glasses[1]);
    EXPECT_THAT(player.played, ElementsAre("gameover_left 80"));
}

// While a game is in play and can be heard, the sound is held ready, so that no key waits for
// it to load or for its device to open; the menu, a pause, the end of the game, mute and no
// volume let it go.
TEST_F(SessionSounds, IsHeldReadyOnlyWhileAGameIsInPlayAndHeard)
{
    // This is the last state the player was told, or false if it has been told nothing yet.
    const auto heldNow = [this] { return !player.held.empty() && player.held.back(); };
    session.StartGame(2);
    EXPECT_THAT(player.held, ElementsAre(true));
    EXPECT_THAT(player.played, IsEmpty()) << "holding makes no sound";
    session.Key('P');
    EXPECT_FALSE(heldNow()) << "paused";
    session.Key('P');
    EXPECT_TRUE(heldNow()) << "resumed";
    session.FocusLost();
    EXPECT_FALSE(heldNow()) << "the window lost the focus";
    // Resuming first makes the sound held again, so the Escape that follows has a change to
    // report.
    session.ResumeGame();
    session.Escape();
    EXPECT_FALSE(heldNow()) << "at the menu";
    session.ContinueGame();
    EXPECT_TRUE(heldNow()) << "continued";

    // ToggleMute returns the new state, true for muted, so the checks cover both the answer and
    // its effect on holding.
    EXPECT_TRUE(sounds.ToggleMute());
    EXPECT_FALSE(heldNow()) << "muted";
    EXPECT_FALSE(sounds.ToggleMute());
    EXPECT_TRUE(heldNow());
    // The volume comes first and the mute flag second: this is silence by volume, with mute off.
    sounds.SetSettings({0, false});
    EXPECT_FALSE(heldNow()) << "no volume";
    sounds.SetSettings({50, false});
    EXPECT_TRUE(heldNow());

    // Both players' games have to end before the session's game is over. The two reports together
    // may add just one release to the list.
    for (TGameGlass &glass : glasses) {
        glass.EndGame();
        glass.OnGameOver(&glass);
    }
    EXPECT_FALSE(heldNow()) << "the game is over";
    // The twelve entries are start, pause, resume, focus lost, resume, menu, continue, mute,
    // unmute, volume 0, volume 50 and game over, in that order.
    EXPECT_THAT(
        player.held,
        ElementsAre(true, false, true, false, true, false, true, false, true, false, true, false))
        << "told once per change";
}

TEST_F(SessionSounds, MuteSilencesUntilToggledBackAndVolumeGoesAlong)
{
    session.StartGame(1);
    EXPECT_TRUE(sounds.ToggleMute());
    // Sounds made while muted are dropped, not saved up: after unmuting, the next check finds the
    // new step alone.
    session.Key(vk::Left);
    session.Key(vk::Up);
    EXPECT_THAT(player.played, IsEmpty());

    EXPECT_FALSE(sounds.ToggleMute());
    sounds.SetSettings({35, false});
    session.Key(vk::Right);
    EXPECT_THAT(player.played, ElementsAre("step_centre 35"));

    player.played.clear();
    // The key still reaches the session, but at volume 0 the player is not called at all, rather
    // than called with a zero.
    sounds.SetSettings({0, false});
    session.Key(vk::Right);
    EXPECT_THAT(player.played, IsEmpty()) << "no device is opened for a volume of nothing";
    // A volume set while the game runs is cut to the range, so 250 becomes MaxVolume. A stored one
    // that is out of range falls back to the default instead, as the table below shows.
    sounds.SetSettings({250, false});
    EXPECT_EQ(sounds.Settings().Volume, MaxVolume);
}

struct StoredCase
{
    // An empty optional means that the value is not written to the store, which is different from
    // a stored zero.
    std::optional<std::int32_t> Volume;
    std::optional<std::int32_t> Muted;
    TSoundSettings Expected;
};

class StoredSoundSettings : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredSoundSettings, ReadBackWithinTheirRanges)
{
    TMemorySettingsStore store;
    if (GetParam().Volume)
        store.WriteInt(SoundKeyPath, VolumeValueName, *GetParam().Volume);
    if (GetParam().Muted)
        store.WriteInt(SoundKeyPath, MutedValueName, *GetParam().Muted);
    EXPECT_EQ(LoadSoundSettings(store), GetParam().Expected);
}

// Volumes 0 and 100 are the accepted ends of the range and mute is 0 or 1. Just outside, 101 and
// -1 give the default 80, and 2 and -1 count as not muted.
INSTANTIATE_TEST_SUITE_P(Values,
                         StoredSoundSettings,
                         testing::Values(StoredCase{std::nullopt, std::nullopt, {80, false}},
                                         StoredCase{0, 1, {0, true}},
                                         StoredCase{100, 0, {100, false}},
                                         StoredCase{101, 2, {80, false}},
                                         StoredCase{-1, -1, {80, false}}));

TEST(StoredSoundSettings, AreWrittenUnderTheSoundKeyAndARefusalIsTold)
{
    TMemorySettingsStore store;
    EXPECT_TRUE(StoreSoundSettings(store, {25, true}));
    // The path and names are spelled out here instead of using the constants, so renaming a
    // constant's value, which would lose players' stored settings, fails the test.
    EXPECT_EQ(store.ReadInt(RegistryKeyPath + "\\Sound", "Volume"), 25);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath + "\\Sound", "Muted"), 1);
    EXPECT_EQ(LoadSoundSettings(store), (TSoundSettings{25, true}));
    // A text where a number belongs is treated like a missing value, so the volume returns to 80.
    store.WriteText(SoundKeyPath, VolumeValueName, "loud");
    EXPECT_EQ(LoadSoundSettings(store).Volume, 80);

    store.SetWritesRefused(true);
    // A refused write comes back as false, which is how the caller learns that the settings were
    // not kept.
    EXPECT_FALSE(StoreSoundSettings(store, {10, false}));
}

} // namespace
} // namespace zorblet
