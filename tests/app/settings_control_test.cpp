// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings room on its own, over a plain widget: what it hands over after the dialog and
// at start, and how it tells the problems of the settings' file.

#include "find_control.h"

#include "app/settings_control.h"

#include "app/language.h"
#include "app/language_control.h"
#include "app/texts.h"
#include "model/game_glass.h"
#include "model/play_session.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"
#include "ui/settings/computer_page.h"
#include "ui/settings/gamepad_page.h"
#include "ui/settings/keys_page.h"
#include "ui/settings/language_page.h"
#include "ui/settings/settings_dialog.h"
#include "ui/settings/sound_page.h"
#include "ui/settings/view_page.h"
#include "ui/settings/zoom_settings_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using test::PageOf;

class SettingsControl : public testing::Test
{
protected:
    SettingsControl()
    {
        LoadStringTableFromResource();
        language.Load();
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        control.OnApply = [this](const TChosenSettings &chosen, TSettingsMoment moment) {
            applied.push_back(chosen);
            moments.push_back(moment);
            calls.push_back("apply");
        };
        control.OnOpen = [this] { calls.push_back("open"); };
        control.OnClose = [this] { calls.push_back("close"); };
        control.RunDialog = [this](TdlgSettings &dialog) {
            calls.push_back("dialog");
            EXPECT_EQ(dialog.parentWidget(), &parent) << "the dialog opens over the window";
            if (!choose)
                return int(QDialog::Rejected);
            choose(dialog);
            if (!accept)
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        };
    }

    // What the player does in the dialog, and whether OK ends it.
    std::function<void(TdlgSettings &)> choose;
    bool accept = true;

    // A refused write leaves a problem of the file to tell.
    void RefuseAWrite()
    {
        store.SetWritesRefused(true);
        store.WriteInt(RegistryKeyPath, "Any", 1);
    }

    // Something to change on every page, none of it the game's own value.
    static void ChangeEveryPage(TdlgSettings &dialog)
    {
        PageOf<TKeysPage>(dialog).PressKey({1, TCommand::Drop, 0}, 'B');
        auto *delay = dialog.findChild<QSpinBox *>(QStringLiteral("spnFirstDelay1"));
        ASSERT_NE(delay, nullptr);
        delay->setValue(TKeyRepeat{}.FirstDelay + 50);
        PageOf<TViewPage>(dialog).Show({true, TTileSet::ColourBlind});
        PageOf<TSoundPage>(dialog).trkVolume->setValue(35);
        PageOf<TZoomSettingsPage>(dialog).Show(175, true);
        PageOf<TGamepadPage>(dialog).SetAssignment({{TPlayerPad::Second, TPlayerPad::None}});
        PageOf<TComputerPage>(dialog).chkSameFigures->setChecked(true);
        PickLanguage(dialog, EnglishBase);
    }
    // The language with this base picked on its page, as a player clicks its name.
    static void PickLanguage(TdlgSettings &dialog, std::int32_t base)
    {
        QListWidget &list = *PageOf<TLanguagePage>(dialog).lstLanguages;
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->data(Qt::UserRole).toInt() == base)
                list.setCurrentRow(row);
        }
        ASSERT_EQ(PageOf<TLanguagePage>(dialog).Chosen(), base);
    }
    // Every change of ChangeEveryPage, in what was handed over.
    static void ExpectEveryChange(const TChosenSettings &chosen)
    {
        const std::optional<TKeyBinding> drop = chosen.Bindings.Find('B');
        ASSERT_TRUE(drop);
        EXPECT_EQ(drop->Player, 1);
        EXPECT_EQ(drop->Command, TCommand::Drop);
        EXPECT_EQ(chosen.Repeats[0].FirstDelay, TKeyRepeat{}.FirstDelay + 50);
        EXPECT_EQ(chosen.Repeats[1], TKeyRepeat{});
        EXPECT_EQ(chosen.View, (TViewSettings{true, TTileSet::ColourBlind}));
        EXPECT_EQ(chosen.Sound, (TSoundSettings{35, false}));
        EXPECT_EQ(chosen.Zoom, (TZoomSettings{175, true}));
        EXPECT_EQ(chosen.Pads, (TPadAssignment{{TPlayerPad::Second, TPlayerPad::None}}));
        EXPECT_TRUE(chosen.SameFigures);
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    std::vector<MessageRequest> shown;
    ScopedMessageHandler messages{[this](const MessageRequest &request) {
        shown.push_back(request);
        return MessageResult::Ok;
    }};
    TMemorySettingsStore store;
    // The desktop's languages, most wanted first.
    QStringList desktop;
    TLanguageControl language{store, [this] { return desktop; }};
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    QWidget parent;
    TSettingsControl control{store, language, session, parent};
    std::vector<TChosenSettings> applied;
    std::vector<TSettingsMoment> moments;
    std::vector<std::string> calls;
};

