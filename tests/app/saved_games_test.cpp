// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saved and kept games built alone, without the main window: a real play session on virtual
// time, a plain widget for the window and its menu, the file dialogs and message boxes answered
// by the test, and a temporary data folder. Each copy of the program is one TCopy; two alive at
// once share the data folder as two running programs do.

#include "app/saved_games.h"

#include "app/language_control.h"
#include "app/texts.h"
#include "model/game_glass.h"
#include "model/play_session.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/qt/qt_strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zorblet {
namespace {

using ::testing::StartsWith;

// Drives saving, loading, keeping and taking up games, and checks the outcome in the scores and
// session state, in the files on disk and in the boxes shown. A test lines up replies in chosen
// and answers before it acts; the requests they met are recorded in dialogs and shown, which pile
// up until the test clears them. Copies borrow the fixture's language, settings and folder, so
// they must end before it does. KeepAGame followed by Start plays one program run ending and the
// next beginning, with only the files and settings passing between them.
class SavedGames : public testing::Test
{
protected:
    // One running copy of the program: its session with both glasses, its window and menu, and
    // the room over them.
    struct TCopy
    {
        explicit TCopy(SavedGames &test)
        {
            // The session is handed pointers into this copy's own glasses, so a copy must stay
            // where it was built. The unique_ptr that Start returns can be moved without moving
            // the copy.
            for (int i = 0; i < MaxPlayers; ++i)
                session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
            room = std::make_unique<TSavedGames>(session,
                                                 test.language,
                                                 test.settings,
                                                 window,
                                                 *menu,
                                                 test.DataFolder(),
                                                 [&test](const TFileDialogRequest &request) {
                                                     // Recorded before the reply is picked, so a dialog
                                                     // that the test cancels still counts in
                                                     // dialogs.size().
                                                     test.dialogs.push_back(request);
                                                     return test.NextChosenFile();
                                                 });
        }
        ~TCopy()
        {
            // The room's checkpoint listens to the session: it goes first, as in the window.
            room.reset();
        }
        // A one-player game in play with this score.
        void Play(int score)
        {
            room->ForgetKeptGame(); // as every new game does
            // A failed ASSERT leaves only this function, not the test that called it. The score is
            // then not set, and the caller's own checks run on.
            ASSERT_TRUE(session.StartGame(1));
            glasses[0].Score = score;
        }
        // The note on the menu about the kept game, when it shows.
        const QLabel *NoteLabel() const
        {
            // findChild searches the menu's whole tree and gives null when no label has this name,
            // so callers must check the result.
            return menu->findChild<QLabel *>(QStringLiteral("lblKeptGame"));
        }
        std::string Note() const
        {
            const QLabel *note = NoteLabel();
            // The window is never shown here, so isVisible() would be false even for a note that
            // is switched on. isVisibleTo asks whether the label would show if the window did. An
            // empty string means either no label or a hidden one.
            return note && note->isVisibleTo(&window) ? note->text().toStdString() : std::string();
        }

        // Members are destroyed in reverse order, so the glasses must stay ahead of the session
        // that points to them, and the room must stay last because it works on everything above
        // it.
        std::array<TGameGlass, MaxPlayers> glasses;
        TPlaySession session;
        QWidget window;
        // The window is the parent and deletes the menu, so this pointer needs no delete. It must
        // be declared after the window.
        QWidget *menu = new QWidget(&window);
        std::unique_ptr<TSavedGames> room;
    };

    SavedGames()
        : messages([this](const MessageRequest &request) {
            shown.push_back(request);
            // With no answer lined up a box gets Ok, so only tests that care about a reply need to
            // fill answers.
            if (answers.empty())
                return MessageResult::Ok;
            const MessageResult answer = answers.front();
            answers.pop_front();
            return answer;
        })
    {
        LoadStringTableFromResource();
        language.Load();
    }

    // A copy that played a game with this score and closed, its game kept.
    void KeepAGame(int score)
    {
        // The end of this function destroys the copy, which stands for the program closing. While
        // a copy lives, another one cannot take up the game it holds.
        TCopy copy(*this);
        copy.Play(score);
        copy.room->KeepGame();
    }
    // A copy started as the program starts: it takes up the kept game if it may.
    std::unique_ptr<TCopy> Start()
    {
        auto copy = std::make_unique<TCopy>(*this);
        copy->room->LoadKeptGame();
        return copy;
    }

