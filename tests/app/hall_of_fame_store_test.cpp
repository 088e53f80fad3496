// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hall of fame's file on its own, with no window: a play session, the language in memory,
// every message box recorded, and the file in a temporary folder.

#include "app/hall_of_fame_store.h"

#include "top_list_rows.h"

#include "app/language_control.h"
#include "model/game_glass.h"
#include "model/play_session.h"
#include "model/records.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace zorblet {
namespace {

using test::Entry;
using test::NamesOf;

std::string Contents(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a text is English only, not a letter of another alphabet in it.
bool PlainAscii(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return ch < 0x80; });
}

class HallOfFameStore : public testing::Test
{
protected:
    HallOfFameStore()
        : messages([this](const MessageRequest &request) {
            shown.push_back(request);
            return MessageResult::Ok;
        })
    {
        LoadStringTableFromResource();
        previousDirectory = QDir::currentPath();
        QDir::setCurrent(directory.path());
    }
    ~HallOfFameStore() override { QDir::setCurrent(previousDirectory); }

    std::filesystem::path Folder() const { return directory.path().toStdString(); }
    std::filesystem::path File() const { return Folder() / "zorblet.hsc"; }

    // The store of the file at path (the working folder's when empty), in the language.
    THallOfFameStore &Make(const QString &path = QString(), bool english = false)
    {
        settings.WriteInt(RegistryKeyPath, "Language", english ? 2 : 1);
        language.Load();
        store = std::make_unique<THallOfFameStore>(session, language, path);
        return *store;
    }

    // The tables as the file holds them now.
    TTopLists OnDisk(std::int32_t *type = nullptr, std::int32_t *level = nullptr) const
    {
        TTopLists read;
        std::int32_t gameType = 0;
        std::int32_t gameLevel = 0;
        EXPECT_EQ(LoadHallOfFame(File(), read, gameType, gameLevel).Status, THallOfFameRead::Read);
        if (type)
            *type = gameType;
        if (level)
            *level = gameLevel;
        return read;
    }

    // A one-player game runs in the session, or no game does.
    void Playing(bool running)
    {
        if (!session.Glass(0))
            session.SetGlass(0, &glass);
        if (running) {
            ASSERT_TRUE(session.StartGame(1));
        }
        glass.GameState = running ? gsRunning : gsStopped;
        ASSERT_EQ(session.AnyRunning(), running);
    }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    QTemporaryDir directory;
    QString previousDirectory;
    TMemorySettingsStore settings;
    TLanguageControl language{settings};
    std::vector<MessageRequest> shown;
    ScopedMessageHandler messages;
    TGameGlass glass;
    TPlaySession session;
    std::unique_ptr<THallOfFameStore> store;
};

TEST_F(HallOfFameStore, ReadFillsTheSessionAndItsChangesAndOtherCopiesResultsMeetInTheFile)
{
    TTopLists stored;
    stored[0][1].Add(Entry("Ann", 300));
    stored[1][0].Add(Entry("Bob", 200));
    SaveHallOfFame(File(), stored, 1, 2);
    THallOfFameStore &hallOfFame = Make();
    EXPECT_EQ(hallOfFame.Path().toStdString(), File().string()) << "the working folder's";
    hallOfFame.Read();
    EXPECT_EQ(NamesOf(session.TopLists()[0][1]), std::vector<std::string>{"Ann"});
    EXPECT_EQ(NamesOf(session.TopLists()[1][0]), std::vector<std::string>{"Bob"});
    EXPECT_EQ(session.GameType(), 1);
    EXPECT_EQ(session.GameLevel(), 2);

    // The session's changes go through the file's journal: another copy's result written
    // meanwhile survives this copy's clear of another table.
    stored[0][0].Add(Entry("Cid", 100));
    SaveHallOfFame(File(), stored, 1, 2);
    ASSERT_TRUE(session.ClearTable(1, 0));
    session.SetGameType(0);
    hallOfFame.Store();
    std::int32_t type = -1;
    std::int32_t level = -1;
    TTopLists written = OnDisk(&type, &level);
    EXPECT_EQ(written[1][0].Count(), 0) << "cleared";
    EXPECT_EQ(NamesOf(written[0][0]), std::vector<std::string>{"Cid"}) << "the other copy's";
    EXPECT_EQ(NamesOf(written[0][1]), std::vector<std::string>{"Ann"});
    EXPECT_EQ(type, 0);
    EXPECT_EQ(level, 2);

    // What another copy writes later is in the tables once they are refreshed.
    written[0][2].Add(Entry("Dan", 50));
    SaveHallOfFame(File(), written, 0, 2);
    EXPECT_EQ(session.TopLists()[0][2].Count(), 0);
    hallOfFame.Refresh();
    EXPECT_EQ(NamesOf(session.TopLists()[0][2]), std::vector<std::string>{"Dan"});
    EXPECT_TRUE(shown.empty()) << shown.front().Text;
}

// Files the store never writes over: told once at start, in the interface's language; nothing
// more while the run changes its tables; at exit the results are said to be unwritten, if
// there are any, and the file stays as it was.
struct LeftAlone
{
    const char *what;
    std::function<void(const std::filesystem::path &file)> make;
    bool english;
    const char *told; // how the message at start begins
    const char *unwritten;
};

void PrintTo(const LeftAlone &c, std::ostream *out)
{
    *out << c.what;
}

