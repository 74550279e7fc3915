#pragma once
// A game dialog run modally with a script of steps taken from its idle
// step, one a step, and input pushed into SDL's queue as the player would
// give it: the loop's next pump pass delivers it before the next step.

#include <SDL.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "framework/virtual_window.h"
#include "platform/window/system_window.h"
#include "tests/framework/sdl_events.h"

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

}  // namespace keldtest
