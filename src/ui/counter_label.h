// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A label for one of a player's counters (score, lines, figures, delay, time). It keeps its
// designed font for every value that fits; a longer value gets the largest smaller size of the
// same font that fits its width, so no counter is ever cut, however far a game has gone.

#include "ui/zoom.h"

#include <QFont>
#include <QLabel>

namespace zorblet {

class TCounterLabel : public QLabel, public TZoomable
{
public:
    explicit TCounterLabel(QWidget *parent = nullptr);

    // The font the label has while its value fits; set it instead of setFont.
    void SetDesignFont(const QFont &font);
    const QFont &DesignFont() const { return m_designFont; }
    // Shows the value. The font is fitted again only when the value's length changes (the font
    // is fixed-pitch, so the length decides the width), which keeps a counter that changes at
    // every landing cheap. A hidden label is fitted when it is shown: measuring loads the font,
    // which the panels that are not shown yet do not need.
    void SetValue(const QString &value);

    // The design font is shown at its size times the zoom.
    void SetZoom(qreal zoom) override;
    qreal Zoom() const override { return m_zoom; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FitFont();

    QFont m_designFont;
    qsizetype m_fittedLength = -1;
    qreal m_fittedRatio = 0;
    qreal m_zoom = 1;
};

} // namespace zorblet
