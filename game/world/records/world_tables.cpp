/*
 * Owns the world's record tables as file-local arrays and gives the rest of the program its ways
 * into them. Index accessors go through At, number accessors split one running number into a table
 * and an index, and typed-id accessors choose the table by kind. Two lookups,
 * GetChiikiBuildingByIndex and GetChiikiBuildingById, also filter out invalid records; the other
 * accessors leave that to the caller. ResetWorld empties the shared state before a new world is
 * loaded, and the functions after it change one property across a whole table.
 */
#include "game/world/records/world_tables.h"

#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"

namespace {

// The tables, built in this order when the program starts and destroyed in
// the reverse order at exit. Records never move, so pointers to them and
// their indexes stay good for the whole run.
CBuildingData g_buildings[kBuildingCount];
CCityData g_cities[kCityCount];
CForceData g_forces[kForceCount];
CItemData g_items[kItemCount];
CPersonData g_persons[kPersonCount];
CSquareData g_squares[kSquareCount];
CUnitData g_units[kUnitCount];
CTourokuPersonData g_tourokuPersons[kTourokuPersonCount];
CAreaData g_areas[kAreaCount];
CChikeiData g_chikei[kChikeiCount];
CFixedBuildingData g_fixedBuildings[kFixedBuildingCount];
CSakuryakuData g_sakuryaku[kSakuryakuCount];
CHeihouData g_heihou[kHeihouCount];
CKanshakuData g_kanshaku[kKanshakuCount];
CShakuiData g_shakui[kShakuiCount];
CKokugouData g_kokugou[kKokugouCount];
CJinkeiData g_jinkei[kJinkeiCount];

// The compiler takes N from the array itself, so the bound cannot drift from the table's real
// size. An index of -1 gives null instead of reading in front of the table.
template <class T, int N>
T* At(T (&table)[N], int index) {
    return index >= 0 && index < N ? &table[index] : nullptr;
}

// Each record becomes what a newly built record is after its Clear: no
// index, and no field left over from the world before, including those
// Clear itself keeps (the base parameter word, a force's policy target and
// colour). A cleared record that kept its index would read as valid again.
template <class T, int N>
void ClearAll(T (&table)[N]) {
    for (T& record : table) {
        // The order matters: the assignment wipes the fields that Clear leaves alone, and Clear
        // then has the last word on the rest.
        record = T();
        record.Clear();
    }
}

}  // namespace

CBuildingData* GetBuildingData(int index) {
    return At(g_buildings, index);
}
CCityData* GetCityData(int index) {
    return At(g_cities, index);
}
CForceData* GetForceData(int index) {
    return At(g_forces, index);
}
CItemData* GetItemData(int index) {
    return At(g_items, index);
}
CPersonData* GetPersonData(int index) {
    return At(g_persons, index);
}
CSquareData* GetSquareData(int index) {
    return At(g_squares, index);
}
CUnitData* GetUnitData(int index) {
    return At(g_units, index);
}
CTourokuPersonData* GetTourokuPersonData(int index) {
    return At(g_tourokuPersons, index);
}
CAreaData* GetAreaData(int index) {
    return At(g_areas, index);
}
CChikeiData* GetChikeiData(int index) {
    return At(g_chikei, index);
}
CSakuryakuData* GetSakuryakuData(int index) {
    return At(g_sakuryaku, index);
}
CFixedBuildingData* GetFixedBuildingData(int index) {
    return At(g_fixedBuildings, index);
}

// The result is never null, so a caller may use it without a test. Index -1 or 17 gives entry 0,
// which cannot be told apart from a real request for entry 0.
CFixedBuildingData* GetFixedBuildingOrFirst(int index) {
    CFixedBuildingData* record = GetFixedBuildingData(index);
    return record != nullptr ? record : &g_fixedBuildings[0];
}

CHeihouData* GetHeihouData(int index) {
    return At(g_heihou, index);
}
CKanshakuData* GetKanshakuData(int index) {
    return At(g_kanshaku, index);
}
CShakuiData* GetShakuiData(int index) {
    return At(g_shakui, index);
}
CKokugouData* GetKokugouData(int index) {
    return At(g_kokugou, index);
}
CJinkeiData* GetJinkeiData(int index) {
    return At(g_jinkei, index);
}

// Works as GetFixedBuildingOrFirst does, for the 28 formations: index 28 gives entry 0.
CJinkeiData* GetJinkeiOrFirst(int index) {
    CJinkeiData* record = GetJinkeiData(index);
    return record != nullptr ? record : &g_jinkei[0];
}

