// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/computer_player.h"

#include "platform/core/settings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zorblet {

namespace {

// The rating of a placement that ends the game.
constexpr double LostRating = -1e9;
// What each row taken away is worth in a rating.
constexpr double RowWeight = 0.76;

} // namespace

TComputerSkill ReadComputerSkill(TSettingsStore &store)
{
    const std::optional<std::int32_t> value = ReadIntInRange(store,
                                                             RegistryKeyPath + ComputerKeyName,
                                                             ComputerSkillValueName,
                                                             0,
                                                             ComputerSkillCount - 1);
    return value ? static_cast<TComputerSkill>(*value) : DefaultComputerSkill;
}

bool WriteComputerSkill(TSettingsStore &store, TComputerSkill skill)
{
    return store.WriteInt(RegistryKeyPath + ComputerKeyName,
                          ComputerSkillValueName,
                          static_cast<std::int32_t>(skill));
}

TComputerPace PaceOf(TComputerSkill skill)
{
    // A person new to the game manages three or four keys a second and looks a while at each
    // figure; a practised one ten or more, at a glance.
    switch (skill) {
    case TComputerSkill::Easy:
        return {280, 900, false, 15};
    case TComputerSkill::Normal:
        return {140, 450, false, 4};
    case TComputerSkill::Hard:
        break;
    }
    return {70, 160, true, 0};
}

TGlassShape ShapeOf(const TStatGlass &glass)
{
    TGlassShape shape;
    int previousHeight = -1;
    for (int column = 0; column < glass.Width; ++column) {
        int height = 0;
        for (int row = 0; row < glass.Height; ++row) {
            if (glass.GetCell(column, row) == 0) {
                if (height > 0)
                    ++shape.Holes;
            } else if (height == 0) {
                height = glass.Height - row;
            }
        }
        shape.TotalHeight += height;
        shape.MaxHeight = std::max(shape.MaxHeight, height);
        if (previousHeight >= 0)
            shape.Bumpiness += std::abs(height - previousHeight);
        previousHeight = height;
    }
    return shape;
}

double RateShape(const TGlassShape &shape)
{
    if (shape.GameOver)
        return LostRating;
    // Low, flat and without holes; rows taken away are worth having. The glass is short, so a
    // stack that nears the top zone costs dearly on top of its height.
    constexpr int SafeHeight = 12;
    const int danger = std::max(0, shape.MaxHeight - SafeHeight);
    return -0.51 * shape.TotalHeight + RowWeight * shape.RowsRemoved - 0.36 * shape.Holes
           - 0.18 * shape.Bumpiness - 2.0 * danger * danger;
}

TGlassShape TPlacementSearch::Settle(TStatGlass &glass, TFig figure, bool deepDrop)
{
    glass.DropFigure(figure, deepDrop);
    bool inTopZone = false;
    for (const TFigPoint &point : figure.Points)
        inTopZone |= figure.Y + point.Y < TopZoneRows;
    glass.PutFigure(figure);
    // As the game removes them: the top-most full row first, then whatever hangs loose falls,
    // again and again, so that rows completed by falling groups go too.
    int removed = 0;
    if (glass.FindFullRow(0) >= 0) {
        for (;;) {
            bool changed = false;
            if (const int row = glass.FindFullRow(0); row >= 0) {
                glass.RemoveRow(row);
                ++removed;
                changed = true;
            }
            if (glass.FindLooseGroups()) {
                glass.DropLooseGroups();
                changed = true;
            }
            if (!changed)
                break;
        }
    }
    TGlassShape shape = ShapeOf(glass);
    shape.RowsRemoved = removed;
    shape.GameOver = inTopZone;
    return shape;
}

