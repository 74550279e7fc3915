/*
 * Answers numbered questions about persons, forces and the world as unsigned values for use in
 * messages. The queries that take a record first pass it through DowncastIfValid and turn down
 * whatever that rejects with false or 0. The two parameter queries return whether they handled the
 * byte and put the answer in value; the function queries return the answer itself, so their 0 can
 * also mean a missing record. Nothing here changes a record or keeps state between calls.
 */
#include "game/messages/message_queries.h"

#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

const CPersonData* AsPerson(const CGameData* record) {
    return DowncastIfValid<CPersonData>(record);
}
const CForceData* AsForce(const CGameData* record) {
    return DowncastIfValid<CForceData>(record);
}

// How far apart two persons' affinities lie on their circle of 150: at most
// 50.
uint32_t AffinityDistanceOf(const CPersonData* a, const CPersonData* b) {
    // Affinities 10 and 140 differ by 130, which is more than half the circle, so the short way
    // round is 150 - 130 = 20. A difference of 70 stays as it is and is then capped to 50. The
    // affinities must lie no more than 150 apart, or d turns negative and the cast makes it huge.
    int d = a->GetAffinity() - b->GetAffinity();
    d = d < 0 ? -d : d;
    if (d >= 76) {
        d = 150 - d;
    }
    return static_cast<uint32_t>(d < 50 ? d : 50);
}

}  // namespace

const CGameData* RecordByTypedId(TypedId id) {
    return GetDataById(id);
}

// Parameter 241 means something else here than for a person, so the caller has to choose the query
// by the kind of record. On false, value is left untouched.
bool MessageForceQuery(const CGameData* record, int p, uint32_t& value) {
    const CForceData* force = AsForce(record);
    if (force == nullptr || p != 241) {
        return false;
    }
    value = force->HasKokugou() ? 1 : 0;
    return true;
}

// The return value says only that p was handled; a test that fails still returns true, with value
// 0.
bool MessagePersonQuery(const CGameData* record, int p, uint32_t& value) {
    const CPersonData* person = AsPerson(record);
    if (person == nullptr || p < 241 || p > 248) {
        return false;
    }
    bool result = false;
    switch (p) {
        case 241:
            result = (person->GetFlags() & CPersonData::kFlagActed) != 0;
            break;
        case 242:
        case 243:
        case 244: {
            // Parameters 242, 243 and 244 ask for ranks 0, 1 and 2. The force is validated before
            // IsKanshaku is called on it, and a person who is not serving gets 0 whatever the
            // rank.
            const CForceData* force = person->GetForce();
            result = person->IsServing() && IsValidData(force) && force->IsKanshaku(p - 242);
            break;
        }
        case 245:
            result = person->GetShakuiIndex() == 0;
            break;
        case 246:
            result = !person->IsFemale();
            break;
        case 247:
            result = person->IsFemale();
            break;
        case 248:
            result = person->CourtesyName()[0] != '\0';
            break;
        default:
            break;
    }
    value = result ? 1 : 0;
    return true;
}

// The order of the arguments matters for 6, 7 and 16, which ask about the first person as seen
// from the second. Function 8 returns a distance of 0 to 50 instead of a flag, so its 0 may mean
// equal affinities or a missing person.
uint32_t MessagePersonPairQuery(int function, const CGameData* a, const CGameData* b) {
    const CPersonData* first = AsPerson(a);
    const CPersonData* second = AsPerson(b);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    switch (function) {
        case 3:
            return first->IsParentOrChildOf(second) ? 1 : 0;
        case 4:
            return first->IsSiblingOf(second) ? 1 : 0;
        case 5:
            return first->IsInSameBondGroup(second) ? 1 : 0;
        case 6:
            return first->IsSeniorRelativeOf(second) ? 1 : 0;
        case 7:
            return first->IsJuniorRelativeOf(second) ? 1 : 0;
        case 8:
            return AffinityDistanceOf(first, second);
        case 16:
            return first->BelongsToForce(second->GetForce()) ? 1 : 0;
        default:
            return 0;
    }
}

uint32_t MessagePersonItemQuery(int function, const CGameData* a, uint32_t value) {
    const CPersonData* person = AsPerson(a);
    if (person == nullptr) {
        return 0;
    }
    switch (function) {
        case 9:
            return person->HasItem(GetItemData(static_cast<int>(value))) ? 1 : 0;
        case 10:
            return person->HasItemOfKind(static_cast<int>(value)) ? 1 : 0;
        default:
            return 0;
    }
}

uint32_t MessageForceRelation(const CGameData* a, const CGameData* b) {
    const CForceData* first = AsForce(a);
    const CForceData* second = AsForce(b);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    // Both sides are raised to their top force, so a subordinate force shows the relation of the
    // force above it. The byte comes from the first side's table, so swapping a and b may give
    // another answer.
    const CForceData* top = first->GetTopForce();
    return static_cast<uint32_t>(top->GetRelationByte(second->GetTopForceIndex()));
}

uint32_t MessagePersonUnitQuery(int function, const CGameData* a) {
    const CPersonData* person = AsPerson(a);
    const CUnitData* unit = person != nullptr ? person->GetLocation() : nullptr;
    // A null person leaves unit null, so both missing cases end in this one test.
    if (!IsValidData(unit)) {
        return 0;
    }
    if (function == 21) {
        return unit->HasMilitaryOrder() ? 1 : 0;
    }
    // Reached for every function number other than 21, so callers must pass only 21 or 22.
    return (unit->GetFlags() & CUnitData::kFlagGarrison) != 0 ? 1 : 0;
}

uint32_t MessageWorldQuery(int function, uint32_t value) {
    const CGameState& state = GetGameState();
    switch (function) {
        case 11:
            return static_cast<uint32_t>(GetScenarioInfo().scenarioNumber);
        case 12:
            return static_cast<uint32_t>(state.GetYear());
        case 13:
            return static_cast<uint32_t>(state.GetSeason());
        case 14:
            return static_cast<uint32_t>(state.GetMonth());
        case 15:
            return static_cast<uint32_t>(state.GetDay());
        case 19:
            return static_cast<uint32_t>(state.scenarioMode);
        // Function 20 is the only one here that uses value.
        case 20:
            return state.TestGameFlag(static_cast<int>(value)) ? 1 : 0;
        default:
            return 0;
    }
}
