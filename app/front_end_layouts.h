#pragma once
// The layout records' captions of the front-end dialogs: each a pointer to
// one shared text, so that a caption several layouts use ("決定", "返回")
// is one text. The new-officer editor's layout is held here whole, with
// the officer it edits.

#include <cstdint>
#include <span>

#include "ui/layout_record.h"

class CTourokuPersonData;

inline constexpr std::uint32_t kNewOfficerLayoutId = 717;
inline constexpr int kNewOfficerLayoutItems = 76;

// The captions of layout |layoutId| (701, 711-718, 720-722) in item order,
// null for an item without one; empty for any other layout.
std::span<const char* const> FrontEndCaptions(std::uint32_t layoutId);

// The new-officer editor's full-screen layout (76 items), made on first
// use.
LayoutRecord& NewOfficerLayout();

// The registered officer the editor and the face chooser work on; made on
// first use, it lasts until the program ends.
CTourokuPersonData& EditedOfficer();
