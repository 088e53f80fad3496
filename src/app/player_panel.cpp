// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/player_panel.h"

#include "app/texts.h"
#include "ui/Wall.h"
#include "ui/counter_label.h"
#include "ui/design.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/paint_box.h"

#include <QLabel>

namespace zorblet {

namespace {

// The captions of a player panel start here and are this wide.
constexpr int CaptionsLeft = 184;
constexpr int CaptionWidth = 112;
// Where the counters under them end: the captions' right edge, a small margin inside the
// panel's edge.
constexpr int CountersRightEdge = CaptionsLeft + CaptionWidth;

// A caption of a player panel. Its size is fixed, wide enough for the text in either language:
// a label does not grow when the language changes its text.
QLabel *MakeCaption(QWidget *parent, const char *name, QPoint at, int tag, const char *text)
{
    const QRect geometry(at, QSize(CaptionWidth, 16));
    return MakeLabel(parent, name, geometry, tag, QString::fromUtf8(text));
}

// The glass's place in the panel; the pictures over it keep inside, clear of its bevel.
const QRect GlassRect(14, 14, 162, 396);
// The game-over picture at the glass's width, in its proportions (217 x 93), with a line
// under it; the pause picture (165 x 40) likewise, its hint under it.
constexpr int GameOverWidth = 154;
constexpr int GameOverHeight = 66;
constexpr int ResultHeight = 20;
constexpr int PauseWidth = 156;
constexpr int PauseHeight = 38;
constexpr int PauseHintHeight = 18;
// Light text on the dark glass.
const QColor TextOnGlass(255, 240, 71);

// A rectangle of this size in the middle of the glass.
QRect InGlass(int width, int height)
{
    return {GlassRect.left() + (GlassRect.width() - width) / 2,
            GlassRect.top() + (GlassRect.height() - height) / 2,
            width,
            height};
}

QLabel *MakeLineOnGlass(QWidget *parent, const char *name, QRect geometry, int tag)
{
    QLabel *label = MakeLabel(parent, name, geometry, tag, QString(), Qt::AlignCenter);
    label->setFont(DesignFont("Arial", 13, true));
    // On a dark band of its own, readable over the cells of the glass too.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(10, 15, 30, 200);"
                                        " border-radius: 4px; }")
                             .arg(TextOnGlass.name()));
    return label;
}

// The game-over and the pause pictures of the player's glass, hidden.
void BuildGlassPictures(TWallpaper *panel, int index, TPlayer &player)
{
    const QByteArray n = QByteArray::number(index + 1);
    // A plain widget, unlike a panel, paints nothing of its own: around the pictures' rounded
    // corners the glass shows.
    auto *gameOver = MakeControl<QWidget>(panel,
                                          ("pnlGameOver" + n).constData(),
                                          InGlass(GameOverWidth, GameOverHeight + ResultHeight));
    gameOver->hide();
    auto *image = MakeControl<TImage>(gameOver,
                                      ("imgGameOver" + n).constData(),
                                      QRect(0, 0, GameOverWidth, GameOverHeight));
    image->SetStretch(true);
    image->setCursor(Qt::PointingHandCursor);
    player.ResultLabel = MakeLineOnGlass(gameOver,
                                         ("lblResult" + n).constData(),
                                         QRect(0, GameOverHeight, GameOverWidth, ResultHeight),
                                         0);
    player.ResultLabel->hide();

    const QByteArray pause = index == 0 ? QByteArray() : n;
    auto *pausePanel = MakeControl<QWidget>(panel,
                                            ("pnlPause" + pause).constData(),
                                            InGlass(PauseWidth, PauseHeight + PauseHintHeight));
    pausePanel->hide();
    auto *pauseImage = MakeControl<TImage>(pausePanel,
                                           ("imgPause" + pause).constData(),
                                           QRect(0, 0, PauseWidth, PauseHeight));
    pauseImage->SetStretch(true);
    // The line under the picture that says how to go on.
    player.PauseHint = MakeLineOnGlass(pausePanel,
                                       ("lblPauseHint" + pause).constData(),
                                       QRect(0, PauseHeight, PauseWidth, PauseHintHeight),
                                       txtPauseHint);
    player.PauseHint->setText(QStringLiteral("P — продолжить"));

    player.GameOverPanel = gameOver;
    player.GameOverImage = image;
    player.PausePanel = pausePanel;
    player.PauseImage = pauseImage;
}

} // namespace

