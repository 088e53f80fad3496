// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A box that shows a picture composed elsewhere. Its owner copies each finished frame into it
// with Show; the box paints the last frame whenever the window system asks, after giving its
// OnPaint handler the chance to copy a fresh one.

#include "ui/zoom.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace zorblet {

class TPaintBox : public QWidget, public TZoomable
{
public:
    explicit TPaintBox(QWidget *parent = nullptr);

    std::function<void(TPaintBox *sender)> OnPaint;

    // Copies a finished frame to the screen: the box repaints at once the part that differs
    // from the frame it showed, the whole box unless told; nothing when the part is empty.
    // The part is in the frame's own coordinates, the designed ones.
    void Show(const QPixmap &frame) { Show(frame, rect()); }
    void Show(const QPixmap &frame, const QRect &changed);
    const QPixmap &Shown() const { return m_frame; }
    // How many frames were copied in; tests use it to see that nothing was drawn.
    int ShowCount() const { return m_showCount; }

    // The ratio frames for this box are composed at: the screen's, unless a test or benchmark
    // sets one, times the zoom. A frame has the box's size in device pixels, so it is copied
    // to the screen pixel for pixel, and its coordinates are the designed ones.
    qreal PixelRatio() const;
    void SetPixelRatio(qreal ratio) { m_pixelRatio = ratio; }
    // The size of a frame in device pixels, and in its own, designed, coordinates.
    QSize FramePixels() const;
    QSize FrameSize() const;

    void SetZoom(qreal zoom) override;
    qreal Zoom() const override { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_frame;
    int m_showCount = 0;
    qreal m_pixelRatio = 0;
    qreal m_zoom = 1;
    bool m_painting = false;
};

} // namespace zorblet
