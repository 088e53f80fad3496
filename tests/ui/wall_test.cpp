// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Wall.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zorblet {
namespace {

const QRgb Face = qRgb(192, 192, 192);
const QRgb Light = qRgb(255, 255, 255);
const QRgb Dark = qRgb(128, 128, 128);
// What a pixel keeps when the panel does not paint it.
const QRgb Unpainted = qRgb(255, 0, 255);
// The pictures: one pixel of the first colour at the top left marks where each copy starts.
const QRgb Origin = qRgb(255, 0, 0);
const QRgb Rest = qRgb(0, 0, 255);
const QRgb OtherOrigin = qRgb(0, 255, 0);
const QRgb OtherRest = qRgb(255, 255, 0);

// `size` is in device pixels; the marked pixel is one device pixel.
QPixmap MarkedPicture(QSize size, QRgb origin, QRgb rest, qreal ratio = 1)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(rest);
    image.setPixel(0, 0, origin);
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

std::vector<QPoint> PixelsOf(const QImage &image, QRgb colour)
{
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                found.emplace_back(x, y);
        }
    }
    return found;
}

// Every combination of the given columns and rows, row by row as PixelsOf finds them.
std::vector<QPoint> Grid(const std::vector<int> &xs, const std::vector<int> &ys)
{
    std::vector<QPoint> points;
    for (int y : ys) {
        for (int x : xs)
            points.emplace_back(x, y);
    }
    return points;
}

std::string Describe(QPoint point, QRgb actual, QRgb expected)
{
    return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ") is "
           + QColor(actual).name().toStdString() + ", expected "
           + QColor(expected).name().toStdString();
}

using ColourAt = std::function<QRgb(QPoint)>;

// The first few pixels whose colour is not the expected one, as readable text.
std::vector<std::string> Mismatches(const QImage &image, const ColourAt &expected)
{
    std::vector<std::string> found;
    for (int y = 0; y < image.height() && found.size() < 5; ++y) {
        for (int x = 0; x < image.width() && found.size() < 5; ++x) {
            const QPoint point(x, y);
            if (image.pixel(point) != expected(point))
                found.push_back(Describe(point, image.pixel(point), expected(point)));
        }
    }
    return found;
}

class WallpaperTest : public testing::Test
{
protected:
    WallpaperTest()
    {
        QPalette colours = panel.palette();
        colours.setColor(QPalette::Window, Face);
        colours.setColor(QPalette::Light, Light);
        colours.setColor(QPalette::Dark, Dark);
        panel.setPalette(colours);
    }

    // Only what the panel paints itself: no window background is filled in for it.
    static QImage Render(TWallpaper &widget, qreal ratio = 1)
    {
        QImage image(widget.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Unpainted);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    QImage Render(qreal ratio = 1) { return Render(panel, ratio); }

    // Gives the panel the bevels and border of a case.
    template<typename Case>
    void SetFrame(const Case &frame)
    {
        panel.SetBevelOuter(frame.outer);
        panel.SetBevelInner(frame.inner);
        panel.SetBevelWidth(frame.bevelWidth);
        panel.SetBorderWidth(frame.borderWidth);
    }

    TWallpaper panel;
    const QPixmap picture = MarkedPicture(QSize(198, 74), Origin, Rest);
};

TEST_F(WallpaperTest, NewPanelIsARaisedPanelWithoutPicture)
{
    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.BorderWidth(), 0);
    EXPECT_TRUE(panel.Wallpaper().isNull());
}

TEST_F(WallpaperTest, WidthsBelowTheirMinimumAreRaisedToIt)
{
    panel.SetBevelWidth(0);
    EXPECT_EQ(panel.BevelWidth(), 1);
    panel.SetBevelWidth(-4);
    EXPECT_EQ(panel.BevelWidth(), 1);
    panel.SetBorderWidth(-1);
    EXPECT_EQ(panel.BorderWidth(), 0);
}

// The panel without a picture, from the outermost ring of pixels inwards.
struct BevelCase
{
    const char *name;
    TBevelCut outer;
    TBevelCut inner;
    int bevelWidth;
    int borderWidth;
    // Per ring: the colour of its top and left sides, then of its bottom and right sides.
    std::vector<std::pair<QRgb, QRgb>> rings;
};

void PrintTo(const BevelCase &test, std::ostream *out)
{
    *out << test.name;
}

class PlainPanelTest : public WallpaperTest, public testing::WithParamInterface<BevelCase>
{
};

