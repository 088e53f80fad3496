// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The play session on virtual time, with no display: its commands in every state, the pause,
// the two-player restart, the hall-of-fame entry and saved games.

#include "model/key_settings.h"
#include "model/play_session.h"

#include "model/hall_of_fame.h"
#include "model/records.h"
#include "platform/core/random.h"
#include "platform/core/stream.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorblet {
namespace {

// Every figure is a square: a column of them fills the glass in a few drops. A line shows
// every command: it steps, turns and drops visibly.
constexpr std::uint32_t Square = 6;
constexpr std::uint32_t Line = 0;

// A session with both players' glasses on virtual time. Every event it reports is logged; the
// name requests are answered from a queue.
class SessionRig
{
public:
    // Builds a session whose random source returns the same number on each draw, so the figures
    // dealt are all of one kind and a test can predict where they land and how many fit in the
    // glass.
    explicit SessionRig(std::uint32_t kind = Square)
        : random([kind] { return kind; })
    {
        // The session is handed pointers into the rig's own array. The glasses are declared before
        // the session, so they outlive it.
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        session.SetPlayerName(0, "Right Player");
        session.SetPlayerName(1, "Left Player");
        // The handlers capture this, so the rig has to stay at one address for as long as its
        // session can report events. Each one appends a short fixed text, and tests compare the
        // whole log to check both which events came and in what order.
        session.OnPause = [this](TPlaySession *) { log.push_back("pause"); };
        session.OnResume = [this](TPlaySession *) { log.push_back("resume"); };
        session.OnKeysReleased = [this](TPlaySession *) { log.push_back("keys"); };
        // The flag tells the two ways of reaching the menu apart: "menu escape" when it is set,
        // plain "menu" otherwise.
        session.OnMenu = [this](TPlaySession *, bool escape) {
            log.push_back(escape ? "menu escape" : "menu");
        };
        session.OnRestart = [this](TPlaySession *, int player) {
            log.push_back("restart " + std::to_string(player));
        };
        session.OnPlayerGameOver = [this](TPlaySession *, int player) {
            log.push_back("over " + std::to_string(player));
        };
        session.OnGameOver = [this](TPlaySession *) { log.push_back("end"); };
        session.OnHallOfFameChange = [this](TPlaySession *) { log.push_back("tables"); };
        session.OnShowTopList = [this](TPlaySession *, int gameType, int gameLevel) {
            log.push_back("table " + std::to_string(gameType) + " " + std::to_string(gameLevel));
        };
        session.OnNoEntry = [this](TPlaySession *) { log.push_back("no entry"); };
        // The question is logged before it is answered. One queued name is used up per question,
        // and an empty queue gives nullopt, which is how a test plays a cancelled dialog. Two
        // questions with one queued name therefore mean one answer and one refusal.
        session.OnNameRequest = [this](TPlaySession *, int player, int place) {
            log.push_back("name " + std::to_string(player) + " place " + std::to_string(place));
            std::optional<std::string> answer;
            if (!names.empty()) {
                answer = names.front();
                names.pop_front();
            }
            return answer;
        };
    }

    TGameGlass &Glass(int player) { return glasses[static_cast<std::size_t>(player)]; }

    // The player's game ends with this score, as the glass reports it.
    void Finish(int player, int score)
    {
        // Skips the play itself: the score is written straight into the glass, the glass is ended,
        // and its game-over handler is called by hand. The rig never assigns that handler, so a
        // game must have been started on the session first. Everything the session does in answer,
        // name questions included, has happened by the time this returns.
        TGameGlass &glass = Glass(player);
        glass.Score = score;
        glass.EndGame();
        glass.OnGameOver(&glass);
    }

    // The player drops figure after figure until the game is over.
    void PlayToTheEnd(int player)
    {
        // The limit of 1000 steps keeps a glass that never fills from hanging the run. The fall
        // delay is read anew at each step, so a speed that changes during play is followed. The
        // engine drives both glasses, so the other player's figures fall too while this one drops.
        for (int step = 0; step < 1000 && Glass(player).GameState == gsRunning; ++step) {
            session.Command(player, TCommand::Drop);
            engine.Advance(Glass(player).FallDelay());
        }
        // A fatal assertion ends just this helper, not the test that called it. The caller carries
        // on after the failure is recorded.
        ASSERT_EQ(Glass(player).GameState, gsStopped);
    }

    // A table of results with these scores, under the name "Old".
    static TTopList Table(const std::vector<int> &scores)
    {
        // The entries are added with no mark of their own, and the name "Old" sets them apart from
        // results entered under "New" or a player's name.
        TTopList table;
        for (const int score : scores) {
            TTopPlayer entry;
            entry.Name = "Old";
            entry.Score = score;
            table.Add(entry);
        }
        return table;
    }

    // Renders one table as a line per entry, for example "Ann 50 *" for a latest result and "Ann
    // 50" for an older one. The default arguments pick table [0][0], the one used by a session
    // whose type and level have not been set.
    std::vector<std::string> Scores(int gameType = 0, int gameLevel = 0)
    {
        std::vector<std::string> scores;
        const TTopList &table = session.TopLists()[gameType][gameLevel];
        for (int i = 0; i < table.Count(); ++i) {
            const TTopPlayer &entry = table.Items(i);
            scores.push_back(entry.Name + " " + std::to_string(entry.Score)
                             + (entry.Latest ? " *" : ""));
        }
        return scores;
    }

    // The names asked for so far, in their order.
    std::vector<std::string> Questions() const
    {
        // Filters the log by the prefix "name", giving lines such as "name 0 place 3". No other
        // handler writes a text that starts this way; "no entry" differs at the second letter.
        std::vector<std::string> questions;
        for (const std::string &line : log) {
            if (line.starts_with("name"))
                questions.push_back(line);
        }
        return questions;
    }

    // The scores of the table in order, the latest results marked with '*'.
    std::string Ranking()
    {
        // Reads table [0][0] whatever the session's type and level, and joins it into one string
        // such as "30 20 20* 10". The position of the star shows on which side of an equal score
        // the new result went.
        std::string ranking;
        const TTopList &table = session.TopLists()[0][0];
        for (int i = 0; i < table.Count(); ++i) {
            ranking += (i > 0 ? " " : "") + std::to_string(table.Items(i).Score)
                       + (table.Items(i).Latest ? "*" : "");
        }
        return ranking;
    }

