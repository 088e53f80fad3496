// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/play_session.h"

#include "model/computer_player.h"
#include "model/hall_of_fame.h"
#include "model/records.h"
#include "platform/core/cp1251.h"
#include "platform/core/random.h"
#include "platform/core/virtual_keys.h"

#include <algorithm>
#include <sstream>

namespace zorblet {

// Runs games for one or two players on glasses that belong to someone else. Keys pass through the
// binding table to Command, which moves a figure in a glass; the glass's callbacks come back as
// session events, and its game over leads on to the hall of fame. Two shared values steer nearly
// everything: m_stage tells whether there is a game and whether it is over, m_state what is on
// screen. The computer player is told after changes to either, or to the glasses. Table changes go
// through Journal() and are then reported by TablesChanged. Saving writes a small mark beside the
// game file, from which loading brings the computer player back.
TKeyBindings TKeyBindings::Defaults()
{
    TKeyBindings bindings;
    const auto bind = [&](int player, TCommand command, std::initializer_list<int> keys) {
        for (const int key : keys)
            bindings.Bind(key, player, command);
    };
    // With Num Lock off the keypad sends the navigation codes: 4 gives Left and 7 gives Home. So
    // each keypad key is bound under both of its codes.
    bind(0, TCommand::Left, {vk::Left, vk::Home, vk::Numpad4, vk::Numpad7});
    bind(0, TCommand::Right, {vk::Right, vk::Prior, vk::Numpad6, vk::Numpad9});
    bind(0, TCommand::TurnCounterClockwise, {vk::Down, vk::Clear, vk::Numpad2, vk::Numpad5});
    bind(0, TCommand::TurnClockwise, {vk::Up, vk::Numpad8});
    bind(0, TCommand::Drop, {vk::Space, vk::Insert, vk::Numpad0});
    bind(1, TCommand::Left, {'A', 'Q'});
    bind(1, TCommand::Right, {'D', 'E'});
    bind(1, TCommand::TurnCounterClockwise, {'S'});
    bind(1, TCommand::TurnClockwise, {'W'});
    bind(1, TCommand::Drop, {vk::Control, 'X', 'Z', vk::Oem3});
    return bindings;
}

// Erasing before appending keeps each key in the table at most once, so Find's first match is its
// only one. A key bound again moves to the end of Items().
void TKeyBindings::Bind(int key, int player, TCommand command)
{
    // A key steers one player only: binding it again moves it.
    std::erase_if(m_bindings, [key](const TKeyBinding &binding) { return binding.Key == key; });
    m_bindings.push_back({key, player, command});
}

std::optional<TKeyBinding> TKeyBindings::Find(int key) const
{
    const auto found = std::find_if(m_bindings.begin(),
                                    m_bindings.end(),
                                    [key](const TKeyBinding &binding) {
                                        return binding.Key == key;
                                    });
    if (found == m_bindings.end())
        return std::nullopt;
    // A copy, which stays valid when the bindings are replaced later.
    return *found;
}

// The session's own journal exists from the start, so Journal() has one to return even when
// SetJournal was never called.
TPlaySession::TPlaySession()
    : m_ownJournal(std::make_unique<THallOfFameJournal>())
    , m_computerSkill(DefaultComputerSkill)
    , m_fileVersion(CurrentFormatVersion)
{}

// Defined here because the header only declares the journal and computer player types, and
// unique_ptr needs them complete to delete them.
TPlaySession::~TPlaySession() = default;

void TPlaySession::SetStage(TGameStage stage)
{
    if (stage == m_stage)
        return;
    m_stage = stage;
    Fire(OnStageChange);
}

// Calling an empty std::function throws, so the test is what lets a listener leave an event unset.
void TPlaySession::Fire(const TNotifyEvent &event)
{
    if (event)
        event(this);
}

void TPlaySession::Fire(const TPlayerEvent &event, int player)
{
    if (event)
        event(this, player);
}

// The player number is used as an index unchecked: it must be from 0 to MaxPlayers - 1.
void TPlaySession::SetGlass(int player, TGameGlass *glass)
{
    TGameGlass *&slot = m_glasses[static_cast<std::size_t>(player)];
    // The old glass's callbacks hold this session and the player number; left in place, they would
    // go on reporting for a player the glass no longer serves.
    if (slot && slot != glass) {
        slot->OnScoreChange = nullptr;
        slot->OnTimeChange = nullptr;
        slot->OnDelayChange = nullptr;
        slot->OnGameOver = nullptr;
        slot->OnCue = nullptr;
    }
    slot = glass;
    if (!glass)
        return;
    // A file being read tells the counters of its players before the session knows how many
    // it has, so every glass reports, not only those of the current game.
    glass->OnScoreChange = [this, player](TGameGlass *, int score, int lines, int figures, int) {
        if (OnScoreChange)
            OnScoreChange(this, player, score, lines, figures);
    };
    glass->OnTimeChange = [this, player](TGameGlass *, int seconds) {
        if (OnTimeChange)
            OnTimeChange(this, player, seconds);
    };
    glass->OnDelayChange = [this, player](TGameGlass *, int delay) {
        if (OnDelayChange)
            OnDelayChange(this, player, delay);
    };
    glass->OnCue = [this, player](TGameGlass *, TGlassCue cue, int index) {
        if (OnCue)
            OnCue(this, player, cue, index);
    };
    // Unlike the other callbacks this one is not just passed on: the session first has to enter
    // results and see whether the whole game is over.
    glass->OnGameOver = [this, player](TGameGlass *) { GlassGameOver(player); };
}

// In player order, cut at MaxPlayers. A place whose glass was never set gives a null pointer.
std::vector<TGameGlass *> TPlaySession::Glasses(int count) const
{
    std::vector<TGameGlass *> glasses;
    for (int i = 0; i < std::min(count, MaxPlayers); ++i)
        glasses.push_back(Glass(i));
    return glasses;
}

bool TPlaySession::AnyRunning() const
{
    for (int i = 0; i < m_playerCount; ++i) {
        // A paused glass does not count as running, and a missing one is passed over.
        if (Glass(i) && Glass(i)->GameState == gsRunning)
            return true;
    }
    return false;
}

bool TPlaySession::StartGame(int playerCount)
{
    return StartGame(playerCount, m_gameType, m_gameLevel);
}

bool TPlaySession::StartGame(int playerCount, int chosenType, int chosenLevel)
{
    // -1 is no player's number, so SetComputer removes any computer player of the game before.
    return Start(playerCount, chosenType, chosenLevel, -1);
}

bool TPlaySession::StartComputerGame(int chosenType, int chosenLevel)
{
    return Start(MaxPlayers, chosenType, chosenLevel, ComputerGlass);
}

bool TPlaySession::NewGame()
{
    if (m_playerCount < 1)
        return StartGame(1);
    // A loaded game has the type and level of its file, whatever the menu shows now.
    const auto [gameType, gameLevel] = TableOf(PlayerGlass(0));
    return Start(m_playerCount, gameType, gameLevel, m_computer ? m_computer->Player() : -1);
}

bool TPlaySession::IsComputer(int player) const
{
    return m_computer && m_computer->Player() == player;
}

// The number is checked against m_playerCount, so the count must be set first. Any number outside
// it, such as -1, makes a game of people only. The skill is taken at this moment; a later
// SetComputerSkill waits for the next computer player.
void TPlaySession::SetComputer(int player)
{
    if (player < 0 || player >= m_playerCount) {
        m_computer.reset();
        return;
    }
    m_computer = std::make_unique<TComputerPlayer>(*this, player, m_computerSkill);
}

void TPlaySession::SetSameFigures(bool same)
{
    if (same == m_sameFigures)
        return;
    m_sameFigures = same;
    if (m_stage == gmActive)
        ShareFigures();
}

void TPlaySession::ShareFigures()
{
    m_figureSeed.reset();
    if (m_sameFigures && m_playerCount > 1) {
        const std::uint64_t high = NextRandom();
        m_figureSeed = high << 32 | NextRandom();
    }
    for (TGameGlass *glass : m_glasses) {
        if (!glass)
            continue;
        if (m_figureSeed)
            glass->FigureSequence.emplace(*m_figureSeed);
        else
            glass->FigureSequence.reset();
    }
}

void TPlaySession::UpdateComputer()
{
    if (m_computer)
        m_computer->Update();
}

bool TPlaySession::Start(int playerCount, int chosenType, int chosenLevel, int computerPlayer)
{
    ClearLatestMarks();
    const auto gameType = static_cast<std::int8_t>(std::clamp(chosenType, 0, GameTypeCount - 1));
    const auto gameLevel = static_cast<std::int8_t>(std::clamp(chosenLevel, 0, GameLevelCount - 1));
    m_playerCount = std::clamp(playerCount, 1, MaxPlayers);
    SetStage(gmActive);
    m_winner.reset();
    SetComputer(computerPlayer);
    ShareFigures();
    Fire(OnGameStarting);
    for (int i = 0; i < m_playerCount; ++i) {
        TGameGlass &glass = PlayerGlass(i);
        glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gameType, gameLevel);
        if (glass.GameState != gsReady) {
            // The panels already shown stay; Continue and Save do nothing until a game starts.
            SetStage(gmNone);
            UpdateComputer();
            Fire(OnStartFailed);
            return false;
        }
        Fire(OnPlayerReady, i);
    }
    Fire(OnPlay);
    m_gameFileName.clear();
    m_state = psPlaying;
    for (int i = 0; i < m_playerCount; ++i) {
        PlayerGlass(i).Start();
        Fire(OnShowGlass, i);
    }
    UpdateComputer();
    return true;
}

