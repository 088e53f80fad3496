#pragma once

// A box that shows a picture composed elsewhere. Its owner copies each finished frame into it
// with Show; the box paints the last frame whenever the window system asks, after giving its
// OnPaint handler the chance to copy a fresh one.

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace zorblet {

class TPaintBox : public QWidget
{
public:
    explicit TPaintBox(QWidget *parent = nullptr);

    std::function<void(TPaintBox *sender)> OnPaint;

    // Copies a finished frame to the screen: the box repaints at once the part that differs
    // from the frame it showed, the whole box unless told; nothing when the part is empty.
    void Show(const QPixmap &frame) { Show(frame, rect()); }
    void Show(const QPixmap &frame, const QRect &changed);
    const QPixmap &Shown() const { return m_frame; }
    // How many frames were copied in; tests use it to see that nothing was drawn.
    int ShowCount() const { return m_showCount; }

    // The ratio frames for this box are composed at: the screen's, unless a test or benchmark
    // sets one.
    qreal PixelRatio() const;
    void SetPixelRatio(qreal ratio) { m_pixelRatio = ratio; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_frame;
    int m_showCount = 0;
    qreal m_pixelRatio = 0;
    bool m_painting = false;
};

} // namespace zorblet
