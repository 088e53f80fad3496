// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer player's settings page on its own: what it shows of the store, what it writes
// back, its defaults and its captions.

#include "ui/settings/computer_page.h"

#include "model/computer_player.h"
#include "model/figure_sequence.h"
#include "platform/core/settings.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <optional>

namespace zorblet {
namespace {

// The store takes a key path and a value name as separate arguments, so each path is joined here
// once and the value name is given at the call.
const std::string SkillKey = RegistryKeyPath + ComputerKeyName;
const std::string SameFiguresKey = RegistryKeyPath + SameFiguresKeyName;

// One row of the load test: what the store holds before loading, and which item of the skill group
// must be picked afterwards.
struct LoadCase
{
    const char *Name;
    std::optional<std::int32_t> Stored; // nothing: no value
    int Shown;
};

class ComputerPageLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(ComputerPageLoad, ShowsTheStoredSkillOrTheDefault)
{
    TMemorySettingsStore store;
    // The Missing case writes nothing at all, so Load meets an absent value and not a stored 0,
    // which would mean the first item.
    if (GetParam().Stored)
        store.WriteInt(SkillKey, ComputerSkillValueName, *GetParam().Stored);
    TComputerPage page;
    // Picks item 0 first, so that an expected 1 has to come from Load: in TooHigh the stored 3 is
    // turned down and the choice moves from 0 to 1.
    page.radComputerSkill->SetItemIndex(0);
    page.Load(store);
    EXPECT_EQ(page.radComputerSkill->ItemIndex(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Values,
                         ComputerPageLoad,
                         testing::Values(LoadCase{"Missing", std::nullopt, 1},
                                         LoadCase{"Easy", 0, 0},
                                         LoadCase{"Hard", 2, 2},
                                         LoadCase{"TooHigh", 3, 1},
                                         LoadCase{"Negative", -5, 1}),
                         [](const testing::TestParamInfo<LoadCase> &info) {
                             // The name becomes the last part of the test's own name, so it must
                             // be unique among the rows and made of letters and digits only.
                             return info.param.Name;
                         });

TEST(ComputerPage, StoresTheSkillPickedAndReportsARefusedWrite)
{
    TMemorySettingsStore store;
    TComputerPage page;
    // Clicks the button as a player would; the item's index is the number stored, so item 2 is
    // written as 2 and read back as Hard.
    page.radComputerSkill->Button(2)->click();
    ASSERT_TRUE(page.Store(store));
    EXPECT_EQ(store.ReadInt(SkillKey, ComputerSkillValueName), 2);
    EXPECT_EQ(ReadComputerSkill(store), TComputerSkill::Hard);
    store.SetWritesRefused(true);
    EXPECT_FALSE(page.Store(store));
}

TEST(ComputerPage, DefaultsShowNormalWithoutWriting)
{
    TMemorySettingsStore store;
    // Easy is stored so that Normal, shown by Defaults, differs from it and the last check can
    // tell a page that only shows from one that writes.
    store.WriteInt(SkillKey, ComputerSkillValueName, 0);
    TComputerPage page;
    page.Load(store);
    // Counted after the test's own write, so that only a write made by Defaults could change the
    // number.
    const int writes = store.WriteCount();
    page.Defaults();
    EXPECT_EQ(page.radComputerSkill->ItemIndex(), static_cast<int>(TComputerSkill::Normal));
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_EQ(ReadComputerSkill(store), TComputerSkill::Easy);
}

TEST(ComputerPage, ShowsAndKeepsWhetherBothPlayersGetTheSameFigures)
{
    TMemorySettingsStore store;
    TComputerPage page;
    EXPECT_FALSE(page.chkSameFigures->isChecked());
    store.WriteInt(SameFiguresKey, SameFiguresValueName, 1);
    page.Load(store);
    EXPECT_TRUE(page.chkSameFigures->isChecked());
    // Out of range, the value shows the default.
    store.WriteInt(SameFiguresKey, SameFiguresValueName, 7);
    page.Load(store);
    EXPECT_FALSE(page.chkSameFigures->isChecked());

    // The box is clear after the damaged 7, so checking it is a real change and Store has to put 1
    // in place of the 7.
    page.chkSameFigures->setChecked(true);
    ASSERT_TRUE(page.Store(store));
    EXPECT_EQ(store.ReadInt(SameFiguresKey, SameFiguresValueName), 1);
    const int writes = store.WriteCount();
    page.Defaults();
    EXPECT_FALSE(page.chkSameFigures->isChecked());
    EXPECT_EQ(store.WriteCount(), writes);
    // Storing after Defaults writes a plain 0 over the 1; the old value is not left standing.
    ASSERT_TRUE(page.Store(store));
    EXPECT_EQ(store.ReadInt(SameFiguresKey, SameFiguresValueName), 0);
    store.SetWritesRefused(true);
    EXPECT_FALSE(page.Store(store));
}

TEST(ComputerPage, TakesItsCaptionsFromTheTextsOfItsNumbers)
{
    TComputerPage page;
    // Gives back the number it is asked for, so a caption of #259 proves that text 259 was
    // requested, with no string table loaded.
    const TTextSource text = [](int number) { return QStringLiteral("#%1").arg(number); };
    page.Translate(text);
    EXPECT_EQ(page.Title(text), QStringLiteral("#258"));
    EXPECT_EQ(page.radComputerSkill->title(), QStringLiteral("#259"));
    // The items take consecutive numbers from 260 on, so item 2 gets 260 + 2 = 262.
    EXPECT_EQ(page.radComputerSkill->Item(0), QStringLiteral("#260"));
    EXPECT_EQ(page.radComputerSkill->Item(2), QStringLiteral("#262"));
    EXPECT_EQ(page.lblComputerNote->text(), QStringLiteral("#263"));
    EXPECT_EQ(page.chkSameFigures->text(), QStringLiteral("#510"));
    EXPECT_TRUE(page.Problem(text).isEmpty());
}

} // namespace
} // namespace zorblet