TEST_F(SettingsControl, AnAcceptedDialogHandsEveryPartAsThePagesShowIt)
{
    choose = ChangeEveryPage;
    control.Show();
    EXPECT_THAT(calls, testing::ElementsAre("open", "dialog", "close", "apply"));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(moments[0], TSettingsMoment::Accepted);
    ExpectEveryChange(applied[0]);
    EXPECT_EQ(applied[0].LanguageBase, EnglishBase);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    EXPECT_TRUE(shown.empty());

    // Kept, they are what the next start hands over.
    control.Load();
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(moments[1], TSettingsMoment::Start);
    ExpectEveryChange(applied[1]);
}

TEST_F(SettingsControl, ACancelledDialogHandsNothingAndKeepsNothing)
{
    choose = ChangeEveryPage;
    accept = false;
    control.Show();
    EXPECT_THAT(calls, testing::ElementsAre("open", "dialog", "close"));
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(store.WriteCount(), 0);
    EXPECT_EQ(LoadSoundSettings(store), TSoundSettings{});
}

TEST_F(SettingsControl, TheFilesProblemIsToldOnceAndNotOverARunningGame)
{
    RefuseAWrite();
    ASSERT_TRUE(session.StartGame(1));
    control.TellProblem();
    EXPECT_TRUE(shown.empty()) << "no box over the game";

    // Paused, the game gives the next chance.
    session.PauseGame();
    control.TellProblem();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text,
                testing::StartsWith("Не удалось записать настройки в файл settings in memory\n"));
    EXPECT_THAT(shown[0].Text,
                testing::EndsWith("\n" + Str(1000 + txtSettingsFileWrittenLater).toStdString()));
    EXPECT_EQ(shown[0].Caption, Str(1000 + txtProductName).toStdString());
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);

    session.ResumeGame();
    control.TellProblem(true);
    session.PauseGame();
    control.TellProblem();
    EXPECT_EQ(shown.size(), 1u) << "told once";
}

