// What acts between forces and what a force applies to itself as a realm:
// relation bytes and bands, hostility, alliances, coalitions, shared areas
// and the standing.
#include <algorithm>
#include <bitset>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Keeps the relation between two realms as one value written to both sides, and derives bands and
// hostility from it. Hostility is decided by exemptions first, namely same ruler, coalition and
// alliance, and only then by the relation value. An alliance is recorded through ally_, so the
// queries look at both top forces and the side whose pointer matches is treated as the holder.
// Standing is recomputed from its parts and clamped, not adjusted step by step.
constexpr int kMaxRelation = 100;

constexpr uint32_t kAllianceFulfilled = 9741;
constexpr uint32_t kStandingRoseForAlliance = 9742;
constexpr int kFulfilledAllianceStanding = 10;
// Also the lower edge of relation band 2, so bands 0 and 1 are exactly the values under the limit.
constexpr int kHostileBelow = 40;
constexpr int kRelationBandWidth = 20;
// One past the highest real band, 4.
constexpr int kNoBand = 5;
constexpr int kMaxStanding = 1000;
constexpr int kStandingBonus = 100;
// The item whose holder's realm gains standing.
constexpr int kStandingItem = 79;

}  // namespace

// --- Relation bytes ---------------------------------------------------------------

int CForceData::AddRelationByte(int forceIndex, int n) {
    // An index out of range changes nothing and returns 0, which a caller can't tell from a real
    // relation of 0.
    if (forceIndex < 0 || forceIndex >= kForceCount) {
        return 0;
    }
    SetRelationByte(forceIndex, limadd(GetRelationByte(forceIndex), n, kMaxRelation));
    return GetRelationByte(forceIndex);
}

int CForceData::SubRelationByte(int forceIndex, int n) {
    if (forceIndex < 0 || forceIndex >= kForceCount) {
        return 0;
    }
    SetRelationByte(forceIndex, limsub(GetRelationByte(forceIndex), n));
    return GetRelationByte(forceIndex);
}

// Resolves other to its top force, but reads the byte through this force as it stands. An invalid
// other gives 0, the same as the worst relation.
int CForceData::GetRelationWith(const CForceData* other) const {
    return IsValidData(other) ? GetRelationByte(other->GetTopForceIndex()) : 0;
}

void CForceData::SetRelationBoth(CForceData* other, int value) {
    if (!IsValidData(other)) {
        return;
    }
    SetRelationByte(other->GetTopForceIndex(), value);
    other->SetRelationByte(GetTopForceIndex(), value);
}

// The sum starts from this side's byte and the result is copied to the other side, so a differing
// value there is overwritten and the two sides end up equal.
int CForceData::AddRelationWith(CForceData* other, int n) {
    if (!IsValidData(other)) {
        return 0;
    }
    const int value = AddRelationByte(other->GetTopForceIndex(), n);
    other->SetRelationByte(GetTopForceIndex(), value);
    return value;
}

// Mirrors AddRelationWith: this side's byte is the base and both sides receive the result.
int CForceData::SubRelationWith(CForceData* other, int n) {
    if (!IsValidData(other)) {
        return 0;
    }
    const int value = SubRelationByte(other->GetTopForceIndex(), n);
    other->SetRelationByte(GetTopForceIndex(), value);
    return value;
}

int CForceData::RelationBand(int value) {
    if (value < 0 || value > kMaxRelation) {
        return kNoBand;
    }
    // 39 gives band 1, 40 gives band 2 and 80 gives band 4. The cap matters for 100 alone, which
    // would otherwise divide to 5 and read as kNoBand.
    return std::min(value / kRelationBandWidth, 4);
}

int CForceData::GetRelationBandWith(const CForceData* other) const {
    // Validity is tested here because GetRelationWith would return 0 for an invalid force, and
    // that would pass for band 0.
    return IsValidData(other) ? RelationBand(GetRelationWith(other)) : kNoBand;
}

const char* CForceData::RelationNameText(const CForceData* other) const {
    return GetRelationName(GetRelationBandWith(other));
}

// --- Hostility and alliances -----------------------------------------------------

bool CForceData::IsHostileTo(const CForceData* other) const {
    if (!IsValidData(other) || HasSameRuler(other)) {
        return false;
    }
    // Membership on both sides is enough; the relation value is not consulted.
    if (IsInCoalition() && other->IsInCoalition()) {
        return false;
    }
    if (IsAlliedWith(other)) {
        return false;
    }
    // A relation of 39 is hostile and 40 is not.
    return GetRelationWith(other) < kHostileBelow;
}

bool CForceData::IsHostileToPlace(const CChiikiBuildingData* building) const {
    if (!IsValidData(building) || building->IsVacant()) {
        return false;
    }
    // An obstacle that is not vacant counts as hostile whoever it belongs to, so this comes before
    // the test of its top force.
    if (building->IsObstacle()) {
        return true;
    }
    return IsHostileTo(building->GetTopForce());
}

bool CForceData::IsHostileToRecord(const CGameData* record) const {
    if (!IsValidData(record)) {
        return false;
    }
    // The cast gives null when the top force is not a CForceData, and IsHostileTo tests validity
    // before using its argument.
    return IsHostileTo(dynamic_cast<const CForceData*>(record->GetTopForce()));
}