// For a city the running number and the table index are the same, so no offset is taken off.
CCityData* GetCityByNumber(int number) {
    return number >= 0 && number < kFirstBuildingNumber ? GetCityData(number) : nullptr;
}

// Building numbers start after the cities: number 50 is building index 0 and number 249 is index
// 199.
CBuildingData* GetBuildingByNumber(int number) {
    return number >= kFirstBuildingNumber && number < kChiikiBuildingNumberCount
               ? GetBuildingData(number - kFirstBuildingNumber)
               : nullptr;
}

namespace {

// Out-of-range numbers need no test here. A negative one takes the city branch and one of 250 or
// more takes the building branch, and both answer null. The record's validity is not tested, which
// GetMapObjectByNumber relies on to return unused records too.
CChiikiBuildingData* ChiikiBuildingOfNumber(int number) {
    if (number < kFirstBuildingNumber) {
        return GetCityByNumber(number);
    }
    return GetBuildingByNumber(number);
}

}  // namespace

// Takes the running number, not a table index, and turns an invalid record into null.
// GetMapObjectByNumber would return that same record.
CChiikiBuildingData* GetChiikiBuildingByIndex(int number) {
    CChiikiBuildingData* record = ChiikiBuildingOfNumber(number);
    return DowncastIfValid<CChiikiBuildingData>(static_cast<CGameData*>(record));
}

// A typed id carries the index within its own table, not the running number: a building id with
// index 3 means building number 53. An unused record gives null, just as a wrong kind does.
CChiikiBuildingData* GetChiikiBuildingById(TypedId id) {
    CChiikiBuildingData* record = nullptr;
    switch (TypedIdKind(id)) {
        case kKindCity:
            record = GetCityData(TypedIdIndex(id));
            break;
        case kKindBuilding:
            record = GetBuildingData(TypedIdIndex(id));
            break;
        default:
            return nullptr;
    }
    return DowncastIfValid<CChiikiBuildingData>(static_cast<CGameData*>(record));
}

// The index is read once, before the kind is known, and means a place in whichever table the kind
// selects. The accessor called does the range check. A new kind needs its own case here, or its
// ids will resolve to null.
CGameData* GetDataById(TypedId id) {
    const int index = TypedIdIndex(id);
    switch (TypedIdKind(id)) {
        case kKindForce:
            return GetForceData(index);
        case kKindPerson:
            return GetPersonData(index);
        case kKindUnit:
            return GetUnitData(index);
        case kKindBuilding:
            return GetBuildingData(index);
        case kKindCity:
            return GetCityData(index);
        case kKindItem:
            return GetItemData(index);
        case kKindArea:
            return GetAreaData(index);
        case kKindSquare:
            return GetSquareData(index);
        case kKindHeihou:
            return GetHeihouData(index);
        case kKindFixedBuilding:
            return GetFixedBuildingData(index);
        case kKindChikei:
            return GetChikeiData(index);
        case kKindSakuryaku:
            return GetSakuryakuData(index);
        case kKindKanshaku:
            return GetKanshakuData(index);
        case kKindShakui:
            return GetShakuiData(index);
        case kKindTourokuPerson:
            return GetTourokuPersonData(index);
        case kKindKokugou:
            return GetKokugouData(index);
        case kKindJinkei:
            return GetJinkeiData(index);
        default:
            return nullptr;
    }
}

// The switch admits the three kinds whose records are map objects. An id of another kind, such as
// a person, gives null rather than a record of the wrong class.
CMapObjectData* GetMapObjectById(TypedId id) {
    switch (TypedIdKind(id)) {
        case kKindUnit:
            return GetUnitData(TypedIdIndex(id));
        case kKindBuilding:
            return GetBuildingData(TypedIdIndex(id));
        case kKindCity:
            return GetCityData(TypedIdIndex(id));
        default:
            return nullptr;
    }
}

// Units follow the buildings: number 250 is unit index 0 and number 1049 is index 799.
CMapObjectData* GetMapObjectByNumber(int number) {
    if (number >= 0 && number < kChiikiBuildingNumberCount) {
        return ChiikiBuildingOfNumber(number);
    }
    if (number >= kChiikiBuildingNumberCount && number < kMapObjectNumberCount) {
        return GetUnitData(number - kChiikiBuildingNumberCount);
    }
    return nullptr;
}

