// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/game_glass.h"

#include "model/records.h"
#include "platform/core/random.h"

#include <algorithm>

namespace zorblet {

namespace {

// Rows vanish three times as fast as the figures fall, and never slower than 1 ms.
int RemovalIntervalFor(int fallDelay)
{
    // Integer division would turn a delay of 1 or 2 into an interval of 0, so those get 1; a delay
    // of 500 gives 166.
    return fallDelay <= 2 ? 1 : fallDelay / 3;
}

} // namespace

// The three handlers capture this, which holds for the glass's whole life because it can be
// neither copied nor moved. The timers start disabled; Start or Resume switches them on.
TGameGlass::TGameGlass()
    : Catalogue(&ObtainCatalogue())
{
    FallTimer.SetEnabled(false);
    ClockTimer.SetEnabled(false);
    ClockTimer.SetInterval(ClockInterval);
    RemovalTimer.SetEnabled(false);
    RemovalTimer.SetInterval(InitialRemovalInterval);
    FallTimer.SetOnTimer([this] { FallStep(); });
    ClockTimer.SetOnTimer([this] { ClockTick(); });
    RemovalTimer.SetOnTimer([this] { RemovalStep(); });
}

TGameGlass::~TGameGlass() = default;

const TDelayRow &TGameGlass::LevelRow() const
{
    // Without the clamp a level of 5 would index past the table; it plays as 2, and -1 plays as 0.
    const int level = std::clamp<int>(GameLevel, 0, static_cast<int>(DelayTable.size()) - 1);
    return DelayTable[static_cast<std::size_t>(level)];
}

// Returns a copy, so changing the result leaves the catalogue alone. With a sequence set, each
// call uses up one draw, so an added or dropped call shifts every later figure of that glass. An
// empty catalogue gives a figure without cells.
TFig TGameGlass::RandomFigure()
{
    const int count = Catalogue->Count();
    if (count == 0)
        return TFig{};
    return Catalogue->Items(FigureSequence ? FigureSequence->Next(count) : RandomBelow(count));
}

bool TGameGlass::HasFalling(int index) const
{
    return FallingFigures && index >= 0 && index < FallingFigures->Count();
}

// Unlike HaltTimers this leaves ResumeTimer as it was, so it suits a game that is being replaced
// rather than interrupted.
void TGameGlass::StopTimers()
{
    FallTimer.SetEnabled(false);
    ClockTimer.SetEnabled(false);
    RemovalTimer.SetEnabled(false);
}

void TGameGlass::ResetRemoval()
{
    RemovalRows = 0;
    LandedIndex = 0;
    // Row 0 is a real row, so -1 stands for no row waiting to vanish.
    RemovingRow = -1;
    RemovalPoints = 0;
    RemovedCount = 0;
}

// Calling an empty std::function throws, so this and the other Fire methods test the event first
// and an owner may leave any of them unset.
void TGameGlass::FireGlassChange()
{
    if (OnGlassChange)
        OnGlassChange(this);
}

void TGameGlass::FireNextChange()
{
    if (OnNextChange)
        OnNextChange(this);
}

void TGameGlass::FireGameOver()
{
    if (OnGameOver)
        OnGameOver(this);
}

// Reports the interval the timer holds now, so callers set the interval before they fire.
void TGameGlass::FireDelayChange()
{
    if (OnDelayChange)
        OnDelayChange(this, FallTimer.Interval());
}

void TGameGlass::FireTimeChange()
{
    if (OnTimeChange)
        OnTimeChange(this, Seconds);
}

void TGameGlass::FireScoreChange(int mask)
{
    if (OnScoreChange)
        OnScoreChange(this, Score, Lines, Figures, mask);
}

void TGameGlass::FireCue(TGlassCue cue, int index)
{
    if (OnCue)
        OnCue(this, cue, index);
}

// Leaves the game in gsReady with its timers off until Start is called. If the figure count is
// below 1 or a first figure does not fit, the glass stays cleared and gsStopped.
void TGameGlass::NewGame(
    int figureCount, int cols, int rows, std::int8_t gameType, std::int8_t gameLevel)
{
    ClearGame();
    // A new game starts with no timer running and no removal half done, whatever the glass was
    // doing before: a removal left behind by a paused game must not take rows of the new one.
    StopTimers();
    ResetRemoval();
    if (figureCount < 1)
        return;

    Score = 0;
    Lines = 0;
    Figures = 0;
    FireScoreChange(ScoreBit | LinesBit | FiguresBit);

    // The size has to be set before any figure is placed, since PlaceAtStart takes the middle
    // column from Width.
    SetSize(cols, rows);
    FallingFigures = std::make_unique<TFigs>();
    for (int i = 0; i < figureCount; ++i) {
        const int index = FallingFigures->Add(RandomFigure());
        if (PlaceAtStart(FallingFigures->Items(index))) {
            ClearGame();
            return;
        }
    }
    NextFigure = std::make_unique<TFig>(RandomFigure());
    FireNextChange();

    GameLevel = gameLevel;
    GameType = gameType;
    Loaded = 0;
    Seconds = 0;
    FireTimeChange();
    GameState = gsReady;
    SpeedUps = 0;
    // LevelRow reads GameLevel, so the first step can only be looked up after the new level is
    // stored.
    DelayStep = LevelRow().FirstDelayStep;
}

void TGameGlass::Restart()
{
    // The count is read before NewGame drops the list. After a finished game the figures are still
    // there, but on a cleared glass the count is 0 and NewGame merely clears again.
    const int figureCount = FallingFigures ? FallingFigures->Count() : 0;
    NewGame(figureCount, Width, Height, GameType, GameLevel);
}

void TGameGlass::Start()
{
    if (GameState != gsReady)
        return;
    // The start delay is set here, which also replaces whatever delay the previous game had
    // reached.
    FallTimer.SetInterval(LevelRow().StartDelay);
    FireDelayChange();
    ClockTimer.SetEnabled(true);
    FallTimer.SetEnabled(true);
    GameState = gsRunning;
    ResumeTimer = rtNone;
}

void TGameGlass::HaltTimers()
{
    ClockTimer.SetEnabled(false);
    FallTimer.SetEnabled(false);
    // The removal timer must be asked before it is disabled, because its being on is the sole sign
    // that rows were vanishing. Anything else is noted as the fall phase.
    if (RemovalTimer.Enabled()) {
        ResumeTimer = rtRemoval;
        RemovalTimer.SetEnabled(false);
    } else {
        ResumeTimer = rtFall;
    }
}

void TGameGlass::Pause()
{
    // A second Pause must not reach HaltTimers: with the timers already off, it would overwrite a
    // noted rtRemoval with rtFall and Resume would then start the wrong timer.
    if (GameState != gsRunning)
        return;
    HaltTimers();
    GameState = gsPaused;
}

void TGameGlass::Resume()
{
    if (GameState != gsPaused)
        return;
    ClockTimer.SetEnabled(true);
    // Only the noted timer starts again. Falling and removal take turns, and running both would
    // step figures while rows are still vanishing.
    if (ResumeTimer == rtFall)
        FallTimer.SetEnabled(true);
    else if (ResumeTimer == rtRemoval)
        RemovalTimer.SetEnabled(true);
    ResumeTimer = rtNone;
    GameState = gsRunning;
}

// The falling and next figures are kept, so the final position can still be shown and Restart can
// still count the figures.
void TGameGlass::EndGame()
{
    GameState = gsStopped;
    HaltTimers();
}

// Frees the figures and the grid but leaves timers, counters and removal progress alone; NewGame
// resets those itself.
void TGameGlass::ClearGame()
{
    NextFigure.reset();
    FallingFigures.reset();
    GameState = gsStopped;
    FreeCells();
}

void TGameGlass::DropFalling(int index)
{
    // The fall timer is off while rows vanish, and the slot then holds an empty figure, so a drop
    // is refused until the next figure has entered.
    if (GameState != gsRunning || !FallTimer.Enabled() || !HasFalling(index))
        return;
    if (DropFigure(FallingFigures->Items(index), DropsDeep()) > 0) {
        // A full delay passes before the next fall step fixes the dropped figure.
        FallTimer.SetEnabled(false);
        FallTimer.SetEnabled(true);
        FireCue(TGlassCue::Drop);
    }
}

std::optional<TFig> TGameGlass::LandingOf(int index) const
{
    // A figure without cells is the landed one whose slot waits for its successor during a
    // removal; it has no landing place to show.
    if (!HasFalling(index) || FallingFigures->Items(index).Points.Count() == 0)
        return std::nullopt;
    TFig landing = FallingFigures->Items(index);
    DropFigure(landing, DropsDeep());
    return landing;
}

void TGameGlass::TurnFalling(int index, int quarterTurns)
{
    if (GameState != gsRunning || !HasFalling(index))
        return;
    TFig &figure = FallingFigures->Items(index);
    const std::int32_t state = figure.State;
    RotateFigure(figure, quarterTurns);
    // Comparing the state before and after keeps a turn that changed nothing silent.
    if (figure.State != state)
        FireCue(TGlassCue::Turn);
}

void TGameGlass::ShiftFalling(int index, int dx, int dy)
{
    if (GameState != gsRunning || !HasFalling(index))
        return;
    // The slide flag is passed only in a modern game, for a purely horizontal move of at most one
    // column.
    const bool slide = dy == 0 && dx >= -1 && dx <= 1 && GameType == gtModern;
    TFig &figure = FallingFigures->Items(index);
    const tagPOINT before = figure.GetPos();
    MoveFigure(figure, dx, dy, slide);
    if (figure.GetPos() != before)
        FireCue(TGlassCue::Step);
}

void TGameGlass::GetGameKind(std::int8_t &gameType, std::int8_t &gameLevel) const
{
    gameType = GameType;
    gameLevel = GameLevel;
}

// The order here is score, figures, lines, while the score event passes score, lines, figures. All
// are ints, so the compiler will not notice a swap.
void TGameGlass::GetCounters(int &score, int &figures, int &lines) const
{
    score = Score;
    figures = Figures;
    lines = Lines;
}

// Returns true only when a landing ended the game.
bool TGameGlass::FallStep()
{
    if (GameState != gsRunning) {
        FireGlassChange();
        return false;
    }
    // Landing a figure runs the owner's event handlers, so the list and its count are checked
    // afresh on each pass. A figure that has just entered slot i is not stepped until the next
    // tick, as the loop moves on.
    for (int i = 0; FallingFigures && i < FallingFigures->Count(); ++i) {
        // A figure that still moved down is done for this step.
        if (!StepFigure(FallingFigures->Items(i)))
            continue;
        switch (SettleLanded(i)) {
        case TLanding::NextInPlay:
            break;
        case TLanding::RemovalStarted:
            // No glass event is needed here: StartRemoval has already run RemovalStep, which fired
            // one when it marked the first row.
            return false;
        case TLanding::GameOver:
            return true;
        }
    }
    FireGlassChange();
    return false;
}

TGameGlass::TLanding TGameGlass::SettleLanded(int index)
{
    // The top zone is tested before anything is counted, so the figure that ends the game adds
    // neither points nor a figure.
    if (InTopZone(FallingFigures->Items(index))) {
        EndGame();
        FireGameOver();
        return TLanding::GameOver;
    }
    FireCue(TGlassCue::Fixed);
    if (FallingFigures->Count() == 1) {
        const int rows = CountFullRows();
        if (rows > 0) {
            StartRemoval(index, rows);
            return TLanding::RemovalStarted;
        }
        // A landing that fills no row still earns its score for 0 rows, for example 3 points for
        // the catalogue's line.
        AddCounters(FallingFigures->Items(index).ScoreFor(0), 0, 1);
    } else {
        // The landed figure is passed by reference to its slot, so scoring has to finish before
        // BringNext overwrites that slot.
        RemoveInPasses(FallingFigures->Items(index));
    }
    return BringNext(index) ? TLanding::GameOver : TLanding::NextInPlay;
}

int TGameGlass::CountFullRows() const
{
    int rows = 0;
    // The rows are only counted, not removed, so each search begins just below the last hit;
    // starting at 0 again would find the same row forever.
    for (int row = FindFullRow(0); row >= 0; row = FindFullRow(row + 1))
        ++rows;
    return rows;
}

void TGameGlass::StartRemoval(int index, int rows)
{
    TFig &landed = FallingFigures->Items(index);
    // The figure counts at once, but its points and lines are added row by row as RemovalStep
    // takes the rows.
    AddCounters(0, 0, 1);
    RemovalRows = rows;
    RemovedCount = 0;
    RemovalPoints = landed.ScoreFor(rows);
    FallTimer.SetEnabled(false);
    // The removal runs at the pace of the delay in force now; BringNext shortens that delay only
    // after the last row has gone.
    RemovalTimer.SetInterval(RemovalIntervalFor(FallTimer.Interval()));
    RemovalTimer.SetEnabled(true);
    // Its cells are in the grid now; the empty figure keeps its slot until the next figure
    // takes it.
    landed.Points.Clear();
    LandedIndex = index;
    // The first full row shows its vanishing look at once.
    RemovalStep();
}

bool TGameGlass::BringNext(int index)
{
    UpdateDelay();
    FireDelayChange();
    return HandOver(index);
}

void TGameGlass::RemoveInPasses(const TFig &landed)
{
    // With several figures in flight there is no vanishing step: every full row goes at once,
    // and each pass after loose groups fell counts as another fixed figure.
    for (;;) {
        // The row count starts again with each pass. Two rows, then one more completed by falling
        // groups, add the score for 2 and the score for 1, not the score for 3.
        int rows = 0;
        for (int row = FindFullRow(0); row >= 0; row = FindFullRow(0)) {
            RemoveRow(row);
            FireCue(TGlassCue::RowRemoved, rows);
            ++rows;
        }
        AddCounters(landed.ScoreFor(rows), rows, 1);
        if (!FindLooseGroups())
            break;
        DropLooseGroups();
    }
}

// Each tick first takes the row marked on the tick before, then marks another full row and drops
// loose groups. The removal ends on the first tick that finds neither.
void TGameGlass::RemovalStep()
{
    if (RemovingRow != -1) {
        RemoveRow(RemovingRow);
        ++RemovedCount;
        RemovingRow = -1;
        // Rows beyond those the landing itself filled are extra, and each is worth more than the
        // last: after a landing that filled 2 rows, the third removed row gives 10 points and the
        // fourth 20.
        const int extra = RemovedCount - RemovalRows;
        if (extra > 0) {
            AddCounters(ExtraRowPoints * extra, 1, 0);
            FireCue(TGlassCue::ExtraRow, RemovedCount - 1);
        } else {
            // The landing's points are shared evenly and the remainder is dropped: 20 points for 3
            // rows give 6 a row, 18 in all.
            AddCounters(RemovalRows > 0 ? RemovalPoints / RemovalRows : 0, 1, 0);
            FireCue(TGlassCue::RowRemoved, RemovedCount - 1);
        }
    }

    bool changed = false;
    const int row = FindFullRow(0);
    if (row >= 0) {
        RemovingRow = row;
        for (int column = 0; column < Width; ++column)
            Cells(row, column).Mark = RemovalLook;
        changed = true;
    }
    if (FindLooseGroups()) {
        DropLooseGroups();
        changed = true;
    }
    // While anything changed the removal timer stays on, because groups that fell may have
    // completed new rows or left others loose.
    if (changed) {
        FireGlassChange();
        return;
    }

    RemovingRow = -1;
    RemovalPoints = 0;
    RemovedCount = 0;
    // The timers change over before BringNext, which may end the game and halt them. Enabling the
    // fall timer afterwards would set it running again in a finished game.
    FallTimer.SetEnabled(true);
    RemovalTimer.SetEnabled(false);
    if (BringNext(LandedIndex))
        return;
    FireGlassChange();
}

void TGameGlass::ClockTick()
{
    // The clock timer is left on during removals, so vanishing rows count towards the playing time
    // and only a pause or the end stops it.
    ++Seconds;
    FireTimeChange();
}

void TGameGlass::AddCounters(int dScore, int dLines, int dFigures)
{
    // All changes go out in one event. A row worth 10 points gives mask 3, and a change of 0 sets
    // no bit, so three zeros fire nothing.
    int mask = 0;
    if (dScore != 0) {
        Score += dScore;
        mask |= ScoreBit;
    }
    if (dLines != 0) {
        Lines += dLines;
        mask |= LinesBit;
    }
    if (dFigures != 0) {
        Figures += dFigures;
        mask |= FiguresBit;
    }
    if (mask != 0)
        FireScoreChange(mask);
}

bool TGameGlass::PlaceAtStart(TFig &figure) const
{
    // Row 1 leaves space for the catalogue's cells one row above the origin; on 9 columns the
    // origin goes to column 4. The result is true when there is no room, the reverse of Fits.
    figure.MoveTo(Width / 2, 1);
    return !Fits(figure);
}

bool TGameGlass::InTopZone(const TFig &figure) const
{
    return std::any_of(figure.Points.begin(), figure.Points.end(), [&figure](const TFigPoint &p) {
        // Cell offsets count from the figure's origin. An upright line at Y 4 has its top cell in
        // row 3 and is inside the zone; at Y 5 its top cell is in row 4 and it is outside.
        return figure.Y + p.Y < TopZoneRows;
    });
}

bool TGameGlass::HandOver(int index)
{
    if (!FallingFigures)
        FallingFigures = std::make_unique<TFigs>();
    if (!NextFigure)
        NextFigure = std::make_unique<TFig>(RandomFigure());
    // A slot that is not there (only a damaged saved game can ask for one) becomes a new slot at
    // the end of the list rather than a write past it.
    if (!HasFalling(index))
        index = FallingFigures->Add(TFig{});
    TFig &figure = FallingFigures->Items(index);
    figure.Assign(*NextFigure);
    if (PlaceAtStart(figure)) {
        EndGame();
        FireGameOver();
        return true;
    }
    // A new next figure is drawn only after the old one has found room, so a game that ends here
    // uses no further draw.
    NextFigure = std::make_unique<TFig>(RandomFigure());
    FireNextChange();
    return false;
}

// On Easy the delay goes from 500 down by 1 a figure to 200. The next figure would make it 199, so
// it restarts at 495 with a step of 2. After 60 restarts the next start would be 195, below the
// floor, and from then on it shrinks by 1 a figure.
int TGameGlass::UpdateDelay()
{
    const TDelayRow &row = LevelRow();
    const int delay = FallTimer.Interval();
    int next = delay - DelayStep;
    if (next < row.FloorDelay) {
        const int reset = row.StartDelay - (SpeedUps + 1) * row.ResetStep;
        if (reset >= row.FloorDelay) {
            next = reset;
            ++SpeedUps;
            DelayStep += row.DelayStepGrowth;
        } else {
            next = delay - 1;
        }
    }
    // At a delay of 1 the next value would be 0, so the timer keeps its interval.
    if (next >= 1)
        FallTimer.SetInterval(next);
    return FallTimer.Interval();
}

void TGameGlass::Save(TStream &stream, int version) const
{
    SaveRecord(stream, version, false);
}

void TGameGlass::SavePaused(TStream &stream, int version) const
{
    SaveRecord(stream, version, true);
}

// The fields have no tags, so their order and widths must match LoadRecord exactly. The removal
// counters and the figure sequence are not part of the record.
void TGameGlass::SaveRecord(TStream &stream, int version, bool paused) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TGameGlass", true))
        return;
    WriteBytes(stream, std::string_view(GlassMagic, GlassMagicSize));
    TStatGlass::Save(stream, version);
    WriteInt32(stream, Score);
    WriteInt32(stream, Lines);
    WriteInt32(stream, Figures);
    WriteInt8(stream, GameLevel);
    WriteInt8(stream, GameType);
    WriteInt32(stream, FallTimer.Interval());
    WriteInt32(stream, Seconds);
    WriteInt32(stream, SpeedUps);
    WriteInt32(stream, DelayStep);
    // Paused, a running game goes on in the phase HaltTimers would note.
    const bool pause = paused && GameState == gsRunning;
    WriteInt8(stream, pause ? gsPaused : GameState);
    if (version == 102) {
        // During play ResumeTimer is rtNone, so the phase has to be read from the removal timer
        // itself.
        const std::int8_t phase = RemovalTimer.Enabled() ? rtRemoval : rtFall;
        WriteInt8(stream, pause ? phase : ResumeTimer);
    }
    if (FallingFigures) {
        FallingFigures->Save(stream, version);
    } else {
        // A lone 0 is just what an empty figure list writes, so the reader needs no special case.
        WriteInt32(stream, 0);
    }
    if (NextFigure) {
        NextFigure->Save(stream, version);
    } else {
        // A glass without a game still writes a record a reader takes: an empty figure.
        TFig empty;
        empty.StateCount = 1;
        empty.Save(stream, version);
    }
}

