#include "ui/tiles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <array>

namespace zorblet {

namespace {

// Faces of the plain set (images 1 to 8) and of the full-colour set (9 to 16), by tile value.
constexpr std::array<QRgb, 8> PlainFaces{
    qRgb(255, 0, 0),
    qRgb(0, 0, 255),
    qRgb(255, 0, 255),
    qRgb(0, 255, 255),
    qRgb(0, 255, 0),
    qRgb(255, 255, 0),
    qRgb(192, 192, 192),
    qRgb(177, 177, 177),
};
constexpr std::array<QRgb, 8> FullColourFaces{
    qRgb(216, 28, 38),
    qRgb(216, 28, 147),
    qRgb(216, 130, 28),
    qRgb(28, 216, 94),
    qRgb(28, 214, 216),
    qRgb(255, 240, 71),
    qRgb(255, 174, 227),
    qRgb(177, 177, 177),
};

// A raised square: light along the top and left, dark along the bottom and right, the face
// shaded a little from top to bottom.
void DrawBevelled(QPainter &painter, QColor face, int bevel)
{
    const int s = TileSize;
    QLinearGradient shade(0, bevel, 0, s - bevel);
    shade.setColorAt(0, face.lighter(112));
    shade.setColorAt(0.5, face);
    shade.setColorAt(1, face.darker(108));
    painter.fillRect(0, 0, s, s, face);
    painter.fillRect(bevel, bevel, s - 2 * bevel, s - 2 * bevel, shade);
    const QPolygon top({{0, 0}, {s, 0}, {s - bevel, bevel}, {bevel, bevel}});
    const QPolygon left({{0, 0}, {bevel, bevel}, {bevel, s - bevel}, {0, s}});
    const QPolygon bottom({{0, s}, {bevel, s - bevel}, {s - bevel, s - bevel}, {s, s}});
    const QPolygon right({{s, 0}, {s, s}, {s - bevel, s - bevel}, {s - bevel, bevel}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(face.lighter(165));
    painter.drawPolygon(top);
    painter.setBrush(face.lighter(135));
    painter.drawPolygon(left);
    painter.setBrush(face.darker(175));
    painter.drawPolygon(bottom);
    painter.setBrush(face.darker(140));
    painter.drawPolygon(right);
}

void DrawTile(QPainter &painter, int index)
{
    if (index == 0) {
        painter.fillRect(0, 0, TileSize, TileSize, Qt::black);
        return;
    }
    const QColor face = TileColour(index);
    if (index < FullColourTileBase && index != 8) {
        // Flat squares with a dark seam, so neighbouring cells of one colour stay apart.
        painter.fillRect(0, 0, TileSize, TileSize, Qt::black);
        painter.fillRect(0, 0, TileSize - 1, TileSize - 1, face);
        return;
    }
    DrawBevelled(painter, face, index < FullColourTileBase ? 2 : 3);
}

} // namespace

QColor TileColour(int index)
{
    if (index >= 1 && index < FullColourTileBase)
        return QColor::fromRgb(PlainFaces[static_cast<std::size_t>(index - 1)]);
    if (index >= FullColourTileBase && index < TileCount)
        return QColor::fromRgb(
            FullColourFaces[static_cast<std::size_t>(index - FullColourTileBase)]);
    return Qt::black;
}

TImageList MakeTileList()
{
    return TImageList(TileSize, TileSize, TileCount, DrawTile);
}

} // namespace zorblet
