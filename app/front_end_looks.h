#pragma once
// What the front end's dialogs share in their looks: the button fill, the
// start-up colour set of their back and menu buttons, the layout items'
// flags and types, the places and colours of the texts several screens
// show alike, the words they show, and a text drawn once into a picture of
// its own.

#include <cstdint>

#include "framework/sprite.h"
#include "ui/keld_text.h"
#include "ui/keld_text_btn.h"

inline constexpr std::uint32_t kButtonFill = 0x80101010u;

// Layout items: the flags of a button and of a static item, and the types
// of a command button, a label and a value.
inline constexpr std::uint16_t kButtonFlags = 0x8400;
inline constexpr std::uint16_t kStaticFlags = 0x0400;
inline constexpr std::uint8_t kTypeCommand = 0;
inline constexpr std::uint8_t kTypeLabel = 7;
inline constexpr std::uint8_t kTypeValue = 8;
// A picture drawn keyed on its palette's transparent entry.
inline constexpr std::uint32_t kPictureDrawFlags = 64;
// The height of a menu's text buttons.
inline constexpr int kButtonHeight = 36;
// The x of a menu's caption.
inline constexpr int kMenuCaptionX = 100;

// A place on the screen.
struct Place {
    int x;
    int y;
};

// The forces' faces and names: the face set, its layer and the names'
// colour.
inline constexpr int kFaceSet = 0;
inline constexpr int kFaceLayer = 1;
inline constexpr int kNameColour = 7;
// The date line of the force menu and of the start's confirmation.
inline constexpr int kDateColour = 18;
inline constexpr int kDateOutline = 23;
inline constexpr int kDateX = 32;
inline constexpr int kDateY = 108;
// The title and the description of the scenario and tutorial choices.
inline constexpr int kTitleColour = 18;
inline constexpr int kTitleOutline = 23;
inline constexpr int kTitleX = 548;
inline constexpr int kTitleY = 108;
inline constexpr int kTitleLayer = 4;
inline constexpr int kDescriptionColour = 7;
inline constexpr int kDescriptionLineSpacing = 4;
// The turning emblem of the start-up menus: its flags, frames and frame
// interval.
inline constexpr std::uint32_t kEmblemFlags = 0x10000;
inline constexpr int kEmblemFrames = 8;
inline constexpr int kEmblemInterval = 250;
// The titles of the settings' rows.
inline constexpr int kRowTitleColour = 16;
inline constexpr int kRowTitleOutline = 20;
// The layer of the start-up and title views' picture strips.
inline constexpr int kStripLayer = 1;

// Words the screens show.
inline constexpr const char* kYear = "\xa6\x7e";                // 年
inline constexpr const char* kMonth = "\xa4\xeb";               // 月
inline constexpr const char* kBeginner = "\xaa\xec\xaf\xc5";    // 初級
inline constexpr const char* kAdvanced = "\xb0\xaa\xaf\xc5";    // 高級
inline constexpr const char* kHistorical = "\xa5\x76\xb9\xea";  // 史實
inline constexpr const char* kFictional = "\xb5\xea\xc0\xc0";   // 虛擬
inline constexpr const char* kOn = "ON";
inline constexpr const char* kOff = "OFF";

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
