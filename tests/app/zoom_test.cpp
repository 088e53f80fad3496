// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include "../label_fits.h"

#include "app/trismain.h"
#include "app/window_place.h"
#include "ui/Wall.h"
#include "ui/counter_label.h"
#include "ui/design.h"
#include "ui/paint_box.h"
#include "platform/core/message.h"
#include "platform/qt/qt_message_handler.h"
#include "ui/radio_group.h"
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyleOptionButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFontInfo>
#include <QTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QResizeEvent>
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

    // A key with its modifiers pressed and released, as the keyboard sends it.
    void Chord(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &release);
    }
    void ZoomIn() { Chord(Qt::Key_Plus, Qt::ControlModifier); }
    void ToggleFit() { Chord(Qt::Key_F, Qt::ControlModifier); }

    // The window given another size, as the window system tells it.
    void Resize(QSize size)
    {
        const QSize before = window->size();
        window->resize(size);
        QResizeEvent resized(window->size(), before);
        QCoreApplication::sendEvent(window.get(), &resized);
    }

    QRect Geometry(const QByteArray &name) const
    {
        return Find<QWidget>(name.constData())->geometry();
    }
};

struct LayoutCase
{
    const char *name;
    int zoomSteps; // Ctrl+Plus pressed at the menu
    bool fit;
    int players;
    QSize client;              // asked for; the window grows when its panels need more
    QSize shownClient;         // what the window has then
    std::vector<QRect> panels; // left to right
    QRect gameOver; // the game-over picture of the leftmost panel, in its glass, in the window
};

