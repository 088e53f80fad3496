// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/glass.h"

#include "model/records.h"
#include "ui/image_list.h"
#include "ui/paint_box.h"
#include "ui/svg_picture.h"
#include "ui/tiles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zorblet {

TGlass::TGlass()
{
    OnGameOver = nullptr;
    // Changes in the game reach the drawing through these two callbacks. They capture this
    // object's address, so they must not be carried over to another glass.
    OnNextChange = [this](TGameGlass *sender) { NextChanged(sender); };
    OnGlassChange = [this](TGameGlass *sender) { GlassChanged(sender); };
    // The timer starts switched off, which is what makes GlassChanged draw the first change at
    // once instead of waiting for a tick.
    m_frameTimer.SetEnabled(false);
    m_frameTimer.SetInterval(FrameInterval);
    m_frameTimer.SetOnTimer([this] { FrameTick(); });
}

TGlass::~TGlass() = default;

// Both buffers are dropped because they were made for the previous box. A null buffer makes
// ChangedArea ask for the whole frame, so the old descriptions in m_composed and m_spareComposed
// cannot lead to a partial redraw.
void TGlass::BindGlassBox(TPaintBox *box)
{
    GlassBox = box;
    GlassBuffer = QPixmap();
    m_spareGlassBuffer = QPixmap();
}

void TGlass::BindNextBox(TPaintBox *box)
{
    NextBox = box;
    NextBuffer = QPixmap();
}

// Only connects things and draws nothing. The boxes, tiles and backgrounds are kept by pointer, so
// they must stay alive for as long as they are bound.
void TGlass::BindDrawing(TPaintBox *glassBox,
                         TPaintBox *nextBox,
                         const TImageList *tiles,
                         const TSvgPicture *background,
                         const TSvgPicture *nextBackground)
{
    BindGlassBox(glassBox);
    BindNextBox(nextBox);
    Tiles = tiles;
    Background = background;
    NextBackground = nextBackground;
}

void TGlass::NewGame(int figureCount, int cols, int rows, std::int8_t gameType, std::int8_t gameLevel)
{
    TGameGlass::NewGame(figureCount, cols, rows, gameType, gameLevel);
    // The view is made anew because the board's size may differ from that of the last game; it has
    // to have the size just given to the base class.
    View = std::make_unique<TStatGlass>(cols, rows);
    BuildView();
}

void TGlass::Start()
{
    BuildView();
    PaintGlass();
    TGameGlass::Start();
}

// Moves made through Drop, Turn and Shift are drawn immediately, without waiting for the frame
// timer as GlassChanged does. Outside a running game they change nothing.
void TGlass::Drop(int index)
{
    if (GameState != gsRunning)
        return;
    DropFalling(index);
    BuildView();
    PaintGlass();
}

void TGlass::Turn(int index, int quarterTurns)
{
    if (GameState != gsRunning)
        return;
    TurnFalling(index, quarterTurns);
    BuildView();
    PaintGlass();
}

void TGlass::Shift(int index, int dx, int dy)
{
    if (GameState != gsRunning)
        return;
    ShiftFalling(index, dx, dy);
    BuildView();
    PaintGlass();
}

// Brings the view up to date in a fixed order: the board's cells, the falling figures on top of
// them, then the ghost. The ghost must come last because it only takes cells that are still empty
// in the view.
void TGlass::BuildView()
{
    if (!View)
        View = std::make_unique<TStatGlass>(Width, Height);
    // A vanishing row's mark arrives in the view as its tile, so it is drawn as such.
    View->Assign(*this);
    if (FallingFigures) {
        for (int i = 0; i < FallingFigures->Count(); ++i)
            View->PutFigure(FallingFigures->Items(i));
    }
    BuildGhost();
}

void TGlass::BuildGhost()
{
    // Cleared before any of the early returns, so that a ghost switched off or no longer possible
    // does not linger from the last build.
    m_ghost.clear();
    // A game that is over keeps its last figure in the view, but it will never land.
    if (!m_view.Ghost || !View || !FallingFigures || GameState == gsStopped)
        return;
    for (int i = 0; i < FallingFigures->Count(); ++i) {
        const std::optional<TFig> landing = LandingOf(i);
        if (!landing)
            continue;
        // WantedComposition turns the column and row of a ghost cell into an index without
        // checking them, so only cells on the board may enter m_ghost.
        for (const TFigPoint &point : landing->Points) {
            const int column = landing->X + point.X;
            const int row = landing->Y + point.Y;
            // Where a figure is in the view already, it shows itself; above the top nothing
            // is drawn.
            if (point.Cell.Value() > 0 && View->GetCell(column, row) == 0)
                m_ghost.push_back({column, row, point.Cell.Value()});
        }
    }
}

