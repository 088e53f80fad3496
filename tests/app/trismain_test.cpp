// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../label_fits.h"
#include "stoppable_folder.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "model/game_glass.h"
#include "model/records.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"
#include "ui/Wall.h"
#include "ui/image.h"
#include "ui/radio_group.h"
#include "ui/svg_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>

#include <fstream>

#include <unistd.h>

namespace zorblet {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Drives the main window as a player would and reads back captions, layout, session state, files
// and the message boxes recorded by the fixture. What the window reads at start, such as the
// stored language, the hall of fame, the palette choice and the working directory, has to be set
// up before Open. What it writes at exit is there only after Close. The window is not shown by
// Open, so a test that depends on showing it does so itself.
class MainWindow : public test::WindowTest
{
protected:
    // Hides the fixture's Open to add the palette choice; the fixture's Reopen still calls its own
    // Open and would ignore that choice. The new window is built before the assignment destroys an
    // old one, so a test that opens twice closes or resets the first window itself.
    TfrmMain &Open()
    {
        TMainWindowOptions options = Options();
        options.PaletteDisplay = palette;
        window = std::make_unique<TfrmMain>(options);
        return *window;
    }

    // Closes the window as the player would: the language and the hall of fame are written.
    void Close()
    {
        window->close();
        window.reset();
    }

    // Read by Open alone: changing it has no effect on a window already built.
    std::optional<bool> palette = false;
    // Declared before the object that installs it, because that one is constructed with a
    // reference to it. No test here moves its time forward.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
};

TEST_F(MainWindow, CaptionsFollowTheLanguage)
{
    const std::vector<test::ControlText> captions{
        {"Label1", "Меню", "Main Menu"},
        {"btnOnePlayer", "Один игрок", "One Player"},
        {"btnTwoPlayers", "Два игрока", "Two Players"},
        {"btnContinueGame", "Продолжить игру", "Continue"},
        {"btnSave", "Сохранить", "Save"},
        {"btnLoad", "Прочитать", "Load"},
        {"btnExit", "Выход", "Exit"},
        {"btnHallOfFame", "Таблица игроков", "Hall of Fame"},
        {"btnAbout", "О программе...", "About..."},
        {"Label7", "Следующая", "Next"},
        {"Label12", "Время", "Time"},
    };
    Open();
    const auto check = [&](bool english) {
        test::ExpectTexts(*window, captions, english);
        EXPECT_EQ(window->windowTitle(), english ? "ZORBLET" : "ЗОРБЛЕТ");
        // The ampersand marks the shortcut letter and is part of the caption, so it is compared
        // too.
        EXPECT_EQ(Find<TRadioGroup>("radType")->Item(1), english ? "&Modern" : "Со&временный");
        EXPECT_EQ(Find<TRadioGroup>("radLevel")->title(),
                  english ? " &Difficulty Level " : " &Уровень сложности ");
        // Qt's own texts, as the buttons of message boxes and the file dialogs show them.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  english ? "Cancel" : "Отмена");
        // Qt gives the source text back when no installed translator knows it. The English half
        // therefore holds without a translation, while the Russian half needs Qt's own translation
        // to be installed.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
                  english ? "Look in:" : "Перейти к:");
    };
    // No language is stored, so the window starts in Russian.
    check(false);
    ChooseLanguage(true);
    EXPECT_EQ(window->LanguageBase(), 2000);
    check(true);
    // Going back shows that the switch works both ways, including Qt's own texts, which have to be
    // translated again.
    ChooseLanguage(false);
    check(false);
}

TEST_F(MainWindow, PlayerPanelCaptionsFitInEitherLanguage)
{
    Open();
    for (const bool english : {false, true}) {
        ChooseLanguage(english);
        for (QLabel *label : Find<QWidget>("pnlPlayer2")->findChildren<QLabel *>()) {
            // A label without the property gives 0 here, so only labels with a positive Tag are
            // measured.
            if (label->property("Tag").toInt() <= 0)
                continue;
            EXPECT_TRUE(test::LabelFits(*label));
        }
    }
}