void TPlaySession::Escape()
{
    if (m_stage == gmNone)
        return;
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Pause();
    m_state = psMenu;
    UpdateComputer();
    // True tells the listener that the menu was reached by Escape; GameOverClick passes false.
    if (OnMenu)
        OnMenu(this, true);
    Fire(OnKeysReleased);
}

// Works only between playing and paused; at the menu or the hall of fame it does nothing.
void TPlaySession::TogglePause()
{
    if (m_stage == gmNone)
        return;
    if (m_state == psPlaying)
        PauseGame();
    else if (m_state == psPaused)
        ResumeGame();
}

void TPlaySession::PauseGame()
{
    if (m_state == psPlaying && m_stage == gmActive) {
        for (int i = 0; i < m_playerCount; ++i)
            PlayerGlass(i).Pause();
        m_state = psPaused;
        UpdateComputer();
        Fire(OnPause);
    }
    // Outside the test on purpose: the keyboard can be lost in any state, and a key let go while
    // another program has it is not reported here.
    Fire(OnKeysReleased);
}

// Undoes a pause only. A game left for the menu has the state psMenu and goes on through
// ContinueGame.
void TPlaySession::ResumeGame()
{
    if (m_state != psPaused || m_stage != gmActive)
        return;
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Resume();
    m_state = psPlaying;
    UpdateComputer();
    Fire(OnResume);
}

