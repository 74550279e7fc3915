// A unit's side, its fighting strength and the formation-weighted combat
// values, and what its officers give it. A garrison's strength is its home
// building's.

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Also the capacity GetTroopCapacity gives a field unit without a valid leader.
constexpr int kGarrisonTroopCapacity = 60000;
// What GetForceByte returns when the unit has no valid top force.
constexpr int kNoForceColour = 50;
// Days in which the officers draw their noble grade once.
constexpr int kSalaryPeriod = 10;

// A missing leader counts as ability 0, so the strength and formation methods can pass GetLeader()
// on without a check of their own.
int LeadershipOf(const CPersonData* leader) {
    return IsValidData(leader) ? leader->GetAbility(0) : 0;
}

// The strength factor of a state: a routed unit fights at 6 tenths, a
// confused one at 8.
int StateFactor(int state) {
    if (state == kUnitRouted) {
        return 6;
    }
    return state == kUnitConfused ? 8 : 10;
}

}  // namespace

// --- Force tests ------------------------------------------------------------------

bool CUnitData::IsHostileForce(const CForceData* force) const {
    return IsValidData(force) && force->IsHostileToRecord(this);
}

// The order of the tests decides: a vacant place is never hostile, not even an obstacle, while an
// occupied obstacle is hostile whoever holds it, the unit's own force included.
bool CUnitData::IsHostilePlace(const CChiikiBuildingData* building) const {
    if (!IsValidData(building) || building->IsVacant()) {
        return false;
    }
    if (building->IsObstacle()) {
        return true;
    }
    return IsHostileForce(building->GetTopForce());
}

// The cast yields null when the top force is not a CForceData, and the validity check in
// IsHostileForce then decides.
bool CUnitData::IsHostileTo(const CGameData* record) const {
    return record != nullptr &&
           IsHostileForce(dynamic_cast<const CForceData*>(record->GetTopForce()));
}

// Compares the direct forces, where IsSameTopForce compares the top ones. The unit's own force
// must be valid, so two records without a force do not count as the same side.
bool CUnitData::IsSameForce(const CGameData* record) const {
    return record != nullptr && IsValidData(force_) && record->GetForce() == force_;
}

bool CUnitData::IsSameTopForce(const CGameData* record) const {
    const CForceData* top = GetTopForce();
    return record != nullptr && IsValidData(top) && record->GetTopForce() == top;
}

CPersonData* CUnitData::GetForceRuler() const {
    const CForceData* top = GetTopForce();
    return IsValidData(top) ? top->GetRuler() : nullptr;
}

// --- Combat values ------------------------------------------------------------------

int CUnitData::GetStrength(int mode) const {
    // The garrison test comes before the order test, so a garrison has its building's strength
    // whether or not it holds a military order; without a home it has 0.
    if (IsGarrison()) {
        return home_ != nullptr ? home_->GetStrength(mode) : 0;
    }
    if (!HasMilitaryOrder()) {
        return 0;
    }
    // The state factor is in tenths, so a confused unit enters with 8 of 10.
    return Damage(LeadershipOf(GetLeader()), soldiers_, StateFactor(state_), morale_, mode);
}

// Strength weighted by the number of soldiers: strength 60 with 2500 soldiers gives 1500. The
// floor of 1 holds even where GetStrength is 0.
int CUnitData::GetTotalStrength(int mode) const {
    return max(1, muldiv(GetStrength(mode), GetSoldiers(), 100));
}

// A null formation stands for the current one; passing another lets a caller weigh it without
// changing the unit. A garrison ignores the argument and answers from its home.
int CUnitData::GetFormationValueA(const CJinkeiData* formation) const {
    if (IsGarrison()) {
        return home_ != nullptr ? home_->GetFormationValueA() : 0;
    }
    return FormationValueA(GetStrength(1),
                           formation != nullptr ? formation : GetCurrentFormation());
}

int CUnitData::GetFormationValueB(const CJinkeiData* formation) const {
    if (IsGarrison()) {
        return 0;
    }
    return FormationValueB(GetStrength(1),
                           formation != nullptr ? formation : GetCurrentFormation());
}

// Unlike the other three values this one does not go through GetStrength, so morale, state and the
// lack of a military order do not lower it here.
int CUnitData::GetFormationValueC(const CJinkeiData* formation) const {
    if (IsGarrison()) {
        return 0;
    }
    return FormationValueC(formation != nullptr ? formation : GetCurrentFormation(), soldiers_,
                           LeadershipOf(GetLeader()));
}

int CUnitData::GetFormationValueD(const CJinkeiData* formation) const {
    if (IsGarrison()) {
        return home_ != nullptr ? home_->GetFormationValueD() : 0;
    }
    return FormationValueD(GetStrength(1),
                           formation != nullptr ? formation : GetCurrentFormation());
}