TEST_F(MainWindow, RadioGroupsKeepTheirChoiceAcrossLanguages)
{
    Open();
    // Both choices differ from the first item, so a group that fell back to item 0 when its
    // captions were rewritten would be noticed.
    Choose("radType", 1);
    Choose("radLevel", 2);
    ChooseLanguage(true);
    EXPECT_EQ(Find<TRadioGroup>("radType")->ItemIndex(), 1);
    EXPECT_EQ(Find<TRadioGroup>("radLevel")->ItemIndex(), 2);
    // The session is checked beside the groups, since a game starts from its type and level and
    // not from the captions.
    EXPECT_EQ(window->Session().GameType(), 1);
    EXPECT_EQ(window->Session().GameLevel(), 2);
}

TEST_F(MainWindow, StoredLanguageOutsideTheTwoStartsInRussianAndIsWrittenBackValid)
{
    // The valid values are 1 for Russian and 2 for English; these lie just below, just above and
    // under zero.
    for (int stored : {0, 3, -1}) {
        SCOPED_TRACE(stored);
        settings.WriteInt(RegistryKeyPath, "Language", stored);
        Open();
        EXPECT_EQ(window->LanguageBase(), 1000);
        // The language is written on closing, so the store can be checked only after this.
        Close();
        EXPECT_EQ(settings.ReadInt(RegistryKeyPath, "Language"), 1);
    }
    settings.WriteInt(RegistryKeyPath, "Language", 2);
    Open();
    EXPECT_EQ(window->LanguageBase(), 2000);
    EXPECT_EQ(Find<QPushButton>("btnExit")->text(), "Exit");
}

TEST_F(MainWindow, LayoutForNoOneAndTwoPlayers)
{
    TfrmMain &w = Open();
    const auto at = [this](const char *name) { return Find<QWidget>(name)->pos(); };
    EXPECT_EQ(w.height(), 425);
    // The larger of the two centred panels in each direction: width 465 from the high scores,
    // height 401 from the menu.
    EXPECT_EQ(w.MinimumClientSize(), QSize(465, 401)) << "no players yet";
    EXPECT_EQ(at("pnlMenu"), QPoint((w.width() - 385) / 2, (425 - 401) / 2));
    EXPECT_EQ(at("pnlHighScores"), QPoint((w.width() - 465) / 2, (425 - 385) / 2));

    Click("btnOnePlayer");
    const int width = w.width();
    EXPECT_GE(width, 465);
    EXPECT_EQ(w.height(), 425);
    EXPECT_EQ(at("pnlPlayer1"), QPoint((width - 305) / 2, 0));
    // The game-over picture in the middle of the glass.
    const auto centreInWindow = [this, &w](const char *name) {
        // The two controls may have different parents, so their centres are compared in the
        // window's coordinates.
        const QWidget *control = Find<QWidget>(name);
        return control->mapTo(&w, control->rect().center());
    };
    const QPoint offCentre = centreInWindow("pnlGameOver1") - centreInWindow("pbxDrawing1");
    // An even-sized rectangle has no middle pixel and its centre is rounded, which may shift one
    // centre against the other by a pixel.
    EXPECT_LE(offCentre.manhattanLength(), 1);
    EXPECT_EQ(w.MinimumClientSize(), QSize(465, 425));

    // Leaves the one-player game, so that the menu can start the next one.
    Tap(Qt::Key_Escape);
    Click("btnTwoPlayers");
    // Two panels of 305 side by side make 610.
    EXPECT_EQ(w.width(), 610) << "widened for two panels";
    EXPECT_EQ(at("pnlPlayer2"), QPoint(0, 0)) << "the second player on the left";
    EXPECT_EQ(at("pnlPlayer1"), QPoint(305, 0));
    EXPECT_EQ(w.MinimumClientSize(), QSize(610, 425));

    // A larger window spreads the panels with equal gaps.
    const QSize before = w.size();
    // Qt holds back the resize event of a widget that is not shown, so the test sends it by hand
    // to have the panels laid out.
    w.resize(810, 525);
    QResizeEvent resized(w.size(), before);
    QApplication::sendEvent(&w, &resized);
    // The spare width of 810 - 610 = 200 is split into three gaps of 66, rounded down; the spare
    // height of 100 is halved to 50.
    EXPECT_EQ(at("pnlPlayer2"), QPoint(66, 50));
    EXPECT_EQ(at("pnlPlayer1"), QPoint(66 + 305 + 66, 50));
}

