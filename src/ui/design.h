#pragma once

// Helpers for building the windows' controls as designed: a control with its name, place, size
// and text number, a font of a designed pixel height, a sunken bevel, a text colour, and a
// window centred on its screen.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPalette>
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
