// What a regional building does in war: its strength, how far it shoots,
// which squares its falling rocks reach, which squares a city holds, and
// how its garrison dissolves without a captor.

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/unit_list.h"
#include "game/world/lists/unit_proximity.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/square_mapping.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"

namespace {

constexpr int kArrowTactic = 40;
constexpr int kRockTactic = 39;
constexpr int kArrowTowerClass = 5;
// The garrison of a player's building has dissolved.
constexpr uint32_t kGarrisonDisbandedText = 9733;
constexpr int kRockRange = 5;
// A building's range in squares: arrows reach farther than a plain
// garrison, and height adds to either.
constexpr int kArrowRange = 3;
constexpr int kPlainRange = 2;
constexpr int kRangeOneLevelUp = 1;
constexpr int kRangeTwoLevelsUp = 2;
// The farthest any building reaches: arrows from two levels above, or
// rocks.
constexpr int kMaxDefenceRange = std::max(kRockRange, kArrowRange + kRangeTwoLevelsUp);
// Rounds after the first in which the rocks roll on.
constexpr int kRockRounds = 4;

int HeightOf(const CSquareData* square) {
    return square != nullptr ? square->GetHeight() : 0;
}

// Copies the border into a vector, from which squares can be erased one by one. The cast relies on
// the collected list holding nothing but squares.
std::vector<CSquareData*> BorderSquares(const CIntRect& rect) {
    CKeldDataList list;
    CollectRectBorderSquares(list, rect);
    std::vector<CSquareData*> squares;
    for (CGameData* record : list) {
        squares.push_back(static_cast<CSquareData*>(record));
    }
    return squares;
}

}  // namespace

// Without a valid leader the leadership counts as 0, and a confused garrison fights with factor 8
// instead of 10.
int CChiikiBuildingData::GetStrength(int mode) const {
    const CPersonData* leader = garrison_.GetLeader();
    const int leadership = IsValidData(leader) ? leader->GetAbility(0) : 0;
    const int factor = garrison_.GetState() == kUnitConfused ? 8 : 10;
    return Damage(leadership, GetSoldiers(), factor, GetMorale(), mode);
}

int CChiikiBuildingData::GetTotalStrength(int mode) const {
    // Scales the strength by the soldiers: strength 40 with 500 soldiers gives 200. The floor of 1
    // keeps the result positive even for an empty garrison.
    return max(1, muldiv(GetStrength(mode), GetSoldiers(), 100));
}

int CChiikiBuildingData::GetFormationValueA() const {
    return GetStrength(1);
}

int CChiikiBuildingData::GetFormationValueD() const {
    return FormationValueF(GetCurrentFormation(), GetStrength(1), GetDurability());
}

bool CChiikiBuildingData::CanShootArrows() const {
    return !IsVacant() && !IsUnderConstruction() &&
           (tactics_.Has(kArrowTactic) || GetBuildingClass() == kArrowTowerClass);
}

bool CChiikiBuildingData::CanDropRocks() const {
    return !IsVacant() && !IsUnderConstruction() &&
           (tactics_.Has(kRockTactic) || GetBuildingClass() == kFortressBuildingClass);
}

// Gives 0 for a valid unit that isn't deployed, and the range without any height bonus when there
// is no valid unit to measure against.
int CChiikiBuildingData::GetDefenceRange(const CUnitData* unit) const {
    const bool valid = IsValidData(unit);
    if (valid && !unit->IsDeployed()) {
        return 0;
    }
    int range = CanShootArrows() ? kArrowRange : kPlainRange;
    if (!valid) {
        return range;
    }
    // Rocks come before the height rule: on a rock square the range is 5, whatever the levels,
    // which arrows match only from two levels above.
    if (CanDropRocks() && IsRockSquare(unit->GetSquare())) {
        return kRockRange;
    }
    // Positive when the building stands higher. An arrow building on level 3 reaches 3 + 2 = 5
    // squares against a unit on level 1; a unit standing higher doesn't shorten the range.
    const int d = HeightOf(GetSquare()) - HeightOf(unit->GetSquare());
    if (d == 1) {
        range += kRangeOneLevelUp;
    } else if (d > 1) {
        range += kRangeTwoLevelsUp;
    }
    return range;
}

CIntRect CChiikiBuildingData::GetDefenceReach() const {
    // Rectangles count cells, five to a square's side, so the farthest reach of 5 squares adds 25
    // cells on each side. It must not be smaller than any result of GetDefenceRange, or
    // IsUnitInRange would reject units that can be hit.
    return GetRect().Inflated(5 * kMaxDefenceRange);
}

bool CChiikiBuildingData::IsUnitInRange(const CUnitData* unit) const {
    // The cheap test first, as most units of the map are out of any reach.
    if (unit == nullptr || !GetDefenceReach().Intersects(unit->GetRect())) {
        return false;
    }
    if (!IsValidData(unit) || GetSoldiers() < 1 ||
        (unit->GetFlags() & (CUnitData::kFlagGarrison | CUnitData::kFlagMission)) != 0) {
        return false;
    }
    // The first test used the widest reach, so the range against this very unit still has to be
    // checked: range 3 widens the rectangle by 15 cells.
    const int range = GetDefenceRange(unit);
    return range > 0 && GetRect().Inflated(5 * range).Intersects(unit->GetRect());
}

bool CChiikiBuildingData::IsGarrisonTargetInRange() const {
    return IsUnitInRange(garrison_.GetOrderSecondUnit());
}

bool CChiikiBuildingData::IsGarrisonSecondTarget(TypedId id) const {
    // Without the first test, a garrison that has no target would match an empty id.
    return id != kNoTypedId && id == garrison_.GetOrderSecondId();
}

