// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../label_fits.h"

#include "ui/About.h"

#include "ui/Wall.h"
#include "ui/image.h"
#include "ui/svg_picture.h"

#include "dialog_runner.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <ostream>
#include <vector>

namespace zorblet {
namespace {

// What exec() returns when the dialog was still open after the action and the test closed it.
using test::StillOpen;

// An About dialog whose links open nothing but are recorded.
class AboutTest : public testing::Test
{
protected:
    // TdlgAbout::OpenUrl is static, so every dialog in the program shares it. Its old value is
    // kept first and put back by the destructor, because the recorder captures this fixture and
    // would dangle after the test. The recorder returns false, and the link tests expect the
    // dialog to stay open with that answer.
    AboutTest()
        : previousOpenUrl(TdlgAbout::OpenUrl)
    {
        TdlgAbout::OpenUrl = [this](const QUrl &url) {
            opened.push_back(url);
            return false;
        };
    }
    // The body of a destructor runs before the members go, so the hook is put back while the list
    // it writes to still exists.
    ~AboutTest() override { TdlgAbout::OpenUrl = previousOpenUrl; }

    // Blocks in the dialog's own event loop until the dialog ends. An action may therefore capture
    // the locals of a test by reference.
    int ExecWith(const std::function<void()> &action) { return test::ExecWith(dialog, action); }

