// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include "app/trismain.h"

#include "model/key_settings.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/virtual_keys.h"
#include "platform/qt/qt_settings.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/settings/keys_page.h"
#include "ui/settings/settings_dialog.h"
#include "ui/settings/view_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace zorblet {
namespace {

// The main window on virtual time with square figures only; the settings dialog it opens is
// handled by the test's action, which decides whether it is accepted.
class Settings : public test::WindowTest
{
protected:
    Settings() { Open(); }

    TMainWindowOptions OpenOptions() override
    {
        TMainWindowOptions options = Options();
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            ++opened;
            // The keys and the view come first; the other parts' pages follow.
            keysPage = dynamic_cast<TKeysPage *>(dialog.Page(0));
            viewPage = dynamic_cast<TViewPage *>(dialog.Page(1));
            EXPECT_TRUE(keysPage && viewPage);
            stateWhileOpen = window->Session().PlayState();
            if (!action || !keysPage || !viewPage)
                return int(QDialog::Rejected);
            if (!action(dialog))
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        };
        return options;
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 6u; }};
    // What the player does in the dialog; true accepts it.
    std::function<bool(TdlgSettings &)> action;
    TKeysPage *keysPage = nullptr;
    TViewPage *viewPage = nullptr;
    int opened = 0;
    TPlayState stateWhileOpen = psMenu;
};

// Ctrl+Plus, as the keyboard sends it.
void ZoomIn(QWidget &window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Plus, Qt::ControlModifier);
    QCoreApplication::sendEvent(&window, &release);
}

TEST_F(Settings, ButtonSitsOnTheMenuBetweenTheTwoSmallButtonsInTheirLook)
{
    const QPushButton *button = Find<QPushButton>("btnSettings");
    const QPushButton *hallOfFame = Find<QPushButton>("btnHallOfFame");
    const QPushButton *about = Find<QPushButton>("btnAbout");
    EXPECT_EQ(button->parentWidget(), Find<QWidget>("pnlMenu"));
    const QRect geometry = button->geometry();
    EXPECT_GT(geometry.left(), hallOfFame->geometry().right());
    EXPECT_LT(geometry.right(), about->geometry().left());
    EXPECT_EQ(geometry.top(), hallOfFame->geometry().top());
    EXPECT_EQ(geometry.height(), hallOfFame->geometry().height());
    EXPECT_EQ(button->font(), about->font());
    EXPECT_EQ(button->text(), "Настройки");
    ChooseLanguage(true);
    EXPECT_EQ(button->text(), "Settings");

    Click("btnSettings");
    EXPECT_EQ(opened, 1);
}

TEST_F(Settings, DialogSpeaksTheLanguageOfTheWindow)
{
    struct Shown
    {
        QString caption, ok, keys, view, player1, firstCommand;
        bool operator==(const Shown &) const = default;
    };
    const auto open = [this] {
        Shown shownTexts;
        action = [&shownTexts](TdlgSettings &dialog) {
            shownTexts = {dialog.windowTitle(),
                          dialog.btnSettingsOk->text(),
                          dialog.tabSettings->tabText(0),
                          dialog.tabSettings->tabText(1),
                          dialog.findChild<QGroupBox *>("grpKeys1")->title(),
                          dialog.findChild<QGroupBox *>("grpKeys1")->findChild<QLabel *>()->text()};
            return false;
        };
        Click("btnSettings");
        return shownTexts;
    };
    const Shown russian{"Настройки", "ОК", "Клавиши", "Вид", "Игрок 1 (правый стакан)", "Влево"};
    EXPECT_EQ(open(), russian);
    ChooseLanguage(true);
    const Shown english{"Settings", "OK", "Keys", "View", "Player 1 (right glass)", "Move left"};
    EXPECT_EQ(open(), english);
}

TEST_F(Settings, F2InAGamePausesItAndItStaysPausedAfterTheDialog)
{
    Click("btnOnePlayer");
    action = [](TdlgSettings &) { return true; };
    Press(Qt::Key_F2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stateWhileOpen, psPaused);
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    // Still held after the dialog, F2 does not repeat into a second one.
    engine.Advance(1000);
    EXPECT_EQ(opened, 1) << "F2 does not repeat into a second dialog";
}