void TPlayer::ShowCounters(int score, int lines, int figures) const
{
    ScoreLabel->SetValue(QString::number(score));
    LinesLabel->SetValue(QString::number(lines));
    FigsLabel->SetValue(QString::number(figures));
}

void TPlayer::ShowTime(int seconds) const
{
    TimeLabel->SetValue(PlayingTime(seconds));
}

void TPlayer::ShowDelay(int delay) const
{
    DelayLabel->SetValue(QString::number(delay));
}

void TPlayer::ShowOwner(const QString &owner) const
{
    OwnerLabel->setText(owner);
    OwnerLabel->setVisible(!owner.isEmpty());
}

void TPlayer::ShowResult(const QString &result) const
{
    ResultLabel->setText(result);
    ResultLabel->setVisible(!result.isEmpty());
}

void BuildPlayerPanel(QWidget &window, int index, TPlayer &player)
{
    const QByteArray n = QByteArray::number(index + 1);
    const bool first = index == 0;
    auto *panel = MakeControl<TWallpaper>(&window,
                                          ("pnlPlayer" + n).constData(),
                                          QRect(0, 0, 305, 425));
    panel->hide();
    MakeBevel(panel, first ? "Bevel2" : "Bevel1", QRect(13, 13, 164, 398));
    auto *glassBox = MakeControl<TPaintBox>(panel,
                                            ("pbxDrawing" + n).constData(),
                                            QRect(14, 14, 162, 396));
    MakeBevel(panel, first ? "Bevel3" : "Bevel4", QRect(191, 39, 90, 90));
    auto *nextBox = MakeControl<TPaintBox>(panel,
                                           ("pbxNext" + n).constData(),
                                           QRect(192, 40, 88, 88));

    MakeCaption(panel, first ? "Label7" : "Label8", {184, 16}, 60, "Следующая");
    MakeCaption(panel, first ? "Label2" : "Label11", {184, 144}, 61, "Очки");
    MakeCaption(panel, first ? "Label3" : "Label13", {184, 192}, 62, "Линии");
    MakeCaption(panel, first ? "Label4" : "Label15", {184, 240}, 63, "Фигуры");
    MakeCaption(panel, first ? "Label5" : "Label6", {184, 288}, 64, "Задержка");
    MakeCaption(panel, first ? "Label10" : "Label12", {184, 336}, 65, "Время");
    // The counters sit where they were designed, each widened to the right up to the captions'
    // right edge, so that a large value keeps the designed font as long as it can.
    const QFont valueFont = DesignFont("Courier New", 23, true);
    const auto value = [&](const char *prefix, QRect geometry, const char *text) {
        auto *label = MakeControl<TCounterLabel>(panel,
                                                 (QByteArray(prefix) + n).constData(),
                                                 geometry);
        label->setText(QString::fromLatin1(text));
        label->SetDesignFont(valueFont);
        label->resize(CountersRightEdge - geometry.left(), geometry.height());
        return label;
    };

    // Over the glass, on the panel's face above its bevel: whose glass it is.
    player.OwnerLabel = MakeLabel(panel,
                                  ("lblOwner" + n).constData(),
                                  QRect(GlassRect.left(), 0, GlassRect.width(), 13),
                                  0,
                                  QString(),
                                  Qt::AlignCenter);
    player.OwnerLabel->setFont(DesignFont("Arial", 11, true));
    player.OwnerLabel->hide();
    BuildGlassPictures(panel, index, player);

    player.Panel = panel;
    player.GlassBox = glassBox;
    player.NextBox = nextBox;
    player.ScoreLabel = value("lblScore", QRect(192, 160, 98, 27), "0000000");
    player.LinesLabel = value("lblLines", QRect(192, 208, 56, 27), "0000");
    player.FigsLabel = value("lblFigs", QRect(192, 256, 56, 27), "0000");
    player.DelayLabel = value("lblDelay", QRect(192, 304, 56, 27), "0000");
    player.TimeLabel = value("lblTime", QRect(192, 352, 56, 27), "0000");
}

} // namespace zorblet
