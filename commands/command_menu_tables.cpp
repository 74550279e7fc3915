/*
 * Holds the fixed contents of the command menus and draws their frame bitmap. Constant specs list
 * the groups, their items and the unit orders; the first request turns them into a single Tables
 * object, which hands out one span of entries for each menu kind. Kinds 0 to 2 are groups with
 * submenus, and 3 to 5 are plain lists of unit orders. The dialog's icon and explanation lie
 * beside each record and are found again by its address, so callers must pass on the very record
 * they were given, not a copy.
 */
#include "commands/command_menu_tables.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "commands/commands_shared.h"
#include "framework/mem_dib.h"
#include "game/world/fixed_texts.h"
#include "ui/plate_parts.h"

namespace {

constexpr int kGroupStyleDomestic = 7;
constexpr int kGroupStyle = 8;
constexpr int kGroupStyleAppointments = 9;
constexpr int kItemStyleDomestic = 10;
constexpr int kItemStyle = 11;
constexpr int kItemStyleAppointments = 12;
// Unit orders stand at the top level of their menu, as groups do, and have the same style number
// as kGroupStyle.
constexpr int kUnitItemStyle = 8;

constexpr const char* kDomestic = "\xb3\x5d\xac\x49";      // 設施
constexpr const char* kMilitary = "\xad\x78\xa8\xc6";      // 軍事
constexpr const char* kPersonnel = "\xa4\x48\xa7\xf7";     // 人材
constexpr const char* kStratagems = "\xad\x70\xb2\xa4";    // 計略
constexpr const char* kDiplomacy = "\xa5\x7e\xa5\xe6";     // 外交
constexpr const char* kAppointments = "\xa5\xf4\xa7\x4b";  // 任免
constexpr const char* kAdvance = "\xb6\x69\xad\x78";       // 進軍
constexpr const char* kTransport = "\xbf\xe9\xb0\x65";     // 輸送

// A command item of a group: its code, its explanation and its icon.
struct ItemSpec {
    int code;
    int explanation;
    int icon;
};

// An order item of a unit's menu: the menu kind it stands in, its caption,
// code, explanation and icon.
struct UnitItemSpec {
    // Used as an index into kinds_ without a check, so it must stay below kCommandMenuKindCount.
    int kind;
    const char* caption;
    int code;
    int explanation;
    int icon;
};

// A unit's attack and advance, a construction unit's advance and a
// transport unit's transport.
constexpr UnitItemSpec kUnitItems[] = {{3, kAttackText, 38, 9020, 22},
                                       {3, kAdvance, 39, 9021, 30},
                                       {4, kAdvance, 52, 9021, 30},
                                       {5, kTransport, 51, 9022, 43}};

// The text member is a message number that ends up in the entry's own explanation field. The items
// are only a view, so they have to refer to arrays that last for the whole run, as those below do.
struct GroupSpec {
    const char* caption;
    int text;
    int style;
    int icon;
    std::span<const ItemSpec> items;
    int itemStyle;
};

// The full list is for kind 0. Kinds 1 and 2 get the shorter lists below, and only the last of
// these has code 8.
constexpr ItemSpec kDomesticFullItems[] = {{0, 8852, 14}, {1, 8853, 33}, {2, 8854, 16},
                                           {3, 8956, 17}, {4, 8360, 2},  {5, 8855, 24},
                                           {6, 8957, 23}, {7, 8958, 0}};
constexpr ItemSpec kDomesticGateItems[] = {{3, 8956, 17}, {5, 8855, 24}};
constexpr ItemSpec kDomesticFieldItems[] = {{3, 8956, 17}, {5, 8855, 24}, {8, 8856, 37}};
constexpr ItemSpec kMilitaryItems[] = {{9, 8351, 34}, {10, 8857, 21}, {11, 8959, 43}};
constexpr ItemSpec kPersonnelItems[] = {
    {21, 8859, 41}, {22, 8362, 11}, {23, 8363, 36}, {24, 8364, 38}};
// Items appear in the order listed, not by code: here 29 to 32 come before 25 to 28.
constexpr ItemSpec kStratagemItems[] = {{29, 8863, 27}, {30, 8864, 40}, {31, 8865, 3},
                                        {32, 8366, 28}, {25, 8365, 6},  {26, 8860, 18},
                                        {27, 8861, 5},  {28, 8862, 25}};
constexpr ItemSpec kDiplomacyItems[] = {
    {33, 8866, 44}, {34, 8367, 42}, {35, 8867, 9}, {36, 8868, 19}};
constexpr ItemSpec kAppointmentItems[] = {{12, 8352, 12}, {13, 8353, 8},  {14, 8356, 29},
                                          {15, 8869, 10}, {16, 8354, 15}, {17, 8355, 1},
                                          {18, 8357, 32}, {19, 8358, 39}};

// These values index kGroups, so both must keep the same order. A row left out at the end there
// would still compile and give a group with a null caption and no items.
enum Group {
    kGroupDomesticFull,
    kGroupDomesticGate,
    kGroupDomesticField,
    kGroupMilitary,
    kGroupPersonnel,
    kGroupStratagems,
    kGroupDiplomacy,
    kGroupAppointments,
    kGroupCount
};

constexpr GroupSpec kGroups[kGroupCount] = {
    {kDomestic, 6016, kGroupStyleDomestic, 31, kDomesticFullItems, kItemStyleDomestic},
    {kDomestic, 6016, kGroupStyleDomestic, 31, kDomesticGateItems, kItemStyleDomestic},
    {kDomestic, 6016, kGroupStyleDomestic, 31, kDomesticFieldItems, kItemStyleDomestic},
    {kMilitary, 5905, kGroupStyle, 7, kMilitaryItems, kItemStyle},
    {kPersonnel, 6027, kGroupStyle, 13, kPersonnelItems, kItemStyle},
    {kStratagems, 5907, kGroupStyle, 20, kStratagemItems, kItemStyle},
    {kDiplomacy, 5909, kGroupStyle, 4, kDiplomacyItems, kItemStyle},
    {kAppointments, 6014, kGroupStyleAppointments, 26, kAppointmentItems, kItemStyleAppointments},
};

// The groups of the building kinds, in menu order.
constexpr std::array<Group, 6> kCityGroups = {kGroupDomesticFull, kGroupMilitary,
                                              kGroupPersonnel,    kGroupStratagems,
                                              kGroupDiplomacy,    kGroupAppointments};
// The three lists differ only in their first group.
constexpr std::array<Group, 6> kGateGroups = {kGroupDomesticGate, kGroupMilitary,
                                              kGroupPersonnel,    kGroupStratagems,
                                              kGroupDiplomacy,    kGroupAppointments};
constexpr std::array<Group, 6> kFieldGroups = {kGroupDomesticField, kGroupMilitary,
                                               kGroupPersonnel,     kGroupStratagems,
                                               kGroupDiplomacy,     kGroupAppointments};

// The menu works with entry alone; extras is for CCommandMenuDlg, and ExtrasOf leads from the one
// to the other.
struct MenuTableRecord {
    MenuEntryRecord entry;
    CommandMenuExtras extras;
};

// Built once, on first use, from the command names; nothing moves after.
class Tables {
public:
    // Each group is made once, and the menus that contain it share its record: the military group,
    // for one, stands in kinds 0, 1 and 2.
    Tables() {
        std::array<const MenuEntryRecord*, kGroupCount> groups{};
        for (int g = 0; g < kGroupCount; ++g) {
            const GroupSpec& spec = kGroups[g];
            // Because submenus_ is a deque, this list and the earlier ones stay in place while
            // more are added, which keeps the submenu pointers of finished groups good.
            std::vector<const MenuEntryRecord*>& items = submenus_.emplace_back();
            for (const ItemSpec& item : spec.items) {
                items.push_back(&Add(spec.itemStyle, GetCommandName(item.code),
                                     kCommandMenuIdBase + item.code, -1,
                                     {item.explanation, item.icon})
                                     .entry);
            }
            MenuTableRecord& group = Add(spec.style, spec.caption, -1, spec.text, {-1, spec.icon});
            // The pointer is taken only when the list is full, since a further push_back could
            // move its storage.
            group.entry.submenu = items.data();
            group.entry.submenuCount = static_cast<int>(items.size());
            groups[g] = &group.entry;
        }
        const auto fill = [&](int kind, const std::array<Group, 6>& order) {
            for (Group g : order) {
                kinds_[kind].push_back(MenuItem{MenuItem::kEntry, groups[g], nullptr, nullptr});
            }
        };
        fill(0, kCityGroups);
        fill(1, kGateGroups);
        fill(2, kFieldGroups);
        for (const UnitItemSpec& spec : kUnitItems) {
            const MenuTableRecord& item =
                Add(kUnitItemStyle, spec.caption, kCommandMenuIdBase + spec.code, -1,
                    {spec.explanation, spec.icon});
            kinds_[spec.kind].push_back(MenuItem{MenuItem::kEntry, &item.entry, nullptr, nullptr});
        }
    }