    // The order of these members matters. The virtual clock and the fixed random source are in
    // place before the glasses and the session are built, and they are taken down after both are
    // gone. Declared later, they would be missing while the glasses are constructed and destroyed.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random;
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    std::vector<std::string> log;
    std::deque<std::string> names;
};

// Inheriting the rig lets a test use session, log, names and the helpers unqualified. GoogleTest
// builds a new fixture object for each test, so nothing carries over between tests. The figures
// are squares, the rig's default.
class Session : public testing::Test, public SessionRig
{
};

// --- Every command in every state ---

struct StateCase
{
    // A starting point for the transition table: reach brings a fresh rig there, and stage and
    // state are what it must then show. Checking them before the command runs keeps a broken setup
    // from looking like a wrong transition.
    const char *name;
    std::function<void(SessionRig &)> reach;
    TGameStage stage;
    TPlayState state;
};

struct CommandCase
{
    // Used as the trace text, so that a failure names the command as well as the starting state.
    const char *name;
    std::function<void(TPlaySession &)> run;
};

// The position in this array is the contract with TransitionCase::after: entry i there is the
// result of command i here. A command added or moved needs the same change in every row of the
// table. A row with too many values does not compile, but one with too few does, and its missing
// results are silently zero.
const CommandCase Commands[] = {
    {"start one", [](TPlaySession &s) { s.StartGame(1); }},
    {"start two", [](TPlaySession &s) { s.StartGame(2); }},
    {"escape", [](TPlaySession &s) { s.Escape(); }},
    {"pause key", [](TPlaySession &s) { s.TogglePause(); }},
    {"focus lost", [](TPlaySession &s) { s.FocusLost(); }},
    {"minimised", [](TPlaySession &s) { s.Minimised(); }},
    {"continue", [](TPlaySession &s) { s.ContinueGame(); }},
    {"game-over click", [](TPlaySession &s) { s.GameOverClick(0); }},
    {"hall of fame", [](TPlaySession &s) { s.ShowHallOfFame(); }},
    {"close hall of fame", [](TPlaySession &s) { s.CloseHallOfFame(); }},
    {"drop", [](TPlaySession &s) { s.Command(0, TCommand::Drop); }},
};
constexpr std::size_t CommandCount = std::size(Commands);

struct After
{
    TGameStage stage;
    TPlayState state;
};

struct TransitionCase
{
    StateCase from;
    // What each of Commands leaves, in their order.
    std::array<After, CommandCount> after;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages.
// Without it the parameter would appear as a dump of raw bytes.
void PrintTo(const TransitionCase &c, std::ostream *out)
{
    *out << c.from.name;
}

class EveryCommand : public testing::TestWithParam<TransitionCase>
{
};

TEST_P(EveryCommand, LeavesTheExpectedStageAndState)
{
    const TransitionCase &c = GetParam();
    // Each command gets a rig of its own, because most of them change the state the next one would
    // start from. For "one player paused", index 3 (the pause key) must give Playing, while index
    // 4 (focus lost) starts from a pause again and must leave Paused.
    for (std::size_t i = 0; i < CommandCount; ++i) {
        SCOPED_TRACE(Commands[i].name);
        SessionRig rig;
        c.from.reach(rig);
        // These two are fatal, so a state that cannot be reached stops the whole row instead of
        // reporting a misleading result for each remaining command.
        ASSERT_EQ(rig.session.GameStage(), c.from.stage);
        ASSERT_EQ(rig.session.PlayState(), c.from.state);
        Commands[i].run(rig.session);
        EXPECT_EQ(rig.session.GameStage(), c.after[i].stage);
        EXPECT_EQ(rig.session.PlayState(), c.after[i].state);
    }
}

// The states a command can find, and how each is reached.
void AtTheMenu(SessionRig &) {}
void AtTheHallOfFame(SessionRig &r)
{
    r.session.ShowHallOfFame();
}
void OnePlaying(SessionRig &r)
{
    r.session.StartGame(1);
}
void OnePaused(SessionRig &r)
{
    r.session.StartGame(1);
    r.session.TogglePause();
}
// Escape leaves the game active and changes the play state alone, which is why this row can still
// be continued.
void TwoAtTheMenu(SessionRig &r)
{
    r.session.StartGame(2);
    r.session.Escape();
}
// One finished glass does not finish a two-player game: the stage stays gmActive until the other
// glass is over too.
void TwoOneOver(SessionRig &r)
{
    r.session.StartGame(2);
    r.Finish(1, 0);
}
// With no name queued the hall of fame does not open, so the finished game stays at psPlaying.
// This is the counterpart of the row where names are entered.
void OneOverNoName(SessionRig &r)
{
    r.session.StartGame(1);
    r.Finish(0, 0);
}
void TwoOverNamed(SessionRig &r)
{
    // The names have to be queued before the last glass is finished, because the session asks for
    // them from inside that call.
    r.names = {"Ann", "Bob"};
    r.session.StartGame(2);
    r.Finish(0, 10);
    r.Finish(1, 20);
}

// The prefix gives the stage: None for gmNone, Over for gmFinished, and no prefix for gmActive.
// The rest of the name gives the play state. Short names keep each row of the table readable
// against its column list.
constexpr After NoneMenu{gmNone, psMenu};
constexpr After NoneHall{gmNone, psHallOfFame};
constexpr After Playing{gmActive, psPlaying};
constexpr After Paused{gmActive, psPaused};
constexpr After Menu{gmActive, psMenu};
constexpr After Hall{gmActive, psHallOfFame};
constexpr After OverPlaying{gmFinished, psPlaying};
constexpr After OverMenu{gmFinished, psMenu};
constexpr After OverHall{gmFinished, psHallOfFame};

// Columns: start one, start two, escape, P, focus lost, minimised, continue, game-over click,
// hall of fame, close hall of fame, drop.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, EveryCommand, testing::Values(
    TransitionCase{{"menu before any game", AtTheMenu, gmNone, psMenu},
        {Playing, Playing, NoneMenu, NoneMenu, NoneMenu, NoneMenu, NoneMenu, NoneMenu, NoneHall,
         NoneMenu, NoneMenu}},
    TransitionCase{{"hall of fame before any game", AtTheHallOfFame, gmNone, psHallOfFame},
        {Playing, Playing, NoneHall, NoneHall, NoneHall, NoneHall, NoneHall, NoneHall, NoneHall,
         NoneMenu, NoneHall}},
    TransitionCase{{"one player playing", OnePlaying, gmActive, psPlaying},
        {Playing, Playing, Menu, Paused, Paused, Paused, Playing, Playing, Hall, Menu, Playing}},
    TransitionCase{{"one player paused", OnePaused, gmActive, psPaused},
        {Playing, Playing, Menu, Playing, Paused, Paused, Playing, Paused, Hall, Menu, Paused}},
    TransitionCase{{"two players at the menu after Escape", TwoAtTheMenu, gmActive, psMenu},
        {Playing, Playing, Menu, Menu, Menu, Menu, Playing, Menu, Hall, Menu, Menu}},
    TransitionCase{{"two players, one game over", TwoOneOver, gmActive, psPlaying},
        {Playing, Playing, Menu, Paused, Paused, Paused, Playing, Playing, Hall, Menu, Playing}},
    TransitionCase{{"one player over, no name given", OneOverNoName, gmFinished, psPlaying},
        {Playing, Playing, OverMenu, OverPlaying, OverPlaying, OverPlaying, OverPlaying,
         OverPlaying, OverHall, OverMenu, OverPlaying}},
    TransitionCase{{"two players over, names entered", TwoOverNamed, gmFinished, psHallOfFame},
        {Playing, Playing, OverMenu, OverHall, OverHall, OverHall, OverPlaying, OverHall,
         OverHall, OverMenu, OverHall}}));
