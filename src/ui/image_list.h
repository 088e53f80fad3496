// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A list of equal-sized images drawn in code, rendered on demand at each device pixel ratio
// they are shown at, so they stay sharp on HiDPI screens.

#include <QPixmap>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

class QPainter;

namespace zorblet {

class TImageList
{
public:
    // draw paints image index into a painter whose coordinates are width × height logical
    // pixels.
    using TDrawImage = std::function<void(QPainter &painter, int index)>;

    TImageList(int width, int height, int count, TDrawImage draw);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return m_count; }

    // The image rendered for the device pixel ratio; a null pixmap for an index out of range.
    const QPixmap &Image(int index, qreal devicePixelRatio) const;
    // Draws image index with its top-left at (x, y), at the painter device's pixel ratio. Its
    // edges fall on whole device pixels: at a ratio that makes an image a fractional number of
    // pixels wide, neighbouring images are a pixel wider or narrower, each drawn at its own
    // size, so that they touch with no seam and no blurred edge.
    void Draw(QPainter &painter, int x, int y, int index) const;

private:
    const std::vector<QPixmap> &ImagesAt(qreal devicePixelRatio) const;
    // The images drawn to fill exactly this many device pixels, for the ratio.
    const std::vector<QPixmap> &ImagesOfSize(QSize pixels, qreal devicePixelRatio) const;
    std::vector<QPixmap> Render(QSize pixels, qreal devicePixelRatio) const;

    int m_width;
    int m_height;
    int m_count;
    TDrawImage m_draw;
    mutable std::map<qreal, std::vector<QPixmap>> m_rendered;
    mutable std::map<std::tuple<int, int, qreal>, std::vector<QPixmap>> m_renderedBySize;
};

} // namespace zorblet