namespace {

// Whether the next figure still has room where it enters.
bool RoomForNext(const TStatGlass &glass, const TFig &next)
{
    TFig entering = next;
    entering.MoveTo(glass.Width / 2, 1);
    return glass.Fits(entering);
}

constexpr TCommand Moves[] = {TCommand::Left,
                              TCommand::Right,
                              TCommand::TurnCounterClockwise,
                              TCommand::TurnClockwise};

void Apply(const TStatGlass &glass, TFig &figure, TCommand command)
{
    switch (command) {
    case TCommand::Left:
        glass.MoveFigure(figure, -1, 0, false);
        break;
    case TCommand::Right:
        glass.MoveFigure(figure, 1, 0, false);
        break;
    case TCommand::TurnCounterClockwise:
        glass.RotateFigure(figure, 1);
        break;
    case TCommand::TurnClockwise:
        glass.RotateFigure(figure, 3);
        break;
    case TCommand::Drop:
        break;
    }
}

} // namespace

void TPlacementSearch::Reach(const TStatGlass &glass, const TFig &start)
{
    m_reach.clear();
    m_reach.push_back({start, {}});
    // Breadth first, so that the way kept to each position is a shortest one.
    for (std::size_t i = 0; i < m_reach.size(); ++i) {
        for (const TCommand command : Moves) {
            TFig moved = m_reach[i].Figure;
            Apply(glass, moved, command);
            const bool seen = std::any_of(m_reach.begin(), m_reach.end(), [&](const TReach &r) {
                return r.Figure.X == moved.X && r.Figure.State == moved.State;
            });
            if (seen)
                continue;
            std::vector<TCommand> commands = m_reach[i].Commands;
            commands.push_back(command);
            m_reach.push_back({std::move(moved), std::move(commands)});
        }
    }
}

double TPlacementSearch::RateNext(const TStatGlass &glass, const TFig &next, bool deepDrop)
{
    TFig entering = next;
    entering.MoveTo(glass.Width / 2, 1);
    std::vector<TReach> reach;
    std::swap(reach, m_reach);
    Reach(glass, entering);
    double best = -std::numeric_limits<double>::infinity();
    for (const TReach &position : m_reach) {
        m_scratchNext.Assign(glass);
        best = std::max(best, RateShape(Settle(m_scratchNext, position.Figure, deepDrop)));
    }
    std::swap(reach, m_reach);
    return best;
}

std::vector<TPlacement> TPlacementSearch::Placements(
    const TStatGlass &glass, const TFig &falling, const TFig *next, bool deepDrop, bool lookAhead)
{
    std::vector<TPlacement> placements;
    if (falling.Points.Count() == 0 || !glass.Fits(falling))
        return placements;
    Reach(glass, falling);
    struct TSettled
    {
        TStatGlass Glass;
        int RowsRemoved = 0;
    };
    std::vector<TSettled> settled;
    for (const TReach &position : m_reach) {
        m_scratch.Assign(glass);
        TGlassShape shape = Settle(m_scratch, position.Figure, deepDrop);
        if (next && !RoomForNext(m_scratch, *next))
            shape.GameOver = true;
        TPlacement placement;
        placement.Commands = position.Commands;
        placement.Commands.push_back(TCommand::Drop);
        placement.Column = position.Figure.X;
        placement.State = position.Figure.State;
        placement.Rating = RateShape(shape);
        placements.push_back(std::move(placement));
        if (lookAhead && next)
            settled.push_back({m_scratch, shape.GameOver ? -1 : shape.RowsRemoved});
    }
    if (lookAhead && next) {
        // Only the most promising placements are looked at twice: a poor one seldom becomes
        // the best because of the next figure, and the search stays well under a millisecond.
        constexpr std::size_t LookAheadCount = 8;
        std::vector<std::size_t> order(placements.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return placements[a].Rating > placements[b].Rating;
        });
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            if (settled[i].RowsRemoved < 0)
                continue;
            // Beyond the best few, a placement keeps its own rating, put below those looked at
            // twice (whose ratings are of the glass after both figures) unless the next figure
            // would end the game after them.
            if (k >= LookAheadCount) {
                placements[i].Rating -= 1e6;
                continue;
            }
            placements[i].Rating = RateNext(settled[i].Glass, *next, deepDrop)
                                   + RowWeight * settled[i].RowsRemoved;
        }
    }
    std::stable_sort(placements.begin(),
                     placements.end(),
                     [](const TPlacement &a, const TPlacement &b) { return a.Rating > b.Rating; });
    return placements;
}

