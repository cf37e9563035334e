#pragma once
// Window tests open a real window on the virtual X server that under-xvfb.sh starts. They are
// compiled only where the build has the window (WELDRUN_HAS_WINDOW); NoWindowTest.cpp says
// so otherwise.
#include "app/RunOptions.h"
#include "app/window/WindowRunner.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

// Skips the calling test on a machine without xvfb-run (see under-xvfb.sh), or when the
// program was started by hand without a display.
#define SKIP_WITHOUT_XVFB()                                                                                            \
    do {                                                                                                               \
        if (std::getenv("WELDRUN_TEST_NO_XVFB"))                                                                       \
            GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): window test skipped";                          \
        const char* display = std::getenv("DISPLAY");                                                                  \
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run it under tests/window/under-xvfb.sh (ctest does)"; \
    } while (false)

namespace WindowTest {

// Events pushed into SDL's queue, as if the player pressed a key or used the mouse
// (window units, y down).
inline void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

inline void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

} // namespace WindowTest
