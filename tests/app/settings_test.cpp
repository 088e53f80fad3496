// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include "app/gamepad_control.h"
#include "app/trismain.h"

#include "model/key_settings.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/virtual_keys.h"
#include "platform/qt/qt_settings.h"
#include "ui/About.h"
#include "ui/NameEdit.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/help.h"
#include "ui/image.h"
#include "ui/radio_group.h"
#include "ui/settings/gamepad_page.h"
#include "ui/settings/keys_page.h"
#include "ui/settings/language_page.h"
#include "ui/settings/settings_dialog.h"
#include "ui/settings/view_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <filesystem>
#include <functional>
#include <ostream>

#include <sys/stat.h>

namespace zorblet {
namespace {

// The main window on virtual time with square figures only; the settings dialog it opens is
// handled by the test's action, which decides whether it is accepted.
class Settings : public test::WindowTest
{
protected:
    // The members below are initialised before this body runs, so the manual timer engine and the
    // fixed random source are already in place when the window opens. A virtual call made from
    // here reaches the overrides of this class, not those of a fixture derived from it.
    Settings() { Open(); }

    TMainWindowOptions OpenOptions() override
    {
        TMainWindowOptions options = Options();
        // Stands in for running the dialog modally: the action works on the dialog synchronously
        // and the returned code tells the window whether to apply anything. The lambda keeps this,
        // so it writes straight into the fixture's members.
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            ++opened;
            // The keys and the view come first; the other parts' pages follow.
            keysPage = dynamic_cast<TKeysPage *>(dialog.Page(0));
            viewPage = dynamic_cast<TViewPage *>(dialog.Page(1));
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // this lambda must return an int. The next check therefore has to stop the action from
            // using a null page.
            EXPECT_TRUE(keysPage && viewPage);
            // Taken before the action runs, so it records the state the game was in when the
            // dialog came up.
            stateWhileOpen = window->Session().PlayState();
            // With no action set, the opening is still counted but ends as a cancel.
            if (!action || !keysPage || !viewPage)
                return int(QDialog::Rejected);
            if (!action(dialog))
                return int(QDialog::Rejected);
            // A true from the action goes through the dialog's own accept(), and the code returned
            // is read back from the dialog instead of being assumed.
            dialog.accept();
            return dialog.result();
        };
        return options;
    }

    // Declared before the object that installs it: members are destroyed in reverse order, so the
    // engine outlives its installation. Time moves in these tests by calls to Advance().
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 6u; }};
    // What the player does in the dialog; true accepts it.
    std::function<bool(TdlgSettings &)> action;
    // Both page pointers are set anew at each opening and belong to that dialog. Use them inside
    // the action only; once the dialog is gone they point at nothing usable.
    TKeysPage *keysPage = nullptr;
    TViewPage *viewPage = nullptr;
    // Counts openings over the whole test, cancelled ones included, and is not reset by Reopen().
    int opened = 0;
    TPlayState stateWhileOpen = psMenu;
};

