/*
 * Settles which record a click on several map objects means. PickMapObjectAt answers directly for
 * none or one; otherwise it builds menu entries from the first five records, runs the menu and
 * turns the returned command back into a list index. The command past the named entries opens the
 * full list instead. Texts, icons and entries live in local arrays because the menu items point
 * into them.
 */
#include "ui/lists/map_object_pick.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture_bank.h"
#include "framework/text_measure.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "ui/dialogs/menu_dlg.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/lists/list_picks.h"
#include "ui/pictures/filled_rect_sprite.h"

namespace {

constexpr int kNamedEntries = 5;
// Entry i answers with 101 + i, so the five named entries take 101 to 105 and the sixth, for the
// full list, takes 106.
constexpr int kFirstEntryCommand = 101;
constexpr int kOthersCommand = 106;
constexpr int kPickEntryStyle = 15;
constexpr int kLeadTabs = 16;
constexpr int kPickNameWidth = 80;
constexpr int kPickCellWidth = 8;
constexpr int kIconSize = 12;
constexpr int kIconX = 2;
constexpr int kIconY = 4;
// The palette whose entries past the first are the forces' colours.
constexpr int kForceColourPalette = 249;
constexpr int kNoFrame = -1;
constexpr MenuSeparatorRecord kSeparator{487, 0, 0};
constexpr const char* kOthers = "\xa8\xe4\xa5\x4c";  // 其他

// A record of neither type, or a building without a name, gives an empty string, so its entry
// stays in the menu with no caption.
std::string NameOf(const CGameData& record) {
    if (const auto* unit = DowncastIfValid<CUnitData>(&record)) {
        return unit->NameText();
    }
    if (const auto* building = DowncastIfValid<CChiikiBuildingData>(&record)) {
        return building->Name() != nullptr ? building->Name() : "";
    }
    return {};
}

// The colour comes from the record's top force, and kNoFrame stands in when that is no valid
// force.
int ColourOf(const CGameData& record) {
    const auto* force = DowncastIfValid<CForceData>(record.GetTopForce());
    return force != nullptr ? force->GetColour() : kNoFrame;
}

CMapObjectData* MapObjectAt(const CKeldDataList& objects, int index) {
    return DowncastIfValid<CMapObjectData>(objects.GetAtIndex(index));
}

}  // namespace

std::string MapObjectEntryText(std::string_view name) {
    std::string text(kLeadTabs, '\t');
    // A name of 6 cells leaves 80 - 48 = 32 tabs; one of 10 cells or more gets none and may run
    // wider than the column.
    text += name;
    // The name's width in half-width cells, its escapes drawing nothing.
    const int pad = kPickNameWidth - kPickCellWidth * GetTextWidthChars(name, true);
    if (pad > 0) {
        text.append(static_cast<std::size_t>(pad), '\t');
    }
    return text;
}

CMapObjectData* PickMapObjectAt(const CKeldDataList& objects, platform::Point click) {
    const int count = objects.GetCount();
    if (count == 0) {
        return nullptr;
    }
    if (count == 1) {
        return MapObjectAt(objects, 0);
    }

    const int named = std::min(count, kNamedEntries);
    std::array<std::string, kNamedEntries> texts;
    std::array<CSprite, kNamedEntries> icons;
    // Value-initialised, so an entry whose square cannot be made keeps a null icon. The arrays
    // never grow, which keeps the pointers stored in the items valid while the menu runs.
    std::array<MenuEntryRecord, kNamedEntries + 1> entries{};
    std::vector<MenuItem> items;
    const PaletteRecord* palette = GetPaletteRecord(kForceColourPalette);
    for (int i = 0; i < named; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const CGameData* record = objects.GetAtIndex(i);
        texts[index] = MapObjectEntryText(IsValidData(record) ? NameOf(*record) : std::string());
        MenuEntryRecord& entry = entries[index];
        entry.style = kPickEntryStyle;
        entry.text = texts[index].c_str();
        entry.command = kFirstEntryCommand + i;
        if (palette != nullptr &&
            CreateFilledRectSprite(icons[index], kIconSize, kIconSize,
                                   IsValidData(record) ? ColourOf(*record) : kNoFrame,
                                   palette->colors) != 0) {
            entry.icon = &icons[index];
            entry.iconX = kIconX;
            entry.iconY = kIconY;
        }
        items.push_back({MenuItem::kEntry, &entry, nullptr, nullptr});
    }
    if (count > kNamedEntries) {
        MenuEntryRecord& others = entries[kNamedEntries];
        others.style = kPickEntryStyle;
        others.text = kOthers;
        others.command = kOthersCommand;
        items.push_back({MenuItem::kSeparator, nullptr, &kSeparator, nullptr});
        items.push_back({MenuItem::kEntry, &others, nullptr, nullptr});
    }
    // The inner scope destroys the menu before the full list can open.
    int result = CMenuDlg::kDismissed;
    {
        CMenuDlg menu(click, items, ObjectPickMenuLayout());
        result = menu.DoModal();
    }
    if (result >= kOthersCommand) {
        CMapObjectList all;
        // The full list starts again from all the records, including the five already named in the
        // menu.
        all.AppendFirst(objects, kAllElements);
        CMapObjectData* picked = nullptr;
        if (PickMapObject(picked, all, 0, nullptr, 0, nullptr) == 0) {
            return nullptr;
        }
        return picked;
    }
    // Bounded by the entries really offered: with three records only 101 to 103 count, and command
    // 103 gives index 2. Other results fall through to null.
    if (result >= kFirstEntryCommand && result < kFirstEntryCommand + named) {
        return MapObjectAt(objects, result - kFirstEntryCommand);
    }
    return nullptr;
}