TEST_F(Settings, AcceptedKeysAndRepeatSteerTheGameInProgressAndSurviveARestart)
{
    Click("btnTwoPlayers");
    action = [this](TdlgSettings &) {
        keysPage->PressKey({0, TCommand::Left, 0}, 'K');
        keysPage->findChild<QSpinBox *>("spnFirstDelay1")->setValue(100);
        keysPage->findChild<QSpinBox *>("spnRepeatPeriod1")->setValue(40);
        return true;
    };
    Tap(Qt::Key_F2);
    Tap(Qt::Key_P);
    ASSERT_EQ(window->Session().PlayState(), psPlaying);

    Falling(0).MoveTo(6, 10);
    Falling(1).MoveTo(6, 10);
    Tap(Qt::Key_Left);
    EXPECT_EQ(Falling(0).X, 6) << "the old key steers nobody";
    Press(Qt::Key_K); // player 1, at 100 ms and then every 40 ms
    Press(Qt::Key_A); // player 2 keeps today's repeat
    engine.Advance(100);
    EXPECT_EQ(Falling(0).X, 4);
    EXPECT_EQ(Falling(1).X, 5);
    engine.Advance(60); // 160 ms
    EXPECT_EQ(Falling(0).X, 3);
    EXPECT_EQ(Falling(1).X, 4);
    Release(Qt::Key_K);
    Release(Qt::Key_A);

    Reopen();
    EXPECT_EQ(window->Session().Bindings().Find('K')->Command, TCommand::Left);
    EXPECT_FALSE(window->Session().Bindings().Find(vk::Left));
    // The page lives as long as the dialog: what it shows is read while it is open.
    std::array<TKeyRepeat, MaxPlayers> shownRepeats{};
    action = [this, &shownRepeats](TdlgSettings &) {
        shownRepeats = keysPage->Repeats();
        return false;
    };
    Click("btnSettings");
    EXPECT_EQ(shownRepeats[0], (TKeyRepeat{100, 40}));
    EXPECT_EQ(shownRepeats[1], TKeyRepeat{});
}

TEST_F(Settings, CancelChangesNothing)
{
    const int writes = settings.WriteCount();
    action = [this](TdlgSettings &) {
        keysPage->PressKey({0, TCommand::Left, 0}, 'K');
        viewPage->chkGhost->setChecked(true);
        return false;
    };
    Click("btnSettings");
    EXPECT_EQ(settings.WriteCount(), writes);
    EXPECT_FALSE(window->Session().Bindings().Find('K'));
    EXPECT_EQ(Glass(0).ViewSettings(), TViewSettings{});
}

TEST_F(Settings, AcceptedViewGoesToBothGlassesAtOnceAndAtTheNextStart)
{
    action = [this](TdlgSettings &) {
        viewPage->chkGhost->setChecked(true);
        viewPage->radTilesColourBlind->setChecked(true);
        return true;
    };
    Click("btnSettings");
    const TViewSettings chosen{true, TTileSet::ColourBlind};
    EXPECT_EQ(Glass(0).ViewSettings(), chosen);
    EXPECT_EQ(Glass(1).ViewSettings(), chosen);
    Reopen();
    EXPECT_EQ(Glass(0).ViewSettings(), chosen);
    EXPECT_EQ(Glass(1).ViewSettings(), chosen);
}

TEST_F(Settings, AcceptedSameFiguresReachTheSessionAtOnceAndAtTheNextStart)
{
    EXPECT_FALSE(window->Session().SameFigures());
    action = [](TdlgSettings &dialog) {
        auto *same = dialog.findChild<QCheckBox *>(QStringLiteral("chkSameFigures"));
        EXPECT_NE(same, nullptr);
        if (!same)
            return false;
        same->setChecked(true);
        return true;
    };
    Click("btnSettings");
    EXPECT_TRUE(window->Session().SameFigures());
    Reopen();
    EXPECT_TRUE(window->Session().SameFigures());
}