void TPlaySession::FocusLost()
{
    PauseGame();
}

void TPlaySession::Minimised()
{
    // When the loss of focus has already paused the game, this second call finds psPaused and only
    // reports the keys released again.
    PauseGame();
}

void TPlaySession::ContinueGame()
{
    if (m_stage == gmNone)
        return;
    // Only a paused glass resumes; a glass whose game is over shows its game-over picture.
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Resume();
    Fire(OnContinue);
    m_state = psPlaying;
    // A game kept while the computer played on alone after the person's game (as the program
    // once let it) is a match that is over.
    if (m_computer && !m_winner && m_stage == gmActive) {
        const int person = m_playerCount - 1 - m_computer->Player();
        if (PlayerGlass(person).GameState == gsStopped) {
            EndMatch(person);
            SetStage(gmFinished);
            Fire(OnGameOver);
        }
    }
    UpdateComputer();
    Fire(OnPlay);
}

void TPlaySession::GameOverClick(int player)
{
    int running = 0;
    for (int i = 0; i < m_playerCount; ++i) {
        if (PlayerGlass(i).GameState != gsStopped)
            ++running;
    }
    if (running == 0) {
        if (OnMenu)
            OnMenu(this, false);
        return;
    }
    if (m_playerCount <= 1 || player < 0 || player >= m_playerCount)
        return;
    // Only a game that is over starts again.
    TGameGlass &glass = PlayerGlass(player);
    if (glass.GameState != gsStopped)
        return;
    // The new game is dealt the figures the race began with, the ones the other glass got
    // from its first figure on, so that neither game had an easier run.
    if (m_figureSeed)
        glass.FigureSequence.emplace(*m_figureSeed);
    glass.Restart();
    if (IsComputer(player))
        m_computer->Reset();
    Fire(OnRestart, player);
    glass.Start();
    Fire(OnShowGlass, player);
    // During a pause the new game starts paused.
    if (m_state == psPaused)
        glass.Pause();
    UpdateComputer();
}

