// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/svg_picture.h"
#include "ui/tiles.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cmath>
#include <numbers>

namespace zorblet {
namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// A colour in CIE Lab as Seen computes it: L runs from 0 for black to 100 for white, and A and B
// are 0 for a grey.
struct TLab
{
    double L = 0;
    double A = 0;
    double B = 0;
};

// Undoes the sRGB curve for a component from 0 to 1. Near black the curve is a straight line, and
// the two branches meet at 0.04045, where both give about 0.0031.
double Linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// What a viewer with the deficiency sees of an sRGB colour: Machado, Oliveira and Fernandes
// (2009) at full severity, applied to linear RGB and clipped to the gamut; then CIE Lab, D65.
TLab Seen(QColor colour, const TMatrix &deficiency)
{
    const std::array<double, 3> linear{Linear(colour.redF()),
                                       Linear(colour.greenF()),
                                       Linear(colour.blueF())};
    std::array<double, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        double sum = 0;
        for (std::size_t j = 0; j < 3; ++j)
            sum += deficiency[i][j] * linear[j];
        // The matrices have entries below 0 and above 1, so a sum can leave the range: pure blue
        // under protanopia gives a red of -0.204868, which becomes 0.
        rgb[i] = std::clamp(sum, 0.0, 1.0);
    }
    // Dividing by the white point makes white come out as 1 in x, y and z: the three red, green
    // and blue factors here add up to 0.95047, and those of z to 1.08883.
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    // A cube root, replaced by a straight line below (6/29)³, about 0.0089, where the root would
    // become too steep. At 0 it gives 4/29, which makes the L of black 116 * 4/29 - 16 = 0.
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// atan2 gives angles from -180 to 180, and the hue formulas want 0 to 360: -90 becomes 270.
double Degrees(double radians)
{
    const double degrees = radians * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The CIEDE2000 colour difference (Sharma, Wu and Dalal, 2005).
double DeltaE2000(const TLab &one, const TLab &two)
{
    const auto pow7 = [](double v) { return std::pow(v, 7); };
    const double meanC = (std::hypot(one.A, one.B) + std::hypot(two.A, two.B)) / 2;
    // Stretches the A axis for colours near grey: g is 0.5 at a mean chroma of 0 and falls towards
    // 0 as the chroma grows.
    const double g = 0.5 * (1 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25))));
    const double a1 = (1 + g) * one.A;
    const double a2 = (1 + g) * two.A;
    const double c1 = std::hypot(a1, one.B);
    const double c2 = std::hypot(a2, two.B);
    // A grey has no hue. It gets 0, which the sums below rely on.
    const double h1 = c1 == 0 ? 0 : Degrees(std::atan2(one.B, a1));
    const double h2 = c2 == 0 ? 0 : Degrees(std::atan2(two.B, a2));
    double dh = 0;
    if (c1 * c2 != 0) {
        // Takes the shorter way round the circle: from 350 to 10 the plain difference is -340,
        // which becomes 20.
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = two.L - one.L;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double meanL = (one.L + two.L) / 2;
    const double meanCp = (c1 + c2) / 2;
    // If one colour is grey its hue is 0, so the sum is simply the hue of the other and must not
    // be halved.
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        // Hues more than 180 apart have their middle on the far side of 0: for 300 and 20 the
        // plain mean would be 160, but (320 + 360) / 2 gives 340.
        if (std::abs(h1 - h2) <= 180)
            meanH = (h1 + h2) / 2;
        else
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH))
                     + 0.32 * std::cos(Radians(3 * meanH + 6))
                     - 0.20 * std::cos(Radians(4 * meanH - 63));
    // Largest, at 30, for a mean hue of 275, and almost nothing far from it. Through rT it ties
    // the differences in chroma and hue together for blues.
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rC = 2 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25)));
    const double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sC = 1 + 0.045 * meanCp;
    const double sH = 1 + 0.015 * meanCp * t;
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2)
                     + rT * (dC / sC) * (dH / sH));
}

// Checks the measure itself before the faces are judged by it. Each pair is also taken the other
// way round, as a difference must not depend on the order.
TEST(ColourDifference, MatchesThePublishedCiede2000Pairs)
{
    struct Pair
    {
        TLab one, two;
        double expected;
    };
    // The first pair lies in the blues, where the rotation term counts, and the second has a grey
    // in it, which takes the branches for a chroma of 0.
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair &pair : pairs) {
        EXPECT_NEAR(DeltaE2000(pair.one, pair.two), pair.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(pair.two, pair.one), pair.expected, 1e-4);
    }
}

struct Vision
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    TMatrix matrix;
    double margin; // the least CIEDE2000 difference between any two faces of the set
};

void PrintTo(const Vision &vision, std::ostream *out)
{
    *out << vision.name;
}

class ColourBlindFaces : public testing::TestWithParam<Vision>
{
};

