#pragma once
// A function run at the start of every pass of VirtualPumpMessages, in the
// main loop and in every modal loop alike: a player's script for the tests
// that run the whole program. It may open a modal loop itself, whose passes
// run it again. An empty function (the default) runs nothing.

#include <functional>

using VwPumpPassHook = std::function<void()>;

// Installs |hook|; the one set before comes back.
VwPumpPassHook VwSetPumpPassHook(VwPumpPassHook hook);
