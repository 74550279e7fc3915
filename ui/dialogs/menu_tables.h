#pragma once
// The static tables the pop-up menus are built from: the function menus of
// the main panel's buttons (0 lists, 1 system, 2 help, 3 quit) and the
// right-click menus of the map (0-13), with the tests that tell whether an
// entry's command is available now.

#include <cstdint>
#include <span>
#include <string>

class CDIB;
class CGameData;
class CMemDIB;

// A selectable entry. A submenu entry uses only the first four fields.
struct MenuEntryRecord {
    // 4 entry, 5 submenu entry, 6 the game's "go on" entry, 15 object pick.
    int style = 4;
    const char* text = "";
    // -1: the entry only opens its submenu.
    int command = -1;
    // A message id, -1 none.
    int explanation = -1;
    const MenuEntryRecord* const* submenu = nullptr;
    int submenuCount = 0;
    CDIB* icon = nullptr;
    int iconX = 0;
    int iconY = 0;
};

// A line of tiled picture between entries.
struct MenuSeparatorRecord {
    std::int32_t picture = 0;
    int inset = 0;
    int margin = 0;
};

struct MenuItem {
    enum Kind { kEntry = 0, kSeparator = 1, kLabel = 2 };
    int kind = kEntry;
    const MenuEntryRecord* entry = nullptr;
    const MenuSeparatorRecord* separator = nullptr;
    const char* label = nullptr;
};

// The frame picture base and its builder, and the margins round the items.
struct MenuLayout {
    std::int32_t frameBase = 0;
    CMemDIB* (*buildFrame)(int width, int height, std::int32_t base) = nullptr;
    int marginX = 0;
    int marginY = 0;
};

const MenuLayout& FunctionMenuLayout();
const MenuLayout& RButtonMenuLayout();
const MenuLayout& ObjectPickMenuLayout();

inline constexpr int kFunctionMenuCount = 4;
inline constexpr int kRButtonMenuCount = 14;

// Empty for a number outside the tables.
std::span<const MenuItem> FunctionMenuItems(int menu);
std::span<const MenuItem> RButtonMenuItems(int menu);

// The availability tests: a command that is not available now clears
// *enabled and replaces *explanation by the message that tells why.
// Saving and loading, every unit and every item.
void CheckFunctionMenuCommand(int command, std::string* explanation, int* enabled);
// The same, and the persons of the clicked city or building.
void CheckRButtonMenuCommand(int command, const CGameData* clicked, std::string* explanation,
                             int* enabled);
