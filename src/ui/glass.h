#pragma once

// A game glass that shows itself: the grid and the falling figures, and the next figure, each
// composed off-screen over its background and copied to its box in one piece, so a box never
// shows a half-drawn frame.

#include "model/game_glass.h"

#include <QPixmap>

#include <memory>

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

    void NewGame(int figureCount, int cols, int rows, std::int8_t gameType, std::int8_t gameLevel);
    void Start();
    // The player's commands: they act, and redraw, only while the game runs.
    void Drop(int index);
    void Turn(int index, int quarterTurns);
    void Shift(int index, int dx, int dy);

    void BuildView();
    void PaintGlass();
    void DrawCells(QPainter &painter);
    void RenderNext();
    void ShowNext();
    void NextChanged(TGameGlass *sender);
    void GlassChanged(TGameGlass *sender);

    // Loading also rebuilds the view; nothing is painted until the next change or paint.
    void Load(TStream &stream, int version) override;
    void Save(TStream &stream, int version) const override;

    std::unique_ptr<TStatGlass> View;
    QPixmap GlassBuffer;
    QPixmap NextBuffer;
    TPaintBox *GlassBox = nullptr;
    TPaintBox *NextBox = nullptr;
    const TImageList *Tiles = nullptr;
    const TSvgPicture *Background = nullptr;
    const TSvgPicture *NextBackground = nullptr;

private:
    // Makes the buffer the box's size at the box's pixel ratio, and lays the background (or
    // black, without one) over it.
    void PrepareBuffer(QPixmap &buffer, const TPaintBox &box, const TSvgPicture *background);
};

} // namespace zorblet
