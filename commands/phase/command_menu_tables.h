#pragma once
// The command menu's tables: for each menu kind (0 city, 1 port or gate,
// 2 camp, fort, arrow tower or fortress, 3 unit, 4 unit of a construction
// order, 5 unit of a transport order) the list of its entries, each a group
// that opens its command items or a command item itself (menu id 10000 +
// command code); and the frame the menu stands on.

#include <cstdint>
#include <span>

#include "ui/dialogs/menu_tables.h"

class CMemDIB;

inline constexpr int kCommandMenuKindCount = 6;
inline constexpr int kCommandMenuIdBase = 10000;
// The picture the menu's frame is built from (with the two after it).
inline constexpr std::int32_t kCommandMenuFrame = 5993;

// What an entry shows beside the menu once the pointer rests on it.
struct CommandMenuExtras {
    // A message id, -1 none.
    int explanation = -1;
    // A command icon 0-44, -1 none.
    int icon = -1;
};

// Empty for a kind outside 0-5.
std::span<const MenuItem> CommandMenuItems(int kind);
// The first entry lies 11 right of and 16 below the frame's corner.
const MenuLayout& CommandMenuLayout();
// The extras of a record of these tables; none (-1, -1) for any other
// record.
CommandMenuExtras CommandMenuExtrasOf(const MenuEntryRecord& record);

// A new 8-bit width x height bitmap (one reference held) with the palette
// of |picture|: |picture| + 2 along the bottom edge, |picture| at the top,
// and |picture| + 1 repeated downward between them, each cut to the
// bitmap. Null for a size of 0 or less.
CMemDIB* BuildMenuFrameBitmap(int width, int height, std::int32_t picture);
