// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/desktop_entry.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zorblet {

namespace {

// Gives each top-level window the class as soon as it exists on the X server, before it is
// mapped, which is when window managers read it.
class WindowClassSetter : public QObject
{
public:
    WindowClassSetter(Display *display, const QString &desktopId, QObject *parent)
        : QObject(parent)
        , m_display(display)
        , m_name(desktopId.toLocal8Bit())
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::PlatformSurface)
            return false;
        const auto *surface = static_cast<QPlatformSurfaceEvent *>(event);
        auto *window = qobject_cast<QWindow *>(watched);
        if (window && !window->parent()
            && surface->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
            XClassHint hint{m_name.data(), m_name.data()};
            XSetClassHint(m_display, static_cast<Window>(window->winId()), &hint);
            XFlush(m_display);
        }
        return false;
    }

private:
    Display *m_display;
    QByteArray m_name;
};

} // namespace

void BelongToDesktopEntry(const QString &desktopId)
{
    QGuiApplication::setDesktopFileName(desktopId);
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->display())
        qApp->installEventFilter(new WindowClassSetter(x11->display(), desktopId, qApp));
}

} // namespace zorblet
