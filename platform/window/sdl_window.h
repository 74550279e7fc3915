#pragma once
// The SDL objects behind a real window, for the code that shows pictures in
// it (present) and for tests that feed it input.

#include <SDL.h>

#include "platform/window/messages.h"

namespace platform::sys {

// Null for no window.
SDL_Window* GetSdlWindow(Hwnd window);
// Its renderer, whose logical size is the window's client size.
SDL_Renderer* GetRenderer(Hwnd window);

}  // namespace platform::sys
