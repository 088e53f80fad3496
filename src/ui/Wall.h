// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A panel papered with one picture: copies of it are laid side by side over the area inside
// the border and bevels, anchored at that area's top-left corner, and child widgets sit on top.
// The main window uses one as its background, the About dialog one without a picture as its
// frame.

#include "ui/zoom.h"

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace zorblet {

// How a bevel of a panel is cut: flat (not drawn), sunk into the surface or standing out of it.
enum TBevelCut { bvNone, bvLowered, bvRaised };

class TWallpaper : public QWidget, public TZoomable
{
    Q_OBJECT

public:
    // A plain panel: a raised outer bevel one pixel wide, no inner bevel, no border, no picture.
    explicit TWallpaper(QWidget *parent = nullptr);

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    // Each bevel is at least one pixel wide; a bevel that should not show is cut bvNone.
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    // The band of face colour between the outer and the inner bevel; 0 or more pixels.
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

    const QPixmap &Wallpaper() const { return m_wallpaper; }
    // A null picture, or one less than a device-independent pixel wide or high, leaves a plain
    // panel. A picture with a device pixel ratio above 1 is tiled at its device-independent
    // size, so a picture made for a HiDPI screen stays sharp there.
    void SetWallpaper(const QPixmap &picture);

    // Draws the face, the bevels and then the copies of the picture, clipped to the area
    // inside the bevels. The painter is handed back in the state it came in.
    virtual void Paint(QPainter &painter);

    // How many copies of the picture the last Paint drew, those hidden by the clipping
    // included: a whole number of columns and rows, one more of each than fit in completely.
    int LastTileCount() const { return m_lastTileCount; }

    // The bevels and the border are their designed widths times the zoom; the owner gives a
    // picture rendered for the zoom.
    void SetZoom(qreal zoom) override;
    qreal Zoom() const override { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The picture was replaced: the whole panel needs repainting.
    void WallpaperChanged();

private:
    // Distance from the panel's edge to the papered area, on every side.
    qint64 Inset() const;
    int ZoomedBevelWidth() const;
    int ZoomedBorderWidth() const;

    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    QPixmap m_wallpaper;
    int m_lastTileCount = 0;
    qreal m_zoom = 1;
};

} // namespace zorblet
