// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The computer player: it takes one glass of a two-player game and plays it the way a person
// would, through the session's commands only, at a pace set by its skill. It looks at what a
// person sees (the glass, the falling figure and the next one) and never at the source of
// chance. Its choice of placement is a search over every column and turn the falling figure
// can reach, each judged by the glass as this game's own rules leave it: the figure fixed, the
// full rows gone one after another and the loose groups fallen.

#include "model/play_session.h"
#include "model/stat_glass.h"
#include "platform/core/timer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace zorblet {

enum class TComputerSkill : std::uint8_t { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int ComputerSkillCount = 3;
inline constexpr TComputerSkill DefaultComputerSkill = TComputerSkill::Normal;
// Where the skill is kept between runs: 0 easy, 1 normal, 2 hard.
inline const std::string ComputerKeyName = "\\Computer";
inline const std::string ComputerSkillValueName = "Skill";

class TSettingsStore;

// The skill kept in the store; a missing or out-of-range value gives the default.
TComputerSkill ReadComputerSkill(TSettingsStore &store);
bool WriteComputerSkill(TSettingsStore &store, TComputerSkill skill);

// How fast a skill plays and how well it chooses.
struct TComputerPace
{
    int CommandInterval; // ms between two commands
    int ThinkingDelay;   // ms from a new figure to its first command
    bool LooksAhead;     // also places the next figure before it chooses
    int BlunderPercent;  // figures placed by a worse choice than the best
};

TComputerPace PaceOf(TComputerSkill skill);

// What a placement leaves in the glass, for the evaluation.
struct TGlassShape
{
    int Holes = 0;         // empty cells with a filled cell somewhere above them
    int TotalHeight = 0;   // the columns' heights added up
    int MaxHeight = 0;     // the tallest column
    int Bumpiness = 0;     // height differences between neighbouring columns, added up
    int RowsRemoved = 0;   // rows the placement took away, those of falling groups included
    bool GameOver = false; // it rests in the top zone, or the next figure would have no room
};

TGlassShape ShapeOf(const TStatGlass &glass);
// Higher is better.
double RateShape(const TGlassShape &shape);

// One way to place the falling figure: the commands that bring it there and the rating.
struct TPlacement
{
    std::vector<TCommand> Commands; // turns and steps, ending with the drop
    int Column = 0;                 // the figure's column and orientation where it is dropped
    int State = 0;
    double Rating = 0;
};

// The search for the falling figure's placement.
class TPlacementSearch
{
public:
    // Every placement the figure can reach from where it is by turns and steps in its row,
    // each dropped and rated; the best first. Empty when the figure has no cells. With next,
    // each placement is rated by the best placement of the next figure after it as well.
    std::vector<TPlacement> Placements(const TStatGlass &glass,
                                       const TFig &falling,
                                       const TFig *next,
                                       bool deepDrop,
                                       bool lookAhead);

    // The figure dropped and fixed into the glass, its full rows removed top-most first and
    // loose groups let fall until none is left; the shape of what remains.
    static TGlassShape Settle(TStatGlass &glass, TFig figure, bool deepDrop);

private:
    struct TReach
    {
        TFig Figure;
        std::vector<TCommand> Commands;
    };
    // Every position reachable from the figure's, with the shortest way there.
    void Reach(const TStatGlass &glass, const TFig &start);
    double RateNext(const TStatGlass &glass, const TFig &next, bool deepDrop);

    std::vector<TReach> m_reach;
    TStatGlass m_scratch;
    TStatGlass m_scratchNext;
};

// Plays one player's glass of a session. The session makes it and tells it of every change of
// its game: its timer runs only while that glass's game is in play.
class TComputerPlayer
{
public:
    TComputerPlayer(TPlaySession &session, int player, TComputerSkill skill);
    TComputerPlayer(const TComputerPlayer &) = delete;
    TComputerPlayer &operator=(const TComputerPlayer &) = delete;

    int Player() const { return m_player; }
    TComputerSkill Skill() const { return m_skill; }
    // Runs the timer while the game of its glass is in play and stops it otherwise.
    void Update();
    // Forgets what it planned: its glass has another game now.
    void Reset();
    bool Active() const { return m_timer.Enabled(); }

private:
    void Tick();
    void Plan(const TGameGlass &glass);
    bool Acted(const TFig &before, const TFig &after, TCommand command) const;

    TPlaySession &m_session;
    int m_player;
    TComputerSkill m_skill;
    TComputerPace m_pace;
    TTimer m_timer;
    TPlacementSearch m_search;
    // Its own dice for the blunders of the weaker skills, apart from the game's figures.
    std::minstd_rand m_dice{20261222};
    // The figure being placed: the glass's count of figures when it came, or -1 for none yet.
    int m_figure = -1;
    int m_thinkingTicks = 0;
    bool m_planned = false;
    int m_replans = 0;
    std::vector<TCommand> m_commands;
    std::size_t m_nextCommand = 0;
};

} // namespace zorblet