    // Only names the folder; the fixture does not create it. Files named by Path lie beside it, so
    // saved games and kept games do not mix.
    QString DataFolder() const { return folder.filePath(QStringLiteral("data")); }
    QString Path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
    std::filesystem::path Kept() const
    {
        return std::filesystem::path(DataFolder().toStdString()) / "kept.zsg";
    }
    // Where a copy's game goes when another running copy holds the first place.
    std::filesystem::path Spare() const { return Kept().parent_path() / "kept-2.zsg"; }
    QString Text(int number) const { return language.Text(number); }
    std::string Line(int number) const { return Text(number).toStdString(); }
    // The text of a message box that starts with text intro and the file's name.
    std::string Told(int intro, const QString &file) const
    {
        return (Text(intro) + file).toStdString();
    }
    // The file the next dialog gives; the last one given again when none is left.
    QString NextChosenFile()
    {
        if (chosen.size() > 1) {
            QString file = chosen.front();
            chosen.pop_front();
            return file;
        }
        // A null name stands for a cancelled dialog. With two names, A and B, the first dialog
        // gets A and each later one gets B, so a test must clear chosen to cancel after giving a
        // name.
        return chosen.empty() ? QString() : chosen.front();
    }

    ManualTimerEngine engine;
    // Refers to the engine, so it must be declared after it to be destroyed first.
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 6u; }};
    QTemporaryDir folder;
    TMemorySettingsStore settings;
    TLanguageControl language{settings};
    std::deque<QString> chosen;
    std::vector<TFileDialogRequest> dialogs;
    std::deque<MessageResult> answers;
    std::vector<MessageRequest> shown;
    // Declared last so that it is destroyed first: its handler writes to shown and takes from
    // answers, which must still exist while it is installed.
    ScopedMessageHandler messages;
};

TEST_F(SavedGames, SavedGameLoadsBackOverAnotherAndDropsTheKeptOne)
{
    TCopy copy(*this);
    copy.room->SaveClick();
    EXPECT_TRUE(dialogs.empty()) << "no game, nothing to save";

    copy.Play(4321);
    chosen = {Path("game.zsg")};
    copy.room->SaveClick();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].Save);
    EXPECT_EQ(dialogs[0].Title.toStdString(), Line(txtSaveTitle));
    EXPECT_EQ(dialogs[0].DefaultSuffix, "zsg");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, Told(txtGameSaved, Path("game.zsg")));
    EXPECT_EQ(copy.room->GameFileName(), Path("game.zsg"));
    copy.room->SaveClick();
    EXPECT_EQ(dialogs.size(), 1u) << "the game's file is not asked for again";
    EXPECT_EQ(shown.size(), 2u);

    copy.Play(5);
    copy.room->KeepGame();
    ASSERT_TRUE(std::filesystem::exists(Kept()));
    // Without this the next dialog would be given game.zsg again instead of being cancelled.
    chosen.clear();
    shown.clear();
    copy.room->LoadClick(); // cancelled
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(copy.glasses[0].Score, 5);

    chosen = {Path("game.zsg")};
    copy.room->LoadClick();
    // The three are the first save, the cancelled load and this load. The second save asked for no
    // file.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_FALSE(dialogs[2].Save);
    EXPECT_EQ(dialogs[2].Title.toStdString(), Line(txtLoadTitle));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, Told(txtGameLoaded, Path("game.zsg")));
    EXPECT_EQ(copy.glasses[0].Score, 4321);
    EXPECT_EQ(copy.session.GameStage(), gmActive);
    EXPECT_EQ(copy.room->GameFileName(), Path("game.zsg"));
    EXPECT_FALSE(std::filesystem::exists(Kept())) << "another game loaded drops the kept one";
}

