#include "../label_fits.h"
#include "stoppable_folder.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "model/game_glass.h"
#include "model/records.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "ui/Wall.h"
#include "ui/image.h"
#include "ui/radio_group.h"
#include "ui/svg_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

#include <unistd.h>

namespace zorblet {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class MainWindow : public test::WindowTest
{
protected:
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

    template<typename Widget>
    Widget *Find(const char *name)
    {
        return window->findChild<Widget *>(QString::fromLatin1(name));
    }

    std::optional<bool> palette = false;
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
        EXPECT_EQ(window->radType->Item(1), english ? "&Modern" : "Со&временный");
        EXPECT_EQ(window->radLevel->title(),
                  english ? " &Difficulty Level " : " &Уровень сложности ");
        // Qt's own texts, as the buttons of message boxes and the file dialogs show them.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  english ? "Cancel" : "Отмена");
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
                  english ? "Look in:" : "Перейти к:");
    };
    check(false);
    window->imgLanguageClick(window->imgEnglish);
    EXPECT_EQ(window->LanguageBase(), 2000);
    check(true);
    window->imgLanguageClick(window->imgRus);
    check(false);
}

TEST_F(MainWindow, PlayerPanelCaptionsFitInEitherLanguage)
{
    Open();
    for (TImage *flag : {window->imgRus, window->imgEnglish}) {
        window->imgLanguageClick(flag);
        for (QLabel *label : window->pnlPlayer[1]->findChildren<QLabel *>()) {
            if (label->property("Tag").toInt() <= 0)
                continue;
            EXPECT_TRUE(test::LabelFits(*label));
        }
    }
}

TEST_F(MainWindow, RadioGroupsKeepTheirChoiceAcrossLanguages)
{
    Open();
    window->radType->SetItemIndex(1);
    window->radLevel->SetItemIndex(2);
    window->imgLanguageClick(window->imgEnglish);
    EXPECT_EQ(window->radType->ItemIndex(), 1);
    EXPECT_EQ(window->radLevel->ItemIndex(), 2);
    EXPECT_EQ(window->Session().GameType(), 1);
    EXPECT_EQ(window->Session().GameLevel(), 2);
}

TEST_F(MainWindow, StoredLanguageOutsideTheTwoStartsInRussianAndIsWrittenBackValid)
{
    for (int stored : {0, 3, -1}) {
        SCOPED_TRACE(stored);
        settings.WriteInt(RegistryKeyPath, "Language", stored);
        Open();
        EXPECT_EQ(window->LanguageBase(), 1000);
        Close();
        EXPECT_EQ(settings.ReadInt(RegistryKeyPath, "Language"), 1);
    }
    settings.WriteInt(RegistryKeyPath, "Language", 2);
    Open();
    EXPECT_EQ(window->LanguageBase(), 2000);
    EXPECT_EQ(window->btnExit->text(), "Exit");
}

TEST_F(MainWindow, LayoutForNoOneAndTwoPlayers)
{
    TfrmMain &w = Open();
    EXPECT_EQ(w.height(), 425);
    EXPECT_EQ(w.MinimumClientSize(), QSize(465, 401)) << "no players yet";
    EXPECT_EQ(w.pnlMenu->pos(), QPoint((w.width() - 385) / 2, (425 - 401) / 2));
    EXPECT_EQ(w.pnlHighScores->pos(), QPoint((w.width() - 465) / 2, (425 - 385) / 2));

    w.StartGame(1);
    const int width = w.width();
    EXPECT_GE(width, 465);
    EXPECT_EQ(w.height(), 425);
    EXPECT_EQ(w.pnlPlayer[0]->pos(), QPoint((width - 305) / 2, 0));
    EXPECT_EQ(w.pnlGameOver[0]->pos(), QPoint((width - 305) / 2 + (305 - 217) / 2, (425 - 93) / 2));
    EXPECT_EQ(w.MinimumClientSize(), QSize(465, 425));

    w.StartGame(2);
    EXPECT_EQ(w.width(), 610) << "widened for two panels";
    EXPECT_EQ(w.pnlPlayer[1]->pos(), QPoint(0, 0)) << "the second player on the left";
    EXPECT_EQ(w.pnlPlayer[0]->pos(), QPoint(305, 0));
    EXPECT_EQ(w.MinimumClientSize(), QSize(610, 425));

    w.resize(810, 525); // a larger window spreads the panels with equal gaps
    w.FormResize();
    EXPECT_EQ(w.pnlPlayer[1]->pos(), QPoint(66, 50));
    EXPECT_EQ(w.pnlPlayer[0]->pos(), QPoint(66 + 305 + 66, 50));
}

