// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <type_traits>

namespace zorblet {

TSdlLibrary::TSdlLibrary(const char *fileName)
{
    // RTLD_LOCAL keeps SDL's symbols out of the lookups of the libraries loaded later;
    // RTLD_NOW finds a missing dependency here rather than at the first pad event.
    m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *reason = dlerror();
        m_error = reason ? reason : std::string(fileName) + ": cannot be opened";
        return;
    }
    bool complete = true;
    const auto resolve = [this, &complete](auto &function, const char *symbol) {
        if (!complete)
            return;
        void *address = dlsym(m_handle, symbol);
        if (!address) {
            complete = false;
            m_error = std::string("SDL lacks ") + symbol;
            return;
        }
        // POSIX guarantees that a function's address survives the round trip through void *.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
#define ZORBLET_SDL_RESOLVE(name) resolve(m_functions.name, "SDL_" #name);
    ZORBLET_SDL_FUNCTIONS(ZORBLET_SDL_RESOLVE)
#undef ZORBLET_SDL_RESOLVE
    if (!complete) {
        dlclose(m_handle);
        m_handle = nullptr;
        m_functions = TSdlFunctions{};
    }
}

TSdlLibrary::~TSdlLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

const TSdlLibrary &ProgramSdl()
{
    // Never destroyed: closing SDL at exit could pull code from under its own threads.
    static const TSdlLibrary *const library = [] {
        const auto *opened = new TSdlLibrary(SdlLibraryName);
        if (!opened->IsLoaded())
            std::fprintf(stderr, "zorblet: gamepads are off: %s\n", opened->Error().c_str());
        return opened;
    }();
    return *library;
}

} // namespace zorblet
