// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One player's game on a glass: figures enter and fall on a timer, landings are fixed, full rows
// vanish one per tick and score, loose groups fall, the fall speeds up, and the game ends when a
// figure rests in the top zone or the next one has no room. It draws nothing; it tells its owner
// about every change through events.

#include "model/figure_sequence.h"
#include "model/game_kinds.h"
#include "model/stat_glass.h"
#include "platform/core/timer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace zorblet {

// The size of every game's glass, and its falling figures at a time.
inline constexpr int GlassColumns = 9;
inline constexpr int GlassRows = 22;
inline constexpr int FallingFigureCount = 1;

// Game states.
inline constexpr std::int8_t gsReady = 0;   // a new game is set up; timers not started
inline constexpr std::int8_t gsStopped = 1; // no game in play: fresh, cleared, or over
inline constexpr std::int8_t gsRunning = 2; // timers running; commands accepted
inline constexpr std::int8_t gsPaused = 3;  // timers stopped by Pause

// Which timer Resume starts again.
inline constexpr std::int8_t rtNone = 0;
inline constexpr std::int8_t rtFall = 1;
inline constexpr std::int8_t rtRemoval = 2;

// The fall delay of a level, in milliseconds: it falls by DelayStep per fixed figure down to
// FloorDelay, then starts again ResetStep lower than the last start, with a step DelayStepGrowth
// larger; when no start above the floor is left it falls by 1 ms per figure down to 1 ms.
struct TDelayRow
{
    int StartDelay;
    int FloorDelay;
    int ResetStep;
    int FirstDelayStep;
    int DelayStepGrowth;
};

inline constexpr std::array<TDelayRow, GameLevelCount> DelayTable{{
    {500, 200, 5, 1, 1},  // Easy
    {400, 150, 10, 1, 2}, // Normal
    {350, 80, 20, 1, 3},  // Hard
}};

// A figure fixed with a cell in the top rows ends the game.
inline constexpr int TopZoneRows = 4;
// The tile a vanishing row shows for one tick before it goes.
inline constexpr int RemovalLook = 8;
// Which half of the tile list is drawn: tile value t is image t + TileBase - 1. 9 selects the
// full-colour set; the window sets 1, the plain set, on palette displays.
inline int TileBase = 9;
// Points per step for the rows that falling groups complete during a removal.
inline constexpr int ExtraRowPoints = 10;

// Every glass record begins with these 18 characters.
inline constexpr char GlassMagic[] = "ZORBLET Saved Game";
inline constexpr int GlassMagicSize = sizeof(GlassMagic) - 1;

// The clock ticks once a second.
inline constexpr int ClockInterval = 1000;
// The removal timer's interval before a removal sets it from the fall delay.
inline constexpr int InitialRemovalInterval = 400;

// What a glass reports beside its picture and counters, for whoever marks the moments of play
// (the sound): a figure stepped sideways, turned, dropped, was fixed in place; a row vanished;
// a row that a falling group completed vanished.
enum class TGlassCue : std::uint8_t { Step, Turn, Drop, Fixed, RowRemoved, ExtraRow };

class TGameGlass : public TStatGlass
{
public:
    using TNotifyEvent = std::function<void(TGameGlass *sender)>;
    using TScoreEvent
        = std::function<void(TGameGlass *sender, int score, int lines, int figures, int mask)>;
    using TTimeEvent = std::function<void(TGameGlass *sender, int seconds)>;
    using TDelayEvent = std::function<void(TGameGlass *sender, int delay)>;
    // For a removed row, index counts the rows of the same removal before it, from 0; it is 0
    // for every other cue.
    using TCueEvent = std::function<void(TGameGlass *sender, TGlassCue cue, int index)>;

    // Bits of the score event's mask: which counters changed.
    static constexpr int ScoreBit = 1;
    static constexpr int LinesBit = 2;
    static constexpr int FiguresBit = 4;

    TGameGlass();
    TGameGlass(const TGameGlass &) = delete;
    TGameGlass &operator=(const TGameGlass &) = delete;
    ~TGameGlass() override;

    void NewGame(int figureCount, int cols, int rows, std::int8_t gameType, std::int8_t gameLevel);
    void Restart();
    void Start();
    void Pause();
    void Resume();
    void EndGame();
    void ClearGame();

    // Player commands; they act only while the game runs.
    void DropFalling(int index);
    void TurnFalling(int index, int quarterTurns);
    void ShiftFalling(int index, int dx, int dy);
    // Where falling figure `index` would come to rest if dropped now: a copy of it, moved as
    // DropFalling moves it. Empty while there is no such figure or it has no cells.
    std::optional<TFig> LandingOf(int index) const;

