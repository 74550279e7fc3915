/*
 * Answers questions about forces, persons, cities and units by scanning the record tables at the
 * moment of the call; nothing is cached, so an answer can go stale once a record changes. Force
 * questions hand a small test to FirstForce or CountForces, while the other searches loop over
 * their own table. The accessors also return unused records, so a test that needs a live one
 * checks IsValidData first. PickRandomCity draws from the global random stream, and the two
 * Collect functions fill a list the caller owns.
 */
#include "game/world/records/world_searches.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// The order is the precedence: GetKeyPerson tries 563 first and reaches 565 last.
constexpr int kKeyPersonKeys[] = {563, 564, 565};
constexpr int kKeyPersonGoneFlag = 0;
constexpr int kFirstAlwaysTakenTitle = 4;
constexpr int kLastAlwaysTakenTitle = 8;
// PickRandomCity draws numbers 0..186 and passes over these.
constexpr int kRandomCityRange = 187;
constexpr int kFirstUnitOrderType = 21;
constexpr int kLastUnitOrderType = 52;
constexpr int kAttackOrder = 38;

bool IsExcludedRandomCity(int number) {
    return (number >= 45 && number <= 49) || (number >= 184 && number <= 186);
}

// PickRandomCity uses this one test both to prove that a candidate exists and to judge its draws.
// If the two uses differed, its drawing loop could run forever.
CChiikiBuildingData* RandomCityCandidate(int number) {
    return IsExcludedRandomCity(number) ? nullptr : GetChiikiBuildingByIndex(number);
}

// The test sees empty and invalid records too, so it must check validity itself. FindFreeForceSlot
// depends on being shown them.
template <class Test>
CForceData* FirstForce(Test test) {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (test(force)) {
            return force;
        }
    }
    return nullptr;
}

template <class Test>
int CountForces(Test test) {
    int count = 0;
    for (int i = 0; i < kForceCount; ++i) {
        count += test(GetForceData(i)) ? 1 : 0;
    }
    return count;
}

bool IsValidTopForce(const CForceData* force) {
    return IsValidData(force) && force->IsTopForce();
}

}  // namespace

// Should two valid persons share a key, the one with the lower index is returned.
CPersonData* GetPersonByKey(int key) {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetKey() == key) {
            return person;
        }
    }
    return nullptr;
}

int GetPersonNumberByKey(int key) {
    const CPersonData* person = GetPersonByKey(key);
    return person != nullptr ? person->GetIndex() : -1;
}

CForceData* FindFreeForceSlot() {
    // Being empty is not enough: a slot whose raw title is not -1 is passed over.
    return FirstForce([](const CForceData* f) { return f->IsEmpty() && f->RawKokugou() == -1; });
}

CForceData* FindTopForceByKokugou(int title, bool includeInvalid) {
    return FirstForce([&](const CForceData* f) {
        return (includeInvalid || IsValidData(f)) && f->IsTopForce() && f->RawKokugou() == title;
    });
}

CForceData* FindForceByKokugou(int title) {
    return FirstForce(
        [&](const CForceData* f) { return IsValidData(f) && f->GetKokugouIndex() == title; });
}

// Title 6 is taken even when no force bears it, while 3 or 9 is taken only if the scan finds a
// valid bearer.
bool IsKokugouTaken(int title) {
    return (title >= kFirstAlwaysTakenTitle && title <= kLastAlwaysTakenTitle) ||
           FindForceByKokugou(title) != nullptr;
}

CForceData* FindCoalitionLeader() {
    return FirstForce(
        [](const CForceData* f) { return IsValidTopForce(f) && f->IsCoalitionLeader(); });
}

CForceData* FindCoalitionTarget() {
    return FirstForce(
        [](const CForceData* f) { return IsValidTopForce(f) && f->IsCoalitionTarget(); });
}

int CountCoalitionMembers() {
    return CountForces(
        [](const CForceData* f) { return IsValidTopForce(f) && f->IsCoalitionMember(); });
}

int CountPlayerForces() {
    return CountForces(
        [](const CForceData* f) { return IsValidTopForce(f) && f->IsPlayerControlled() != 0; });
}

int CountValidCities() {
    int count = 0;
    for (int i = 0; i < kCityCount; ++i) {
        count += IsValidData(GetCityData(i)) ? 1 : 0;
    }
    return count;
}

