// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The gamepads connected to the machine, read through SDL's game controller layer, which gives
// every common pad the same layout of buttons and sticks. Only SDL's joystick and controller
// parts are started: no window, no video, no thread of its own. Nothing here reads a pad by
// itself: the owner calls Update() while the pads matter, and not at all while none is
// connected (a watch on the device folder tells it when one may have come).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorblet {

struct TSdlFunctions;
class TSdlLibrary;

// What a pad gives the game: the d-pad's directions (the left stick counts as the d-pad) and
// the buttons it uses.
enum class TPadButton : std::uint8_t { Left, Right, Up, Down, A, B, X, Start, Back };
inline constexpr int PadButtonCount = 9;

class TGamepads
{
public:
    // A pad's slot: the first pad connected is slot 0, the next slot 1 and so on; a slot
    // stays the pad's while it is connected, and a new pad takes the lowest free one.
    using TPadEvent = std::function<void(TGamepads *sender, int slot)>;
    using TButtonEvent
        = std::function<void(TGamepads *sender, int slot, TPadButton button, bool down)>;

    // How far the stick must lean (of 32767) for a held direction, and how far back it must
    // come for the direction to be let go; the gap keeps a stick at the edge from chattering.
    static constexpr int StickPress = 16000;
    static constexpr int StickRelease = 12000;

    TGamepads();
    TGamepads(const TGamepads &) = delete;
    TGamepads &operator=(const TGamepads &) = delete;
    ~TGamepads();

    // Opens SDL's library if it is not open yet and starts its joystick and controller parts;
    // false, with Error() telling why, when the library is missing or they cannot start. Pads
    // that are connected already are taken up at the next Update().
    bool Open();
    // The same with the given library in place of the program's own; it must outlive this.
    bool Open(const TSdlLibrary &library);
    // Lets go of every pad and stops SDL's joystick and controller parts. SDL adds entries to
    // its list of controller mappings for every pad plugged in (about 1.5 kB a pad) and keeps
    // them until its controller part stops, so Update() closes by itself once the last pad has
    // gone; Open() starts them again when the next pad shows.
    void Close();
    bool IsOpen() const { return m_open; }
    const std::string &Error() const { return m_error; }

    // Takes up the pads connected since the last call, lets go of those that went and reports
    // every button and direction that changed, in the order they changed.
    void Update();
    // Every held button and direction of every pad is forgotten without an event: after this,
    // a button still held does nothing until it is pressed again.
    void ForgetHeld();

    // How many pads are connected, and whether a slot has one.
    int Count() const;
    bool Connected(int slot) const;
    std::string Name(int slot) const;

    TPadEvent OnConnect;
    TPadEvent OnDisconnect;
    TButtonEvent OnButton;

private:
    struct Pad;
    void Connect(int deviceIndex);
    void Disconnect(std::int32_t instance);
    void SetSource(int slot, TPadButton button, std::uint8_t source, bool on);
    void StickMoved(int slot, int axis, int value);
    Pad *FindPad(std::int32_t instance);

    const TSdlFunctions *m_sdl = nullptr; // SDL's functions, once its library is open
    std::vector<Pad> m_pads;              // by slot; a free slot holds no controller
    bool m_open = false;
    bool m_emptied = false; // the last pad went during this reading
    std::string m_error;
};

} // namespace zorblet
