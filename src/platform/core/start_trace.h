// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Marks of the program's start-up, written to stderr when ZORBLET_TRACE_START is set (to
// anything but empty or 0), to see where the time and memory before the first picture go: the
// wall time since the first mark, the CPU time of the process since it began (the loading of
// its libraries included) and its resident memory. Without the variable a mark costs one test
// of a flag.

namespace zorblet {

void TraceStart(const char *what);

} // namespace zorblet
