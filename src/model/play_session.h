// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The play session: one or two players' glasses and what happens around them — starting a game,
// the steering commands, pausing (also when the program is left), the menu and back, restarting
// one player's glass after its game over, the end of the game with the hall-of-fame entry, and
// saving and loading. It shows nothing: whoever shows the game listens to its events, and
// whatever steers a player (keys, a pad, a computer player) calls Command.

#include "model/game_glass.h"
#include "model/saved_game.h"
#include "model/top_list.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorblet {

class THallOfFameJournal;
class TComputerPlayer;
enum class TComputerSkill : std::uint8_t;

// How far the game has come, and what is shown.
enum TGameStage : std::uint8_t { gmNone = 0, gmActive = 1, gmFinished = 2 };
enum TPlayState : std::uint8_t { psMenu = 0, psPlaying = 1, psPaused = 2, psHallOfFame = 3 };

// What a player can do to the falling figure.
enum class TCommand : std::uint8_t { Left, Right, TurnCounterClockwise, TurnClockwise, Drop };

// Which player a key steers, and how.
struct TKeyBinding
{
    int Key = 0; // virtual-key code
    int Player = 0;
    TCommand Command = TCommand::Left;
};

// The keys of both players on the shared keyboard.
class TKeyBindings
{
public:
    // The first player on the arrows and the keypad (with Num Lock on or off), the second on
    // letters.
    static TKeyBindings Defaults();

    void Bind(int key, int player, TCommand command);
    // The binding of a key, or nothing for a key that steers nobody.
    std::optional<TKeyBinding> Find(int key) const;
    const std::vector<TKeyBinding> &Items() const { return m_bindings; }

private:
    std::vector<TKeyBinding> m_bindings;
};

// The glass the computer plays in a game against it: the left one, player 2's.
inline constexpr int ComputerGlass = 1;

// The file beside a saved game that marks it as a game against the computer.
std::filesystem::path ComputerMarkPath(const std::filesystem::path &gameFileName);

// The game in play as KeepGame would keep it, taken without touching it: the bytes of its
// file, and the text of the computer mark beside it (empty in a game of people, which has
// none).
struct TGameSnapshot
{
    std::vector<std::uint8_t> Game;
    std::string ComputerMark;
};

class TPlaySession
{
public:
    using TNotifyEvent = std::function<void(TPlaySession *sender)>;
    using TPlayerEvent = std::function<void(TPlaySession *sender, int player)>;
    using TCountersEvent
        = std::function<void(TPlaySession *sender, int player, int score, int lines, int figures)>;
    using TValueEvent = std::function<void(TPlaySession *sender, int player, int value)>;
    using TMenuEvent = std::function<void(TPlaySession *sender, bool escape)>;
    using TTableEvent = std::function<void(TPlaySession *sender, int gameType, int gameLevel)>;
    using TCueEvent = std::function<void(TPlaySession *sender, int player, TGlassCue cue, int index)>;
    // Asks for the name to enter for a player's result at this place: the name in the bytes the
    // tables keep, or nothing when none was given.
    using TNameRequest
        = std::function<std::optional<std::string>(TPlaySession *sender, int player, int place)>;

    TPlaySession();
    TPlaySession(const TPlaySession &) = delete;
    TPlaySession &operator=(const TPlaySession &) = delete;
    ~TPlaySession();

    // The players' glasses; the session steers them and listens to their counters, time, delay
    // and game over. They stay their owner's, who takes them away (a null glass) or destroys
    // them before the session.
    void SetGlass(int player, TGameGlass *glass);
    TGameGlass *Glass(int player) const { return m_glasses[static_cast<std::size_t>(player)]; }

    // Starts a game for one or two players, of the chosen type and level or of the ones given
    // (each taken into its range); false when a glass could not be set up.
    bool StartGame(int playerCount);
    bool StartGame(int playerCount, int gameType, int gameLevel);
    // A game of a person against the computer: the computer plays the left glass
    // (ComputerGlass) and the person the right one, with the keys of both players.
    bool StartComputerGame(int gameType, int gameLevel);
    // Ctrl+N: a new game like the one in play (or the last one): the same players, the computer
    // in its glass too at the skill set now, of the same type and level; with no game yet, one
    // player at the chosen type and level. Whoever calls it asks first about a game in progress.
    bool NewGame();
    // Escape: back to the menu with the game kept for Continue.
    void Escape();
    // P: pauses a game in play, resumes a paused one.
    void TogglePause();
    void PauseGame();
    void ResumeGame();
    // The program lost the keyboard to another one, or was minimised: a game in play pauses and
    // stays paused until the player resumes it.
    void FocusLost();
    void Minimised();
    // Continue from the menu: the game goes on where it was.
    void ContinueGame();
    // A click on a player's game-over picture: with two players and the other glass still
    // running, that player's glass, if its game is over, starts a new one; once every glass is
    // over, the menu.
    void GameOverClick(int player);
    // One player's command to the falling figure; ignored unless that player's game runs.
    void Command(int player, TCommand command);
    // A key of the shared keyboard: Escape, P, or a player's key from the binding table. In a
    // game against the computer the computer's keys steer the person's glass.
    void Key(int key);

