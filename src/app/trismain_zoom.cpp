// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window drawn larger: the zoom the player chooses, fit mode, full screen, and the
// window's place and zoom kept between runs.

#include "app/trismain.h"

#include "app/window_pictures.h"
#include "app/window_place.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/tiles.h"
#include "ui/zoom.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zorblet {

namespace {

// Draws the whole window at one scale, taken from the chosen percentage or, in fit mode and full
// screen, from the window's size. Commands change the percentage, the fit flag or the window state
// and then call UpdateScale, which hands the result to ApplyScale for redrawing and layout.
// RestorePlace and StorePlace carry the same values between runs. While the window is in one of
// the states named here its geometry is not the player's own, so m_normalGeometry keeps the last
// one that was.
constexpr Qt::WindowStates LaidOutByTheSystem = Qt::WindowMaximized | Qt::WindowFullScreen
                                                | Qt::WindowMinimized;

} // namespace

// Choosing a percentage ends fit mode, which would otherwise go on deciding the scale. In full
// screen the choice is stored but shows only after leaving it.
void TfrmMain::SetZoomPercent(int percent)
{
    m_chosenZoomPercent = std::clamp(percent, SmallestZoomPercent, LargestZoomPercent);
    m_fit = false;
    // Kept at once, so that the settings dialog shows it.
    StoreZoomSettings(SettingsStore(), {m_chosenZoomPercent, m_fit});
    UpdateScale();
    TellSettingsProblem();
}

// Stores nothing, unlike SetZoomPercent, and caps the percentage at what this screen can hold.
void TfrmMain::ApplyZoomSettings(const TZoomSettings &zoom)
{
    m_chosenZoomPercent = std::min(zoom.ZoomPercent, LargestFittingZoomPercent());
    m_fit = zoom.Fit;
    UpdateScale();
}

// The largest whole zoom step at which the panels and the window frame fit the screen. If the
// height allows 208 % and the width 477 %, a step of 25 gives 208 / 25 * 25 = 200. A very small
// screen still gets the smallest zoom, even if that does not fit.
int TfrmMain::LargestFittingZoomPercent() const
{
    const QScreen *where = screen();
    const QSize design = DesignMinimumClientSize();
    if (!where || design.isEmpty())
        return LargestZoomPercent;
    const QSize frame = frameGeometry().size() - size();
    const QSize room = where->availableGeometry().size() - frame;
    const int widest = room.width() * 100 / design.width();
    const int tallest = room.height() * 100 / design.height();
    const int largest = std::min(widest, tallest) / ZoomStepPercent * ZoomStepPercent;
    return std::clamp(largest, SmallestZoomPercent, LargestZoomPercent);
}

void TfrmMain::StepZoom(int steps)
{
    int percent = m_chosenZoomPercent + steps * ZoomStepPercent;
    // Zooming in stops at the screen's limit but never shrinks: with 200 % chosen, a limit of 150
    // and a step of 25, 225 becomes 150 and then 200 again.
    if (steps > 0)
        percent = std::max(std::min(percent, LargestFittingZoomPercent()), m_chosenZoomPercent);
    SetZoomPercent(percent);
}

// The percentage is stored along with the flag and not changed, so leaving fit mode returns to it.
void TfrmMain::SetFitMode(bool fit)
{
    m_fit = fit;
    StoreZoomSettings(SettingsStore(), {m_chosenZoomPercent, m_fit});
    UpdateScale();
    TellSettingsProblem();
}

void TfrmMain::ToggleFullScreen()
{
    if (isFullScreen()) {
        setWindowState(m_maximisedBeforeFullScreen ? Qt::WindowMaximized : Qt::WindowNoState);
    } else {
        // Setting full screen replaces the maximised state, so it is remembered here for the way
        // back.
        m_maximisedBeforeFullScreen = isMaximized();
        setWindowState(Qt::WindowFullScreen);
    }
    UpdateScale();
}

bool TfrmMain::FitShown() const
{
    return m_fit || isFullScreen();
}

// Rounds down to whole pixels per cell and never goes below 1. Were a tile 20 pixels, a scale of
// 1.37 would give 27.4, cut to 27, and so 1.35.
qreal TfrmMain::FitScale(QSize client) const
{
    const QSize design = DesignMinimumClientSize();
    if (design.isEmpty())
        return 1;
    const qreal scale = std::min(qreal(client.width()) / design.width(),
                                 qreal(client.height()) / design.height());
    // A whole number of pixels per cell; the small allowance keeps an exact fit exact.
    const qreal cellPixels = std::floor(scale * TileSize + 1e-9);
    return std::max<qreal>(1, cellPixels / TileSize);
}

void TfrmMain::UpdateScale()
{
    ApplyScale(FitShown() ? FitScale(size()) : m_chosenZoomPercent / 100.0);
}

