#pragma once

// Helpers for building the main window's controls as designed: a control with its name, place,
// size and text number, and a font of a designed pixel height.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace zorblet {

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

} // namespace zorblet
