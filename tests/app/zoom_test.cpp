#include "window_fixture.h"

#include "app/trismain.h"
#include "app/window_place.h"
#include "ui/Wall.h"
#include "ui/counter_label.h"
#include "ui/design.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <map>
#include <vector>

namespace zorblet {
namespace {

class ZoomedWindow : public test::WindowTest
{
protected:
    TfrmMain &Open()
    {
        window = std::make_unique<TfrmMain>(Options());
        return *window;
    }

    void Close()
    {
        window->close();
        window.reset();
    }

    template<typename Widget = QWidget>
    Widget *Find(const char *name)
    {
        return window->findChild<Widget *>(QString::fromLatin1(name));
    }

    // Every named control's place, size and font inside its panel, to compare a window with
    // itself; the panels are centred in whatever size the window has.
    std::map<QString, std::pair<QRect, QFont>> Snapshot()
    {
        std::map<QString, std::pair<QRect, QFont>> controls;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->objectName().isEmpty() && widget->parentWidget() != window.get())
                controls[widget->objectName()] = {widget->geometry(), widget->font()};
        }
        return controls;
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &release);
    }
};

struct LayoutCase
{
    int percent;
    int players;
    QSize client;              // asked for; the window grows when its panels need more
    QSize shownClient;         // what the window has then
    std::vector<QRect> panels; // left to right
    QRect gameOver;            // the game-over picture of the leftmost panel
};

class ZoomedLayout : public ZoomedWindow, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ZoomedLayout, PanelsAreTheDesignedSizesTimesTheScale)
{
    const LayoutCase &c = GetParam();
    TfrmMain &w = Open();
    w.SetZoomPercent(c.percent);
    w.StartGame(c.players);
    w.resize(c.client);
    w.FormResize();
    ASSERT_EQ(w.size(), c.shownClient);
    std::vector<QRect> panels;
    for (int i = c.players - 1; i >= 0; --i)
        panels.push_back(w.pnlPlayer[static_cast<std::size_t>(i)]->geometry());
    EXPECT_EQ(panels, c.panels);
    EXPECT_EQ(w.pnlGameOver[static_cast<std::size_t>(c.players - 1)]->geometry(), c.gameOver);
    const QSize menu = w.pnlMenu->size();
    EXPECT_EQ(w.pnlMenu->pos(),
              QPoint((c.shownClient.width() - menu.width()) / 2,
                     (c.shownClient.height() - menu.height()) / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ZoomedLayout,
    testing::Values(
        // At 100 % the layout of the design itself.
        LayoutCase{100, 1, {500, 425}, {500, 425}, {{97, 0, 305, 425}}, {141, 166, 217, 93}},
        LayoutCase{200, 1, {1000, 850}, {1000, 850}, {{195, 0, 610, 850}}, {283, 332, 434, 186}},
        // Room to spare: equal gaps at both sides and between, centred in height.
        LayoutCase{200,
                   2,
                   {1300, 900},
                   {1300, 900},
                   {{26, 25, 610, 850}, {662, 25, 610, 850}},
                   {114, 357, 434, 186}},
        // Too small: the window grows to what the panels need at 150 %.
        LayoutCase{150,
                   2,
                   {500, 425},
                   {916, 638},
                   {{0, 0, 458, 638}, {458, 0, 458, 638}},
                   {66, 249, 326, 140}},
        LayoutCase{125, 1, {800, 600}, {800, 600}, {{209, 34, 381, 531}}, {264, 241, 271, 116}}));

TEST_F(ZoomedWindow, ControlsAndFontsFollowTheZoomAndComeBackExactly)
{
    TfrmMain &w = Open();
    // A control another part of the program adds to the menu at its designed place.
    QPushButton *added = MakeButton(w.pnlMenu, "btnAdded", QRect(15, 386, 100, 10), 0, "+");
    added->setFont(DesignFont("Arial", 9));
    const auto designed = Snapshot();
    const QSize designedIcon = w.lstHighScores->iconSize();

    w.SetZoomPercent(200);
    EXPECT_EQ(w.Zoom(), 2);
    EXPECT_EQ(Find("pbxDrawing1")->geometry(), QRect(28, 28, 324, 792));
    EXPECT_EQ(Find("pbxNext1")->geometry(), QRect(384, 80, 176, 176));
    EXPECT_EQ(w.btnOnePlayer->geometry(), QRect(30, 272, 438, 74));
    EXPECT_EQ(w.btnOnePlayer->font().pixelSize(), 54);
    EXPECT_EQ(w.btnHallOfFame->font().pixelSize(), 22) << "inherited from the window";
    EXPECT_EQ(w.font().pixelSize(), 22);
    EXPECT_EQ(Find<TCounterLabel>("lblScore1")->font().pixelSize(), 46);
    EXPECT_EQ(added->geometry(), QRect(30, 772, 200, 20));
    EXPECT_EQ(added->font().pixelSize(), 18);
    EXPECT_EQ(w.pnlMenu->BevelWidth(), 3) << "the designed width stays as it was set";
    EXPECT_EQ(w.lstHighScores->columnWidth(1), 230);
    EXPECT_EQ(w.lstHighScores->iconSize(), designedIcon * 2);
    EXPECT_EQ(Find<TPaintBox>("pbxDrawing1")->PixelRatio(), 2);
    // The style draws a radio button's mark at the size it is asked for.
    const auto mark = [&] {
        const QRadioButton *button = w.radType->findChild<QRadioButton *>();
        return button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    };
    const int designedMark = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    EXPECT_EQ(mark(), 2 * designedMark);

    w.SetZoomPercent(100);
    EXPECT_EQ(mark(), designedMark);
    EXPECT_EQ(w.lstHighScores->columnWidth(1), 115);
    EXPECT_EQ(Snapshot(), designed);
    EXPECT_EQ(Find<TPaintBox>("pbxDrawing1")->PixelRatio(), 1);
}

TEST_F(ZoomedWindow, KeysStepTheZoomByAQuarterAndBack)
{
    TfrmMain &w = Open();
    Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w.ChosenZoomPercent(), 125);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w.ChosenZoomPercent(), 100) << "never below 100 %";
    // The test screen is 800 × 600: the menu's 465 × 401 fits it at 125 % but not at 150 %.
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(w.ChosenZoomPercent(), 125) << "no larger than the screen holds";
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w.Zoom(), 1);
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w.FitMode());
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(w.FitMode());
    Press(Qt::Key_F11);
    EXPECT_TRUE(w.isFullScreen());
    Press(Qt::Key_F11);
    EXPECT_FALSE(w.isFullScreen());
}