// clang-format on

// --- Pausing ---

TEST_F(Session, PausePausesBothGlassesAndTheirClocksUntilTheNextP)
{
    session.StartGame(2);
    engine.Advance(3000);
    session.TogglePause();
    EXPECT_EQ(Glass(0).GameState, gsPaused);
    EXPECT_EQ(Glass(1).GameState, gsPaused);
    // The seconds are taken after the pause has begun, so ten further virtual seconds must leave
    // them exactly equal. A clock timer still running would show up here.
    const int seconds = Glass(0).Seconds;
    engine.Advance(10000);
    EXPECT_EQ(Glass(0).Seconds, seconds);
    session.TogglePause();
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(Glass(1).GameState, gsRunning);
    // The pause also reports released keys, so that a key held down at that moment does not keep
    // acting. Resuming reports no such event.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "keys", "resume"}));
}

TEST_F(Session, CommandsWhilePausedMoveNothing)
{
    session.StartGame(1);
    session.TogglePause();
    // The position is recorded during the pause and then compared after two sideways steps and a
    // drop. The drop matters most, since it would end a figure's fall if it got through.
    const tagPOINT place = Glass(0).FallingFigures->Items(0).GetPos();
    for (const TCommand command : {TCommand::Left, TCommand::Right, TCommand::Drop})
        session.Command(0, command);
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).GetPos(), place);
}

// The parameter is a plain function pointer, so a way of leaving has to be written as a lambda
// without captures.
class LeavingTheProgram : public Session,
                          public testing::WithParamInterface<void (*)(TPlaySession &)>
{
};

TEST_P(LeavingTheProgram, PausesAndStaysPausedUntilP)
{
    session.StartGame(2);
    GetParam()(session);
    EXPECT_EQ(session.PlayState(), psPaused);
    EXPECT_EQ(Glass(0).GameState, gsPaused);
    EXPECT_EQ(Glass(1).GameState, gsPaused);
    // Leaving again, or time going by, does not resume.
    GetParam()(session);
    engine.Advance(5000);
    EXPECT_EQ(session.PlayState(), psPaused);
    // The second way out repeats "keys" but not "pause": the keys are released every time the
    // program is left here, while the pause is reported once, when it begins.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "keys", "keys"}));
    // P goes through the session's key handling here, not through TogglePause, so the route from
    // key to resume is covered as well.
    session.Key('P');
    EXPECT_EQ(session.PlayState(), psPlaying);
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         LeavingTheProgram,
                         testing::Values([](TPlaySession &s) { s.FocusLost(); },
                                         [](TPlaySession &s) { s.Minimised(); }));

TEST_F(Session, EscapeDuringAPauseGoesToTheMenuAndContinueResumesPlay)
{
    session.StartGame(1);
    session.TogglePause();
    // Drops the entries of the pause itself, so that the next comparison sees what Escape alone
    // reports.
    log.clear();
    session.Key(vk::Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"menu escape", "keys"}));
    // Going to the menu leaves the glass paused. ContinueGame then has to undo both, the menu
    // state of the session and the pause of the glass, without P being pressed again.
    EXPECT_EQ(Glass(0).GameState, gsPaused);
    session.ContinueGame();
    EXPECT_EQ(session.PlayState(), psPlaying);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
}

// --- Keys ---

