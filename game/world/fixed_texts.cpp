/*
 * Holds fixed words and messages, each as Big5 bytes and as readable text. One table, whose
 * positions equal the ids, is checked at compile time, so that a lookup is plain indexing. Short
 * lists of ids translate the numbers used for statuses, building types, seasons and the like into
 * table entries. The naming functions hand their number and list to WordAt, which checks the range
 * and gets the bytes from FixedTextOf. The data is constant, so no set-up call is needed and the
 * returned pointers stay valid for the whole run.
 */
#include "game/world/fixed_texts.h"

#include <array>
#include <iterator>

namespace {

// Each entry has its id, the Big5 bytes and the same text in readable form; a change to one form
// must be made in the other too. A Chinese character takes two bytes, and the second can look like
// ASCII: the first character of kPermitted ends in 0x5c, the backslash. Code that searches or cuts
// these strings byte by byte can therefore split a character. New entries go at the place of their
// id, not simply at the end.
constexpr FixedText kFixedTexts[] = {
    {FixedTextId::kFamilyLiu, "\xbc\x42", "劉"},
    {FixedTextId::kFullWidthDash, "\xa1\xd0", "－"},
    {FixedTextId::kFullWidthAsterisk, "\xa1\xaf", "＊"},
    {FixedTextId::kSeparatingDot, "\xa1\x45", "‧"},
    {FixedTextId::kOpenBracket, "\xa1\x71", "〈"},
    {FixedTextId::kCloseBracket, "\xa1\x72", "〉"},
    {FixedTextId::kMarkNo, "\xa1\xd1", "×"},
    {FixedTextId::kMarkYes, "\xa1\xb3", "○"},
    {FixedTextId::kMarkExcellent, "\xa1\xb7", "◎"},
    {FixedTextId::kNotDone, "\xa5\xbc", "未"},
    {FixedTextId::kDone, "\xa7\xb9", "完"},
    {FixedTextId::kUnitSuffix, "\xb6\xa4", "隊"},
    {FixedTextId::kSurroundings, "\xa9\x50\xb3\xf2", "周圍"},
    {FixedTextId::kFunds, "\xb8\xea\xaa\xf7", "資金"},
    {FixedTextId::kFood, "\xa7\x4c\xc2\xb3", "兵糧"},
    {FixedTextId::kJianye, "\xab\xd8\xb7\x7e", "建業"},
    {FixedTextId::kSpring, "\xac\x4b", "春"},
    {FixedTextId::kSummer, "\xae\x4c", "夏"},
    {FixedTextId::kAutumn, "\xac\xee", "秋"},
    {FixedTextId::kWinter, "\xa5\x56", "冬"},
    {FixedTextId::kUnitStateUnused, "\xa5\xbc\xa8\xcf\xa5\xce", "未使用"},
    {FixedTextId::kGeneral, "\xa4\x40\xaf\xeb", "一般"},
    {FixedTextId::kUnitStateEngaged, "\xa5\xe6\xbe\xd4", "交戰"},
    {FixedTextId::kUnitStateTrapped, "\xb3\xb4\xa6\xed", "陷住"},
    {FixedTextId::kUnitStateFalseReport, "\xb0\xb0\xb3\xf8", "偽報"},
    {FixedTextId::kUnitStateNoFormation, "\xb5\x4c\xb0\x7d", "無陣"},
    {FixedTextId::kUnitStateConfused, "\xb2\x56\xb6\xc3", "混亂"},
    {FixedTextId::kUnitStateRouted, "\xbc\xec\xb1\xd1", "潰敗"},
    {FixedTextId::kUnitStateElated, "\xb0\xaa\xa9\xf9", "高昂"},
    {FixedTextId::kAttack, "\xa7\xf0\xc0\xbb", "攻擊"},
    {FixedTextId::kIgnore, "\xb5\x4c\xb5\xf8", "無視"},
    {FixedTextId::kPermitted, "\xb3\x5c\xa5\x69", "許可"},
    {FixedTextId::kNotPermitted, "\xa4\xa3\xb3\x5c\xa5\x69", "不許可"},
    {FixedTextId::kPolicyGeneral, "\xa4\x40\xaf\xeb\xa9\x65\xa5\xf4", "一般委任"},
    {FixedTextId::kPolicyDomestic, "\xad\xab\xb5\xf8\xa4\xba\xac\x46", "重視內政"},
    {FixedTextId::kPolicyDefeatEnemies, "\xa5\xb4\xad\xcb\xbc\xc4\xb6\xd5", "打倒敵勢"},
    {FixedTextId::kPolicyTakeBuildings, "\xa7\xf0\xb2\xa4\xb3\x5d\xac\x49", "攻略設施"},
    {FixedTextId::kBuildingCity, "\xb3\xa3\xa5\xab", "都市"},
    {FixedTextId::kBuildingPort, "\xb4\xe4", "港"},
    {FixedTextId::kBuildingGate, "\xc3\xf6", "關"},
    {FixedTextId::kBuildingCamp, "\xb0\x7d", "陣"},
    {FixedTextId::kBuildingFort, "\xd6\xb9", "砦"},
    {FixedTextId::kBuildingTower, "\xbd\x62\xbc\xd3", "箭樓"},
    {FixedTextId::kBuildingCastle, "\xab\xb0\xb6\xeb", "城塞"},
    {FixedTextId::kBuildingPalisade, "\xac\x5d\xc4\xe6", "柵欄"},
    {FixedTextId::kBuildingRockfall, "\xa4\x67\xac\xe2", "土砂"},
    {FixedTextId::kBuildingRampart, "\xa4\x67\xc2\x53", "土壘"},
    {FixedTextId::kBuildingStoneSoldiers, "\xa5\xdb\xa7\x4c", "石兵"},
    {FixedTextId::kStationAbsent, "\xa4\xa3\xa6\x62", "不在"},
    {FixedTextId::kStationPosted, "\xbe\x6e\xa6\x62", "駐在"},
    {FixedTextId::kStationResident, "\xb1\x60\xbe\x6e", "常駐"},
    {FixedTextId::kInfantry, "\xa8\x42\xa7\x4c", "步兵"},
    {FixedTextId::kCavalry, "\xc3\x4d\xa7\x4c", "騎兵"},
    {FixedTextId::kHorseArchers, "\xa4\x7d\xc3\x4d", "弓騎"},
    {FixedTextId::kCrossbows, "\xa9\xb8\xa7\x4c", "弩兵"},
    {FixedTextId::kNavy, "\xa4\xf4\xad\x78", "水軍"},
    {FixedTextId::kSiege, "\xa7\xf0\xab\xb0", "攻城"},
    {FixedTextId::kWits, "\xb4\xbc\xb2\xa4", "智略"},
    {FixedTextId::kSchemes, "\xbf\xd1\xb2\xa4", "謀略"},
    {FixedTextId::kStratagems, "\xb5\xa6\xb2\xa4", "策略"},
    {FixedTextId::kTraining, "\xad\xd7\xa6\xe6", "修行"},
    {FixedTextId::kStatusRuler, "\xa7\x67\xa5\x44", "君主"},
    {FixedTextId::kStatusCommander, "\xb3\xa3\xb7\xfe", "都督"},
    {FixedTextId::kStatusStrategist, "\xad\x78\xae\x76", "軍師"},
    {FixedTextId::kStatusCaptive, "\xab\x52\xb8\xb8", "俘虜"},
    {FixedTextId::kStatusFree, "\xa6\x62\xb3\xa5", "在野"},
    {FixedTextId::kStatusUnknown, "\xa5\xbc\xaa\xbe", "未知"},
    {FixedTextId::kStatusWaiting, "\xab\xdd\xa9\x52", "待命"},
    {FixedTextId::kStatusDead, "\xa6\xba\xa4\x60", "死亡"},
    {FixedTextId::kStatusOutsidePlay, "NPC", "NPC"},
    {FixedTextId::kRowFront, "\xab\x65\xbe\x57", "前鋒"},
    {FixedTextId::kRowMiddle, "\xa4\xa4\xbe\x57", "中鋒"},
    {FixedTextId::kRowRear, "\xab\xe1\xbd\xc3", "後衛"},
    {FixedTextId::kHealthGood, "\xa8\x7d", "良"},
    {FixedTextId::kHealthLightWound, "\xbb\xb4\xb6\xcb", "輕傷"},
    {FixedTextId::kHealthHeavyWound, "\xad\xab\xb6\xcb", "重傷"},
    {FixedTextId::kEndlessLoop, "\xb5\x4c\xad\xad\xb0\x6a\xb0\xe9", "無限迴圈"},
    {FixedTextId::kGameTextAllocFailed,
     "\xb0\x54\xae\xa7\xa5\xce\xb0\x4f\xbe\xd0\xc5\xe9\xaa\xba\xab\x4f\xa6\xb3\xb0\xca\xa7\x40\xa5"
     "\xa2\xb1\xd1\xa1\x43",
     "訊息用記憶體的保有動作失敗。"},
    {FixedTextId::kGameTextOpenFailed,
     "\xb0\x54\xae\xa7\xba\xde\xb2\x7a\xaa\xba\xaa\xec\xa9\x6c\xa4\xc6\xb0\xca\xa7\x40\xa5\xa2\xb1"
     "\xd1\xa1\x43",
     "訊息管理的初始化動作失敗。"},
    {FixedTextId::kBiographyAllocFailed,
     "\xaa\x5a\xb1\x4e\xb0\x54\xae\xa7\xa5\xce\xb0\x4f\xbe\xd0\xc5\xe9\xaa\xba\xab\x4f\xa6\xb3\xb0"
     "\xca\xa7\x40\xa5\xa2\xb1\xd1\xa1\x43",
     "武將訊息用記憶體的保有動作失敗。"},
    {FixedTextId::kBiographyOpenFailed,
     "\xaa\x5a\xb1\x4e\xb0\x54\xae\xa7\xba\xde\xb2\x7a\xaa\xba\xaa\xec\xa9\x6c\xa4\xc6\xb0\xca\xa7"
     "\x40\xa5\xa2\xb1\xd1\xa1\x43",
     "武將訊息管理的初始化動作失敗。"},
};

// Run by the compiler in the assertion below. Two swapped entries would otherwise go unnoticed and
// make FixedTextOf return the wrong word for both ids.
constexpr bool IdsInOrder() {
    for (int i = 0; i < kFixedTextCount; ++i) {
        if (static_cast<int>(kFixedTexts[i].id) != i) {
            return false;
        }
    }
    return true;
}
// The number of entries has to agree as well, since FixedTextOf checks its index against
// kFixedTextCount and not against the table itself.
static_assert(std::size(kFixedTexts) == kFixedTextCount, "one entry per fixed text id");
static_assert(IdsInOrder(), "fixed texts stand in id order");

// The list's length is part of its type, so each list is checked against its own end and can grow
// without a change here. A number outside the list gives an empty string, not null, so callers can
// use the result as text without a test.
template <size_t kSize>
const char* WordAt(const std::array<FixedTextId, kSize>& words, int index) {
    return index >= 0 && index < static_cast<int>(kSize) ? FixedTextOf(words[index]) : "";
}

using enum FixedTextId;

// In this list and those below, the position is the number a caller passes, so reordering or
// inserting in the middle renames the numbers that follow. The array length is deduced from the
// entries. Here 0 is the cross, 1 the circle and 2 the double circle.
constexpr std::array kMarks = {kMarkNo, kMarkYes, kMarkExcellent};
// Two entries, so a false or true converted to int picks the right one.
constexpr std::array kDoneMarks = {kNotDone, kDone};
constexpr std::array kPolicies = {kPolicyGeneral, kPolicyDomestic, kPolicyDefeatEnemies,
                                  kPolicyTakeBuildings};
// Position 3 uses kGeneral, the same entry that kUnitStates has at position 1; changing that text
// changes both lists. StatusName(3) therefore gives the word for "general", and StatusName(10),
// one past the end, gives an empty string.
constexpr std::array kStatuses = {
    kStatusRuler, kStatusCommander, kStatusStrategist, kGeneral,    kStatusCaptive,
    kStatusFree,  kStatusUnknown,   kStatusWaiting,    kStatusDead, kStatusOutsidePlay};
constexpr std::array kInjuries = {kHealthGood, kHealthLightWound, kHealthHeavyWound};
constexpr std::array kRows = {kRowFront, kRowMiddle, kRowRear};
// Eleven classes, 0 for a city to 10 for stone soldiers. The order happens to follow the ids in
// the table, but the lookup goes by the position in this list.
constexpr std::array kBuildingTypes = {kBuildingCity,    kBuildingPort,         kBuildingGate,
                                       kBuildingCamp,    kBuildingFort,         kBuildingTower,
                                       kBuildingCastle,  kBuildingPalisade,     kBuildingRockfall,
                                       kBuildingRampart, kBuildingStoneSoldiers};
constexpr std::array kStations = {kStationAbsent, kStationPosted, kStationResident};
// Nine categories, 0 to 8. kTraining is not among them, so TacticCategoryName(9) gives an empty
// string; that word is reached by its id through FixedTextOf.
constexpr std::array kTacticCategories = {kInfantry, kCavalry, kHorseArchers, kCrossbows, kNavy,
                                          kSiege,    kWits,    kSchemes,      kStratagems};
// State 0 reads as unused, the state in which DissolveSpecialForce leaves a garrison.
constexpr std::array kUnitStates = {kUnitStateUnused,      kGeneral,
                                    kUnitStateEngaged,     kUnitStateTrapped,
                                    kUnitStateFalseReport, kUnitStateNoFormation,
                                    kUnitStateConfused,    kUnitStateRouted,
                                    kUnitStateElated};
// Seasons count from 0 for spring to 3 for winter. Nothing wraps round: 4 gives an empty string,
// not spring again.
constexpr std::array kSeasons = {kSpring, kSummer, kAutumn, kWinter};

}  // namespace