// Ctrl+Plus, as the keyboard sends it.
void ZoomIn(QWidget &window)
{
    // sendEvent() delivers at once and straight to the window, so this works without the window
    // being shown or active. It does not take ownership, which is why the events can live on the
    // stack.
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
    // Geometry is relative to the parent widget, so these comparisons make sense only among
    // buttons that share a panel.
    const QRect geometry = button->geometry();
    // QRect::right() is left + width - 1, so a strict comparison already rules out overlap: a
    // button at 10 with width 20 ends at 29, and the next must start at 30 or later.
    EXPECT_GT(geometry.left(), hallOfFame->geometry().right());
    EXPECT_LT(geometry.right(), about->geometry().left());
    EXPECT_EQ(geometry.top(), hallOfFame->geometry().top());
    EXPECT_EQ(geometry.height(), hallOfFame->geometry().height());
    EXPECT_EQ(button->font(), about->font());
    EXPECT_EQ(button->text(), "Настройки");
    // The same button pointer is read again afterwards, so the switch has to relabel the existing
    // button and not build a new one.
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
        // The action refers to a local of this call, so it is good only until open() returns. Each
        // call installs a new one before it clicks.
        action = [&shownTexts](TdlgSettings &dialog) {
            // The last text comes from findChild() without a name, which yields the first label
            // found in the group, here the caption of the first command.
            shownTexts = {dialog.windowTitle(),
                          dialog.btnSettingsOk->text(),
                          dialog.tabSettings->tabText(0),
                          dialog.tabSettings->tabText(1),
                          dialog.findChild<QGroupBox *>("grpKeys1")->title(),
                          dialog.findChild<QGroupBox *>("grpKeys1")->findChild<QLabel *>()->text()};
            // Cancelled, so that reading the texts leaves the settings as they were for the second
            // language.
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
    // Pressed and not released: the key must still be down when the clock is advanced below, or
    // there would be no auto-repeat to guard against.
    Press(Qt::Key_F2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stateWhileOpen, psPaused);
    // Accepting the dialog does not resume the game; the player has to do that. The key test below
    // relies on this and taps P after the dialog.
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    // Still held after the dialog, F2 does not repeat into a second one.
    engine.Advance(1000);
    EXPECT_EQ(opened, 1) << "F2 does not repeat into a second dialog";
}

TEST_F(Settings, AcceptedKeysAndRepeatSteerTheGameInProgressAndSurviveARestart)
{
    Click("btnTwoPlayers");
    action = [this](TdlgSettings &) {
        // The place is player, command and slot, counted from 0: the first player's first key for
        // moving left. The spin boxes are named from 1, so spnFirstDelay1 belongs to that same
        // player.
        keysPage->PressKey({0, TCommand::Left, 0}, 'K');
        keysPage->findChild<QSpinBox *>("spnFirstDelay1")->setValue(100);
        keysPage->findChild<QSpinBox *>("spnRepeatPeriod1")->setValue(40);
        return true;
    };
    Tap(Qt::Key_F2);
    Tap(Qt::Key_P);
    // Fatal, because the column counts below mean nothing unless the figures can be steered.
    ASSERT_EQ(window->Session().PlayState(), psPlaying);

    // Both figures start from a known column with room to the left, so X tells exactly how many
    // steps each has made.
    Falling(0).MoveTo(6, 10);
    Falling(1).MoveTo(6, 10);
    Tap(Qt::Key_Left);
    EXPECT_EQ(Falling(0).X, 6) << "the old key steers nobody";
    Press(Qt::Key_K); // player 1, at 100 ms and then every 40 ms
    Press(Qt::Key_A); // player 2 keeps today's repeat
    // Player 1 steps at once on the press, 6 to 5, and again when the 100 ms delay ends, 5 to 4.
    // Player 2 has made only the step of the press, 6 to 5, which shows that the new delay was not
    // applied to both players.
    engine.Advance(100);
    EXPECT_EQ(Falling(0).X, 4);
    EXPECT_EQ(Falling(1).X, 5);
    // Player 1 repeats at 140 ms, 4 to 3, and the next repeat would come at 180 ms. Player 2's
    // longer first delay has run out by now, giving one step from 5 to 4.
    engine.Advance(60); // 160 ms
    EXPECT_EQ(Falling(0).X, 3);
    EXPECT_EQ(Falling(1).X, 4);
    Release(Qt::Key_K);
    Release(Qt::Key_A);

    // The new window has to take the keys from the store, so the checks after this line cover
    // saving and loading, not the state left in memory.
    Reopen();
    EXPECT_EQ(window->Session().Bindings().Find('K')->Command, TCommand::Left);
    // The chosen key took the place of the arrow in its slot; it was not added beside it.
    EXPECT_FALSE(window->Session().Bindings().Find(vk::Left));
    // The page lives as long as the dialog: what it shows is read while it is open.
    std::array<TKeyRepeat, MaxPlayers> shownRepeats{};
    action = [this, &shownRepeats](TdlgSettings &) {
        shownRepeats = keysPage->Repeats();
        return false;
    };
    Click("btnSettings");
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // without them the comma would split the macro's arguments.
    EXPECT_EQ(shownRepeats[0], (TKeyRepeat{100, 40}));
    // A default-constructed repeat equals what the page shows for a player whose values were never
    // touched.
    EXPECT_EQ(shownRepeats[1], TKeyRepeat{});
}

TEST_F(Settings, CancelChangesNothing)
{
    // A baseline, since opening the window may already have written something. What counts is that
    // the cancelled dialog adds no write.
    const int writes = settings.WriteCount();
    // Changes on two different pages, so that neither the keys nor the view can slip through a
    // cancel.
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
    // Both fields differ from the default view, so a glass that missed either of them fails the
    // comparison.
    const TViewSettings chosen{true, TTileSet::ColourBlind};
    EXPECT_EQ(Glass(0).ViewSettings(), chosen);
    EXPECT_EQ(Glass(1).ViewSettings(), chosen);
    Reopen();
    EXPECT_EQ(Glass(0).ViewSettings(), chosen);
    EXPECT_EQ(Glass(1).ViewSettings(), chosen);
}

TEST_F(Settings, AcceptedSameFiguresReachTheSessionAtOnceAndAtTheNextStart)
{
    // Establishes that the option starts off; otherwise the later checks would pass without the
    // dialog having done anything.
    EXPECT_FALSE(window->Session().SameFigures());
    action = [](TdlgSettings &dialog) {
        auto *same = dialog.findChild<QCheckBox *>(QStringLiteral("chkSameFigures"));
        EXPECT_NE(same, nullptr);
        // Returning false turns a missing check box into a cancelled dialog and a failed test
        // instead of a null dereference.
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

// The language with this own name picked on its page, as a player clicks it.
bool PickLanguage(TdlgSettings &dialog, const QString &name)
{
    // The result is handed on as the action's answer, so a name that is not found exactly once
    // fails the test and also cancels the dialog.
    TLanguagePage &page = test::PageOf<TLanguagePage>(dialog);
    const QList<QListWidgetItem *> found = page.lstLanguages->findItems(name, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    if (found.size() != 1)
        return false;
    dialog.tabSettings->setCurrentWidget(&page);
    page.lstLanguages->setCurrentItem(found.front());
    return true;
}

// The language picked on its page speaks at once in every window, Qt's own buttons too, and at
// the next start; a flag's choice is what the page shows next; a cancelled choice is no choice.
TEST_F(Settings, LanguageChosenOnItsPageSpeaksAtOnceEverywhereAndAtTheNextStart)
{
    // A new box is built on each call, because a standard button gets its text when it is created.
    // This shows which translation Qt itself is using at that moment.
    const auto yesButton = [] {
        QMessageBox box(QMessageBox::Question,
                        QString(),
                        QString(),
                        QMessageBox::Yes | QMessageBox::No);
        // The ampersand only marks the mnemonic letter and may be present or not, so it is dropped
        // before comparing.
        return box.button(QMessageBox::Yes)->text().remove(u'&');
    };
    action = [](TdlgSettings &dialog) { return PickLanguage(dialog, QStringLiteral("Italiano")); };
    Click("btnSettings");
    EXPECT_EQ(Find<QPushButton>("btnOnePlayer")->text(), Str(7000 + 21));
    EXPECT_EQ(Find<QLabel>("Label1")->text(), Str(7000 + 20));
    EXPECT_EQ(window->windowTitle(), Str(7000 + 1));
    EXPECT_EQ(window->LanguageBase(), 7000);
    EXPECT_EQ(yesButton(), QStringLiteral("Sì"));
    // The store keeps the language's text base divided by 1000: 7000 is written as 7 here, and
    // 6000 as 6 further down.
    EXPECT_EQ(settings.ReadInt(RegistryKeyPath, LanguageValueName), 7);

    // What the page shows as it opens: its language, and its texts in the language in force.
    struct Shown
    {
        std::int32_t base = 0;
        QString title, caption;
        bool operator==(const Shown &) const = default;
    };
    const auto open = [this](const QString &pick) {
        Shown shownPage;
        // The pick is copied into the action while the result is written through a reference. The
        // page is read before anything is picked, so the result is what it showed on opening.
        action = [&shownPage, pick](TdlgSettings &dialog) {
            TLanguagePage &page = test::PageOf<TLanguagePage>(dialog);
            shownPage = {page.Chosen(),
                         dialog.tabSettings->tabText(dialog.tabSettings->indexOf(&page)),
                         page.lblLanguage->text()};
            // Picked and cancelled.
            if (!pick.isEmpty())
                PickLanguage(dialog, pick);
            return false;
        };
        Click("btnSettings");
        return shownPage;
    };
    // An empty name picks nothing: the dialog is only read and cancelled.
    EXPECT_EQ(open({}), (Shown{7000, "Lingua", "Lingua del gioco:"}));
    ChooseLanguage(true);
    // Spanish is picked and cancelled here. The next three checks show that the window, Qt's
    // buttons and the page at its next opening have all stayed with English.
    EXPECT_EQ(open(QStringLiteral("Español")), (Shown{2000, "Language", "Language of the game:"}));
    EXPECT_EQ(Find<QPushButton>("btnOnePlayer")->text(), "One Player");
    EXPECT_EQ(yesButton(), QStringLiteral("Yes"));
    EXPECT_EQ(open({}).base, 2000);

    // Spanish chosen, then the next start.
    action = [](TdlgSettings &dialog) { return PickLanguage(dialog, QStringLiteral("Español")); };
    Click("btnSettings");
    EXPECT_EQ(yesButton(), QStringLiteral("Sí"));
    Reopen();
    EXPECT_EQ(window->LanguageBase(), 6000);
    EXPECT_EQ(Find<QPushButton>("btnOnePlayer")->text(), Str(6000 + 21));
    EXPECT_EQ(settings.ReadInt(RegistryKeyPath, LanguageValueName), 6);
    // The flags and the page set the same choice: picking Russian by its flag replaces the Spanish
    // chosen on the page, and the page then reports base 1000.
    ChooseLanguage(false);
    EXPECT_EQ(open({}).base, 1000);
}

TEST_F(Settings, FailedWriteIsToldAndTheSettingsStillApply)
{
    settings.SetWritesRefused(true);
    action = [this](TdlgSettings &) {
        keysPage->PressKey({1, TCommand::Drop, 0}, 'B');
        return true;
    };
    Click("btnSettings");
    // Fatal, because the next check indexes the list of messages.
    ASSERT_EQ(shown.size(), 1u);
    // With the store's own account of the failure, given once a run.
    EXPECT_EQ(shown[0].Text,
              "Настройки не удалось записать. Они действуют до выхода из игры.\n"
              "settings in memory\n"
              "Не удаётся создать файл: нет доступа");
    // The key works for the second player, index 1, although the store refused to keep it.
    EXPECT_EQ(window->Session().Bindings().Find('B')->Player, 1);
    // The action is still set, so the same change is accepted and refused again. The refusal is
    // reported for each accepted dialog, but the store's own explanation is left out the second
    // time.
    Click("btnSettings");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Text, "Настройки не удалось записать. Они действуют до выхода из игры.");
    window->close();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Settings, WriteFailureOutsideTheDialogIsToldOnceARunInTheWindowsLanguage)
{
    // Done before writes are refused, so that choosing the language does not itself cause the
    // first failure. The message then has to come in English.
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
    // A second change and then the closing give two more occasions to write, and neither may bring
    // up another box.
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
    // The failure was held back while the game ran and is delivered now, so closing must report
    // what is still untold. No language was chosen, hence the Russian text.
    window->close();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, testing::StartsWith("Не удалось записать настройки в файл "));
}

// The window with the real store, on a settings file of the test's own.
class SettingsFileInPlace : public test::WindowTest
{
protected:
    // Only makes the folder and does not open the window, so that a test can first put something
    // in the place of the settings file or start a second copy.
    SettingsFileInPlace() { QDir(directory.path()).mkpath("config/TAVIR"); }

    TMainWindowOptions OpenOptions() override
    {
        TMainWindowOptions options = Options();
        // Replaces the in-memory store that the other fixture's tests use, so the window reads and
        // writes real files under the test's directory.
        options.Settings = &store;
        return options;
    }

    std::filesystem::path FilePath() const
    {
        // Must match the place where the store looks for its file under config. The tests below
        // plant a pipe or a link here and expect the store to run into it.
        return std::filesystem::path(directory.filePath("config/TAVIR/ZORBLET.conf").toStdString());
    }

    TQtSettingsStore store{directory.filePath("config")};
};

TEST_F(SettingsFileInPlace, CopyThatChangedNothingLeavesWhatAnotherCopyChanged)
{
    // Both start on the first run, with no file yet.
    TQtSettingsStore otherStore(directory.filePath("config"));
    // The second copy gets a store object of its own, so the two windows share nothing but the
    // file, as two processes would.
    TMainWindowOptions otherOptions = Options();
    otherOptions.Settings = &otherStore;
    TfrmMain other(otherOptions);
    Open();

    ChooseLanguage(true);
    ZoomIn(*window);
    window->close();
    // The order matters: the copy with the old values closes last. Had it written its unchanged
    // language and zoom on closing, they would replace those just saved by the first.
    other.close();

    // A third store reads the file afresh, so the checks do not depend on what either window's
    // store holds in memory.
    TQtSettingsStore nextRun(directory.filePath("config"));
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    // The zoom is stored in percent, and one Ctrl+Plus leaves 125.
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath + "\\Window", "Zoom"), 125);
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsFileInPlace, FifoIsToldAtStartLeftAloneAndTheGameRunsWithDefaults)
{
    // Made before the window opens, so the very first read meets it. A plain blocking open of a
    // pipe for reading waits for a writer, and there is none here, so the start must recognise the
    // file's type to get through.
    ASSERT_EQ(::mkfifo(FilePath().c_str(), 0666), 0);
    Open();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Файл настроек не является обычным файлом: " + FilePath().string()
                  + "\nИгра начинает с настроек по умолчанию, а файл останется как есть.");
    EXPECT_EQ(TKeyTable::FromBindings(window->Session().Bindings()), TKeyTable::Defaults());
    // Two changes and the closing give the store reasons to write. The pipe must still be there
    // afterwards, not replaced by a regular file, and no second message may appear.
    ChooseLanguage(true);
    ZoomIn(*window);
    window->close();
    EXPECT_EQ(shown.size(), 1u) << "told once";
    EXPECT_TRUE(std::filesystem::is_fifo(FilePath()));
}

