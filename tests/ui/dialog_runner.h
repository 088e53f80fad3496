// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs a dialog modally as a player would meet it, with the test's action done inside its event
// loop once the dialog is active.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace zorblet::test {

// What ExecWith returns when the action left the dialog open.
inline constexpr int StillOpen = 42;

// Shows the dialog, runs the action and returns how the dialog ended.
inline int ExecWith(QDialog &dialog, const std::function<void()> &action)
{
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        // Shortcuts only reach the active window.
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            ADD_FAILURE() << "the dialog never became active";
        action();
        if (dialog.isVisible())
            dialog.done(StillOpen);
    });
    return dialog.exec();
}

} // namespace zorblet::test