void TPlaySession::Command(int player, TCommand command)
{
    if (m_stage != gmActive || player < 0 || player >= m_playerCount)
        return;
    TGameGlass &glass = PlayerGlass(player);
    if (glass.GameState != gsRunning)
        return;
    switch (command) {
    case TCommand::Left:
        glass.ShiftFalling(0, -1, 0);
        break;
    case TCommand::Right:
        glass.ShiftFalling(0, 1, 0);
        break;
    case TCommand::TurnCounterClockwise:
        // Turns are counted in counter-clockwise quarters: 1 here, and 3 for a clockwise turn,
        // since three quarters one way end where one quarter the other way does.
        glass.TurnFalling(0, 1);
        break;
    case TCommand::TurnClockwise:
        glass.TurnFalling(0, 3);
        break;
    case TCommand::Drop:
        glass.DropFalling(0);
        break;
    }
    // Fired after each command that reaches a running glass, whether or not the figure could move.
    Fire(OnShowGlass, player);
}

void TPlaySession::Key(int key)
{
    // While there is a game, Escape and P return before the binding table is asked, so a binding
    // of either has no effect then.
    if (m_stage != gmNone) {
        if (key == vk::Escape) {
            Escape();
            return;
        }
        if (key == 'P') {
            TogglePause();
            return;
        }
    }
    if (const std::optional<TKeyBinding> binding = m_bindings.Find(key)) {
        // Against the computer a person may steer with either hand's keys.
        int player = binding->Player;
        if (IsComputer(player))
            player = m_playerCount - 1 - player;
        Command(player, binding->Command);
    }
}

// Only the state changes; the stage and the glasses stay, so a game kept at the menu can still be
// continued afterwards.
void TPlaySession::ShowHallOfFame()
{
    m_state = psHallOfFame;
    UpdateComputer();
}

void TPlaySession::CloseHallOfFame()
{
    m_state = psMenu;
    UpdateComputer();
}

// A journal given by SetJournal comes first, and it is not owned here.
THallOfFameJournal &TPlaySession::Journal()
{
    return m_journal ? *m_journal : *m_ownJournal;
}

// Has to follow each change made through Journal(). Only the session's own journal is emptied;
// changes noted in a given one stay there to be written.
void TPlaySession::TablesChanged()
{
    // Without a file to write them into, the changes need not be kept.
    m_ownJournal->Forget();
    Fire(OnHallOfFameChange);
}

void TPlaySession::ClearLatestMarks()
{
    for (auto &byType : m_topLists) {
        for (TTopList &list : byType) {
            for (int i = 0; i < list.Count(); ++i)
                list.Items(i).Latest = 0;
        }
    }
}

