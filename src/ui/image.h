// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture on a window: drawn from an SVG picture at the screen's pixel ratio, so it stays
// sharp at any scaling, and clickable.

#include "ui/zoom.h"

#include <QWidget>

#include <functional>

namespace zorblet {

class TSvgPicture;

class TImage : public QWidget, public TZoomable
{
public:
    explicit TImage(QWidget *parent = nullptr);

    // The picture is not owned.
    void SetPicture(const TSvgPicture *picture);
    const TSvgPicture *Picture() const { return m_picture; }
    // Stretch draws the picture over the whole image; otherwise it is centred at its own size.
    void SetStretch(bool stretch);

    std::function<void(TImage *sender)> OnClick;

    // A picture that is not stretched is shown at its own size times the zoom.
    void SetZoom(qreal zoom) override;
    qreal Zoom() const override { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const TSvgPicture *m_picture = nullptr;
    bool m_stretch = false;
    qreal m_zoom = 1;
};

} // namespace zorblet
