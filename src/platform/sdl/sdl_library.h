// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// SDL, opened only when the program needs it: the program does not link it, so that a player
// without a pad never pays for it and the many libraries it brings (sound, video, input) at
// the start. The first pad opens the library and resolves the few functions the pad code
// calls; without the library, or with one that lacks any of them, pads stay off and the game
// plays on keys. SDL's headers still give the types and constants.

#include <SDL.h>

#include <string>

namespace zorblet {

// Every SDL function the pad code calls, as X(name) for SDL_name.
#define ZORBLET_SDL_FUNCTIONS(X) \
    X(GameControllerClose) \
    X(GameControllerGetJoystick) \
    X(GameControllerName) \
    X(GameControllerOpen) \
    X(GetError) \
    X(InitSubSystem) \
    X(JoystickGetDeviceInstanceID) \
    X(JoystickInstanceID) \
    X(PollEvent) \
    X(QuitSubSystem) \
    X(SetHint)

// The resolved functions; each member has the name of the SDL function without SDL_.
struct TSdlFunctions
{
#define ZORBLET_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    ZORBLET_SDL_FUNCTIONS(ZORBLET_SDL_MEMBER)
#undef ZORBLET_SDL_MEMBER
};

// The file name the library is opened by: the one the system's SDL 2 package installs.
inline constexpr const char *SdlLibraryName = "libSDL2-2.0.so.0";

class TSdlLibrary
{
public:
    // Opens the library by its file name and resolves every function of TSdlFunctions; on any
    // failure the library is closed again and Error() says what was missing.
    explicit TSdlLibrary(const char *fileName);
    TSdlLibrary(const TSdlLibrary &) = delete;
    TSdlLibrary &operator=(const TSdlLibrary &) = delete;
    ~TSdlLibrary();

    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string &Error() const { return m_error; }
    // Every function is set while IsLoaded(); none is otherwise.
    const TSdlFunctions &Functions() const { return m_functions; }

private:
    void *m_handle = nullptr;
    TSdlFunctions m_functions;
    std::string m_error;
};

// The program's SDL, opened at the first call and kept open to the end: SDL's threads and
// handlers may outlive the pad code. A failure is told once on stderr and not tried again.
const TSdlLibrary &ProgramSdl();

} // namespace zorblet
