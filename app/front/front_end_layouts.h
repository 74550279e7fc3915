#pragma once
// The layout records' captions of the front-end dialogs: each a pointer to
// one shared text, so that a caption several layouts use ("決定", "返回")
// is one text. The new-officer editor's layout is held here whole, with
// the officer it edits.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/text/layout_record.h"

class CTourokuPersonData;

inline constexpr std::uint32_t kRegistrationHubLayoutId = 716;
inline constexpr std::uint32_t kNewOfficerLayoutId = 717;
inline constexpr int kNewOfficerLayoutItems = 76;
inline constexpr std::uint32_t kFaceChooserLayoutId = 718;

// The captions of layout |layoutId| (701, 711-722) in item order,
// null for an item without one; empty for any other layout.
std::span<const char* const> FrontEndCaptions(std::uint32_t layoutId);

// A full-screen layout record of |style| over |items| with |captions|, one
// an item (a shorter list gives none).
template <std::size_t N>
LayoutRecord FullScreenLayout(std::uint32_t layoutId, std::uint32_t style,
                              std::span<LayoutItem, N> items,
                              std::span<const char* const> captions) {
    LayoutRecord record;
    record.id = layoutId;
    record.name = "";
    record.style = style;
    record.itemCount = static_cast<std::uint32_t>(items.size());
    record.items = items.data();
    record.left = 0;
    record.top = 0;
    record.right = 1024;
    record.bottom = 768;
    record.texts = captions.size() >= items.size() ? captions.data() : nullptr;
    return record;
}

template <std::size_t N>
LayoutRecord FullScreenLayout(std::uint32_t layoutId, std::uint32_t style, LayoutItem (&items)[N],
                              std::span<const char* const> captions) {
    return FullScreenLayout(layoutId, style, std::span<LayoutItem, N>(items), captions);
}

// The captions of layout |layoutId| padded to |N| items with none: for a
// layout whose buttons come first and whose texts after them have none.
template <std::size_t N>
std::array<const char*, N> PaddedCaptions(std::uint32_t layoutId) {
    std::array<const char*, N> all{};
    const std::span<const char* const> buttons = FrontEndCaptions(layoutId);
    std::copy_n(buttons.begin(), std::min(buttons.size(), all.size()), all.begin());
    return all;
}

// The registration hub's full-screen layout: the six menu buttons
// 1000-1005 down the left, OK 1006 and back 1007 at the bottom right.
LayoutRecord& RegistrationHubLayout();
// The new-officer editor's full-screen layout (76 items), made on first
// use.
LayoutRecord& NewOfficerLayout();
// The face chooser's full-screen layout: the face buttons 1000-1031 in four
// rows of eight, previous 1032 and next 1033 at the sides, stop 1034.
LayoutRecord& FaceChooserLayout();

// The registered officer the editor and the face chooser work on; made on
// first use, it lasts until the program ends.
CTourokuPersonData& EditedOfficer();