// A view of the table itself, not a copy, for callers that need the ids or the readable text
// beside the bytes.
std::span<const FixedText> FixedTextTable() {
    return kFixedTexts;
}

// Returns the Big5 bytes, not the readable text. An enum can hold a number without a named id
// through a cast, so the range is checked and such an id gives an empty string.
const char* FixedTextOf(FixedTextId id) {
    const int index = static_cast<int>(id);
    return index >= 0 && index < kFixedTextCount ? kFixedTexts[index].bytes : "";
}

// This and the functions below differ only in the list they pick; the range check and the empty
// result come from WordAt.
const char* MarkText(int index) {
    return WordAt(kMarks, index);
}
const char* DoneMarkText(int index) {
    return WordAt(kDoneMarks, index);
}
const char* PolicyName(int policy) {
    return WordAt(kPolicies, policy);
}
const char* StatusName(int status) {
    return WordAt(kStatuses, status);
}
// Takes a health class from 0 (good) to 2 (heavy wound), not a number of health points.
const char* GetInjuryName(int healthClass) {
    return WordAt(kInjuries, healthClass);
}
const char* RowName(int row) {
    return WordAt(kRows, row);
}
const char* GetBuildingTypeName(int buildingClass) {
    return WordAt(kBuildingTypes, buildingClass);
}
const char* StationName(int station) {
    return WordAt(kStations, station);
}
const char* TacticCategoryName(int category) {
    return WordAt(kTacticCategories, category);
}
const char* GetUnitStateName(int state) {
    return WordAt(kUnitStates, state);
}
const char* SeasonNameText(int season) {
    return WordAt(kSeasons, season);
}