TEST_F(SettingsControl, ClosingTellsTheFilesProblemOverARunningGame)
{
    RefuseAWrite();
    ASSERT_TRUE(session.StartGame(1));
    control.TellProblem(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
}

TEST_F(SettingsControl, TheDialogsOwnMessageTakesTheDetailAndTheChoiceStillApplies)
{
    RefuseAWrite();
    choose = ChangeEveryPage;
    control.Show();
    ASSERT_EQ(shown.size(), 1u) << "the dialog's message alone, with the file's problem in it";
    EXPECT_EQ(shown[0].Text,
              "Настройки не удалось записать. Они действуют до выхода из игры.\n"
              "settings in memory\n"
              "Не удаётся создать файл: нет доступа");
    // Applied for the run, though not kept.
    ASSERT_EQ(applied.size(), 1u);
    ExpectEveryChange(applied[0]);
    EXPECT_EQ(LoadSoundSettings(store), TSoundSettings{});

    control.TellProblem();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(control.TakeProblemDetail(), QString());
}

// The pages open on what applies now, which the store may not hold (M muted the sound, say, or
// the store refused the last choice): OK without a change hands it back whole and keeps it.
TEST_F(SettingsControl, ThePagesShowWhatAppliesNowAndOkWithoutAChangeHandsItBack)
{
    TKeyTable keys = TKeyTable::Defaults();
    keys.Set({1, TCommand::Drop, 0}, 'B');
    const TChosenSettings now{keys.Bindings(),
                              {TKeyRepeat{200, 45}, TKeyRepeat{}},
                              {true, TTileSet::ColourBlind},
                              {35, true},
                              // Beyond the zooms the page lists, as the keys reach on a large
                              // screen.
                              {550, false},
                              {{TPlayerPad::Second, TPlayerPad::None}}};
    control.InForce = [&now] { return now; };
    choose = [](TdlgSettings &) {};
    control.Show();
    ASSERT_EQ(applied.size(), 1u);
    const TChosenSettings &handed = applied[0];
    EXPECT_EQ(TKeyTable::FromBindings(handed.Bindings), keys);
    EXPECT_EQ(handed.Repeats, now.Repeats);
    EXPECT_EQ(handed.View, now.View);
    EXPECT_EQ(handed.Sound, now.Sound);
    EXPECT_EQ(handed.Zoom, now.Zoom);
    EXPECT_EQ(handed.Pads, now.Pads);
    EXPECT_EQ(LoadSoundSettings(store), now.Sound) << "and kept";
    EXPECT_EQ(LoadZoomSettings(store), now.Zoom);
}

// The language page lists every language of the table by its name in itself, as a desktop
// orders them, and opens on the language in force.
TEST_F(SettingsControl, TheLanguagePageListsEveryLanguageByItsOwnNameAndShowsTheOneInForce)
{
    language.Choose(7000);
    QStringList listed;
    std::int32_t shownBase = 0;
    choose = [&](TdlgSettings &dialog) {
        const TLanguagePage &page = PageOf<TLanguagePage>(dialog);
        shownBase = page.Chosen();
        for (int row = 0; row < page.lstLanguages->count(); ++row) {
            const QListWidgetItem &item = *page.lstLanguages->item(row);
            EXPECT_EQ(item.text(), Str(item.data(Qt::UserRole).toInt() + LanguageNameText));
            listed << item.text();
        }
    };
    accept = false;
    control.Show();
    EXPECT_EQ(shownBase, 7000);
    const std::vector<TLanguageEntry> table = TableLanguages();
    ASSERT_EQ(listed.size(), static_cast<qsizetype>(table.size()));
    for (const TLanguageEntry &entry : table)
        EXPECT_TRUE(listed.contains(entry.name)) << entry.name.toStdString();
    // Latin names first, then Cyrillic ones.
    const auto cyrillic = [](const QString &name) {
        return name.front() >= QChar(0x0400) && name.front() <= QChar(0x04ff);
    };
    EXPECT_TRUE(std::is_partitioned(listed.begin(), listed.end(), std::not_fn(cyrillic)));
    const QStringList ordered{"English", "Español", "Italiano", "Русский"};
    qsizetype from = 0;
    for (const QString &name : ordered) {
        const qsizetype at = listed.indexOf(name, from);
        EXPECT_GE(at, from) << name.toStdString() << " in " << listed.join(u' ').toStdString();
        from = at + 1;
    }
}

// The page's defaults are the language a first start takes: the desktop's when the game has it.
TEST_F(SettingsControl, TheLanguagePagesDefaultsAreTheDesktopsLanguage)
{
    struct Case
    {
        const char *What;
        QStringList Desktop;
        std::int32_t Defaults;
    };
    const Case cases[] = {
        {"an Italian desktop", {"it_IT"}, 7000},
        {"the first one the game has", {"xx_XX", "es_MX", "it"}, 6000},
        {"an English one", {"en_GB"}, EnglishBase},
        {"none the game has", {"xx_XX"}, RussianBase},
        {"no desktop language", {}, RussianBase},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        desktop = c.Desktop;
        applied.clear();
        // In force, another language than any of the defaults.
        language.Choose(c.Defaults == 7000 ? 6000 : 7000);
        choose = [](TdlgSettings &dialog) {
            dialog.tabSettings->setCurrentWidget(&PageOf<TLanguagePage>(dialog));
            dialog.btnSettingsDefaults->click();
        };
        control.Show();
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].LanguageBase, c.Defaults);
    }
}

} // namespace
} // namespace zorblet