class FileLeftAlone : public HallOfFameStore, public testing::WithParamInterface<LeftAlone>
{
};

TEST_P(FileLeftAlone, IsToldAtStartAndAtExitOnlyWhenResultsWereLost)
{
    const LeftAlone &c = GetParam();
    c.make(File());
    const auto kind = std::filesystem::symlink_status(File()).type();
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "with a change" : "without a change");
        shown.clear();
        THallOfFameStore &hallOfFame = Make(QString::fromStdString(File().string()), c.english);
        hallOfFame.Read();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text.rfind(c.told, 0), 0u) << shown[0].Text;
        EXPECT_EQ(shown[0].Icon, MessageIcon::Warning);
        if (changed) {
            session.TopLists()[0][0].Add(Entry("Ann", 10));
            ASSERT_TRUE(session.ClearTable(0, 0));
            hallOfFame.Store();
            EXPECT_EQ(shown.size(), 1u) << "told already";
        }
        hallOfFame.Save();
        hallOfFame.Save();
        ASSERT_EQ(shown.size(), changed ? 2u : 1u);
        if (changed) {
            EXPECT_NE(shown[1].Text.find(c.unwritten), std::string::npos) << shown[1].Text;
            EXPECT_EQ(shown[1].Icon, MessageIcon::Error);
        }
        EXPECT_EQ(std::filesystem::symlink_status(File()).type(), kind);
        // Every word in the interface's language, the file's problem too.
        if (c.english) {
            for (const MessageRequest &message : shown) {
                EXPECT_TRUE(PlainAscii(message.Text)) << message.Text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths,
    FileLeftAlone,
    testing::Values(LeftAlone{"fifo",
                              [](const auto &file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                              false,
                              "Файл таблицы игроков не является обычным файлом",
                              "Результаты этого запуска не записаны"},
                    LeftAlone{"link_loop",
                              [](const auto &file) { std::filesystem::create_symlink(file, file); },
                              true,
                              "The Hall of Fame file is there but could not be read",
                              "The results of this session were not written"}),
    [](const testing::TestParamInfo<LeftAlone> &info) { return std::string(info.param.what); });

// The folder of the file goes and comes back: the player hears once that the results wait,
// never while a game is played, and again only after a write went through in between.
TEST_F(HallOfFameStore, FailedWriteIsToldOnceUntilAWriteSucceeds)
{
    const std::filesystem::path folder = Folder() / "games";
    const std::filesystem::path file = folder / "zorblet.hsc";
    THallOfFameStore &hallOfFame = Make(QString::fromStdString(file.string()));
    hallOfFame.Read();
    EXPECT_TRUE(shown.empty()) << "no file yet is no problem";

    session.TopLists()[0][1].Add(Entry("Ann", 10));
    ASSERT_TRUE(session.ClearTable(0, 1));
    Playing(true);
    hallOfFame.Store();
    EXPECT_TRUE(shown.empty()) << "not while a game is played";
    Playing(false);
    hallOfFame.Store();
    hallOfFame.Store();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
    EXPECT_EQ(shown[0].Text.rfind("Не удалось сохранить таблицу игроков в файле " + file.string(),
                                  0),
              0u)
        << shown[0].Text;
    EXPECT_NE(shown[0].Text.find("будут записаны при следующем изменении"), std::string::npos);

    std::filesystem::create_directory(folder);
    hallOfFame.Store();
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(shown.size(), 1u);

    std::filesystem::remove_all(folder);
    hallOfFame.Store();
    EXPECT_EQ(shown.size(), 2u) << "failing again after a success";
    hallOfFame.Save();
    ASSERT_EQ(shown.size(), 3u) << "the last write failed too";
    EXPECT_EQ(shown[2].Text.rfind("Не удалось сохранить таблицу игроков", 0), 0u);
    EXPECT_EQ(shown[2].Text.find("будут записаны"), std::string::npos) << "no later write";
}

// A damaged file is copied aside before anything replaces it, and the copy is told: at start
// at once, during a game once it is over.
TEST_F(HallOfFameStore, DamagedFilesAreCopiedAsideAndToldWhenNoGameIsPlayed)
{
    const std::string cut = test::WriteCutHallOfFame(File());
    THallOfFameStore &hallOfFame = Make();
    hallOfFame.Read();
    const std::string copy = File().string() + ".damaged";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              "Файл таблицы игроков повреждён. Прочитанное сохранено, а копия файла оставлена в "
                  + copy);
    EXPECT_EQ(shown[0].Icon, MessageIcon::Warning);
    EXPECT_EQ(Contents(copy), cut);
    EXPECT_EQ(NamesOf(session.TopLists()[0][0]), std::vector<std::string>{"Alpha"});

    const std::string damaged("\x05\0\0\0", 4);
    std::ofstream(File(), std::ios::binary) << damaged;
    Playing(true);
    ASSERT_TRUE(session.ClearTable(0, 0));
    hallOfFame.Store();
    EXPECT_EQ(shown.size(), 1u) << "not while a game is played";
    Playing(false);
    hallOfFame.Save();
    ASSERT_EQ(shown.size(), 2u);
    const std::string second = File().string() + ".damaged-2";
    EXPECT_NE(shown[1].Text.find(second), std::string::npos) << shown[1].Text;
    EXPECT_EQ(Contents(second), damaged);
    EXPECT_EQ(OnDisk()[0][0].Count(), 0);
}

} // namespace
} // namespace zorblet
