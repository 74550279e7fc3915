#pragma once
// The records a framework dialog is built from: the dialog template (its
// rectangle, background and item array), the item records, and the links of
// the extra-item chain. The deriver owns them; the dialog writes the two
// state words of each item.

#include <cstdint>

// Item flags.
inline constexpr std::uint32_t kItemButton = 0x8000;
inline constexpr std::uint32_t kItemEdit = 0x4000;
inline constexpr std::uint32_t kItemDrag = 0x2000;
// Skipped by Tab.
inline constexpr std::uint32_t kItemNoTab = 0x1000;
// Any of these makes an item focusable.
inline constexpr std::uint32_t kItemFocusable = 0xF000;
inline constexpr int kGroupToggle = 1;
inline constexpr int kGroupRadio = 2;

// State bits. The base state keeps checked and disabled; the current state
// is what the item's object shows as its frame.
inline constexpr std::uint16_t kStateFocused = 1;
inline constexpr std::uint16_t kStateDown = 2;
inline constexpr std::uint16_t kStateChecked = 2;
inline constexpr std::uint16_t kStateDisabled = 4;
inline constexpr std::uint16_t kStateHover = 8;

// The tags of the items' visual objects.
inline constexpr std::int32_t kTagButton = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kTagEdit = 0x40000000;
inline constexpr std::int32_t kTagDrag = 0x20000000;

struct DialogItem {
    std::uint32_t flags = 0;
    // Also the command a button sends.
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t data = 0;  // the deriver's
    std::uint16_t baseState = 0;
    std::uint16_t state = 0;
    std::int32_t extra[2] = {0, 0};  // the deriver's
};

// Bits 24-27: 1 toggle, 2 radio.
inline int ItemGroup(const DialogItem& item) {
    return static_cast<int>((item.flags >> 24) & 0xF);
}

// An extra item and the link to the one added before it.
struct DialogItemLink {
    DialogItem item;
    DialogItemLink* next = nullptr;
};

struct DialogTemplate {
    // Key of the dialog's background and object list in the document.
    std::uint32_t viewId = 0;
    const char* windowName = nullptr;
    std::uint32_t style = 0;
    std::uint16_t reserved = 0;
    // The draw-flag word of the background colour rectangle.
    std::uint16_t backgroundFlags = 0;
    std::int32_t itemCount = 0;
    DialogItem* items = nullptr;
    // Relative to the parent.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
