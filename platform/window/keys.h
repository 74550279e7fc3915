#pragma once
// The edges between SDL's input and the game's: key codes and typed text.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The virtual-key code of an SDL key; 0 for keys the game has no code for.
uint32_t VirtualKeyFromSdl(SDL_Keycode key);

// The Shift and Ctrl keys as held now.
bool IsShiftDown();
bool IsControlDown();

// Typed text (UTF-8) as code page 950 bytes; characters that code page 950
// cannot hold are left out.
std::string TextToCodePage950(std::string_view utf8);
// A code page 950 text as UTF-8 for the desktop; bytes that do not convert
// become '?'.
std::string TextFromCodePage950(std::string_view cp950);

}  // namespace platform
