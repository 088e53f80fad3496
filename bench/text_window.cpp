// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second yardstick for memory: the empty window with one line of text in each of the three
// faces the game's windows use (a sans face, its bold, a serif face). It shows what drawing any
// text at all costs a Qt program (the font files, the shaping and rasterising libraries and
// their caches) before the first control of the game, so that the game's figure can be read
// against both.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

QLabel *Line(QWidget *window, const char *face, int pixels, bool bold, int top)
{
    auto *label = new QLabel(QStringLiteral("Зорблет Zorblet 0123456789"), window);
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(16, top, 468, pixels + 12);
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(500, 425);
    Line(&window, "Arial", 11, false, 16);
    Line(&window, "Arial", 11, true, 48);
    Line(&window, "Times New Roman", 28, false, 80);
    window.show();
    return application.exec();
}
