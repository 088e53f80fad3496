#include "ui/image.h"

#include "ui/svg_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace zorblet {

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

void TImage::paintEvent(QPaintEvent *)
{
    if (!m_picture || m_picture->IsNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    if (m_stretch) {
        // Rendered for the size it is shown at, not scaled from another size.
        const QPixmap &pixmap = m_picture->Pixmap(ratio);
        painter.drawPixmap(rect(), pixmap);
        return;
    }
    const QSize size = m_picture->Size();
    painter.drawPixmap((width() - size.width()) / 2,
                       (height() - size.height()) / 2,
                       m_picture->Pixmap(ratio));
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick(this);
    QWidget::mouseReleaseEvent(event);
}

} // namespace zorblet