TEST_F(ZoomedWindow, FitModeTakesTheLargestScaleThatFitsAndFollowsTheWindow)
{
    TfrmMain &w = Open();
    w.SetZoomPercent(150);
    w.SetFitMode(true);
    w.resize(1000, 900);
    w.FormResize();
    // The menu and the hall of fame need 465 × 401: 2.15 times that fits, and 38 pixels a
    // cell (38 / 18) is the largest whole number of pixels below.
    EXPECT_DOUBLE_EQ(w.Zoom(), 38.0 / 18);
    EXPECT_EQ(w.pnlMenu->size(), QSize(813, 847));
    EXPECT_EQ(w.minimumSize(), QSize(465, 401)) << "the window may shrink, and the scale with it";

    w.StartGame(2);
    w.resize(1400, 900);
    w.FormResize();
    // Two panels side by side need 610 × 425: 2.11 times, 38 pixels a cell.
    EXPECT_DOUBLE_EQ(w.Zoom(), 38.0 / 18);
    EXPECT_EQ(Find("pbxDrawing1")->size(), QSize(342, 836));
    EXPECT_LE(w.pnlPlayer[0]->geometry().right(), 1399);

    w.resize(610, 425);
    w.FormResize();
    EXPECT_EQ(w.Zoom(), 1);
    EXPECT_EQ(w.pnlPlayer[0]->geometry(), QRect(305, 0, 305, 425));

    w.SetFitMode(false);
    EXPECT_EQ(w.Zoom(), 1.5) << "the zoom chosen before";
}

TEST_F(ZoomedWindow, FullScreenIsInFitModeAndGivesTheZoomBack)
{
    TfrmMain &w = Open();
    w.SetZoomPercent(125);
    w.StartGame(1);
    w.ToggleFullScreen();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_FALSE(w.FitMode()) << "the player's own mode is kept for later";
    EXPECT_EQ(w.Zoom(), w.FitScale(w.size()));
    // On a 4K screen 425 designed pixels high fit 5.08 times: 91 pixels a cell.
    EXPECT_DOUBLE_EQ(w.FitScale(QSize(3840, 2160)), 91.0 / 18);
    EXPECT_TRUE(w.Session().AnyRunning()) << "the game goes on";
    w.ToggleFullScreen();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_EQ(w.Zoom(), 1.25);
}

TEST_F(ZoomedWindow, PlaceAndZoomComeBackAtTheNextStart)
{
    {
        TfrmMain &w = Open();
        EXPECT_FALSE(LoadWindowPlace(settings)) << "nothing kept before the first close";
        w.SetZoomPercent(125);
        w.setGeometry(40, 30, 700, 560);
        Close();
    }
    const std::optional<TWindowPlace> kept = LoadWindowPlace(settings);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Normal, QRect(40, 30, 700, 560));
    EXPECT_EQ(kept->ZoomPercent, 125);

    TfrmMain &w = Open();
    EXPECT_EQ(w.geometry(), QRect(40, 30, 700, 560));
    EXPECT_EQ(w.Zoom(), 1.25);
    EXPECT_EQ(w.pnlMenu->size(), QSize(481, 501));
}

TEST_F(ZoomedWindow, PlaceOffEveryScreenComesBackOnThePrimaryOne)
{
    StoreWindowPlace(settings, {QRect(9000, -4000, 2000, 1500), false, true, 200, false});
    TfrmMain &w = Open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w.geometry())) << "on the screen, and no larger";
    EXPECT_TRUE(w.isFullScreen());
}

} // namespace
} // namespace zorblet
