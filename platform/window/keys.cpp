/*
 * Translates keyboard input and text between SDL and the rest of the program. Key codes go through
 * range arithmetic where both numberings run in step, and through a switch where they do not. Text
 * goes both ways between UTF-8 and code page 950: each direction tries the whole string first and
 * walks it character by character only when that fails, so one bad character does not lose the
 * rest. The functions keep no state of their own.
 */
#include "platform/window/keys.h"

#include <algorithm>

#include "platform/codepage950.h"
#include "platform/window/messages.h"

namespace platform {

bool IsShiftDown() {
    // KMOD_SHIFT holds the bits of both Shift keys, so either one counts. The state is SDL's own,
    // which moves on as SDL takes in events.
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}

bool IsControlDown() {
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}

uint32_t VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL names letter keys by their lowercase characters, virtual keys by capitals: SDLK_c is 2
    // past SDLK_a and gives 'A' + 2 = 0x43.
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + static_cast<uint32_t>(key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + static_cast<uint32_t>(key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + static_cast<uint32_t>(key - SDLK_F1);
    }
    // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so KP_0 has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return VK_NUMPAD0 + 1 + static_cast<uint32_t>(key - SDLK_KP_1);
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        // Left and right modifiers share one code, so the caller cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        case SDLK_PAUSE:
            return VK_PAUSE;
        case SDLK_CAPSLOCK:
            return VK_CAPITAL;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_PRINTSCREEN:
            return VK_SNAPSHOT;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_NUMLOCKCLEAR:
            return VK_NUMLOCK;
        case SDLK_SCROLLLOCK:
            return VK_SCROLL;
        case SDLK_SEMICOLON:
            return VK_OEM_1;
        case SDLK_EQUALS:
            return VK_OEM_PLUS;
        case SDLK_COMMA:
            return VK_OEM_COMMA;
        case SDLK_MINUS:
            return VK_OEM_MINUS;
        case SDLK_PERIOD:
            return VK_OEM_PERIOD;
        case SDLK_SLASH:
            return VK_OEM_2;
        case SDLK_BACKQUOTE:
            return VK_OEM_3;
        case SDLK_LEFTBRACKET:
            return VK_OEM_4;
        case SDLK_BACKSLASH:
            return VK_OEM_5;
        case SDLK_RIGHTBRACKET:
            return VK_OEM_6;
        case SDLK_QUOTE:
            return VK_OEM_7;
        default:
            return 0;
    }
}

namespace {

// The length of the UTF-8 character that starts with `lead` (1 for a stray
// byte, which then fails to convert on its own).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    // 0xF5 and above also get here, and count as stray bytes.
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    // 0x80 to 0xC1 never start a valid character, so they fall through to 1.
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

}  // namespace

std::string TextToCodePage950(std::string_view utf8) {
    if (auto whole = Utf8ToCp950(utf8)) {
        return *whole;
    }
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        // At least 1, so the loop always advances; a character cut short at the end takes just the
        // bytes left.
        size_t n = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        if (auto one = Utf8ToCp950(utf8.substr(i, n))) {
            out += *one;
        }
        i += n;
    }
    return out;
}

std::string TextFromCodePage950(std::string_view cp950) {
    if (auto whole = Cp950ToUtf8(cp950)) {
        return *whole;
    }
    std::string out;
    for (size_t i = 0; i < cp950.size();) {
        // A lead byte takes its trail byte along even if the pair fails to convert, giving one '?'
        // for both. Trail bytes can fall in the ASCII range, so splitting the pair could show a
        // false letter.
        size_t n = IsLeadByte(cp950[i]) && i + 1 < cp950.size() ? 2 : 1;
        auto one = Cp950ToUtf8(cp950.substr(i, n));
        out += one ? *one : std::string("?");
        i += n;
    }
    return out;
}

}  // namespace platform
