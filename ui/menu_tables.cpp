/*
 * Holds the contents of the function and right-click menus as constant tables and decides which of
 * their commands must be refused at the moment. Text constants go into entry records, menu items
 * point at those records, and a menu number picks a span of items. The two check functions compare
 * a command number from the records with the world state and write the reason when it cannot be
 * used. Right-click menus borrow function menu entries, so their check hands over to the function
 * menu check.
 */
#include "ui/menu_tables.h"

#include <iterator>

#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "game/world/record_lookup.h"
#include "game/world/scenario_info.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "ui/menu_frame.h"

namespace {

// The scenario kind of the tutorial game, which can be neither saved nor
// loaded.
constexpr int kTutorialKind = 2;
// Upper end of the holder statuses that AnyItemHeld accepts; its lower end is 0.
constexpr int kHolderStatusLast = 5;
// The item state in which AnyItemHeld goes on to look at the holder.
constexpr int kItemHeld = 2;

// Function menus.
constexpr int kMenuEntryStyle = 4;
// Marks the copies of the list entries that hang under kInfoEntry; the same entries in the lists
// menu take style 4.
constexpr int kSubmenuStyle = 5;
constexpr int kGoOnStyle = 6;

// The menu texts are Big5 bytes written as escapes, so they do not depend on the encoding this
// source is saved in. Keep every byte escaped: a hex escape also takes in hex digits that follow
// it, so a plain 0-9 or a-f after one would be swallowed.
constexpr const char* kAllTitles = "\xa5\xfe\xa9\x78\xc0\xef";             // 全官爵
constexpr const char* kAllForces = "\xa5\xfe\xb6\xd5\xa4\x4f";             // 全勢力
constexpr const char* kAllCorps = "\xa5\xfe\xad\x78\xb9\xce";              // 全軍團
constexpr const char* kAllCities = "\xa5\xfe\xb3\xa3\xa5\xab";             // 全都市
constexpr const char* kAllAreas = "\xa5\xfe\xa6\x61\xb0\xec";              // 全地域
constexpr const char* kAllUnits = "\xa5\xfe\xb3\xa1\xb6\xa4";              // 全部隊
constexpr const char* kAllPersons = "\xa5\xfe\xaa\x5a\xb1\x4e";            // 全武將
constexpr const char* kAllItems = "\xa5\xfe\xc4\x5f\xaa\xab";              // 全寶物
constexpr const char* kProgressLog = "\xb6\x69\xa6\xe6\xb0\x4f\xbf\xfd";   // 進行記錄
constexpr const char* kSave = "\xc0\x78\xa6\x73";                          // 儲存
constexpr const char* kLoad = "\xb8\xfc\xa4\x4a";                          // 載入
constexpr const char* kOptions = "\xb3\x5d\xa9\x77\xc0\xf4\xb9\xd2";       // 設定環境
constexpr const char* kInitial = "\xaa\xec\xa9\x6c\xb3\x5d\xa9\x77";       // 初始設定
constexpr const char* kQuit = "\xb5\xb2\xa7\xf4\xb9\x43\xc0\xb8";          // 結束遊戲
constexpr const char* kTutorialText = "\xb9\x43\xc0\xb8\xb1\xd0\xbe\xc7";  // 遊戲教學
constexpr const char* kGlossaryText = "\xa5\xce\xbb\x79\xc3\xe3\xa8\xe5";  // 用語辭典
constexpr const char* kVersionText = "\xaa\xa9\xa5\xbb\xb1\xa1\xb3\xf8";   // 版本情報

// Right-click menus.
constexpr const char* kCityInfo = "\xb3\xa3\xa5\xab\xb1\xa1\xb3\xf8";         // 都市情報
constexpr const char* kCityPersons = "\xb3\xa3\xa5\xab\xaa\x5a\xb1\x4e";      // 都市武將
constexpr const char* kAreaInfo = "\xa6\x61\xb0\xec\xb1\xa1\xb3\xf8";         // 地域情報
constexpr const char* kAreaPersons = "\xa6\x61\xb0\xec\xaa\x5a\xb1\x4e";      // 地域武將
constexpr const char* kUnitInfo = "\xb3\xa1\xb6\xa4\xb1\xa1\xb3\xf8";         // 部隊情報
constexpr const char* kUnitPersons = "\xb3\xa1\xb6\xa4\xaa\x5a\xb1\x4e";      // 部隊武將
constexpr const char* kCorpsInfo = "\xad\x78\xb9\xce\xb1\xa1\xb3\xf8";        // 軍團情報
constexpr const char* kCorpsPersons = "\xad\x78\xb9\xce\xaa\x5a\xb1\x4e";     // 軍團武將
constexpr const char* kForceInfo = "\xb6\xd5\xa4\x4f\xb1\xa1\xb3\xf8";        // 勢力情報
constexpr const char* kForcePersons = "\xb6\xd5\xa4\x4f\xaa\x5a\xb1\x4e";     // 勢力武將
constexpr const char* kForceRanks = "\xb6\xd5\xa4\x4f\xc0\xef\xa6\xec";       // 勢力爵位
constexpr const char* kForceTactics = "\xb6\xd5\xa4\x4f\xa7\x4c\xaa\x6b";     // 勢力兵法
constexpr const char* kForceFormations = "\xb6\xd5\xa4\x4f\xb0\x7d\xa7\xce";  // 勢力陣形
constexpr const char* kForceShips = "\xb6\xd5\xa4\x4f\xb2\xee";               // 勢力船
constexpr const char* kGoOn = "\xb6\x69\xa6\xe6";                             // 進行
constexpr const char* kInfoText = "\xb1\xa1\xb3\xf8";                         // 情報

// One record serves the help menu and kRMenu13; the items only point at it, so a change shows in
// both.
constexpr MenuSeparatorRecord kLine{6025, -4, 4};

// Keeps the address of the record, not a copy, so the record must outlive the item, as the
// namespace constants here do.
constexpr MenuItem Entry(const MenuEntryRecord& record) {
    return MenuItem{MenuItem::kEntry, &record, nullptr, nullptr};
}
// The reverse of Entry: here the entry pointer is null, so code that reads an item has to test its
// kind before following a pointer.
constexpr MenuItem Separator(const MenuSeparatorRecord& record) {
    return MenuItem{MenuItem::kSeparator, nullptr, &record, nullptr};
}

// The list entries, in the lists menu and as the submenu of "情報".
#define KELD_LIST_ENTRIES(style)                                              \
    {style, kAllTitles, 11020, 8186}, {style, kAllForces, 11023, 8180},       \
        {style, kAllCorps, 11025, 8265}, {style, kAllCities, 11022, 8179},    \
        {style, kAllAreas, 11026, 8266}, {style, kAllUnits, 11024, 8181},     \
        {style, kAllPersons, 11021, 8178}, {style, kAllItems, 11027, 8182}, { \
        style, kProgressLog, 11028, 8304                                      \
    }

// Both arrays expand the same macro, so texts and command numbers agree and only the style
// differs. The rules for 11024 and 11027 therefore fit whichever copy a command came from.
constexpr MenuEntryRecord kListEntries[] = {KELD_LIST_ENTRIES(kMenuEntryStyle)};
constexpr MenuEntryRecord kListSubEntries[] = {KELD_LIST_ENTRIES(kSubmenuStyle)};
#undef KELD_LIST_ENTRIES

// A table of pointers, the form in which kInfoEntry takes its submenu. A tenth entry in the macro
// would need a line here and one in kListsMenu, as neither follows the arrays by itself.
constexpr const MenuEntryRecord* kListSubmenu[] = {
    &kListSubEntries[0], &kListSubEntries[1], &kListSubEntries[2],
    &kListSubEntries[3], &kListSubEntries[4], &kListSubEntries[5],
    &kListSubEntries[6], &kListSubEntries[7], &kListSubEntries[8]};

// Stands in both the system menu and kRMenu13. Its number 11003, like 11004 of kLoadEntry, is
// tested in CheckFunctionMenuCommand, so the two places must change together.
constexpr MenuEntryRecord kSaveEntry{kMenuEntryStyle, kSave, 11003, 8168};
constexpr MenuEntryRecord kLoadEntry{kMenuEntryStyle, kLoad, 11004, 8169};
constexpr MenuEntryRecord kOptionsEntry{kMenuEntryStyle, kOptions, 11005, 7995};
constexpr MenuEntryRecord kInitialEntry{kMenuEntryStyle, kInitial, 11006, 8010};
constexpr MenuEntryRecord kQuitEntry{kMenuEntryStyle, kQuit, 11007, 7965};
constexpr MenuEntryRecord kTutorialEntry{kMenuEntryStyle, kTutorialText, 11035, 8283};
constexpr MenuEntryRecord kGlossaryEntry{kMenuEntryStyle, kGlossaryText, 11036, 8282};
constexpr MenuEntryRecord kVersionEntry{kMenuEntryStyle, kVersionText, 11038, 8284};

constexpr MenuItem kListsMenu[] = {
    Entry(kListEntries[0]), Entry(kListEntries[1]), Entry(kListEntries[2]),
    Entry(kListEntries[3]), Entry(kListEntries[4]), Entry(kListEntries[5]),
    Entry(kListEntries[6]), Entry(kListEntries[7]), Entry(kListEntries[8])};
constexpr MenuItem kSystemMenu[] = {Entry(kSaveEntry), Entry(kLoadEntry), Entry(kOptionsEntry),
                                    Entry(kInitialEntry), Entry(kQuitEntry)};
constexpr MenuItem kHelpMenu[] = {Entry(kTutorialEntry), Entry(kGlossaryEntry), Separator(kLine),
                                  Entry(kVersionEntry)};
constexpr MenuItem kQuitMenu[] = {Entry(kQuitEntry)};

// The position is the menu number: 0 lists, 1 system, 2 help, 3 quit. Spans carry their own
// length, so the menus can hold 9, 5, 4 and 1 items. Too many initialisers fail to compile, but
// too few leave empty spans at the end.
constexpr std::span<const MenuItem> kFunctionMenus[kFunctionMenuCount] = {kListsMenu, kSystemMenu,
                                                                          kHelpMenu, kQuitMenu};

constexpr MenuEntryRecord kCityInfoEntry{kMenuEntryStyle, kCityInfo, 11040, 8170};
// Refused by CheckRButtonMenuCommand when nobody serves at the clicked place; kAreaPersonsEntry
// has the same rule under 11043.
constexpr MenuEntryRecord kCityPersonsEntry{kMenuEntryStyle, kCityPersons, 11041, 8171};
constexpr MenuEntryRecord kAreaInfoEntry{kMenuEntryStyle, kAreaInfo, 11042, 8267};
constexpr MenuEntryRecord kAreaPersonsEntry{kMenuEntryStyle, kAreaPersons, 11043, 8269};
constexpr MenuEntryRecord kUnitInfoEntry{kMenuEntryStyle, kUnitInfo, 11044, 8172};
constexpr MenuEntryRecord kUnitPersonsEntry{kMenuEntryStyle, kUnitPersons, 11045, 8173};
constexpr MenuEntryRecord kCorpsInfoEntry{kMenuEntryStyle, kCorpsInfo, 11048, 8176};
constexpr MenuEntryRecord kCorpsPersonsEntry{kMenuEntryStyle, kCorpsPersons, 11049, 8177};
constexpr MenuEntryRecord kForceInfoEntry{kMenuEntryStyle, kForceInfo, 11046, 8174};
constexpr MenuEntryRecord kForcePersonsEntry{kMenuEntryStyle, kForcePersons, 11047, 8175};
constexpr MenuEntryRecord kForceRanksEntry{kMenuEntryStyle, kForceRanks, 11050, 8330};
constexpr MenuEntryRecord kForceTacticsEntry{kMenuEntryStyle, kForceTactics, 11051, 8331};
constexpr MenuEntryRecord kForceFormationsEntry{kMenuEntryStyle, kForceFormations, 11052, 8332};
constexpr MenuEntryRecord kForceShipsEntry{kMenuEntryStyle, kForceShips, 11053, 8333};
constexpr MenuEntryRecord kGoOnEntry{kGoOnStyle, kGoOn, 11008, 8152};
// Has -1 in place of a command number. The submenu's count is taken from the array, so it follows
// when kListSubmenu grows.
constexpr MenuEntryRecord kInfoEntry{
    kMenuEntryStyle, kInfoText, -1, 8160, kListSubmenu, static_cast<int>(std::size(kListSubmenu))};

// The entry groups: C city, A area, U unit, K corps, F force, N ranks,
// T tactics, formations and ships.
#define KELD_C Entry(kCityInfoEntry), Entry(kCityPersonsEntry)
#define KELD_A Entry(kAreaInfoEntry), Entry(kAreaPersonsEntry)
#define KELD_U Entry(kUnitInfoEntry), Entry(kUnitPersonsEntry)
#define KELD_K Entry(kCorpsInfoEntry), Entry(kCorpsPersonsEntry)
#define KELD_F Entry(kForceInfoEntry), Entry(kForcePersonsEntry)
// Ranks are a group of their own because kRMenu3, kRMenu7 and kRMenu12 show a force without them.
#define KELD_N Entry(kForceRanksEntry)
#define KELD_T Entry(kForceTacticsEntry), Entry(kForceFormationsEntry), Entry(kForceShipsEntry)

// Menus 0 to 3 start with a city, 4 to 8 with an area and 9 to 12 with a unit. Example: kRMenu2
// expands to 2 + 2 + 2 + 1 + 3 = 10 items, and kRMenu3, which lacks the ranks, to 9.
constexpr MenuItem kRMenu0[] = {KELD_C};
constexpr MenuItem kRMenu1[] = {KELD_C, KELD_F, KELD_N, KELD_T};
constexpr MenuItem kRMenu2[] = {KELD_C, KELD_K, KELD_F, KELD_N, KELD_T};
constexpr MenuItem kRMenu3[] = {KELD_C, KELD_K, KELD_F, KELD_T};
constexpr MenuItem kRMenu4[] = {KELD_A};
constexpr MenuItem kRMenu5[] = {KELD_A, KELD_F, KELD_N, KELD_T};
constexpr MenuItem kRMenu6[] = {KELD_A, KELD_K, KELD_F, KELD_N, KELD_T};
constexpr MenuItem kRMenu7[] = {KELD_A, KELD_K, KELD_F, KELD_T};
constexpr MenuItem kRMenu8[] = {Entry(kAreaInfoEntry)};
constexpr MenuItem kRMenu9[] = {KELD_U};
constexpr MenuItem kRMenu10[] = {KELD_U, KELD_F, KELD_N, KELD_T};
constexpr MenuItem kRMenu11[] = {KELD_U, KELD_K, KELD_F, KELD_N, KELD_T};
constexpr MenuItem kRMenu12[] = {KELD_U, KELD_F, KELD_T};
// Concerns no city, area or unit. Its save, load and list commands get their rules from the
// function menu check.
constexpr MenuItem kRMenu13[] = {Entry(kGoOnEntry), Separator(kLine), Entry(kInfoEntry),
                                 Entry(kSaveEntry), Entry(kLoadEntry)};

#undef KELD_C
#undef KELD_A
#undef KELD_U
#undef KELD_K
#undef KELD_F
#undef KELD_N
#undef KELD_T

// The position is the number given to RButtonMenuItems, so a menu inserted in the middle renumbers
// those after it.
constexpr std::span<const MenuItem> kRButtonMenus[kRButtonMenuCount] = {
    kRMenu0, kRMenu1, kRMenu2, kRMenu3,  kRMenu4,  kRMenu5,  kRMenu6,
    kRMenu7, kRMenu8, kRMenu9, kRMenu10, kRMenu11, kRMenu12, kRMenu13};

// Writes through both pointers without a test, so callers must pass real ones; an earlier
// explanation is replaced.
void Refuse(std::string* explanation, int* enabled, int message) {
    *enabled = 0;
    *explanation = FormatMessageText(static_cast<std::uint32_t>(message));
}

bool AnyUnitOnMilitaryOrder() {
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        // Validity is tested first, so HasMilitaryOrder is not called on a slot that fails it.
        if (IsValidData(unit) && unit->HasMilitaryOrder()) {
            return true;
        }
    }
    return false;
}