// --- What the officers give the unit ----------------------------------------------------

int CUnitData::GetTroopCapacity() const {
    // Tested before the garrison and leader cases, so a mission unit has no capacity whoever leads
    // it.
    if ((flags_ & kFlagMission) != 0) {
        return 0;
    }
    if (IsGarrison()) {
        return kGarrisonTroopCapacity;
    }
    const CPersonData* leader = GetLeader();
    return IsValidData(leader) ? leader->GetRankOrderValue() : kGarrisonTroopCapacity;
}

// Returns -1 for no emblem. A garrison shows its top force's emblem value and falls back on the
// ruler's own when that is -1; a field unit shows its leader's.
int CUnitData::GetEmblem() const {
    if (IsGarrison()) {
        const CForceData* top = GetTopForce();
        if (!IsValidData(top)) {
            return -1;
        }
        const int titleEmblem = top->GetEmblemValue();
        if (titleEmblem != -1) {
            return titleEmblem;
        }
        const CPersonData* ruler = top->GetRuler();
        return IsValidData(ruler) ? ruler->GetEmblem() : -1;
    }
    const CPersonData* leader = GetLeader();
    if (!IsValidData(leader)) {
        return -1;
    }
    // A ruler leading in the field gives 0, not his own emblem, so 0 must not be read as missing.
    return leader->GetStatus() == kStatusRuler ? 0 : leader->GetEmblem();
}

int CUnitData::GetForceByte() const {
    const CForceData* top = GetTopForce();
    return IsValidData(top) ? top->GetColour() : kNoForceColour;
}

// The two Knowing methods ask whether an officer knows the tactic; the two With methods ask
// whether it is his own tactic. One valid officer is enough.
bool CUnitData::HasOfficerKnowingTactic(const CHeihouData* tactic) const {
    if (!IsValidData(tactic)) {
        return false;
    }
    for (const CPersonData* officer : officers_) {
        if (IsValidData(officer) && officer->KnowsTacticOf(tactic)) {
            return true;
        }
    }
    return false;
}

bool CUnitData::HasOfficerKnowingTacticIndex(int index) const {
    if (index < 0 || index >= kHeihouCount) {
        return false;
    }
    for (const CPersonData* officer : officers_) {
        if (IsValidData(officer) && officer->KnowsTactic(index)) {
            return true;
        }
    }
    return false;
}

bool CUnitData::HasOfficerWithTactic(const CHeihouData* tactic) const {
    return IsValidData(tactic) && HasOfficerWithTacticIndex(tactic->GetIndex());
}

bool CUnitData::HasOfficerWithTacticIndex(int index) const {
    // Without the range check an index outside the table could match an officer whose own index
    // holds the same value.
    if (index < 0 || index >= kHeihouCount) {
        return false;
    }
    for (const CPersonData* officer : officers_) {
        if (IsValidData(officer) && officer->GetOwnTacticIndex() == index) {
            return true;
        }
    }
    return false;
}

int CUnitData::FoodConsumption(int days) const {
    const int troops = soldiers_ + reserveSoldiers_;
    // Both rates round up to a whole unit per day before the days are multiplied in. A garrison of
    // 501 eats 2 a day; in the field 333 men eat 1 and 334 eat 2. For 5000 men that is 10 in a
    // garrison and 15 in the field.
    const int perDay = IsGarrison() ? (troops + 499) / 500 : (troops + 333) * 3 / 1000;
    return days * perDay;
}

int CUnitData::OfficerUpkeep(int days) const {
    int grades = 0;
    for (const CPersonData* officer : officers_) {
        if (IsValidData(officer)) {
            grades += officer->GetSalaryValue();
        }
    }
    // The grades are summed first and scaled once, so rounding does not add up per officer: grades
    // of 40 over 5 days cost 20.
    return muldiv(grades, days, kSalaryPeriod);
}

namespace {

// Keeps the officers' order and leaves out null entries. The list holds the same person pointers,
// so the best officer found in it is the unit's own record, not a copy.
CPersonList OfficerList(const std::vector<CPersonData*>& officers) {
    CPersonList list;
    for (CPersonData* officer : officers) {
        if (officer != nullptr) {
            list.AddTail(officer);
        }
    }
    return list;
}

}  // namespace

CPersonData* CUnitData::GetBestOfficerA(int* value, int which, int mode) const {
    return OfficerList(officers_).FindBestByAbility(value, which, mode != 0);
}

CPersonData* CUnitData::GetBestOfficerB(int* value, int which, int mode) const {
    return OfficerList(officers_).FindBestByCategory(value, which, mode != 0);
}
