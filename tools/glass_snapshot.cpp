// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a picture of a drawn glass in the middle of a game, with a row vanishing, and of its
// next box, at a device pixel ratio: for looking at the drawing as a player would see it.
// "ghost" adds the outline of where the falling figure lands, "colourblind" the tile set.
//   glass_snapshot <out.png> [ratio] [ghost] [colourblind]

#include "model/game_glass.h"
#include "platform/core/random.h"

#include "glass_scene.h"

#include <QApplication>
#include <QPainter>

using namespace zorblet;

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const qreal ratio = argc > 2 ? QString(argv[2]).toDouble() : 1.0;
    TViewSettings view;
    for (int i = 3; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (word == QLatin1String("ghost"))
            view.Ghost = true;
        else if (word == QLatin1String("colourblind"))
            view.Tiles = TTileSet::ColourBlind;
        else
            return 2;
    }

    ManualTimerEngine engine;
    TimerEngine::Install(&engine);
    SeedRandom(11);
    test::GlassScene scene;
    scene.SetPixelRatio(ratio);
    TGlass glass;
    scene.Dress(glass);
    glass.SetView(view);
    glass.NewGame(FallingFigureCount, GlassColumns, GlassRows, gtModern, glEasy);
    glass.Start();
    // A stack with one row about to vanish, and the falling figure on its way down.
    const char *rows[]
        = {"....3....", "2..336..1", "22.4466.1", "7744.6651", "775555.11", "333355511"};
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 9; ++c)
            glass.SetCell(c, 16 + r, rows[r][c] == '.' ? 0 : rows[r][c] - '0');
    }
    for (int c = 0; c < 9; ++c)
        glass.Cells(21, c).Mark = RemovalLook;
    engine.Advance(3000);
    glass.GlassChanged(&glass);
    glass.NextChanged(&glass);

    QPixmap picture(qRound((162 + 12 + 88) * ratio), qRound(396 * ratio));
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(40, 44, 60));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, scene.glassBox.Shown());
    painter.drawPixmap(162 + 12, 0, scene.nextBox.Shown());
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
