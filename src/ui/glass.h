// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A game glass that shows itself: the grid and the falling figures, and the next figure, each
// composed off-screen over its background and copied to its box in one piece, so a box never
// shows a half-drawn frame.

#include "model/game_glass.h"
#include "platform/core/timer.h"
#include "ui/settings/view_settings.h"

#include <QPixmap>

#include <memory>
#include <vector>

class QPainter;

namespace zorblet {

class TImageList;
class TPaintBox;
class TSvgPicture;

class TGlass : public TGameGlass
{
public:
    TGlass();
    ~TGlass() override;

    void BindGlassBox(TPaintBox *box);
    void BindNextBox(TPaintBox *box);
    // Everything the glass draws into and with: its two boxes, the tiles and both backgrounds.
    void BindDrawing(TPaintBox *glassBox,
                     TPaintBox *nextBox,
                     const TImageList *tiles,
                     const TSvgPicture *background,
                     const TSvgPicture *nextBackground);

    void NewGame(int figureCount, int cols, int rows, std::int8_t gameType, std::int8_t gameLevel);
    void Start();
    // The player's commands: they act, and redraw, only while the game runs.
    void Drop(int index);
    void Turn(int index, int quarterTurns);
    void Shift(int index, int dx, int dy);

    void BuildView();
    void PaintGlass();
    // Draws the cells, and the ghost outline when shown, of the columns and rows an area of
    // the glass touches; a null area draws them all.
    void DrawCells(QPainter &painter, const QRect &area = QRect());
    void RenderNext();
    void ShowNext();
    void NextChanged(TGameGlass *sender);
    // A change from the game's own timers. The first is drawn at once; more within one frame of
    // the screen are drawn together at the end of that frame, so a fast fall costs no more
    // than the screen can show.
    void GlassChanged(TGameGlass *sender);

    // The ghost outline and the tile set; a change redraws the glass, and the next figure
    // when the tiles change.
    void SetView(const TViewSettings &view);
    const TViewSettings &ViewSettings() const { return m_view; }
    // The first image of the tile set drawn: the colour-blind set replaces the full-colour one
    // when chosen; a palette display keeps its plain set.
    int DrawnTileBase() const;

    // A cell of the ghost outline, where a falling figure would land, that no figure covers.
    struct TGhostCell
    {
        int Column = 0;
        int Row = 0;
        int Tile = 0;
    };
    // Built with the view while the outline is shown.
    const std::vector<TGhostCell> &GhostCells() const { return m_ghost; }

    // One frame of a 60 Hz screen.
    static constexpr int FrameInterval = 16;

    // Loading also rebuilds the view; nothing is painted until the next change or paint.
    void Load(TStream &stream, int version) override;
    void Save(TStream &stream, int version) const override;
    // Taking over another glass's game rebuilds the view the same way.
    void AssignGame(const TGameGlass &source) override;

    std::unique_ptr<TStatGlass> View;
    QPixmap GlassBuffer;
    QPixmap NextBuffer;
    TPaintBox *GlassBox = nullptr;
    TPaintBox *NextBox = nullptr;
    const TImageList *Tiles = nullptr;
    const TSvgPicture *Background = nullptr;
    const TSvgPicture *NextBackground = nullptr;

private:
    void FrameTick();
    void BuildGhost();

    // The frame drawn before the one in GlassBuffer: the next one is drawn into it while the
    // box still shows the other, so no frame is copied to be drawn over.
    QPixmap m_spareGlassBuffer;
    TViewSettings m_view;
    std::vector<TGhostCell> m_ghost;
    TTimer m_frameTimer;
    bool m_framePending = false;

    // Makes the buffer the box's size at the box's pixel ratio, and lays the background (or
    // black, without one) over it.
    void PrepareBuffer(QPixmap &buffer, const TPaintBox &box, const TSvgPicture *background);

    // What a glass frame is composed from. The frame in GlassBuffer keeps its own, so that a
    // repaint of an unchanged glass shows it again instead of composing it anew, and a change
    // repaints only the part of the box its cells cover.
    struct TComposition
    {
        // By column, then row: the tile value, or minus it where the ghost outline is drawn.
        std::vector<int> Cells;
        int Columns = 0;
        const TImageList *Tiles = nullptr;
        const TSvgPicture *Background = nullptr;
        int TileBase = 0;
        QSize Pixels;
        qreal Ratio = 0;

        bool SameGround(const TComposition &other) const;
    };
    TComposition WantedComposition() const;
    // The part of the frame composed from `wanted` that differs from the frame in buffer,
    // composed from `held`: all of it when the two differ in more than their cells.
    QRect ChangedArea(const TComposition &wanted,
                      const QPixmap &buffer,
                      const TComposition &held) const;
    // Whether cells can be drawn again over a part of a frame: where every cell edge falls on
    // a whole device pixel, the part's edges are the cells' edges.
    bool CellsOnWholePixels(const TComposition &composition) const;
    // Draws again the cells of a part of the frame in GlassBuffer, over the background.
    void RedrawArea(const QRect &area);
    TComposition m_composed;
    // What the spare frame was composed from.
    TComposition m_spareComposed;
};

} // namespace zorblet