    std::function<bool(const QUrl &)> previousOpenUrl;
    std::vector<QUrl> opened;
    TdlgAbout dialog;
};

// One row of the form's design, checked against the control that carries the same object name.
struct ControlCase
{
    // Serves both as the object name to look up and as the suffix of the test's name, so it must
    // be unique and made of letters, digits or underscores.
    const char *name;
    int tag;          // 0: not translated, so no Tag at all
    const char *text; // nullptr: not fixed by the design
    QPoint position;
    QSize size; // empty: sized to fit
};

// GoogleTest finds this by the argument's namespace and prints the name on a failure instead of
// the bytes of the struct.
void PrintTo(const ControlCase &c, std::ostream *out)
{
    *out << c.name;
}

class AboutControlTest : public AboutTest, public testing::WithParamInterface<ControlCase>
{
};

TEST_P(AboutControlTest, HasItsDesignedTagTextAndPlace)
{
    const ControlCase &expected = GetParam();
    // The lookup gives null when no child has the name, so the assertion has to come before the
    // first use of the control.
    auto *control = dialog.findChild<QWidget *>(QString::fromLatin1(expected.name));
    ASSERT_NE(control, nullptr);
    // A missing property also converts to 0 by toInt(), so the untagged case asks whether the
    // property exists at all.
    if (expected.tag > 0) {
        EXPECT_EQ(control->property("Tag").toInt(), expected.tag);
    } else {
        EXPECT_FALSE(control->property("Tag").isValid());
    }
    // Stays empty for a control that is neither a label nor a button, such as WallPaper or Bevel1;
    // for those no text is asked for below.
    QString text;
    if (auto *label = qobject_cast<QLabel *>(control))
        text = label->text();
    else if (auto *button = qobject_cast<QPushButton *>(control))
        text = button->text();
    if (expected.text) {
        EXPECT_EQ(text, QString::fromUtf8(expected.text));
    }
    // A row with a null text still demands some text of a label or button: Label3 may say anything
    // but must not be blank.
    if (qobject_cast<QLabel *>(control) || qobject_cast<QPushButton *>(control)) {
        EXPECT_FALSE(text.isEmpty());
    }
    EXPECT_EQ(control->pos(), expected.position);
    // The {} in a row makes a default QSize of -1 by -1, which counts as empty. Label2 is thus
    // held to its place at (184, 37) and not to a size.
    if (!expected.size.isEmpty()) {
        EXPECT_EQ(control->size(), expected.size);
    }
}

// The numbers depend on each other: Bevel3 at (177, 94), 183 by 50, leaves 2 pixels on every side
// of Label9 at (179, 96), 179 by 46. Label7 starts at y 144, just where Bevel3 ends (94 + 50).
// Move one and its neighbours must follow.
INSTANTIATE_TEST_SUITE_P(
    Controls,
    AboutControlTest,
    testing::Values(
        ControlCase{"WallPaper", 0, nullptr, {0, 0}, {373, 267}},
        ControlCase{"Bevel1", 0, nullptr, {15, 15}, {157, 171}},
        ControlCase{"imgAuthor", 0, nullptr, {16, 16}, {155, 168}},
        ControlCase{"Label1", 106, nullptr, {16, 192}, {153, 17}},
        ControlCase{"Label6", 100, "Над игрой работали:", {184, 16}, {}},
        ControlCase{"Label2", 101, "Программист", {184, 37}, {}},
        ControlCase{"Label3", 102, nullptr, {184, 50}, {}},
        ControlCase{"Label4", 103, "Художник заставки", {184, 66}, {}},
        ControlCase{"Label5", 104, nullptr, {184, 80}, {}},
        ControlCase{"Bevel3", 0, nullptr, {177, 94}, {183, 50}},
        ControlCase{"Label9", 107, nullptr, {179, 96}, {179, 46}},
        ControlCase{"Label7",
                    105,
                    "По любым вопросам, с пожеланиями и предложениями обращаться на E-mail:",
                    {179, 144},
                    {179, 58}},
        ControlCase{"Label8", 0, nullptr, {184, 202}, {}},
        ControlCase{"Label10", 0, nullptr, {16, 233}, {}},
        ControlCase{"btnClose", 59, "Закрыть", {280, 226}, {75, 25}}),
    [](const testing::TestParamInfo<ControlCase> &info) { return info.param.name; });

// None of this needs the dialog on screen, since grab() renders a widget that was not shown.
TEST_F(AboutTest, IsAnUntaggedFramelessBlackFormUnderAPlainPanel)
{
    EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgAbout"));
    EXPECT_FALSE(dialog.property("Tag").isValid());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dialog.size(), QSize(373, 267));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::black));

    EXPECT_EQ(dialog.WallPaper->BevelWidth(), 2);
    EXPECT_TRUE(dialog.WallPaper->Wallpaper().isNull());
    // The panel and the texts on it keep readable colours, not the form's black.
    const QImage shown = dialog.grab().toImage();
    // The point (5, 5) is inside the 2 pixel bevel and outside Bevel1, which starts at (15, 15),
    // so it samples the bare panel. The form's black palette reaches child widgets unless
    // something sets them apart.
    EXPECT_NE(QColor(shown.pixel(5, 5)), QColor(Qt::black));
    EXPECT_NE(dialog.Label2->palette().color(QPalette::Window),
              dialog.Label2->palette().color(QPalette::WindowText));

    // Asserted because the next line looks through the pointer.
    ASSERT_NE(dialog.imgAuthor->Picture(), nullptr);
    EXPECT_FALSE(dialog.imgAuthor->Picture()->IsNull());
    // A default button is what QDialog presses on Return or Enter, which two of the closing cases
    // rely on.
    EXPECT_TRUE(dialog.btnClose->isDefault());
}

TEST_F(AboutTest, LinksAreBlueBoldUnderlinedWithAHandCursorAndTheAddressIsShown)
{
    EXPECT_EQ(dialog.Label8->text(), TdlgAbout::ContactAddress());
    // Only the form of the address is checked, so it can be changed without touching the test.
    EXPECT_TRUE(TdlgAbout::ContactAddress().contains(QLatin1Char('@')));
    for (QLabel *link : {dialog.Label1, dialog.Label8}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_TRUE(link->font().bold());
        EXPECT_TRUE(link->font().underline());
        // pixelSize() is -1 for a font set in points, so this also holds the label to a size in
        // pixels.
        EXPECT_EQ(link->font().pixelSize(), 12);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->alignment().testFlag(Qt::AlignHCenter));
    }
}

TEST_F(AboutTest, EveryTextFitsItsLabelInBothLanguages)
{
    // Label8 is left out because it shows the address. The texts are set straight into the labels,
    // without the dialog's own translation.
    const std::vector<std::pair<QLabel *, const char *>> english{
        {dialog.Label1, "The Zorblet Team"},
        {dialog.Label6, "Credits"},
        {dialog.Label2, "Programmer"},
        {dialog.Label3, "The Zorblet Team"},
        {dialog.Label4, "Artist of Intro"},
        {dialog.Label5, "The Zorblet Artists"},
        {dialog.Label9, "Free software. Enjoy the game!"},
        {dialog.Label7, "Send your comments, suggestions and notes to E-mail:"},
    };
    // Has to run before the loop below, which overwrites the texts the dialog came up with.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        EXPECT_TRUE(test::LabelFits(*label));
    for (const auto &[label, text] : english) {
        label->setText(QString::fromUtf8(text));
        EXPECT_TRUE(test::LabelFits(*label));
    }
}

