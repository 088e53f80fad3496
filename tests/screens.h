// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two screens of the test platform (qt_test_main.cpp), one at each device pixel ratio, and
// a window put on either before it is shown.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zorblet::test {

// The screen with the given device pixel ratio, or null.
inline QScreen *ScreenOfRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    return nullptr;
}

// Shows the window on the screen of the given ratio; a failed assertion when there is none.
inline void ShowAtRatio(QWidget &window, qreal ratio)
{
    QScreen *screen = ScreenOfRatio(ratio);
    ASSERT_NE(screen, nullptr) << "no test screen at ratio " << ratio;
    window.setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(10, 10));
    window.show();
    ASSERT_EQ(window.devicePixelRatioF(), ratio);
}

} // namespace zorblet::test
