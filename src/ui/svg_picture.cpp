// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zorblet {

// Parses an SVG document on first need and turns it into pixmaps, which are cached. Size, IsNull
// and both drawing methods go through Renderer, which creates the parser when there is none and
// notes the document's size the first time. The state is mutable because all this happens in const
// methods.
TSvgPicture::TSvgPicture(const QString &fileName)
    : TSvgPicture(fileName, {})
{}

TSvgPicture::TSvgPicture(const QString &fileName, const QByteArray &svg)
    : m_fileName(fileName)
    , m_svg(svg)
{}

// The constructor is private, so std::make_unique could not call it. The empty file name makes
// Renderer parse m_svg.
std::unique_ptr<TSvgPicture> TSvgPicture::FromData(const QByteArray &svg)
{
    return std::unique_ptr<TSvgPicture>(new TSvgPicture(QString(), svg));
}

// Defined here, where QSvgRenderer is a complete type, as the unique_ptr needs to delete it.
TSvgPicture::~TSvgPicture() = default;

QSvgRenderer &TSvgPicture::Renderer() const
{
    if (!m_renderer) {
        m_renderer = m_fileName.isEmpty() ? std::make_unique<QSvgRenderer>(m_svg)
                                          : std::make_unique<QSvgRenderer>(m_fileName);
        // The size outlives the renderer, so asking for it after Pixmap has dropped the renderer
        // does not parse the document again.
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
        // A 10 by 20 picture at ratio 1.5 gets 15 by 30 pixels. With the ratio set before
        // painting, the painter works in logical units, hence the plain m_size below.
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

const QPixmap &TSvgPicture::Rendered(QSize pixels, qreal devicePixelRatio) const
{
    // A window resized in fit mode passes through many sizes and stays at one.
    constexpr std::size_t mostKept = 8;
    const auto key = std::make_tuple(pixels.width(), pixels.height(), devicePixelRatio);
    auto found = m_renderedBySize.find(key);
    if (found != m_renderedBySize.end())
        return found->second;
    // The ninth distinct key empties the whole cache, so a reference returned earlier may dangle
    // after a later call.
    if (m_renderedBySize.size() >= mostKept)
        m_renderedBySize.clear();
    QPixmap pixmap;
    if (!IsNull() && !pixels.isEmpty()) {
        pixmap = QPixmap(pixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        Renderer().render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        painter.end();
        // Set after painting, unlike in Pixmap: the target rectangle above is in device pixels,
        // and an earlier ratio would have scaled it again.
        pixmap.setDevicePixelRatio(devicePixelRatio);
    }
    return m_renderedBySize.emplace(key, pixmap).first->second;
}

} // namespace zorblet
