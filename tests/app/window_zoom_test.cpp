// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom alone, over a plain widget that stands in for the main window: its panels need
// 400 × 300 at 100 %, the test screens are 800 × 600, and what the zoom asks of the window is
// recorded.

#include "app/window_place.h"
#include "app/window_zoom.h"
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace zorblet {
namespace {

// Drives TWindowZoom with key presses, resizes, window states and kept places, then checks the
// scale, the window's geometry and the stored settings. ZoomedWidget joins the zoom to a window
// through hooks, three of which append what they saw to a vector, so a test can tell both that a
// hook ran and what was already true at that moment. The window's event handlers call back into
// the zoom; while the window is hidden those events do not arrive, and a test makes the calls
// itself. The settings outlive the window, which lets a second ZoomedWidget over them act as the
// next start.
constexpr QSize Design(400, 300);

// The window's side: its handlers call the zoom as the main window's do.
class StandInWindow : public QWidget
{
public:
    // Not owned. Null until ZoomedWidget has built the zoom and again once it starts to be
    // destroyed, so the handlers check it before each call.
    TWindowZoom *zoom = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (zoom)
            zoom->Resized();
    }
    void moveEvent(QMoveEvent *event) override
    {
        QWidget::moveEvent(event);
        if (zoom)
            zoom->Moved();
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // Change events also arrive for fonts, styles and activation. Only a new window state,
        // such as entering or leaving full screen, asks for the scale to be worked out again.
        if (zoom && event->type() == QEvent::WindowStateChange)
            zoom->UpdateScale();
    }
};

// What the window was asked to do, with what it saw at that moment.
struct Redrawn
{
    qreal zoom;
    QRect button; // the designed control inside the panel
};
struct Told
{
    // Read back from the store when the hook runs, not taken from the zoom, so it shows what was
    // really kept by then.
    TZoomSettings stored;
    // Whether the store still had a problem nobody had been told of. Asking takes the problem, so
    // a later entry does not see the same one again.
    bool problem;
};

// One window with its zoom; a second one over the same settings is the next start.
struct ZoomedWidget
{
    explicit ZoomedWidget(TMemorySettingsStore &settings)
        : panel(new QWidget(&window))
        , button(new QPushButton(panel))
    {
        // In the middle of the 800 × 600 screen: 200 pixels are free at the left and right and 150
        // above and below, so the window can double in size about its centre without meeting an
        // edge.
        window.setGeometry(200, 150, Design.width(), Design.height());
        // Named, as every control the zoom draws larger is.
        panel->setObjectName(QStringLiteral("pnlPanel"));
        panel->setGeometry(QRect(QPoint(0, 0), Design));
        button->setObjectName(QStringLiteral("btnButton"));
        button->setGeometry(10, 20, 100, 30);
        TWindowZoomHooks hooks;
        hooks.DesignMinimumClientSize = [] { return Design; };
        // Reads the zoom member, which stays null until make_unique below has returned, so this
        // hook can only be called on a finished zoom. At 125 % it gives 500 × 375.
        hooks.MinimumClientSize = [this] {
            return QSize(std::lround(Design.width() * zoom->Zoom()),
                         std::lround(Design.height() * zoom->Zoom()));
        };
        // The button's geometry is copied at the moment of the call. A redraw asked for before the
        // controls were scaled would record the old rectangle.
        hooks.Redraw = [this] { redrawn.push_back({zoom->Zoom(), button->geometry()}); };
        hooks.LayOut = [this] { laidOut.push_back(window.size()); };
        // The braces evaluate from left to right: the stored zoom is read first, then the untold
        // problem is taken from the store.
        hooks.TellSettingsProblem = [this, &settings] {
            told.push_back({LoadZoomSettings(settings), settings.TakeUntoldProblem().has_value()});
        };
        zoom = std::make_unique<TWindowZoom>(window, settings, std::move(hooks));
        // Set last, so that no event reaches the zoom before it and its hooks are complete.
        window.zoom = zoom.get();
    }
    // Runs before the members are destroyed. The zoom goes before the window, and an event during
    // the window's own destruction would otherwise reach a zoom that no longer exists.
    ~ZoomedWidget() { window.zoom = nullptr; }

    // A key pressed as the window's event filter hands it on; whether the zoom took it.
    bool Key(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
    {
        // Handed straight to the zoom without the event loop, so the caller gets the answer at
        // once. With autoRepeat set it stands for a key held down.
        const QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        return zoom->ZoomKey(press);
    }
    // A new size, as the window system gives it (a hidden widget gets no resize event).
    void Resize(QSize size)
    {
        window.resize(size);
        zoom->Resized();
    }

    // Declared first because members are built in this order: the panel needs the window as its
    // parent and the button needs the panel. Those parents own the two raw pointers below. The
    // zoom, declared later, is destroyed before the window it refers to.
    StandInWindow window;
    QWidget *panel;
    QPushButton *button;
    std::unique_ptr<TWindowZoom> zoom;
    std::vector<Redrawn> redrawn;
    std::vector<QSize> laidOut;
    std::vector<Told> told;
};

class WindowZoom : public testing::Test
{
protected:
    TMemorySettingsStore settings;
    // Declared after the settings, which its zoom and one of its hooks hold by reference, so it is
    // destroyed before them.
    ZoomedWidget w{settings};
};

struct KeyStep
{
    const char *what;
    int key;
    Qt::KeyboardModifiers modifiers;
    // A key that is not taken must leave the zoom as it was and store nothing.
    bool taken;
    int percent; // the zoom drawn and kept after the key
};

TEST_F(WindowZoom, KeysStepByAQuarterFrom100ToWhatTheScreenHolds)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The steps run in order on one window, so each expected percentage depends on the rows before
    // it. A row inserted or moved changes what the later ones must expect.
    const std::vector<KeyStep> steps{
        {"Ctrl+Plus", Qt::Key_Plus, ctrl, true, 125},
        {"Ctrl+Minus", Qt::Key_Minus, ctrl, true, 100},
        {"Ctrl+Minus at 100 %", Qt::Key_Minus, ctrl, true, 100},
        {"Ctrl+=", Qt::Key_Equal, ctrl, true, 125},
        {"Ctrl+= again", Qt::Key_Equal, ctrl, true, 150},
        {"Ctrl+= to 175 %", Qt::Key_Equal, ctrl, true, 175},
        // 800 × 600 hold the 400 × 300 twice.
        {"Ctrl+= to 200 %", Qt::Key_Equal, ctrl, true, 200},
        {"Ctrl+= past the screen", Qt::Key_Equal, ctrl, true, 200},
        {"Ctrl+Alt+Plus", Qt::Key_Plus, ctrl | Qt::AltModifier, false, 200},
        {"Plus alone", Qt::Key_Plus, Qt::NoModifier, false, 200},
        {"Ctrl+keypad 0, player 1's drop", Qt::Key_0, ctrl | Qt::KeypadModifier, false, 200},
        {"Ctrl+0", Qt::Key_0, ctrl, true, 100},
    };
    std::size_t toldBefore = 0;
    for (const KeyStep &step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(w.Key(step.key, step.modifiers), step.taken);
        // An exact comparison is right here: quarters such as 1.25 and 1.75 have exact binary
        // values. The scales of fit mode, such as 19 / 18, do not.
        EXPECT_EQ(w.zoom->Zoom(), step.percent / 100.0);
        // Every zoom key keeps the zoom at once, and only then asks for a problem to be told.
        ASSERT_EQ(w.told.size(), toldBefore + (step.taken ? 1 : 0));
        toldBefore = w.told.size();
        if (step.taken) {
            // Holds also for the keys that could not change anything: Ctrl+Minus at 100 % and
            // Ctrl+= at 200 % are still taken, and the store is left holding the limit.
            EXPECT_EQ(w.told.back().stored, (TZoomSettings{step.percent, false}));
            EXPECT_FALSE(w.told.back().problem);
        }
    }
    EXPECT_FALSE(w.zoom->FitMode());
}

TEST_F(WindowZoom, AFixedZoomRedrawsScaledAndGrowsTheWindowAboutItsCentreBeforeTheLayout)
{
    const QPoint centre = w.window.geometry().center();
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    ASSERT_EQ(w.redrawn.size(), 1u);
    EXPECT_EQ(w.redrawn[0].zoom, 1.25);
    // The button's 10, 20, 100, 30 times 1.25 is 12.5, 25, 125, 37.5, and the halves come out as
    // 13 and 38.
    EXPECT_EQ(w.redrawn[0].button, QRect(13, 25, 125, 38)) << "redrawn after the controls took it";
    EXPECT_EQ(w.window.size(), QSize(500, 375));
    // QRect halves the sum of the first and last pixel and drops the fraction. In height that is
    // (150 + 449) / 2 = 299 before and (112 + 486) / 2 = 299 after, so a top of 112 keeps the
    // centre although 37.5 pixels are added on each side.
    EXPECT_EQ(w.window.geometry().center(), centre);
    EXPECT_EQ(w.laidOut, std::vector<QSize>{QSize(500, 375)}) << "laid out in the grown window";

    // The same zoom again draws nothing again.
    w.zoom->UpdateScale();
    EXPECT_EQ(w.redrawn.size(), 1u);
    EXPECT_EQ(w.laidOut.size(), 1u);
}

struct CornerCase
{
    const char *name;
    QPoint start;      // the window's place at 100 %, 400 × 300 on the 800 × 600 screen
    // For TopRight, growing about the centre would move x from 400 to 350 and put the right edge
    // at 850, past the screen's 800. The window is pushed back to x = 300, and its top stays at 0
    // instead of going above the screen.
    QPoint at125;      // its place at 125 %: grown about its centre, or towards the free side
};

class ZoomOnTheScreen : public WindowZoom, public testing::WithParamInterface<CornerCase>
{
};

TEST_P(ZoomOnTheScreen, GrowsWithinTheScreenAndShrinksBackToThePlayersWindow)
{
    const CornerCase &c = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect start(c.start, Design);
    w.window.setGeometry(start);
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    EXPECT_EQ(w.window.geometry(), QRect(c.at125, QSize(500, 375)));
    // Up to 200 %, which fills the screen, and one step back.
    const std::vector<std::pair<int, int>> steps{
        {Qt::Key_Plus, 150}, {Qt::Key_Plus, 175}, {Qt::Key_Plus, 200}, {Qt::Key_Minus, 175}};
    for (const auto &[key, percent] : steps) {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(w.Key(key, Qt::ControlModifier));
        ASSERT_EQ(w.zoom->Zoom(), percent / 100.0);
        EXPECT_EQ(w.window.size(), Design * (percent / 100.0));
        EXPECT_TRUE(screen.contains(w.window.geometry())) << "on the screen, title and all";
    }
    EXPECT_EQ(w.laidOut.back(), w.window.size()) << "laid out in the window as it is now";
    // Back at 100 % the window is the player's own again, where it was.
    ASSERT_TRUE(w.Key(Qt::Key_0, Qt::ControlModifier));
    // At 200 % an 800 × 600 window can only lie at (0, 0), whichever corner it began in. The
    // starting place therefore cannot be worked out from the grown window; it has to be remembered
    // through all the steps.
    EXPECT_EQ(w.window.geometry(), start);
    EXPECT_EQ(w.laidOut.back(), Design);
    // A window the zoom did not grow is not shrunk by it.
    w.window.setGeometry(QRect(c.start, Design + QSize(20, 10)));
    // The window is 420 × 310: more than 100 % needs, less than the 500 × 375 of 125 %. The step
    // back must return to 420 × 310 and not to the 400 × 300 minimum.
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    ASSERT_TRUE(w.Key(Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_EQ(w.window.size(), Design + QSize(20, 10));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ZoomOnTheScreen,
                         testing::Values(CornerCase{"TopLeft", {0, 0}, {0, 0}},
                                         CornerCase{"TopRight", {400, 0}, {300, 0}},
                                         CornerCase{"BottomLeft", {0, 300}, {0, 225}},
                                         CornerCase{"BottomRight", {400, 300}, {300, 225}},
                                         CornerCase{"Centre", {200, 150}, {150, 112}}),
                         [](const testing::TestParamInfo<CornerCase> &info) {
                             // GoogleTest adds this to the test's name, so each case needs a
                             // unique name made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(WindowZoom, AWindowMovedSinceShrinksBackWhereItIsNow)
{
    const QRect start = w.window.geometry();
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    // Moved by the player, as the window system tells it.
    w.window.setGeometry(w.window.geometry().translated(-40, -30));
    // The window is hidden, so setGeometry delivers no move event and the zoom has to be told
    // directly.
    w.zoom->Moved();
    ASSERT_TRUE(w.Key(Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_EQ(w.window.size(), QSize(500, 375));
    ASSERT_TRUE(w.Key(Qt::Key_Minus, Qt::ControlModifier));
    // The start was (200, 150), so the window comes back at (160, 120): a move made while it was
    // grown shifts the remembered place by the same distance.
    EXPECT_EQ(w.window.geometry(), start.translated(-40, -30));
}

TEST_F(WindowZoom, AWindowThePlayerResizedOrMaximisedSinceKeepsItsSize)
{
    // Made larger by the zoom, then given a size of the player's.
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    w.Resize({600, 420});
    // 125 % had grown the window from 400 × 300, but the resize to 600 × 420 made that remembered
    // size void, so going back to 100 % must not restore it.
    ASSERT_TRUE(w.Key(Qt::Key_0, Qt::ControlModifier));
    EXPECT_EQ(w.window.size(), QSize(600, 420));

    // Made larger by the zoom, then maximised and given back.
    w.window.show();
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    const QSize grown = w.window.size();
    // The window starts this part at 600 × 420. The step to 125 % needs only 500 × 375 and leaves
    // it alone; 150 % needs 600 × 450, so only the height grows.
    ASSERT_EQ(grown, QSize(600, 450));
    w.window.setWindowState(Qt::WindowMaximized);
    // Lets the state and resize events reach the window's handlers, and through them the zoom,
    // before the next step.
    QCoreApplication::processEvents();
    w.window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.window.isMaximized());
    ASSERT_TRUE(w.Key(Qt::Key_0, Qt::ControlModifier));
    // Without the maximising in between, 100 % would have brought back 600 × 420. Maximising ends
    // the zoom's claim on the size.
    EXPECT_EQ(w.window.size(), grown);
}

struct FitCase
{
    const char *name;
    QSize client;
    int cellPixels; // of the 18 a cell has at 100 %
};

class FitScale : public WindowZoom, public testing::WithParamInterface<FitCase>
{
};

TEST_P(FitScale, IsTheLargestWholeNumberOfPixelsACellThatFits)
{
    const FitCase &c = GetParam();
    // Chooses a fixed zoom other than 100 % first, so that the end of the test can tell a
    // remembered zoom from a reset one.
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    ASSERT_TRUE(w.Key(Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(w.zoom->FitMode());
    EXPECT_TRUE(w.zoom->FitShown());
    // The percentage and the mode are stored side by side; turning fit mode on does not overwrite
    // the 125.
    EXPECT_EQ(w.told.back().stored, (TZoomSettings{125, true}));
    w.Resize(c.client);
    // The smaller of the width and height ratios, times 18, is cut to a whole number but never
    // goes below 18. For 500 × 320 that is min(1.25, 1.067) × 18 = 19.2, so 19; 399 × 299 would
    // give 17.9 and stays at 18.
    EXPECT_DOUBLE_EQ(w.zoom->Zoom(), c.cellPixels / 18.0);
    EXPECT_EQ(w.window.size(), c.client) << "fit mode follows the window and never grows it";

    // Held down, Ctrl+F repeats: the mode changes once.
    EXPECT_TRUE(w.Key(Qt::Key_F, Qt::ControlModifier, true));
    // The repeat is still taken, so it is not passed on as an unused key, but it does not switch
    // the mode back.
    EXPECT_TRUE(w.zoom->FitMode());
    ASSERT_TRUE(w.Key(Qt::Key_F, Qt::ControlModifier));
    EXPECT_FALSE(w.zoom->FitMode());
    EXPECT_EQ(w.zoom->Zoom(), 1.25) << "the zoom chosen before";
    EXPECT_EQ(w.told.back().stored, (TZoomSettings{125, false}));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         FitScale,
                         testing::Values(
                             // An exact fit stays exact.
                             FitCase{"Twice", {800, 600}, 36},
                             // 2.33 times in height: 42 pixels.
                             FitCase{"Wider", {1000, 700}, 42},
                             // 1.07 times: 19.2 pixels, 19 drawn.
                             FitCase{"JustLarger", {500, 320}, 19},
                             FitCase{"Smaller", {399, 299}, 18},
                             // 7.2 times: 129.6 pixels, 129 drawn.
                             FitCase{"FourK", {3840, 2160}, 129}),
                         [](const testing::TestParamInfo<FitCase> &info) {
                             return info.param.name;
                         });

TEST_F(WindowZoom, FullScreenFitsTheScreenAndGivesTheWindowAndZoomBack)
{
    w.window.show();
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    const QRect normal = w.window.geometry();

    EXPECT_TRUE(w.Key(Qt::Key_F11));
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.window.isFullScreen());
    EXPECT_EQ(w.window.size(), QSize(800, 600));
    EXPECT_EQ(w.zoom->Zoom(), 2) << "full screen is drawn in fit mode";
    // If full screen turned the mode itself on, leaving it would find fit mode active and could
    // not go back to the fixed 125 %.
    EXPECT_FALSE(w.zoom->FitMode()) << "the player's own mode is kept for later";
    EXPECT_TRUE(w.Key(Qt::Key_F11, Qt::NoModifier, true));
    EXPECT_TRUE(w.window.isFullScreen()) << "a held F11 changes nothing";
    // Only F11 without Ctrl belongs to the zoom.
    EXPECT_FALSE(w.Key(Qt::Key_F11, Qt::ControlModifier));

    EXPECT_TRUE(w.Key(Qt::Key_F11));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.window.isFullScreen());
    EXPECT_EQ(w.window.geometry(), normal);
    EXPECT_EQ(w.zoom->Zoom(), 1.25);

    // A window maximised before comes back maximised.
    w.window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    w.Key(Qt::Key_F11);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.window.isFullScreen());
    w.Key(Qt::Key_F11);
    QCoreApplication::processEvents();
    // The state before F11 has to be remembered: leaving full screen simply for a normal window
    // would lose the maximising.
    EXPECT_TRUE(w.window.isMaximized());
    EXPECT_FALSE(w.window.isFullScreen());
}

TEST_F(WindowZoom, PlaceAndZoomComeBackAtTheNextStart)
{
    w.window.show();
    w.window.setGeometry(40, 30, 500, 400);
    w.window.move(60, 50);
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    ASSERT_TRUE(w.Key(Qt::Key_F, Qt::ControlModifier));
    const QRect normal = w.window.geometry();
    // 500 × 400 already holds the 500 × 375 of 125 %, and fit mode does not grow a window, so
    // neither key changed the player's size.
    ASSERT_EQ(normal.size(), QSize(500, 400));
    w.window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    ASSERT_NE(w.window.geometry(), normal);
    // The bound is below 2 so that a frame may take a little of the screen: 35 pixels a cell, 35 /
    // 18 = 1.94, still passes.
    ASSERT_GT(w.zoom->Zoom(), 1.9) << "the maximised window fits the panels nearly twice";
    w.zoom->StorePlace();
    const std::optional<TWindowPlace> kept = LoadWindowPlace(settings);
    ASSERT_TRUE(kept);
    // In order: the normal rectangle, maximised, full screen, the zoom in percent, fit mode.
    EXPECT_EQ(*kept, (TWindowPlace{normal, true, false, 125, true}))
        << "the place of the normal window under the maximised one, and the zoom chosen";

    ZoomedWidget next(settings);
    next.zoom->RestorePlace();
    // This window is never shown, so being maximised is only a state set on it and its geometry is
    // still the normal rectangle.
    EXPECT_EQ(next.window.geometry(), normal);
    EXPECT_TRUE(next.window.isMaximized());
    EXPECT_TRUE(next.zoom->FitMode());
    ASSERT_TRUE(next.Key(Qt::Key_F, Qt::ControlModifier));
    // Fit mode hides the restored percentage; only leaving the mode shows that the 125 came back
    // too.
    EXPECT_EQ(next.zoom->Zoom(), 1.25);
}

struct PlaceCase
{
    const char *name;
    TWindowPlace kept;
    QRect shown; // empty: anywhere on the primary screen's available area
    // The scale drawn after the limits are applied, which can differ from the kept percentage:
    // 1000 % comes back as 2.
    qreal zoom;
};

class KeptPlace : public WindowZoom, public testing::WithParamInterface<PlaceCase>
{
};

TEST_P(KeptPlace, ComesBackWithinTheScreens)
{
    const PlaceCase &c = GetParam();
    ASSERT_TRUE(StoreWindowPlace(settings, c.kept));
    w.zoom->RestorePlace();
    // A default QRect has no width or height and counts as empty, so such a case checks only that
    // the window lies inside the screen.
    if (c.shown.isEmpty()) {
        const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(primary.contains(w.window.geometry())) << "on the screen, and no larger";
    } else {
        EXPECT_EQ(w.window.geometry(), c.shown);
    }
    EXPECT_EQ(w.zoom->Zoom(), c.zoom);
    EXPECT_EQ(w.zoom->FitMode(), c.kept.Fit);
    // Stops the test here if no layout was asked for, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(w.laidOut.empty());
    EXPECT_EQ(w.laidOut.back(), w.window.size()) << "laid out where it came back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    KeptPlace,
    testing::Values(
        PlaceCase{"OnTheSecondScreen",
                  {QRect(900, 100, 500, 400), false, false, 125, false},
                  QRect(900, 100, 500, 400),
                  1.25},
        PlaceCase{"OffTheScreens", {QRect(9000, -900, 500, 400), false, false, 100, false}, {}, 1},
        PlaceCase{"LargerThanTheScreen",
                  {QRect(-50, -50, 2000, 1500), false, false, 150, false},
                  {},
                  1.5},
        // 800 × 600 hold the panels twice at the most.
        PlaceCase{"ZoomLargerThanTheScreenHolds",
                  {QRect(0, 0, 800, 600), false, false, 1000, false},
                  QRect(0, 0, 800, 600),
                  2},
        // Fit mode: 400 × 300 in 500 × 400, 22.5 pixels a cell.
        PlaceCase{"InFitMode",
                  {QRect(10, 10, 500, 400), false, false, 150, true},
                  QRect(10, 10, 500, 400),
                  22.0 / 18}),
    [](const testing::TestParamInfo<PlaceCase> &info) { return info.param.name; });

TEST_F(WindowZoom, NoPlaceKeptOrAGeometryNotUnderstoodLeavesTheWindowAlone)
{
    const QRect before = w.window.geometry();
    w.zoom->RestorePlace();
    w.zoom->PlaceAsAsked(QStringLiteral("large"));
    EXPECT_EQ(w.window.geometry(), before);
    // Unchanged geometry alone would not show this: neither call may even ask the window to lay
    // out or draw again.
    EXPECT_TRUE(w.laidOut.empty());
    EXPECT_TRUE(w.redrawn.empty());
    EXPECT_EQ(w.zoom->Zoom(), 1);
}

TEST_F(WindowZoom, APlaceAskedForIsANormalWindowsWithinTheScreens)
{
    w.window.setWindowState(Qt::WindowMaximized);
    // The form is that of X11 geometry strings, and either half may be missing: "+900+10" below
    // moves the window and keeps its 600 × 450, while "500x400" gives only a size.
    w.zoom->PlaceAsAsked(QStringLiteral("600x450+10+20"));
    EXPECT_FALSE(w.window.isMaximized());
    // The size is the client area's, the place the frame's.
    EXPECT_EQ(w.window.size(), QSize(600, 450));
    EXPECT_EQ(w.window.frameGeometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(w.laidOut.back(), QSize(600, 450));
    w.zoom->PlaceAsAsked(QStringLiteral("+900+10"));
    EXPECT_EQ(w.window.frameGeometry().topLeft(), QPoint(900, 10)) << "on the second screen";
    EXPECT_EQ(w.window.size(), QSize(600, 450));
    w.zoom->PlaceAsAsked(QStringLiteral("2000x2000+0+0"));
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(primary.contains(w.window.geometry())) << "on the screen, and no larger";

    // Full screen, shown, leaves for the size asked.
    w.window.show();
    w.Key(Qt::Key_F11);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.window.isFullScreen());
    w.zoom->PlaceAsAsked(QStringLiteral("500x400"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.window.isFullScreen());
    EXPECT_EQ(w.window.size(), QSize(500, 400));
    // Full screen had drawn the panels in fit mode. No zoom key was pressed in this test, so the
    // chosen zoom is still 100 %.
    EXPECT_EQ(w.zoom->Zoom(), 1) << "drawn at the zoom chosen, out of full screen";
}

TEST_F(WindowZoom, AZoomTheStoreRefusesIsDrawnAllTheSameAndTheProblemTold)
{
    settings.SetWritesRefused(true);
    ASSERT_TRUE(w.Key(Qt::Key_Plus, Qt::ControlModifier));
    EXPECT_EQ(w.zoom->Zoom(), 1.25);
    ASSERT_EQ(w.told.size(), 1u);
    EXPECT_TRUE(w.told[0].problem) << "told after the refused write";
    // An empty store loads as the default settings, so equality with them shows that the 125 %
    // never got there.
    EXPECT_EQ(w.told[0].stored, TZoomSettings{}) << "nothing was kept";
    ASSERT_TRUE(w.Key(Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(w.zoom->FitShown());
    ASSERT_EQ(w.told.size(), 2u) << "asked again: the store tells a problem once";
    // The hook runs after this key as well, but the first call already took the problem, so there
    // is nothing left to tell.
    EXPECT_FALSE(w.told[1].problem);
}

TEST_F(WindowZoom, TheSettingsDialogsZoomIsDrawnAsLargeAsTheScreenHoldsAndNotStoredAgain)
{
    // 1000 % is cut to the 200 % that the 800 × 600 screen holds, and the window grows to match.
    w.zoom->ApplyZoomSettings({1000, false});
    EXPECT_EQ(w.zoom->Zoom(), 2);
    EXPECT_EQ(w.window.size(), QSize(800, 600));
    w.zoom->ApplyZoomSettings({150, true});
    EXPECT_TRUE(w.zoom->FitMode());
    EXPECT_EQ(w.zoom->Zoom(), 2) << "the grown window holds the panels twice";
    w.Resize({500, 400});
    // 500 × 400 gives min(1.25, 1.33) × 18 = 22.5 pixels a cell, cut to 22. The 150 % passed along
    // with fit mode plays no part in the scale.
    EXPECT_DOUBLE_EQ(w.zoom->Zoom(), 22.0 / 18);
    EXPECT_TRUE(w.told.empty());
    EXPECT_EQ(settings.WriteCount(), 0) << "the dialog keeps what it shows itself";
}

} // namespace
} // namespace zorblet
