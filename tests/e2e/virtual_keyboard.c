// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A keyboard for the Wayland tests: it makes a virtual keyboard on the compositor's seat, gives
// it the standard keymap (rules evdev, model pc105, the layout given, us by default), and types
// the evdev key codes given, as a physical keyboard with that layout would. The game reads the
// physical key, so the keymap must be the standard one: a tool that uploads a keymap of its own
// makes its keys read as other keys. The modifiers (Ctrl, Shift, the layout group) are sent
// after each key from an xkb state of the keymap, as the compositor does for a real keyboard.
//
//   virtual_keyboard [--layout LAYOUT] [KEY...]
//
// A KEY is an evdev code pressed and released ("30" is A on us), several joined by '+' are held
// together, pressed in order and released the other way ("29+42+13" is Ctrl with Shift and =,
// that is Ctrl + Plus on us), "dN" only presses N and "uN" only releases it, and "wMS" waits
// MS milliseconds. With no KEY on the command line they are read from the standard input, each
// sent as soon as it is read, until its end. Ends with status 1 when the compositor has no
// seat or no virtual keyboards, 2 on a KEY it cannot read.

#define _GNU_SOURCE

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct keyboard
{
    struct wl_display *display;
    struct wl_seat *seat;
    struct zwp_virtual_keyboard_manager_v1 *manager;
    struct zwp_virtual_keyboard_v1 *keyboard;
    struct xkb_state *state;
    xkb_mod_mask_t depressed, latched, locked;
    xkb_layout_index_t group;
};

static void on_global(void *data, struct wl_registry *registry, uint32_t name,
                      const char *interface, uint32_t version)
{
    struct keyboard *k = data;
    (void) version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !k->seat)
        k->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        k->manager = wl_registry_bind(registry, name,
                                      &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void) data;
    (void) registry;
    (void) name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static uint32_t now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t) (t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static void wait_ms(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// Uploads the keymap of the layout; returns 0 when it cannot be made.
static int upload_keymap(struct keyboard *k, const char *layout)
{
    struct xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", layout, "", ""};
    struct xkb_keymap *keymap = context ? xkb_keymap_new_from_names(context, &names, 0) : NULL;
    if (!keymap) {
        fprintf(stderr, "virtual_keyboard: no keymap for the layout %s\n", layout);
        return 0;
    }
    char *text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("virtual-keyboard-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t) size) {
        fprintf(stderr, "virtual_keyboard: the keymap cannot be written: %s\n", strerror(errno));
        return 0;
    }
    zwp_virtual_keyboard_v1_keymap(k->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   (uint32_t) size);
    close(fd);
    free(text);
    k->state = xkb_state_new(keymap);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return 1;
}

static void send_key(struct keyboard *k, unsigned code, int pressed)
{
    zwp_virtual_keyboard_v1_key(k->keyboard, now_ms(), code,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                        : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(k->state, code + 8, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    const xkb_mod_mask_t depressed = xkb_state_serialize_mods(k->state, XKB_STATE_MODS_DEPRESSED);
    const xkb_mod_mask_t latched = xkb_state_serialize_mods(k->state, XKB_STATE_MODS_LATCHED);
    const xkb_mod_mask_t locked = xkb_state_serialize_mods(k->state, XKB_STATE_MODS_LOCKED);
    const xkb_layout_index_t group = xkb_state_serialize_layout(k->state,
                                                                XKB_STATE_LAYOUT_EFFECTIVE);
    if (depressed != k->depressed || latched != k->latched || locked != k->locked
        || group != k->group) {
        zwp_virtual_keyboard_v1_modifiers(k->keyboard, depressed, latched, locked, group);
        k->depressed = depressed;
        k->latched = latched;
        k->locked = locked;
        k->group = group;
    }
    wl_display_flush(k->display);
    // A little time between the events of a key, as fingers take.
    wait_ms(20);
}

// Reads a key code; returns -1 for anything but a number from 1 to 767.
static int read_code(const char *text)
{
    char *end = NULL;
    const long code = strtol(text, &end, 10);
    if (end == text || *end != '\0' || code < 1 || code > 767)
        return -1;
    return (int) code;
}

// Types one KEY; returns 0 when it cannot be read.
static int type_token(struct keyboard *k, const char *token)
{
    if (token[0] == 'w') {
        char *end = NULL;
        const long ms = strtol(token + 1, &end, 10);
        if (end == token + 1 || *end != '\0' || ms < 0)
            return 0;
        wait_ms(ms);
        return 1;
    }
    if (token[0] == 'd' || token[0] == 'u') {
        const int code = read_code(token + 1);
        if (code < 0)
            return 0;
        send_key(k, (unsigned) code, token[0] == 'd');
        return 1;
    }
    int codes[8];
    int count = 0;
    char copy[64];
    if (strlen(token) >= sizeof copy)
        return 0;
    strcpy(copy, token);
    for (char *part = strtok(copy, "+"); part; part = strtok(NULL, "+")) {
        if (count == 8 || (codes[count] = read_code(part)) < 0)
            return 0;
        ++count;
    }
    if (count == 0)
        return 0;
    for (int i = 0; i < count; ++i)
        send_key(k, (unsigned) codes[i], 1);
    for (int i = count - 1; i >= 0; --i)
        send_key(k, (unsigned) codes[i], 0);
    return 1;
}

int main(int argc, char **argv)
{
    const char *layout = "us";
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--layout") == 0) {
        layout = argv[2];
        first = 3;
    }
    struct keyboard k = {0};
    k.display = wl_display_connect(NULL);
    if (!k.display) {
        fprintf(stderr, "virtual_keyboard: no Wayland compositor to connect to\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(k.display);
    wl_registry_add_listener(registry, &registry_listener, &k);
    wl_display_roundtrip(k.display);
    if (!k.seat || !k.manager) {
        fprintf(stderr, "virtual_keyboard: the compositor has %s\n",
                k.seat ? "no virtual keyboards" : "no seat");
        return 1;
    }
    k.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(k.manager, k.seat);
    if (!upload_keymap(&k, layout))
        return 1;
    // The compositor takes the keymap before the first key.
    wl_display_roundtrip(k.display);

    int status = 0;
    if (first < argc) {
        for (int i = first; i < argc && status == 0; ++i) {
            if (!type_token(&k, argv[i])) {
                fprintf(stderr, "virtual_keyboard: cannot read the key '%s'\n", argv[i]);
                status = 2;
            }
        }
    } else {
        char token[64];
        while (status == 0 && scanf("%63s", token) == 1) {
            if (!type_token(&k, token)) {
                fprintf(stderr, "virtual_keyboard: cannot read the key '%s'\n", token);
                status = 2;
            }
        }
    }
    // Every key reaches the compositor before the keyboard goes.
    wl_display_roundtrip(k.display);
    zwp_virtual_keyboard_v1_destroy(k.keyboard);
    wl_display_roundtrip(k.display);
    xkb_state_unref(k.state);
    wl_display_disconnect(k.display);
    return status;
}
