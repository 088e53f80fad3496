// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for building the windows' controls as designed: a control with its name, place, size
// and text number, a font of a designed pixel height, a sunken bevel, a text colour, and a
// window centred on its screen.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace zorblet {

// The purple of the panels' titles.
inline const QColor TitleColour(128, 0, 128);

template<typename Widget>
Widget *MakeControl(QWidget *parent, const char *name, QRect geometry, int tag = 0)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    if (tag > 0)
        widget->setProperty("Tag", tag);
    return widget;
}

// A label with its designed text. Labels keep the size they are given when their text changes,
// so each is made as wide as the longer of its translations needs.
inline QLabel *MakeLabel(QWidget *parent,
                         const char *name,
                         QRect geometry,
                         int tag,
                         const QString &text,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = MakeControl<QLabel>(parent, name, geometry, tag);
    label->setText(text);
    label->setAlignment(alignment);
    return label;
}

inline QPushButton *MakeButton(
    QWidget *parent, const char *name, QRect geometry, int tag, const QString &text)
{
    auto *button = MakeControl<QPushButton>(parent, name, geometry, tag);
    button->setText(text);
    return button;
}

// The face of the window and of the game's own dialogs; where Arial is not installed it is
// its metric twin, Liberation Sans.
inline constexpr const char *DesignFace = "Arial";
// The size of the texts of the dialogs that lay themselves out (the help, the settings).
inline constexpr int DialogTextPixels = 12;

inline QFont DesignFont(const char *family, int pixelHeight, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A sunken frame of one pixel around a part of a window.
inline QFrame *MakeBevel(QWidget *parent, const char *name, QRect geometry)
{
    auto *bevel = MakeControl<QFrame>(parent, name, geometry);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    return bevel;
}

inline void SetTextColour(QWidget *widget, QColor colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

// Centres a window on the whole of its screen, not on the window that opened it.
inline void CentreOnScreen(QWidget &window)
{
    if (const QScreen *where = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(where->geometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace zorblet
