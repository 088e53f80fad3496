// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library with every function the pad code takes from SDL but SDL_SetHint: opening it must
// fail and leave no function set. Only the names matter.

extern "C" {
void SDL_GameControllerClose() {}
void SDL_GameControllerGetJoystick() {}
void SDL_GameControllerName() {}
void SDL_GameControllerOpen() {}
void SDL_GetError() {}
void SDL_InitSubSystem() {}
void SDL_JoystickGetDeviceInstanceID() {}
void SDL_JoystickInstanceID() {}
void SDL_PollEvent() {}
void SDL_QuitSubSystem() {}
}
