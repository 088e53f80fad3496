// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window drawn larger: the zoom the player chooses, fit mode, full screen, and the
// window's place and zoom kept between runs.

#include "app/window_zoom.h"

#include "app/window_place.h"
#include "ui/tiles.h"
#include "ui/zoom.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorblet {

namespace {

constexpr Qt::WindowStates LaidOutByTheSystem = Qt::WindowMaximized | Qt::WindowFullScreen
                                                | Qt::WindowMinimized;

} // namespace

TWindowZoom::TWindowZoom(QWidget &window, TSettingsStore &store, TWindowZoomHooks hooks)
    : m_window(window)
    , m_store(store)
    , m_hooks(std::move(hooks))
{}

void TWindowZoom::SetZoomPercent(int percent)
{
    m_chosenZoomPercent = std::clamp(percent, SmallestZoomPercent, LargestZoomPercent);
    m_fit = false;
    // Kept at once, so that the settings dialog shows it.
    StoreZoomSettings(m_store, {m_chosenZoomPercent, m_fit});
    UpdateScale();
    m_hooks.TellSettingsProblem();
}

void TWindowZoom::ApplyZoomSettings(const TZoomSettings &zoom)
{
    m_chosenZoomPercent = std::min(zoom.ZoomPercent, LargestFittingZoomPercent());
    m_fit = zoom.Fit;
    UpdateScale();
}

int TWindowZoom::LargestFittingZoomPercent() const
{
    const QScreen *where = m_window.screen();
    const QSize design = m_hooks.DesignMinimumClientSize();
    if (!where || design.isEmpty())
        return LargestZoomPercent;
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    const QSize room = where->availableGeometry().size() - frame;
    const int widest = room.width() * 100 / design.width();
    const int tallest = room.height() * 100 / design.height();
    const int largest = std::min(widest, tallest) / ZoomStepPercent * ZoomStepPercent;
    return std::clamp(largest, SmallestZoomPercent, LargestZoomPercent);
}

void TWindowZoom::StepZoom(int steps)
{
    int percent = m_chosenZoomPercent + steps * ZoomStepPercent;
    if (steps > 0)
        percent = std::max(std::min(percent, LargestFittingZoomPercent()), m_chosenZoomPercent);
    SetZoomPercent(percent);
}

void TWindowZoom::SetFitMode(bool fit)
{
    m_fit = fit;
    StoreZoomSettings(m_store, {m_chosenZoomPercent, m_fit});
    UpdateScale();
    m_hooks.TellSettingsProblem();
}

void TWindowZoom::ToggleFullScreen()
{
    if (m_window.isFullScreen()) {
        m_window.setWindowState(m_maximisedBeforeFullScreen ? Qt::WindowMaximized
                                                            : Qt::WindowNoState);
    } else {
        m_maximisedBeforeFullScreen = m_window.isMaximized();
        m_window.setWindowState(Qt::WindowFullScreen);
    }
    UpdateScale();
}

TZoomSettings TWindowZoom::Chosen() const
{
    return {m_chosenZoomPercent, m_fit};
}

bool TWindowZoom::FitShown() const
{
    return m_fit || m_window.isFullScreen();
}

qreal TWindowZoom::FitScale(QSize client) const
{
    const QSize design = m_hooks.DesignMinimumClientSize();
    if (design.isEmpty())
        return 1;
    const qreal scale = std::min(qreal(client.width()) / design.width(),
                                 qreal(client.height()) / design.height());
    // A whole number of pixels per cell; the small allowance keeps an exact fit exact.
    const qreal cellPixels = std::floor(scale * TileSize + 1e-9);
    return std::max<qreal>(1, cellPixels / TileSize);
}

void TWindowZoom::UpdateScale()
{
    ApplyScale(FitShown() ? FitScale(m_window.size()) : m_chosenZoomPercent / 100.0);
}

void TWindowZoom::ApplyScale(qreal scale)
{
    if (scale == m_zoom)
        return;
    m_zoom = scale;
    ApplyZoom(m_window, scale);
    m_hooks.Redraw();
    // A fixed zoom needs room for its panels; fit mode follows the window instead.
    if (!FitShown())
        FitWindowToZoom();
    m_hooks.LayOut();
}

void TWindowZoom::FitWindowToZoom()
{
    // The sizes set here are the zoom's, not the player's.
    m_settingGeometry = true;
    FitWindowToZoomSize();
    m_settingGeometry = false;
}

void TWindowZoom::FitWindowToZoomSize()
{
    const QSize needed = m_hooks.MinimumClientSize();
    const QRect now = m_window.geometry();
    if (m_grown.isValid() && now.size() == m_grown.size()) {
        // The zoom made the window larger and the player left its size alone: it is as large
        // as the player had it, or as the zoom needs, about the same centre, wherever the
        // player moved it since.
        const QRect before = m_beforeGrowing.translated(now.topLeft() - m_grown.topLeft());
        if (needed.width() <= before.width() && needed.height() <= before.height()) {
            // Its minimum follows the zoom down first, or the window could not shrink.
            m_window.setMinimumSize(needed);
            SetGeometryKeptOnScreen(before);
            m_beforeGrowing = m_grown = QRect();
            return;
        }
        QRect grown(before.topLeft(), before.size().expandedTo(needed));
        grown.moveCenter(before.center());
        m_window.setMinimumSize(m_window.minimumSize().boundedTo(needed));
        SetGeometryKeptOnScreen(grown);
        m_beforeGrowing = before;
        m_grown = m_window.geometry();
        return;
    }
    if (now.width() >= needed.width() && now.height() >= needed.height())
        return;
    // The window grows about its centre, and towards the free side where that would take it
    // past its screen's work area.
    QRect grown(now.topLeft(), now.size().expandedTo(needed));
    grown.moveCenter(now.center());
    m_beforeGrowing = now;
    SetGeometryKeptOnScreen(grown);
    m_grown = m_window.geometry();
}