bool AnyItemHeld() {
    for (int i = 0; i < kItemCount; ++i) {
        const CItemData* item = GetItemData(i);
        if (!IsValidData(item) || item->GetState() != kItemHeld) {
            continue;
        }
        const CPersonData* holder = item->GetHolder();
        // Both ends are inclusive: status 5 counts, 6 or -1 does not, and then the search goes on
        // with the next item.
        if (IsValidData(holder) && holder->GetStatus() >= 0 &&
            holder->GetStatus() <= kHolderStatusLast) {
            return true;
        }
    }
    return false;
}

bool HasBasedPersons(const CGameData* clicked) {
    // The cast gives null for a null click as well as for an object of another type; either way
    // the answer is no and the persons command is refused.
    const auto* place = dynamic_cast<const CChiikiBuildingData*>(clicked);
    return place != nullptr && place->CountServingPersons() > 0;
}

}  // namespace

const MenuLayout& FunctionMenuLayout() {
    // Built on the first call and shared by later ones, so the reference stays good while the
    // program runs.
    static const MenuLayout layout{6007, BuildMenuFrame, 16, 16};
    return layout;
}

const MenuLayout& RButtonMenuLayout() {
    static const MenuLayout layout{6016, BuildMenuFrame, 16, 16};
    return layout;
}