    void GetGameKind(std::int8_t &gameType, std::int8_t &gameLevel) const;
    void GetCounters(int &score, int &figures, int &lines) const;

    // Tick handlers, public so that tests and the drawn glass can see the steps.
    bool FallStep();
    void RemovalStep();
    void ClockTick();

    void AddCounters(int dScore, int dLines, int dFigures);
    bool PlaceAtStart(TFig &figure) const;
    bool InTopZone(const TFig &figure) const;
    bool HandOver(int index);
    int UpdateDelay();

    // The glass record of a saved game: a magic text, the grid, counters, timing, the figures in
    // flight and the next figure. Loading clears the glass first; a damaged record raises
    // EReadError and leaves the glass cleared.
    void Load(TStream &stream, int version) override;
    void Save(TStream &stream, int version) const override;
    // The record of the glass as Pause would leave it, the glass itself untouched: a running
    // game is written paused, in the phase it is in, so that a copy of it taken during play
    // goes on where it was at Continue.
    void SavePaused(TStream &stream, int version) const;
    // A file that holds one glass record alone. Failures raise the stream errors.
    virtual void SaveToFile(const std::filesystem::path &fileName, int version) const;
    virtual void LoadFromFile(const std::filesystem::path &fileName, int version);

    // Takes over the game of another glass: the grid, the counters, the timing, the state and
    // the figures, as loading its record would, and tells its events the same way. The events,
    // the catalogue and whether the timers run stay this glass's own.
    virtual void AssignGame(const TGameGlass &source);

    // The fall delay in force, in milliseconds.
    int FallDelay() const { return FallTimer.Interval(); }

    std::int32_t Score = 0;
    std::int32_t Lines = 0;
    std::int32_t Figures = 0;
    std::int8_t GameLevel = glEasy;
    std::int8_t GameType = gtClassic;
    std::int8_t ResumeTimer = rtNone;
    TTimer FallTimer;
    TTimer ClockTimer;
    TTimer RemovalTimer;
    std::int32_t Seconds = 0;
    std::int32_t SpeedUps = 0;
    std::int32_t DelayStep = 0;
    std::int8_t Loaded = 0;
    std::int32_t RemovalRows = 0;
    std::int32_t LandedIndex = 0;
    std::int32_t RemovingRow = -1;
    std::int32_t RemovalPoints = 0;
    std::int32_t RemovedCount = 0;
    std::unique_ptr<TFigs> FallingFigures;
    std::unique_ptr<TFig> NextFigure;
    TFigs *Catalogue = nullptr;
    std::int8_t GameState = gsStopped;
    // Where the glass's figures come from: its own copy of a race's sequence, or, when empty,
    // the one random source of the program. It belongs to the glass, not to its game: clearing,
    // restarting and loading a game leave it as it is.
    std::optional<TFigureSequence> FigureSequence;

    TScoreEvent OnScoreChange;
    TTimeEvent OnTimeChange;
    TNotifyEvent OnGameOver;
    TNotifyEvent OnNextChange;
    TNotifyEvent OnGlassChange;
    TDelayEvent OnDelayChange;
    TCueEvent OnCue;

protected:
    // The delay-table row of the current level; a level out of range (a damaged file) plays as
    // the nearest one.
    const TDelayRow &LevelRow() const;
    TFig RandomFigure();
    bool HasFalling(int index) const;
    // A modern game's drop takes the lowest place where the figure fits, under overhangs too.
    bool DropsDeep() const { return GameType == gtModern; }
    void StopTimers();
    void SaveRecord(TStream &stream, int version, bool paused) const;
    // Stops the timers and notes in ResumeTimer which phase the game was in.
    void HaltTimers();
    void ResetRemoval();

    void FireGlassChange();
    void FireNextChange();
    void FireGameOver();
    void FireDelayChange();
    void FireTimeChange();
    void FireScoreChange(int mask);
    void FireCue(TGlassCue cue, int index = 0);

private:
    // What the landing of a figure led to.
    enum class TLanding {
        NextInPlay,     // the next figure took its slot; the others go on falling
        RemovalStarted, // full rows vanish on the removal timer before the next figure comes
        GameOver,       // it rests in the top zone, or the next figure has no room
    };
    // A figure that could fall no further is in the grid: the game ends, its rows start to
    // vanish, or it scores and the next figure enters.
    TLanding SettleLanded(int index);
    int CountFullRows() const;
    void StartRemoval(int index, int rows);
    // Speeds the fall up and brings the next figure into the slot; true when the game is over.
    bool BringNext(int index);
    void RemoveInPasses(const TFig &landed);
    void LoadRecord(TStream &stream, int version);
};

} // namespace zorblet