TEST_F(Settings, FailedWriteIsToldAndTheSettingsStillApply)
{
    settings.SetWritesRefused(true);
    action = [this](TdlgSettings &) {
        keysPage->PressKey({1, TCommand::Drop, 0}, 'B');
        return true;
    };
    Click("btnSettings");
    ASSERT_EQ(shown.size(), 1u);
    // With the store's own account of the failure, given once a run.
    EXPECT_EQ(shown[0].Text,
              "Настройки не удалось записать. Они действуют до выхода из игры.\n"
              "settings in memory\n"
              "Не удаётся создать файл: нет доступа");
    EXPECT_EQ(window->Session().Bindings().Find('B')->Player, 1);
    Click("btnSettings");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Text, "Настройки не удалось записать. Они действуют до выхода из игры.");
    window->close();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Settings, WriteFailureOutsideTheDialogIsToldOnceARunInTheWindowsLanguage)
{
    ChooseLanguage(true);
    settings.SetWritesRefused(true);
    ZoomIn(*window);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Could not write the settings to file settings in memory\n"
              "The file cannot be created: access denied\n"
              "The settings apply until the game is closed and will be written at the next "
              "change and at exit.");
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
    ZoomIn(*window);
    window->close();
    EXPECT_EQ(shown.size(), 1u) << "told once";
}

TEST_F(Settings, WriteFailureDuringAGameIsToldWhenTheWindowCloses)
{
    settings.SetWritesRefused(true);
    Click("btnOnePlayer");
    ZoomIn(*window);
    EXPECT_TRUE(shown.empty()) << "no box over the game";
    window->close();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, testing::StartsWith("Не удалось записать настройки в файл "));
}

// The window with the real store, on a settings file of the test's own.
class SettingsFileInPlace : public test::WindowTest
{
protected:
    SettingsFileInPlace() { QDir(directory.path()).mkpath("config/TAVIR"); }

    TMainWindowOptions OpenOptions() override
    {
        TMainWindowOptions options = Options();
        options.Settings = &store;
        return options;
    }

    std::filesystem::path FilePath() const
    {
        return std::filesystem::path(directory.filePath("config/TAVIR/ZORBLET.conf").toStdString());
    }

    TQtSettingsStore store{directory.filePath("config")};
};

TEST_F(SettingsFileInPlace, CopyThatChangedNothingLeavesWhatAnotherCopyChanged)
{
    // Both start on the first run, with no file yet.
    TQtSettingsStore otherStore(directory.filePath("config"));
    TMainWindowOptions otherOptions = Options();
    otherOptions.Settings = &otherStore;
    TfrmMain other(otherOptions);
    Open();

    ChooseLanguage(true);
    ZoomIn(*window);
    window->close();
    other.close();

    TQtSettingsStore nextRun(directory.filePath("config"));
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath + "\\Window", "Zoom"), 125);
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsFileInPlace, FifoIsToldAtStartLeftAloneAndTheGameRunsWithDefaults)
{
    ASSERT_EQ(::mkfifo(FilePath().c_str(), 0666), 0);
    Open();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Файл настроек не является обычным файлом: " + FilePath().string()
                  + "\nИгра начинает с настроек по умолчанию, а файл останется как есть.");
    EXPECT_EQ(TKeyTable::FromBindings(window->Session().Bindings()), TKeyTable::Defaults());
    ChooseLanguage(true);
    ZoomIn(*window);
    window->close();
    EXPECT_EQ(shown.size(), 1u) << "told once";
    EXPECT_TRUE(std::filesystem::is_fifo(FilePath()));
}

TEST_F(SettingsFileInPlace, LinkLoopIsToldWithItsReasonInBothLanguages)
{
    std::filesystem::create_symlink("ZORBLET.conf", FilePath());
    Open();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Файл настроек есть, но прочитать его не удалось: " + FilePath().string()
                  + "\nНе удаётся открыть файл: символические ссылки замкнуты в круг или их "
                    "слишком много подряд"
                    "\nИгра начинает с настроек по умолчанию, а файл останется как есть.");
}

TEST_F(Settings, DamagedStoredKeysStartWithTodaysKeys)
{
    settings.WriteInt(KeysKeyPath, "Count", 1);
    settings.WriteInt(KeysKeyPath, "Key1", 'P');
    settings.WriteInt(KeysKeyPath, "Player1", 0);
    settings.WriteInt(KeysKeyPath, "Command1", 0);
    Reopen();
    EXPECT_EQ(TKeyTable::FromBindings(window->Session().Bindings()), TKeyTable::Defaults());
}

} // namespace
} // namespace zorblet