TEST_P(PlainPanelTest, ShowsItsBevelsAroundTheFace)
{
    const BevelCase &test = GetParam();
    panel.resize(40, 30);
    SetFrame(test);

    const QImage image = Render();

    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int ring = 0; ring < int(test.rings.size()); ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        const auto [topLeft, bottomRight] = test.rings[ring];
        EXPECT_EQ(image.pixel(ring, ring), topLeft);
        EXPECT_EQ(image.pixel(20, ring), topLeft);
        EXPECT_EQ(image.pixel(ring, 15), topLeft);
        EXPECT_EQ(image.pixel(20, bottom - ring), bottomRight);
        EXPECT_EQ(image.pixel(right - ring, 15), bottomRight);
        EXPECT_EQ(image.pixel(right - ring, bottom - ring), bottomRight);
    }
    EXPECT_EQ(image.pixel(20, 15), Face);
    EXPECT_TRUE(PixelsOf(image, Unpainted).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bevels,
    PlainPanelTest,
    testing::Values(
        BevelCase{"RaisedOuterOnePixel", bvRaised, bvNone, 1, 0, {{Light, Dark}}},
        BevelCase{"LoweredOuterThreePixels",
                  bvLowered,
                  bvNone,
                  3,
                  0,
                  {{Dark, Light}, {Dark, Light}, {Dark, Light}}},
        BevelCase{"BorderOnly", bvNone, bvNone, 2, 2, {{Face, Face}, {Face, Face}}},
        BevelCase{"RaisedOuterBorderLoweredInner",
                  bvRaised,
                  bvLowered,
                  2,
                  1,
                  {{Light, Dark}, {Light, Dark}, {Face, Face}, {Dark, Light}, {Dark, Light}}},
        BevelCase{"InnerOnly", bvNone, bvRaised, 1, 0, {{Light, Dark}}}),
    [](const testing::TestParamInfo<BevelCase> &info) { return std::string(info.param.name); });

// The panel with the 198 x 74 marked picture.
struct TilingCase
{
    const char *name;
    QSize size;
    TBevelCut outer;
    TBevelCut inner;
    int bevelWidth;
    int borderWidth;
    // The area the copies cover, and where the copies that show start.
    QRect papered;
    std::vector<int> originXs;
    std::vector<int> originYs;
    // Copies drawn, those hidden outside the inner area included.
    int tileCount;
};

void PrintTo(const TilingCase &test, std::ostream *out)
{
    *out << test.name;
}

class TilingTest : public WallpaperTest, public testing::WithParamInterface<TilingCase>
{
};

TEST_P(TilingTest, CoversTheInnerAreaAndLeavesTheRestAsAPlainPanel)
{
    const TilingCase &test = GetParam();
    panel.resize(test.size);
    SetFrame(test);
    const QImage plain = Render();

    panel.SetWallpaper(picture);
    const QImage tiled = Render();

    EXPECT_EQ(PixelsOf(tiled, Origin), Grid(test.originXs, test.originYs));
    const std::vector<std::string> wrong = Mismatches(tiled, [&](QPoint point) {
        if (!test.papered.contains(point))
            return plain.pixel(point);
        return tiled.pixel(point) == Origin ? Origin : Rest;
    });
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(panel.LastTileCount(), test.tileCount);
}

INSTANTIATE_TEST_SUITE_P(
    Panels,
    TilingTest,
    testing::Values(
        // Three columns by six rows, the last column and row cut at the panel's edges.
        TilingCase{"NoBevel",
                   {498, 422},
                   bvNone,
                   bvNone,
                   1,
                   0,
                   {0, 0, 498, 422},
                   {0, 198, 396},
                   {0, 74, 148, 222, 296, 370},
                   18},
        // Two by two copies fill the inner area exactly; the third column and row are drawn
        // over the bevel and border, and the clipping hides them.
        TilingCase{"ExactMultipleInsideBorderAndBevel",
                   {406, 158},
                   bvRaised,
                   bvNone,
                   2,
                   3,
                   {5, 5, 396, 148},
                   {5, 203},
                   {5, 79},
                   9},
        TilingCase{"RaisedBevelTwoPixels",
                   {300, 200},
                   bvRaised,
                   bvNone,
                   2,
                   0,
                   {2, 2, 296, 196},
                   {2, 200},
                   {2, 76, 150},
                   6},
        TilingCase{"BothBevelsAndBorder",
                   {250, 120},
                   bvLowered,
                   bvRaised,
                   3,
                   1,
                   {7, 7, 236, 106},
                   {7, 205},
                   {7, 81},
                   4},
        TilingCase{
            "SmallerThanPicture", {100, 50}, bvRaised, bvNone, 1, 0, {1, 1, 98, 48}, {1}, {1}, 1},
        // The bevels take the whole panel: nothing is left to paper.
        TilingCase{"NoRoomInsideTheBevels", {8, 8}, bvRaised, bvLowered, 2, 0, {}, {}, {}, 0}),
    [](const testing::TestParamInfo<TilingCase> &info) { return std::string(info.param.name); });

