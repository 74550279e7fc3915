#pragma once
// Input pushed into SDL's queue as the system reports the player's: the
// loop's next pump pass delivers it to the program's main window.

#include <SDL.h>

#include <gtest/gtest.h>

#include "framework/virtual_window.h"
#include "platform/window/sdl_window.h"

namespace keldtest {

inline Uint32 MainSdlWindowId() {
    return SDL_GetWindowID(platform::sys::GetSdlWindow(VwGetRealMainWnd()));
}

// |button| (SDL_BUTTON_LEFT or SDL_BUTTON_RIGHT) going down or coming up.
inline void PushButton(int x, int y, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = MainSdlWindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A press and release of |button|.
inline void PushClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    PushButton(x, y, button, true);
    PushButton(x, y, button, false);
}

// A key as SDL reports it while the player holds it: pressed, repeating,
// released.
enum class KeyHeld { kPress, kRepeat, kRelease };
inline void PushHeldKey(SDL_Keycode key, SDL_Scancode scancode, KeyHeld held) {
    SDL_Event e{};
    e.type = held == KeyHeld::kRelease ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.windowID = MainSdlWindowId();
    e.key.state = held == KeyHeld::kRelease ? SDL_RELEASED : SDL_PRESSED;
    e.key.repeat = held == KeyHeld::kRepeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A press and release of a key.
inline void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    PushHeldKey(key, scancode, KeyHeld::kPress);
    PushHeldKey(key, scancode, KeyHeld::kRelease);
}

inline void PushEscape() {
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}

}  // namespace keldtest