bool TPlaySession::ClearTable(int gameType, int gameLevel)
{
    // Refused rather than moved into range, as TableOf does: a wrong number must not empty some
    // other table.
    if (gameType < 0 || gameType >= GameTypeCount || gameLevel < 0 || gameLevel >= GameLevelCount)
        return false;
    Journal().ClearTable(m_topLists, gameType, gameLevel);
    TablesChanged();
    return true;
}

// The result can index m_topLists without another check: a level of -1, for example, gives table
// level 0. The explicit int lets the 8-bit values and the limits be compared as one type.
std::pair<int, int> TPlaySession::TableOf(const TGameGlass &glass)
{
    std::int8_t gameType = 0;
    std::int8_t gameLevel = 0;
    glass.GetGameKind(gameType, gameLevel);
    return {std::clamp<int>(gameType, 0, GameTypeCount - 1),
            std::clamp<int>(gameLevel, 0, GameLevelCount - 1)};
}

namespace {

// A display name as the tables keep it: "Hráč" as Hrac.
std::string StoredName(const std::string &name)
{
    return KeptName(name).Text;
}

} // namespace

void TPlaySession::GlassGameOver(int player)
{
    if (player < m_playerCount) {
        Fire(OnPlayerGameOver, player);
        // With two players a result goes into the table at once: when the other game ends,
        // the table already ranks both, and a result pushed out by the other one is gone. The
        // computer's results never go in.
        if (m_playerCount > 1 && !IsComputer(player)) {
            const TGameGlass &glass = PlayerGlass(player);
            const auto [gameType, gameLevel] = TableOf(glass);
            TTopPlayer entry(glass, StoredName(PlayerName(player)));
            entry.Latest = 1;
            Journal().AddResult(m_topLists, gameType, gameLevel, entry);
            TablesChanged();
        }
        if (m_computer && !IsComputer(player) && !m_winner)
            EndMatch(player);
    }
    UpdateComputer();
    if (AnyRunning())
        return;
    SetStage(gmFinished);
    EnterHallOfFame();
    Fire(OnGameOver);
}

void TPlaySession::EndMatch(int person)
{
    const int computer = m_computer->Player();
    TGameGlass &glass = PlayerGlass(computer);
    if (glass.GameState != gsStopped) {
        // Still playing, the computer has outlasted the person; it plays no further alone.
        m_winner = computer;
        glass.EndGame();
        Fire(OnPlayerGameOver, computer);
    } else {
        const int personScore = PlayerGlass(person).Score;
        m_winner = personScore > glass.Score ? person : personScore < glass.Score ? computer : -1;
    }
    if (OnMatchOver)
        OnMatchOver(this, *m_winner);
}