bool CForceData::IsAlliedWith(const CForceData* other) const {
    if (!IsValidData(other)) {
        return false;
    }
    const CForceData* top = Top();
    const CForceData* otherTop = other->GetTopForce();
    // The pointer may be set on one side only, so both directions are compared.
    return top->ally_ == otherTop || otherTop->ally_ == top;
}

// Sets holder to the realm whose ally_ points at the other, trying this side first. On false both
// outputs are left untouched. The caller must have checked other, which is used here without a
// test.
bool CForceData::AllianceSides(CForceData* other, CForceData*& holder, CForceData*& partner) const {
    CForceData* top = Top();
    CForceData* otherTop = other->GetTopForce();
    if (top->ally_ == otherTop) {
        holder = top;
        partner = otherTop;
        return true;
    }
    if (otherTop->ally_ == top) {
        holder = otherTop;
        partner = top;
        return true;
    }
    return false;
}

void CForceData::FulfilAlliance(CForceData* other) {
    if (!IsValidData(other)) {
        return;
    }
    CForceData* holder = nullptr;
    CForceData* partner = nullptr;
    if (!AllianceSides(other, holder, partner)) {
        return;
    }
    CSquareData* square = holder->GetRulerHomeSquare();
    // The player may be on either side; the holder is preferred as the side the message is filed
    // under.
    if (holder->IsPlayerForce() != 0 || partner->IsPlayerForce() != 0) {
        CForceData* playerSide = holder->IsPlayerForce() != 0 ? holder : partner;
        WorldMessages().QueueMapMessageInListMode(
            {kAllianceFulfilled, {holder->GetRuler(), partner->GetRuler()}}, kNewsEntry, square,
            playerSide);
    }
    // Kept to tell whether the gain of 10 took effect. If the base standing did not rise, no news
    // of it is queued. The partner gains nothing here.
    const int before = holder->standingBase_;
    if (holder->AddBaseStanding(kFulfilledAllianceStanding) > before &&
        holder->IsPlayerForce() != 0) {
        WorldMessages().QueueMapMessageInListMode({kStandingRoseForAlliance, {holder->GetRuler()}},
                                                  kNoticeEntry, square, holder);
    }
    holder->ClearAlliance();
    RepositionAllUnits();
}

std::string CForceData::AllianceTargetText() const {
    // A building takes precedence over a unit; with neither, the text is empty.
    if (const CChiikiBuildingData* building = GetAllianceBuilding()) {
        return building->NameWithTypeText();
    }
    const CUnitData* unit = GetAllianceTargetUnit();
    return IsValidData(unit) ? unit->NameText() : std::string();
}

// --- Neighbourhood ---------------------------------------------------------------

bool CForceData::SharesAreaWith(const CForceData* other) const {
    if (!IsValidData(other) || HasSameRuler(other)) {
        return false;
    }
    std::bitset<kAreaCount> mine;
    std::bitset<kAreaCount> theirs;
    for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (!IsValidData(building)) {
            continue;
        }
        const int area = building->GetAreaIndex();
        // Needed because std::bitset throws on a position outside its size.
        if (area < 0 || area >= kAreaCount) {
            continue;
        }
        if (IsRulerOf(building)) {
            if (theirs.test(area)) {
                return true;
            }
            mine.set(area);
        } else if (other->IsRulerOf(building)) {
            if (mine.test(area)) {
                return true;
            }
            theirs.set(area);
        }
    }
    return false;
}

// --- Standing ------------------------------------------------------------------------

int CForceData::RecalcStanding(bool store) {
    int value = GetBaseStanding() + GetRulerCityStanding();
    if (RulerHoldsItem79()) {
        value += kStandingBonus;
    }
    if (HoldsKeyPersonsCity()) {
        value += kStandingBonus;
    }
    value = std::clamp(value, 0, kMaxStanding);
    if (store) {
        SetStanding(value);
    }
    return value;
}

bool CForceData::HoldsKeyPersonsCity() const {
    const CCityData* city = GetKeyPersonsStationedCity();
    return IsValidData(city) && IsRulerOf(city);
}

bool CForceData::RulerHoldsItem79() const {
    const CPersonData* ruler = GetRuler();
    return IsValidData(ruler) && ruler->HasItemIndex(kStandingItem);
}

bool CForceData::IsTopRankOrKeyCity() const {
    // Index 0 is sufficient by itself; the city is looked at only for other indexes.
    return GetKanshakuIndex() == 0 || HoldsKeyPersonsCity();
}

// True only for a valid ruler for whom IsFamilyLiu holds.
bool CForceData::RulerFamilyIs() const {
    const CPersonData* ruler = GetRuler();
    return IsValidData(ruler) && ruler->IsFamilyLiu();
}

void CForceData::RewardLoyaltyByRank() {
    const int value = GetKanshakuValue();
    // A value of zero or less gives no reward, and loyalty is not lowered for it.
    if (value < 1) {
        return;
    }
    CKeldDataList persons;
    CollectRulerPersons(persons);
    for (CGameData* record : persons) {
        CPersonData* person = static_cast<CPersonData*>(record);
        // The ruler is in the collected list too and is left out of the reward.
        if (person->GetStatus() != CPersonData::kStatusRuler) {
            person->AddLoyaltyTo(value, nullptr);
        }
    }
}
