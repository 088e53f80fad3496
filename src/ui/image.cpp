// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/image.h"

#include "ui/svg_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace zorblet {

// Shows a borrowed SVG picture in a widget. The setters only store state and ask for a repaint;
// paintEvent then has the picture rendered to exactly the device pixels it will cover.
TImage::TImage(QWidget *parent)
    : QWidget(parent)
{}

void TImage::SetPicture(const TSvgPicture *picture)
{
    m_picture = picture;
    update();
}

void TImage::SetStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TImage::SetZoom(qreal zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!m_picture || m_picture->IsNull())
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Rendered for the size it is shown at, not scaled from another size.
    const QSizeF shown = m_stretch ? QSizeF(size()) : QSizeF(m_picture->Size()) * m_zoom;
    // At zoom 2 and ratio 1.5, a 100 × 40 picture is shown at 200 × 80 and rendered at 300 × 120
    // pixels.
    const QSize pixels = (shown * ratio).toSize();
    const QPixmap &pixmap = m_picture->Rendered(pixels, ratio);
    if (m_stretch) {
        painter.drawPixmap(QPointF(0, 0), pixmap);
        return;
    }
    // A picture larger than the widget gets a negative offset, so it stays centred and loses its
    // edges.
    painter.drawPixmap((width() - qRound(shown.width())) / 2,
                       (height() - qRound(shown.height())) / 2,
                       pixmap);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the image before release is no click.
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick(this);
    QWidget::mouseReleaseEvent(event);
}

} // namespace zorblet