void TWindowZoom::PlaceOnScreen(const QRect &client)
{
    SetGeometryKeptOnScreen(client);
}

void TWindowZoom::SetGeometryKeptOnScreen(const QRect &client)
{
    // The screen the window is on now, not one the larger window would reach further into.
    const QMargins frame = FrameMargins();
    const QRect on = ClampToScreens(m_window.geometry(), frame, AvailableScreens());
    QList<QRect> screen;
    for (const QRect &candidate : AvailableScreens()) {
        if (candidate.contains(on.marginsAdded(frame))) {
            screen.append(candidate);
            break;
        }
    }
    // A window larger than the work area keeps its size, from the area's top left corner.
    const QRect placed = ClampToScreens(client, frame, screen.isEmpty() ? AvailableScreens()
                                                                        : screen);
    m_window.setGeometry(QRect(placed.topLeft(), client.size()));
}

bool TWindowZoom::ZoomKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers.testFlag(Qt::ControlModifier)
                         && !modifiers.testFlag(Qt::AltModifier);
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const int key = event.key();
    if (key == Qt::Key_F11 && !(modifiers & ~Qt::KeypadModifier)) {
        if (!event.isAutoRepeat())
            ToggleFullScreen();
        return true;
    }
    if (!control)
        return false;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        StepZoom(1);
        return true;
    case Qt::Key_Minus:
        StepZoom(-1);
        return true;
    case Qt::Key_0:
        // Keypad 0 drops player 1's figure, also while player 2 holds Ctrl to drop.
        if (keypad)
            return false;
        SetZoomPercent(100);
        return true;
    case Qt::Key_F:
        if (!event.isAutoRepeat())
            SetFitMode(!m_fit);
        return true;
    default:
        return false;
    }
}

void TWindowZoom::NoteNormalGeometry()
{
    if (!(m_window.windowState() & LaidOutByTheSystem))
        m_normalGeometry = m_window.geometry();
}

void TWindowZoom::Resized()
{
    // A size the player gave the window, or maximising it, makes its size the player's: the
    // zoom no longer makes it smaller again.
    const bool normal = !(m_window.windowState() & LaidOutByTheSystem);
    if (m_grown.isValid() && !m_settingGeometry
        && (m_window.isMaximized() || (normal && m_window.size() != m_grown.size())))
        m_beforeGrowing = m_grown = QRect();
    NoteNormalGeometry();
    UpdateScale();
}

void TWindowZoom::Moved()
{
    NoteNormalGeometry();
}

QList<QRect> TWindowZoom::AvailableScreens()
{
    QList<QRect> screens;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen *other : QGuiApplication::screens()) {
        if (other != QGuiApplication::primaryScreen())
            screens.append(other->availableGeometry());
    }
    return screens;
}

QMargins TWindowZoom::FrameMargins() const
{
    const QRect frame = m_window.frameGeometry();
    const QRect client = m_window.geometry();
    return QMargins(client.left() - frame.left(),
                    client.top() - frame.top(),
                    frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void TWindowZoom::RestorePlace()
{
    const std::optional<TWindowPlace> place = LoadWindowPlace(m_store);
    if (!place)
        return;
    m_window.setGeometry(ClampToScreens(place->Normal, FrameMargins(), AvailableScreens()));
    m_normalGeometry = m_window.geometry();
    m_fit = place->Fit;
    m_maximisedBeforeFullScreen = place->Maximised;
    if (place->FullScreen)
        m_window.setWindowState(Qt::WindowFullScreen);
    else if (place->Maximised)
        m_window.setWindowState(Qt::WindowMaximized);
    m_chosenZoomPercent = std::min(place->ZoomPercent, LargestFittingZoomPercent());
    UpdateScale();
    m_hooks.LayOut();
}

void TWindowZoom::PlaceAsAsked(const QString &geometry)
{
    const std::optional<TGeometryRequest> request = ParseGeometryRequest(geometry);
    if (!request)
        return;
    // A size asked for is a normal window's, whatever state was remembered.
    const Qt::WindowStates normal = m_window.windowState()
                                    & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    m_window.setWindowState(normal);
    m_window.setGeometry(
        PlaceAsked(*request, m_window.geometry(), FrameMargins(), AvailableScreens()));
    m_normalGeometry = m_window.geometry();
    UpdateScale();
    m_hooks.LayOut();
}

void TWindowZoom::StorePlace()
{
    TWindowPlace place;
    // A window that was never shown has had no move or resize event yet.
    const bool normal = !(m_window.windowState() & LaidOutByTheSystem);
    place.Normal = normal || !m_normalGeometry.isValid() ? m_window.geometry() : m_normalGeometry;
    place.FullScreen = m_window.isFullScreen();
    place.Maximised = place.FullScreen ? m_maximisedBeforeFullScreen : m_window.isMaximized();
    place.ZoomPercent = m_chosenZoomPercent;
    place.Fit = m_fit;
    // Like the language, a place that cannot be kept is simply not kept.
    StoreWindowPlace(m_store, place);
}

} // namespace zorblet
