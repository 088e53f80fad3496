// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glass_scene.h"

#include "../label_fits.h"

#include "platform/core/random.h"
#include "ui/radio_group.h"
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>

#include <cmath>
#include <functional>

namespace zorblet {
namespace {

// A glass whose boxes are the window's designed ones drawn at a zoom.
class ZoomedScene : public test::GlassScene
{
public:
    explicit ZoomedScene(qreal zoom, qreal ratio = 1)
    {
        // The same figures in every scene.
        SetRandomSource([] { return std::uint32_t(3); });
        glassBox.setGeometry(ScaledRect(QRect(14, 14, 162, 396), zoom));
        nextBox.setGeometry(ScaledRect(QRect(192, 40, 88, 88), zoom));
        glassBox.SetZoom(zoom);
        nextBox.SetZoom(zoom);
        SetPixelRatio(ratio);
        Dress(glass);
        glass.NewGame(1, 9, 22, gtClassic, glEasy);
    }

    ~ZoomedScene() { SetRandomSource(nullptr); }

    // Draws the glass with the given cells filled, each with its value.
    QImage Draw(const std::vector<std::tuple<int, int, int>> &cells)
    {
        for (const auto &[column, row, value] : cells)
            glass.SetCell(column, row, value);
        glass.BuildView();
        glass.PaintGlass();
        return glass.GlassBuffer.toImage().convertToFormat(QImage::Format_RGB32);
    }

