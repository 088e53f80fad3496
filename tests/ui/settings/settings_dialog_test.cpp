// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../dialog_runner.h"

#include "model/key_settings.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/virtual_keys.h"
#include "ui/settings/keys_page.h"
#include "ui/settings/settings_dialog.h"
#include "ui/settings/view_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

namespace zorblet {
namespace {

// Texts that show their own number, so that a test sees which text a control got.
QString Numbered(int number)
{
    // The brackets keep numbers apart when texts are joined or searched: a search for <1> does not
    // match <10>.
    return QStringLiteral("<%1>").arg(number);
}

// By position: 1 is the window title, 2 to 4 are the OK, Cancel and Defaults buttons, 5 and 6 the
// text and caption of the message about a refused write, and 7 the words put before a page's
// problem.
constexpr TSettingsDialogTexts DialogTexts{1, 2, 3, 4, 5, 6, 7};
// No number occurs twice in the three tables, so a control given another control's text fails its
// check.
constexpr TKeysPageTexts KeysTexts{10, 11, 12, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 50};
constexpr TViewPageTexts ViewTexts{40, 41, 42, 43, 44};

// A page with one integer, which it can be told to find unfit to keep.
class NumberPage : public TSettingsPage
{
public:
    // The name serves both as the tab's title and as the name of the stored value, so two pages in
    // one dialog need different names.
    explicit NumberPage(std::string name)
        : m_name(std::move(name))
    {}

    QString Title(const TTextSource &) const override { return QString::fromStdString(m_name); }
    void Translate(const TTextSource &) override {}
    void Load(TSettingsStore &store) override
    {
        // A missing value reads as 7, the same number Defaults sets.
        Value = store.ReadInt(RegistryKeyPath, m_name).value_or(7);
    }
    bool Store(TSettingsStore &store) const override
    {
        return store.WriteInt(RegistryKeyPath, m_name, Value);
    }
    void Defaults() override { Value = 7; }
    // An empty text means the page may be kept; any other text makes the dialog refuse OK.
    QString Problem(const TTextSource &) const override { return Unfit ? "unfit" : QString(); }
    void SetUnfit(bool unfit)
    {
        Unfit = unfit;
        // Tells the dialog to ask for the problem again; without it the problem label would not
        // follow the flag.
        Changed();
    }

    // Tests set it directly, without calling Changed, which is enough because Store reads it only
    // when the dialog writes.
    int Value = 0;
    bool Unfit = false;

private:
    std::string m_name;
};

// A dialog with two number pages and a recorder for its messages. Members are built in the order
// declared and destroyed in reverse, so the store and the message handler are there before the
// dialog and outlast it; keep that order.
class SettingsDialog : public testing::Test
{
protected:
    SettingsDialog()
        : messages([this](const MessageRequest &request) {
            // Records the request and answers at once, where a real message box would wait for a
            // click and hold up the test.
            shown.push_back(request);
            return answer;
        })
    {
        // AddPage loads the page and takes its title, so the stored values and the text source
        // must be in place before the pages are added.
        store.WriteInt(RegistryKeyPath, "first", 1);
        store.WriteInt(RegistryKeyPath, "second", 2);
        dialog.Translate(Numbered);
        dialog.AddPage(first);
        dialog.AddPage(second);
    }

    TMemorySettingsStore store;
    std::vector<MessageRequest> shown;
    MessageResult answer = MessageResult::Ok;
    ScopedMessageHandler messages;
    TdlgSettings dialog{store, DialogTexts};
    // Made with new and not deleted here: once added as tabs, the pages belong to the dialog's
    // widget tree, which deletes them.
    NumberPage *first = new NumberPage("first");
    NumberPage *second = new NumberPage("second");
};

TEST_F(SettingsDialog, PagesAreTabsShowingTheStoredValues)
{
    ASSERT_EQ(dialog.tabSettings->count(), 2);
    EXPECT_EQ(dialog.tabSettings->tabText(0), "first");
    EXPECT_EQ(dialog.tabSettings->tabText(1), "second");
    EXPECT_EQ(first->Value, 1);
    EXPECT_EQ(second->Value, 2);
    EXPECT_EQ(dialog.windowTitle(), Numbered(1));
    EXPECT_EQ(dialog.btnSettingsOk->text(), Numbered(2));
    EXPECT_EQ(dialog.btnSettingsCancel->text(), Numbered(3));
    EXPECT_EQ(dialog.btnSettingsDefaults->text(), Numbered(4));
}

TEST_F(SettingsDialog, OkWritesEveryPageAndCancelNone)
{
    first->Value = 10;
    second->Value = 20;
    // Cancel leaves the store at 1 but does not reload the page, which still holds 10 when the
    // same dialog is run again and OK writes it.
    EXPECT_EQ(test::ExecWith(dialog, [this] { dialog.btnSettingsCancel->click(); }),
              QDialog::Rejected);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "first"), 1);

