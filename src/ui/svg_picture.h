// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture from an SVG file, rendered at the device pixel ratio it is shown at. The file is
// read only when the picture is first asked about, so that pictures nobody looks at cost
// neither start-up time nor memory.

#include <QPixmap>
#include <QString>

#include <map>
#include <memory>
#include <tuple>

class QSvgRenderer;

namespace zorblet {

class TSvgPicture
{
public:
    explicit TSvgPicture(const QString &fileName);
    // A picture from SVG text made by the program itself.
    static std::unique_ptr<TSvgPicture> FromData(const QByteArray &svg);
    ~TSvgPicture();
    TSvgPicture(const TSvgPicture &) = delete;
    TSvgPicture &operator=(const TSvgPicture &) = delete;

    bool IsNull() const;
    // The picture's own size in logical pixels.
    QSize Size() const;
    // The whole picture at its own size, for the device pixel ratio; cached.
    const QPixmap &Pixmap(qreal devicePixelRatio) const;
    // The whole picture stretched over exactly this many device pixels, marked with the device
    // pixel ratio: rendered at the size it is shown at, so it is never scaled afterwards. The
    // last few sizes asked for are kept.
    const QPixmap &Rendered(QSize pixels, qreal devicePixelRatio) const;

private:
    TSvgPicture(const QString &fileName, const QByteArray &svg);
    // The renderer, made when a size or a picture is asked for and dropped once the picture
    // is rendered.
    QSvgRenderer &Renderer() const;

    QString m_fileName;
    QByteArray m_svg;
    mutable std::unique_ptr<QSvgRenderer> m_renderer;
    mutable bool m_read = false;
    mutable QSize m_size;
    mutable std::map<qreal, QPixmap> m_rendered;
    mutable std::map<std::tuple<int, int, qreal>, QPixmap> m_renderedBySize;
};

} // namespace zorblet
