// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window's pictures: the cell tiles, the glass and next-box backgrounds, the
// wallpaper, the pause and game-over pictures, the flags and the help's mark. A palette
// display gets plain ones where the full-colour pictures would band. The window draws with
// them; this holds them and chooses which are shown.

#include <QtGlobal>

#include <array>
#include <memory>

class QIcon;

namespace zorblet {

class TImage;
class TImageList;
class TSvgPicture;
class TWallpaper;

class TWindowPictures
{
public:
    // Every picture named; each file is read when it is first drawn.
    TWindowPictures();
    TWindowPictures(const TWindowPictures &) = delete;
    TWindowPictures &operator=(const TWindowPictures &) = delete;
    ~TWindowPictures();

    // The window's icon, at the sizes a desktop shows it at.
    static QIcon WindowIcon();
    // Whether the primary screen shows 256 colours or fewer.
    static bool PaletteScreen();

    // The pictures of a palette display or of a full-colour one, with the tiles' colours to
    // match; chosen once, before the glasses are given their backgrounds.
    void SetPaletteDisplay(bool palette);
    // The controls that show the wallpaper, and each glass's game-over and pause pictures.
    void ShowIn(TWallpaper &wallpaper,
                const std::array<TImage *, 2> &gameOver,
                const std::array<TImage *, 2> &pause);
    // Gives those controls their pictures, the wallpaper drawn at the zoom for the screen's
    // pixel ratio; nothing before ShowIn.
    void Apply(qreal zoom);

    // What the window draws with.
    const TImageList *Tiles() const { return m_tiles.get(); }
    const TSvgPicture *GlassBackground() const { return m_glassBackground.get(); }
    const TSvgPicture *NextBackground() const { return m_nextBackground.get(); }
    const TSvgPicture *RussianFlag() const { return m_russianFlag.get(); }
    const TSvgPicture *EnglishFlag() const { return m_englishFlag.get(); }
    const TSvgPicture *HelpMark() const { return m_helpMark.get(); }

private:
    bool m_palette = false;
    std::unique_ptr<TImageList> m_tiles;
    std::unique_ptr<TSvgPicture> m_logo; // the wallpaper of palette displays
    std::unique_ptr<TSvgPicture> m_plainGameOver;
    std::unique_ptr<TSvgPicture> m_plainPause;
    std::unique_ptr<TSvgPicture> m_glassBackground;
    std::unique_ptr<TSvgPicture> m_nextBackground;
    std::unique_ptr<TSvgPicture> m_wallpaper;
    std::unique_ptr<TSvgPicture> m_gameOver;
    std::unique_ptr<TSvgPicture> m_pause;
    std::unique_ptr<TSvgPicture> m_russianFlag;
    std::unique_ptr<TSvgPicture> m_englishFlag;
    std::unique_ptr<TSvgPicture> m_helpMark;

    TWallpaper *m_wallpaperPanel = nullptr;
    std::array<TImage *, 2> m_gameOverImages{};
    std::array<TImage *, 2> m_pauseImages{};
};

} // namespace zorblet
