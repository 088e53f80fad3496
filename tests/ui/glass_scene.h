// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a glass is drawn with in the main window, off the window: the tile list, the two
// backgrounds and the paint boxes of the glass and of the next figure, in the window's sizes.

#include "ui/glass.h"
#include "ui/paint_box.h"
#include "ui/svg_picture.h"
#include "ui/tiles.h"

namespace zorblet::test {

class GlassScene
{
public:
    GlassScene()
    {
        glassBox.resize(162, 396);
        nextBox.resize(88, 88);
    }

    // Frames composed at this ratio rather than the screen's.
    void SetPixelRatio(qreal ratio)
    {
        glassBox.SetPixelRatio(ratio);
        nextBox.SetPixelRatio(ratio);
    }

    // Binds the glass to the boxes and gives it the tiles and backgrounds; the scene must
    // outlive it.
    void Dress(TGlass &glass)
    {
        glass.BindDrawing(&glassBox, &nextBox, &tiles, &background, &nextBackground);
    }

    TImageList tiles = MakeTileList();
    TSvgPicture background{":/glass_background.svg"};
    TSvgPicture nextBackground{":/next_background.svg"};
    TPaintBox glassBox;
    TPaintBox nextBox;
};

} // namespace zorblet::test
