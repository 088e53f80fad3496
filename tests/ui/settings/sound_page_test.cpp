// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound page of the settings on its own: what it shows of the store, what it writes back,
// the defaults, and its captions in both languages.

#include "ui/settings/sound_page.h"

#include "app/texts.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "ui/settings/sound_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace zorblet {
namespace {

// The game's own texts, so that the captions show as the player reads them.
constexpr TSoundPageTexts SoundTexts{txtSoundPage, txtSoundVolume, txtSoundMute};

// Gives each test a new page and an empty store; nothing is loaded or translated until the test
// does it.
class SoundPage : public testing::Test
{
protected:
    // Str needs the table, and the captions are compared with the real words, so it is loaded
    // before any test body.
    SoundPage() { LoadStringTableFromResource(); }

    static TTextSource Language(int base)
    {
        // Holds its own copy of the base, since the function is used after this call has returned:
        // 1000 leads to the Russian texts, 2000 to the English.
        return [base](int number) { return Str(base + number); };
    }

    TSoundPage page{SoundTexts};
    TMemorySettingsStore store;
};

TEST_F(SoundPage, ShowsTheStoredValuesAndWritesWhatThePlayerSet)
{
    StoreSoundSettings(store, {35, true});
    page.Load(store);
    EXPECT_EQ(page.trkVolume->value(), 35);
    EXPECT_EQ(page.lblVolumeValue->text(), QStringLiteral("35 %"));
    EXPECT_TRUE(page.chkMute->isChecked());
    EXPECT_FALSE(page.trkVolume->isEnabled()) << "a muted game has no volume to set";

    // Sound is switched on first, in the order a player must follow, because the slider is
    // disabled while the game is muted.
    page.chkMute->setChecked(false);
    page.trkVolume->setValue(90);
    EXPECT_TRUE(page.trkVolume->isEnabled());
    // The label follows the slider at once, without another Load.
    EXPECT_EQ(page.lblVolumeValue->text(), QStringLiteral("90 %"));
    EXPECT_TRUE(page.Store(store));
    EXPECT_EQ(LoadSoundSettings(store), (TSoundSettings{90, false}));

    store.SetWritesRefused(true);
    EXPECT_FALSE(page.Store(store));
}

TEST_F(SoundPage, ADamagedStoreAndDefaultsShowTheGamesOwnValues)
{
    // One value out of range and one of the wrong type, so both fallbacks are met in a single
    // Load.
    store.WriteInt(SoundKeyPath, VolumeValueName, 1000);
    store.WriteText(SoundKeyPath, MutedValueName, "yes");
    page.Load(store);
    // Compared with a default-made settings object, so a new default volume needs no change here.
    EXPECT_EQ(page.trkVolume->value(), TSoundSettings{}.Volume);
    EXPECT_FALSE(page.chkMute->isChecked());

    page.trkVolume->setValue(10);
    page.chkMute->setChecked(true);
    // Taken after the two damaged values were written, so it would grow only if Defaults wrote.
    const int writes = store.WriteCount();
    page.Defaults();
    EXPECT_EQ(page.trkVolume->value(), TSoundSettings{}.Volume);
    EXPECT_FALSE(page.chkMute->isChecked());
    EXPECT_EQ(store.WriteCount(), writes) << "the defaults are shown, not written";
}

TEST_F(SoundPage, SpeaksBothLanguages)
{
    page.Translate(Language(1000));
    EXPECT_EQ(page.Title(Language(1000)), QStringLiteral("Звук"));
    EXPECT_EQ(page.lblVolume->text(), QStringLiteral("Громкость"));
    EXPECT_EQ(page.chkMute->text(), QStringLiteral("Выключить звук"));
    // The same page is translated a second time, so the English words have to replace the Russian
    // ones already on the controls.
    page.Translate(Language(2000));
    EXPECT_EQ(page.Title(Language(2000)), QStringLiteral("Sound"));
    EXPECT_EQ(page.lblVolume->text(), QStringLiteral("Volume"));
    EXPECT_EQ(page.chkMute->text(), QStringLiteral("Mute all sounds"));
}

} // namespace
} // namespace zorblet
