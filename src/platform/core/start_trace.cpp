// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/start_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace zorblet {

namespace {

// Prints one line of timings and memory use per mark, if an environment variable asks for it. The
// answer and the time of the first mark are kept in statics, so the first call decides both for
// the rest of the run, and later changes to the variable have no effect.
bool TracingWanted()
{
    const char *value = std::getenv("ZORBLET_TRACE_START");
    return value && *value && std::strcmp(value, "0") != 0;
}

double CpuMs()
{
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0)
        return 0;
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The resident memory now and at its peak, in MB, from /proc/self/status.
void Memory(double &residentMb, double &peakMb)
{
    residentMb = peakMb = 0;
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return;
    char line[256];
    // The two lines are picked out by their labels, and the file gives them in kB: 20480 becomes
    // 20.0 MB.
    while (std::fgets(line, sizeof line, status)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            residentMb = static_cast<double>(kb) / 1024.0;
        else if (std::sscanf(line, "VmHWM: %ld", &kb) == 1)
            peakMb = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(status);
}

} // namespace

void TraceStart(const char *what)
{
    static const bool wanted = TracingWanted();
    if (!wanted)
        return;
    using Clock = std::chrono::steady_clock;
    // Must be set before the clock is read again below, so that the first mark shows about 0 ms
    // and later ones count from it.
    static const Clock::time_point first = Clock::now();
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    double residentMb = 0;
    double peakMb = 0;
    Memory(residentMb, peakMb);
    std::fprintf(stderr,
                 "start: %8.2f ms wall %8.2f ms cpu %6.1f MB resident %6.1f MB peak  %s\n",
                 wallMs,
                 CpuMs(),
                 residentMb,
                 peakMb,
                 what);
}

} // namespace zorblet
