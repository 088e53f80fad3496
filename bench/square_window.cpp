// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the key path: a window of the main window's size whose only work is to move
// a small square on each key press, repainting through Qt's usual update() of what changed.

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

// A glass-sized field at the glass's place in a 500 x 425 window, with a square of one cell in
// it; the probe watches the field.
constexpr int FieldLeft = 14;
constexpr int FieldTop = 14;
constexpr int FieldWidth = 162;
constexpr int FieldHeight = 396;
constexpr int Cell = 18;

class SquareWindow : public QWidget
{
public:
    SquareWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(500, 425);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QRect before = Square();
        // Any key steps it along the row, back and forth between the field's edges.
        m_column += m_step;
        if (m_column == 0 || m_column == FieldWidth / Cell - 1)
            m_step = -m_step;
        update(before);
        update(Square());
        event->accept();
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::darkGray);
        painter.fillRect(event->rect() & QRect(FieldLeft, FieldTop, FieldWidth, FieldHeight),
                         Qt::black);
        painter.fillRect(event->rect() & Square(), Qt::yellow);
    }

private:
    QRect Square() const { return {FieldLeft + m_column * Cell, FieldTop + 10 * Cell, Cell, Cell}; }

    int m_column = 4;
    int m_step = 1;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    SquareWindow window;
    window.show();
    return application.exec();
}