    // A kind out of range gives an empty span, and so a menu without entries.
    std::span<const MenuItem> Kind(int kind) const {
        return kind >= 0 && kind < kCommandMenuKindCount ? std::span<const MenuItem>(kinds_[kind])
                                                         : std::span<const MenuItem>();
    }

    // Compares addresses, not contents, so a record that is not from these tables gets default
    // extras.
    CommandMenuExtras ExtrasOf(const MenuEntryRecord& entry) const {
        const auto it = std::find_if(records_.begin(), records_.end(),
                                     [&](const MenuTableRecord& r) { return &r.entry == &entry; });
        return it != records_.end() ? it->extras : CommandMenuExtras{};
    }

private:
    // The textMessage goes to entry.explanation, which is not the explanation in extras: groups
    // set the first and leave the second at -1, while items do the reverse. The returned reference
    // stays good because emplace_back on a deque does not move existing elements.
    MenuTableRecord& Add(int style, const char* text, int command, int textMessage,
                         CommandMenuExtras extras) {
        MenuTableRecord& record = records_.emplace_back();
        record.entry.style = style;
        record.entry.text = text;
        record.entry.command = command;
        record.entry.explanation = textMessage;
        record.extras = extras;
        return record;
    }

    std::deque<MenuTableRecord> records_;
    std::deque<std::vector<const MenuEntryRecord*>> submenus_;
    std::array<std::vector<MenuItem>, kCommandMenuKindCount> kinds_;
};

// Handed out by reference because the records point to one another; the entries of a copy would
// still point into the first object.
const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

std::span<const MenuItem> CommandMenuItems(int kind) {
    return TheTables().Kind(kind);
}

const MenuLayout& CommandMenuLayout() {
    static const MenuLayout layout{kCommandMenuFrame, BuildMenuFrameBitmap, 11, 16};
    return layout;
}

CommandMenuExtras CommandMenuExtrasOf(const MenuEntryRecord& record) {
    return TheTables().ExtrasOf(record);
}

// Three pictures in a row make up the frame: the given number is the top, the next the middle and
// the one after it the bottom. A part that is not found is left out, and null comes back when no
// bitmap could be made.
CMemDIB* BuildMenuFrameBitmap(int width, int height, std::int32_t picture) {
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return nullptr;
    }
    const PlatePart top = FindPlatePart(picture);
    const PlatePart middle = FindPlatePart(picture + 1);
    const PlatePart bottom = FindPlatePart(picture + 2);
    const int bottomTop = bottom ? height - bottom.Height() : height;
    const int topHeight = top ? top.Height() : 0;
    if (middle && middle.Height() > 0) {
        // The middle repeats from below the top down to the bottom part, the last copy cut to fit.
        // With a height of 200 and parts 30, 40 and 20 high, copies start at 30, 70, 110 and 150,
        // the last only 30 high. The height test above keeps the loop from standing still.
        for (int y = topHeight; y < bottomTop; y += middle.Height()) {
            CopyPlatePart(*dib, middle, 0, 0, middle.Width(),
                          std::min(middle.Height(), bottomTop - y), 0, y);
        }
    }
    if (bottom) {
        CopyPlatePart(*dib, bottom, 0, 0, bottom.Width(), bottom.Height(), 0, bottomTop);
    }
    // Drawn last, so it covers the bottom part where a low frame makes the two overlap.
    if (top) {
        CopyPlatePart(*dib, top, 0, 0, top.Width(), top.Height(), 0, 0);
    }
    // The bitmap has one palette, taken from the first part found, so the parts are expected to
    // share their colours.
    TakePlatePalette(*dib, top ? top : (middle ? middle : bottom));
    return dib;
}