TEST_F(SettingsFileInPlace, LinkLoopIsToldWithItsReasonInBothLanguages)
{
    // A relative target is resolved from the link's own folder, so this link points at itself and
    // opening it fails with too many levels of links. Creating it succeeds because the target is
    // not checked.
    std::filesystem::create_symlink("ZORBLET.conf", FilePath());
    Open();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Файл настроек есть, но прочитать его не удалось: " + FilePath().string()
                  + "\nНе удаётся открыть файл: символические ссылки замкнуты в круг или их "
                    "слишком много подряд"
                    "\nИгра начинает с настроек по умолчанию, а файл останется как есть.");
}

using test::PageOf;

// What the pages of the settings steer, as the window applies it.
struct InForce
{
    TKeyTable Keys;
    TViewSettings View;
    bool Muted = false;
    qreal Zoom = 1;
    bool Fit = false;
    bool FullScreen = false;
    TPadAssignment Pads;
    // The comparison covers every field, zoom included, and exactly, with no tolerance: both sides
    // come from the same getter.
    bool operator==(const InForce &) const = default;
};

std::ostream &operator<<(std::ostream &out, const InForce &state)
{
    // Keys are shown only as default or chosen, so two different chosen tables print alike in a
    // failure message. The enumerations are cast because they are printed as numbers.
    return out << "{keys " << (state.Keys == TKeyTable::Defaults() ? "the game's" : "chosen")
               << ", ghost " << state.View.Ghost << ", tiles " << int(state.View.Tiles)
               << ", muted " << state.Muted << ", zoom " << state.Zoom << ", fit " << state.Fit
               << ", full screen " << state.FullScreen << ", pads " << int(state.Pads.Pads[0])
               << int(state.Pads.Pads[1]) << "}";
}

