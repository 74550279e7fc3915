// Alliances end when a side or their target leaves the game.
#include "game/world/forces/alliance_endings.h"

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kAllianceEndedMessage = 7352;
constexpr int kTargetBuildingMessage = 7298;
constexpr int kTargetFellMessage = 7299;
constexpr int kSideEndedMessage = 7300;
constexpr uint32_t kTargetBuildingList = 9743;
constexpr uint32_t kTargetFellList = 9744;
constexpr uint32_t kSideEndedList = 9745;

// Pairs a closing message with its list text, so 7299 gives 9744. Any other message gives 0 as the
// list id.
uint32_t ListTextOf(int message) {
    switch (message) {
        case kTargetBuildingMessage:
            return kTargetBuildingList;
        case kTargetFellMessage:
            return kTargetFellList;
        case kSideEndedMessage:
            return kSideEndedList;
        default:
            return 0;
    }
}

// The player's side hears that the force's alliance ends over its target
// building (building set) or for a side's end.
void TellAllianceEnded(CForceData* force, CChiikiBuildingData* building, int message) {
    CForceData* ally = force->GetAlly();
    // The force itself is preferred when both sides are the player's. The ally is dereferenced
    // here without a test, so callers must check GetAlly() first and call this while the alliance
    // still stands.
    CForceData* playerSide =
        force->IsPlayerForce() != 0 ? force : (ally->IsPlayerForce() != 0 ? ally : nullptr);
    if (message < 0 || playerSide == nullptr) {
        return;
    }
    const uint32_t listId = ListTextOf(message);
    WorldMessage window(static_cast<uint32_t>(message), {force, ally});
    WorldMessage list(listId, {force, ally});
    // With a building, the two forces given above are replaced as the texts' records. The window
    // gets both rulers and the building. The list text for 7298 gets the force's ruler and the
    // building, and the others get the building alone.
    if (building != nullptr) {
        window.records = {ally->GetRuler(), force->GetRuler(), building};
        list.records = listId == kTargetBuildingList
                           ? std::vector<const CGameData*>{force->GetRuler(), building}
                           : std::vector<const CGameData*>{building};
    }
    WorldMessages().ShowNarrationOrQueue(window, list, kNewsEntry, force->GetRulerHomeSquare(),
                                         playerSide, kMessagePosition, kDefaultStyle);
}

}  // namespace

// Walks the top forces that have a valid ally and ends an alliance when the id is the force's, its
// ally's or its target building's. One id can therefore end several alliances in a single call.
void EndAlliancesInvolving(TypedId id, int message) {
    if (id == kNoTypedId || message == kAllianceEndedMessage) {
        return;
    }
    bool ended = false;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !force->IsTopForce() || !IsValidData(force->GetAlly())) {
            continue;
        }
        // The building may be null, since an alliance need not aim at one. In that case only the
        // two sides can match the id.
        CChiikiBuildingData* building = force->GetAllianceBuilding();
        const bool overBuilding = building != nullptr && building->GetTypedId() == id;
        if (force->GetTypedId() != id && force->GetAlly()->GetTypedId() != id && !overBuilding) {
            continue;
        }
        // Telling comes before ClearAlliance because the message still reads the ally from the
        // force. The building is passed only when it is what matched; when a side matched, the
        // text keeps the two forces as its records.
        TellAllianceEnded(force, overBuilding ? building : nullptr, message);
        force->ClearAlliance();
        ended = true;
    }
    // Units are repositioned once after the loop, when all the matching alliances are gone, and
    // not at all if none ended.
    if (ended) {
        RepositionAllUnits();
    }
}

// Makes the same walk as EndAlliancesInvolving but matches only the target building against the
// list. An alliance without a target building is left standing, whatever happens to its sides.
void EndAlliancesOverBuildings(const CKeldDataList& buildings, int message) {
    if (buildings.IsEmpty() || message == kAllianceEndedMessage) {
        return;
    }
    bool ended = false;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !force->IsTopForce() || !IsValidData(force->GetAlly())) {
            continue;
        }
        CChiikiBuildingData* building = force->GetAllianceBuilding();
        if (building == nullptr || buildings.Contains(building) == 0) {
            continue;
        }
        TellAllianceEnded(force, building, message);
        force->ClearAlliance();
        ended = true;
    }
    if (ended) {
        RepositionAllUnits();
    }
}
