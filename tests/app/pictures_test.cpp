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
#include <QPushButton>
#include <QtMath>

#include <ostream>
#include <tuple>
#include <vector>

namespace zorblet {
namespace {

// A picture laid over the players' panels, and how a test brings it on screen.
struct Picture
{
    const char *name;
    // A plain function pointer, so the lambdas below can capture nothing. It needs a game already
    // started, and returns the control that shows the picture.
    TImage *(*image)(TfrmMain &window);
};

// GoogleTest finds this operator through the namespace and prints the name of the picture as the
// parameter of a failed test.
std::ostream &operator<<(std::ostream &out, const Picture &picture)
{
    return out << picture.name;
}

const Picture PausePicture{"pause", [](TfrmMain &w) {
                               QTest::keyClick(&w, Qt::Key_P);
                               return test::Control<TImage>(w, "imgPause");
                           }};
const Picture GameOverPicture{"game over", [](TfrmMain &w) {
                                  TGameGlass &glass = *w.Session().Glass(0);
                                  glass.EndGame();
                                  // The handler is called by hand to get the picture without
                                  // filling the glass.
                                  glass.OnGameOver(&glass);
                                  return test::Control<TImage>(w, "imgGameOver1");
                              }};

class PictureOnItsPanel : public test::WindowTest,
                          public testing::WithParamInterface<std::tuple<Picture, qreal>>
{
protected:
    // Declared before installed, which refers to it: members are built in this order and destroyed
    // in reverse.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
};

// The rounded pictures leave their corners to the panel under them: the panel's own face shows
// there, at every device pixel ratio, while the picture's body is dark.
TEST_P(PictureOnItsPanel, CornersShowThePanelsFace)
{
    const auto &[picture, ratio] = GetParam();
    window = std::make_unique<TfrmMain>(Options());
    ASSERT_NO_FATAL_FAILURE(test::ShowAtRatio(*window, ratio));
    Click("btnOnePlayer");
    TImage *image = picture.image(*window);
    QWidget *panel = image->parentWidget();
    ASSERT_TRUE(panel->isVisible());

    const QImage shot = panel->grab().toImage();
    // The grab is in device pixels, so at ratio 2 it is twice the panel's size each way.
    ASSERT_EQ(shot.size(), panel->size() * ratio);
    const QColor face = panel->palette().window().color();
    const QRect area = image->geometry();
    const auto pixel = [&](double x, double y) {
        return shot.pixelColor(qFloor((area.left() + x) * ratio), qFloor((area.top() + y) * ratio));
    };
    // One device pixel inside the edge. For a picture 100 wide at left 10, ratio 2 gives 99.5, and
    // (10 + 99.5) * 2 = 219 is the last of its device pixels 20 to 219.
    const double right = area.width() - 1.0 / ratio;
    const double bottom = area.height() - 1.0 / ratio;
    const std::vector<QPointF> corners{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    for (const QPointF &corner : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x() << ", " << corner.y());
        EXPECT_EQ(pixel(corner.x(), corner.y()).name().toStdString(), face.name().toStdString());
    }
    // Without this check a picture that was not drawn at all would pass, since its corners would
    // show the panel too.
    EXPECT_LT(pixel(6, area.height() / 2.0).lightness(), 80) << "the picture's body is drawn";
}

// Two pictures at two ratios make four runs.
INSTANTIATE_TEST_SUITE_P(BothPictures,
                         PictureOnItsPanel,
                         testing::Combine(testing::Values(PausePicture, GameOverPicture),
                                          testing::Values(1.0, 2.0)));

} // namespace
} // namespace zorblet