// Needed ahead of its definition because of a circle: the parameter type names the fixture in its
// function's signature, and the fixture takes the parameter type as a template argument.
class SettingsInForce;

// Something the player changed outside the settings dialog, or in a dialog whose settings the
// store refused to keep.
struct OutsideChange
{
    const char *what;
    std::function<void(SettingsInForce &)> change;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter. Without
// it, a failing case would be shown as the raw bytes of the structure.
void PrintTo(const OutsideChange &change, std::ostream *out)
{
    *out << change.what;
}

// The window shown and active, so that its shortcuts work.
class SettingsInForce : public Settings, public testing::WithParamInterface<OutsideChange>
{
public:
    // Asks the window and its parts, never the dialog or the store, so it gives what is in effect
    // even when saving failed. The sound label counts as visible only while the window is shown,
    // so call this after show(). The values must follow the order of the fields in InForce.
    InForce Now() const
    {
        return {TKeyTable::FromBindings(window->Session().Bindings()),
                Glass(0).ViewSettings(),
                Find<QLabel>("lblSoundOff")->isVisible(),
                window->Zoom(),
                window->FitMode(),
                window->isFullScreen(),
                window->Gamepads().Play().Assignment()};
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(window.get(), key, modifiers);
    }
    void StartGame() const { Click("btnOnePlayer"); }
    void RefuseWrites() { settings.SetWritesRefused(true); }
    // The dialog, opened as the player opens it, at the menu or in a game.
    void InDialog(std::function<void(TdlgSettings &)> change)
    {
        // The change is copied into the action, and the dialog is accepted whatever the change
        // did.
        action = [change](TdlgSettings &dialog) {
            change(dialog);
            return true;
        };
        // At the menu the button is there to click; once a game has been started, F2 is the way
        // in.
        if (Shows("pnlMenu"))
            Click("btnSettings");
        else
            Tap(Qt::Key_F2);
        // Cleared so that a later opening without a change of its own is cancelled and does not
        // repeat this one.
        action = nullptr;
    }
    // This and View() dereference pointers into the open dialog, so call them only from within the
    // change given to InDialog().
    TKeysPage &Keys() const { return *keysPage; }
    TViewPage &View() const { return *viewPage; }
};

const OutsideChange OutsideChanges[] = {
    {"M at the menu", [](SettingsInForce &f) { f.Key(Qt::Key_M); }},
    {"M in a game",
     [](SettingsInForce &f) {
         // The game stays in progress after this change, so the test's later InDialog() goes
         // through F2 instead of the menu button.
         f.StartGame();
         f.Key(Qt::Key_M);
     }},
    {"Ctrl+Plus the store refused",
     [](SettingsInForce &f) {
         // Refused before the key is pressed, so what applies and what is stored now differ. A
         // dialog that filled its pages from the store would put the old zoom back on OK.
         f.RefuseWrites();
         f.Key(Qt::Key_Plus, Qt::ControlModifier);
     }},
    {"Ctrl+F the store refused",
     [](SettingsInForce &f) {
         f.RefuseWrites();
         f.Key(Qt::Key_F, Qt::ControlModifier);
     }},
    {"F11", [](SettingsInForce &f) { f.Key(Qt::Key_F11); }},
    {"keys the store refused",
     [](SettingsInForce &f) {
         f.RefuseWrites();
         f.InDialog([&f](TdlgSettings &) { f.Keys().PressKey({1, TCommand::Drop, 0}, 'B'); });
     }},
    {"a view the store refused",
     [](SettingsInForce &f) {
         f.RefuseWrites();
         f.InDialog([&f](TdlgSettings &) { f.View().Show({true, TTileSet::ColourBlind}); });
     }},
    {"pads the store refused",
     [](SettingsInForce &f) {
         f.RefuseWrites();
         f.InDialog([](TdlgSettings &dialog) {
             // Player 1 is given the second pad and player 2 none. The double braces are for the
             // structure and for the array inside it.
             PageOf<TGamepadPage>(dialog).SetAssignment({{TPlayerPad::Second, TPlayerPad::None}});
         });
     }},
};

TEST_P(SettingsInForce, OkWithoutAChangeKeepsWhatAppliesNow)
{
    window->show();
    window->activateWindow();
    // Activation is asynchronous, and keys sent before it completes might not trigger the window's
    // shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const InForce before = Now();
    GetParam().change(*this);
    const InForce changed = Now();
    // Fatal, because if the change had no effect, the final comparison would prove nothing about
    // keeping it.
    ASSERT_NE(changed, before) << "the change took effect";
    InDialog([](TdlgSettings &) {});
    // The whole state is compared, so OK may neither undo the change nor disturb a setting that
    // the change did not touch.
    EXPECT_EQ(Now(), changed);
}

INSTANTIATE_TEST_SUITE_P(Changes, SettingsInForce, testing::ValuesIn(OutsideChanges));

TEST_F(Settings, DefaultsButtonSaysItIsThePagesAndLeavesTheOtherPagesAlone)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        ChooseLanguage(english);
        action = [this, english](TdlgSettings &dialog) {
            EXPECT_EQ(dialog.btnSettingsDefaults->text(),
                      english ? "Defaults for this page" : "По умолчанию для страницы");
            // Both pages are changed before either button press, so that a reset reaching too far
            // would show on the other page.
            keysPage->PressKey({0, TCommand::Left, 0}, 'K');
            viewPage->chkGhost->setChecked(true);
            // The button acts on the page in front, so the page has to be made current before each
            // click.
            dialog.tabSettings->setCurrentWidget(keysPage);
            dialog.btnSettingsDefaults->click();
            EXPECT_EQ(keysPage->Table(), TKeyTable::Defaults());
            EXPECT_TRUE(viewPage->chkGhost->isChecked()) << "the keys' defaults leave the view";
            dialog.tabSettings->setCurrentWidget(viewPage);
            dialog.btnSettingsDefaults->click();
            EXPECT_FALSE(viewPage->chkGhost->isChecked());
            // Cancelled, so the second language starts from the same untouched settings.
            return false;
        };
        Click("btnSettings");
    }
    // The expectations live in the action, which runs only when the dialog opens. Without this
    // count, a dialog that never opened would pass unnoticed.
    EXPECT_EQ(opened, 2);
}

