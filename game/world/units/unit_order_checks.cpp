// Map units re-check their orders when a record they may aim at changes:
// a person, a unit, a building or a whole force.

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

template <typename Step>
void ForEachValidMapUnit(const CGameData* skip, Step step) {
    for (int number = 0; number < kMapUnitCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        if (IsValidData(unit) && unit != skip) {
            step(unit);
        }
    }
}

bool ListsPerson(const CKeldDataList& list, TypedId id) {
    if (TypedIdKind(id) != kKindPerson) {
        return false;
    }
    for (const CGameData* record : list) {
        if (IsValidData(record) && record->GetTypedId() == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CUnitData::CheckOrderAgainst(TypedId id, bool reset, const CForceData* object) {
    if ((flags_ & kFlagMission) != 0) {
        ResolveMissionUnit(true, nullptr, nullptr);
        return;
    }
    if (!HasMilitaryOrder()) {
        return;
    }
    if (IsValidData(GetTopForce()) && GetTopForce()->IsInfoHidden() != 0) {
        ReturnHome();
    } else if (IsValidData(home_)) {
        ResolveOrderTarget(id, reset, object);
    }
}

void CUnitData::NotifyFromObject(const CForceData* object) {
    // A party's second id is no target of its own, but an order that deals
    // with the object's force concerns a party as much as any unit.
    if ((flags_ & kFlagMission) == 0) {
        const TypedId second = GetOrderSecondId();
        const CGameData* aimed = second != kNoTypedId ? GetDataById(second) : nullptr;
        if (IsValidData(aimed) && aimed->GetTopForce() == object) {
            CheckOrderAgainst(second, true, nullptr);
        }
    }
    if (OrderConcerns(object) != 0) {
        CheckOrderAgainst(kNoTypedId, false, object);
    }
}

void CUnitData::NotifyAboutId(TypedId id, bool reset) {
    if (id == kNoTypedId) {
        if (IsOrderStillValid() == 0) {
            CheckOrderAgainst(kNoTypedId, reset, nullptr);
        }
        return;
    }
    if (GetOrderType() == kCommandSearch) {
        if (IsOrderStillValid() == 0) {
            CheckOrderAgainst(id, reset, nullptr);
        }
    } else if (id == GetOrderTargetId() || id == GetOrderSecondId()) {
        CheckOrderAgainst(id, reset, nullptr);
    }
}

void CUnitData::CheckOrderAgainstPersons(const CKeldDataList& persons) {
    if (const TypedId target = GetOrderTargetId(); ListsPerson(persons, target)) {
        CheckOrderAgainst(target, false, nullptr);
    } else if (const TypedId second = GetOrderSecondId(); ListsPerson(persons, second)) {
        CheckOrderAgainst(second, false, nullptr);
    }
}

void NotifyAllMapUnits(const CForceData* object) {
    if (!IsValidData(object)) {
        return;
    }
    ForEachValidMapUnit(nullptr, [object](CUnitData* unit) { unit->NotifyFromObject(object); });
}

void NotifyOtherMapUnits(TypedId id, const CGameData* object, bool reset) {
    // A building that changed stands for its garrison too: the garrison is
    // not told about its own building.
    const auto* mapObject = dynamic_cast<const CMapObjectData*>(object);
    const CUnitData* garrison = mapObject != nullptr ? mapObject->GetUnit() : nullptr;
    ForEachValidMapUnit(object, [id, reset, garrison](CUnitData* unit) {
        if (unit != garrison) {
            unit->NotifyAboutId(id, reset);
        }
    });
}

void NotifyMapUnitsAboutList(const CKeldDataList& list, const CGameData* record) {
    if (list.GetCount() == 0) {
        return;
    }
    ForEachValidMapUnit(record, [&list](CUnitData* unit) { unit->CheckOrderAgainstPersons(list); });
}