// What the keys of one command do to the falling line.
struct KeyCase
{
    const char *name;
    // Every key listed here must have the same effect. Each is tried on its own rig, not one after
    // another.
    std::vector<int> keys;
    int player;
    int dx;     // columns moved
    // Checked only for being zero or not. With two orientations, a turn and a turn back both end
    // in the other one, so the direction cannot be told from the state.
    int dState; // orientation change (the line has two)
    bool dropped;
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class EveryKey : public testing::TestWithParam<KeyCase>
{
};

TEST_P(EveryKey, ReachesItsOwnPlayersGlass)
{
    // Checks both glasses after a single key press: the owner's figure must change as the case
    // says, and the other player's must not change at all. For 'A', glass 1 must move by -1 column
    // and glass 0 by 0.
    const KeyCase &c = GetParam();
    for (const int key : c.keys) {
        SCOPED_TRACE(key);
        SessionRig rig(Line); // lines: they turn and drop visibly
        rig.session.StartGame(2);
        rig.engine.Advance(2000); // both lines in row 5
        // Copies, not references, because the key press changes the live figures they are compared
        // with.
        const TFig before[2] = {rig.Glass(0).FallingFigures->Items(0),
                                rig.Glass(1).FallingFigures->Items(0)};
        rig.session.Key(key);
        for (int player = 0; player < 2; ++player) {
            SCOPED_TRACE(player);
            const TFig &now = rig.Glass(player).FallingFigures->Items(0);
            // The case "nobody's" names player 0 but expects no step, turn or drop, so both
            // glasses are held to standing still.
            const bool mine = player == c.player;
            EXPECT_EQ(now.X - before[player].X, mine ? c.dx : 0);
            EXPECT_EQ(now.State != before[player].State, mine && c.dState != 0);
            // A comparison rather than an exact row: how far a drop goes depends on the height of
            // the glass, which this test need not know.
            EXPECT_EQ(now.Y > before[player].Y, mine && c.dropped);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    EveryKey,
    testing::Values(
        KeyCase{"first left", {vk::Left, vk::Home, vk::Numpad4, vk::Numpad7}, 0, -1, 0, false},
        KeyCase{"first right", {vk::Right, vk::Prior, vk::Numpad6, vk::Numpad9}, 0, 1, 0, false},
        KeyCase{"first turn", {vk::Down, vk::Clear, vk::Numpad2, vk::Numpad5}, 0, 0, 1, false},
        KeyCase{"first turn back", {vk::Up, vk::Numpad8}, 0, 0, 1, false},
        KeyCase{"first drop", {vk::Space, vk::Insert, vk::Numpad0}, 0, 0, 0, true},
        KeyCase{"second left", {'A', 'Q'}, 1, -1, 0, false},
        KeyCase{"second right", {'D', 'E'}, 1, 1, 0, false},
        KeyCase{"second turn", {'S'}, 1, 0, 1, false},
        KeyCase{"second turn back", {'W'}, 1, 0, 1, false},
        KeyCase{"second drop", {vk::Control, 'X', 'Z', vk::Oem3}, 1, 0, 0, true},
        KeyCase{"nobody's", {'K'}, 0, 0, 0, false}));

TEST(SessionKeys, EscapePAndOtherKeysSteerNobody)
{
    // The default bindings hold steering keys alone. Escape and P still work because the session
    // treats them itself, and 'K' has to stay free because other tests use it as the unbound key.
    const TKeyBindings bindings = TKeyBindings::Defaults();
    // The letters are converted to int because every element of a braced list in a range-based for
    // must have the same type.
    for (const int key : {vk::Escape, int('P'), vk::F1, vk::Return, int('K')})
        EXPECT_FALSE(bindings.Find(key)) << key;
}

TEST_F(Session, KeysMoveTheFigureOfTheirPlayerAndSecondPlayerKeysAreDeadForOnePlayer)
{
    session.StartGame(1);
    const int x = Glass(0).FallingFigures->Items(0).X;
    session.Key(vk::Right);
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).X, x + 1);
    // 'A' belongs to the second player by default. In a one-player game it must neither move the
    // first player's figure nor be passed on to that player.
    session.Key('A');
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).X, x + 1);

    session.StartGame(2);
    const int x1 = Glass(1).FallingFigures->Items(0).X;
    session.Key('A');
    EXPECT_EQ(Glass(1).FallingFigures->Items(0).X, x1 - 1);
}

TEST_F(Session, ABindingMovedToAnotherPlayerSteersOnlyThatOne)
{
    TKeyBindings bindings = TKeyBindings::Defaults();
    // Binding a key that is already in use moves it instead of adding a second entry, as the
    // unchanged number of items shows. By default the key steers the first player left; afterwards
    // it steers the second player right.
    bindings.Bind(vk::Left, 1, TCommand::Right);
    EXPECT_EQ(bindings.Find(vk::Left)->Player, 1);
    EXPECT_EQ(bindings.Items().size(), TKeyBindings::Defaults().Items().size());
    session.SetBindings(bindings);
    session.StartGame(2);
    const int x0 = Glass(0).FallingFigures->Items(0).X;
    const int x1 = Glass(1).FallingFigures->Items(0).X;
    session.Key(vk::Left);
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).X, x0);
    EXPECT_EQ(Glass(1).FallingFigures->Items(0).X, x1 + 1);
}

TEST_F(Session, SteersByTheTableTheSettingsEdited)
{
    TKeyTable table = TKeyTable::Defaults();
    // The braces hold player, command and key slot. Putting 'K' in slot 0 of the first player's
    // right displaces vk::Right, which is then bound to nothing.
    ASSERT_EQ(table.Set({0, TCommand::Right, 0}, 'K'), TKeyTable::TSetResult::Set);
    // Swap takes a key that is in use elsewhere and gives the displaced key the vacated place.
    // vk::Prior was the first player's right and becomes the second player's left, and 'A' goes
    // the other way. The first figure therefore ends at x0 + 2, one step from 'K' and one from
    // 'A', and the second at x1 - 1.
    ASSERT_EQ(table.Swap({1, TCommand::Left, 0}, vk::Prior), TKeyTable::TSetResult::Set);
    session.SetBindings(table.Bindings());
    session.StartGame(2);
    const int x0 = Glass(0).FallingFigures->Items(0).X;
    const int x1 = Glass(1).FallingFigures->Items(0).X;
    session.Key('K');
    session.Key(vk::Right); // no longer bound
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).X, x0 + 1);
    session.Key(vk::Prior); // taken over by the second player
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).X, x0 + 1);
    EXPECT_EQ(Glass(1).FallingFigures->Items(0).X, x1 - 1);
    session.Key('A'); // swapped: now the first player's second right
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).X, x0 + 2);
}

// --- Game over and the two-player restart ---

TEST_F(Session, TwoPlayersOneOverRestartsAtAClickWhileTheOtherPlays)
{
    session.StartGame(2);
    PlayToTheEnd(1);
    EXPECT_EQ(session.GameStage(), gmActive);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    log.clear();
    session.GameOverClick(1);
    EXPECT_EQ(log, (std::vector<std::string>{"restart 1"}));
    EXPECT_EQ(Glass(1).GameState, gsRunning);
    EXPECT_EQ(Glass(1).Score, 0);
    // A glass still running is not started again.
    session.GameOverClick(0);
    EXPECT_EQ(log.size(), 1u);
    // A clock that has already counted shows that the running glass kept its game when it was
    // clicked.
    EXPECT_GT(Glass(0).Seconds, 0);
}

TEST_F(Session, RestartDuringAPauseStartsPaused)
{
    session.StartGame(2);
    PlayToTheEnd(1);
    session.TogglePause();
    // The session's pause covers a glass that joins it late. If the restarted glass ran at once,
    // one player would be playing while the other stood still.
    session.GameOverClick(1);
    EXPECT_EQ(Glass(1).GameState, gsPaused);
    session.TogglePause();
    EXPECT_EQ(Glass(1).GameState, gsRunning);
}