// The keys page names each key as the desktops of the language do: the space bar and the
// arrows in words of the language, every other key by its Latin legend, the keypad's 5 the same
// with Num Lock on or off.
TEST_F(Settings, KeysPageNamesTheKeysInTheWindowsLanguage)
{
    // One table serves both languages. A place is player, command and slot from 0, and slots 1 to
    // 3 are the further keys for the same command.
    const struct
    {
        TKeyPlace place;
        const char *russian, *english;
    } cases[] = {
        {{0, TCommand::Left, 0}, "Стрелка влево", "Left arrow"},
        {{0, TCommand::Right, 0}, "Стрелка вправо", "Right arrow"},
        {{0, TCommand::TurnClockwise, 0}, "Стрелка вверх", "Up arrow"},
        {{0, TCommand::TurnCounterClockwise, 0}, "Стрелка вниз", "Down arrow"},
        {{0, TCommand::Drop, 0}, "Пробел", "Space"},
        {{0, TCommand::Left, 1}, "Home", "Home"},
        {{0, TCommand::Right, 1}, "Page Up", "Page Up"},
        {{0, TCommand::Drop, 1}, "Insert", "Insert"},
        {{0, TCommand::TurnCounterClockwise, 1}, "Num 5", "Num 5"},
        {{0, TCommand::TurnCounterClockwise, 3}, "Num 5", "Num 5"},
        {{0, TCommand::Left, 2}, "Num 4", "Num 4"},
        {{1, TCommand::Drop, 0}, "Ctrl", "Ctrl"},
    };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        ChooseLanguage(english);
        action = [&](TdlgSettings &) {
            for (const auto &c : cases) {
                SCOPED_TRACE(testing::Message()
                             << "player " << c.place.Player + 1 << ", command "
                             << int(c.place.Command) << ", slot " << c.place.Slot);
                EXPECT_EQ(keysPage->Button(c.place)->text(),
                          QString::fromUtf8(english ? c.english : c.russian));
            }
            return false;
        };
        Click("btnSettings");
    }
    EXPECT_EQ(opened, 2);
}

