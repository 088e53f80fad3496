#include "ui/image_list.h"

#include <QPainter>

namespace zorblet {

TImageList::TImageList(int width, int height, int count, TDrawImage draw)
    : m_width(width)
    , m_height(height)
    , m_count(count)
    , m_draw(std::move(draw))
{}

const std::vector<QPixmap> &TImageList::ImagesAt(qreal devicePixelRatio) const
{
    auto found = m_rendered.find(devicePixelRatio);
    if (found != m_rendered.end())
        return found->second;
    std::vector<QPixmap> images;
    images.reserve(static_cast<std::size_t>(m_count));
    const QSize pixels(qRound(m_width * devicePixelRatio), qRound(m_height * devicePixelRatio));
    for (int i = 0; i < m_count; ++i) {
        QPixmap image(pixels);
        image.setDevicePixelRatio(devicePixelRatio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        m_draw(painter, i);
        painter.end();
        images.push_back(image);
    }
    return m_rendered.emplace(devicePixelRatio, std::move(images)).first->second;
}

const QPixmap &TImageList::Image(int index, qreal devicePixelRatio) const
{
    static const QPixmap none;
    if (index < 0 || index >= m_count)
        return none;
    return ImagesAt(devicePixelRatio)[static_cast<std::size_t>(index)];
}

void TImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    const QPixmap &image = Image(index, painter.device()->devicePixelRatioF());
    if (!image.isNull())
        painter.drawPixmap(x, y, image);
}

} // namespace zorblet