    EXPECT_EQ(test::ExecWith(dialog, [this] { dialog.btnSettingsOk->click(); }), QDialog::Accepted);
    EXPECT_TRUE(dialog.Stored());
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "first"), 10);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "second"), 20);
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsDialog, DefaultsPutBackOnlyThePageShown)
{
    first->Value = 10;
    second->Value = 20;
    // The button acts on the current tab: with tab 1 in front the second page goes from 20 to 7
    // and the first keeps its 10.
    dialog.tabSettings->setCurrentIndex(1);
    dialog.btnSettingsDefaults->click();
    EXPECT_EQ(first->Value, 10);
    EXPECT_EQ(second->Value, 7);
}

TEST_F(SettingsDialog, OkIsRefusedWhileAPageHasAProblemWhichTheDialogShows)
{
    // The first tab is in front here, so the label has to report the problem of a page the player
    // is not looking at.
    second->SetUnfit(true);
    // The dialog is not on screen yet, and isVisible would be false for any of its children;
    // isHidden tells whether the label itself was hidden.
    EXPECT_FALSE(dialog.lblSettingsProblem->isHidden());
    EXPECT_EQ(dialog.lblSettingsProblem->text(), "unfit");

    second->Value = 20;
    // StillOpen takes the place of a dialog result when the click did not end the dialog.
    EXPECT_EQ(test::ExecWith(dialog, [this] { dialog.btnSettingsOk->click(); }), test::StillOpen);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "second"), 2) << "nothing written";
    EXPECT_EQ(dialog.tabSettings->currentIndex(), 1) << "the page with the problem is shown";
    ASSERT_EQ(shown.size(), 1u);
    // The lead-in and the page's own words are joined with nothing between them: <7>unfit.
    EXPECT_EQ(shown[0].Text, (Numbered(7) + "unfit").toStdString());

    second->SetUnfit(false);
    EXPECT_TRUE(dialog.lblSettingsProblem->isHidden());
    EXPECT_EQ(test::ExecWith(dialog, [this] { dialog.btnSettingsOk->click(); }), QDialog::Accepted);
}

TEST_F(SettingsDialog, RefusedWriteIsToldAndTheDialogStillCloses)
{
    store.SetWritesRefused(true);
    EXPECT_EQ(test::ExecWith(dialog, [this] { dialog.btnSettingsOk->click(); }), QDialog::Accepted);
    // The result is Accepted even though the write failed, so a caller has to ask Stored to learn
    // whether the settings were kept.
    EXPECT_FALSE(dialog.Stored());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, Numbered(5).toStdString());
    EXPECT_EQ(shown[0].Caption, Numbered(6).toStdString());
}

// --- The keys page ---

class KeysPage : public testing::Test
{
protected:
    KeysPage()
        : messages([this](const MessageRequest &request) {
            shown.push_back(request);
            return answer;
        })
    {
        page.Translate(Numbered);
        page.Load(store);
        // Attached after Load, so that filling the page from the store is not counted as a change.
        page.OnChange = [this] { ++changes; };
        // The page is shown because a widget on a hidden page cannot hold the keyboard focus,
        // which one of the tests gives to the fields.
        page.show();
    }

    // A click on the place's field and then a key, as the player does it.
    void PressFor(const TKeyPlace &place, Qt::Key key)
    {
        TKeyButton *button = page.Button(place);
        button->click();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call would still run.
        ASSERT_TRUE(button->Waiting());
        EXPECT_EQ(button->text(), Numbered(KeysTexts.Waiting));
        QTest::keyClick(button, key);
        // Every key pressed through here ends the waiting, whether it is bound, refused as
        // reserved, or Escape.
        EXPECT_FALSE(button->Waiting());
    }

    TMemorySettingsStore store;
    std::vector<MessageRequest> shown;
    MessageResult answer = MessageResult::Ok;
    ScopedMessageHandler messages;
    TKeysPage page{KeysTexts};
    int changes = 0;
    // Player, command and slot, each player and slot counted from 0: this is the first player's
    // first key for moving left.
    const TKeyPlace firstLeft{0, TCommand::Left, 0};
};