TEST_F(MainWindow, HallOfFameIsReadAtStartAndWrittenAtExit)
{
    TTopLists lists;
    TTopPlayer entry;
    entry.Name = "Ann";
    entry.Score = 42;
    lists[1][2].Add(entry);
    SaveHallOfFame(HallOfFameFile(), lists, 1, 2);

    Open();
    ASSERT_EQ(window->TopLists()[1][2].Count(), 1);
    EXPECT_EQ(window->TopLists()[1][2].Items(0).Score, 42);
    EXPECT_EQ(window->Session().GameType(), 1);
    EXPECT_EQ(window->Session().GameLevel(), 2);
    window->radLevel->SetItemIndex(0);
    entry.Score = 7;
    window->HallOfFameChanges().AddResult(window->TopLists(), 0, 0, entry);
    Close();

    TTopLists read;
    std::int32_t type = -1;
    std::int32_t level = -1;
    EXPECT_EQ(LoadHallOfFame(HallOfFameFile(), read, type, level).Status, THallOfFameRead::Read);
    EXPECT_EQ(read[0][0].Items(0).Score, 7);
    EXPECT_EQ(read[1][2].Items(0).Score, 42);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindow, FileEndingAfterTheTablesStartsWithTheFirstItems)
{
    {
        std::ofstream out(HallOfFameFile(), std::ios::binary);
        out << std::string(24, '\0');
    }
    Open();
    EXPECT_EQ(window->Session().GameType(), 0);
    EXPECT_EQ(window->Session().GameLevel(), 0);
}

TEST_F(MainWindow, DamagedHallOfFameIsReportedWithItsBackup)
{
    {
        std::ofstream out(HallOfFameFile(), std::ios::binary);
        out << std::string("\x05\0\0\0", 4);
    }
    Open();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("zorblet.hsc.damaged"));
    EXPECT_TRUE(std::filesystem::exists(HallOfFameFile().string() + ".damaged"));
}

TEST_F(MainWindow, HallOfFameThatCannotBeWrittenIsReported)
{
    Open();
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
    EXPECT_EQ(window->HallOfFamePath, QDir(gone.path()).absoluteFilePath("zorblet.hsc"));
    QDir::setCurrent(directory.path());
    ASSERT_TRUE(gone.remove());
    Close();
    ASSERT_EQ(shown.size(), 1u) << "the player is told";
    EXPECT_THAT(shown[0].Text, HasSubstr("zorblet.hsc"));
}

// The hall of fame cannot be written at exit: the player is told and the earlier file stays
// whole.
TEST_F(MainWindow, HallOfFameThatDoesNotFitKeepsTheEarlierFile)
{
    // As root the folder is a full disk; otherwise one the player may not write to.
    const bool root = ::geteuid() == 0;
    const test::StoppableFolder folder(directory.path().toStdString());
    if (!folder.Usable())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::filesystem::path file = folder.Path() / "zorblet.hsc";
    TTopLists lists;
    TTopPlayer entry;
    entry.Name = "Old";
    entry.Score = 5;
    lists[0][0].Add(entry);
    SaveHallOfFame(file, lists, 0, 0);
    const auto before = std::filesystem::file_size(file);
    QDir::setCurrent(QString::fromStdString(folder.Path().string()));
    Open();
    QDir::setCurrent(directory.path());
    folder.StopWrites(true);
    for (int i = 0; i < TopListSize; ++i) {
        entry.Name = std::string(300, static_cast<char>('a' + i));
        window->HallOfFameChanges().AddResult(window->TopLists(), 1, 1, entry);
    }
    Close();
    const auto after = std::filesystem::file_size(file);
    ASSERT_EQ(shown.size(), 1u) << "the player is told";
    EXPECT_THAT(shown[0].Text, HasSubstr("zorblet.hsc"));
    EXPECT_THAT(shown[0].Text,
                EndsWith(root ? "\nНе удаётся создать файл" // not even the lock beside it
                              : "\nНе удаётся создать файл: нет доступа"))
        << "why, in the interface's language";
    EXPECT_EQ(after, before) << "the earlier file is whole";
}

TEST_F(MainWindow, PaletteDisplayUsesThePlainPictures)
{
    palette = true;
    Open();
    EXPECT_EQ(TileBase, 1);
    EXPECT_TRUE(window->PaletteDisplay);
    const QImage background = window->imgBackground->Pixmap(1).toImage();
    EXPECT_EQ(background.pixelColor(10, 71), QColor(255, 0, 0));
    EXPECT_EQ(background.pixelColor(10, 70), QColor(0, 0, 0));
    EXPECT_EQ(background.pixelColor(10, 72), QColor(0, 0, 0));
    EXPECT_EQ(window->imgGameOver[0]->Picture(), window->imgGameOver[1]->Picture());
    EXPECT_EQ(window->imgGameOver[0]->Picture(), window->imgGameOverC.get());
    window.reset();
    palette = false;
    Open();
    EXPECT_EQ(TileBase, 9);
}

TEST_F(MainWindow, TabOrderRunsThroughTheMenu)
{
    Open();
    const std::vector<QWidget *> order{window->btnOnePlayer,
                                       window->btnTwoPlayers,
                                       window->chkComputer,
                                       window->btnContinueGame,
                                       window->btnSave,
                                       window->btnLoad,
                                       window->btnExit};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;
}

} // namespace
} // namespace zorblet