    // The computer player of the game, or null in a game of people only.
    const TComputerPlayer *Computer() const { return m_computer.get(); }
    // Whether the computer plays this player's glass.
    bool IsComputer(int player) const;
    // A game against the computer is a match, over with the person's game: the computer's
    // glass stops then, and the winner is the one still playing, or with both games over the
    // higher score. The winner once the match is over, -1 for a draw; nothing before, and in a
    // game of people.
    std::optional<int> MatchWinner() const { return m_winner; }
    // The skill of the computer in games started or loaded from now on.
    TComputerSkill ComputerSkill() const { return m_computerSkill; }
    void SetComputerSkill(TComputerSkill skill) { m_computerSkill = skill; }

    // Whether the glasses of a game for two, also against the computer, are dealt the same
    // figures: each draws from its own copy of one sequence, seeded afresh from the random
    // source at each start and each load. A glass that restarts after its game over deals its
    // copy again from the beginning. A change applies at once to the game in play too: from then
    // on its glasses draw alike, from a new sequence. Off, every glass draws from the random
    // source, one figure after another, as the game always did.
    bool SameFigures() const { return m_sameFigures; }
    void SetSameFigures(bool same);

    // The hall-of-fame screen opened from the menu, and closed.
    void ShowHallOfFame();
    void CloseHallOfFame();

    // The hall of fame: the six tables and the rules of entering a result.
    TTopLists &TopLists() { return m_topLists; }
    const TTopLists &TopLists() const { return m_topLists; }
    // The changes to the tables go through this journal, so that they can be written into a
    // file another program may have changed meanwhile; without one they change the tables only.
    void SetJournal(THallOfFameJournal *journal) { m_journal = journal; }
    void ClearLatestMarks();
    // Empties one table; false for a table that does not exist.
    bool ClearTable(int gameType, int gameLevel);
    // The results of the game just over go into the tables, each player asked for a name.
    void EnterHallOfFame();
    // The table a glass's result belongs to: a type or level out of range counts as the
    // nearest one, the way the glass plays it.
    static std::pair<int, int> TableOf(const TGameGlass &glass);

    // Saved games. Saving writes the players' glasses; a failure raises the stream errors and
    // leaves the file name as it was. A game against the computer is saved as a game of two
    // players, with a mark beside the file (ComputerMarkPath) that names the computer's glass;
    // a file loaded with its mark in place is a game against the computer again. Loading takes a game over only when all of it was read:
    // a refused version or a damaged file leaves the game in play as it was (damage raises the
    // stream errors). A game loaded waits at the menu for Continue.
    void SaveGame(TStream &stream) const;
    void SaveGame(const std::filesystem::path &fileName);
    TGameFileResult LoadGame(TStream &stream);
    // A game loaded from a file becomes the game of that file unless it is only taken up again
    // (the game kept at the last exit).
    TGameFileResult LoadGame(const std::filesystem::path &fileName, bool nameTheGame = true);
    // Keeps the game in play, paused, in a file; false when there is none to keep.
    bool KeepGame(const std::filesystem::path &fileName);
    // The game in play, every running glass written as paused, for a copy kept while it is
    // played; nothing when there is no game to keep. It costs microseconds, and leaves the
    // game and its timers as they were.
    std::optional<TGameSnapshot> SnapshotGame() const;
    // Whether there is a game to save.
    bool CanSave() const { return m_stage == gmActive; }
    // The file the game in play was last saved to or loaded from; empty for a new game.
    const std::filesystem::path &GameFileName() const { return m_gameFileName; }
    std::int32_t FileVersion() const { return m_fileVersion; }
    void SetFileVersion(std::int32_t version) { m_fileVersion = version; }

    TGameStage GameStage() const { return m_stage; }
    TPlayState PlayState() const { return m_state; }
    int PlayerCount() const { return m_playerCount; }
    // The game type and level the next game is started with.
    std::int32_t GameType() const { return m_gameType; }
    std::int32_t GameLevel() const { return m_gameLevel; }
    void SetGameType(std::int32_t gameType) { m_gameType = gameType; }
    void SetGameLevel(std::int32_t gameLevel) { m_gameLevel = gameLevel; }
    // Whether a two-player game from the menu is one against the computer; kept with the type
    // and level.
    bool AgainstComputer() const { return m_againstComputer; }
    void SetAgainstComputer(bool against) { m_againstComputer = against; }
    // A player's display name (UTF-8); results are entered under it.
    const std::string &PlayerName(int player) const
    {
        return m_names[static_cast<std::size_t>(player)];
    }
    void SetPlayerName(int player, std::string name)
    {
        m_names[static_cast<std::size_t>(player)] = std::move(name);
    }
    // Whether any glass of the game is running.
    bool AnyRunning() const;
    const TKeyBindings &Bindings() const { return m_bindings; }
    void SetBindings(TKeyBindings bindings) { m_bindings = std::move(bindings); }