// The version is checked before anything is cleared, so a refused version leaves the current game
// in place. A later failure clears the glass, because the grid may already hold part of the new
// record.
void TGameGlass::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TGameGlass", false))
        return;
    try {
        LoadRecord(stream, version);
    } catch (...) {
        ClearGame();
        throw;
    }
}

void TGameGlass::LoadRecord(TStream &stream, int version)
{
    ClearGame();
    // A removal the glass was in the middle of belongs to the game it held, not to this one.
    ResetRemoval();
    Skip(stream, GlassMagicSize); // not compared: a file with other text there still loads
    TStatGlass::Load(stream, version);

    const auto counter = [&stream] {
        return ReadInt32In(stream, 0, MaxCounter, "counter out of range");
    };
    // The values go into locals and reach the members only when the whole record has been read and
    // checked. The order of these reads is the order of the record.
    const std::int32_t score = counter();
    const std::int32_t lines = counter();
    const std::int32_t figures = counter();
    const std::int8_t level = ReadInt8In(stream, glEasy, glHard, "unknown level");
    const std::int8_t type = ReadInt8In(stream, gtClassic, gtModern, "unknown game type");
    const std::int32_t delay = ReadInt32In(stream, 1, MaxFallDelay, "fall delay out of range");
    const std::int32_t seconds = counter();
    const std::int32_t speedUps = ReadInt32In(stream, 0, MaxSpeedUps, "reset count out of range");
    const std::int32_t delayStep = ReadInt32In(stream, 0, MaxDelayStep, "delay step out of range");
    const std::int8_t state = ReadInt8In(stream, gsReady, gsPaused, "unknown game state");
    const std::int8_t resumeTimer = version == 102
                                        ? ReadInt8In(stream, rtNone, rtRemoval, "unknown timer")
                                        : rtFall;
    auto falling = std::make_unique<TFigs>();
    falling->Load(stream, version);
    // A ready or stopped game may have no figures, but one in play needs at least one to step.
    Expect(falling->Count() > 0 || (state != gsRunning && state != gsPaused),
           "a game in play without a falling figure");
    auto next = std::make_unique<TFig>();
    next->Load(stream, version);

    Score = score;
    Lines = lines;
    Figures = figures;
    GameLevel = level;
    GameType = type;
    FallTimer.SetInterval(delay);
    // Set as a removal would set it, for a game saved in the middle of one.
    RemovalTimer.SetInterval(RemovalIntervalFor(delay));
    Seconds = seconds;
    SpeedUps = speedUps;
    DelayStep = delayStep;
    GameState = state;
    ResumeTimer = resumeTimer;
    FallingFigures = std::move(falling);
    FireTimeChange();
    FireScoreChange(ScoreBit | LinesBit | FiguresBit);
    FireDelayChange();
    NextFigure = std::move(next);
    FireNextChange();
    Loaded = 1;
}

