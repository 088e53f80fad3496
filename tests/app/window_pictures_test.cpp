// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures room alone, with a plain window's wallpaper panel and images: a palette display
// gets the plain pictures and tiles, a full-colour one the full pictures, and the wallpaper is
// drawn at the zoom for the screen's pixel ratio.

#include "../screens.h"

#include "app/window_pictures.h"

#include "model/game_glass.h"
#include "ui/Wall.h"
#include "ui/image.h"
#include "ui/svg_picture.h"
#include "ui/tiles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

namespace zorblet {
namespace {

class WindowPictures : public testing::Test
{
protected:
    WindowPictures()
    {
        window.resize(500, 425);
        pictures.ShowIn(*wallpaper, gameOver, pause);
    }
    ~WindowPictures() override { TileBase = previousTileBase; }

    // The picture's pixel in its own size at ratio 1.
    static QColor PixelOf(const TSvgPicture *picture, int x, int y)
    {
        return picture->Pixmap(1).toImage().pixelColor(x, y);
    }

    int previousTileBase = TileBase;
    QWidget window;
    TWallpaper *wallpaper = new TWallpaper(&window);
    std::array<TImage *, 2> gameOver{new TImage(&window), new TImage(&window)};
    std::array<TImage *, 2> pause{new TImage(&window), new TImage(&window)};
    TWindowPictures pictures;
};

// What a display of each kind is given: plain pictures on black, with the red line where a
// landing ends the game, or the full-colour ones.
TEST_F(WindowPictures, APaletteDisplayGetsThePlainPicturesAndTiles)
{
    const TWindowPictures full;
    const TSvgPicture logo(QStringLiteral(":/logo_tile.svg"));
    const TSvgPicture wallpaperPicture(QStringLiteral(":/wallpaper.svg"));
    struct Case
    {
        bool palette;
        int tileBase;
        const TSvgPicture *pattern; // the wallpaper drawn
    };
    const Case cases[] = {{true, PlainTileBase, &logo},
                          {false, FullColourTileBase, &wallpaperPicture}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.palette ? "palette" : "full colour");
        TWindowPictures chosen;
        chosen.ShowIn(*wallpaper, gameOver, pause);
        chosen.SetPaletteDisplay(c.palette);
        chosen.Apply(1);
        EXPECT_EQ(TileBase, c.tileBase);

        const int lineRow = 4 * TileSize - 1;
        if (c.palette) {
            EXPECT_EQ(PixelOf(chosen.GlassBackground(), 10, lineRow), QColor(255, 0, 0));
            EXPECT_EQ(PixelOf(chosen.GlassBackground(), 10, lineRow - 1), QColor(0, 0, 0));
            EXPECT_EQ(PixelOf(chosen.GlassBackground(), 10, lineRow + 1), QColor(0, 0, 0));
            EXPECT_EQ(PixelOf(chosen.NextBackground(), 44, 44), QColor(0, 0, 0));
        } else {
            EXPECT_EQ(PixelOf(chosen.GlassBackground(), 10, lineRow).toRgb(),
                      PixelOf(full.GlassBackground(), 10, lineRow).toRgb());
            EXPECT_NE(PixelOf(chosen.GlassBackground(), 10, lineRow), QColor(255, 0, 0));
        }
        EXPECT_EQ(wallpaper->Wallpaper().toImage(), c.pattern->Pixmap(1).toImage());

        ASSERT_NE(gameOver[0]->Picture(), nullptr);
        EXPECT_EQ(gameOver[1]->Picture(), gameOver[0]->Picture()) << "both panels alike";
        for (const TImage *image : pause)
            ASSERT_NE(image->Picture(), nullptr);
        const auto shows = [](const TImage *image, const char *file) {
            const TSvgPicture picture(QString::fromLatin1(file));
            return image->Picture()->Pixmap(1).toImage() == picture.Pixmap(1).toImage();
        };
        EXPECT_EQ(shows(gameOver[0], ":/game_over_plain.svg"), c.palette);
        EXPECT_EQ(shows(gameOver[0], ":/game_over.svg"), !c.palette);
        for (const TImage *image : pause) {
            EXPECT_EQ(shows(image, ":/pause_plain.svg"), c.palette);
            EXPECT_EQ(shows(image, ":/pause.svg"), !c.palette);
        }
    }
}

TEST_F(WindowPictures, TheWallpaperIsDrawnAtTheZoomForTheScreensRatio)
{
    const TSvgPicture picture(QStringLiteral(":/wallpaper.svg"));
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        ASSERT_NO_FATAL_FAILURE(test::ShowAtRatio(window, ratio));
        for (const qreal zoom : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom);
            pictures.Apply(zoom);
            const QPixmap &shown = wallpaper->Wallpaper();
            EXPECT_EQ(shown.size(), (QSizeF(picture.Size()) * zoom * ratio).toSize());
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
        }
        window.hide();
    }
}

} // namespace
} // namespace zorblet
