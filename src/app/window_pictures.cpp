// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_pictures.h"

#include "model/game_glass.h"
#include "ui/Wall.h"
#include "ui/image.h"
#include "ui/image_list.h"
#include "ui/svg_picture.h"
#include "ui/tiles.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace zorblet {

namespace {

// The plain pictures of palette displays: black backgrounds, the glass with a red line on the
// last pixel row of its fourth row, where a landing ends the game.
QByteArray PlainGlassBackground()
{
    const int topZoneEnd = 4 * TileSize - 1;
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='162' height='396'>"
                          "<rect width='162' height='396' fill='#000000'/>"
                          "<rect x='0' y='%1' width='162' height='1' fill='#ff0000'/></svg>")
        .arg(topZoneEnd)
        .toUtf8();
}

QByteArray PlainNextBackground()
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='88' height='88'>"
                             "<rect width='88' height='88' fill='#000000'/></svg>");
}

} // namespace

TWindowPictures::TWindowPictures()
{
    m_logo = std::make_unique<TSvgPicture>(QStringLiteral(":/logo_tile.svg"));
    m_plainGameOver = std::make_unique<TSvgPicture>(QStringLiteral(":/game_over_plain.svg"));
    m_plainPause = std::make_unique<TSvgPicture>(QStringLiteral(":/pause_plain.svg"));
    m_glassBackground = std::make_unique<TSvgPicture>(QStringLiteral(":/glass_background.svg"));
    m_nextBackground = std::make_unique<TSvgPicture>(QStringLiteral(":/next_background.svg"));
    m_wallpaper = std::make_unique<TSvgPicture>(QStringLiteral(":/wallpaper.svg"));
    m_gameOver = std::make_unique<TSvgPicture>(QStringLiteral(":/game_over.svg"));
    m_pause = std::make_unique<TSvgPicture>(QStringLiteral(":/pause.svg"));
    m_russianFlag = std::make_unique<TSvgPicture>(QStringLiteral(":/flag_ru.svg"));
    m_englishFlag = std::make_unique<TSvgPicture>(QStringLiteral(":/flag_en.svg"));
    m_helpMark = std::make_unique<TSvgPicture>(QStringLiteral(":/help.svg"));
    m_tiles = std::make_unique<TImageList>(MakeTileList());
}

TWindowPictures::~TWindowPictures() = default;

// Drawn by the program's own picture renderer: an icon made from the file would load Qt's icon
// and image plugins for it.
QIcon TWindowPictures::WindowIcon()
{
    const TSvgPicture picture(QStringLiteral(":/icon.svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(picture.Rendered(QSize(size, size), 1.0));
    return icon;
}

bool TWindowPictures::PaletteScreen()
{
    return QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->depth() <= 8;
}

void TWindowPictures::SetPaletteDisplay(bool palette)
{
    m_palette = palette;
    if (m_palette) {
        TileBase = PlainTileBase;
        m_glassBackground = TSvgPicture::FromData(PlainGlassBackground());
        m_nextBackground = TSvgPicture::FromData(PlainNextBackground());
    } else {
        TileBase = FullColourTileBase;
    }
}

void TWindowPictures::ShowIn(TWallpaper &wallpaper,
                             const std::array<TImage *, 2> &gameOver,
                             const std::array<TImage *, 2> &pause)
{
    m_wallpaperPanel = &wallpaper;
    m_gameOverImages = gameOver;
    m_pauseImages = pause;
}

void TWindowPictures::Apply(qreal zoom)
{
    if (!m_wallpaperPanel)
        return;
    // Palette displays get the logo tile and the flat pictures; both game-over panels always
    // show the same picture.
    const TSvgPicture *wallpaper = m_palette ? m_logo.get() : m_wallpaper.get();
    const qreal ratio = m_wallpaperPanel->devicePixelRatioF();
    if (zoom == 1) {
        m_wallpaperPanel->SetWallpaper(wallpaper->Pixmap(ratio));
    } else {
        const QSizeF pixels = QSizeF(wallpaper->Size()) * zoom * ratio;
        m_wallpaperPanel->SetWallpaper(wallpaper->Rendered(pixels.toSize(), ratio));
    }
    const TSvgPicture *gameOver = m_palette ? m_plainGameOver.get() : m_gameOver.get();
    for (TImage *image : m_gameOverImages)
        image->SetPicture(gameOver);
    for (TImage *image : m_pauseImages)
        image->SetPicture(m_palette ? m_plainPause.get() : m_pause.get());
}

} // namespace zorblet