TEST_F(WallpaperTest, NewPictureReplacesTheTilesAndANullPictureLeavesAPlainPanel)
{
    panel.resize(120, 90);
    panel.SetBevelOuter(bvNone);
    panel.SetWallpaper(picture);
    QPixmap other = MarkedPicture(QSize(50, 40), OtherOrigin, OtherRest);

    panel.SetWallpaper(other);
    // The panel has its own copy: what the caller does to the picture afterwards stays out.
    other.fill(Qt::black);
    QImage image = Render();

    EXPECT_EQ(PixelsOf(image, OtherOrigin), Grid({0, 50, 100}, {0, 40, 80}));
    EXPECT_EQ(PixelsOf(image, OtherRest).size(), 120u * 90u - 9u);

    panel.SetWallpaper(QPixmap());
    image = Render();

    EXPECT_TRUE(panel.Wallpaper().isNull());
    EXPECT_EQ(PixelsOf(image, Face).size(), 120u * 90u);
}

TEST_F(WallpaperTest, PictureWithDevicePixelRatioTwoIsTiledAtItsLogicalSize)
{
    panel.resize(498, 422);
    panel.SetBevelOuter(bvNone);
    panel.SetWallpaper(MarkedPicture(QSize(396, 148), Origin, Rest, 2));

    const QImage image = Render(2);

    // One device pixel marks each copy, so a picture scaled in drawing would smear it.
    EXPECT_EQ(PixelsOf(image, Origin), Grid({0, 396, 792}, {0, 148, 296, 444, 592, 740}));
    EXPECT_EQ(PixelsOf(image, Rest).size(), 996u * 844u - 18u);
    EXPECT_EQ(panel.LastTileCount(), 18);
}

TEST_F(WallpaperTest, PaintStaysInsideTheCallersClipAndRestoresIt)
{
    panel.resize(100, 80);
    panel.SetWallpaper(MarkedPicture(QSize(20, 20), Origin, Rest));
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Unpainted);
    QPainter painter(&image);
    // Reaches over the bevel's top left corner, so that the panel's own clip is narrower.
    const QRect callersClip(0, 0, 50, 40);
    painter.setClipRect(callersClip);

    panel.Paint(painter);

    EXPECT_EQ(painter.clipRegion(), QRegion(callersClip));
    painter.end();
    const std::vector<std::string> wrong = Mismatches(image, [&](QPoint point) {
        if (!callersClip.contains(point))
            return Unpainted;
        if (point.x() == 0 || point.y() == 0)
            return Light;
        return (point.x() - 1) % 20 == 0 && (point.y() - 1) % 20 == 0 ? Origin : Rest;
    });
    EXPECT_TRUE(wrong.empty()) << wrong.front();
}

// Records the area of every paint the panel gets on screen.
class RecordingPanel : public TWallpaper
{
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        TWallpaper::paintEvent(event);
    }
};

struct ChangeCase
{
    const char *name;
    std::function<void(TWallpaper &)> change;
};

void PrintTo(const ChangeCase &test, std::ostream *out)
{
    *out << test.name;
}

class RepaintTest : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(RepaintTest, ChangeRepaintsTheWholePanel)
{
    RecordingPanel shown;
    shown.resize(60, 40);
    shown.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown.painted.isEmpty()) << "the shown panel was never painted";
    shown.painted = QRegion();
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown.painted.isEmpty()) << "the panel repaints without a change";

    GetParam().change(shown);
    QCoreApplication::processEvents();

    EXPECT_TRUE((QRegion(shown.rect()) - shown.painted).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes,
    RepaintTest,
    testing::Values(
        ChangeCase{"NewPicture",
                   [](TWallpaper &panel) {
                       panel.SetWallpaper(MarkedPicture(QSize(8, 8), Origin, Rest));
                   }},
        ChangeCase{"NullPicture", [](TWallpaper &panel) { panel.SetWallpaper(QPixmap()); }},
        ChangeCase{"BevelInner", [](TWallpaper &panel) { panel.SetBevelInner(bvLowered); }},
        ChangeCase{"BevelOuter", [](TWallpaper &panel) { panel.SetBevelOuter(bvNone); }},
        ChangeCase{"BevelWidth", [](TWallpaper &panel) { panel.SetBevelWidth(3); }},
        ChangeCase{"BorderWidth", [](TWallpaper &panel) { panel.SetBorderWidth(2); }}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zorblet
