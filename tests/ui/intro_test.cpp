// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Intro.h"

#include "platform/core/timer.h"
#include "ui/Wall.h"
#include "ui/image.h"
#include "ui/svg_picture.h"

#include "dialog_runner.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>

namespace zorblet {
namespace {

using test::StillOpen;

// A splash window on virtual time.
class IntroTest : public testing::Test
{
protected:
    // The body runs after the members are initialised, so the window and its timer are created
    // with the manual engine already installed. Built earlier, the timer would miss the engine the
    // tests advance.
    IntroTest() { intro.emplace(); }
    // The window goes before the engine it was created under is uninstalled.
    ~IntroTest() override { intro.reset(); }

    // Shows the window modally, runs the action inside its event loop and returns how the
    // window ended: StillOpen if the action did not close it. Unlike test::ExecWith it does not
    // wait for the window to become active first.
    int ExecWith(const std::function<void()> &action)
    {
        // A zero timer set before exec() fires once the window's own event loop is running. The
        // window is the timer's context object, so the call is dropped if the window is gone.
        QTimer::singleShot(0, &*intro, [this, action] {
            action();
            // An action that closed the window has already set the result, and a second done()
            // would overwrite it with StillOpen.
            if (intro->isVisible())
                intro->done(StillOpen);
        });
        return intro->exec();
    }