    // A game is being set up: the player count, type and level are known, the glasses are
    // about to get their new games.
    TNotifyEvent OnGameStarting;
    // A player's glass has its new game.
    TPlayerEvent OnPlayerReady;
    // A glass could not be set up: the game did not start.
    TNotifyEvent OnStartFailed;
    // A game is shown for play, started or continued: the keys steer it.
    TNotifyEvent OnPlay;
    // A continued game's panels are about to be shown again.
    TNotifyEvent OnContinue;
    // The game paused; the game resumed.
    TNotifyEvent OnPause;
    TNotifyEvent OnResume;
    // The keys held now steer nothing any more.
    TNotifyEvent OnKeysReleased;
    // Back to the menu: after Escape (the game waits for Continue), or after a click on the
    // game-over picture of a game that is over.
    TMenuEvent OnMenu;
    // A player's glass changed at a command or a start: show it now.
    TPlayerEvent OnShowGlass;
    // A player's glass restarted after its game over.
    TPlayerEvent OnRestart;
    TCountersEvent OnScoreChange;
    TValueEvent OnTimeChange;
    TValueEvent OnDelayChange;
    // A moment of play in a player's glass: a step, a turn, a drop, a figure fixed, a row gone.
    TCueEvent OnCue;
    // A player's game is over; the last one makes the stage finished and enters the results.
    TPlayerEvent OnPlayerGameOver;
    TNotifyEvent OnGameOver;
    // The match against the computer is over, before its results are entered: the winner, or
    // -1 for a draw.
    TPlayerEvent OnMatchOver;
    // The player count changed with a loaded game.
    TNotifyEvent OnPlayersChange;
    // GameStage changed: a game set up, loaded or over, or one that could not start.
    TNotifyEvent OnStageChange;
    // The tables changed and should be written.
    TNotifyEvent OnHallOfFameChange;
    TNameRequest OnNameRequest;
    // The results entered, this table is shown; or no name was entered and the game-over
    // pictures stay.
    TTableEvent OnShowTopList;
    TNotifyEvent OnNoEntry;

private:
    TGameGlass &PlayerGlass(int player) const { return *Glass(player); }
    void GlassGameOver(int player);
    // The person's game is over: so is the match against the computer.
    void EndMatch(int person);
    // Every change to the tables goes through here and is reported.
    THallOfFameJournal &Journal();
    void TablesChanged();
    std::vector<TGameGlass *> Glasses(int count) const;
    void TakeLoadedGame(const TGameFileResult &result);
    bool Start(int playerCount, int gameType, int gameLevel, int computerPlayer);
    void SetComputer(int player);
    // Gives the glasses of the game in play their copies of a new sequence when both players
    // get the same figures, and takes them away otherwise.
    void ShareFigures();
    // The computer's timer runs exactly while its glass's game is in play.
    void UpdateComputer();
    void WriteComputerMark(const std::filesystem::path &fileName) const;
    // The mark of a game file with these bytes; empty in a game of people.
    std::string ComputerMarkText(const std::vector<std::uint8_t> &game) const;
    int ReadComputerMark(const std::filesystem::path &fileName) const;
    void SetStage(TGameStage stage);
    void Fire(const TNotifyEvent &event);
    void Fire(const TPlayerEvent &event, int player);

    std::array<TGameGlass *, MaxPlayers> m_glasses{};
    std::array<std::string, MaxPlayers> m_names;
    TKeyBindings m_bindings = TKeyBindings::Defaults();
    TTopLists m_topLists;
    THallOfFameJournal *m_journal = nullptr;
    std::unique_ptr<THallOfFameJournal> m_ownJournal;
    std::unique_ptr<TComputerPlayer> m_computer;
    std::optional<int> m_winner;
    TComputerSkill m_computerSkill;
    bool m_sameFigures = false;
    // The seed of the sequence the glasses of the game in play share, if they share one.
    std::optional<std::uint64_t> m_figureSeed;
    std::filesystem::path m_gameFileName;
    std::int32_t m_fileVersion;
    std::int32_t m_gameType = 0;
    std::int32_t m_gameLevel = 0;
    bool m_againstComputer = false;
    int m_playerCount = 0;
    TGameStage m_stage = gmNone;
    TPlayState m_state = psMenu;
};

} // namespace zorblet
