// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/zoom_settings.h"

namespace zorblet {

// Keeps the window's zoom and fit flag as two integers under WindowKeyPath, each read on its own,
// so one unusable value leaves the other in force.
TZoomSettings LoadZoomSettings(TSettingsStore &store)
{
    TZoomSettings zoom;
    const auto percent = ReadIntInRange(store,
                                        WindowKeyPath,
                                        "Zoom",
                                        SmallestZoomPercent,
                                        LargestZoomPercent);
    // A stored 110 is in range but leaves 10 over the step of 25, so the default 100 stays; 125 is
    // taken.
    if (percent && *percent % ZoomStepPercent == 0)
        zoom.ZoomPercent = *percent;
    zoom.Fit = ReadFlag(store, WindowKeyPath, "Fit").value_or(false);
    return zoom;
}

bool StoreZoomSettings(TSettingsStore &store, const TZoomSettings &zoom)
{
    // A failed write here does not stop the next.
    const bool percent = store.WriteInt(WindowKeyPath, "Zoom", zoom.ZoomPercent);
    return store.WriteInt(WindowKeyPath, "Fit", zoom.Fit ? 1 : 0) && percent;
}

} // namespace zorblet
