// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_message_handler.h"

#include "platform/core/message.h"
#include "platform/qt/quit_request.h"

#include <QApplication>
#include <QMessageBox>

namespace zorblet {

namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

MessageResult ResultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

// The window a box opens over: the dialog open, the active window, or else the one shown window
// that is no dialog, the program's main window.
QWidget *OwnerOfBox()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

} // namespace

void InstallQtMessageHandler(std::function<void(QDialog &box)> beforeShown)
{
    SetMessageHandler([beforeShown = std::move(beforeShown)](const MessageRequest &request) {
        // A program that is ending has nobody left to click: the message goes to the standard
        // error, and the question is answered as if the box had been closed.
        if (QuitRequested())
            return AnswerNobodyGave(request);
        QMessageBox box(IconOf(request.Icon),
                        QString::fromStdString(request.Caption),
                        QString::fromStdString(request.Text),
                        ButtonsOf(request.Buttons),
                        OwnerOfBox());
        // Closing the box without choosing agrees to nothing.
        if (request.Buttons != MessageButtons::Ok)
            box.setEscapeButton(request.Buttons == MessageButtons::YesNo ? QMessageBox::No
                                                                         : QMessageBox::Cancel);
        if (beforeShown)
            beforeShown(box);
        const int button = box.exec();
        // A box cancelled because the program is ending chose nothing; the message stays on
        // record.
        if (QuitRequested())
            return AnswerNobodyGave(request);
        return ResultOf(button);
    });
}

} // namespace zorblet
