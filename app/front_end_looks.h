#pragma once
// What the front end's dialogs share in their looks: the button fill, the
// start-up colour set of their back and menu buttons, and a text drawn once
// into a picture of its own.

#include <cstdint>

#include "framework/sprite.h"
#include "ui/keld_text.h"
#include "ui/keld_text_btn.h"

inline constexpr std::uint32_t kButtonFill = 0x80101010u;

// Five values a set: normal, hover, down, disabled, disabled and hover.
struct ButtonColours {
    int text[5];
    int outline[5];
};

inline constexpr ButtonColours kStartupColours = {{13, 7, 7, 7, 15}, {0, 21, 21, 21, 0}};

void SetButtonColours(CKeldTextBtn& button, const ButtonColours& colours);
inline void SetStartupColours(CKeldTextBtn& button) {
    SetButtonColours(button, kStartupColours);
}

// Gives |sprite| a clear 16-bit picture of |width| x |height| with |text|
// drawn from its top-left corner; with a side below 1 the sprite shows
// nothing.
void MakeTextPicture(CSprite& sprite, CKeldText& text, int width, int height);