TEST_F(MainWindow, HallOfFameIsReadAtStartAndWrittenAtExit)
{
    TTopLists lists;
    TTopPlayer entry;
    entry.Name = "Ann";
    entry.Score = 42;
    lists[1][2].Add(entry);
    SaveHallOfFame(HallOfFameFile(), lists, 1, 2);

    Open().show(); // the menu shows the game type and level of the file
    ASSERT_EQ(window->Session().TopLists()[1][2].Count(), 1);
    EXPECT_EQ(window->Session().TopLists()[1][2].Items(0).Score, 42);
    EXPECT_EQ(window->Session().GameType(), 1);
    EXPECT_EQ(window->Session().GameLevel(), 2);
    // Changed from the 2 of the file, so the new result goes to table [1][0] and leaves the entry
    // in [1][2] alone.
    Choose("radLevel", 0);
    Click("btnTwoPlayers");
    EndGame(1, 7); // a two-player result enters at once
    Close();

    TTopLists read;
    // Starting values that no valid file holds, so the checks below prove that both were read.
    std::int32_t type = -1;
    std::int32_t level = -1;
    EXPECT_EQ(LoadHallOfFame(HallOfFameFile(), read, type, level).Status, THallOfFameRead::Read);
    ASSERT_EQ(read[1][0].Count(), 1);
    EXPECT_EQ(read[1][0].Items(0).Score, 7);
    EXPECT_EQ(read[1][2].Items(0).Score, 42);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindow, FileEndingAfterTheTablesStartsWithTheFirstItems)
{
    {
        // The inner block closes the stream, so the bytes are in the file before the window reads
        // it.
        std::ofstream out(HallOfFameFile(), std::ios::binary);
        out << std::string(24, '\0');
    }
    Open();
    // With no type or level after the tables, both start at 0.
    EXPECT_EQ(window->Session().GameType(), 0);
    EXPECT_EQ(window->Session().GameLevel(), 0);
}

TEST_F(MainWindow, DamagedHallOfFameIsReportedWithItsBackup)
{
    {
        std::ofstream out(HallOfFameFile(), std::ios::binary);
        // The length is given because a plain C string would end at the first zero byte.
        out << std::string("\x05\0\0\0", 4);
    }
    Open();
    // Reported while the window is being built, without waiting for Close.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("zorblet.hsc.damaged"));
    EXPECT_TRUE(std::filesystem::exists(HallOfFameFile().string() + ".damaged"));
}

TEST_F(MainWindow, HallOfFameThatCannotBeWrittenIsReported)
{
    Open();
    // Made after Open, so that reading at start meets no file and only the writing fails.
    std::filesystem::create_directory(HallOfFameFile()); // a folder where the file should go
    Close();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("zorblet.hsc"));
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
}

TEST_F(MainWindow, WorkingDirectoryRemovedWhileRunningIsReportedAtExit)
{
    QTemporaryDir gone;
    QDir::setCurrent(gone.path());
    Open();
    // Moved away before the folder is removed. The path in the message then shows that the window
    // fixed its file's place at start and did not take the directory current at exit.
    QDir::setCurrent(directory.path());
    ASSERT_TRUE(gone.remove());
    Close();
    ASSERT_EQ(shown.size(), 1u) << "the player is told";
    EXPECT_THAT(shown[0].Text,
                HasSubstr(QDir(gone.path()).absoluteFilePath("zorblet.hsc").toStdString()))
        << "the file of the folder the program started in";
}