TEST_F(KeysPage, ShowsTodaysKeysByName)
{
    // The fixture loaded an empty store, so missing keys have to come out as the default table.
    EXPECT_EQ(page.Table(), TKeyTable::Defaults());
    EXPECT_EQ(page.Button(firstLeft)->text(), Numbered(KeysTexts.FirstArrow));
    EXPECT_EQ(page.Button({0, TCommand::Drop, 0})->text(), Numbered(KeysTexts.Space));
    EXPECT_EQ(page.Button({1, TCommand::TurnClockwise, 0})->text(), "W");
    EXPECT_EQ(page.Button({1, TCommand::Drop, 3})->text(), "`");
    EXPECT_EQ(page.Button({0, TCommand::TurnClockwise, 2})->text(), "") << "an empty place";
    EXPECT_EQ(page.Repeats(), (std::array<TKeyRepeat, MaxPlayers>{}));
}

TEST_F(KeysPage, AKeyPressedForAFieldIsSet)
{
    PressFor(firstLeft, Qt::Key_K);
    // The table holds key codes, and a letter's code is its capital, so Qt::Key_K arrives as 'K'.
    EXPECT_EQ(page.Table().Key(firstLeft), 'K');
    EXPECT_EQ(page.Button(firstLeft)->text(), "K");
    // Only that a change was reported matters; how many reports one key press makes is left open.
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(KeysPage, EscapeStopsWaitingAndKeepsTheKey)
{
    PressFor(firstLeft, Qt::Key_Escape);
    EXPECT_EQ(page.Table(), TKeyTable::Defaults());
    EXPECT_EQ(page.Button(firstLeft)->text(), Numbered(KeysTexts.FirstArrow));
    EXPECT_TRUE(shown.empty());
}

TEST_F(KeysPage, ReservedKeyIsRefusedWithAMessage)
{
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_M, Qt::Key_F1, Qt::Key_F2, Qt::Key_F11}) {
        SCOPED_TRACE(key);
        // Cleared in every round, as each key must bring exactly one message of its own.
        shown.clear();
        PressFor(firstLeft, key);
        EXPECT_EQ(page.Table(), TKeyTable::Defaults());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Caption, Numbered(KeysTexts.Refused).toStdString());
        // Searched for and not compared whole, because the message may say more than the reserved
        // text.
        EXPECT_NE(shown[0].Text.find(Numbered(KeysTexts.Reserved).toStdString()), std::string::npos);
    }
}

TEST_F(KeysPage, KeyOfAnotherFieldIsSwappedOnlyWhenThePlayerAgrees)
{
    // A is the second player's key for left by default, so binding it to the first player brings a
    // question; No must leave both fields as they were.
    answer = MessageResult::No;
    PressFor(firstLeft, Qt::Key_A);
    EXPECT_EQ(page.Table(), TKeyTable::Defaults());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Buttons, MessageButtons::YesNo);

    answer = MessageResult::Yes;
    PressFor(firstLeft, Qt::Key_A);
    EXPECT_EQ(page.Table().Key(firstLeft), 'A');
    // The fields trade keys: the first player's gets A and the second player's gets the left
    // arrow, so neither is left empty.
    EXPECT_EQ(page.Table().Key({1, TCommand::Left, 0}), vk::Left);
    EXPECT_EQ(page.Button({1, TCommand::Left, 0})->text(), Numbered(KeysTexts.FirstArrow));
}

// A right-click empties a field, also one waiting for its key; while a field waits, Delete is a
// key to bind like any other.
TEST_F(KeysPage, RightClickEmptiesAFieldAndDeleteIsAKeyWhileWaiting)
{
    TKeyButton *button = page.Button(firstLeft);
    QTest::mouseClick(button, Qt::RightButton);
    // Code 0 marks an empty place, which the field shows as an empty text.
    EXPECT_EQ(page.Table().Key(firstLeft), 0);
    EXPECT_EQ(button->text(), QString());
    EXPECT_FALSE(button->Waiting());

    // This field is waiting, so Delete is bound to it; on a field that has the focus but is not
    // waiting, Delete empties it.
    PressFor(firstLeft, Qt::Key_Delete);
    EXPECT_EQ(page.Table().Key(firstLeft), vk::Delete);

    button->click();
    ASSERT_TRUE(button->Waiting());
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_FALSE(button->Waiting());
    EXPECT_EQ(page.Table().Key(firstLeft), 0);
    EXPECT_EQ(button->text(), QString());
}