TEST_F(Session, OnePlayerGameOverClickGoesToTheMenuWithoutARestart)
{
    session.StartGame(1);
    PlayToTheEnd(0);
    log.clear();
    session.GameOverClick(0);
    // With one player the click reports the menu and no restart. The session itself does not
    // change state for it: the transition row "one player over, no name given" expects psPlaying
    // after the same click.
    EXPECT_EQ(log, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(Glass(0).GameState, gsStopped);
}

// --- The hall of fame ---

TEST_F(Session, OnePlayerOnAnEmptyTableTakesPlaceOneWithTheNameGiven)
{
    names = {"Ann"};
    session.StartGame(1);
    Finish(0, 50);
    // The order is the point. Keys are released before the question is asked, the change is
    // reported once the named result is in, the table is shown after that, and "end" comes last.
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "over 0", "keys", "name 0 place 1", "tables", "table 0 0", "end"}));
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Ann 50 *"}));
    EXPECT_EQ(session.GameStage(), gmFinished);
    EXPECT_EQ(session.PlayState(), psHallOfFame);
}

struct EntryCase
{
    const char *name;
    std::vector<int> table;
    int score;
    std::optional<int> place; // the place asked about, or no question
    const char *after;        // the scores afterwards, the new result marked with '*'
};

class HallOfFameEntry : public Session, public testing::WithParamInterface<EntryCase>
{
};

TEST_P(HallOfFameEntry, FindsThePlaceAndKeepsTheTableToTen)
{
    const EntryCase &c = GetParam();
    // Filled before the game starts, in the table the session uses while no type or level has been
    // set. The result of Finish is then ranked against these scores.
    session.TopLists()[0][0] = Table(c.table);
    names = {"New"};
    session.StartGame(1);
    log.clear();
    Finish(0, c.score);
    const std::vector<std::string> asked = c.place
                                               ? std::vector<std::string>{"name 0 place "
                                                                          + std::to_string(*c.place)}
                                               : std::vector<std::string>{};
    const std::vector<std::string> questions = Questions();
    EXPECT_EQ(questions, asked);
    EXPECT_EQ(Ranking(), c.after);
    // The hall of fame opens just when a question was asked and answered. A result that misses the
    // table leaves the play state as it was.
    EXPECT_EQ(session.PlayState(), c.place ? psHallOfFame : psPlaying);
}