class ZoomedLayout : public ZoomedWindow, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ZoomedLayout, PanelsAreTheDesignedSizesTimesTheScale)
{
    const LayoutCase &c = GetParam();
    TfrmMain &w = Open();
    if (c.fit)
        ToggleFit();
    for (int i = 0; i < c.zoomSteps; ++i)
        ZoomIn();
    Click(c.players == 1 ? "btnOnePlayer" : "btnTwoPlayers");
    Resize(c.client);
    ASSERT_EQ(w.size(), c.shownClient);
    std::vector<QRect> panels;
    for (int i = c.players; i >= 1; --i)
        panels.push_back(Geometry("pnlPlayer" + QByteArray::number(i)));
    EXPECT_EQ(panels, c.panels);
    const QWidget *gameOver = Find<QWidget>(
        ("pnlGameOver" + QByteArray::number(c.players)).constData());
    EXPECT_EQ(QRect(gameOver->mapTo(&w, QPoint(0, 0)), gameOver->size()), c.gameOver);
    const QRect menu = Geometry("pnlMenu");
    EXPECT_EQ(menu.topLeft(),
              QPoint((c.shownClient.width() - menu.width()) / 2,
                     (c.shownClient.height() - menu.height()) / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ZoomedLayout,
    testing::Values(
        // At 100 % the layout of the design itself.
        LayoutCase{"Design",
                   0,
                   false,
                   1,
                   {500, 425},
                   {500, 425},
                   {{97, 0, 305, 425}},
                   {115, 169, 154, 86}},
        // Fit mode: 850 pixels high hold the 425 of a panel twice.
        LayoutCase{"FitTwice",
                   0,
                   true,
                   1,
                   {1000, 850},
                   {1000, 850},
                   {{195, 0, 610, 850}},
                   {231, 338, 308, 172}},
        // Room to spare: equal gaps at both sides and between, centred in height.
        LayoutCase{"FitTwiceTwoPlayers",
                   0,
                   true,
                   2,
                   {1300, 860},
                   {1300, 860},
                   {{26, 5, 610, 850}, {662, 5, 610, 850}},
                   {62, 343, 308, 172}},
        // Too small: the window grows to what the panels need at 125 %.
        LayoutCase{"GrowsForTwoPlayers",
                   1,
                   false,
                   2,
                   {500, 425},
                   {762, 531},
                   {{0, 0, 381, 531}, {381, 0, 381, 531}},
                   {23, 211, 192, 108}},
        LayoutCase{"Quarter",
                   1,
                   false,
                   1,
                   {800, 600},
                   {800, 600},
                   {{209, 34, 381, 531}},
                   {232, 245, 192, 108}}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

TEST_F(ZoomedWindow, ControlsAndFontsFollowTheZoomAndComeBackExactly)
{
    TfrmMain &w = Open();
    // A control another part of the program adds to the menu at its designed place.
    QPushButton *added = MakeButton(Find<QWidget>("pnlMenu"),
                                    "btnAdded",
                                    QRect(15, 386, 100, 10),
                                    0,
                                    "+");
    added->setFont(DesignFont("Arial", 9));
    const auto designed = Snapshot();

    // The menu's 465 × 401 fit 810 pixels high twice.
    ToggleFit();
    Resize({1000, 810});
    EXPECT_EQ(w.Zoom(), 2);
    EXPECT_EQ(Geometry("pbxDrawing1"), QRect(28, 28, 324, 792));
    EXPECT_EQ(Geometry("pbxNext1"), QRect(384, 80, 176, 176));
    EXPECT_EQ(Geometry("btnOnePlayer"), QRect(30, 272, 438, 74));
    EXPECT_EQ(Find<QPushButton>("btnOnePlayer")->font().pixelSize(), 54);
    EXPECT_EQ(Find<QPushButton>("btnHallOfFame")->font().pixelSize(), 22)
        << "inherited from the window";
    EXPECT_EQ(w.font().pixelSize(), 22);
    EXPECT_EQ(Find<TCounterLabel>("lblScore1")->font().pixelSize(), 46);
    EXPECT_EQ(added->geometry(), QRect(30, 772, 200, 20));
    EXPECT_EQ(added->font().pixelSize(), 18);
    EXPECT_EQ(Find<TWallpaper>("pnlMenu")->BevelWidth(), 3)
        << "the designed width stays as it was set";
    // The hall-of-fame panel is made the first time it is shown, here at the zoom.
    w.show();
    Click("btnHallOfFame");
    auto *list = Find<QTreeWidget>("lstHighScores");
    EXPECT_EQ(list->columnWidth(1), 230);
    EXPECT_EQ(Geometry("btnCloseScores").size(), QSize(202, 54));
    const QSize zoomedIcon = list->iconSize();
    EXPECT_EQ(Find<TPaintBox>("pbxDrawing1")->PixelRatio(), 2);
    // The style draws a radio button's mark at the size it is asked for.
    const auto mark = [&] {
        const QRadioButton *button = Find<TRadioGroup>("radType")->findChild<QRadioButton *>();
        return button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    };
    const int designedMark = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    EXPECT_EQ(mark(), 2 * designedMark);

    // Ctrl+0: 100 %, out of fit mode.
    Chord(Qt::Key_0, Qt::ControlModifier);
    EXPECT_FALSE(w.FitMode());
    EXPECT_EQ(mark(), designedMark);
    EXPECT_EQ(list->columnWidth(1), 115);
    EXPECT_EQ(list->iconSize() * 2, zoomedIcon);
    // The menu's and panels' controls are back at their designed places; the hall of fame's,
    // made at 200 %, at theirs.
    const auto back = Snapshot();
    for (const auto &[name, designedPlace] : designed) {
        ASSERT_TRUE(back.count(name)) << name.toStdString();
        EXPECT_EQ(back.at(name), designedPlace) << name.toStdString();
    }
    EXPECT_EQ(Geometry("btnCloseScores").size(), QSize(101, 27));
    EXPECT_EQ(Find<TPaintBox>("pbxDrawing1")->PixelRatio(), 1);
}

TEST_F(ZoomedWindow, KeysStepTheZoomByAQuarterAndBack)
{
    TfrmMain &w = Open();
    ZoomIn();
    EXPECT_EQ(w.Zoom(), 1.25);
    Chord(Qt::Key_Minus, Qt::ControlModifier);
    Chord(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w.Zoom(), 1) << "never below 100 %";
    // The test screen is 800 × 600: the menu's 465 × 401 fits it at 125 % but not at 150 %.
    for (int i = 0; i < 4; ++i)
        Chord(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(w.Zoom(), 1.25) << "no larger than the screen holds";
    Chord(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w.Zoom(), 1);
    // Keypad 0 is player 1's drop, also while player 2 holds Ctrl.
    ZoomIn();
    Chord(Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(w.Zoom(), 1.25);
    ToggleFit();
    EXPECT_TRUE(w.FitMode());
    ToggleFit();
    EXPECT_FALSE(w.FitMode());
    Chord(Qt::Key_F11);
    EXPECT_TRUE(w.isFullScreen());
    Chord(Qt::Key_F11);
    EXPECT_FALSE(w.isFullScreen());
}

TEST_F(ZoomedWindow, FitModeTakesTheLargestScaleThatFitsAndFollowsTheWindow)
{
    TfrmMain &w = Open();
    ZoomIn();
    ToggleFit();
    Resize({1000, 900});
    // The menu and the hall of fame need 465 × 401: 2.15 times that fits, and 38 pixels a
    // cell (38 / 18) is the largest whole number of pixels below.
    EXPECT_DOUBLE_EQ(w.Zoom(), 38.0 / 18);
    EXPECT_EQ(Geometry("pnlMenu").size(), QSize(813, 847));
    EXPECT_EQ(w.minimumSize(), QSize(465, 401)) << "the window may shrink, and the scale with it";

    Click("btnTwoPlayers");
    Resize({1400, 900});
    // Two panels side by side need 610 × 425: 2.11 times, 38 pixels a cell.
    EXPECT_DOUBLE_EQ(w.Zoom(), 38.0 / 18);
    EXPECT_EQ(Geometry("pbxDrawing1").size(), QSize(342, 836));
    EXPECT_LE(Geometry("pnlPlayer1").right(), 1399);

    // On a 4K screen 425 designed pixels high fit 5.08 times: 91 pixels a cell.
    Resize({3840, 2160});
    EXPECT_DOUBLE_EQ(w.Zoom(), 91.0 / 18);

    Resize({610, 425});
    EXPECT_EQ(w.Zoom(), 1);
    EXPECT_EQ(Geometry("pnlPlayer1"), QRect(305, 0, 305, 425));

    ToggleFit();
    EXPECT_EQ(w.Zoom(), 1.25) << "the zoom chosen before";
}

TEST_F(ZoomedWindow, FullScreenIsInFitModeAndGivesTheZoomBack)
{
    TfrmMain &w = Open();
    w.show();
    ZoomIn();
    Click("btnOnePlayer");
    Chord(Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_FALSE(w.FitMode()) << "the player's own mode is kept for later";
    // The test screen's 600 pixels high hold 425 designed pixels 1.41 times: 25 pixels a cell.
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(w.Zoom(), 25.0 / 18);
    EXPECT_TRUE(w.Session().AnyRunning()) << "the game goes on";
    Chord(Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_EQ(w.Zoom(), 1.25);
}

TEST_F(ZoomedWindow, PlaceAndZoomComeBackAtTheNextStart)
{
    {
        TfrmMain &w = Open();
        EXPECT_FALSE(LoadWindowPlace(settings)) << "nothing kept before the first close";
        ZoomIn();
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
    EXPECT_EQ(Geometry("pnlMenu").size(), QSize(481, 501));
}

// What a dialog showed as it opened over the window.
struct OpenedDialog
{
    QString name;
    QFontInfo font{QFont()};
    QSize size;
    QPoint centre;
    qint64 icon = 0;
};

struct DialogCase
{
    const char *name;
    const char *control; // clicked to open it; none: a message box
    bool onWindow;       // centred on the window; About is centred on the screen as designed
};

class ZoomedDialog : public ZoomedWindow, public testing::WithParamInterface<DialogCase>
{
protected:
    // The dialog the case opens, seen once its event loop runs, then closed.
    OpenedDialog OpenDialog(const DialogCase &c)
    {
        OpenedDialog seen;
        QTimer::singleShot(0, window.get(), [&seen] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            seen = {dialog->objectName(),
                    QFontInfo(dialog->font()),
                    dialog->size(),
                    dialog->frameGeometry().center(),
                    dialog->windowIcon().cacheKey()};
            dialog->close();
        });
        if (c.control) {
            Click(c.control);
        } else {
            // As the program installs it, over the window shown.
            const ScopedMessageHandler before(nullptr);
            InstallQtMessageHandler([](QDialog &box) { OpenOverWindow(box); });
            ShowMessageBox("Could not save", "ZORBLET");
        }
        return seen;
    }
};

TEST_P(ZoomedDialog, TakesTheWindowsZoomAndOpensCentredOnTheWindowWithItsIcon)
{
    const DialogCase &c = GetParam();
    TfrmMain &w = Open();
    w.show();
    w.move(40, 30);
    const OpenedDialog designed = OpenDialog(c);
    ASSERT_FALSE(designed.size.isEmpty()) << "no dialog opened";
    ZoomIn();
    ASSERT_EQ(w.Zoom(), 1.25);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const OpenedDialog zoomed = OpenDialog(c);
    EXPECT_EQ(zoomed.name, designed.name);
    // The help is wider at 125 % than the test screen: it takes the largest zoom that fits.
    const bool fillsTheScreen = zoomed.size.width() > screen.width() * 0.9
                                || zoomed.size.height() > screen.height() * 0.9;
    if (fillsTheScreen)
        EXPECT_GT(zoomed.font.pixelSize(), designed.font.pixelSize());
    else
        EXPECT_NEAR(zoomed.font.pixelSize(), designed.font.pixelSize() * 1.25, 0.51);
    // A layout's margins and a box's icon keep their size: only larger, then; and a dialog
    // held to the largest zoom that fits the screen grows less still.
    const double grown = fillsTheScreen ? 1.0 : 1.05;
    EXPECT_GT(zoomed.size.width(), designed.size.width() * grown);
    EXPECT_GT(zoomed.size.height(), designed.size.height() * grown);
    const QRect centred(zoomed.centre - QPoint(zoomed.size.width() / 2, zoomed.size.height() / 2),
                        zoomed.size);
    const QPoint onWindow = w.frameGeometry().center() - zoomed.centre;
    if (c.onWindow && screen.contains(centred.translated(onWindow))) {
        EXPECT_LE(onWindow.manhattanLength(), 2) << "centred on the window";
    }
    EXPECT_TRUE(screen.contains(centred)) << "within the screen";
    EXPECT_EQ(zoomed.icon, w.windowIcon().cacheKey()) << "the game's icon";
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs,
    ZoomedDialog,
    testing::Values(DialogCase{"Help", "imgHelp", true},
                    DialogCase{"About", "btnAbout", false},
                    DialogCase{"Settings", "btnSettings", true},
                    DialogCase{"MessageBox", nullptr, true}),
    [](const testing::TestParamInfo<DialogCase> &info) { return info.param.name; });

// The room a control gives its caption: a check box's or radio button's beside its mark.
QRect CaptionRoom(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    if (qobject_cast<const QCheckBox *>(&button))
        return button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    if (qobject_cast<const QRadioButton *>(&button))
        return button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

TEST_F(ZoomedWindow, EveryCaptionOfTheMenuFitsItsControlAtEveryZoomInBothLanguages)
{
    TfrmMain &w = Open();
    w.show();
    // Fit mode in a window of the size that draws the panels at the scale.
    ToggleFit();
    const QSize design = w.size();
    const QWidget *menu = Find<QWidget>("pnlMenu");
    for (const bool english : {false, true}) {
        ChooseLanguage(english);
        for (const int percent : {100, 150, 300}) {
            SCOPED_TRACE(testing::Message() << (english ? "English " : "Russian ") << percent);
            Resize(QSize(465, 425) * (percent / 100.0));
            ASSERT_EQ(w.Zoom(), percent / 100.0);
            int captions = 0;
            for (const QAbstractButton *button : menu->findChildren<QAbstractButton *>()) {
                if (button->text().isEmpty())
                    continue;
                ++captions;
                // The accelerator's mark is not drawn.
                const QString caption = QString(button->text()).replace(
                    QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
                const int needed = QFontMetrics(button->font()).horizontalAdvance(caption);
                EXPECT_LE(needed, CaptionRoom(*button).width())
                    << button->objectName().toStdString() << " \""
                    << button->text().toStdString() << "\"";
            }
            for (const QLabel *label : menu->findChildren<QLabel *>()) {
                if (label->text().isEmpty())
                    continue;
                ++captions;
                EXPECT_TRUE(test::LabelFits(*label));
            }
            EXPECT_GT(captions, 10) << "the buttons, the check box and the choices";
            // The check box between the choice groups keeps to their right edge.
            EXPECT_LE(Find<QCheckBox>("chkComputer")->geometry().right(),
                      Find<QWidget>("radType")->geometry().right());
        }
    }
    Resize(design);
}

// The hall of fame is made the first time it opens, here at 200 %: its choice groups' items
// take the sizes their layouts give them before their captions are fitted, so captions that
// fit are drawn in the window's font at the zoom, not smaller.
TEST_F(ZoomedWindow, TheHallOfFamesChoicesMadeAtAZoomKeepTheirFontWhereTheyFit)
{
    TfrmMain &w = Open();
    w.show();
    ToggleFit();
    Resize(QSize(465, 425) * 2);
    ASSERT_EQ(w.Zoom(), 2);
    Click("btnHallOfFame");
    for (const char *name : {"radTypeHighScores", "radLevelHighScores"}) {
        const auto *group = Find<TRadioGroup>(name);
        for (int i = 0; i < group->Count(); ++i) {
            EXPECT_EQ(group->Button(i)->font().pixelSize(), w.font().pixelSize())
                << name << " " << group->Item(i).toStdString();
        }
    }
}

// From the screen's top left corner the window grows for two players at 125 % towards the
// free side, its frame staying on the screen.
TEST_F(ZoomedWindow, AWindowGrowingForTwoPlayersStaysOnTheScreen)
{
    TfrmMain &w = Open();
    w.setGeometry(QRect(QPoint(0, 0), w.size()));
    ZoomIn();
    Click("btnTwoPlayers");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w.size(), QSize(762, 531));
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << "title bar and all";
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