// The colour-blind setting replaces only the full-colour tiles; with any other TileBase the
// setting has no effect.
int TGlass::DrawnTileBase() const
{
    if (TileBase == FullColourTileBase && m_view.Tiles == TTileSet::ColourBlind)
        return ColourBlindTileBase;
    return TileBase;
}

void TGlass::PrepareBuffer(QPixmap &buffer, const TPaintBox &box, const TSvgPicture *background)
{
    const qreal ratio = box.PixelRatio();
    const QSize pixels = box.FramePixels();
    // The pixmap is kept from frame to frame and allocated again only when the box's pixel size or
    // its ratio changes.
    if (buffer.size() != pixels || buffer.devicePixelRatio() != ratio) {
        buffer = QPixmap(pixels);
        buffer.setDevicePixelRatio(ratio);
    }
    QPainter painter(&buffer);
    if (background && !background->IsNull()) {
        // Rendered for exactly the buffer's pixels, so it is laid down without any scaling.
        painter.drawPixmap(QPointF(0, 0), background->Rendered(pixels, ratio));
    } else {
        // The painter works in device-independent units, so the pixel size is divided by the
        // ratio: 300 pixels at a ratio of 1.5 are filled as 200 units.
        painter.fillRect(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio), Qt::black);
    }
}

// Compares everything but the values of the cells. When it holds, both compositions have the same
// columns and rows, so ChangedArea may compare their cells index by index.
bool TGlass::TComposition::SameGround(const TComposition &other) const
{
    return Columns == other.Columns && Cells.size() == other.Cells.size() && Tiles == other.Tiles
           && Background == other.Background && TileBase == other.TileBase && Pixels == other.Pixels
           && Ratio == other.Ratio;
}

// Describes the frame to be drawn without drawing it, so that it can be compared with what a
// buffer holds. It needs a bound GlassBox, which PaintGlass has checked.
TGlass::TComposition TGlass::WantedComposition() const
{
    TComposition wanted;
    wanted.Pixels = GlassBox->FramePixels();
    wanted.Ratio = GlassBox->PixelRatio();
    wanted.Tiles = Tiles;
    wanted.Background = Background;
    wanted.TileBase = DrawnTileBase();
    if (View) {
        wanted.Columns = View->Width;
        wanted.Cells.reserve(static_cast<std::size_t>(View->Width * View->Height));
        // Cells are stored column by column, the cell at column * Height + row: on a board 20 rows
        // high, column 3 and row 5 give index 65. The ghost loop below and ChangedArea depend on
        // this order.
        for (int column = 0; column < View->Width; ++column) {
            for (int row = 0; row < View->Height; ++row)
                wanted.Cells.push_back(View->GetCell(column, row));
        }
        if (m_view.Ghost) {
            // Ghost cells are entered as negative numbers, so a ghost of tile 4 (-4) differs from
            // a real tile 4 and the cell is redrawn when one turns into the other.
            for (const TGhostCell &ghost : m_ghost)
                wanted.Cells[static_cast<std::size_t>(ghost.Column * View->Height + ghost.Row)]
                    = -ghost.Tile;
        }
    }
    return wanted;
}

// Gives the rectangle, in device-independent units, around all cells that differ between the
// wanted frame and the one held in the buffer. It is empty when none differ, and the whole frame
// when the two cannot be compared cell by cell.
QRect TGlass::ChangedArea(const TComposition &wanted,
                          const QPixmap &buffer,
                          const TComposition &held) const
{
    if (buffer.isNull() || !wanted.SameGround(held) || !Tiles || wanted.Columns <= 0)
        return QRect(QPoint(0, 0), GlassBox->FrameSize());
    const int rows = static_cast<int>(wanted.Cells.size()) / wanted.Columns;
    QRect changed;
    for (std::size_t i = 0; i < wanted.Cells.size(); ++i) {
        if (wanted.Cells[i] == held.Cells[i])
            continue;
        const int column = static_cast<int>(i) / rows;
        const int row = static_cast<int>(i) % rows;
        // The union may take in unchanged cells too. With 16 by 16 tiles, changes at column 2, row
        // 3 and column 4, row 5 give a square of 48 units starting at (32, 48).
        changed |= QRect(column * Tiles->Width(),
                         row * Tiles->Height(),
                         Tiles->Width(),
                         Tiles->Height());
    }
    return changed;
}