    TGlass glass;
};

std::vector<std::tuple<int, int, int>> EveryTile()
{
    std::vector<std::tuple<int, int, int>> cells;
    for (int row = 10; row < 22; ++row) {
        for (int column = 0; column < 9; ++column)
            cells.emplace_back(column, row, 1 + (row + column) % 8);
    }
    return cells;
}

TEST(ZoomedGlass, DoubleZoomDrawsTheGlassOfADoubleRatioScreen)
{
    ZoomedScene zoomed(2);
    ZoomedScene hiDpi(1, 2);
    const QImage byZoom = zoomed.Draw(EveryTile());
    ASSERT_EQ(byZoom.size(), QSize(324, 792));
    EXPECT_EQ(byZoom, hiDpi.Draw(EveryTile()));
    zoomed.glass.RenderNext();
    hiDpi.glass.RenderNext();
    EXPECT_EQ(zoomed.glass.NextBuffer.toImage(), hiDpi.glass.NextBuffer.toImage());
    // On the screen the frame is copied pixel for pixel.
    EXPECT_EQ(zoomed.glassBox.grab().toImage().convertToFormat(QImage::Format_RGB32), byZoom);
}

class PartRedrawn : public testing::TestWithParam<qreal>
{
};

TEST_P(PartRedrawn, FramesDrawnAgainInPartsEqualFramesDrawnWhole)
{
    const qreal zoom = GetParam();
    ZoomedScene played(zoom);
    played.Draw(EveryTile());
    played.Draw({{0, 0, 3}, {8, 2, 4}});
    // The frame before the last is drawn again where it differs from this one.
    const QImage last = played.Draw({{0, 0, 0}, {4, 5, 2}, {3, 12, 0}, {8, 21, 0}});

    ZoomedScene whole(zoom);
    std::vector<std::tuple<int, int, int>> cells = EveryTile();
    for (const auto &cell :
         std::vector<std::tuple<int, int, int>>{{8, 2, 4}, {4, 5, 2}, {3, 12, 0}, {8, 21, 0}})
        cells.push_back(cell);
    EXPECT_EQ(last, whole.Draw(cells));
    EXPECT_EQ(played.Draw({{5, 5, 6}}), whole.Draw({{5, 5, 6}}));
}

INSTANTIATE_TEST_SUITE_P(Zooms, PartRedrawn, testing::Values(1.0, 1.25, 3.0, 91.0 / 18));

class TileEdges : public testing::TestWithParam<qreal>
{
};

TEST_P(TileEdges, AreOneHardStepWithNoSeamBetweenTiles)
{
    const qreal zoom = GetParam();
    ZoomedScene scene(zoom);
    scene.glass.Background = nullptr; // black around the tiles
    const QImage image = scene.Draw({{1, 1, 1}, {2, 1, 1}});
    const auto pixel = [&](qreal designed) { return int(std::lround(designed * zoom)); };
    const int y = pixel(27);
    const int first = pixel(18);
    const int end = pixel(54);
    SCOPED_TRACE(zoom);
    EXPECT_EQ(image.pixelColor(first - 1, y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(end, y), QColor(Qt::black));
    for (int x = first; x < end; ++x)
        ASSERT_NE(image.pixelColor(x, y), QColor(Qt::black)) << "a seam at " << x;
    // The light left edge is at full strength from its first pixel: a step, not a ramp.
    EXPECT_EQ(image.pixelColor(first, y), image.pixelColor(first + 1, y));
    EXPECT_EQ(image.pixelColor(pixel(36), y), image.pixelColor(pixel(36) + 1, y));
    EXPECT_GT(image.pixelColor(first, y).lightness(), image.pixelColor(pixel(27), y).lightness());
}

INSTANTIATE_TEST_SUITE_P(Zooms, TileEdges, testing::Values(1.25, 1.5, 1.75, 3.0, 91.0 / 18));

TEST(Zoom, ScaledRectanglesThatTouchStillTouch)
{
    // Two boxes side by side at 125 %: the first ends where the second starts.
    const QRect left = ScaledRect(QRect(0, 0, 18, 18), 1.25);
    const QRect right = ScaledRect(QRect(18, 0, 18, 18), 1.25);
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(left.width() + right.width(), 45);
    EXPECT_EQ(ScaledRect(QRect(13, 13, 164, 398), 1.5), QRect(20, 20, 246, 597));
}

TEST(Zoom, ApplyingAScaleTwiceStartsFromTheDesign)
{
    QWidget root;
    root.setFont(QFont(QStringLiteral("Arial")));
    QFont rootFont = root.font();
    rootFont.setPixelSize(10);
    root.setFont(rootFont);
    // A panel the root places itself, with a label placed by design on it.
    auto *panel = new QWidget(&root);
    panel->setObjectName(QStringLiteral("pnlPlaced"));
    panel->setGeometry(7, 9, 100, 80);
    auto *label = new QLabel(panel);
    label->setObjectName(QStringLiteral("lblDesigned"));
    label->setGeometry(10, 20, 30, 40);
    auto *unnamed = new QWidget(panel); // not placed by design: left alone
    unnamed->setGeometry(1, 2, 3, 4);

    ApplyZoom(root, 3);
    ApplyZoom(root, 1.5);
    EXPECT_EQ(panel->geometry(), QRect(7, 9, 150, 120));
    EXPECT_EQ(label->geometry(), QRect(15, 30, 45, 60));
    EXPECT_EQ(label->font().pixelSize(), 15) << "inherited from the root";
    EXPECT_EQ(unnamed->geometry(), QRect(1, 2, 3, 4));
    ApplyZoom(root, 1);
    EXPECT_EQ(label->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(root.font().pixelSize(), 10);
}

// A panel placed by its window, for controls placed by design on it.
QWidget *MakePanel(QWidget &root, QSize size)
{
    auto *panel = new QWidget(&root);
    panel->setObjectName(QStringLiteral("pnlPanel"));
    panel->setGeometry(QRect(QPoint(0, 0), size));
    return panel;
}

QFont DesignedFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

struct CaptionCase
{
    const char *name;
    bool ownFont; // or the panel's, inherited
};

class CaptionFit : public testing::TestWithParam<CaptionCase>
{
};

// A check box and a label placed by design with captions longer than their controls hold at
// their font: at every scale each caption is drawn a little smaller to fit, and a caption that
// fits again after new texts takes its designed font again.
TEST_P(CaptionFit, ACaptionTooLongForItsControlIsDrawnSmallerToFit)
{
    QWidget root;
    QWidget *panel = MakePanel(root, {300, 200});
    const QFont designed = DesignedFont(14);
    auto *check = new QCheckBox(QStringLiteral("Против компьютера"), panel);
    auto *label = new QLabel(QStringLiteral("Against the computer"), panel);
    check->setObjectName(QStringLiteral("chkLong"));
    label->setObjectName(QStringLiteral("lblLong"));
    check->setGeometry(10, 10, 132, 19);
    label->setGeometry(10, 40, 120, 19);
    if (GetParam().ownFont) {
        check->setFont(designed);
        label->setFont(designed);
    } else {
        panel->setFont(designed);
    }
    const auto room = [](const QWidget &widget) {
        if (const auto *box = qobject_cast<const QCheckBox *>(&widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        }
        return widget.contentsRect().width();
    };
    for (const qreal scale : {1.0, 1.5, 3.0}) {
        SCOPED_TRACE(scale);
        ApplyZoom(root, scale);
        for (const QWidget *control :
             {static_cast<QWidget *>(check), static_cast<QWidget *>(label)}) {
            const QString text = control == check ? check->text() : label->text();
            EXPECT_LE(QFontMetrics(control->font()).horizontalAdvance(text), room(*control))
                << control->objectName().toStdString();
            EXPECT_LT(control->font().pixelSize(), std::lround(14 * scale)) << "smaller";
            EXPECT_GT(control->font().pixelSize(), std::lround(14 * scale) * 0.6)
                << "a little smaller only";
        }
    }
    // New, shorter texts at 300 %: the designed font at the scale again.
    check->setText(QStringLiteral("Против"));
    label->setText(QStringLiteral("Against"));
    FitCaptions(root);
    EXPECT_EQ(check->font().pixelSize(), 42);
    EXPECT_EQ(label->font().pixelSize(), 42);
}

INSTANTIATE_TEST_SUITE_P(Fonts,
                         CaptionFit,
                         testing::Values(CaptionCase{"OwnFont", true},
                                         CaptionCase{"PanelsFont", false}),
                         [](const testing::TestParamInfo<CaptionCase> &info) {
                             return info.param.name;
                         });

// A control placed by design whose text is too long for it in some language, with that text
// and a short one.
struct LongTextCase
{
    const char *name;
    std::function<QWidget *(QWidget *panel)> make;
    std::function<void(QWidget &control, bool longer)> setText;
};

class LongTextFit : public testing::TestWithParam<LongTextCase>
{
};

// At 100 % and 200 % the long text is drawn in a smaller font that shows all of it, and the
// short one in the designed font at the scale exactly; a choice group's items keep theirs
// while its title is drawn smaller.
TEST_P(LongTextFit, IsDrawnSmallerUntilItFitsAndTheShortOneAsDesigned)
{
    QWidget root;
    QWidget *panel = MakePanel(root, {400, 300});
    panel->setFont(DesignedFont(12));
    QWidget *control = GetParam().make(panel);
    control->setObjectName(QStringLiteral("ctlLong"));
    const auto problems = [&] {
        std::vector<std::string> found;
        test::CheckControlTexts(*control, found);
        // A list's header is a part of its own.
        if (auto *list = qobject_cast<QTreeView *>(control))
            test::CheckControlTexts(*list->header(), found);
        return found;
    };
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const int designedPixels = std::lround(12 * scale);
        GetParam().setText(*control, false);
        ApplyZoom(root, scale);
        EXPECT_TRUE(problems().empty());
        GetParam().setText(*control, true);
        EXPECT_FALSE(problems().empty()) << "too long for the designed font";
        FitCaptions(root);
        EXPECT_EQ(problems(), std::vector<std::string>());
        const auto *list = qobject_cast<QTreeView *>(control);
        const QWidget &shown = list ? static_cast<QWidget &>(*list->header()) : *control;
        EXPECT_LT(shown.font().pixelSize(), designedPixels);
        EXPECT_GT(shown.font().pixelSize(), designedPixels * 0.6) << "a little smaller only";
        if (auto *group = qobject_cast<TRadioGroup *>(control)) {
            EXPECT_EQ(group->Button(0)->font().pixelSize(), designedPixels)
                << "the items as designed";
        }
        if (list) {
            EXPECT_EQ(list->font().pixelSize(), designedPixels) << "the rows as designed";
        }
        GetParam().setText(*control, false);
        FitCaptions(root);
        EXPECT_EQ(shown.font().pixelSize(), designedPixels) << "the short text as designed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls,
    LongTextFit,
    testing::Values(
        LongTextCase{"ChoiceGroupTitle",
                     [](QWidget *panel) {
                         auto *group = new TRadioGroup(panel);
                         group->setGeometry(10, 10, 100, 89);
                         group->SetItems({QStringLiteral("&Easy"), QStringLiteral("&Hard")});
                         return group;
                     },
                     [](QWidget &control, bool longer) {
                         static_cast<TRadioGroup &>(control).setTitle(
                             longer ? QStringLiteral(" &Schwierigkeitsgrad ")
                                    : QStringLiteral(" &Level "));
                     }},
        LongTextCase{"WrappedLabel",
                     [](QWidget *panel) {
                         auto *label = new QLabel(panel);
                         label->setGeometry(10, 10, 179, 46);
                         label->setWordWrap(true);
                         label->setAlignment(Qt::AlignCenter);
                         return label;
                     },
                     [](QWidget &control, bool longer) {
                         static_cast<QLabel &>(control).setText(
                             longer ? QStringLiteral("Für Anmerkungen, Vorschläge und Hinweise "
                                                     "schreiben Sie bitte eine E-Mail an die "
                                                     "Entwickler des Spiels:")
                                    : QStringLiteral("Send your comments to E-mail:"));
                     }},
        LongTextCase{"ListHeader",
                     [](QWidget *panel) {
                         auto *list = new QTreeWidget(panel);
                         list->setGeometry(10, 10, 300, 150);
                         list->setColumnCount(3);
                         list->setColumnWidth(0, 40);
                         list->setColumnWidth(1, 45);
                         return list;
                     },
                     [](QWidget &control, bool longer) {
                         static_cast<QTreeWidget &>(control).setHeaderLabels(
                             longer ? QStringList{QStringLiteral("Nr."),
                                                  QStringLiteral("Spielzeit"),
                                                  QStringLiteral("Punkte")}
                                    : QStringList{QStringLiteral("No"),
                                                  QStringLiteral("Time"),
                                                  QStringLiteral("Score")});
                     }}),
    [](const testing::TestParamInfo<LongTextCase> &info) { return info.param.name; });

} // namespace
} // namespace zorblet
