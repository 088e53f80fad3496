#include "model/play_session.h"

#include "model/hall_of_fame.h"
#include "model/records.h"
#include "platform/core/cp1251.h"
#include "platform/core/virtual_keys.h"

#include <algorithm>

namespace zorblet {

TKeyBindings TKeyBindings::Defaults()
{
    TKeyBindings bindings;
    const auto bind = [&](int player, TCommand command, std::initializer_list<int> keys) {
        for (const int key : keys)
            bindings.Bind(key, player, command);
    };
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
    return *found;
}

TPlaySession::TPlaySession()
    : m_ownJournal(std::make_unique<THallOfFameJournal>())
    , m_fileVersion(CurrentFormatVersion)
{}

TPlaySession::~TPlaySession() = default;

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

void TPlaySession::SetGlass(int player, TGameGlass *glass)
{
    TGameGlass *&slot = m_glasses[static_cast<std::size_t>(player)];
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
    glass->OnGameOver = [this, player](TGameGlass *) { GlassGameOver(player); };
}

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
    ClearLatestMarks();
    const auto gameType = static_cast<std::int8_t>(std::clamp(chosenType, 0, GameTypeCount - 1));
    const auto gameLevel = static_cast<std::int8_t>(std::clamp(chosenLevel, 0, GameLevelCount - 1));
    m_playerCount = std::clamp(playerCount, 1, MaxPlayers);
    m_stage = gmActive;
    Fire(OnGameStarting);
    for (int i = 0; i < m_playerCount; ++i) {
        TGameGlass &glass = PlayerGlass(i);
        glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gameType, gameLevel);
        if (glass.GameState != gsReady) {
            // The panels already shown stay; Continue and Save do nothing until a game starts.
            m_stage = gmNone;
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
    return true;
}

void TPlaySession::Escape()
{
    if (m_stage == gmNone)
        return;
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Pause();
    m_state = psMenu;
    if (OnMenu)
        OnMenu(this, true);
    Fire(OnKeysReleased);
}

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
        Fire(OnPause);
    }
    Fire(OnKeysReleased);
}

void TPlaySession::ResumeGame()
{
    if (m_state != psPaused || m_stage != gmActive)
        return;
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Resume();
    m_state = psPlaying;
    Fire(OnResume);
}

void TPlaySession::FocusLost()
{
    PauseGame();
}

void TPlaySession::Minimised()
{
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
    glass.Restart();
    Fire(OnRestart, player);
    glass.Start();
    Fire(OnShowGlass, player);
    // During a pause the new game starts paused.
    if (m_state == psPaused)
        glass.Pause();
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
        glass.TurnFalling(0, 1);
        break;
    case TCommand::TurnClockwise:
        glass.TurnFalling(0, 3);
        break;
    case TCommand::Drop:
        glass.DropFalling(0);
        break;
    }
    Fire(OnShowGlass, player);
}

void TPlaySession::Key(int key)
{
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
    if (const std::optional<TKeyBinding> binding = m_bindings.Find(key))
        Command(binding->Player, binding->Command);
}

void TPlaySession::ShowHallOfFame()
{
    m_state = psHallOfFame;
}

void TPlaySession::CloseHallOfFame()
{
    m_state = psMenu;
}

THallOfFameJournal &TPlaySession::Journal()
{
    return m_journal ? *m_journal : *m_ownJournal;
}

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
    if (gameType < 0 || gameType >= GameTypeCount || gameLevel < 0 || gameLevel >= GameLevelCount)
        return false;
    Journal().ClearTable(m_topLists, gameType, gameLevel);
    TablesChanged();
    return true;
}

std::pair<int, int> TPlaySession::TableOf(const TGameGlass &glass)
{
    std::int8_t gameType = 0;
    std::int8_t gameLevel = 0;
    glass.GetGameKind(gameType, gameLevel);
    return {std::clamp<int>(gameType, 0, GameTypeCount - 1),
            std::clamp<int>(gameLevel, 0, GameLevelCount - 1)};
}

