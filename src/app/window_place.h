// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the main window was and how large it was drawn, kept between runs: its place and size
// on the desktop, whether it was maximised or filled the screen, and its zoom. Kept as
// integers in the settings store; every value is checked when it is read, and a window never
// comes back off every screen or larger than the screen it lands on.

#include "platform/core/settings.h"
#include "ui/settings/zoom_settings.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

namespace zorblet {

struct TWindowPlace
{
    // The client area of the window when neither maximised nor full screen, in desktop
    // coordinates.
    QRect Normal;
    bool Maximised = false;
    bool FullScreen = false;
    // The zoom the player chose, a multiple of the step; fit mode chooses its own.
    int ZoomPercent = SmallestZoomPercent;
    bool Fit = false;

    bool operator==(const TWindowPlace &other) const = default;
};

// The place kept, or nothing when none was kept or its place or size cannot be used. A state
// or zoom that cannot be used falls back to a normal window at 100 %.
std::optional<TWindowPlace> LoadWindowPlace(TSettingsStore &store);
// False when a value could not be written.
bool StoreWindowPlace(TSettingsStore &store, const TWindowPlace &place);

// The client area moved and shrunk so that the window with its frame lies on one of the
// screens (their available areas): the one it overlaps most, or the first (primary) when it
// overlaps none. The frame is what the window system adds around the client area.
QRect ClampToScreens(const QRect &client, const QMargins &frame, const QList<QRect> &screens);

// What the command line asks of the window in X11's geometry syntax, WIDTHxHEIGHT{+-}X{+-}Y,
// each part optional ("800x600", "+0+0", "640x480-0+20"): the client area's size, and the
// frame's distance from the left and top edges of the desktop, or with '-' from its right and
// bottom edges.
struct TGeometryRequest
{
    std::optional<int> Width;
    std::optional<int> Height;
    std::optional<int> X;
    std::optional<int> Y;
    bool FromRight = false;
    bool FromBottom = false;

    bool operator==(const TGeometryRequest &other) const = default;
};

// The request the text makes, or nothing when it is not in that syntax.
std::optional<TGeometryRequest> ParseGeometryRequest(const QString &text);

// The client area the request gives a window whose client area is now the one given: the
// parts asked for replace its own, and the result is clamped to the screens (ClampToScreens)
// like a remembered place, so that the window shown never outgrows them; the desktop the
// offsets count from spans every screen.
QRect PlaceAsked(const TGeometryRequest &request,
                 const QRect &client,
                 const QMargins &frame,
                 const QList<QRect> &screens);

} // namespace zorblet