// Each of the seven figures' faces and the vanishing row's stay apart from every other by a
// clear margin: a difference of 10 is plainly visible side by side, where 1 to 2 is the least
// that can be told at all.
TEST_P(ColourBlindFaces, EveryPairStaysApart)
{
    // Starts above any difference expected here, so the first pair replaces it.
    double least = 1000;
    for (int one = 1; one <= VanishingTile; ++one) {
        // Starting after one takes each pair once and never compares a tile with itself. Tiles
        // count from 1 here, hence the - 1 in the indices.
        for (int two = one + 1; two <= VanishingTile; ++two) {
            const double difference = DeltaE2000(Seen(TileColour(ColourBlindTileBase + one - 1),
                                                      GetParam().matrix),
                                                 Seen(TileColour(ColourBlindTileBase + two - 1),
                                                      GetParam().matrix));
            EXPECT_GE(difference, GetParam().margin) << "tiles " << one << " and " << two;
            least = std::min(least, difference);
        }
    }
    // Goes into the XML report, where it shows how much room is left above the margin.
    RecordProperty("least_difference", std::to_string(least));
}

// The rows of each matrix add up to 1, but for rounding, so white and greys pass through
// unchanged. The identity matrix stands for normal sight, which has to meet twice the margin.
INSTANTIATE_TEST_SUITE_P(Deficiencies,
                         ColourBlindFaces,
                         testing::Values(Vision{"Normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 20},
                                         Vision{"Protanopia",
                                                {{{0.152286, 1.052583, -0.204868},
                                                  {0.114503, 0.786281, 0.099216},
                                                  {-0.003882, -0.048116, 1.051998}}},
                                                10},
                                         Vision{"Deuteranopia",
                                                {{{0.367322, 0.860646, -0.227968},
                                                  {0.280085, 0.672501, 0.047413},
                                                  {-0.011820, 0.042940, 0.968881}}},
                                                10},
                                         Vision{"Tritanopia",
                                                {{{1.255528, -0.076749, -0.178779},
                                                  {-0.078411, 0.930809, 0.147602},
                                                  {0.004733, 0.691367, 0.303900}}},
                                                10}),
                         [](const testing::TestParamInfo<Vision> &info) { return info.param.name; });

// The standard set fails where the colour-blind one holds: the check above tells the two apart.
TEST(ColourBlindFaces, TheStandardSetWouldNotPass)
{
    const TMatrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
    // One close pair is enough to fail a set, so only the smallest difference matters. The tiles
    // count from 0 in these loops.
    double least = 1000;
    for (int one = 0; one < VanishingTile; ++one) {
        for (int two = one + 1; two < VanishingTile; ++two)
            least = std::min(least,
                             DeltaE2000(Seen(TileColour(FullColourTileBase + one), deuteranopia),
                                        Seen(TileColour(FullColourTileBase + two), deuteranopia)));
    }
    EXPECT_LT(least, 10);
}

// The pixels of a tile's face drawn in its mark's colour, black or white, which the shaded
// face itself never reaches.
std::vector<bool> MarkPixels(const QImage &tile, int inset)
{
    // Row by row, without a border of inset pixels. Lists from tiles of the same size and inset
    // therefore match position by position, and a 1 × 1 image with no inset gives a single entry.
    std::vector<bool> mark;
    for (int y = inset; y < tile.height() - inset; ++y) {
        for (int x = inset; x < tile.width() - inset; ++x) {
            // Drops the alpha byte, so that opaque black compares as 0.
            const QRgb pixel = tile.pixel(x, y) & 0xffffff;
            mark.push_back(pixel == 0 || pixel == 0xffffff);
        }
    }
    return mark;
}

// Both lists must have the same length, because the loop goes by the first and indexes the second
// with it.
int Differing(const std::vector<bool> &one, const std::vector<bool> &two)
{
    int count = 0;
    for (std::size_t i = 0; i < one.size(); ++i)
        count += one[i] != two[i] ? 1 : 0;
    return count;
}

TEST(ColourBlindTiles, EachFigureHasAMarkOfItsOwn)
{
    const TImageList tiles = MakeTileList();
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const int inset = qRound(3 * ratio); // inside the bevel
        // The area of one square of a mark in device pixels. It grows with the square of the
        // ratio, so at 2 it is four times that at 1.
        const int square = qRound(MarkSquare * ratio * MarkSquare * ratio);
        std::vector<std::vector<bool>> marks;
        for (int value = 1; value <= FigureTileCount; ++value) {
            const QImage tile = tiles.Image(ColourBlindTileBase + value - 1, ratio).toImage();
            marks.push_back(MarkPixels(tile, inset));
            EXPECT_GE(std::count(marks.back().begin(), marks.back().end(), true), 4 * square)
                << "tile " << value << " has a mark of at least four squares";
        }
        for (std::size_t one = 0; one < marks.size(); ++one) {
            for (std::size_t two = one + 1; two < marks.size(); ++two)
                EXPECT_GE(Differing(marks[one], marks[two]), 2 * square)
                    << "tiles " << one + 1 << " and " << two + 1;
        }
        const QImage vanishing = tiles.Image(ColourBlindTileBase + VanishingTile - 1, ratio)
                                     .toImage();
        const std::vector<bool> none = MarkPixels(vanishing, inset);
        EXPECT_EQ(std::count(none.begin(), none.end(), true), 0) << "a vanishing row is unmarked";
    }
}