// Going through the map object lets one GetUnit call serve a unit's own id as well as the id of a
// building or city. The unit is not tested for validity, so callers such as IsOwnedBySameRuler do
// that themselves.
CUnitData* GetUnitById(TypedId id) {
    const int kind = TypedIdKind(id);
    if (kind != kKindUnit && kind != kKindBuilding && kind != kKindCity) {
        return nullptr;
    }
    CMapObjectData* object = GetMapObjectById(id);
    return object != nullptr ? object->GetUnit() : nullptr;
}

CUnitData* GetUnitByMapIndex(int number) {
    CMapObjectData* object = GetMapObjectByNumber(number);
    return object != nullptr ? object->GetUnit() : nullptr;
}

CSquareData* GetSquareAt(const CIntPoint& point) {
    return GetSquareAtXY(point.x, point.y);
}

CSquareData* GetSquareAtXY(int x, int y) {
    // Computed in 64 bits: a coordinate far off the map must not wrap
    // around onto a real square number.
    const int64_t number = static_cast<int64_t>(y) * GetMapWidth() + x;
    // The combined number alone is checked, not x against the map width. On a map 200 wide, x =
    // 200 and y = 0 gives number 200, the first square of row 1. A caller whose x may leave the
    // map must test it beforehand, as CollectRectBorderSquares does.
    if (number < 0 || number >= kSquareCount) {
        return nullptr;
    }
    return GetSquareData(static_cast<int>(number));
}

// Nothing is reserved: until the caller fills the slot so that it no longer reads as empty, the
// next call returns the same one.
CUnitData* FindFreeUnitData() {
    for (CUnitData& unit : g_units) {
        if (unit.IsEmpty()) {
            return &unit;
        }
    }
    return nullptr;
}

CTourokuPersonData* FindFreeTourokuPersonData() {
    for (CTourokuPersonData& person : g_tourokuPersons) {
        if (person.IsEmpty()) {
            return &person;
        }
    }
    return nullptr;
}

// Used slots may have gaps between them, so this count is not the index of the next free slot.
int CountUsedTourokuPersons() {
    int count = 0;
    for (const CTourokuPersonData& person : g_tourokuPersons) {
        if (!person.IsEmpty()) {
            ++count;
        }
    }
    return count;
}

void ResetWorld() {
    GetScenarioInfo().Clear();
    GetGameState().Reset();
    // Until the real size is set, a bounds test against the map admits only square 0,0.
    SetMapSize(1, 1);
    ClearRegisteredBiographies();
    ClearRegisteredItemTexts();
    // The menu building would point into the world being replaced.
    SetMenuBuilding(nullptr);
    // The records are cleared in place, so pointers kept from the old world still lead to real
    // memory, but the records behind them now read as invalid.
    ClearAll(g_areas);
    ClearAll(g_buildings);
    ClearAll(g_chikei);
    ClearAll(g_cities);
    ClearAll(g_fixedBuildings);
    ClearAll(g_forces);
    ClearAll(g_heihou);
    ClearAll(g_items);
    ClearAll(g_kanshaku);
    ClearAll(g_persons);
    ClearAll(g_shakui);
    ClearAll(g_squares);
    ClearAll(g_units);
    ClearAll(g_kokugou);
    // The terrain cache of the route maps belongs to the map being replaced.
    FreeUnitSquareNodeCache();
}

void ResetTopForceRelations() {
    for (CForceData& force : g_forces) {
        // A force that is not a top force keeps the relation bytes it has.
        if (!IsValidData(&force) || !force.IsTopForce()) {
            continue;
        }
        // The loop covers the whole index range, including unused slots and the force's own index,
        // so a force that appears later in an empty slot is already met with 50.
        for (int i = 0; i < kForceCount; ++i) {
            force.SetRelationByte(i, 50);
        }
    }
}

void ZeroLoyaltyToForce(const CForceData* force) {
    if (force == nullptr) {
        return;
    }
    // Loyalty is held toward a top force: the byte of the top force's index.
    const int forceIndex = force->GetTopForceIndex();
    for (CPersonData& person : g_persons) {
        if (!IsValidData(&person)) {
            continue;
        }
        const int status = person.GetStatus();
        // Persons in these three states are passed over, so their loyalty byte keeps its old
        // value.
        if (status == kStatusWaiting || status == kStatusDead || status == kStatusOutside) {
            continue;
        }
        person.SetLoyaltyByte(forceIndex, 0);
    }
}

void ResetTourokuPersons() {
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        // The index is set after Clear, so it stands whatever Clear did to it.
        // LoadTourokuPersonFile runs this before it reads records, which leaves numbered, cleared
        // slots even when there is no file.
        g_tourokuPersons[i].Clear();
        g_tourokuPersons[i].SetIndex(i);
    }
}
