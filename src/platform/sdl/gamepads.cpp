// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sdl/gamepads.h"

#include "platform/sdl/sdl_library.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zorblet {

namespace {

// A logical button is held while any of its sources holds it: the button or d-pad itself,
// or the stick leaning that way.
constexpr std::uint8_t FromButton = 1;
// Each source has a bit of its own, so letting go of one does not let go of the other.
constexpr std::uint8_t FromStick = 2;

// The controller's buttons the game uses, and what each is to it.
constexpr std::array<std::pair<SDL_GameControllerButton, TPadButton>, PadButtonCount> Buttons{{
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, TPadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, TPadButton::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, TPadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, TPadButton::Down},
    {SDL_CONTROLLER_BUTTON_A, TPadButton::A},
    {SDL_CONTROLLER_BUTTON_B, TPadButton::B},
    {SDL_CONTROLLER_BUTTON_X, TPadButton::X},
    {SDL_CONTROLLER_BUTTON_START, TPadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, TPadButton::Back},
}};

// On false the output is left unset, so the caller must look at the result before using it.
bool ButtonOf(std::uint8_t sdlButton, TPadButton &button)
{
    for (const auto &[controllerButton, padButton] : Buttons) {
        if (controllerButton == sdlButton) {
            button = padButton;
            return true;
        }
    }
    return false;
}

} // namespace

// One slot. Its position in m_pads is the slot number the handlers get, so a pad that leaves makes
// its slot free (a null Controller) instead of moving the ones after it.
struct TGamepads::Pad
{
    SDL_GameController *Controller = nullptr;
    std::int32_t Instance = -1;
    // The FromButton and FromStick bits of each logical button, indexed by the TPadButton value,
    // which must therefore stay below PadButtonCount.
    std::array<std::uint8_t, PadButtonCount> Sources{};
};

// Defined here, where Pad is a complete type, as the container of pads needs.
TGamepads::TGamepads() = default;

TGamepads::~TGamepads()
{
    Close();
}

bool TGamepads::Open()
{
    return m_open || Open(ProgramSdl());
}

bool TGamepads::Open(const TSdlLibrary &library)
{
    if (m_open)
        return true;
    if (!library.IsLoaded()) {
        m_error = library.Error();
        return false;
    }
    // Only the address is kept, so the library must stay loaded for as long as the pads are open.
    m_sdl = &library.Functions();
    // The program handles its own termination signals, and has no window for SDL to watch:
    // pads are read only while the program's window is active, so SDL need not check focus.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_sdl->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The hints are set before this call because SDL looks at the signal hint while it starts.
    if (m_sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
        m_error = m_sdl->GetError();
        return false;
    }
    m_open = true;
    m_emptied = false;
    return true;
}

void TGamepads::Close()
{
    if (!m_open)
        return;
    // The controllers are closed before the subsystem they belong to is shut down. No OnDisconnect
    // is called for them.
    for (Pad &pad : m_pads) {
        if (pad.Controller)
            m_sdl->GameControllerClose(pad.Controller);
    }
    m_pads.clear();
    m_sdl->QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    m_open = false;
    m_emptied = false;
}

