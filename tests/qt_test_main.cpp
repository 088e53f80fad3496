// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main of every test program that needs Qt: an application object on the offscreen
// platform, so widgets render without any display, and the user's folders of settings and
// data in a temporary folder of the run. The platform has two screens side by side: the first,
// primary one at a device pixel ratio of 1 like a plain desktop, the second at 2 like a HiDPI
// one, so that a test can show a window at either ratio (see screens.h).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef ZORBLET_GUARDED_APPLICATION
#include "platform/qt/guarded_application.h"
using TestApplication = zorblet::TGuardedApplication;
#else
using TestApplication = QApplication;
#endif

namespace {

// The size of each test screen; a test program of windows at large zooms asks for larger ones.
#ifndef ZORBLET_TEST_SCREEN_WIDTH
#define ZORBLET_TEST_SCREEN_WIDTH 800
#endif
#ifndef ZORBLET_TEST_SCREEN_HEIGHT
#define ZORBLET_TEST_SCREEN_HEIGHT 600
#endif

// The platform makes the screen whose name sorts first the primary one.
QByteArray ScreensConfiguration()
{
    const int width = ZORBLET_TEST_SCREEN_WIDTH;
    const int height = ZORBLET_TEST_SCREEN_HEIGHT;
    return QStringLiteral(R"({"screens": [
    {"name": "first", "x": 0, "y": 0, "width": %1, "height": %2,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "second", "x": %1, "y": 0, "width": %1, "height": %2,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})")
        .arg(width)
        .arg(height)
        .toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) needs no application, and may run without the
    // environment of the tests.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // No test reaches the player's own settings or kept game, whatever it forgets to redirect.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    // The language of the desktop running the tests chooses nothing: a first start is in
    // Russian, as on a desktop whose language the game does not have.
    qputenv("LANG", "C.UTF-8");
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
    // The platform reads its configuration once, while the application is made.
    const QString file = home.filePath(QStringLiteral("screens.json"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(ScreensConfiguration()) < 0)
        return 1;
    out.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLocal8Bit());
    TestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