namespace {

// Display names always fit the tables' code page.
std::string StoredName(const std::string &name)
{
    return Utf8ToCp1251(name).Text;
}

} // namespace

void TPlaySession::GlassGameOver(int player)
{
    if (player < m_playerCount) {
        Fire(OnPlayerGameOver, player);
        // With two players a result goes into the table at once: when the other game ends,
        // the table already ranks both, and a result pushed out by the other one is gone.
        if (m_playerCount > 1) {
            const TGameGlass &glass = PlayerGlass(player);
            const auto [gameType, gameLevel] = TableOf(glass);
            TTopPlayer entry(glass, StoredName(PlayerName(player)));
            entry.Latest = 1;
            Journal().AddResult(m_topLists, gameType, gameLevel, entry);
            TablesChanged();
        }
    }
    if (AnyRunning())
        return;
    m_stage = gmFinished;
    EnterHallOfFame();
    Fire(OnGameOver);
}

void TPlaySession::EnterHallOfFame()
{
    for (int i = 0; i < m_playerCount; ++i) {
        if (PlayerGlass(i).GameState != gsStopped)
            return;
    }
    Fire(OnKeysReleased);
    const auto askName = [this](int player, int place) -> std::optional<std::string> {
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
            const auto [gameType, gameLevel] = TableOf(PlayerGlass(player));
            const TTopList &table = m_topLists[gameType][gameLevel];
            const std::string displayName = StoredName(PlayerName(player));
            // The player's result was entered when the game ended, unless the other player's
            // pushed it out since.
            int found = -1;
            for (int i = 0; i < std::min(table.Count(), TopListSize); ++i) {
                const TTopPlayer &entry = table.Items(i);
                if (entry.Latest && entry.Name == displayName) {
                    found = i;
                    break;
                }
            }
            if (found < 0)
                continue;
            shown = {gameType, gameLevel};
            const std::optional<std::string> name = askName(player, found + 1);
            if (!name)
                continue;
            // Older results still under the same display name take the name too.
            Journal().Rename(m_topLists, gameType, gameLevel, displayName, *name);
            TablesChanged();
            entered = true;
        }
    }
    if (!entered) {
        Fire(OnNoEntry);
        return;
    }
    if (OnShowTopList)
        OnShowTopList(this, shown.first, shown.second);
    m_state = psHallOfFame;
}

void TPlaySession::SaveGame(TStream &stream) const
{
    WriteGame(stream, m_fileVersion, Glasses(m_playerCount));
}

void TPlaySession::SaveGame(const std::filesystem::path &fileName)
{
    WriteGameFile(fileName, m_fileVersion, Glasses(m_playerCount));
    m_gameFileName = fileName;
}

bool TPlaySession::KeepGame(const std::filesystem::path &fileName)
{
    if (m_stage != gmActive || m_playerCount < 1)
        return false;
    // Kept paused, so that Continue at the next start resumes every glass where it was.
    for (int i = 0; i < m_playerCount; ++i)
        PlayerGlass(i).Pause();
    WriteGameFile(fileName, m_fileVersion, Glasses(m_playerCount));
    return true;
}

void TPlaySession::TakeLoadedGame(const TGameFileResult &result)
{
    m_playerCount = result.PlayerCount;
    m_stage = gmActive;
    Fire(OnPlayersChange);
}

TGameFileResult TPlaySession::LoadGame(TStream &stream)
{
    const TGameFileResult result = zorblet::LoadGame(stream, m_fileVersion, Glasses(MaxPlayers));
    if (result.VersionAccepted) {
        m_gameFileName.clear();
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
    if (nameTheGame) {
        m_gameFileName = fileName;
        TakeLoadedGame(result);
        ClearLatestMarks();
    } else {
        TakeLoadedGame(result);
    }
    return result;
}

} // namespace zorblet
