// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/trismain.h"

namespace zorblet {

namespace test {

// The program's test build only: pads that exist inside the program, plugged, pressed and
// unplugged by lines written to the FIFO named in ZORBLET_TEST_PAD_FIFO. Without that variable
// nothing happens. The lines:
//   plug                       a new pad (the pads are numbered from 0 in the order plugged)
//   unplug N                   pad N goes
//   press N BUTTON             BUTTON as SDL names it: a, b, x, start, back, dpleft, ...
//   release N BUTTON
//   lean N AXIS VALUE          AXIS as SDL names it: leftx, lefty; VALUE -32768 to 32767
// Each line is told on stderr as it is taken, with how many pads the program has taken up
// then ("virtual pads: plug (active 1, focus btnHallOfFame) 0 seen"); any other line is only
// told.
// Each pad plugged also shows as a device in the folders under the one named in
// ZORBLET_TEST_PAD_FOLDER, so that the program notices it as it notices a real pad; the
// window's options point there.
TMainWindowOptions VirtualPadOptions();
void DriveVirtualPads(TfrmMain &window);

} // namespace test
} // namespace zorblet
