// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/wayland_keymap.h"

#include <QGuiApplication>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace zorblet {

namespace {

// Learns the compositor's keymap and layout group through Wayland callbacks, and from them tells
// which keysym a key gives without a modifier. WatchWaylandKeymap asks for the registry; its
// events lead to the first seat, the seat's capabilities to a keyboard, and the keyboard's events
// to the compiled map and the group. All of it is kept in one instance of this struct, which the
// callbacks fill, WaylandKeySym reads and ReleaseWatch empties. Until a map has come, each lookup
// answers 0.
struct Listener
{
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    std::uint32_t seatVersion = 0;
    wl_keyboard *keyboard = nullptr;
    xkb_context *context = nullptr;
    xkb_keymap *keymap = nullptr;
    xkb_layout_index_t group = 0;
};

Listener listener;

wl_display *QtDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto *wayland = qApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    // Before Qt 6.5 the connection is had from the platform's native interface, by the name
    // the Wayland plugin gives it.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display *>(
               native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")))
                  : nullptr;
#endif
}

void OnKeymap(void *, wl_keyboard *, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    // The descriptor belongs to this program once the event is delivered, so it is closed on this
    // path too.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
        ::close(fd);
        return;
    }
    // The mapping outlives the descriptor, which can therefore be closed at once, whether or not
    // the mapping succeeded.
    void *map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return;
    // The text may or may not end in its NUL; the buffer's length leaves it out.
    const char *text = static_cast<const char *>(map);
    const std::size_t length = ::strnlen(text, size);
    xkb_keymap *keymap = xkb_keymap_new_from_buffer(listener.context, text, length,
                                                    XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    ::munmap(map, size);
    // A map that does not compile leaves the previous one in use.
    if (!keymap)
        return;
    // The unref accepts null, so the first map needs no case of its own.
    xkb_keymap_unref(listener.keymap);
    listener.keymap = keymap;
    // The old group was an index into the old map; the next modifiers event sets the new one.
    listener.group = 0;
}

// These events are of no use here, but libwayland aborts on an event whose listener entry is null,
// so each needs a function.
void OnEnter(void *, wl_keyboard *, std::uint32_t, wl_surface *, wl_array *) {}
void OnLeave(void *, wl_keyboard *, std::uint32_t, wl_surface *) {}
void OnKey(void *, wl_keyboard *, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}

void OnModifiers(void *, wl_keyboard *, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t, std::uint32_t group)
{
    // The modifier masks are left aside, since the lookup reads only the unmodified level.
    listener.group = group;
}

void OnRepeatInfo(void *, wl_keyboard *, std::int32_t, std::int32_t) {}

const wl_keyboard_listener keyboardListener = {OnKeymap, OnEnter, OnLeave, OnKey, OnModifiers,
                                               OnRepeatInfo};

void OnCapabilities(void *, wl_seat *seat, std::uint32_t capabilities)
{
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    // The seat sends its capabilities again whenever they change, so a keyboard is taken only when
    // none is held.
    if (keyboard && !listener.keyboard) {
        listener.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(listener.keyboard, &keyboardListener, nullptr);
    } else if (!keyboard && listener.keyboard) {
        // The release request is unknown to older seats; there the object is only destroyed on
        // this side.
        if (listener.seatVersion >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(listener.keyboard);
        else
            wl_keyboard_destroy(listener.keyboard);
        listener.keyboard = nullptr;
    }
}

void OnSeatName(void *, wl_seat *, const char *) {}

const wl_seat_listener seatListener = {OnCapabilities, OnSeatName};

void OnGlobal(void *, wl_registry *registry, std::uint32_t name, const char *interface,
              std::uint32_t version)
{
    // The first seat is the one Qt takes its keys from too.
    if (listener.seat || std::strcmp(interface, wl_seat_interface.name) != 0)
        return;
    // A seat offered at version 7 is bound at 5, one offered at 2 stays at 2: never above what the
    // compositor offers, nor above the events the listeners here have functions for.
    listener.seatVersion = std::min<std::uint32_t>(version, 5);
    listener.seat = static_cast<wl_seat *>(
        wl_registry_bind(registry, name, &wl_seat_interface, listener.seatVersion));
    wl_seat_add_listener(listener.seat, &seatListener, nullptr);
}

void OnGlobalRemove(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};

// Gives back what the watch holds while the connection is still open: the program leaves its
// event loop before Qt closes the connection.
void ReleaseWatch()
{
    if (listener.keyboard) {
        if (listener.seatVersion >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(listener.keyboard);
        else
            wl_keyboard_destroy(listener.keyboard);
    }
    if (listener.seat) {
        if (listener.seatVersion >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(listener.seat);
        else
            wl_seat_destroy(listener.seat);
    }
    if (listener.registry)
        wl_registry_destroy(listener.registry);
    xkb_keymap_unref(listener.keymap);
    xkb_context_unref(listener.context);
    // With the pointers null again, a later lookup finds no map instead of a freed one.
    listener = Listener();
}

} // namespace

void WatchWaylandKeymap()
{
    // A registry already held means the watch is running, so a second call changes nothing.
    if (listener.registry || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    wl_display *display = QtDisplay();
    if (!display)
        return;
    // The context comes before the registry, because OnKeymap compiles with it.
    listener.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!listener.context)
        return;
    // The events come on the connection's default queue, which Qt reads and dispatches on the
    // main thread with its own.
    listener.registry = wl_display_get_registry(display);
    wl_registry_add_listener(listener.registry, &registryListener, nullptr);
    // The request is sent now; the answers come later, through the event loop.
    wl_display_flush(display);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, ReleaseWatch);
}

std::uint32_t WaylandKeySym(int keyCode)
{
    if (!listener.keymap || keyCode <= 0)
        return 0;
    const auto key = static_cast<xkb_keycode_t>(keyCode);
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(listener.keymap, key);
    if (layouts == 0)
        return 0;
    const xkb_keysym_t *syms = nullptr;
    // The group is wrapped into the layouts this key has: group 3 on a key with 2 layouts reads
    // layout 1. The check for 0 layouts above keeps the remainder defined. Level 0 is the key
    // without a modifier.
    const int count = xkb_keymap_key_get_syms_by_level(listener.keymap, key,
                                                        listener.group % layouts, 0, &syms);
    // A level may hold several keysyms, of which the first is taken.
    return count > 0 ? syms[0] : 0;
}

} // namespace zorblet
