// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/image_list.h"

#include <QPainter>

#include <cmath>

namespace zorblet {

namespace {

// Beyond this many sizes kept, the oldest ratios are dropped: a window resized in fit mode
// passes through many scales and keeps only the one it stays at.
constexpr std::size_t MostSizesKept = 16;

// Halves round away from zero: 25 at ratio 1.5 is 37.5 and gives 38.
int DevicePixel(int logical, qreal ratio)
{
    return static_cast<int>(std::lround(logical * ratio));
}

} // namespace

TImageList::TImageList(int width, int height, int count, TDrawImage draw)
    : m_width(width)
    , m_height(height)
    , m_count(count)
    , m_draw(std::move(draw))
{}

std::vector<QPixmap> TImageList::Render(QSize pixels, qreal devicePixelRatio) const
{
    std::vector<QPixmap> images;
    images.reserve(static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i) {
        QPixmap image(pixels);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The callback draws in m_width × m_height units whatever the pixel size: a width of 25
        // rendered to 37 pixels is scaled by 1.48.
        painter.scale(qreal(pixels.width()) / m_width, qreal(pixels.height()) / m_height);
        m_draw(painter, i);
        painter.end();
        // Set only after painting: a painter opened on a pixmap that already had the ratio would
        // apply it on top of the scale above.
        image.setDevicePixelRatio(devicePixelRatio);
        images.push_back(image);
    }
    return images;
}

const std::vector<QPixmap> &TImageList::ImagesAt(qreal devicePixelRatio) const
{
    auto found = m_rendered.find(devicePixelRatio);
    if (found != m_rendered.end())
        return found->second;
    const QSize pixels(DevicePixel(m_width, devicePixelRatio),
                       DevicePixel(m_height, devicePixelRatio));
    return m_rendered.emplace(devicePixelRatio, Render(pixels, devicePixelRatio)).first->second;
}

const std::vector<QPixmap> &TImageList::ImagesOfSize(QSize pixels, qreal devicePixelRatio) const
{
    const auto key = std::make_tuple(pixels.width(), pixels.height(), devicePixelRatio);
    auto found = m_renderedBySize.find(key);
    if (found != m_renderedBySize.end())
        return found->second;
    // The whole map is emptied, so a reference returned earlier must not be kept across a call
    // that renders a new size.
    if (m_renderedBySize.size() >= MostSizesKept)
        m_renderedBySize.clear();
    return m_renderedBySize.emplace(key, Render(pixels, devicePixelRatio)).first->second;
}

const QPixmap &TImageList::Image(int index, qreal devicePixelRatio) const
{
    // Static, so that the reference returned for a bad index stays valid.
    static const QPixmap none;
    if (index < 0 || index >= m_count)
        return none;
    return ImagesAt(devicePixelRatio)[static_cast<std::size_t>(index)];
}

void TImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    if (index < 0 || index >= m_count)
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int left = DevicePixel(x, ratio);
    const int top = DevicePixel(y, ratio);
    // The size is the distance between two rounded edges, so neighbours share an edge. With width
    // 25 at ratio 1.5, the image at x = 0 covers pixels 0 to 38 and the one at x = 25 covers 38 to
    // 75: 38 pixels wide, then 37.
    const QSize pixels(DevicePixel(x + m_width, ratio) - left,
                       DevicePixel(y + m_height, ratio) - top);
    const QPixmap &image = pixels == QSize(DevicePixel(m_width, ratio), DevicePixel(m_height, ratio))
                               ? ImagesAt(ratio)[static_cast<std::size_t>(index)]
                               : ImagesOfSize(pixels, ratio)[static_cast<std::size_t>(index)];
    // The painter multiplies positions by the ratio, so a rounded edge is divided back first:
    // pixel 38 at ratio 1.5 is drawn at 25.33.
    if (left == x * ratio && top == y * ratio)
        painter.drawPixmap(x, y, image);
    else
        painter.drawPixmap(QPointF(left / ratio, top / ratio), image);
}

} // namespace zorblet
