// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tiles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <cmath>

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
// The colour-blind set: Okabe and Ito's colours, which stay apart under protanopia,
// deuteranopia and tritanopia, each near the full-colour face of the same figure, and a light
// grey for a vanishing row.
constexpr std::array<QRgb, 8> ColourBlindFaces{
    qRgb(213, 94, 0),    // vermillion
    qRgb(204, 121, 167), // reddish purple
    qRgb(230, 159, 0),   // orange
    qRgb(0, 158, 115),   // bluish green
    qRgb(86, 180, 233),  // sky blue
    qRgb(240, 228, 66),  // yellow
    qRgb(0, 114, 178),   // blue
    qRgb(238, 238, 238),
};

// A mark's pattern from its five rows, '#' where it is drawn.
constexpr std::uint32_t Pattern(const char (&rows)[MarkGrid * MarkGrid + 1])
{
    std::uint32_t bits = 0;
    for (int i = 0; i < MarkGrid * MarkGrid; ++i) {
        if (rows[i] == '#')
            bits |= std::uint32_t{1} << i;
    }
    return bits;
}

// By tile value; a vanishing row has none.
constexpr std::array<std::uint32_t, 8> Marks{
    Pattern("..#.."
            "..#.."
            "..#.."
            "..#.."
            "..#.."), // line: a bar
    Pattern("....."
            ".###."
            ".###."
            ".###."
            "....."), // L: a dot
    Pattern("#...#"
            ".#.#."
            "..#.."
            ".#.#."
            "#...#"), // mirrored L: a diagonal cross
    Pattern("..#.."
            "..#.."
            "#####"
            "..#.."
            "..#.."), // T: an upright cross
    Pattern("....."
            "#####"
            "....."
            "#####"
            "....."), // skew: two level bars
    Pattern(".#.#."
            ".#.#."
            ".#.#."
            ".#.#."
            ".#.#."), // mirrored skew: two upright bars
    Pattern("#####"
            "#...#"
            "#...#"
            "#...#"
            "#####"), // square: a ring
    0,
};

// The least relative luminance of a ghost outline: a contrast of 3.5 : 1 with the lightest part
// of the glass's background, its dark red top.
constexpr qreal GhostLuminance = 0.25;

// Relative luminance, 0 for black to 1 for white, as contrast ratios are reckoned.
qreal Luminance(QColor colour)
{
    const auto linear = [](qreal c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

// Black or white, whichever stands out more on the face.
QColor MarkColour(QColor face)
{
    const qreal luminance = Luminance(face);
    const qreal onBlack = (luminance + 0.05) / 0.05;
    const qreal onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite ? Qt::black : Qt::white;
}

void DrawMark(QPainter &painter, std::uint32_t mark, QColor face)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QColor colour = MarkColour(face);
    for (int i = 0; i < MarkGrid * MarkGrid; ++i) {
        if ((mark >> i & 1) == 0)
            continue;
        const QRectF square(MarkOffset + i % MarkGrid * MarkSquare,
                            MarkOffset + i / MarkGrid * MarkSquare,
                            MarkSquare,
                            MarkSquare);
        painter.fillRect(DevicePixelRect(square, ratio), colour);
    }
}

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

void DrawGhost(QPainter &painter, int index)
{
    // A ring of 2 pixels, 1 pixel inside the cell, so that neighbouring outlines stay apart.
    constexpr qreal inset = 1;
    constexpr qreal width = 2;
    constexpr qreal outer = TileSize - 2 * inset;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QColor colour = GhostColour(index);
    const QRectF sides[] = {
        {inset, inset, outer, width},
        {inset, TileSize - inset - width, outer, width},
        {inset, inset + width, width, outer - 2 * width},
        {TileSize - inset - width, inset + width, width, outer - 2 * width},
    };
    for (const QRectF &side : sides)
        painter.fillRect(DevicePixelRect(side, ratio), colour);
}

void DrawTile(QPainter &painter, int index)
{
    if (index >= GhostImageBase) {
        DrawGhost(painter, index - GhostImageBase);
        return;
    }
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
    if (index >= ColourBlindTileBase)
        DrawMark(painter, TileMark(index - ColourBlindTileBase + 1), face);
}

} // namespace

QColor TileColour(int index)
{
    if (index >= 1 && index < FullColourTileBase)
        return QColor::fromRgb(PlainFaces[static_cast<std::size_t>(index - 1)]);
    if (index >= FullColourTileBase && index < ColourBlindTileBase)
        return QColor::fromRgb(
            FullColourFaces[static_cast<std::size_t>(index - FullColourTileBase)]);
    if (index >= ColourBlindTileBase && index < TileCount)
        return QColor::fromRgb(
            ColourBlindFaces[static_cast<std::size_t>(index - ColourBlindTileBase)]);
    return Qt::black;
}

std::uint32_t TileMark(int tileValue)
{
    if (tileValue < 1 || tileValue > VanishingTile)
        return 0;
    return Marks[static_cast<std::size_t>(tileValue - 1)];
}

QRectF DevicePixelRect(const QRectF &logical, qreal ratio)
{
    const auto snap = [ratio](qreal v) { return std::round(v * ratio) / ratio; };
    return QRectF(QPointF(snap(logical.left()), snap(logical.top())),
                  QPointF(snap(logical.right()), snap(logical.bottom())));
}

QColor GhostColour(int index)
{
    // Mixed with white, a tenth at a time, until it is light enough.
    const QColor face = TileColour(index);
    QColor tint = face;
    for (int step = 1; step <= 10 && Luminance(tint) < GhostLuminance; ++step) {
        const qreal white = step / 10.0;
        tint = QColor::fromRgbF(face.redF() + (1 - face.redF()) * white,
                                face.greenF() + (1 - face.greenF()) * white,
                                face.blueF() + (1 - face.blueF()) * white);
    }
    return tint;
}

TImageList MakeTileList()
{
    return TImageList(TileSize, TileSize, ImageCount, DrawTile);
}

} // namespace zorblet