// A new result goes below the scores equal to it. With 30 20 10, a new 20 takes place 3. With nine
// entries ending in 10, a new 10 takes place 10; with ten it would be eleventh, so nothing is
// asked. A 55 in a full table takes place 6 and pushes out the 10. The names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    HallOfFameEntry,
    testing::Values(EntryCase{"TieGoesBelowTheEqualScore", {30, 20, 10}, 20, 3, "30 20 20* 10"},
                    EntryCase{"NinthEntryEqualToTheLowestTakesTheTenthPlace",
                              {90, 80, 70, 60, 50, 40, 30, 20, 10},
                              10,
                              10,
                              "90 80 70 60 50 40 30 20 10 10*"},
                    EntryCase{"FullTableWithTheLowestEqualAsksNothing",
                              {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
                              10,
                              std::nullopt,
                              "100 90 80 70 60 50 40 30 20 10"},
                    EntryCase{"FullTableDropsItsLowestForABetterResult",
                              {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
                              55,
                              6,
                              "100 90 80 70 60 55* 50 40 30 20"}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

TEST_F(Session, OnePlayerWhoGivesNoNameEntersNothing)
{
    session.StartGame(1);
    log.clear();
    Finish(0, 50); // the name queue is empty: the dialog was cancelled
    // Compared with a named entry, "no entry" takes the place of both the change and the table, so
    // nothing is written and nothing is shown.
    EXPECT_EQ(log,
              (std::vector<std::string>{"over 0", "keys", "name 0 place 1", "no entry", "end"}));
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(session.PlayState(), psPlaying);
}

TEST_F(Session, TwoPlayersResultsGoInAtOnceAndAreRenamedInTurn)
{
    session.StartGame(2);
    log.clear();
    Finish(1, 30);
    // With two players the first result is entered at once under the display name and no question
    // is asked, because the other player is still playing.
    EXPECT_EQ(log, (std::vector<std::string>{"over 1", "tables"}));
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Left Player 30 *"}));
    names = {"Ann", "Bob"};
    log.clear();
    Finish(0, 40);
    // Once both are over, the questions come in the order of the players, not of finishing: player
    // 0 is asked first although player 1 ended earlier. The first "tables" is player 0's entry
    // under the display name; each of the next two is a renaming.
    EXPECT_EQ(log,
              (std::vector<std::string>{"over 0",
                                        "tables",
                                        "keys",
                                        "name 0 place 1",
                                        "tables",
                                        "name 1 place 2",
                                        "tables",
                                        "table 0 0",
                                        "end"}));
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Ann 40 *", "Bob 30 *"}));
    EXPECT_EQ(session.PlayState(), psHallOfFame);
}

TEST_F(Session, TwoPlayersAreAskedAboutTheirLatestResultAndOlderOnesUnderTheNameFollow)
{
    // An older result under the same display name, and a better one, so that looking for the name
    // alone would find the wrong entry. The question must be about the 30 at place 2, not the 100
    // at place 1. The answer then renames both, which gives "Bob 100" and "Bob 30 *".
    TTopPlayer older;
    older.Name = "Left Player";
    older.Score = 100;
    session.TopLists()[0][0].Add(older);
    names = {"Ann", "Bob"};
    session.StartGame(2);
    Finish(1, 30);
    Finish(0, 5);
    const std::vector<std::string> questions = Questions();
    EXPECT_EQ(questions, (std::vector<std::string>{"name 0 place 3", "name 1 place 2"}));
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Bob 100", "Bob 30 *", "Ann 5 *"}));
}

TEST_F(Session, TwoPlayersWhoGiveNoNamesKeepTheirDisplayNamesAndNoTableOpens)
{
    session.StartGame(2);
    Finish(0, 40);
    Finish(1, 30);
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Right Player 40 *", "Left Player 30 *"}));
    EXPECT_EQ(log.back(), "end");
    // Declining does not remove a two-player result, since it was entered before the question. It
    // merely keeps the display name.
    EXPECT_EQ(log[log.size() - 2], "no entry");
    EXPECT_EQ(session.PlayState(), psPlaying);
}

// Display names in languages whose letters the file lacks go in as their nearest letters, and
// are still found again to be renamed.
TEST_F(Session, TwoPlayersDisplayNamesGoInAsTheirNearestLettersAndAreRenamed)
{
    session.SetPlayerName(0, "Hráč vpravo");
    session.SetPlayerName(1, "Gracz z lewej ó");
    session.StartGame(2);
    Finish(1, 30);
    // The stored name differs from the one set: the accented last letter has become a plain "o".
    // The later question to player 1 shows that the search for the result uses the stored form, as
    // the original spelling would match nothing. That player gives no name, so the converted one
    // remains.
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Gracz z lewej o 30 *"}));
    names = {"Ann"};
    Finish(0, 40);
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Ann 40 *", "Gracz z lewej o 30 *"}));
    EXPECT_EQ(Questions(), (std::vector<std::string>{"name 0 place 1", "name 1 place 2"}));
}

TEST_F(Session, TwoPlayersWhereOneResultMissesTheTableOnlyTheOtherIsAsked)
{
    // A full table whose lowest score is 10. The 5 does not get in, so player 0 has nothing to
    // rename, while the 95 takes place 2 and pushes the 10 out, keeping the size at ten.
    session.TopLists()[0][0] = Table({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    names = {"Ann"};
    session.StartGame(2);
    Finish(0, 5);
    Finish(1, 95);
    const std::vector<std::string> questions = Questions();
    EXPECT_EQ(questions, (std::vector<std::string>{"name 1 place 2"}));
    EXPECT_EQ(Scores()[1], "Ann 95 *");
    EXPECT_EQ(Scores().size(), 10u);
}

TEST_F(Session, ResultsGoIntoTheTableOfTheirTypeAndLevel)
{
    session.SetGameType(gtModern);
    session.SetGameLevel(glHard);
    names = {"Ann"};
    session.StartGame(1);
    Finish(0, 5);
    EXPECT_EQ(Scores(gtModern, glHard), (std::vector<std::string>{"Ann 5 *"}));
    EXPECT_TRUE(Scores().empty());
    // The event carries the same indexes as the table: gtModern is 1 and glHard is 2. Table [0][0]
    // must stay empty.
    EXPECT_NE(std::find(log.begin(), log.end(), "table 1 2"), log.end());
}

TEST_F(Session, LatestMarksLastUntilTheNextStartOrLoad)
{
    names = {"Ann", "Bob"};
    session.StartGame(1);
    Finish(0, 5);
    ASSERT_EQ(Scores(), (std::vector<std::string>{"Ann 5 *"}));
    session.StartGame(1);
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Ann 5"}));

    // Saved while a game is in play, before Bob's result exists. After loading, "Bob 3" is still
    // listed without its star: a load clears the marks but does not turn the tables back to the
    // time of the save.
    TMemoryStream saved;
    session.SaveGame(saved);
    Finish(0, 3);
    ASSERT_EQ(Scores(), (std::vector<std::string>{"Ann 5", "Bob 3 *"}));
    // Writing leaves the stream at its end, so it has to be rewound before the game can be read
    // from it.
    saved.Seek(0, SeekOrigin::Begin);
    session.LoadGame(saved);
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Ann 5", "Bob 3"}));
}

TEST_F(Session, ClearingEmptiesOneTableAndAsksForAWrite)
{
    session.TopLists()[0][1] = Table({30, 20});
    session.TopLists()[1][1] = Table({10});
    EXPECT_TRUE(session.ClearTable(0, 1));
    EXPECT_EQ(session.TopLists()[0][1].Count(), 0);
    EXPECT_EQ(session.TopLists()[1][1].Count(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"tables"}));
    // One index too low and one too high for each dimension: types run from 0 to 1 and levels from
    // 0 to 2. A refused call returns false and must report no change, so the log stays at one
    // entry.
    for (const auto &[gameType, gameLevel] : {std::pair{-1, 0}, {2, 0}, {0, 3}, {0, -1}})
        EXPECT_FALSE(session.ClearTable(gameType, gameLevel));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Session, ChangesGoThroughTheJournalGiven)
{
    THallOfFameJournal journal;
    session.SetJournal(&journal);
    names = {"Ann"};
    session.StartGame(1);
    Finish(0, 5);
    // The lists start empty, so an entry found in them after the replay can only have come from
    // the journal.
    TTopLists other;
    journal.Replay(other);
    ASSERT_EQ(other[0][0].Count(), 1);
    EXPECT_EQ(other[0][0].Items(0).Name, "Ann");
    // The journal is a local of this test and is destroyed before the fixture's session, so it is
    // detached first. Otherwise the session would be left holding a pointer to a dead object.
    session.SetJournal(nullptr);
}

// --- Saved games ---

TEST_F(Session, SavedGameLoadsIntoAnotherSessionAndWaitsForContinue)
{
    session.StartGame(2);
    // Different commands for the two glasses, so that a load which mixed up the players would show
    // in the positions or scores.
    session.Command(0, TCommand::Drop);
    session.Command(1, TCommand::Left);
    engine.Advance(4000);
    // Games are saved from the menu.
    session.Escape();
    TMemoryStream stream;
    session.SaveGame(stream);

    SessionRig other;
    stream.Seek(0, SeekOrigin::Begin);
    const TGameFileResult result = other.session.LoadGame(stream);
    EXPECT_TRUE(result.VersionAccepted);
    EXPECT_EQ(result.Version, CurrentFormatVersion);
    EXPECT_EQ(other.session.PlayerCount(), 2);
    EXPECT_EQ(other.session.GameStage(), gmActive);
    EXPECT_EQ(other.session.PlayState(), psMenu);
    // A game read from a stream has no file behind it, so no file name may be set.
    EXPECT_TRUE(other.session.GameFileName().empty());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(other.Glass(i).Score, Glass(i).Score);
        EXPECT_EQ(other.Glass(i).Seconds, Glass(i).Seconds);
        EXPECT_EQ(other.Glass(i).FallingFigures->Items(0).GetPos(),
                  Glass(i).FallingFigures->Items(0).GetPos());
    }
    other.session.ContinueGame();
    EXPECT_EQ(other.Glass(0).GameState, gsRunning);
    EXPECT_EQ(other.Glass(1).GameState, gsRunning);
    const int seconds = other.Glass(0).Seconds;
    // Two virtual seconds on the other rig's own engine must add exactly 2 to the restored count,
    // which shows that the clock was started again and not merely restored.
    other.engine.Advance(2000);
    EXPECT_EQ(other.Glass(0).Seconds, seconds + 2) << "the clock runs again";
}

// The checkpoint's copy of a game taken during play: the very bytes (and computer mark) that
// keeping the game at close would write, and the game itself plays on untouched.
struct SnapshotCase
{
    const char *moment;
    // Has to leave glass 0 running, because the test requires that before it takes the snapshot.
    std::function<void(SessionRig &rig)> play;
};

class SnapshotDuringPlay : public testing::TestWithParam<SnapshotCase>
{
};

TEST_P(SnapshotDuringPlay, IsWhatKeepingTheGameWritesAndLeavesItRunning)
{
    SessionRig rig;
    GetParam().play(rig);
    // Collects the three timer flags of every glass in a fixed order. Comparing the list before
    // and after the snapshot catches one that pauses the game to copy it and fails to start the
    // same timers again.
    const auto timers = [&rig] {
        std::vector<bool> running;
        for (TGameGlass &glass : rig.glasses) {
            running.push_back(glass.FallTimer.Enabled());
            running.push_back(glass.RemovalTimer.Enabled());
            running.push_back(glass.ClockTimer.Enabled());
        }
        return running;
    };
    const std::vector<bool> before = timers();
    const std::int8_t state = rig.Glass(0).GameState;
    ASSERT_EQ(state, gsRunning);

    const std::optional<TGameSnapshot> snapshot = rig.session.SnapshotGame();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(timers(), before);
    EXPECT_EQ(rig.Glass(0).GameState, state);
    EXPECT_EQ(rig.session.PlayState(), psPlaying);

    test::TempDir folder;
    const std::filesystem::path kept = folder / "kept.zsg";
    // No virtual time passes between the snapshot and this call, so both describe the same moment
    // and the bytes can be compared exactly.
    ASSERT_TRUE(rig.session.KeepGame(kept));
    EXPECT_EQ(snapshot->Game, ReadWholeFile(kept));
    // The mark is a separate file beside the game. When it does not exist it counts as empty, to
    // match the empty mark that a snapshot has when no computer is playing.
    const std::filesystem::path mark = ComputerMarkPath(kept);
    const std::vector<std::uint8_t> markBytes = std::filesystem::exists(mark)
                                                    ? ReadWholeFile(mark)
                                                    : std::vector<std::uint8_t>{};
    EXPECT_EQ(snapshot->ComputerMark, std::string(markBytes.begin(), markBytes.end()));
    EXPECT_EQ(snapshot->ComputerMark.empty(), rig.session.Computer() == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Moments,
    SnapshotDuringPlay,
    testing::Values(
        SnapshotCase{"Falling",
                     [](SessionRig &rig) {
                         rig.session.StartGame(1);
                         rig.engine.Advance(2500);
                     }},
        SnapshotCase{"RowsVanishing",
                     [](SessionRig &rig) {
                         rig.session.StartGame(1);
                         // Fills two rows except for columns 4 and 5, the gap into which the
                         // dropped square falls. Both rows are then complete at the same time.
                         for (int row : {20, 21}) {
                             for (int column : {0, 1, 2, 3, 6, 7, 8})
                                 rig.Glass(0).SetCell(column, row, 1);
                         }
                         rig.session.Command(0, TCommand::Drop);
                         rig.engine.Advance(rig.Glass(0).FallDelay());
                         // Makes sure the snapshot is taken in the middle of a removal. Without
                         // this check the case could quietly turn into a second "Falling".
                         ASSERT_TRUE(rig.Glass(0).RemovalTimer.Enabled());
                     }},
        SnapshotCase{"OneOfTwoOver",
                     [](SessionRig &rig) {
                         rig.session.StartGame(2);
                         rig.engine.Advance(1200);
                         // Ends player 1's glass and leaves glass 0 running, so the copy has to
                         // hold a finished and an unfinished glass together.
                         rig.Finish(1, 40);
                     }},
        SnapshotCase{"AgainstTheComputer",
                     [](SessionRig &rig) {
                         rig.session.StartComputerGame(0, 0);
                         rig.engine.Advance(3000);
                     }}),
    [](const testing::TestParamInfo<SnapshotCase> &info) { return info.param.moment; });

TEST_F(Session, NoSnapshotWithoutAGameInPlay)
{
    // Two different reasons for no snapshot: here no game has been started, below the game is
    // finished.
    EXPECT_FALSE(session.SnapshotGame());
    session.StartGame(1);
    Finish(0, 5);
    EXPECT_FALSE(session.SnapshotGame()) << "a finished game is not kept";
}

TEST_F(Session, DamagedOrNewerGameLeavesTheGameInPlay)
{
    session.StartGame(1);
    session.Command(0, TCommand::Drop);
    engine.Advance(2000);
    TMemoryStream good;
    SessionRig twoPlayers;
    // The good data comes from a two-player game while the game in play has one player. A load
    // that was partly applied would therefore change the player count checked at the end.
    twoPlayers.session.StartGame(2);
    twoPlayers.session.SaveGame(good);

    std::vector<std::uint8_t> cut = good.Bytes();
    // Half of the bytes are missing, so the read runs out part of the way through. That is
    // reported by an exception.
    cut.resize(cut.size() / 2);
    TMemoryStream damaged(cut);
    std::vector<std::uint8_t> newer = good.Bytes();
    // The first byte of a saved game is its format version. A newer one is refused without an
    // exception: the result says it was not accepted and still gives the number found.
    newer[0] = static_cast<std::uint8_t>(CurrentFormatVersion + 1);
    TMemoryStream newerStream(newer);

    const int score = Glass(0).Score;
    const tagPOINT place = Glass(0).FallingFigures->Items(0).GetPos();
    EXPECT_THROW(session.LoadGame(damaged), EReadError);
    const TGameFileResult refused = session.LoadGame(newerStream);
    EXPECT_FALSE(refused.VersionAccepted);
    EXPECT_EQ(refused.Version, CurrentFormatVersion + 1);
    EXPECT_EQ(session.PlayerCount(), 1);
    EXPECT_EQ(session.PlayState(), psPlaying);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(Glass(0).Score, score);
    EXPECT_EQ(Glass(0).FallingFigures->Items(0).GetPos(), place);
}

// --- Whole games with no display ---

TEST_F(Session, WholeOnePlayerGameWithEntrySaveAndLoad)
{
    session.StartGame(1);
    // Three squares dropped and landed, so that there is a score above zero to save. With a score
    // of zero the comparison after loading would prove little.
    for (int i = 0; i < 3; ++i) {
        session.Key(vk::Space);
        engine.Advance(Glass(0).FallDelay());
    }
    session.Key(vk::Escape);
    TMemoryStream saved;
    session.SaveGame(saved);
    const int savedScore = Glass(0).Score;
    ASSERT_GT(savedScore, 0);
    session.ContinueGame();

    names = {"Ann"};
    PlayToTheEnd(0);
    EXPECT_EQ(session.GameStage(), gmFinished);
    EXPECT_EQ(session.PlayState(), psHallOfFame);
    EXPECT_EQ(Scores(), (std::vector<std::string>{"Ann " + std::to_string(Glass(0).Score) + " *"}));
    // Leaves the table opened by the entry. The load that follows must turn a finished game back
    // into an active one with the saved score.
    session.CloseHallOfFame();

    saved.Seek(0, SeekOrigin::Begin);
    ASSERT_TRUE(session.LoadGame(saved).VersionAccepted);
    EXPECT_EQ(session.GameStage(), gmActive);
    EXPECT_EQ(Glass(0).Score, savedScore);
    session.ContinueGame();
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    PlayToTheEnd(0);
    EXPECT_EQ(session.GameStage(), gmFinished);
}

TEST_F(Session, WholeTwoPlayerGameWithEntrySaveAndLoad)
{
    session.StartGame(2);
    session.Key(vk::Space);
    // 'Z' is one of the second player's drop keys, so both glasses have changed before the game is
    // saved.
    session.Key('Z');
    engine.Advance(2000);
    session.Key(vk::Escape);
    TMemoryStream saved;
    session.SaveGame(saved);
    session.ContinueGame();

    PlayToTheEnd(1);
    // This works as a restart because player 0 is still playing. Had both glasses been over, the
    // game would be finished.
    session.GameOverClick(1); // the left player starts again
    PlayToTheEnd(1);
    names = {"Ann", "Bob"};
    PlayToTheEnd(0);
    EXPECT_EQ(session.GameStage(), gmFinished);
    EXPECT_EQ(session.PlayState(), psHallOfFame);
    // Both of the left player's results are in the table, and both take the name given.
    std::vector<std::string> names;
    // From here on, names is the local list, which hides the rig's queue of answers. It is sorted
    // because the order in the table depends on scores this test does not fix.
    for (int i = 0; i < session.TopLists()[0][0].Count(); ++i)
        names.push_back(session.TopLists()[0][0].Items(i).Name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Bob"}));

    saved.Seek(0, SeekOrigin::Begin);
    ASSERT_TRUE(session.LoadGame(saved).VersionAccepted);
    EXPECT_EQ(session.PlayerCount(), 2);
    session.ContinueGame();
    PlayToTheEnd(0);
    PlayToTheEnd(1);
    EXPECT_EQ(session.GameStage(), gmFinished);
}

// Ctrl+N: a new game like the one in play, whatever the menu has chosen since.
struct NewGameCase
{
    const char *name;
    // Runs after the menu has been set to type 1 and level 2. The remaining fields say what the
    // new game must have.
    std::function<void(SessionRig &rig)> before;
    int players;
    bool computer;
    int gameType;
    int gameLevel;
};

void PrintTo(const NewGameCase &c, std::ostream *out)
{
    *out << c.name;
}

class NewGame : public testing::TestWithParam<NewGameCase>
{
};

TEST_P(NewGame, StartsWithTheSamePlayersTypeAndLevel)
{
    const NewGameCase &c = GetParam();
    SessionRig rig;
    // A menu choice that differs from the type and level of the games started below. The case with
    // no game yet must take these values; the others must keep those of their own game.
    rig.session.SetGameType(1);
    rig.session.SetGameLevel(2);
    c.before(rig);
    ASSERT_TRUE(rig.session.NewGame());
    EXPECT_EQ(rig.session.GameStage(), gmActive);
    EXPECT_EQ(rig.session.PlayState(), psPlaying);
    EXPECT_EQ(rig.session.PlayerCount(), c.players);
    EXPECT_EQ(rig.session.Computer() != nullptr, c.computer);
    if (c.computer) {
        EXPECT_TRUE(rig.session.IsComputer(ComputerGlass));
    }
    EXPECT_TRUE(rig.session.GameFileName().empty());
    for (int i = 0; i < c.players; ++i) {
        SCOPED_TRACE(i);
        // Starting from -1, which no case expects, a value that GetGameKind did not fill in makes
        // the test fail.
        std::int8_t gameType = -1;
        std::int8_t gameLevel = -1;
        rig.Glass(i).GetGameKind(gameType, gameLevel);
        EXPECT_EQ(gameType, c.gameType);
        EXPECT_EQ(gameLevel, c.gameLevel);
        EXPECT_EQ(rig.Glass(i).GameState, gsRunning);
        EXPECT_EQ(rig.Glass(i).Score, 0);
        EXPECT_EQ(rig.Glass(i).Figures, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Session,
    NewGame,
    testing::Values(
        NewGameCase{"NoGameYet", [](SessionRig &) {}, 1, false, 1, 2},
        NewGameCase{"TwoPlayersWithTheMenuChangedSince",
                    [](SessionRig &rig) {
                        rig.session.StartGame(2, 0, 1);
                        // A score that has to be gone afterwards, as the test expects 0 in each
                        // glass of the new game.
                        rig.Glass(0).Score = 700;
                        rig.session.Escape();
                    },
                    2,
                    false,
                    0,
                    1},
        NewGameCase{"AgainstTheComputer",
                    [](SessionRig &rig) { rig.session.StartComputerGame(0, 0); },
                    2,
                    true,
                    0,
                    0},
        NewGameCase{"OnePlayerAfterTheGameOver",
                    [](SessionRig &rig) {
                        rig.session.StartGame(1, 0, 2);
                        rig.Finish(0, 50);
                    },
                    1,
                    false,
                    0,
                    2},
        NewGameCase{"PausedWithOneGlassOver",
                    [](SessionRig &rig) {
                        rig.session.StartGame(2, 1, 0);
                        rig.Finish(1, 50);
                        // Neither the pause nor the finished glass may carry over: both glasses
                        // have to run and the session has to be playing.
                        rig.session.TogglePause();
                    },
                    2,
                    false,
                    1,
                    0},
        NewGameCase{"Loaded",
                    [](SessionRig &rig) {
                        // The rig that made the save is gone when this lambda returns, so the new
                        // game can draw its players, type and level only from what was loaded.
                        SessionRig other;
                        other.session.StartGame(2, 1, 1);
                        TMemoryStream stream;
                        other.session.SaveGame(stream);
                        stream.Seek(0, SeekOrigin::Begin);
                        rig.session.LoadGame(stream);
                    },
                    2,
                    false,
                    1,
                    1}),
    [](const testing::TestParamInfo<NewGameCase> &info) { return info.param.name; });

} // namespace
} // namespace zorblet