// Does nothing until every glass of the game has stopped. One player's result is entered here,
// once a name is given; with two players the rows are already in the table and are only renamed.
void TPlaySession::EnterHallOfFame()
{
    for (int i = 0; i < m_playerCount; ++i) {
        if (PlayerGlass(i).GameState != gsStopped)
            return;
    }
    Fire(OnKeysReleased);
    const auto askName = [this](int player, int place) -> std::optional<std::string> {
        // With nobody to ask, the answer is the same as when the player gives no name.
        if (!OnNameRequest)
            return std::nullopt;
        return OnNameRequest(this, player, place);
    };

    bool entered = false;
    // The table shown afterwards: that of the last player asked for a name.
    std::pair<int, int> shown{0, 0};
    if (m_playerCount == 1) {
        const TGameGlass &glass = PlayerGlass(0);
        const auto [gameType, gameLevel] = TableOf(glass);
        const int place = m_topLists[gameType][gameLevel].PlaceFor(glass.Score);
        // Places count from 1, so a result at TopListSize still gets the last row, and anything
        // beyond is not asked about.
        if (place <= TopListSize) {
            shown = {gameType, gameLevel};
            if (const std::optional<std::string> name = askName(0, place)) {
                TTopPlayer entry(glass, *name);
                entry.Latest = 1;
                Journal().AddResult(m_topLists, gameType, gameLevel, entry);
                TablesChanged();
                entered = true;
            }
        }
    } else {
        for (int player = 0; player < m_playerCount; ++player) {
            if (IsComputer(player))
                continue;
            const auto [gameType, gameLevel] = TableOf(PlayerGlass(player));
            const TTopList &table = m_topLists[gameType][gameLevel];
            const std::string displayName = StoredName(PlayerName(player));
            // The player's result was entered when the game ended, unless the other player's
            // pushed it out since.
            int found = -1;
            for (int i = 0; i < std::min(table.Count(), TopListSize); ++i) {
                const TTopPlayer &entry = table.Items(i);
                // The mark rules out rows of earlier games, the name rules out the other player's
                // row.
                if (entry.Latest && entry.Name == displayName) {
                    found = i;
                    break;
                }
            }
            if (found < 0)
                continue;
            shown = {gameType, gameLevel};
            // The index counts from 0 and the place from 1: a row found at index 0 is first place.
            const std::optional<std::string> name = askName(player, found + 1);
            if (!name)
                continue;
            // Older results still under the same display name take the name too.
            Journal().Rename(m_topLists, gameType, gameLevel, displayName, *name);
            TablesChanged();
            entered = true;
        }
    }
    // The state is left alone here, so the hall of fame counts as open only when a table is shown.
    if (!entered) {
        Fire(OnNoEntry);
        return;
    }
    if (OnShowTopList)
        OnShowTopList(this, shown.first, shown.second);
    m_state = psHallOfFame;
}

// Writes the glasses alone: neither the computer's mark nor the session's file name is touched.
void TPlaySession::SaveGame(TStream &stream) const
{
    WriteGame(stream, m_fileVersion, Glasses(m_playerCount));
}

void TPlaySession::SaveGame(const std::filesystem::path &fileName)
{
    WriteGameFile(fileName, m_fileVersion, Glasses(m_playerCount));
    // Only after the game file is written, because the mark holds a digest read back from that
    // file. The name is set last, so a failure in either write leaves the old one.
    WriteComputerMark(fileName);
    m_gameFileName = fileName;
}

bool TPlaySession::KeepGame(const std::filesystem::path &fileName)
{
    if (m_stage != gmActive || m_playerCount < 1)
        return false;
    // Kept paused, so that Continue at the next start resumes every glass where it was.
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Pause();
    UpdateComputer();
    // m_gameFileName is not set: a game kept this way does not become the game of this file.
    WriteGameFile(fileName, m_fileVersion, Glasses(m_playerCount));
    WriteComputerMark(fileName);
    return true;
}

void TPlaySession::TakeLoadedGame(const TGameFileResult &result)
{
    m_playerCount = result.PlayerCount;
    SetStage(gmActive);
    // The file keeps no sequence: from the load on the glasses share a new one.
    ShareFigures();
    m_winner.reset();
    UpdateComputer();
    Fire(OnPlayersChange);
}

TGameFileResult TPlaySession::LoadGame(TStream &stream)
{
    // The namespace is needed because the member functions of the same name hide the free one. All
    // the glasses are handed over, as the player count is known only from the file.
    const TGameFileResult result = zorblet::LoadGame(stream, m_fileVersion, Glasses(MaxPlayers));
    if (result.VersionAccepted) {
        m_gameFileName.clear();
        // A stream has nothing beside it: the game is one of people.
        m_computer.reset();
        TakeLoadedGame(result);
        ClearLatestMarks();
    }
    return result;
}