TEST_F(SavedGames, FailedSaveIsToldAndNeverReportedAsSaved)
{
    TCopy copy(*this);
    copy.Play(10);
    // Nothing creates missing-folder, so the file cannot be opened for writing. As the only name
    // in chosen, it is also given to the second save, which fails in the same way.
    chosen = {Path("missing-folder/game.zsg")};
    copy.room->SaveClick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, StartsWith(Told(txtGameNotSaved, Path("missing-folder/game.zsg"))));
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
    EXPECT_TRUE(copy.room->GameFileName().isEmpty());
    copy.room->SaveClick();
    EXPECT_EQ(dialogs.size(), 2u) << "the next save asks again";
    EXPECT_EQ(copy.session.GameStage(), gmActive) << "the game goes on";
}

TEST_F(SavedGames, FileThatCannotBeLoadedLeavesTheGameInPlay)
{
    struct Case
    {
        const char *name;
        std::string bytes; // none: the file does not exist
        int intro;
    };
    // The lengths are given because the bytes contain zeros, at which a string built from the bare
    // literal would stop. The first has 4 + 4 + 7 = 15 bytes, the last 4 + 4 = 8.
    const Case cases[] = {
        {"cut-short.zsg", std::string("\x66\0\0\0\x02\0\0\0ZORBLET", 15), txtGameDamaged},
        {"missing.zsg", {}, txtGameNotLoaded},
        {"newer.zsg", std::string("\x67\0\0\0\x01\0\0\0", 8), txtNewerVersion},
    };
    TCopy copy(*this);
    copy.Play(77);
    chosen = {Path("mine.zsg")};
    copy.room->SaveClick();
    // Puts a kept game on disk beside the saved one, so that each case can show that a failed load
    // drops neither the kept game nor the file name.
    copy.room->KeepGame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the load reads them.
        if (!c.bytes.empty())
            std::ofstream(Path(c.name).toStdString(), std::ios::binary) << c.bytes;
        chosen = {Path(c.name)};
        shown.clear();
        copy.room->LoadClick();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_THAT(shown[0].Text, StartsWith(Line(c.intro)));
        EXPECT_EQ(shown[0].Caption, Line(txtLoadError));
        EXPECT_EQ(copy.glasses[0].Score, 77);
        EXPECT_EQ(copy.session.GameStage(), gmActive);
        EXPECT_EQ(copy.room->GameFileName(), Path("mine.zsg"));
        EXPECT_TRUE(std::filesystem::exists(Kept())) << "the kept game stays";
    }
}

TEST_F(SavedGames, KeptGameIsTakenUpAtStartOrSetAsideWhenDamaged)
{
    KeepAGame(777);
    auto next = Start();
    EXPECT_EQ(next->session.GameStage(), gmActive);
    EXPECT_EQ(next->glasses[0].Score, 777);
    EXPECT_TRUE(next->room->GameFileName().isEmpty()) << "taken up, not loaded from a file";
    EXPECT_EQ(next->Note(), Line(txtKeptGameNote));
    ASSERT_NE(next->NoteLabel(), nullptr);
    EXPECT_EQ(next->NoteLabel()->property("Tag").toInt(), txtKeptGameNote) << "for translation";
    next->room->ForgetKeptGame();
    EXPECT_TRUE(next->Note().empty());
    EXPECT_FALSE(std::filesystem::exists(Kept()));
    // This copy must be gone before the next one starts, or the kept place could still count as
    // taken by a running copy.
    next.reset();

    const std::string damaged("\x66\0\0\0\x02\0\0\0ZORBLET", 15);
    // An ofstream does not create folders; this works because keeping the first game already made
    // the data folder.
    std::ofstream(Kept(), std::ios::binary) << damaged;
    auto last = Start();
    EXPECT_EQ(last->session.GameStage(), gmNone);
    EXPECT_EQ(last->Note(), Line(txtKeptGameSetAside));
    EXPECT_FALSE(std::filesystem::exists(Kept()));
    std::filesystem::path aside = Kept();
    // The += operator joins the text to the file name, giving kept.zsg.damaged, where / would name
    // an entry inside kept.zsg.
    aside += ".damaged";
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "not lost";
    EXPECT_TRUE(shown.empty()) << "the note says it, no message box";
}

