#include "ui/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zorblet {

TSvgPicture::TSvgPicture(const QString &fileName)
    : TSvgPicture(std::make_unique<QSvgRenderer>(fileName))
{}

TSvgPicture::TSvgPicture(std::unique_ptr<QSvgRenderer> renderer)
    : m_renderer(std::move(renderer))
    , m_size(m_renderer->isValid() ? m_renderer->defaultSize() : QSize())
{}

std::unique_ptr<TSvgPicture> TSvgPicture::FromData(const QByteArray &svg)
{
    return std::unique_ptr<TSvgPicture>(new TSvgPicture(std::make_unique<QSvgRenderer>(svg)));
}

TSvgPicture::~TSvgPicture() = default;

bool TSvgPicture::IsNull() const
{
    return !m_renderer->isValid() || m_size.isEmpty();
}

const QPixmap &TSvgPicture::Pixmap(qreal devicePixelRatio) const
{
    auto found = m_rendered.find(devicePixelRatio);
    if (found != m_rendered.end())
        return found->second;
    QPixmap pixmap;
    if (!IsNull()) {
        pixmap = QPixmap(qRound(m_size.width() * devicePixelRatio),
                         qRound(m_size.height() * devicePixelRatio));
        pixmap.setDevicePixelRatio(devicePixelRatio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(m_size)));
    }
    return m_rendered.emplace(devicePixelRatio, pixmap).first->second;
}

} // namespace zorblet