// The parameter is the object name of the link's label.
class AboutLinkTest : public AboutTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(AboutLinkTest, EachClickOpensAMailToTheAddressAndTheDialogStaysOpen)
{
    auto *link = dialog.findChild<QLabel *>(QString::fromLatin1(GetParam()));
    ASSERT_NE(link, nullptr);
    // The count is taken after each click, so a failure tells which click opened too much or too
    // little.
    std::vector<std::size_t> openedAfterEachClick;
    const int result = ExecWith([&] {
        QTest::mouseClick(link, Qt::LeftButton);
        openedAfterEachClick.push_back(opened.size());
        // A right click must open nothing: the counts run 1, 1, 2.
        QTest::mouseClick(link, Qt::RightButton);
        openedAfterEachClick.push_back(opened.size());
        QTest::mouseClick(link, Qt::LeftButton);
        openedAfterEachClick.push_back(opened.size());
    });
    // StillOpen comes back only if the action left the dialog visible, so this proves that neither
    // link closes it.
    EXPECT_EQ(result, StillOpen);
    EXPECT_EQ(openedAfterEachClick, std::vector<std::size_t>({1, 1, 2}));
    const QString expected = QStringLiteral("mailto:") + TdlgAbout::ContactAddress();
    // The counts above already show two entries, so the loop does not pass for want of anything to
    // check.
    for (const QUrl &url : opened)
        EXPECT_EQ(url.toString(), expected);
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest, testing::Values("Label1", "Label8"));

// The action takes the dialog as an argument because the table of cases is made before any fixture
// exists.
struct CloseCase
{
    const char *name;
    std::function<void(TdlgAbout &)> action;
};

void PrintTo(const CloseCase &c, std::ostream *out)
{
    *out << c.name;
}

class AboutCloseTest : public AboutTest, public testing::WithParamInterface<CloseCase>
{
};

// ExecWith skips its own done() once the dialog is hidden, so the result is the dialog's. Accepted
// differs from StillOpen and from the Rejected that a plain QDialog gives on Escape.
TEST_P(AboutCloseTest, EndsTheDialogAsAccepted)
{
    EXPECT_EQ(ExecWith([&] { GetParam().action(dialog); }), QDialog::Accepted);
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways,
    AboutCloseTest,
    testing::Values(CloseCase{"CloseButton",
                              [](TdlgAbout &d) { QTest::mouseClick(d.btnClose, Qt::LeftButton); }},
                    CloseCase{"Escape", [](TdlgAbout &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                    CloseCase{"EscapeOnTheButton",
                              [](TdlgAbout &d) { QTest::keyClick(d.btnClose, Qt::Key_Escape); }},
                    CloseCase{"Return", [](TdlgAbout &d) { QTest::keyClick(&d, Qt::Key_Return); }},
                    CloseCase{"Enter",
                              [](TdlgAbout &d) {
                                  // The Enter of the keypad is a key code of its own, apart from
                                  // Return, and arrives with this modifier.
                                  QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier);
                              }}),
    [](const testing::TestParamInfo<CloseCase> &info) { return info.param.name; });

// The owner sits in the corner with its middle near (100, 50), far from the middle of the screen,
// so a dialog centred on its owner would miss.
TEST(AboutPlacementTest, OpensInTheMiddleOfTheScreenNotOfItsOwner)
{
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    TdlgAbout dialog(&owner);
    dialog.show();
    const QPoint screenCentre = dialog.screen()->geometry().center();
    // QRect::center() rounds to whole pixels, hence the allowance of one pixel over both axes
    // together.
    EXPECT_LE((dialog.geometry().center() - screenCentre).manhattanLength(), 1);
}

} // namespace
} // namespace zorblet
