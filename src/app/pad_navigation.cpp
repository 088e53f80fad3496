// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/pad_navigation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <vector>

namespace zorblet {

namespace {

bool TakesText(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget);
}

// The buttons of the window that the focus can go to, in the window's tab order. Every choice
// of a radio group counts, also those that Tab passes by.
std::vector<QAbstractButton *> FocusableButtons(QWidget *window)
{
    std::vector<QAbstractButton *> buttons;
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (button && button->window() == window && button->isVisible() && button->isEnabled()
            && button->focusPolicy() != Qt::NoFocus)
            buttons.push_back(button);
    }
    return buttons;
}

void MoveFocus(QWidget *window, QWidget *focus, bool forward)
{
    const std::vector<QAbstractButton *> buttons = FocusableButtons(window);
    if (buttons.empty())
        return;
    const auto count = static_cast<int>(buttons.size());
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (buttons[static_cast<std::size_t>(i)] == focus)
            index = i;
    }
    if (index < 0)
        index = forward ? 0 : count - 1;
    else
        index = (index + (forward ? 1 : count - 1)) % count;
    buttons[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
}

// A key pressed and let go on the widget; what it does not take goes on to its window.
void Tap(QWidget *widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

QWidget *PadTargetWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

bool NavigateWithPad(TPadButton button)
{
    QWidget *window = PadTargetWindow();
    if (!window)
        return false;
    QWidget *focus = window->focusWidget();
    switch (button) {
    case TPadButton::Left:
    case TPadButton::Up:
    case TPadButton::Right:
    case TPadButton::Down:
        if (focus && TakesText(focus))
            return true;
        MoveFocus(window, focus, button == TPadButton::Right || button == TPadButton::Down);
        return true;
    case TPadButton::A:
        if (auto *pressed = qobject_cast<QAbstractButton *>(focus)) {
            if (pressed->isVisible() && pressed->isEnabled()) {
                pressed->click();
                return true;
            }
        }
        // In a text box, or with no button focused, A is Enter: the window's default button.
        Tap(focus ? focus : window, Qt::Key_Return);
        return true;
    case TPadButton::B:
    case TPadButton::Back:
        if (!qobject_cast<QDialog *>(window))
            return false;
        Tap(focus ? focus : window, Qt::Key_Escape);
        return true;
    case TPadButton::X:
    case TPadButton::Start:
        break;
    }
    return false;
}

} // namespace zorblet
