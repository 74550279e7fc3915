/*
 * Maps record ids and plain numbers to message numbers and has the message engine format them.
 * Scenario and tutorial texts lie in title and description pairs, so a number is doubled and
 * offset. Biographies have an archive of their own, chosen by the top bit of the message number.
 * Record texts lie in blocks of equal size per record: each lookup passes the first message of its
 * text, the kind it accepts and the block size to TypedIdMessageText, which leaves the text empty
 * for another kind.
 */
#include "game/messages/fixed_text_lookups.h"

#include "game/messages/message_engine.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/shakui_data.h"

namespace {

// Persons without a biography entry.
constexpr int kFirstUnwrittenBiography = 563;
// Persons 563 to 569 make up this gap; the count is also the shift for the persons after it.
constexpr int kUnwrittenBiographyCount = 7;
// ScopedMessageEngines::Format tests this bit to pick the biography engine and clears it before
// the lookup.
constexpr uint32_t kBiographyArchive = 0x80000000u;
constexpr int kTutorialMessageOffset = 60;

// Regional buildings, cities and persons keep their message bases here.
constexpr uint32_t kBuildingNameMessage = 102;
// The first message of city 0. City 4, for example, has its texts at 655 + 2 * 4 = 663 and at 664.
constexpr uint32_t kCityNameMessage = 655;
constexpr uint32_t kPersonNameMessage = 1610;
// Messages per person, hence the step between persons: person 10 owns 1610 + 4 * 10 = 1650 to
// 1653.
constexpr int kPersonNameCount = 4;

// The id must not be negative: the cast would set the top bit, and the number would be looked up
// among the biographies.
void SetToMessage(std::string& text, int id) {
    text = FormatMessageText(static_cast<uint32_t>(id));
}

}  // namespace

// For n = 3 these four functions read messages 6, 7, 66 and 67 in turn.
void SetStringToMessage2N(std::string& text, int n) {
    SetToMessage(text, 2 * n);
}
void SetStringToMessage2N1(std::string& text, int n) {
    SetToMessage(text, 2 * n + 1);
}
void SetStringToMessage2N60(std::string& text, int n) {
    SetToMessage(text, 2 * n + kTutorialMessageOffset);
}
void SetStringToMessage2N61(std::string& text, int n) {
    SetToMessage(text, 2 * n + kTutorialMessageOffset + 1);
}

// A negative number or one in the gap gives an empty text without asking the engine. There is no
// upper bound here; a number past the archive's table comes back empty from the engine.
std::string GetRetsudenText(int person) {
    if (person < 0 || (person >= kFirstUnwrittenBiography &&
                       person < kFirstUnwrittenBiography + kUnwrittenBiographyCount)) {
        return std::string();
    }
    // Person 562 reads message 562, and person 570 reads 570 - 7 = 563, so the archive is used
    // without a hole.
    const int message =
        person < kFirstUnwrittenBiography ? person : person - kUnwrittenBiographyCount;
    return FormatMessageText(kBiographyArchive | static_cast<uint32_t>(message));
}

// The last argument is the number of messages per record. It must match the archive's layout and
// be the same in the sibling lookups of a kind, or higher indices would read a neighbour's text.
int AreaText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CAreaData::kNameMessage, kKindArea, 2);
}
int AreaText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CAreaData::kSubNameMessage, kKindArea, 2);
}
int BuildingText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kBuildingNameMessage, kKindBuilding, 2);
}
int BuildingText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kBuildingNameMessage + 1, kKindBuilding, 2);
}
// Terrains have a single message each, so the index is added to the base unscaled.
int TerrainText(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CChikeiData::kNameMessage, kKindChikei, 1);
}
int CityText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kCityNameMessage, kKindCity, 2);
}
int CityText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kCityNameMessage + 1, kKindCity, 2);
}
int FixedBuildingText(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CFixedBuildingData::kNameMessage, kKindFixedBuilding, 1);
}
int TacticText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CHeihouData::kNameMessage, kKindHeihou, 3);
}
int TacticText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CHeihouData::kSecondNameMessage, kKindHeihou, 3);
}
// Third message of the record's block; with three messages per tactic, index 2 reads its base plus
// 6.
int TacticText3(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CHeihouData::kDescriptionMessage, kKindHeihou, 3);
}
int ItemText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CItemData::kNameMessage, kKindItem, 2);
}
int ItemText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CItemData::kSubNameMessage, kKindItem, 2);
}
int KanshakuText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CKanshakuData::kNameMessage, kKindKanshaku, 2);
}
int KanshakuText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CKanshakuData::kSubNameMessage, kKindKanshaku, 2);
}
int ShakuiText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CShakuiData::kNameMessage, kKindShakui, 2);
}
int ShakuiText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CShakuiData::kSubNameMessage, kKindShakui, 2);
}
// The four person lookups differ in the offset 0 to 3 within the person's block.
int PersonText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kPersonNameMessage, kKindPerson, kPersonNameCount);
}
int PersonText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kPersonNameMessage + 1, kKindPerson, kPersonNameCount);
}
int PersonText3(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kPersonNameMessage + 2, kKindPerson, kPersonNameCount);
}
int PersonText4(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, kPersonNameMessage + 3, kKindPerson, kPersonNameCount);
}
// Three messages per record here, as for the tactics.
int JinkeiText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CJinkeiData::kNameMessage, kKindJinkei, 3);
}
int JinkeiText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CJinkeiData::kSecondNameMessage, kKindJinkei, 3);
}
int JinkeiText3(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CJinkeiData::kDescriptionMessage, kKindJinkei, 3);
}
int KokugouText1(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CKokugouData::kNameMessage, kKindKokugou, 2);
}
int KokugouText2(std::string& text, TypedId id) {
    return TypedIdMessageText(text, id, CKokugouData::kSubNameMessage, kKindKokugou, 2);
}