// Each player has one name on every page: the keys page's.
TEST_F(Settings, EveryPageNamesThePlayersAlike)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        ChooseLanguage(english);
        action = [](TdlgSettings &dialog) {
            const TGamepadPage &pads = PageOf<TGamepadPage>(dialog);
            // Compared page against page, not with fixed texts, so rewording a player's name on
            // both pages together keeps this test valid.
            EXPECT_EQ(pads.radPlayer1Pad->title(),
                      dialog.findChild<QGroupBox *>("grpKeys1")->title());
            EXPECT_EQ(pads.radPlayer2Pad->title(),
                      dialog.findChild<QGroupBox *>("grpKeys2")->title());
            return false;
        };
        Click("btnSettings");
    }
    EXPECT_EQ(opened, 2);
}

// The settings, the help, the About box and the name dialog are set in the window's face; a
// heading may take the face of the menu's title.
TEST_F(Settings, EveryDialogOfTheGameIsSetInTheWindowsFace)
{
    // QFontInfo gives the family actually used for drawing, while QFont would only repeat the one
    // asked for. Comparing the resolved names also works where a requested face is replaced.
    const QString face = QFontInfo(window->font()).family();
    const QString headings = QFontInfo(Find<QLabel>("Label1")->font()).family();
    const auto expectFace = [&](const QWidget &dialog) {
        SCOPED_TRACE(dialog.objectName().toStdString());
        EXPECT_EQ(QFontInfo(dialog.font()).family(), face);
        for (const QWidget *child : dialog.findChildren<QWidget *>()) {
            // The search goes through the whole tree and also returns children that are windows of
            // their own, such as popups, which do not have to follow the dialog's font.
            if (child->isWindow())
                continue;
            const QString childFace = QFontInfo(child->font()).family();
            EXPECT_TRUE(childFace == face || childFace == headings)
                << child->metaObject()->className() << " " << child->objectName().toStdString()
                << ": " << childFace.toStdString();
        }
    };
    action = [&](TdlgSettings &dialog) {
        expectFace(dialog);
        return false;
    };
    Click("btnSettings");
    ASSERT_EQ(opened, 1);
    // These three are only constructed, never run: each temporary lives until its check has
    // finished, which is enough to inspect the fonts.
    expectFace(TdlgHelp({}, window.get()));
    expectFace(TdlgAbout(window.get()));
    expectFace(TdlgEnterName(window.get()));
}