TEST_F(SavedGames, KeptGameNoteGoesOnceTheKeptGameIsTakenUp)
{
    KeepAGame(555);
    auto next = Start();
    ASSERT_EQ(next->Note(), Line(txtKeptGameNote));
    next->session.Escape(); // at the menu already: nothing changes
    EXPECT_EQ(next->Note(), Line(txtKeptGameNote));
    next->session.ContinueGame();
    EXPECT_TRUE(next->Note().empty()) << "taken up";
    // Back to the menu, where the note would show again if continuing had only hidden it for the
    // time of play.
    next->session.Escape();
    chosen = {Path("taken.zsg")};
    next->room->SaveClick();
    EXPECT_TRUE(next->Note().empty()) << "played and saved, it does not come back";
    EXPECT_EQ(next->glasses[0].Score, 555);
}

TEST_F(SavedGames, TwoCopiesSharingTheFolderKeepTheirGamesApart)
{
    KeepAGame(111);
    auto first = Start();
    ASSERT_EQ(first->glasses[0].Score, 111);
    auto second = Start();
    EXPECT_EQ(second->session.GameStage(), gmNone) << "the other copy has it";
    EXPECT_EQ(second->Note(), Line(txtKeptGameElsewhere));
    // Play calls ForgetKeptGame, so this also checks that a copy forgetting its kept game leaves
    // alone one held by another copy.
    second->Play(222);
    EXPECT_TRUE(std::filesystem::exists(Kept())) << "not the second copy's to drop";

    // A score unlike the 111 taken up shows later that the first copy wrote its game anew, and
    // that the second copy did not replace it.
    first->glasses[0].Score = 333;
    first->room->KeepGame();
    second->room->KeepGame();
    EXPECT_TRUE(std::filesystem::exists(Spare()));
    // Both copies close before the third starts, so neither place is held any more and the third
    // can take the first one.
    first.reset();
    second.reset();

    auto third = Start();
    EXPECT_EQ(third->glasses[0].Score, 333) << "the first copy's game, not written over";
    EXPECT_TRUE(std::filesystem::exists(Spare())) << "the second game waits";
    // Frees the first place. With it empty, the fourth copy turns to the spare file, and taking up
    // that game removes the file.
    third->room->ForgetKeptGame(); // its game is over
    third.reset();

    auto fourth = Start();
    EXPECT_EQ(fourth->glasses[0].Score, 222) << "the second copy's game, once the place is free";
    EXPECT_FALSE(std::filesystem::exists(Spare()));
    EXPECT_TRUE(shown.empty());
}

TEST_F(SavedGames, GameThatCannotBeKeptIsOfferedElsewhereUntilASaveSucceeds)
{
    // A plain file under the folder's name means the folder cannot be made, so keeping the game
    // fails each time in this test.
    std::ofstream(DataFolder().toStdString()) << "a file where the folder should be";
    TCopy copy(*this);
    copy.Play(55);
    chosen = {Path("missing-folder/game.zsg"), Path("elsewhere.zsg")};
    // One reply for each box, in order: the offer, the failed save to missing-folder, the offer
    // again, and the save to elsewhere.zsg that succeeds and ends the round.
    answers = {MessageResult::Ok, MessageResult::Ok, MessageResult::Ok, MessageResult::Ok};
    copy.room->KeepGame();
    ASSERT_EQ(shown.size(), 4u);
    const std::string offer = Told(txtKeptGameNotSaved, copy.room->KeptGamePath());
    EXPECT_THAT(shown[0].Text, StartsWith(offer));
    EXPECT_EQ(shown[0].Buttons, MessageButtons::OkCancel);
    EXPECT_THAT(shown[1].Text, StartsWith(Told(txtGameNotSaved, Path("missing-folder/game.zsg"))));
    EXPECT_EQ(shown[2].Text, shown[0].Text) << "asked again after the failed save";
    EXPECT_EQ(shown[3].Text, Told(txtGameSaved, Path("elsewhere.zsg")));
    EXPECT_EQ(copy.session.PlayState(), psPaused) << "saved paused, as a kept game is";

    shown.clear();
    // chosen still holds elsewhere.zsg, so a dialog opened now would be given a usable name. The
    // unchanged dialog count therefore shows that Cancel on the offer stops before any dialog.
    answers = {MessageResult::Cancel};
    const auto dialogsBefore = dialogs.size();
    copy.room->KeepGame();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(dialogs.size(), dialogsBefore) << "the player gave up";
}

} // namespace
} // namespace zorblet