void TGamepads::Update()
{
    if (!m_open)
        return;
    SDL_Event event;
    // A handler may read the pads again from a dialog's event loop, and close them there.
    while (m_open && m_sdl->PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device the event carries a device index, while the other events here
            // carry the instance number that FindPad looks for.
            Connect(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Disconnect(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad *pad = FindPad(event.cbutton.which);
            TPadButton button;
            // The slot is passed on as a number, not as the pointer: a handler may change m_pads
            // and leave the pointer dangling.
            if (pad && ButtonOf(event.cbutton.button, button))
                SetSource(static_cast<int>(pad - m_pads.data()),
                          button,
                          FromButton,
                          event.cbutton.state == SDL_PRESSED);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (Pad *pad = FindPad(event.caxis.which))
                StickMoved(static_cast<int>(pad - m_pads.data()),
                           event.caxis.axis,
                           event.caxis.value);
            break;
        default:
            break;
        }
    }
    // Closes only after the queue is drained, so a pad that leaves and returns within one call
    // finds SDL still open. Once closed, further calls do nothing until Open is called again.
    if (m_emptied && Count() == 0)
        Close();
    m_emptied = false;
}

// Clears the state without calling OnButton. A later release of a forgotten button is not
// reported, while a stick still leaning counts as a new press at its next motion event.
void TGamepads::ForgetHeld()
{
    for (Pad &pad : m_pads)
        pad.Sources.fill(0);
}

int TGamepads::Count() const
{
    // Free slots between used ones are still in m_pads, so its size is not the count.
    return static_cast<int>(std::count_if(m_pads.begin(), m_pads.end(), [](const Pad &pad) {
        return pad.Controller != nullptr;
    }));
}

bool TGamepads::Connected(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(m_pads.size())
           && m_pads[static_cast<std::size_t>(slot)].Controller != nullptr;
}

std::string TGamepads::Name(int slot) const
{
    if (!Connected(slot))
        return {};
    const char *name = m_sdl->GameControllerName(m_pads[static_cast<std::size_t>(slot)].Controller);
    // SDL gives null for a controller without a name, and a std::string cannot be built from null.
    return name ? name : "";
}

void TGamepads::Connect(int deviceIndex)
{
    // A pad that is already open keeps its slot and does not get a second one.
    if (FindPad(m_sdl->JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    SDL_GameController *controller = m_sdl->GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const std::int32_t instance = m_sdl->JoystickInstanceID(
        m_sdl->GameControllerGetJoystick(controller));
    // The lowest free slot is used first: with slots 0 and 2 taken, the new pad becomes 1.
    auto free = std::find_if(m_pads.begin(), m_pads.end(), [](const Pad &pad) {
        return pad.Controller == nullptr;
    });
    if (free == m_pads.end())
        free = m_pads.insert(m_pads.end(), Pad{});
    free->Controller = controller;
    free->Instance = instance;
    free->Sources.fill(0);
    if (OnConnect)
        OnConnect(this, static_cast<int>(free - m_pads.begin()));
}

void TGamepads::Disconnect(std::int32_t instance)
{
    Pad *pad = FindPad(instance);
    if (!pad)
        return;
    m_sdl->GameControllerClose(pad->Controller);
    *pad = Pad{};
    // Worked out before the list shrinks, since the pops may destroy the element pad points to. If
    // slot 1 is free and slot 2 leaves, both go and only slot 0 remains, yet the handler is still
    // told 2.
    const int slot = static_cast<int>(pad - m_pads.data());
    // Trailing free slots go, so that the slots in use stay few.
    while (!m_pads.empty() && m_pads.back().Controller == nullptr)
        m_pads.pop_back();
    // Set before the handler runs, as Update reads it once the queue is empty.
    m_emptied = m_pads.empty();
    if (OnDisconnect)
        OnDisconnect(this, slot);
}

// Reports a button only when its combined state changes. With the d-pad pressed (1) and then the
// stick leaning too (3), letting go of the d-pad leaves 2: one press is reported and no release
// yet. The slot must exist, as it is not checked here.
void TGamepads::SetSource(int slot, TPadButton button, std::uint8_t source, bool on)
{
    std::uint8_t &sources = m_pads[static_cast<std::size_t>(slot)]
                                .Sources[static_cast<std::size_t>(button)];
    const bool wasDown = sources != 0;
    sources = static_cast<std::uint8_t>(on ? sources | source : sources & ~source);
    if (wasDown != (sources != 0) && OnButton)
        OnButton(this, slot, button, sources != 0);
}

void TGamepads::StickMoved(int slot, int axis, int value)
{
    TPadButton negative;
    TPadButton positive;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        negative = TPadButton::Left;
        positive = TPadButton::Right;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        negative = TPadButton::Up;
        positive = TPadButton::Down;
    } else {
        return;
    }
    // Each direction of the axis is held past StickPress and let go inside StickRelease.
    // A handler may run a dialog whose event loop reads the pads again, and the pad may be gone
    // when it returns.
    const auto lean = [this, slot](TPadButton button, int towards) {
        if (!Connected(slot))
            return;
        const std::uint8_t sources = m_pads[static_cast<std::size_t>(slot)]
                                         .Sources[static_cast<std::size_t>(button)];
        const bool held = (sources & FromStick) != 0;
        // A lean between the two limits changes nothing, so a stick trembling near one of them
        // does not press and let go over and over.
        if (!held && towards > StickPress)
            SetSource(slot, button, FromStick, true);
        else if (held && towards < StickRelease)
            SetSource(slot, button, FromStick, false);
    };
    // The value is turned round for the left or up side: -20000 is a lean of 20000 towards Left
    // and of -20000 towards Right. As an int, even -32768 can be negated.
    lean(negative, -value);
    lean(positive, value);
}

TGamepads::Pad *TGamepads::FindPad(std::int32_t instance)
{
    const auto found = std::find_if(m_pads.begin(), m_pads.end(), [instance](const Pad &pad) {
        // Free slots are passed over. The pointer returned holds only until m_pads next changes.
        return pad.Controller && pad.Instance == instance;
    });
    return found == m_pads.end() ? nullptr : &*found;
}

} // namespace zorblet
