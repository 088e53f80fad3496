// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/quit_request.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace zorblet {

namespace {

bool requested = false;

// Tells the dialogs that answer for themselves.
class TQuitNotifier : public QObject
{
    Q_OBJECT

signals:
    void Requested();
};

TQuitNotifier &Notifier()
{
    static TQuitNotifier notifier;
    return notifier;
}

} // namespace

bool QuitRequested()
{
    return requested;
}

void RequestQuit()
{
    requested = true;
    emit Notifier().Requested();
    // A dialog that does not go when asked is left alone rather than asked for ever.
    QPointer<QWidget> previous;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (modal == previous)
            break;
        previous = modal;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

QMetaObject::Connection OnQuitRequested(QObject *context, std::function<void()> handler)
{
    return QObject::connect(&Notifier(), &TQuitNotifier::Requested, context, std::move(handler));
}

void ResetQuitRequest()
{
    requested = false;
}

} // namespace zorblet

#include "quit_request.moc"