// The hall of fame cannot be written at exit: the player is told and the earlier file stays
// whole.
TEST_F(MainWindow, HallOfFameThatDoesNotFitKeepsTheEarlierFile)
{
    // As root the folder is a full disk; otherwise one the player may not write to.
    const bool root = ::geteuid() == 0;
    // File permissions do not hold root back, so a read-only folder would not stop its writes.
    const test::StoppableFolder folder(directory.path().toStdString());
    if (!folder.Usable())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::filesystem::path file = folder.Path() / "zorblet.hsc";
    TTopLists lists;
    TTopPlayer entry;
    entry.Name = "Old";
    entry.Score = 5;
    lists[0][0].Add(entry);
    // The earlier file has to be in place before writes are stopped.
    SaveHallOfFame(file, lists, 0, 0);
    const auto before = std::filesystem::file_size(file);
    // Current only while the window is built, which is enough for it to keep this folder's file as
    // its own.
    QDir::setCurrent(QString::fromStdString(folder.Path().string()));
    Open();
    QDir::setCurrent(directory.path());
    // Stopped after Open, so the start is an ordinary one and the failure comes at exit.
    folder.StopWrites(true);
    Click("btnTwoPlayers");
    EndGame(1, 9); // a result to write, while the other player plays on
    Close();
    const auto after = std::filesystem::file_size(file);
    ASSERT_EQ(shown.size(), 1u) << "the player is told";
    EXPECT_THAT(shown[0].Text, HasSubstr("zorblet.hsc"));
    EXPECT_THAT(shown[0].Text,
                EndsWith(root ? "\nНе удаётся создать файл: на диске нет места" // its lock
                              : "\nНе удаётся создать файл: нет доступа"))
        << "why, in the interface's language";
    // A cut file would be shorter, and one holding the new result as well would be longer.
    EXPECT_EQ(after, before) << "the earlier file is whole";
}

TEST_F(MainWindow, PaletteDisplayUsesThePlainPictures)
{
    palette = true;
    Open();
    // TileBase is global and set when a window is built: 1 for the plain tiles, 9 for the
    // full-colour ones.
    EXPECT_EQ(TileBase, 1);
    Click("btnOnePlayer");
    const QImage glass = Find<QWidget>("pbxDrawing1")->grab().toImage();
    // The line is one pixel high, in the last row of the fourth tile down: 4 * 18 - 1 = 71. Rows
    // 70 and 72 have to stay black.
    EXPECT_EQ(glass.pixelColor(10, 71), QColor(255, 0, 0)) << "the plain glass's line";
    EXPECT_EQ(glass.pixelColor(10, 70), QColor(0, 0, 0));
    EXPECT_EQ(glass.pixelColor(10, 72), QColor(0, 0, 0));
    const TSvgPicture *gameOver = Find<TImage>("imgGameOver1")->Picture();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(Find<TImage>("imgGameOver2")->Picture(), gameOver);
    // Copied into an image because the picture's pointer is not to be used once the window is
    // gone.
    const QImage plain = gameOver->Pixmap(1).toImage();
    // Destroyed first, since Open would otherwise build the second window while the first one
    // still exists.
    window.reset();
    palette = false;
    Open();
    EXPECT_EQ(TileBase, 9);
    EXPECT_NE(Find<TImage>("imgGameOver1")->Picture()->Pixmap(1).toImage(), plain);
}

TEST_F(MainWindow, TabOrderRunsThroughTheMenu)
{
    Open();
    const std::vector<QWidget *> order{Find<QWidget>("btnOnePlayer"),
                                       Find<QWidget>("btnTwoPlayers"),
                                       Find<QWidget>("chkComputer"),
                                       Find<QWidget>("btnContinueGame"),
                                       Find<QWidget>("btnSave"),
                                       Find<QWidget>("btnLoad"),
                                       Find<QWidget>("btnExit")};
    // Direct neighbours are compared, so any widget slipped in between, even one that takes no
    // focus, fails the test. What follows the last button is left open.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;
}

} // namespace
} // namespace zorblet
