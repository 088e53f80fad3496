// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a label shows the whole of its text, in whatever language it has just been given.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

namespace zorblet::test {

// A label of one line fits its text into its contents; a wrapping label fits all its lines into
// its height.
inline testing::AssertionResult LabelFits(const QLabel &label)
{
    const QRect room = label.contentsRect();
    const QFontMetrics metrics = label.fontMetrics();
    const QSize needed = label.wordWrap()
                             ? QSize(0, label.heightForWidth(label.width()))
                             : QSize(metrics.horizontalAdvance(label.text()), metrics.height());
    const QSize available = label.wordWrap() ? label.size() : room.size();
    if (needed.width() <= available.width() && needed.height() <= available.height())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << label.objectName().toStdString() << " \"" << label.text().toStdString() << "\" needs "
           << needed.width() << " x " << needed.height() << " in " << available.width() << " x "
           << available.height();
}

} // namespace zorblet::test