void TGlass::SetView(const TViewSettings &view)
{
    if (view == m_view)
        return;
    const bool tilesChanged = view.Tiles != m_view.Tiles;
    const bool ghostChanged = view.Ghost != m_view.Ghost;
    // Must be set before BuildGhost, which reads the new ghost setting from it.
    m_view = view;
    if (ghostChanged)
        BuildGhost();
    // The frame on the screen was drawn the other way: compose the whole of it again.
    m_composed = TComposition{};
    // The spare frame's description is reset as well; otherwise the next paint would take its
    // cells for up to date and keep tiles drawn with the old settings.
    m_spareComposed = TComposition{};
    if (GlassBox && Tiles)
        PaintGlass();
    // The ghost does not appear in the box of the next figure, so that box is drawn again only for
    // a change of tiles.
    if (tilesChanged && NextBox && Tiles) {
        RenderNext();
        ShowNext();
    }
}

void TGlass::PaintGlass()
{
    // Cleared even when there is no box to paint on, since FrameTick stops the timer only once it
    // finds this flag unset. Painting uses the view as it stands, so code that changes the board
    // must call BuildView first.
    m_framePending = false;
    if (!GlassBox)
        return;
    if (Tiles && !View)
        BuildView();
    TComposition wanted = WantedComposition();
    const QRect changed = ChangedArea(wanted, GlassBuffer, m_composed);
    if (changed.isEmpty()) {
        // The frame on the screen is this one already.
        GlassBox->Show(GlassBuffer, changed);
        return;
    }
    // The spare frame is the one before the frame shown: only where it differs from the new
    // one is it drawn again, when its cells can be.
    std::swap(GlassBuffer, m_spareGlassBuffer);
    // Buffers and descriptions are swapped together, so that m_composed keeps describing
    // GlassBuffer.
    std::swap(m_composed, m_spareComposed);
    // The spare frame is one step older than the one on the screen. If a single cell moves from
    // row 5 to 6 and now to 7, the screen changes in rows 6 and 7, but the spare buffer needs rows
    // 5 to 7 redrawn.
    const QRect stale = ChangedArea(wanted, GlassBuffer, m_composed);
    // Without tiles ChangedArea returns the whole frame, so the first test also keeps
    // CellsOnWholePixels from using a null Tiles.
    if (stale != QRect(QPoint(0, 0), GlassBox->FrameSize()) && CellsOnWholePixels(wanted)) {
        RedrawArea(stale);
    } else {
        PrepareBuffer(GlassBuffer, *GlassBox, Background);
        QPainter painter(&GlassBuffer);
        DrawCells(painter);
    }
    m_composed = std::move(wanted);
    // The box is given the difference from the frame it showed last, not the area redrawn in the
    // buffer.
    GlassBox->Show(GlassBuffer, changed);
}

// Tells whether the edges of all cells fall between pixels. Tiles 16 wide at a ratio of 1.25 take
// 20 pixels, but 17 at 1.5 take 25.5, and a clip along such an edge would cut through a pixel, so
// the frame is then composed as a whole.
bool TGlass::CellsOnWholePixels(const TComposition &composition) const
{
    const qreal width = Tiles->Width() * composition.Ratio;
    const qreal height = Tiles->Height() * composition.Ratio;
    return width == std::floor(width) && height == std::floor(height);
}

void TGlass::RedrawArea(const QRect &area)
{
    // Nothing to redraw means that the spare buffer already holds the wanted frame.
    if (area.isEmpty())
        return;
    QPainter painter(&GlassBuffer);
    // The clip lets the background be laid down at its usual place and full size while the pixels
    // outside the area stay as they are.
    painter.setClipRect(area);
    const qreal ratio = GlassBuffer.devicePixelRatio();
    if (Background && !Background->IsNull())
        painter.drawPixmap(QPointF(0, 0), Background->Rendered(GlassBuffer.size(), ratio));
    else
        painter.fillRect(area, Qt::black);
    DrawCells(painter, area);
}

