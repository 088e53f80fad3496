// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/paint_box.h"

#include <QPainter>

#include <cmath>

namespace zorblet {

// Keeps the last frame handed to Show and paints it when Qt sends a paint event. Show stores the
// pixmap and schedules an update of the changed part; the drawing itself happens in paintEvent,
// which first lets OnPaint hand in a newer frame.
TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent)
{
    // The frame covers the whole box: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::Show(const QPixmap &frame, const QRect &changed)
{
    m_frame = frame;
    ++m_showCount;
    // During OnPaint the frame just stored is drawn as soon as the handler returns; an update here
    // would schedule a further paint, and so on without end.
    if (m_painting || changed.isEmpty())
        return;
    if (m_zoom == 1) {
        update(changed);
        return;
    }
    // Rounded outwards, so no edge stays stale: at zoom 1.5, a change at x 1 of width 1 spans 1.5
    // to 3 and updates 1 to 3.
    const QRectF scaled(changed.x() * m_zoom,
                        changed.y() * m_zoom,
                        changed.width() * m_zoom,
                        changed.height() * m_zoom);
    update(scaled.toAlignedRect());
}

qreal TPaintBox::PixelRatio() const
{
    return (m_pixelRatio > 0 ? m_pixelRatio : devicePixelRatioF()) * m_zoom;
}

// The zoom is left out because the widget's width already includes it: 300 wide at zoom 1.5 and
// screen ratio 2 gives 600 pixels here, 200 in FrameSize and 3 in PixelRatio.
QSize TPaintBox::FramePixels() const
{
    const qreal ratio = m_pixelRatio > 0 ? m_pixelRatio : devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

QSize TPaintBox::FrameSize() const
{
    return {static_cast<int>(std::lround(width() / m_zoom)),
            static_cast<int>(std::lround(height() / m_zoom))};
}

void TPaintBox::SetZoom(qreal zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    if (OnPaint) {
        m_painting = true;
        OnPaint(this);
        m_painting = false;
    }
    QPainter painter(this);
    if (m_frame.isNull())
        painter.fillRect(rect(), Qt::black);
    else if (m_zoom == 1)
        painter.drawPixmap(0, 0, m_frame);
    else
        // The frame has the box's device pixels: copied one to one, never stretched.
        painter.drawPixmap(QRectF(rect()), m_frame, QRectF(m_frame.rect()));
}

} // namespace zorblet
