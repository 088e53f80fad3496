// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drawing a window's designed layout larger: every control keeps the place, size and font it
// was built with, and one pass sets them all to those designed values times a scale. Controls
// built later at their designed sizes join at the next pass without any code of their own.
// Widgets that draw themselves take part through TZoomable, so that they draw at their final
// size instead of stretching a picture made for the designed one.

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace zorblet {

// A widget that draws differently at a scale: pictures rendered at the final size, lines
// widened, frames composed at more pixels.
class TZoomable
{
public:
    virtual ~TZoomable();
    virtual void SetZoom(qreal zoom) = 0;
    virtual qreal Zoom() const = 0;
};

// A designed rectangle at a scale. Edges are scaled and rounded, not the size, so that
// controls that touch, or one inside another, still do.
QRect ScaledRect(const QRect &designed, qreal scale);
int ScaledLength(int designed, qreal scale);
// A designed font at a scale: the same face, its size times the scale.
QFont ScaledFont(const QFont &designed, qreal scale);

// The designed rectangle of a control: the one it was built with before any scale was applied
// to it; its present geometry while no pass has seen it yet.
QRect DesignGeometry(const QWidget &widget);

// Sets every descendant of root, and root's own font, to its designed geometry and font times
// scale; root's own children, which root places itself, only to their designed size. Widgets
// placed by a layout keep to their layout, Qt's own parts of a control (a list's scroll bars, a
// header) to their control; a widget marked with KeepGeometry keeps its place,
// for the owner sets it.
void ApplyZoom(QWidget &root, qreal scale);
// A caption that does not fit its control at the scale (a button's, a label's of one line, a
// group box's title) is shown in the largest smaller size of its font that fits, like a
// counter's value; so is a word-wrapped label whose lines do not fit its height, and the header
// of a list whose columns' captions do not fit their widths. The items of a group box keep
// their font while its title is drawn smaller. After new texts, FitCaptions fits the captions
// under root again at the scale root is drawn at.
void FitCaptions(QWidget &root);
// The caption of one line a control shows (a label's, a button's, a check box's, a radio
// button's, a group box's title), its accelerator's mark left out, and the width the control's
// style leaves it; nothing for a control without one.
std::optional<std::pair<QString, int>> OneLineCaption(const QWidget &widget);
// The width a caption takes in the font, as the control draws it.
int CaptionWidth(const QWidget &widget, const QString &text, const QFont &font);
// Marks a widget whose geometry its owner sets itself, such as a background that always fills
// the window.
void KeepGeometry(QWidget &widget);

// The scale the window was last drawn at by ApplyZoom or ZoomDialog, 1 when never.
qreal ZoomOf(const QWidget &window);
// Draws a dialog, or a message box, at a scale: its font, its controls placed by design and
// the size of a dialog of fixed size; one with a layout takes the size its layout asks for.
void ZoomDialog(QWidget &dialog, qreal scale);
// Readies a dialog to open over the window it belongs to (owner, or else its parent's): at the
// window's zoom, or the largest below it at which the dialog fits the screen's work area,
// centred on the window within that area, and with the window's icon. Called once more before
// each time the dialog opens.
void OpenOverWindow(QWidget &dialog, const QWidget *owner = nullptr);

} // namespace zorblet
