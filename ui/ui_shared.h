#pragma once
// Looks and numbers several files of the UI toolkit use alike: the buttons'
// fill, flags and colours, the text's font, colour and layer, the line of
// explanations, and a few words the dialogs show.

#include <algorithm>
#include <cstdint>

#include "framework/mem_dib.h"
#include "game/world/media_manager_service.h"

// A button's fill and the fill behind a list button's caption.
inline constexpr std::uint32_t kButtonFill = 0x80101010u;
inline constexpr std::uint32_t kCaptionFill = 0x80101010;
// The flags of a layout item that is a button.
inline constexpr std::uint32_t kButtonItemFlags = 0x8400;
// A text button's colours, by state, and the outline of a close button.
inline constexpr int kButtonTextColours[8] = {13, 7, 7, 7, 15, 0, 15, 0};
inline constexpr int kCloseOutlineColours[8] = {0, 21, 21, 21, 0, 7, 0, 7};
// A picture drawn keyed on its palette's transparent entry.
inline constexpr std::uint32_t kPaletteKeyedFlags = 64;

// A dialog's text: its colour, font and layer.
inline constexpr int kTextColour = 7;
inline constexpr int kTextFont = 1;
inline constexpr int kTextLayer = 4;
// The layout item type of a text, and the font of the help's lists.
inline constexpr int kTypeText = 8;
inline constexpr int kListFont = 1;
// The height of a dialog's title.
inline constexpr int kTitleHeight = 48;
// The top of the explanation line at the screen's foot.
inline constexpr int kExplanationY = 736;
// The face set of the faces the dialogs show.
inline constexpr int kFaceSet = 0;
// The list dialogs' selection of the marked rows (GetSelection).
inline constexpr int kSelectedRows = 1;
// The last sound a narration or an officer's message may play.
inline constexpr int kLastSound = kEffectCount - 1;

// The log's two views.
inline constexpr const char* kSummary = "\xad\x6e\xac\xf9";  // 要約
inline constexpr const char* kDetail = "\xb8\xd4\xb2\xd3";   // 詳細

// A plate's side held to what a DIB can have.
inline std::int16_t Side(int value) {
    return static_cast<std::int16_t>(std::clamp(value, 0, CMemDIB::kMaxSide));
}
