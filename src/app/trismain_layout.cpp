// The main window's layout: the player panels side by side with equal gaps, the menu, pause and
// hall-of-fame panels centred, and a window never smaller than its largest panel.

#include "app/trismain.h"

#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/paint_box.h"

#include <QResizeEvent>

#include <algorithm>

namespace zorblet {

void TfrmMain::FormResize()
{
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

QSize TfrmMain::MinimumClientSize() const
{
    const auto [panelsWidth, panelsHeight] = PlayerPanelsSize();
    return {std::max({panelsWidth, pnlMenu->width(), pnlPause->width(), pnlHighScores->width()}),
            std::max(
                {panelsHeight, pnlMenu->height(), pnlPause->height(), pnlHighScores->height()})};
}

void TfrmMain::UpdateMinimumSize()
{
    setMinimumSize(MinimumClientSize());
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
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
