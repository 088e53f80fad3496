// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../screens.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "platform/core/timer.h"
#include "ui/Wall.h"
#include "ui/image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QtMath>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

namespace zorblet {
namespace {

// A picture laid over the players' panels, and how a test brings it on screen.
struct Picture
{
    const char *name;
    // Called only after the bare panel has been grabbed. It changes the window itself and returns
    // the picture, which the test then requires to be visible.
    TImage *(*image)(TfrmMain &window);
};

// GoogleTest prints a tuple parameter element by element and finds this operator for the picture,
// so a failure shows its name instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Picture &picture)
{
    return out << picture.name;
}

// Goes through a real key press, so a game must already be running in the window.
const Picture PausePicture{"pause", [](TfrmMain &w) {
                               QTest::keyClick(&w, Qt::Key_P);
                               return test::Control<TImage>(w, "imgPause");
                           }};
// Ends the first player's glass and calls its handler by hand, so no pieces need to be played to
// bring the picture up.
const Picture GameOverPicture{"game over", [](TfrmMain &w) {
                                  TGameGlass &glass = *w.Session().Glass(0);
                                  glass.EndGame();
                                  glass.OnGameOver(&glass);
                                  return test::Control<TImage>(w, "imgGameOver1");
                              }};

class PictureOnItsPanel : public test::WindowTest,
                          public testing::WithParamInterface<std::tuple<Picture, qreal>>
{
protected:
    // Must stay declared before the member below, which is built from it: members are made in this
    // order and destroyed in reverse. The window is made in the test body, by which time the
    // engine is installed.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
};

// The rounded pictures lie on the glass with nothing around them: at their corners the glass
// shows as it did before the picture came, at every device pixel ratio, while the picture's
// body is drawn.
TEST_P(PictureOnItsPanel, CornersShowTheGlassUnderThem)
{
    const auto &[picture, ratio] = GetParam();
    window = std::make_unique<TfrmMain>(Options());
    // A fatal failure inside a helper only returns from that helper, so this wrapper is what stops
    // the test itself.
    ASSERT_NO_FATAL_FAILURE(test::ShowAtRatio(*window, ratio));
    Click("btnOnePlayer");
    QWidget *playerPanel = Find<QWidget>("pnlPlayer1");
    // The reference shot: the game has started, so the glass is there, but the picture has not
    // come yet.
    const QImage before = playerPanel->grab().toImage();
    TImage *image = picture.image(*window);
    ASSERT_TRUE(image->isVisible());

    const QImage shot = playerPanel->grab().toImage();
    // The shot is in device pixels, so at ratio 2 it is twice the panel's size each way. The
    // sampling below relies on this.
    ASSERT_EQ(shot.size(), playerPanel->size() * ratio);
    const QColor face = playerPanel->palette().window().color();
    const QRect area(image->mapTo(playerPanel, QPoint(0, 0)), image->size());
    // Takes a point in logical pixels from the picture's top left corner, moves it into the panel,
    // then scales and floors it to a device pixel.
    const auto at = [&](const QImage &from, double x, double y) {
        const QPointF point = (QPointF(area.topLeft()) + QPointF(x, y)) * ratio;
        return from.pixelColor(qFloor(point.x()), qFloor(point.y()));
    };
    // The last device pixel, not the last logical one. For a picture 100 wide at ratio 2 this is
    // 99.5, which lands 199 device pixels from its left edge; 99 would miss the outermost column.
    const double right = area.width() - 1.0 / ratio;
    const double bottom = area.height() - 1.0 / ratio;
    const std::vector<QPointF> corners{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    for (const QPointF &corner : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x() << ", " << corner.y());
        const QColor glass = at(before, corner.x(), corner.y());
        const QColor shown = at(shot, corner.x(), corner.y());
        EXPECT_EQ(shown.name().toStdString(), glass.name().toStdString());
        // Equal colours would prove nothing if the corner lay on the panel's plain face, so the
        // reference pixel must differ from that face.
        EXPECT_NE(glass.name().toStdString(), face.name().toStdString()) << "on the glass";
    }
    // A picture that drew nothing would pass every corner check, so a point 6 pixels in from the
    // left edge, halfway down, must be dark.
    EXPECT_LT(at(shot, 6, area.height() / 2.0).lightness(), 80) << "the picture's body is drawn";
}

INSTANTIATE_TEST_SUITE_P(BothPictures,
                         PictureOnItsPanel,
                         testing::Combine(testing::Values(PausePicture, GameOverPicture),
                                          testing::Values(1.0, 2.0)));

// A game as it comes to show its pictures, and what a test does to show them.
struct PicturesCase
{
    const char *name;
    bool twoPlayers;
    bool computer;
    bool pause;
    bool zoomed; // at 200 %
};

void PrintTo(const PicturesCase &c, std::ostream *out)
{
    *out << c.name;
}

class PicturesOverTheGame : public test::WindowTest,
                            public testing::WithParamInterface<PicturesCase>
{
protected:
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
};

// The pause and game-over pictures, and the lines under them, lie inside their glass and
// leave every caption and counter of the panels readable: the score and lines the player
// looks for as the game ends, and those of the other player in a game for two.
TEST_P(PicturesOverTheGame, LieInTheirGlassesClearOfEveryCounter)
{
    const PicturesCase &c = GetParam();
    window = std::make_unique<TfrmMain>(Options());
    if (c.zoomed) {
        // Fit mode in a window twice the size the panels need: drawn at 200 %.
        QKeyEvent fit(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
        // Fit mode is switched on before the game starts; the zoom itself follows from the resize
        // further down.
        QCoreApplication::sendEvent(window.get(), &fit);
    }
    // Ticked before the start button is clicked, so that the game begins with it set.
    if (c.computer)
        Click("chkComputer");
    Click(c.twoPlayers ? "btnTwoPlayers" : "btnOnePlayer");
    if (c.zoomed) {
        const QSize before = window->size();
        window->resize(c.twoPlayers ? QSize(1300, 860) : QSize(1000, 850));
        // Qt holds back the resize event of a widget that is not shown, so it is sent by hand to
        // have the zoom worked out before it is checked.
        QResizeEvent resized(window->size(), before);
        QCoreApplication::sendEvent(window.get(), &resized);
        ASSERT_EQ(window->Zoom(), 2);
    }
    const int players = c.twoPlayers ? 2 : 1;
    if (c.pause) {
        if (c.twoPlayers)
            EndGame(1, 10); // one over, the other plays on
        Tap(Qt::Key_P);
        ASSERT_EQ(window->Session().PlayState(), psPaused);
    } else {
        EndGame(0, 10);
        ASSERT_NE(window->Session().GameStage(), gmActive);
    }
    // Pictures, glasses and labels have different parents, so their rectangles can be compared
    // only once mapped to the window.
    const auto inWindow = [this](const QWidget *control) {
        return QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size());
    };
    std::vector<QWidget *> pictures;
    for (int i = 0; i < players; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // The first player's pause panel carries no number: the names are pnlPause and pnlPause2.
        const QByteArray pause = i == 0 ? QByteArray("pnlPause") : "pnlPause" + n;
        const QRect glass = inWindow(Find<QWidget>(("pbxDrawing" + n).constData()));
        for (const QByteArray &name : {"pnlGameOver" + n, pause}) {
            QWidget *picture = Find<QWidget>(name.constData());
            // Asks whether the picture would show if the window did, so it also works in a window
            // that is not on screen.
            if (!picture->isVisibleTo(window.get()))
                continue;
            pictures.push_back(picture);
            EXPECT_TRUE(glass.contains(inWindow(picture))) << name.constData() << " in its glass";
        }
    }
    // Paused, one player gives 1 and two give 2 + 1 = 3, the extra one being the game-over picture
    // of the player already out. Ended, a computer game gives 2 and a single one 1. The table has
    // no game for two that ends without the computer.
    ASSERT_EQ(pictures.size(),
              static_cast<std::size_t>(c.pause ? players + (players - 1) : (c.computer ? 2 : 1)));
    int labels = 0;
    for (int i = 0; i < players; ++i) {
        const QByteArray panel = "pnlPlayer" + QByteArray::number(i + 1);
        for (const QLabel *label : Find<QWidget>(panel.constData())->findChildren<QLabel *>()) {
            // A hidden or empty label has nothing to be read, so covering it does no harm.
            if (!label->isVisibleTo(window.get()) || label->text().isEmpty())
                continue;
            // The search for labels goes down through all descendants, so it also finds the lines
            // written on the pictures themselves, which overlap them by design.
            const bool onPicture = std::any_of(pictures.begin(), pictures.end(), [&](QWidget *p) {
                return p->isAncestorOf(label);
            });
            if (onPicture)
                continue;
            ++labels;
            // Each label is held against the pictures of both players, not just those on its own
            // panel.
            for (const QWidget *picture : pictures) {
                EXPECT_FALSE(inWindow(picture).intersects(inWindow(label)))
                    << picture->objectName().toStdString() << " covers "
                    << label->objectName().toStdString();
            }
        }
    }
    // Keeps the test from passing because the filters above left nothing to compare: a game for
    // two needs at least 22 labels.
    EXPECT_GE(labels, 11 * players) << "the captions and counters were looked at";
}

// The last argument makes each row's name part of its test's name, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Games,
                         PicturesOverTheGame,
                         testing::Values(PicturesCase{"OnePause", false, false, true, false},
                                         PicturesCase{"OneOver", false, false, false, false},
                                         PicturesCase{"OneOverZoomed", false, false, false, true},
                                         PicturesCase{"TwoPause", true, false, true, false},
                                         PicturesCase{"TwoPauseZoomed", true, false, true, true},
                                         PicturesCase{"ComputerOver", true, true, false, false},
                                         PicturesCase{"ComputerZoomed", true, true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zorblet
