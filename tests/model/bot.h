// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A simple player for whole games without a window: for each new figure it tries every turn
// and column and takes the place that lies lowest and leaves the fewest holes under the figure.
// Good enough to complete rows and make loose groups fall, game after game.

#include "model/figlass.h"

namespace zorblet::test {

// A simple bot: for each new figure it tries every turn and column, and takes the place that
// lies lowest and leaves the fewest holes right under the figure.
class Bot
{
public:
    explicit Bot(TGameGlass &glass)
        : m_glass(glass)
    {}

    void Steer()
    {
        TFig &falling = m_glass.FallingFigures->Items(0);
        int bestTurns = 0;
        int bestColumn = falling.X;
        int bestScore = -1'000'000;
        for (int turns = 0; turns < 4; ++turns) {
            TFig candidate = falling;
            candidate.Rotate(turns);
            if (!m_glass.Fits(candidate))
                continue;
            for (int column = 0; column < m_glass.Width; ++column) {
                candidate.MoveTo(column, falling.Y);
                if (!m_glass.Fits(candidate))
                    continue;
                m_glass.DropFigure(candidate, m_glass.GameType == gtModern);
                const int score = Rate(candidate);
                if (score > bestScore) {
                    bestScore = score;
                    bestTurns = turns;
                    bestColumn = column;
                }
            }
        }
        if (bestTurns != 0)
            m_glass.TurnFalling(0, bestTurns);
        for (int step = 0; step < m_glass.Width && falling.X != bestColumn; ++step)
            m_glass.ShiftFalling(0, falling.X < bestColumn ? 1 : -1, 0);
        m_glass.DropFalling(0);
    }

private:
    int Rate(const TFig &placed) const
    {
        int score = 0;
        for (const TFigPoint &point : placed.Points) {
            const int column = placed.X + point.X;
            const int row = placed.Y + point.Y;
            score += row;
            if (m_glass.GetCell(column, row + 1) == 0) {
                bool ownCellBelow = false;
                for (const TFigPoint &other : placed.Points)
                    ownCellBelow |= other.X == point.X && other.Y == point.Y + 1;
                if (!ownCellBelow)
                    score -= 8;
            }
        }
        return score;
    }

    TGameGlass &m_glass;
};

} // namespace zorblet::test
