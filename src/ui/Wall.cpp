// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Wall.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace zorblet {

namespace {

// Keeps the painter's state around a piece of drawing that changes it, however that drawing
// ends.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter &painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

// The rectangle with `by` pixels taken off every side; a null rectangle once nothing is left.
// Widths set by hand can be anything up to the largest int, so the sum is taken in 64 bits.
QRect Shrunk(const QRect &rect, qint64 by)
{
    if (2 * by >= rect.width() || 2 * by >= rect.height())
        return {};
    const int side = int(by);
    return rect.adjusted(side, side, -side, -side);
}

// A classic 3D bevel around the inside of `rect`, `width` one-pixel rings from the outside in:
// light from the top left and dark to the bottom right when raised, the other way round when
// lowered. The corners top right and bottom left go to the dark side. `rect` is left as the
// area inside the bevel.
void DrawBevel(QPainter &painter, QRect &rect, TBevelCut cut, int width, const QPalette &palette)
{
    if (cut == bvNone)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor &topLeft = cut == bvRaised ? light : dark;
    const QColor &bottomRight = cut == bvRaised ? dark : light;
    for (int ring = 0; ring < width && !rect.isEmpty(); ++ring) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        rect = Shrunk(rect, 1);
    }
}

} // namespace

TWallpaper::TWallpaper(QWidget *parent)
    : QWidget(parent)
{}

void TWallpaper::SetBevelInner(TBevelCut cut)
{
    if (cut == m_bevelInner)
        return;
    m_bevelInner = cut;
    update();
}

void TWallpaper::SetBevelOuter(TBevelCut cut)
{
    if (cut == m_bevelOuter)
        return;
    m_bevelOuter = cut;
    update();
}

void TWallpaper::SetBevelWidth(int width)
{
    width = std::max(width, 1);
    if (width == m_bevelWidth)
        return;
    m_bevelWidth = width;
    update();
}

void TWallpaper::SetBorderWidth(int width)
{
    width = std::max(width, 0);
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    update();
}

void TWallpaper::SetWallpaper(const QPixmap &picture)
{
    m_wallpaper = picture;
    WallpaperChanged();
}

void TWallpaper::WallpaperChanged()
{
    update();
}

void TWallpaper::SetZoom(qreal zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
}

int TWallpaper::ZoomedBevelWidth() const
{
    return m_zoom == 1 ? m_bevelWidth : std::max(1, ScaledLength(m_bevelWidth, m_zoom));
}

int TWallpaper::ZoomedBorderWidth() const
{
    return m_zoom == 1 ? m_borderWidth : ScaledLength(m_borderWidth, m_zoom);
}

qint64 TWallpaper::Inset() const
{
    qint64 inset = ZoomedBorderWidth();
    if (m_bevelOuter != bvNone)
        inset += ZoomedBevelWidth();
    if (m_bevelInner != bvNone)
        inset += ZoomedBevelWidth();
    return inset;
}

void TWallpaper::Paint(QPainter &painter)
{
    m_lastTileCount = 0;

    QRect face = rect();
    painter.fillRect(face, palette().window());
    DrawBevel(painter, face, m_bevelOuter, ZoomedBevelWidth(), palette());
    face = Shrunk(face, ZoomedBorderWidth());
    DrawBevel(painter, face, m_bevelInner, ZoomedBevelWidth(), palette());

    // Steps between copies in device-independent pixels, rounded down so that neighbouring
    // copies of a picture with a fractional size overlap rather than leave a gap.
    const QSizeF pictureSize = m_wallpaper.deviceIndependentSize();
    const int pictureWidth = int(pictureSize.width());
    const int pictureHeight = int(pictureSize.height());
    if (m_wallpaper.isNull() || pictureWidth <= 0 || pictureHeight <= 0)
        return;

    const qint64 inset = Inset();
    const qint64 innerWidth = qint64(width()) - 2 * inset;
    const qint64 innerHeight = qint64(height()) - 2 * inset;
    // With no room inside the bevels no copy could show.
    if (innerWidth <= 0 || innerHeight <= 0)
        return;
    const int side = static_cast<int>(inset);
    const QRect inner(side, side, static_cast<int>(innerWidth), static_cast<int>(innerHeight));

    const PainterStateGuard guard(painter);
    painter.setClipRect(inner, Qt::IntersectClip);
    // One column and one row more than fit completely: they are cut at the inner edges, and
    // when the panel is an exact multiple of the picture they fall outside and are clipped.
    const int columns = static_cast<int>(innerWidth / pictureWidth);
    const int rows = static_cast<int>(innerHeight / pictureHeight);
    for (int column = 0; column <= columns; ++column) {
        for (int row = 0; row <= rows; ++row) {
            painter.drawPixmap(QPoint(inner.left() + column * pictureWidth,
                                      inner.top() + row * pictureHeight),
                               m_wallpaper);
            ++m_lastTileCount;
        }
    }
}

void TWallpaper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Paint(painter);
}

} // namespace zorblet