TEST_F(KeysPage, CommandLeftWithoutKeysIsAProblemUntilDefaults)
{
    // All slots have to go, because a command with even one key left is no problem.
    for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
        TKeyButton *button = page.Button({1, TCommand::TurnClockwise, slot});
        // Focus without a click, so the field does not start waiting and Delete clears it.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Delete);
    }
    EXPECT_EQ(page.Problem(Numbered),
              QStringLiteral("<%1>").arg(KeysTexts.NoKey)); // the numbered text has no %1
    // W is this command's default key; with the slots cleared the bindings no longer find it.
    EXPECT_FALSE(page.Table().Bindings().Find('W'));
    page.Defaults();
    EXPECT_EQ(page.Problem(Numbered), QString());
    EXPECT_EQ(page.Table(), TKeyTable::Defaults());
}

TEST_F(KeysPage, StoredKeysAndRepeatsComeBackOnAPage)
{
    PressFor(firstLeft, Qt::Key_K);
    // The names count players from 1 while Repeats counts from 0, so spnFirstDelay2 ends up in
    // Repeats()[1].
    page.findChild<QSpinBox *>("spnFirstDelay2")->setValue(250);
    page.findChild<QSpinBox *>("spnRepeatPeriod1")->setValue(33);
    ASSERT_TRUE(page.Store(store));

    // A second page shares no controls with the first, so what it shows can only have come through
    // the store.
    TKeysPage again(KeysTexts);
    again.Load(store);
    EXPECT_EQ(again.Table(), page.Table());
    // Each pair is first delay, then period. Only one half of each was changed: player 1 keeps the
    // delay of 160 beside the new 33, player 2 the period of 80 beside the new 250.
    EXPECT_EQ(again.Repeats()[0], (TKeyRepeat{160, 33}));
    EXPECT_EQ(again.Repeats()[1], (TKeyRepeat{250, 80}));
    // The fields keep to the ranges.
    auto *delay = again.findChild<QSpinBox *>("spnFirstDelay1");
    // 5 is below the range, so the spin box raises it to its minimum and Repeats reports that.
    delay->setValue(5);
    EXPECT_EQ(again.Repeats()[0].FirstDelay, TKeyRepeat::MinFirstDelay);
}

// --- The view page ---

TEST(ViewPage, ShowsStoresAndPutsBackTheView)
{
    TMemorySettingsStore store;
    TViewPage page(ViewTexts);
    page.Translate(Numbered);
    page.Load(store);
    EXPECT_EQ(page.Settings(), TViewSettings{});
    EXPECT_EQ(page.chkGhost->text(), Numbered(ViewTexts.Ghost));

    page.chkGhost->setChecked(true);
    page.radTilesColourBlind->setChecked(true);
    ASSERT_TRUE(page.Store(store));
    // A fresh page, so the ghost and the tile set must have passed through the store.
    TViewPage again(ViewTexts);
    again.Load(store);
    EXPECT_EQ(again.Settings(), (TViewSettings{true, TTileSet::ColourBlind}));
    again.Defaults();
    EXPECT_EQ(again.Settings(), TViewSettings{});
}

TEST(ViewPage, DamagedStoredValueFallsBackToItsDefaultAlone)
{
    // Each row pairs one damaged value with a sound one that is not the default. Ghost 2 with
    // tiles 1 gives no ghost but keeps the colour-blind tiles, which a fallback of both values
    // together would lose.
    const struct
    {
        const char *name;
        std::int32_t ghost;
        std::int32_t tiles;
        TViewSettings expected;
    } cases[] = {
        {"ghost out of range", 2, 1, {false, TTileSet::ColourBlind}},
        {"negative ghost", -1, 1, {false, TTileSet::ColourBlind}},
        {"tiles out of range", 1, 2, {true, TTileSet::Standard}},
        {"huge tiles", 1, 1'000'000, {true, TTileSet::Standard}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMemorySettingsStore store;
        store.WriteInt(ViewKeyPath, "Ghost", c.ghost);
        store.WriteInt(ViewKeyPath, "Tiles", c.tiles);
        EXPECT_EQ(LoadViewSettings(store), c.expected);
    }
    TMemorySettingsStore store;
    // A text where a number belongs counts as damage too; the tiles are missing altogether, so the
    // whole result is the default.
    store.WriteText(ViewKeyPath, "Ghost", "yes");
    EXPECT_EQ(LoadViewSettings(store), TViewSettings{});
}

} // namespace
} // namespace zorblet