TComputerPlayer::TComputerPlayer(TPlaySession &session, int player, TComputerSkill skill)
    : m_session(session)
    , m_player(player)
    , m_skill(skill)
    , m_pace(PaceOf(skill))
{
    m_timer.SetEnabled(false);
    m_timer.SetInterval(m_pace.CommandInterval);
    m_timer.SetOnTimer([this] { Tick(); });
    Update();
}

void TComputerPlayer::Update()
{
    const TGameGlass *glass = m_session.Glass(m_player);
    const bool inPlay = m_session.GameStage() == gmActive && m_session.PlayState() == psPlaying
                        && m_player < m_session.PlayerCount() && glass
                        && glass->GameState == gsRunning;
    m_timer.SetEnabled(inPlay);
}

void TComputerPlayer::Reset()
{
    m_figure = -1;
    m_planned = false;
    m_commands.clear();
    m_nextCommand = 0;
}

void TComputerPlayer::Plan(const TGameGlass &glass)
{
    const TFig &falling = glass.FallingFigures->Items(0);
    const std::vector<TPlacement> placements = m_search.Placements(glass,
                                                                   falling,
                                                                   glass.NextFigure.get(),
                                                                   glass.GameType == gtModern,
                                                                   m_pace.LooksAhead);
    m_nextCommand = 0;
    if (placements.empty()) {
        m_commands = {TCommand::Drop};
        return;
    }
    std::size_t chosen = 0;
    // A weaker player now and then misjudges a figure and takes one of the next best places,
    // though never one that ends its game while a better one would not.
    const int dice = static_cast<int>(m_dice() % 100);
    if (dice < m_pace.BlunderPercent && placements.size() > 1) {
        std::size_t candidates = std::min<std::size_t>(placements.size(), 4);
        while (candidates > 1 && placements[candidates - 1].Rating < LostRating / 2)
            --candidates;
        if (candidates > 1)
            chosen = 1 + m_dice() % (candidates - 1);
    }
    m_commands = placements[chosen].Commands;
}

bool TComputerPlayer::Acted(const TFig &before, const TFig &after, TCommand command) const
{
    switch (command) {
    case TCommand::Left:
    case TCommand::Right:
        return after.X != before.X;
    case TCommand::TurnCounterClockwise:
    case TCommand::TurnClockwise:
        return after.State != before.State;
    case TCommand::Drop:
        break;
    }
    return true;
}

void TComputerPlayer::Tick()
{
    TGameGlass *glass = m_session.Glass(m_player);
    if (!glass || glass->GameState != gsRunning || m_session.PlayState() != psPlaying) {
        Update();
        return;
    }
    if (!glass->FallingFigures || glass->FallingFigures->Count() == 0)
        return;
    const TFig &falling = glass->FallingFigures->Items(0);
    // While rows vanish there is no figure to steer; the next one comes after.
    if (falling.Points.Count() == 0)
        return;
    if (glass->Figures != m_figure) {
        // A new figure: a moment to look at it before the first command.
        m_figure = glass->Figures;
        m_planned = false;
        m_replans = 0;
        m_commands.clear();
        m_nextCommand = 0;
        m_thinkingTicks = (m_pace.ThinkingDelay + m_pace.CommandInterval - 1)
                          / m_pace.CommandInterval;
    }
    if (m_thinkingTicks > 0) {
        --m_thinkingTicks;
        return;
    }
    if (!m_planned) {
        Plan(*glass);
        m_planned = true;
    }
    if (m_nextCommand >= m_commands.size())
        return;
    const TCommand command = m_commands[m_nextCommand];
    const TFig before = falling;
    m_session.Command(m_player, command);
    if (Acted(before, glass->FallingFigures->Items(0), command)) {
        ++m_nextCommand;
        return;
    }
    // The figure has fallen meanwhile to where its way is closed: look again from where it is,
    // and when even that fails, let it go.
    constexpr int MaxReplans = 2;
    if (m_replans < MaxReplans) {
        ++m_replans;
        Plan(*glass);
    } else {
        m_commands = {TCommand::Drop};
        m_nextCommand = 0;
    }
}

} // namespace zorblet
