#pragma once
// The layout record: the static description of a game dialog, from which
// the dialog base builds its window and controls. Its items are the
// framework's dialog items, read through the layout's own fields: flags in
// the low 16 bits of the flag word, the control's type code in bits 16-23
// and its group in bits 24-31; width in the low and height in the high half
// of the deriver's word; the picture id in the first extra word. The items'
// texts are pointers and so live beside the items, in a text array of the
// record, never in the items' 32-bit words. The item states stay in the
// items: two records that share an item array share them.

#include <cstdint>
#include <string_view>

#include "framework/dialog_template.h"

using LayoutItem = DialogItem;

// An item as the layout tables write it.
constexpr LayoutItem MakeLayoutItem(std::uint16_t flags, std::uint8_t type, std::uint8_t group,
                                    std::int32_t id, std::int32_t x, std::int32_t y,
                                    std::uint16_t width, std::uint16_t height,
                                    std::int32_t picture = -1) {
    LayoutItem item;
    item.flags =
        flags | static_cast<std::uint32_t>(type) << 16 | static_cast<std::uint32_t>(group) << 24;
    item.id = id;
    item.x = x;
    item.y = y;
    item.data = static_cast<std::int32_t>(static_cast<std::uint32_t>(width) |
                                          static_cast<std::uint32_t>(height) << 16);
    item.extra[0] = picture;
    return item;
}

inline int LayoutItemType(const LayoutItem& item) {
    return static_cast<int>((item.flags >> 16) & 0xFF);
}
inline int LayoutItemWidth(const LayoutItem& item) {
    return static_cast<int>(static_cast<std::uint32_t>(item.data) & 0xFFFF);
}
inline int LayoutItemHeight(const LayoutItem& item) {
    return static_cast<int>(static_cast<std::uint32_t>(item.data) >> 16);
}
inline std::int32_t LayoutItemPicture(const LayoutItem& item) {
    return item.extra[0];
}

struct LayoutRecord {
    // Help topic key, scroll bars' timer id, the background's view id.
    std::uint32_t id = 0;
    const char* name = nullptr;
    // Bit 31 pop-up (a right click cancels), bit 30 child (OK, Cancel and
    // the right click go to the parent dialog).
    std::uint32_t style = 0;
    std::uint16_t reserved = 0;
    std::uint16_t backgroundFlags = 0;
    std::uint32_t itemCount = 0;
    LayoutItem* items = nullptr;
    // The dialog on the screen.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    // One text per item, in item order; null (the array or an entry)
    // means the empty text.
    const char* const* texts = nullptr;
};

// The text of an item of the record; empty for an item that is not one
// of its items (an item added at run time).
std::string_view LayoutItemText(const LayoutRecord& record, const LayoutItem* item);