void CChiikiBuildingData::ChooseTargetUnit(const CForceData* excluded) {
    ChooseTargetUnit(excluded, CUnitProximity());
}

void CChiikiBuildingData::ChooseTargetUnit(const CForceData* excluded,
                                           const CUnitProximity& nearby) {
    // The old target is dropped first, so every way out without a choice leaves the garrison with
    // none.
    garrison_.SetOrderSecondId(kNoTypedId);
    if (GetSoldiers() < 1) {
        return;
    }
    CUnitList hostile;
    // Sorting puts the unit with the fewest soldiers first, and the loop takes the first one that
    // is allowed. A single unit needs no sorting.
    if (hostile.SelectHostileInRangeOf(this, nearby) > 1) {
        hostile.SortByKey(&CUnitList::KeySoldiers, kSortAscending);
    }
    for (CGameData* record : hostile) {
        const CUnitData* unit = DowncastIfValid<CUnitData>(record);
        // The comparison is with the unit's top force, so excluded has to be a top force itself to
        // have any effect.
        if (unit != nullptr && (excluded == nullptr || unit->GetTopForce() != excluded)) {
            garrison_.SetOrderSecondId(unit->GetTypedId());
            return;
        }
    }
}

bool CChiikiBuildingData::IsRockSquare(const CSquareData* square) const {
    // The flag on the square doesn't tell whose rocks reach it; the building's own list settles
    // that. Testing the flag first spares most searches of the list.
    return IsValidData(square) && (square->GetFlags() & CSquareData::kFlagRocks) != 0 &&
           std::find(rockSquares_.begin(), rockSquares_.end(), square) != rockSquares_.end();
}

// Spreads the rocks outward ring by ring from the building's border. A square is reached only from
// a neighbour in the ring before it that is at least as high, so rocks never roll uphill.
void CChiikiBuildingData::BuildRockSquares() {
    rockSquares_.clear();
    if (!CanDropRocks()) {
        return;
    }
    CIntRect ring;
    GetSquareRect(ring);
    std::vector<CSquareData*> front = BorderSquares(ring);
    if (front.empty()) {
        return;
    }
    // Rounds 0 to 4 make five rings, which agrees with the rock range of 5.
    for (int round = 0; round <= kRockRounds && !front.empty(); ++round) {
        ring = ring.Inflated(1);
        std::vector<CSquareData*> candidates = BorderSquares(ring);
        if (round == 0 && candidates.empty()) {
            return;
        }
        std::vector<CSquareData*> next;
        for (const CSquareData* from : front) {
            // After the first round a swamp holds the rocks where they are.
            if (round > 0 && from->GetTerrainClass() == CSquareData::kSwamp) {
                continue;
            }
            for (auto it = candidates.begin(); it != candidates.end();) {
                CSquareData* c = *it;
                if (c->IsNotHigherThan(from) && c->IsNeighbourOf(from) && c->IsOpenForRocks()) {
                    c->SetFlags(CSquareData::kFlagRocks, true);
                    rockSquares_.push_back(c);
                    next.push_back(c);
                    // A square once reached leaves the candidates, so a second neighbour in the
                    // front can't add it again.
                    it = candidates.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Only squares reached in this round pass the rocks on; if there were none, the loop ends
        // early.
        front = std::move(next);
    }
}

int CChiikiBuildingData::RockRouteTo(CKeldDataList& list, CSquareData* target) {
    // Emptied before the test, so a target outside the rock squares yields 0 and an empty list,
    // not old contents.
    list.RemoveAll();
    if (!IsRockSquare(target)) {
        return 0;
    }
    CRakusekiRouteMapping map(this, target);
    return map.RockRouteSquares(list);
}

void CChiikiBuildingData::BuildTerritory() {
    // Cleared before the kind is tested, so a building that isn't a city ends up with no
    // territory.
    territorySquares_.clear();
    if (!IsCityKind()) {
        return;
    }
    CKeldDataList reached;
    CNekketsuRangeMapping map(this);
    map.GetResultList(reached);
    for (CGameData* record : reached) {
        auto* square = static_cast<CSquareData*>(record);
        square->SetFlags(CSquareData::kFlagTerritory, true);
        territorySquares_.push_back(square);
    }
}

int CChiikiBuildingData::TakeDamage(int n, CUnitData* attacker, bool checkFall) {
    // Half of the loss goes to the reserve: a loss of 100 takes 100 soldiers and adds 50 to the
    // reserve. Both are booked before Fall runs, so it sees the new numbers.
    garrison_.AddReserveSoldiers(muldiv(n, 5, 10), kMaxUnitSoldiers);
    garrison_.SubSoldiers(n);
    return checkFall ? Fall(attacker, false) : 0;
}

int CChiikiBuildingData::DisbandGarrison(bool forced) {
    // Summed up before the counts are set to zero below, as the city is credited with this total:
    // 300 soldiers and 200 in reserve give it 500.
    const int troops = garrison_.GetSoldiers() + garrison_.GetReserveSoldiers();
    // Unless forced, a garrison dissolves only at morale 0; one without any troops never does, and
    // 0 tells the caller that nothing changed.
    if ((!forced && garrison_.GetMorale() != 0) || troops < 1) {
        return 0;
    }
    if (IsPlayerControlled() != 0) {
        WorldMessages().QueueMapMessageInListMode(WorldMessage(kGarrisonDisbandedText, {this}),
                                                  kNewsEntry, GetSquare(), GetTopForce());
    }
    if (IsValidData(city_)) {
        city_->AddConscriptable(troops);
    }
    garrison_.SetSoldiers(0, kMaxUnitSoldiers);
    garrison_.SetReserveSoldiers(0, kMaxUnitSoldiers);
    garrison_.SetMorale(0);
    return 1;
}
