// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The zoom the player chose for the window, and fit mode, as the settings keep them beside the
// window's place (app/window_place.h). Plain C++, like the store.

#include "platform/core/settings.h"

#include <string>

namespace zorblet {

// The key of the window's values.
inline const std::string WindowKeyPath = RegistryKeyPath + "\\Window";

// Zooms the window can be drawn at, in per cent, and the step between them.
inline constexpr int SmallestZoomPercent = 100;
inline constexpr int LargestZoomPercent = 1000;
inline constexpr int ZoomStepPercent = 25;

// The zoom the player chose, and whether the window is drawn in fit mode.
struct TZoomSettings
{
    int ZoomPercent = SmallestZoomPercent;
    bool Fit = false;

    bool operator==(const TZoomSettings &other) const = default;
};

// The zoom kept; a value that cannot be used falls back to 100 % without fit mode.
TZoomSettings LoadZoomSettings(TSettingsStore &store);
bool StoreZoomSettings(TSettingsStore &store, const TZoomSettings &zoom);

} // namespace zorblet
