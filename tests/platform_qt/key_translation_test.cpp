// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/key_translation.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>

#include <linux/input-event-codes.h>

namespace zorblet {
namespace {

// X keycode of a key by its Linux input code.
constexpr quint32 X11(int evdevCode)
{
    // The X11 keyboard drivers add 8 to the kernel's code, since X keycodes begin at 8. KEY_W is
    // 17 and gives 25, the scan code that the table below uses for W; KEY_ESC is 1 and gives 9.
    return static_cast<quint32>(evdevCode + 8);
}

// One key press and the virtual key it must give. The rows below fill the members by position, so
// a member put anywhere but at the end shifts the values of every row after that place.
struct KeyCase
{
    // Shown only in the trace of a failing row. Names repeat between platforms ("shifted letter"
    // stands under xcb and under offscreen), which is why the trace gives the platform too.
    const char *name;
    // Handed to the translation in place of the running platform's name, so one offscreen run
    // covers the X11, Wayland, Windows and macOS rows.
    const char *platform;
    // An int and not a Qt::Key, because Qt reports a letter outside Latin-1 by its Unicode value:
    // 0x0426 is the Cyrillic Tse and has no enumerator of its own.
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // Under xcb and wayland this is the X keycode, the Linux code plus 8. Zero means that the
    // event brought none: the xcb row with Escape and 0 must still give 27, taken from Qt's key.
    quint32 scanCode;
    // The virtual key code. For letters and digits it equals the ASCII code of the capital or
    // digit, hence 'W' in the rows; 0 means that the key has no translation, as for a Cyrillic
    // letter whose keycode is unknown.
    int expected;
    // Left out by the rows of other platforms, which then get 0. On Windows it outranks Qt's key:
    // Tse with 'W' here gives 'W'. Codes that tell the sides apart come out as the common one, so
    // 162 gives 17 and 165 gives 18. With 0 Qt's key decides again.
    quint32 nativeVirtualKey = 0;
};

// Short names keep the rows readable. The keypad modifier matters where no scan code helps:
// offscreen, Key_Period gives 190 without it and 110 with it, and Key_Minus gives 189 or 109.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

// Events as the platforms deliver them. Under X11 the Qt key follows the layout (Russian here)
// and the scan code is the physical key.
const KeyCase keyCases[] = {
    // Player 2's letters on a Russian layout.
    {"W is Tse", "xcb", 0x0426, none, 25, 'W'},
    {"A is Ef", "xcb", 0x0424, none, 38, 'A'},
    {"S is Yery", "xcb", 0x042B, none, 39, 'S'},
    {"D is Ve", "xcb", 0x0412, none, 40, 'D'},
    {"Q is Short I", "xcb", 0x0419, none, 24, 'Q'},
    {"E is U", "xcb", 0x0423, none, 26, 'E'},
    {"Z is Ya", "xcb", 0x042F, none, 52, 'Z'},
    {"X is Che", "xcb", 0x0427, none, 53, 'X'},
    {"P is Ze", "xcb", 0x0417, none, 33, 'P'},
    {"left of 1 is Yo", "xcb", 0x0401, none, 49, 192},
    {"shifted letter", "xcb", 0x0426, Qt::ShiftModifier, 25, 'W'},
    {"Wayland also gives X keycodes", "wayland", 0x0426, none, 25, 'W'},
    {"Wayland with EGL", "wayland-egl", 0x0426, none, 25, 'W'},
    {"Dvorak's apostrophe at Q", "xcb", Qt::Key_Apostrophe, none, 24, 'Q'},
    {"Latin P", "xcb", Qt::Key_P, none, 33, 'P'},
    {"left Ctrl", "xcb", Qt::Key_Control, none, 37, 17},
    {"right Ctrl", "xcb", Qt::Key_Control, none, 105, 17},
    {"Escape", "xcb", Qt::Key_Escape, none, 9, 27},
    {"Space", "xcb", Qt::Key_Space, none, 65, 32},
    {"Left", "xcb", Qt::Key_Left, none, 113, 37},
    {"Up", "xcb", Qt::Key_Up, none, 111, 38},
    {"Right", "xcb", Qt::Key_Right, none, 114, 39},
    {"Down", "xcb", Qt::Key_Down, none, 116, 40},
    {"Home", "xcb", Qt::Key_Home, none, 110, 36},
    {"Page Up", "xcb", Qt::Key_PageUp, none, 112, 33},
    {"Insert", "xcb", Qt::Key_Insert, none, 118, 45},
    // The keypad with Num Lock on: Qt's key is the digit.
    {"keypad 0, Num Lock on", "xcb", Qt::Key_0, keypad, 90, 96},
    {"keypad 1, Num Lock on", "xcb", Qt::Key_1, keypad, 87, 97},
    {"keypad 2, Num Lock on", "xcb", Qt::Key_2, keypad, 88, 98},
    {"keypad 4, Num Lock on", "xcb", Qt::Key_4, keypad, 83, 100},
    {"keypad 5, Num Lock on", "xcb", Qt::Key_5, keypad, 84, 101},
    {"keypad 6, Num Lock on", "xcb", Qt::Key_6, keypad, 85, 102},
    {"keypad 7, Num Lock on", "xcb", Qt::Key_7, keypad, 79, 103},
    {"keypad 8, Num Lock on", "xcb", Qt::Key_8, keypad, 80, 104},
    {"keypad 9, Num Lock on", "xcb", Qt::Key_9, keypad, 81, 105},
    {"keypad point, Num Lock on", "xcb", Qt::Key_Period, keypad, 91, 110},
    {"keypad comma (Russian), Num Lock on", "xcb", Qt::Key_Comma, keypad, 91, 110},
    // ... and off: Qt's key is the navigation key.
    {"keypad 0, Num Lock off", "xcb", Qt::Key_Insert, keypad, 90, 45},
    {"keypad 1, Num Lock off", "xcb", Qt::Key_End, keypad, 87, 35},
    {"keypad 2, Num Lock off", "xcb", Qt::Key_Down, keypad, 88, 40},
    {"keypad 3, Num Lock off", "xcb", Qt::Key_PageDown, keypad, 89, 34},
    {"keypad 4, Num Lock off", "xcb", Qt::Key_Left, keypad, 83, 37},
    {"keypad 5, Num Lock off", "xcb", Qt::Key_Clear, keypad, 84, 12},
    {"keypad 6, Num Lock off", "xcb", Qt::Key_Right, keypad, 85, 39},
    {"keypad 7, Num Lock off", "xcb", Qt::Key_Home, keypad, 79, 36},
    {"keypad 8, Num Lock off", "xcb", Qt::Key_Up, keypad, 80, 38},
    {"keypad 9, Num Lock off", "xcb", Qt::Key_PageUp, keypad, 81, 33},
    {"keypad point, Num Lock off", "xcb", Qt::Key_Delete, keypad, 91, 46},
    {"keypad plus either way", "xcb", Qt::Key_Plus, keypad, 86, 107},
    {"keypad Enter", "xcb", Qt::Key_Enter, keypad, 104, 13},
    // An X keycode the table does not know falls back to Qt's key.
    {"unknown keycode, known key", "xcb", Qt::Key_A, none, 250, 'A'},
    {"unknown keycode, unknown key", "xcb", 0x0426, none, 250, 0},
    {"no keycode", "xcb", Qt::Key_Escape, none, 0, 27},
    // Other platforms: no usable scan code, so Qt's key decides.
    {"offscreen ignores the scan code", "offscreen", Qt::Key_A, none, 25, 'A'},
    {"letter", "offscreen", Qt::Key_W, none, 0, 'W'},
    {"shifted letter", "offscreen", Qt::Key_W, Qt::ShiftModifier, 0, 'W'},
    {"digit", "offscreen", Qt::Key_5, none, 0, '5'},
    {"key left of 1", "offscreen", Qt::Key_QuoteLeft, none, 0, 192},
    {"Ctrl", "offscreen", Qt::Key_Control, Qt::ControlModifier, 0, 17},
    {"Escape", "offscreen", Qt::Key_Escape, none, 0, 27},
    {"Space", "offscreen", Qt::Key_Space, none, 0, 32},
    {"Left", "offscreen", Qt::Key_Left, none, 0, 37},
    {"Down", "offscreen", Qt::Key_Down, none, 0, 40},
    {"Insert", "offscreen", Qt::Key_Insert, none, 0, 45},
    {"Home", "offscreen", Qt::Key_Home, none, 0, 36},
    {"Page Up", "offscreen", Qt::Key_PageUp, none, 0, 33},
    {"Clear", "offscreen", Qt::Key_Clear, none, 0, 12},
    {"F1", "offscreen", Qt::Key_F1, none, 0, 112},
    {"F12", "offscreen", Qt::Key_F12, none, 0, 123},
    {"point", "offscreen", Qt::Key_Period, none, 0, 190},
    {"minus", "offscreen", Qt::Key_Minus, none, 0, 189},
    {"keypad 0, Num Lock on", "offscreen", Qt::Key_0, keypad, 0, 96},
    {"keypad 9, Num Lock on", "offscreen", Qt::Key_9, keypad, 0, 105},
    {"keypad point, Num Lock on", "offscreen", Qt::Key_Period, keypad, 0, 110},
    {"keypad minus", "offscreen", Qt::Key_Minus, keypad, 0, 109},
    {"keypad 0, Num Lock off", "offscreen", Qt::Key_Insert, keypad, 0, 45},
    {"keypad 5, Num Lock off", "offscreen", Qt::Key_Clear, keypad, 0, 12},
    {"Cyrillic letter", "offscreen", 0x0426, none, 0, 0},
    {"unknown key", "offscreen", Qt::Key_unknown, none, 0, 0},
    {"volume key", "offscreen", Qt::Key_VolumeUp, none, 0, 0},
    {"macOS scan code means nothing", "cocoa", Qt::Key_Escape, none, 1, 27},
    // Windows: the native virtual key, as the Russian layout leaves it on W.
    {"Windows W on Russian", "windows", 0x0426, none, 0x11, 'W', 'W'},
    {"Windows left Ctrl by side", "windows", Qt::Key_Control, none, 0x1D, 17, 162},
    {"Windows right Alt by side", "windows", Qt::Key_Alt, none, 0x38, 18, 165},
    {"Windows without native key", "windows", Qt::Key_A, none, 0, 'A', 0},
};

// Runs each row through the call that takes a platform name. The xcb rows fix the order of the
// sources: the keycode beats Qt's key, so 25 gives 'W' whatever the layout makes of it. The keypad
// is the exception, as its keycode does not tell the state of Num Lock: keycode 90 gives 96 when
// Qt's key is the digit 0, and 45 when it is Insert. Keep both halves when changing keypad rows.
TEST(KeyTranslation, GivesTheVirtualKeyOfThePhysicalKeyWhereThePlatformTellsIt)
{
    for (const KeyCase &c : keyCases) {
        // All rows share the one check below, so without this trace a failure would not tell which
        // row it came from. The trace ends with the iteration.
        SCOPED_TRACE(testing::Message() << c.platform << ": " << c.name);
        // The long constructor is needed, since the short one cannot set the native scan code and
        // virtual key. The 0 after them is the native modifiers, which no row varies.
        const QKeyEvent event(QEvent::KeyPress,
                              c.qtKey,
                              c.modifiers,
                              c.scanCode,
                              c.nativeVirtualKey,
                              0,
                              QString());
        // EXPECT and not ASSERT, so that one wrong row does not hide the results of those after
        // it.
        EXPECT_EQ(VirtualKeyFromEvent(event, QString::fromLatin1(c.platform)), c.expected);
    }
}

// Every key of the PC keyboard under X11, by its Linux input code, whatever Qt's key says.
TEST(KeyTranslation, KnowsTheWholeMainBlockUnderX11)
{
    // These rows are written in the kernel's numbering, with the names from
    // linux/input-event-codes.h, and become X keycodes only when the event is built. Left and
    // right Shift, Ctrl and Alt share one expected value each (16, 17, 18), while the two Meta
    // keys differ (91 and 92).
    const struct
    {
        int evdevCode;
        int expected;
    } cases[] = {
        {KEY_ESC, 27},
        {KEY_1, '1'},
        {KEY_9, '9'},
        {KEY_0, '0'},
        {KEY_MINUS, 189},
        {KEY_EQUAL, 187},
        {KEY_BACKSPACE, 8},
        {KEY_TAB, 9},
        {KEY_Q, 'Q'},
        {KEY_W, 'W'},
        {KEY_E, 'E'},
        {KEY_R, 'R'},
        {KEY_T, 'T'},
        {KEY_Y, 'Y'},
        {KEY_U, 'U'},
        {KEY_I, 'I'},
        {KEY_O, 'O'},
        {KEY_P, 'P'},
        {KEY_LEFTBRACE, 219},
        {KEY_RIGHTBRACE, 221},
        {KEY_ENTER, 13},
        {KEY_LEFTCTRL, 17},
        {KEY_A, 'A'},
        {KEY_S, 'S'},
        {KEY_D, 'D'},
        {KEY_F, 'F'},
        {KEY_G, 'G'},
        {KEY_H, 'H'},
        {KEY_J, 'J'},
        {KEY_K, 'K'},
        {KEY_L, 'L'},
        {KEY_SEMICOLON, 186},
        {KEY_APOSTROPHE, 222},
        {KEY_GRAVE, 192},
        {KEY_LEFTSHIFT, 16},
        {KEY_BACKSLASH, 220},
        {KEY_Z, 'Z'},
        {KEY_X, 'X'},
        {KEY_C, 'C'},
        {KEY_V, 'V'},
        {KEY_B, 'B'},
        {KEY_N, 'N'},
        {KEY_M, 'M'},
        {KEY_COMMA, 188},
        {KEY_DOT, 190},
        {KEY_SLASH, 191},
        {KEY_RIGHTSHIFT, 16},
        {KEY_KPASTERISK, 106},
        {KEY_LEFTALT, 18},
        {KEY_SPACE, 32},
        {KEY_CAPSLOCK, 20},
        {KEY_F1, 112},
        {KEY_F10, 121},
        {KEY_NUMLOCK, 144},
        {KEY_SCROLLLOCK, 145},
        {KEY_KPMINUS, 109},
        {KEY_KPPLUS, 107},
        {KEY_102ND, 226},
        {KEY_F11, 122},
        {KEY_F12, 123},
        {KEY_KPENTER, 13},
        {KEY_RIGHTCTRL, 17},
        {KEY_KPSLASH, 111},
        {KEY_SYSRQ, 44},
        {KEY_RIGHTALT, 18},
        {KEY_HOME, 36},
        {KEY_UP, 38},
        {KEY_PAGEUP, 33},
        {KEY_LEFT, 37},
        {KEY_RIGHT, 39},
        {KEY_END, 35},
        {KEY_DOWN, 40},
        {KEY_PAGEDOWN, 34},
        {KEY_INSERT, 45},
        {KEY_DELETE, 46},
        {KEY_PAUSE, 19},
        {KEY_LEFTMETA, 91},
        {KEY_RIGHTMETA, 92},
        {KEY_COMPOSE, 93},
        {KEY_F13, 124},
        {KEY_F24, 135},
        // The keypad's digits by position, with Num Lock off (Qt's key is no digit).
        {KEY_KP7, 36},
        {KEY_KP8, 38},
        {KEY_KP9, 33},
        {KEY_KP4, 37},
        {KEY_KP5, 12},
        {KEY_KP6, 39},
        {KEY_KP1, 35},
        {KEY_KP2, 40},
        {KEY_KP3, 34},
        {KEY_KP0, 45},
        {KEY_KPDOT, 46},
    };
    for (const auto &c : cases) {
        // The trace shows the kernel's code, not the keycode in the event: a failure for KEY_W
        // reads 17 although the event carried 25.
        SCOPED_TRACE(c.evdevCode);
        // A key Qt knows nothing about, so that only the keycode can give the answer.
        const QKeyEvent event(QEvent::KeyPress,
                              Qt::Key_unknown,
                              Qt::NoModifier,
                              X11(c.evdevCode),
                              0,
                              0,
                              QString());
        // For the keypad this shows what happens when Qt's key is no digit: KEY_KP7 is 71, becomes
        // keycode 79 and gives 36, the code of Home, where the table above expects 103 for the
        // same keycode with Key_7.
        EXPECT_EQ(VirtualKeyFromEvent(event, u"xcb"), c.expected);
    }
}

// Covers the call without a platform name, which has to find the name itself. Key and scan code
// disagree on purpose: 'A' shows that the offscreen rule was used, while 'W' would show that the
// scan code was read as an X keycode.
TEST(KeyTranslation, PlainCallUsesTheRunningPlatform)
{
    // A precondition of the test and not a result: the run has to be started with Qt's offscreen
    // platform. Under xcb the check below would rightly fail, so the test stops here with the
    // plainer message.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // Scan code 25 is W under X11; off X11 the key decides.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 25, 0, 0, QString());
    EXPECT_EQ(VirtualKeyFromEvent(event), 'A');
}

} // namespace
} // namespace zorblet
