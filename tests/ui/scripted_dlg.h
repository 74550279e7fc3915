#pragma once
// A game dialog run modally with a script of steps taken from its idle
// step, one a step, and input pushed into SDL's queue as the player would
// give it: the loop's next pump pass delivers it before the next step.

#include <SDL.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "framework/virtual_window.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace keldtest {

template <class Dialog>
class Scripted : public Dialog {
public:
    using Dialog::Dialog;

    void OnIdle() override {
        ++idles;
        if (!script.empty()) {
            auto step = std::move(script.front());
            script.pop_front();
            step(*this);
        } else if (idles > kIdleLimit) {
            // A script that never ends the run fails its test, not the run.
            this->EndModalLoop(kIdleLimit);
        }
        Dialog::OnIdle();
    }

    static constexpr int kIdleLimit = 3000;
    std::deque<std::function<void(Scripted&)>> script;
    int idles = 0;
};

inline Uint32 MainSdlWindowId() {
    return SDL_GetWindowID(platform::sys::GetSdlWindow(VwGetRealMainWnd()));
}

// A press and release of |button| (SDL_BUTTON_LEFT or SDL_BUTTON_RIGHT).
inline void PushClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    for (const bool down : {true, false}) {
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
}

// A press and release of a key.
inline void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = MainSdlWindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

inline void PushEscape() {
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}

}  // namespace keldtest