    // Declaration order matters: the installer refers to the engine, so the engine must be made
    // first and destroyed last.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::optional<TfrmIntro> intro;
};

TEST_F(IntroTest, ClosesWhenFiveSecondsHavePassed)
{
    // Both sides of the limit are checked: still open at 4999 ms, closed after 1 more makes 5000.
    bool openJustBefore = false;
    const int result = ExecWith([&] {
        engine.Advance(4999);
        openJustBefore = intro->isVisible();
        engine.Advance(1);
    });
    EXPECT_TRUE(openJustBefore);
    EXPECT_NE(result, StillOpen);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees the event before the widget handles it, so the count rises just before the
        // actual painting.
        if (event->type() == QEvent::Paint)
            ++Paints;
        // False passes the event on; returning true would swallow the paint and leave the picture
        // blank.
        return false;
    }
};

// The program builds its main window once the splash is on the screen: the splash tells it
// once, after its picture has been painted, while it is still open.
TEST_F(IntroTest, TellsOnceWhenItsFirstFrameIsPainted)
{
    PaintCounter picturePaints;
    intro->imgIntro->installEventFilter(&picturePaints);
    int calls = 0;
    int paintsThen = 0;
    bool openThen = false;
    // The values are copied at the moment of the call, since by the time exec() returns the window
    // is closed.
    intro->OnFirstFrame = [&] {
        ++calls;
        paintsThen = picturePaints.Paints;
        openThen = intro->isVisible();
    };
    // Flushes anything the constructor may have queued, so a notification sent before showing
    // would be caught here.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0) << "nothing is on the screen before the splash shows";
    ExecWith([&] {
        // This wait runs on real time, while the closing timer runs on the manual engine. Nobody
        // advances that engine here, so the splash cannot time out meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
        // Forces a further frame; a splash that reported every paint would bring the count to 2.
        intro->repaint();
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_GE(paintsThen, 1);
    EXPECT_TRUE(openThen);
}

TEST_F(IntroTest, ClosesAtAClickOnThePicture)
{
    // With no position given, QTest clicks the centre of the widget.
    EXPECT_NE(ExecWith([&] { QTest::mouseClick(intro->imgIntro, Qt::LeftButton); }), StillOpen);
}

struct KeepOpenCase
{
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char *name;
    std::function<void(TfrmIntro &)> action;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const KeepOpenCase &c, std::ostream *out)
{
    *out << c.name;
}

class IntroKeepsOpenTest : public IntroTest, public testing::WithParamInterface<KeepOpenCase>
{
};

TEST_P(IntroKeepsOpenTest, StaysOpen)
{
    EXPECT_EQ(ExecWith([&] { GetParam().action(*intro); }), StillOpen);
}

// Sends the key to the window itself, not to one of its children.
void Key(TfrmIntro &intro, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&intro, key, modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    ClicksAndKeys,
    IntroKeepsOpenTest,
    testing::Values(
        KeepOpenCase{"ClickOnVersion",
                     [](TfrmIntro &w) { QTest::mouseClick(w.Label1, Qt::LeftButton); }},
        KeepOpenCase{"ClickOnNotice",
                     [](TfrmIntro &w) { QTest::mouseClick(w.Label2, Qt::LeftButton); }},
        KeepOpenCase{"ClickOnPanelEdge",
                     [](TfrmIntro &w) {
                         // The picture starts at (4, 4) inside the panel, so (1, 1) hits the
                         // panel's bare border.
                         QTest::mouseClick(w.pnlIntro, Qt::LeftButton, {}, QPoint(1, 1));
                     }},
        KeepOpenCase{"RightClickOnPicture",
                     [](TfrmIntro &w) { QTest::mouseClick(w.imgIntro, Qt::RightButton); }},
        KeepOpenCase{"Escape", [](TfrmIntro &w) { Key(w, Qt::Key_Escape); }},
        KeepOpenCase{"Return", [](TfrmIntro &w) { Key(w, Qt::Key_Return); }},
        KeepOpenCase{"Enter", [](TfrmIntro &w) { Key(w, Qt::Key_Enter, Qt::KeypadModifier); }},
        KeepOpenCase{"Space", [](TfrmIntro &w) { Key(w, Qt::Key_Space); }}),
    [](const testing::TestParamInfo<KeepOpenCase> &info) { return info.param.name; });

TEST_F(IntroTest, IsTheFramelessProductWindowWithItsControls)
{
    EXPECT_EQ(intro->objectName(), QStringLiteral("frmIntro"));
    EXPECT_EQ(intro->property("Tag").toInt(), 1);
    EXPECT_EQ(intro->windowTitle(), QStringLiteral("ЗОРБЛЕТ"));
    EXPECT_TRUE(intro->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(intro->size(), QSize(608, 271));

    // The lookup by object name and the public member must give the same widget.
    EXPECT_EQ(intro->findChild<TWallpaper *>(QStringLiteral("pnlIntro")), intro->pnlIntro);
    EXPECT_EQ(intro->pnlIntro->geometry(), intro->rect());
    EXPECT_EQ(intro->pnlIntro->BevelInner(), bvLowered);
    EXPECT_TRUE(intro->pnlIntro->Wallpaper().isNull());

    EXPECT_EQ(intro->findChild<QWidget *>(QStringLiteral("imgIntro")), intro->imgIntro);
    // Leaves a border of 4 pixels at the left and top and 5 at the right and bottom: 4 + 599 + 5 =
    // 608 and 4 + 262 + 5 = 271.
    EXPECT_EQ(intro->imgIntro->geometry(), QRect(4, 4, 599, 262));
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(intro->imgIntro->Picture(), nullptr);
    EXPECT_FALSE(intro->imgIntro->Picture()->IsNull());

    EXPECT_EQ(intro->findChild<QLabel *>(QStringLiteral("Label1")), intro->Label1);
    EXPECT_EQ(intro->Label1->pos(), QPoint(408, 208));
    EXPECT_EQ(intro->Label1->property("Tag").toInt(), 2);
    EXPECT_EQ(intro->Label1->text(), QStringLiteral("Версия 1.6"));
    EXPECT_EQ(intro->Label1->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    EXPECT_EQ(intro->Label1->font().pixelSize(), 12);

    EXPECT_EQ(intro->findChild<QLabel *>(QStringLiteral("Label2")), intro->Label2);
    EXPECT_EQ(intro->Label2->pos(), QPoint(32, 240));
    // Unlike Label1, this label has no Tag at all: an unset property reads as an invalid QVariant,
    // which is not the same as a Tag of 0.
    EXPECT_FALSE(intro->Label2->property("Tag").isValid());
    EXPECT_FALSE(intro->Label2->text().isEmpty());
    EXPECT_EQ(intro->Label2->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(intro->Label2->font().pixelSize(), 12);

    EXPECT_EQ(intro->tmrIntro.Interval(), 5000);
    // The timer is already enabled on a window that has not been shown.
    EXPECT_TRUE(intro->tmrIntro.Enabled());
}

TEST_F(IntroTest, LabelsFitTheirTextsInBothLanguages)
{
    for (QLabel *label : {intro->Label1, intro->Label2}) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
    }
    // The other language is set by hand, as no translation is loaded here; the label keeps its
    // size, so the new text must fit the old width.
    intro->Label1->setText(QStringLiteral("Version 1.6"));
    EXPECT_GE(intro->Label1->width(), intro->Label1->sizeHint().width());
}

TEST_F(IntroTest, OpensInTheMiddleOfTheScreenEvenOverAnotherWindow)
{
    // The owner sits in the top left corner with its centre near (100, 50), so a splash centred
    // over its owner would miss the screen's centre. It is declared before the splash and so
    // destroyed after it; the other way round it would delete a child that lives on the stack.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    TfrmIntro splash(&owner);

    splash.show();
    const QPoint screenCentre = splash.screen()->geometry().center();
    // QRect::center() rounds to whole pixels, hence the tolerance of one pixel in total over both
    // axes.
    EXPECT_LE((splash.geometry().center() - screenCentre).manhattanLength(), 1);
}

} // namespace
} // namespace zorblet
