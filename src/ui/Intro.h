// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The splash window shown once while the program starts: the splash picture with the version
// and a notice on it. It closes by itself after five seconds or at once when the picture is
// clicked; nothing else closes it, no key either.

#include "platform/core/timer.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;

namespace zorblet {

class TImage;
class TSvgPicture;
class TWallpaper;

class TfrmIntro : public QDialog
{
    Q_OBJECT

public:
    // The timer runs on the timer engine installed at this moment.
    explicit TfrmIntro(QWidget *parent = nullptr);
    ~TfrmIntro() override;

    // Called once the splash's first frame is on the screen, from the event loop, for work the
    // first picture did not have to wait for.
    std::function<void()> OnFirstFrame;

    void imgIntroClick();
    void tmrIntroTimer();

    // Controls, by the names tests and translation find them under.
    TWallpaper *pnlIntro = nullptr;
    TImage *imgIntro = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    TTimer tmrIntro;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Swallows every key, Escape included, which a dialog would otherwise take as "close".
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<TSvgPicture> m_picture;
    bool m_painted = false;
};

} // namespace zorblet
