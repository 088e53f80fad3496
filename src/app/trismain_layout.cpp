// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's layout: the player panels side by side with equal gaps, the menu, pause and
// hall-of-fame panels centred, and a window never smaller than its largest panel.

#include "app/trismain.h"

#include "app/settings_control.h"
#include "app/window_pictures.h"
#include "app/window_zoom.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/paint_box.h"
#include "ui/zoom.h"

#include <QMoveEvent>
#include <QResizeEvent>

#include <algorithm>

namespace zorblet {

void TfrmMain::FormResize()
{
    // A game of another player count fits the window at another scale.
    if (m_zoom->FitShown())
        m_zoom->UpdateScale();
    // Client sizes are kept here as the layout changes them: a window the system has not
    // resized yet may still report its old size.
    int clientWidth = width();
    int clientHeight = height();
    if (m_session.GameStage() != gmNone) {
        const auto [panelsWidth, panelsHeight] = PlayerPanelsSize();
        const int neededHeight = std::max({panelsHeight, pnlMenu->height(), pnlPause->height()});
        const int neededWidth = std::max(panelsWidth, pnlMenu->width());
        // The window only grows here, about its centre.
        QRect frame = geometry();
        if (clientWidth < neededWidth) {
            frame.moveLeft(frame.left() - (neededWidth - clientWidth) / 2);
            frame.setWidth(neededWidth);
            clientWidth = neededWidth;
        }
        if (clientHeight < neededHeight) {
            frame.moveTop(frame.top() - (neededHeight - clientHeight) / 2);
            frame.setHeight(neededHeight);
            clientHeight = neededHeight;
        }
        if (frame != geometry())
            setGeometry(frame);

        const int gap = (clientWidth - panelsWidth) / (m_session.PlayerCount() + 1);
        int left = 0;
        // The last player on the left: two players sit as their names say, the first on the
        // right.
        for (int j = 0; j < m_session.PlayerCount(); ++j) {
            TPlayer &player = m_players[static_cast<std::size_t>(m_session.PlayerCount() - 1 - j)];
            TWallpaper *panel = player.Panel;
            left += gap;
            panel->move(left, (clientHeight - panel->height()) / 2);
            left += panel->width();
            TWallpaper *gameOver = player.GameOverPanel;
            gameOver->move(panel->x() + (panel->width() - gameOver->width()) / 2,
                           panel->y() + (panel->height() - gameOver->height()) / 2);
        }
    }
    for (QWidget *panel : {static_cast<QWidget *>(pnlMenu),
                           static_cast<QWidget *>(pnlPause),
                           static_cast<QWidget *>(pnlHighScores)}) {
        panel->move((clientWidth - panel->width()) / 2, (clientHeight - panel->height()) / 2);
    }
    pnlWallPaper->setGeometry(0, 0, clientWidth, clientHeight);
    UpdateMinimumSize();
}

std::pair<int, int> TfrmMain::PlayerPanelsSize() const
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < m_session.PlayerCount(); ++i) {
        const TWallpaper *panel = m_players[static_cast<std::size_t>(i)].Panel;
        height = std::max(height, panel->height());
        width += panel->width();
    }
    return {width, height};
}

namespace {

// The room the panels need: as wide as the players' panels side by side and as the widest of
// the others, as tall as the tallest of them all; each panel's size as sizeOf gives it.
template<typename SizeOf>
QSize PanelsNeed(const std::array<TPlayer, MaxPlayers> &players,
                 int playerCount,
                 std::initializer_list<const QWidget *> others,
                 SizeOf sizeOf)
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < playerCount; ++i) {
        const QSize panel = sizeOf(*players[static_cast<std::size_t>(i)].Panel);
        width += panel.width();
        height = std::max(height, panel.height());
    }
    for (const QWidget *other : others) {
        width = std::max(width, sizeOf(*other).width());
        height = std::max(height, sizeOf(*other).height());
    }
    return {width, height};
}

} // namespace

QSize TfrmMain::MinimumClientSize() const
{
    return PanelsNeed(m_players,
                      m_session.PlayerCount(),
                      {pnlMenu, pnlPause, pnlHighScores},
                      [](const QWidget &panel) { return panel.size(); });
}

QSize TfrmMain::DesignMinimumClientSize() const
{
    return PanelsNeed(m_players,
                      m_session.PlayerCount(),
                      {pnlMenu, pnlPause, pnlHighScores},
                      [](const QWidget &panel) { return DesignGeometry(panel).size(); });
}

void TfrmMain::UpdateMinimumSize()
{
    // In fit mode the window may be made as small as at 100 %: the scale follows it down.
    setMinimumSize(m_zoom->FitShown() ? DesignMinimumClientSize() : MinimumClientSize());
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_zoom->Resized();
    FormResize();
}

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_zoom->Moved();
}

qreal TfrmMain::Zoom() const
{
    return m_zoom->Zoom();
}

bool TfrmMain::FitMode() const
{
    return m_zoom->FitMode();
}

void TfrmMain::PlaceAsAsked(const QString &geometry)
{
    m_zoom->PlaceAsAsked(geometry);
}

void TfrmMain::ConnectZoom()
{
    TWindowZoomHooks hooks;
    hooks.DesignMinimumClientSize = [this] { return DesignMinimumClientSize(); };
    hooks.MinimumClientSize = [this] { return MinimumClientSize(); };
    hooks.Redraw = [this] {
        if (m_pictures)
            m_pictures->Apply(m_zoom->Zoom());
        for (TPlayer &player : m_players) {
            if (!player.Glass)
                continue;
            player.Glass->RenderNext();
            player.Glass->ShowNext();
            player.Glass->PaintGlass();
        }
    };
    hooks.LayOut = [this] { FormResize(); };
    hooks.TellSettingsProblem = [this] { m_settings->TellProblem(); };
    m_zoom = std::make_unique<TWindowZoom>(*this, SettingsStore(), std::move(hooks));
}

void TfrmMain::PaintBoxesPaint(TPaintBox *sender)
{
    for (int i = 0; i < m_session.PlayerCount(); ++i) {
        TPlayer &player = m_players[static_cast<std::size_t>(i)];
        if (player.GlassBox == sender && player.Glass) {
            player.Glass->PaintGlass();
            return;
        }
    }
}

void TfrmMain::NextBoxesPaint(TPaintBox *sender)
{
    for (int i = 0; i < m_session.PlayerCount(); ++i) {
        TPlayer &player = m_players[static_cast<std::size_t>(i)];
        if (player.NextBox == sender && player.Glass)
            player.Glass->ShowNext();
    }
}

} // namespace zorblet