CPersonData* GetKeyPerson() {
    // The flag is tested first and hides the key persons even while they live.
    if (GetGameState().TestGameFlag(kKeyPersonGoneFlag)) {
        return nullptr;
    }
    for (int key : kKeyPersonKeys) {
        CPersonData* person = GetPersonByKey(key);
        // A missing or dead person passes the search on: with 563 dead and 564 alive, the answer
        // is 564.
        if (person != nullptr && person->GetStatus() != kStatusDead) {
            return person;
        }
    }
    return nullptr;
}

CCityData* GetKeyPersonsStationedCity() {
    const CPersonData* person = GetKeyPerson();
    return person != nullptr ? person->GetStationedCity() : nullptr;
}

CChiikiBuildingData* PickRandomCity() {
    // Drawing until a candidate comes up would never end in a world without
    // one, so that world answers none before any draw.
    bool any = false;
    for (int number = 0; number < kRandomCityRange && !any; ++number) {
        any = RandomCityCandidate(number) != nullptr;
    }
    if (!any) {
        return nullptr;
    }
    // A rejected number is drawn again rather than moved to its neighbour, which would favour
    // candidates that follow a gap.
    for (;;) {
        if (CChiikiBuildingData* city =
                RandomCityCandidate(rnd(kRandomCityRange, RANDOM_GLOBAL, 1))) {
            return city;
        }
    }
}

bool IsTargetOfUnitOrders(const CForceData* force, int type, TypedId id) {
    // Without the test for kNoTypedId, an order that holds that value as its target would count as
    // a match.
    if (!IsValidData(force) || type < kFirstUnitOrderType || type > kLastUnitOrderType ||
        id == kNoTypedId) {
        return false;
    }
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || unit->GetOrderType() != type ||
            !force->IsRulerOf(unit->GetTopForce())) {
            continue;
        }
        // The second id counts for type 38 alone; for another type a match there is ignored.
        if (unit->GetOrderTargetId() == id ||
            (type == kAttackOrder && unit->GetOrderSecondId() == id)) {
            return true;
        }
    }
    return false;
}

bool IsOwnedBySameRuler(TypedId id, const CGameData* record) {
    if (!IsValidData(record)) {
        return false;
    }
    const CForceData* top = static_cast<const CForceData*>(record->GetTopForce());
    // An invalid city or building gives null here and falls through to GetUnitById, which resolves
    // the same id to its garrison unit.
    if (const CChiikiBuildingData* building = GetChiikiBuildingById(id)) {
        return building->IsOfForceRuler(top);
    }
    const CUnitData* unit = GetUnitById(id);
    return IsValidData(unit) && IsValidData(top) && unit->GetTopForce() == top;
}

int CollectRectBorderSquares(CKeldDataList& list, const CIntRect& rect) {
    list.RemoveAll();
    const auto add = [&](int x, int y, bool once) {
        // Tested before the lookup because GetSquareAtXY checks just the combined number. On a map
        // 200 wide, x = -1 and y = 3 would give 599, the last square of row 2.
        if (x < 0 || y < 0 || x >= GetMapWidth() || y >= GetMapHeight()) {
            return;
        }
        CSquareData* square = GetSquareAtXY(x, y);
        if (IsValidData(square) && !(once && list.Contains(square))) {
            list.AddTail(square);
        }
    };
    // For left 2, top 5, right 5, bottom 8 this adds x 2..4 in rows 5 and 7, six squares; the side
    // loop then adds (2,6) and (4,6), eight in all.
    for (int x = rect.left; x < rect.right; ++x) {
        add(x, rect.top, false);
        // In a rectangle one row high the top and bottom rows coincide, and this keeps its squares
        // from being listed twice.
        if (rect.bottom - 1 > rect.top) {
            add(x, rect.bottom - 1, false);
        }
    }
    // This loop reaches the bottom row, whose corners are already listed, so it passes true to
    // have add look for duplicates.
    for (int y = rect.top + 1; y < rect.bottom; ++y) {
        add(rect.left, y, true);
        if (rect.right - 1 > rect.left) {
            add(rect.right - 1, y, true);
        }
    }
    return list.GetCount();
}

int CollectItemsAt(CItemList& items, CGameData* building, bool append) {
    return items.SelectItemsAt(building, nullptr, append);
}
