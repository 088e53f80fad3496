#include "ui/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zorblet {

TSvgPicture::TSvgPicture(const QString &fileName)
    : TSvgPicture(fileName, {})
{}

TSvgPicture::TSvgPicture(const QString &fileName, const QByteArray &svg)
    : m_fileName(fileName)
    , m_svg(svg)
{}

std::unique_ptr<TSvgPicture> TSvgPicture::FromData(const QByteArray &svg)
{
    return std::unique_ptr<TSvgPicture>(new TSvgPicture(QString(), svg));
}

TSvgPicture::~TSvgPicture() = default;

QSvgRenderer &TSvgPicture::Renderer() const
{
    if (!m_renderer) {
        m_renderer = m_fileName.isEmpty() ? std::make_unique<QSvgRenderer>(m_svg)
                                          : std::make_unique<QSvgRenderer>(m_fileName);
        if (!m_read) {
            m_read = true;
            m_size = m_renderer->isValid() ? m_renderer->defaultSize() : QSize();
        }
    }
    return *m_renderer;
}

QSize TSvgPicture::Size() const
{
    if (!m_read)
        Renderer();
    return m_size;
}

bool TSvgPicture::IsNull() const
{
    // An invalid file has no size.
    return Size().isEmpty();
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
        Renderer().render(&painter, QRectF(QPointF(0, 0), QSizeF(m_size)));
        // The parsed document is read again only for another pixel ratio, which is rare.
        painter.end();
        m_renderer.reset();
    }
    return m_rendered.emplace(devicePixelRatio, pixmap).first->second;
}

} // namespace zorblet