// Drawn, not scaled: at twice the ratio each pixel of the mark becomes a clean 2 × 2 block,
// and at 1.5 every pixel of the face is either the face's own shade or the mark's colour.
TEST(ColourBlindTiles, MarksAreCrispAtEveryRatio)
{
    const TImageList tiles = MakeTileList();
    for (int value = 1; value <= FigureTileCount; ++value) {
        SCOPED_TRACE(value);
        const int index = ColourBlindTileBase + value - 1;
        const QImage single = tiles.Image(index, 1).toImage();
        const QImage twice = tiles.Image(index, 2).toImage();
        // A tile is 18 pixels wide at ratio 1. The size is settled first, because the loops read
        // blocks at doubled coordinates.
        ASSERT_EQ(twice.size(), QSize(36, 36));
        for (int y = MarkOffset; y < TileSize - MarkOffset; ++y) {
            for (int x = MarkOffset; x < TileSize - MarkOffset; ++x) {
                // MarkPixels on a single pixel puts the same question, black or white, as for a
                // whole tile.
                const bool marked = MarkPixels(single.copy(x, y, 1, 1), 0)[0];
                // The pixel at (5, 4) answers to columns 10 and 11 and rows 8 and 9 of the larger
                // image.
                const std::vector<bool> block = MarkPixels(twice.copy(2 * x, 2 * y, 2, 2), 0);
                for (const bool pixel : block)
                    ASSERT_EQ(pixel, marked) << x << ", " << y;
            }
        }
        const QImage oneAndAHalf = tiles.Image(index, 1.5).toImage();
        // The tile is 27 pixels wide at this ratio, so 6 to 20 leaves out 6 pixels on every side.
        for (int y = 6; y < 21; ++y) {
            for (int x = 6; x < 21; ++x) {
                const QColor pixel = oneAndAHalf.pixelColor(x, y);
                const QColor face = TileColour(index);
                const bool isMark = pixel == QColor(Qt::black) || pixel == QColor(Qt::white);
                // The three channels' distances are added up. A shade 20 away in each channel just
                // passes with 60, while an even mix of a face (200, 100, 50) with black is 175
                // away and fails.
                const int fromFace = std::abs(pixel.red() - face.red())
                                     + std::abs(pixel.green() - face.green())
                                     + std::abs(pixel.blue() - face.blue());
                EXPECT_TRUE(isMark || fromFace <= 60) << x << ", " << y << " is a blend";
            }
        }
    }
}

// The contrast ratio of WCAG, from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
// The larger value is put on top, so the order of the colours does not matter.
double ContrastRatio(QColor one, QColor two)
{
    const auto luminance = [](QColor c) {
        return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
    };
    const double a = luminance(one) + 0.05;
    const double b = luminance(two) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// The ghost outline is drawn over the empty glass: whatever figure it belongs to, in each set
// of tiles, it keeps a contrast of 3 : 1 with the lightest pixel of the background.
TEST(GhostOutline, StandsOutOnTheGlassInEveryColour)
{
    const TSvgPicture background(":/glass_background.svg");
    const QImage ground = background.Pixmap(1).toImage();
    // Without a picture the loops would not run, lightest would stay black, and the comparison
    // below would prove nothing about the real background.
    ASSERT_FALSE(ground.isNull());
    QColor lightest = Qt::black;
    for (int y = 0; y < ground.height(); ++y) {
        // The dashed line at the foot of the top zone is bright to be seen itself.
        if (y >= 70 && y < 74)
            continue;
        for (int x = 0; x < ground.width(); ++x) {
            // Contrast with black rises with luminance, so the larger ratio belongs to the lighter
            // pixel.
            if (ContrastRatio(ground.pixelColor(x, y), Qt::black)
                > ContrastRatio(lightest, Qt::black))
                lightest = ground.pixelColor(x, y);
        }
    }
    for (int base : {PlainTileBase, FullColourTileBase, ColourBlindTileBase}) {
        for (int value = 1; value <= FigureTileCount; ++value) {
            const QColor ghost = GhostColour(base + value - 1);
            // For a ghost lighter than the glass the lightest pixel is the hardest case, since
            // darker ones contrast with it more.
            EXPECT_GE(ContrastRatio(ghost, lightest), 3.0) << base << " " << value;
        }
    }
}

} // namespace
} // namespace zorblet