void TfrmMain::ApplyScale(qreal scale)
{
    // Also ends the recursion: the layout below may call UpdateScale again, which then finds
    // m_zoom already set to the same scale.
    if (scale == m_zoom)
        return;
    m_zoom = scale;
    ApplyZoom(*this, scale);
    if (m_pictures)
        m_pictures->Apply(m_zoom);
    for (TPlayer &player : m_players) {
        if (!player.Glass)
            continue;
        player.Glass->RenderNext();
        player.Glass->ShowNext();
        player.Glass->PaintGlass();
    }
    // A fixed zoom needs room for its panels: the window grows about its centre.
    if (!FitShown()) {
        // Measured after ApplyZoom, when the panels have their new sizes. Each side grows only if
        // too small: 800 by 600 with 900 by 500 needed becomes 900 by 600.
        const QSize needed = MinimumClientSize();
        const QRect frame = geometry();
        if (frame.width() < needed.width() || frame.height() < needed.height()) {
            QRect grown(frame.topLeft(), frame.size().expandedTo(needed));
            grown.moveCenter(frame.center());
            setGeometry(grown);
        }
    }
    FormResize();
}

// Returns true when the key was used here, so that the caller can pass on the rest.
bool TfrmMain::ZoomKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl with Alt is left out because AltGr can arrive as that pair while a character is typed.
    const bool control = modifiers.testFlag(Qt::ControlModifier)
                         && !modifiers.testFlag(Qt::AltModifier);
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const int key = event.key();
    if (key == Qt::Key_F11 && !(modifiers & ~Qt::KeypadModifier)) {
        // A held F11 is swallowed without switching back and forth.
        if (!event.isAutoRepeat())
            ToggleFullScreen();
        return true;
    }
    if (!control)
        return false;
    switch (key) {
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with this key, so Ctrl zooms in without Shift.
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

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!(windowState() & LaidOutByTheSystem))
        m_normalGeometry = geometry();
}

QList<QRect> TfrmMain::AvailableScreens()
{
    QList<QRect> screens;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    // The primary screen is already first in the list and is skipped here, so it appears once.
    for (const QScreen *other : QGuiApplication::screens()) {
        if (other != QGuiApplication::primaryScreen())
            screens.append(other->availableGeometry());
    }
    return screens;
}

// The right and bottom edges of a QRect lie one pixel inside its size, but as both rectangles do
// the same the differences come out exact.
QMargins TfrmMain::FrameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return QMargins(client.left() - frame.left(),
                    client.top() - frame.top(),
                    frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void TfrmMain::RestorePlace()
{
    const std::optional<TWindowPlace> place = LoadWindowPlace(SettingsStore());
    if (!place)
        return;
    // The geometry is set and noted before any maximised or full-screen state, which would hide
    // the normal one.
    setGeometry(ClampToScreens(place->Normal, FrameMargins(), AvailableScreens()));
    m_normalGeometry = geometry();
    m_fit = place->Fit;
    // When both states were kept, full screen is applied and this flag makes leaving it return to
    // maximised.
    m_maximisedBeforeFullScreen = place->Maximised;
    if (place->FullScreen)
        setWindowState(Qt::WindowFullScreen);
    else if (place->Maximised)
        setWindowState(Qt::WindowMaximized);
    // Limited only after the window has been placed, as the limit depends on the screen it is now
    // on.
    m_chosenZoomPercent = std::min(place->ZoomPercent, LargestFittingZoomPercent());
    UpdateScale();
    FormResize();
}

// Text that cannot be parsed changes nothing. The parameter hides the method of the same name,
// hence this->geometry() below.
void TfrmMain::PlaceAsAsked(const QString &geometry)
{
    const std::optional<TGeometryRequest> request = ParseGeometryRequest(geometry);
    if (!request)
        return;
    // A size asked for is a normal window's, whatever state was remembered.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    setGeometry(PlaceAsked(*request, this->geometry(), FrameMargins(), AvailableScreens()));
    m_normalGeometry = this->geometry();
    UpdateScale();
    FormResize();
}

void TfrmMain::StorePlace()
{
    TWindowPlace place;
    // A window that was never shown has had no move or resize event yet.
    const bool normal = !(windowState() & LaidOutByTheSystem);
    // A maximised window stores its last normal geometry; if none was ever noted, the current one
    // has to do.
    place.Normal = normal || !m_normalGeometry.isValid() ? geometry() : m_normalGeometry;
    place.FullScreen = isFullScreen();
    // In full screen the state from before it is stored, which RestorePlace puts back into the
    // same flag.
    place.Maximised = place.FullScreen ? m_maximisedBeforeFullScreen : isMaximized();
    place.ZoomPercent = m_chosenZoomPercent;
    place.Fit = m_fit;
    // Like the language, a place that cannot be kept is simply not kept.
    StoreWindowPlace(SettingsStore(), place);
}

} // namespace zorblet