const MenuLayout& ObjectPickMenuLayout() {
    static const MenuLayout layout{475, BuildMenuFrame, 12, 12};
    return layout;
}

// A number outside the table, such as -1 or kFunctionMenuCount itself, gives an empty span, so a
// loop over the result simply does nothing.
std::span<const MenuItem> FunctionMenuItems(int menu) {
    return menu >= 0 && menu < kFunctionMenuCount ? kFunctionMenus[menu]
                                                  : std::span<const MenuItem>();
}

std::span<const MenuItem> RButtonMenuItems(int menu) {
    return menu >= 0 && menu < kRButtonMenuCount ? kRButtonMenus[menu]
                                                 : std::span<const MenuItem>();
}

// Writes only on refusal, so the caller has to set *enabled beforehand. Example: in the tutorial,
// 11003 sets *enabled to 0 and explains with message 9154, while 11020 matches no rule and changes
// nothing. The number is tested before the scans, so the unit and item tables are searched only
// for their own command.
void CheckFunctionMenuCommand(int command, std::string* explanation, int* enabled) {
    const bool tutorial = GetScenarioInfo().scenarioKind == kTutorialKind;
    if (command == 11003 && tutorial) {
        Refuse(explanation, enabled, 9154);
    } else if (command == 11004 && tutorial) {
        Refuse(explanation, enabled, 9155);
    } else if (command == 11024 && !AnyUnitOnMilitaryOrder()) {
        Refuse(explanation, enabled, 8270);
    } else if (command == 11027 && !AnyItemHeld()) {
        Refuse(explanation, enabled, 8271);
    }
}

// Handles the two persons commands that depend on the clicked object and passes the rest on. 11041
// on a place with serving persons is passed on too, finds no rule there and leaves the outputs
// untouched.
void CheckRButtonMenuCommand(int command, const CGameData* clicked, std::string* explanation,
                             int* enabled) {
    if (command == 11041 && !HasBasedPersons(clicked)) {
        Refuse(explanation, enabled, 8309);
    } else if (command == 11043 && !HasBasedPersons(clicked)) {
        Refuse(explanation, enabled, 8268);
    } else {
        CheckFunctionMenuCommand(command, explanation, enabled);
    }
}