// No group of choices is taller than its choices need, and the key fields line up, in either
// language, at 100 % and with the dialog at the window's zoom.
TEST_F(Settings, EveryPageIsLaidOutToItsContents)
{
    // Four passes: Russian and English at the starting zoom, then both again enlarged. The zoom is
    // raised once, when two dialogs have been opened; by the fourth pass the count is 3 and the
    // zoom simply stays.
    for (const bool english : {false, true, false, true}) {
        // Then as large as the test's screen holds the window.
        if (opened == 2) {
            for (int step = 0; step < 4; ++step)
                QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
            // Guards the last two passes, which would otherwise merely repeat the first two at the
            // same size.
            ASSERT_GT(window->Zoom(), 1.0);
        }
        SCOPED_TRACE(testing::Message() << (english ? "English " : "Russian ") << window->Zoom());
        ChooseLanguage(english);
        action = [this](TdlgSettings &dialog) {
            // The dialog is not run modally here, so it has to be shown by hand for its layouts to
            // give the widgets real sizes.
            dialog.show();
            for (int i = 0; i < dialog.PageCount(); ++i) {
                dialog.tabSettings->setCurrentIndex(i);
                // A tab's page gets its final geometry once it is visible and the posted layout
                // events have been handled, so measuring straight after the switch could read old
                // heights.
                QApplication::processEvents();
                SCOPED_TRACE(dialog.tabSettings->tabText(i).toStdString());
                for (const QGroupBox *group : dialog.Page(i)->findChildren<QGroupBox *>()) {
                    EXPECT_LE(group->height(), group->sizeHint().height())
                        << group->objectName().toStdString();
                }
            }
            // The key fields of both players line up, each as wide as the widest name.
            const int width = keysPage->Button({0, TCommand::Left, 0})->width();
            for (int player = 0; player < MaxPlayers; ++player) {
                for (int command = 0; command < CommandCount; ++command) {
                    for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
                        const TKeyPlace place{player, TCommand(command), slot};
                        const TKeyButton *key = keysPage->Button(place);
                        // Comparing with one reference button is enough to make the widths equal
                        // throughout, over both players and all commands and slots.
                        EXPECT_EQ(key->width(), width) << key->objectName().toStdString();
                        // The common width must also be at least what this button's own text asks
                        // for, or a long key name would be cut.
                        EXPECT_GE(width, key->sizeHint().width())
                            << key->objectName().toStdString();
                    }
                }
            }
            dialog.hide();
            return false;
        };
        Click("btnSettings");
    }
    EXPECT_EQ(opened, 4);
}

TEST_F(Settings, DamagedStoredKeysStartWithTodaysKeys)
{
    // Written past the window, straight into the store: a single entry, numbered from 1, that
    // gives P to player 0 and command 0. P is also the key that resumes a paused game in the test
    // above.
    settings.WriteInt(KeysKeyPath, "Count", 1);
    settings.WriteInt(KeysKeyPath, "Key1", 'P');
    settings.WriteInt(KeysKeyPath, "Player1", 0);
    settings.WriteInt(KeysKeyPath, "Command1", 0);
    // The open window is not told of the new entries; they are read at the next start. The stored
    // set must then be dropped as a whole, leaving the complete default table and not a mixture of
    // both.
    Reopen();
    EXPECT_EQ(TKeyTable::FromBindings(window->Session().Bindings()), TKeyTable::Defaults());
}

} // namespace
} // namespace zorblet
