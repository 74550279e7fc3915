// A force's neighbours and nearest places.

#include "game/world/lists/game_data_around.h"
#include "game/world/reach/record_square.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"

namespace {

// The home of a garrison unit; null for anything else.
const CChiikiBuildingData* GarrisonHome(const CGameData* record) {
    // Lets the callers treat the excluded record uniformly: a unit in the field or a building
    // passed as the exclusion gives null and removes nothing from their lists.
    const auto* unit = DowncastIfValid<CUnitData>(record);
    return unit != nullptr && unit->IsGarrison() ? unit->GetHome() : nullptr;
}

// Selects the places of the force that satisfy the predicate, takes out the home of an excluded
// garrison, and leaves the choice to NearestOf. Without that removal a garrison's own home could
// be found as the nearest place.
CChiikiBuildingData* NearestPlace(const CGameData* record, const CGameData* exclude,
                                  const CForceData* force, ListPredicate predicate) {
    if (!IsValidData(record)) {
        return nullptr;
    }
    CChiikiBuildingList places;
    places.SelectFromTableAbout(predicate, const_cast<CForceData*>(force), false);
    if (const CChiikiBuildingData* home = GarrisonHome(exclude); home != nullptr) {
        places.Remove(home);
    }
    return CForceData::NearestOf(record, places);
}

}  // namespace

bool CForceData::IsNeighbourForce(const CForceData* other) const {
    // A force is no neighbour of itself or of a force under the same ruler.
    if (!IsValid() || !IsValidData(other) || other == this || HasSameRuler(other)) {
        return false;
    }
    CForceList neighbours;
    CForceAround around;
    around.GetNeighbours(neighbours, GetTopForceIndex(), false);
    // Both sides are compared by their top forces, so a subordinate force borders whatever its top
    // force borders.
    return neighbours.Contains(other->GetTopForce()) != 0;
}

CChiikiBuildingData* CForceData::NearestOf(const CGameData* record, const CKeldDataList& list) {
    const CSquareData* from = RecordSquare(record);
    if (from == nullptr) {
        return nullptr;
    }
    CChiikiBuildingData* best = nullptr;
    int bestDistance = 0;
    for (CGameData* entry : list) {
        auto* building = DowncastIfValid<CChiikiBuildingData>(entry);
        if (building == nullptr) {
            continue;
        }
        const int d = from->FineDistanceTo(building->GetSquare());
        // Nothing can be nearer than distance 0, so the search ends here.
        if (d == 0) {
            return building;
        }
        // Negative distances are passed over, and a tie keeps the earlier entry: distances 12, 7,
        // 7 give the second. If no entry qualifies, the result is null.
        if (d > 0 && (best == nullptr || d < bestDistance)) {
            best = building;
            bestDistance = d;
        }
    }
    return best;
}

CChiikiBuildingData* CForceData::NearestRulerPlace(const CGameData* record,
                                                   const CGameData* exclude,
                                                   bool citiesOnly) const {
    // Cities are selected from their own table with their own predicate, so this branch repeats
    // the steps of NearestPlace on a city list.
    if (citiesOnly) {
        if (!IsValidData(record)) {
            return nullptr;
        }
        CCityList cities;
        cities.SelectFromTableAbout(&CCityList::IsOfForceRuler, const_cast<CForceData*>(this),
                                    false);
        if (const CChiikiBuildingData* home = GarrisonHome(exclude); home != nullptr) {
            cities.Remove(home);
        }
        return NearestOf(record, cities);
    }
    return NearestPlace(record, exclude, this, &CChiikiBuildingList::IsStandingOfForceRuler);
}

// Differs from NearestRulerPlace in the predicate: places must be owned by this force itself, not
// merely stand under its ruler.
CChiikiBuildingData* CForceData::NearestOwnPlace(const CGameData* record,
                                                 const CGameData* exclude) const {
    return NearestPlace(record, exclude, this, &CChiikiBuildingList::IsStandingOwnedByForce);
}
