// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/counter_label.h"

#include <QFontMetrics>

#include <algorithm>

namespace zorblet {

namespace {

// Below this a counter would no longer be read at a glance; no value the game can reach needs
// it in a panel's width.
constexpr int SmallestPixelSize = 6;

int TextWidth(const QFont &font, const QString &text, QPaintDevice *device)
{
    return QFontMetrics(font, device).horizontalAdvance(text);
}

} // namespace

TCounterLabel::TCounterLabel(QWidget *parent)
    : QLabel(parent)
{}

void TCounterLabel::SetDesignFont(const QFont &font)
{
    m_designFont = font;
    m_fittedLength = -1;
    FitFont();
}

void TCounterLabel::SetZoom(qreal zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    FitFont();
}

void TCounterLabel::SetValue(const QString &value)
{
    const bool refit = value.size() != m_fittedLength || devicePixelRatioF() != m_fittedRatio;
    setText(value);
    if (refit)
        FitFont();
}

void TCounterLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    FitFont();
}

void TCounterLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_fittedLength < 0)
        FitFont();
}

void TCounterLabel::FitFont()
{
    if (!isVisible()) {
        // The designed size at the zoom; fitting it to the value waits until it is shown.
        m_fittedLength = -1;
        const QFont zoomed = ScaledFont(m_designFont, m_zoom);
        if (font() != zoomed)
            setFont(zoomed);
        return;
    }
    const QString value = text();
    m_fittedLength = value.size();
    m_fittedRatio = devicePixelRatioF();
    const int room = contentsRect().width();
    const QFont zoomed = ScaledFont(m_designFont, m_zoom);
    QFont fitted = zoomed;
    const int designSize = zoomed.pixelSize();
    int width = TextWidth(fitted, value, this);
    if (designSize > 0 && width > room && room > 0) {
        // The width grows about in proportion to the size: start from the proportional guess
        // and step down until it fits, the rounding of glyph widths included.
        int size = std::clamp(designSize * room / width, SmallestPixelSize, designSize);
        fitted.setPixelSize(size);
        while (size > SmallestPixelSize && TextWidth(fitted, value, this) > room)
            fitted.setPixelSize(--size);
        // The guess may have been low: take every size above it that still fits.
        QFont larger = fitted;
        while (size < designSize) {
            larger.setPixelSize(size + 1);
            if (TextWidth(larger, value, this) > room)
                break;
            fitted = larger;
            ++size;
        }
    }
    if (font() != fitted)
        setFont(fitted);
}

} // namespace zorblet
