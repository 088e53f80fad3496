// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A gamepad that exists only inside the process: one of SDL's virtual joysticks with the
// layout of a game controller, pressed and leaned by the test. It needs no device and no
// display. SDL tells of it as of a pad plugged in, at the next reading of the pads.

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zorblet::test {

class TVirtualPad
{
public:
    TVirtualPad()
    {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
            throw std::runtime_error(SDL_GetError());
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&description);
        if (index < 0)
            throw std::runtime_error(SDL_GetError());
        m_joystick = SDL_JoystickOpen(index);
        if (!m_joystick)
            throw std::runtime_error(SDL_GetError());
        m_instance = SDL_JoystickInstanceID(m_joystick);
    }
    TVirtualPad(const TVirtualPad &) = delete;
    TVirtualPad &operator=(const TVirtualPad &) = delete;
    ~TVirtualPad()
    {
        Detach();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }

    void Press(SDL_GameControllerButton button) { Set(button, SDL_PRESSED); }
    void Release(SDL_GameControllerButton button) { Set(button, SDL_RELEASED); }
    // Leans a stick or pulls a trigger: -32768 to 32767.
    void Lean(SDL_GameControllerAxis axis, int value)
    {
        if (m_joystick)
            SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(value));
    }
    // Unplugs the pad.
    void Detach()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == m_instance) {
                SDL_JoystickDetachVirtual(index);
                break;
            }
        }
    }

private:
    void Set(SDL_GameControllerButton button, Uint8 state)
    {
        if (m_joystick)
            SDL_JoystickSetVirtualButton(m_joystick, button, state);
    }

    SDL_Joystick *m_joystick = nullptr;
    SDL_JoystickID m_instance = -1;
};

// What the system shows of a pad plugged in, where the program looks before it starts SDL: the
// pad's joystick entry among the input classes, then its event node in the input folder.
inline void ShowPadDevice(const std::filesystem::path &inputClasses,
                          const std::filesystem::path &input,
                          int number)
{
    std::filesystem::create_directories(inputClasses / ("js" + std::to_string(number)));
    std::filesystem::create_directories(input);
    std::ofstream(input / ("event" + std::to_string(number)));
}

} // namespace zorblet::test
