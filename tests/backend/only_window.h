#pragma once

#include <SDL.h>

namespace milfos::test {

// The one window a test opened: SDL numbers windows from 1 after each start.
inline SDL_Window* onlyWindow() {
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace milfos::test