void TGlass::DrawCells(QPainter &painter, const QRect &area)
{
    if (!Tiles)
        return;
    if (!View)
        BuildView();
    const int tileWidth = Tiles->Width();
    const int tileHeight = Tiles->Height();
    // The columns and rows the area touches; no area means the whole glass.
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = View->Width - 1;
    int lastRow = View->Height - 1;
    if (!area.isNull()) {
        firstColumn = std::max(0, area.left() / tileWidth);
        firstRow = std::max(0, area.top() / tileHeight);
        // QRect's right and bottom are the last units inside the rectangle, so the division gives
        // the last cell touched: an area from 32 with a width of 48 ends at 79, which is column 4
        // with tiles 16 wide.
        lastColumn = std::min(lastColumn, area.right() / tileWidth);
        lastRow = std::min(lastRow, area.bottom() / tileHeight);
    }
    const int base = DrawnTileBase();
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const int tile = View->GetCell(column, row);
            // Zero is an empty cell and tiles count from 1, hence the 1 taken off: tile 1 is drawn
            // with the image at the base itself.
            if (tile != 0)
                Tiles->Draw(painter, column * tileWidth, row * tileHeight, tile + base - 1);
        }
    }
    if (!m_view.Ghost)
        return;
    for (const TGhostCell &ghost : m_ghost) {
        // Ghost cells outside the area are passed over; the others use the same base as the real
        // tiles, moved on by GhostImageBase.
        if (ghost.Column < firstColumn || ghost.Column > lastColumn || ghost.Row < firstRow
            || ghost.Row > lastRow)
            continue;
        Tiles->Draw(painter,
                    ghost.Column * tileWidth,
                    ghost.Row * tileHeight,
                    GhostImageBase + ghost.Tile + base - 1);
    }
}

// Draws into NextBuffer only; ShowNext brings it to the screen. Without a next figure the buffer
// is left with just its background.
void TGlass::RenderNext()
{
    if (!Tiles || !NextBox)
        return;
    PrepareBuffer(NextBuffer, *NextBox, NextBackground);
    if (!NextFigure)
        return;
    // Centre the figure's bounding box, which always holds its origin.
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    for (const TFigPoint &point : NextFigure->Points) {
        minX = std::min(minX, point.X);
        maxX = std::max(maxX, point.X);
        minY = std::min(minY, point.Y);
        maxY = std::max(maxY, point.Y);
    }
    const int tileWidth = Tiles->Width();
    const int tileHeight = Tiles->Height();
    const int cols = maxX - minX + 1;
    const int rows = maxY - minY + 1;
    const QSize size = NextBox->FrameSize();
    // The last term makes up for points left of the origin. For X from -1 to 1, tiles 16 wide and
    // a box of 96, this is 24 + 16 = 40, so the leftmost tile starts at 24 and 24 units stay free
    // on either side.
    const int offX = (size.width() - tileWidth * cols) / 2 - tileWidth * minX;
    const int offY = (size.height() - tileHeight * rows) / 2 - tileHeight * minY;
    const int base = DrawnTileBase();
    QPainter painter(&NextBuffer);
    for (const TFigPoint &point : NextFigure->Points) {
        const int tile = point.Cell.Value();
        if (tile != 0)
            Tiles->Draw(painter,
                        point.X * tileWidth + offX,
                        point.Y * tileHeight + offY,
                        tile + base - 1);
    }
}

void TGlass::ShowNext()
{
    if (NextBox && !NextBuffer.isNull())
        NextBox->Show(NextBuffer);
}

void TGlass::NextChanged(TGameGlass *)
{
    RenderNext();
    ShowNext();
}

// Limits how often the glass is drawn: the first change is shown at once and starts the timer, and
// changes reported while it runs only set the flag, to be drawn together by the next FrameTick.
void TGlass::GlassChanged(TGameGlass *)
{
    if (m_frameTimer.Enabled()) {
        m_framePending = true;
        return;
    }
    BuildView();
    PaintGlass();
    m_frameTimer.SetEnabled(true);
}

void TGlass::FrameTick()
{
    if (!m_framePending) {
        // A whole frame without a change: the next one is drawn at once again.
        m_frameTimer.SetEnabled(false);
        return;
    }
    // The timer stays on after drawing, so a steady run of changes gets one frame per tick;
    // PaintGlass has unset the flag for the next round.
    BuildView();
    PaintGlass();
}

void TGlass::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TGlass", false))
        return;
    try {
        TGameGlass::Load(stream, version);
    } catch (...) {
        // A load that fails partway may have altered the game already, so the view is rebuilt to
        // match what is there before the exception goes on to the caller.
        BuildView();
        throw;
    }
    BuildView();
}

void TGlass::AssignGame(const TGameGlass &source)
{
    TGameGlass::AssignGame(source);
    // The view is not part of the copied game and has to be rebuilt from it; showing it is left to
    // a later paint.
    BuildView();
}

void TGlass::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TGlass", true))
        return;
    // Only the game itself is written. The view and the ghost are derived from it, and Load builds
    // them again.
    TGameGlass::Save(stream, version);
}

} // namespace zorblet
