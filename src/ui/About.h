// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The About dialog: a picture with a name under it, the credits, the terms of use and the
// contact address. Both the name and the address are links that open a new mail to the
// address. Enter, Escape and the Close button all end it with QDialog::Accepted.

#include <QDialog>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace zorblet {

class TImage;
class TSvgPicture;
class TWallpaper;

class TdlgAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgAbout(QWidget *parent = nullptr);
    ~TdlgAbout() override;

    // Opens a new mail to the contact address in the user's mail program. Whether that works
    // is not reported: there is nothing the dialog could do about it.
    void HyperlinkEMailClick();

    // The address mail goes to, a setting of the build; the same in every language.
    static QString ContactAddress();
    // How a link is opened; QDesktopServices::openUrl unless a test puts something else here.
    static std::function<bool(const QUrl &)> OpenUrl;

    // Controls, by the names tests and translation find them under.
    TWallpaper *WallPaper = nullptr;
    QFrame *Bevel1 = nullptr;
    TImage *imgAuthor = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *Bevel3 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TSvgPicture> m_picture;
};

} // namespace zorblet