TGameFileResult TPlaySession::LoadGame(const std::filesystem::path &fileName, bool nameTheGame)
{
    const TGameFileResult result = LoadGameFile(fileName, m_fileVersion, Glasses(MaxPlayers));
    if (!result.VersionAccepted)
        return result;
    // Needed before TakeLoadedGame sets it again: ReadComputerMark and SetComputer both check the
    // computer's number against it.
    m_playerCount = result.PlayerCount;
    SetComputer(ReadComputerMark(fileName));
    if (nameTheGame) {
        m_gameFileName = fileName;
        TakeLoadedGame(result);
        ClearLatestMarks();
    } else {
        // A game only taken up again leaves the file name and the marks in the tables as they are.
        TakeLoadedGame(result);
    }
    return result;
}

namespace {

// What the mark beside a saved game begins with, then the computer's glass and a digest of the
// game file it belongs to: a file replaced since (by another program, or by hand) no longer
// matches its mark.
constexpr std::string_view ComputerMarkMagic = "ZORBLET computer";

std::uint64_t Digest(const std::vector<std::uint8_t> &bytes)
{
    // FNV-1a, 64 bits: enough to tell one game file from another.
    std::uint64_t hash = 14695981039346656037ULL;
    // The product wraps modulo 2^64, which unsigned arithmetic defines and the hash relies on. An
    // empty file gives the starting value itself.
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

std::filesystem::path ComputerMarkPath(const std::filesystem::path &gameFileName)
{
    std::filesystem::path mark = gameFileName;
    // Appends to the whole name instead of replacing the extension: "a.sav" gives
    // "a.sav.computer", so files differing only in extension keep separate marks.
    mark += ".computer";
    return mark;
}

void TPlaySession::WriteComputerMark(const std::filesystem::path &fileName) const
{
    const std::filesystem::path mark = ComputerMarkPath(fileName);
    if (!m_computer) {
        // The file holds a game of people now; an old mark would make it the computer's.
        std::error_code ignored;
        std::filesystem::remove(mark, ignored);
        return;
    }
    const std::string contents = ComputerMarkText(ReadWholeFile(fileName));
    WriteWholeFile(mark, std::vector<std::uint8_t>(contents.begin(), contents.end()));
}

std::string TPlaySession::ComputerMarkText(const std::vector<std::uint8_t> &game) const
{
    if (!m_computer)
        return {};
    std::ostringstream text;
    text << ComputerMarkMagic << ' ' << m_computer->Player() << ' ' << Digest(game) << '\n';
    return text.str();
}

std::optional<TGameSnapshot> TPlaySession::SnapshotGame() const
{
    if (m_stage != gmActive || m_playerCount < 1)
        return std::nullopt;
    TMemoryStream bytes;
    WriteGame(bytes, m_fileVersion, Glasses(m_playerCount), true);
    TGameSnapshot snapshot{bytes.Bytes(), {}};
    snapshot.ComputerMark = ComputerMarkText(snapshot.Game);
    return snapshot;
}

// Gives the number of the computer's glass, or -1 for a game of people. m_playerCount must already
// be that of the loaded game.
int TPlaySession::ReadComputerMark(const std::filesystem::path &fileName) const
{
    const std::filesystem::path mark = ComputerMarkPath(fileName);
    std::error_code missing;
    // Asks about the mark itself without following a link, and an error counts as no mark instead
    // of throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(mark, missing)))
        return -1;
    try {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(mark);
        std::istringstream text(std::string(bytes.begin(), bytes.end()));
        std::string first;
        std::string second;
        int player = -1;
        std::uint64_t digest = 0;
        // Reading stops at each space, so the two opening words come in separately and are joined
        // again for the comparison.
        text >> first >> second >> player >> digest;
        // A missing or non-numeric field fails the stream and is caught first. The digest comes
        // last, so the game file is read only when all the rest fits.
        if (!text || first + ' ' + second != ComputerMarkMagic || player < 0
            || player >= m_playerCount || m_playerCount != MaxPlayers
            || digest != Digest(ReadWholeFile(fileName)))
            return -1;
        return player;
    } catch (const EStreamError &) {
        // An unreadable mark marks nothing: the game is loaded as a game of people.
        return -1;
    }
}

} // namespace zorblet