void TGameGlass::AssignGame(const TGameGlass &source)
{
    // Assigning a glass to itself would only repeat its events, so it is left alone.
    if (&source == this)
        return;
    TStatGlass::Assign(source);
    Score = source.Score;
    Lines = source.Lines;
    Figures = source.Figures;
    GameLevel = source.GameLevel;
    GameType = source.GameType;
    FallTimer.SetInterval(source.FallTimer.Interval());
    RemovalTimer.SetInterval(source.RemovalTimer.Interval());
    Seconds = source.Seconds;
    SpeedUps = source.SpeedUps;
    DelayStep = source.DelayStep;
    GameState = source.GameState;
    ResumeTimer = source.ResumeTimer;
    Loaded = source.Loaded;
    // Unlike a load, this carries over how far a removal has got, so the copy can take the
    // remaining rows with the same scoring.
    RemovalRows = source.RemovalRows;
    LandedIndex = source.LandedIndex;
    RemovingRow = source.RemovingRow;
    RemovalPoints = source.RemovalPoints;
    RemovedCount = source.RemovedCount;
    // The figures are copied, not shared, so each glass moves its own.
    FallingFigures = source.FallingFigures ? std::make_unique<TFigs>(*source.FallingFigures)
                                           : nullptr;
    FireTimeChange();
    FireScoreChange(ScoreBit | LinesBit | FiguresBit);
    FireDelayChange();
    NextFigure = source.NextFigure ? std::make_unique<TFig>(*source.NextFigure) : nullptr;
    FireNextChange();
}

void TGameGlass::SaveToFile(const std::filesystem::path &fileName, int version) const
{
    // Checked before the file is touched: Save returns without writing for a refused version, and
    // an empty record would otherwise replace the file.
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TGameGlass", true))
        return;
    // The record is built in memory first, so an error while building it leaves an existing file
    // as it was.
    TMemoryStream record;
    Save(record, version);
    WriteWholeFile(fileName, record.Bytes());
}

void TGameGlass::LoadFromFile(const std::filesystem::path &fileName, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TGameGlass", false))
        return;
    // The whole file is read before Load clears anything, so a file that cannot be read does not
    // cost the current game.
    TMemoryStream record(ReadWholeFile(fileName));
    Load(record, version);
}

} // namespace zorblet
