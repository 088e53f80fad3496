#include "ui/paint_box.h"

#include <QPainter>

namespace zorblet {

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
    if (!m_painting && !changed.isEmpty())
        update(changed);
}

qreal TPaintBox::PixelRatio() const
{
    return m_pixelRatio > 0 ? m_pixelRatio : devicePixelRatioF();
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
    else
        painter.drawPixmap(0, 0, m_frame);
}

} // namespace zorblet
