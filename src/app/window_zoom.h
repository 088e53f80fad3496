// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window drawn larger, and its place kept between runs. The player steps the zoom by
// a quarter, or chooses fit mode, the largest scale at which the panels fit the window, chosen
// again on every resize; full screen is always in fit mode and gives the zoom of before back.
// The zoom works on the window as a plain widget: the room its panels need and how it draws at
// a new scale are the window's, and come in as hooks.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

class QKeyEvent;
class QString;
class QWidget;

namespace zorblet {

class TSettingsStore;
struct TZoomSettings;

// What the zoom asks of the window it draws.
struct TWindowZoomHooks
{
    // The smallest client size the panels need at 100 %, and at the scale drawn now.
    std::function<QSize()> DesignMinimumClientSize;
    std::function<QSize()> MinimumClientSize;
    // Draws the window's pictures and glasses again, after its controls took a new scale.
    std::function<void()> Redraw;
    // Lays the panels out in the window's size, after a new scale or a new place.
    std::function<void()> LayOut;
    // The zoom the player chose was just stored: a problem with the settings' file is told.
    std::function<void()> TellSettingsProblem;
};

class TWindowZoom
{
public:
    TWindowZoom(QWidget &window, TSettingsStore &store, TWindowZoomHooks hooks);

    // The scale the window is drawn at: fixed or, in fit mode and full screen, the largest that
    // fits the window.
    qreal Zoom() const { return m_zoom; }
    // Fit mode as the player chose it (full screen fits the screen whatever it is).
    bool FitMode() const { return m_fit; }
    // The zoom and fit mode the player chose, as the settings dialog shows them.
    TZoomSettings Chosen() const;
    // Whether the scale follows the window's size: in fit mode or full screen.
    bool FitShown() const;

    // The zoom's keys (Ctrl with plus, minus, 0 or F, and F11); true when the key was one.
    bool ZoomKey(const QKeyEvent &event);
    // The zoom and fit mode chosen in the settings dialog; a zoom larger than the screen holds
    // is drawn as the largest that fits.
    void ApplyZoomSettings(const TZoomSettings &zoom);
    // The scale the mode and the window's size ask for, drawn when it differs from the one
    // drawn: after the window's size, its state or its panels changed.
    void UpdateScale();

    // The place and zoom kept from the last run, kept within the screens; nothing when none.
    void RestorePlace();
    // The size and place the command line asks for in X11's geometry syntax, as a normal
    // window's; a request that cannot be read is ignored.
    void PlaceAsAsked(const QString &geometry);
    // Keeps the window's place and zoom for the next run, at close.
    void StorePlace();

    // The window was resized or moved (called from its event handlers, after the widget's own).
    void Resized();
    void Moved();

    // The largest zoom step at which the panels fit the screen the window is on.
    int LargestFittingZoomPercent() const;
    // The window given this client area, moved into the work area of the screen it is on: for
    // a window that grows for its panels.
    void PlaceOnScreen(const QRect &client);

private:
    // A fixed zoom, leaving fit mode; the window grows when it must, and shrinks back as far
    // as the zoom grew it.
    void SetZoomPercent(int percent);
    // Steps of 25 %, no larger than the screen holds.
    void StepZoom(int steps);
    void SetFitMode(bool fit);
    void ToggleFullScreen();
    // The largest scale, 1 or more, at which the panels fit a client area of this size. It is
    // a whole number of pixels per cell, so every cell of a glass is drawn alike.
    qreal FitScale(QSize client) const;
    void ApplyScale(qreal scale);
    // The window made as large as a fixed zoom needs, or as small again as the zoom allows
    // when it was the zoom that made it larger; always within its screen's work area.
    void FitWindowToZoom();
    void FitWindowToZoomSize();
    void SetGeometryKeptOnScreen(const QRect &client);
    // The window's client area, while neither maximised, full screen nor minimised.
    void NoteNormalGeometry();
    // The available areas of the screens, the primary first, and the frame the window system
    // puts around the client area.
    static QList<QRect> AvailableScreens();
    QMargins FrameMargins() const;

    QWidget &m_window;
    TSettingsStore &m_store;
    TWindowZoomHooks m_hooks;
    qreal m_zoom = 1;
    int m_chosenZoomPercent = 100;
    bool m_fit = false;
    // The window's client area when last neither maximised nor full screen, and whether it
    // was maximised before full screen.
    QRect m_normalGeometry;
    bool m_maximisedBeforeFullScreen = false;
    // The window as the player left it before the zoom made it larger, and as the zoom left it
    // since: both empty once the player resized or maximised it, which makes its size the
    // player's again.
    QRect m_beforeGrowing;
    QRect m_grown;
    bool m_settingGeometry = false;
};

} // namespace zorblet
