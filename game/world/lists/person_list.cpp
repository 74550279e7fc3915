/*
 * Answers questions about persons by building lists of CPersonData records. A caller pairs a
 * predicate or key function with a matching ListContext. A selection walks the person table or the
 * garrisons of buildings, and Passes stores each candidate in query.item before calling the
 * predicate, which reads it back through Person. Extra parameters travel in structs derived from
 * ListContext, and nothing checks at run time that the struct suits the function, so the caller
 * must match them. Selections with an append flag clear the list first unless it is set, so
 * several can be chained into one list.
 */
#include "game/world/lists/person_list.h"

#include <cstdint>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

using PersonVector = std::vector<CPersonData*>;

// Both ends belong to the block: 650 and 699 are inside it, 649 and 700 are not.
constexpr int kFirstReserved = 650;
constexpr int kLastReserved = 699;
constexpr int kLastRegistered = 799;
constexpr int kAgeOfService = 14;
// Takes the place of the title-based rank in KeyRankOrder. That rank is kShakuiCount for index 0,
// so this value has to stay above kShakuiCount for a ruler to sort over every title holder.
constexpr int kRulerRankOrder = 78;
// Must exceed every key built from ability * 1000 + index. Ability 199 with index 799 gives
// 199799, still below it, but an ability of 200 would reach it.
constexpr int kRulerFirstKey = 200000;
// Person parameters.
constexpr int kFirstAbilityCode = 27;
// First of nine codes that lie two apart; FindBestByCategory does the stepping.
constexpr int kFirstCategoryCode = 98;

// Gives null when the item is not a valid person record, so each caller tests the result and turns
// null into "no match" or a key of 0.
CPersonData* Person(ListContext* context) {
    return DowncastIfValid<CPersonData>(context->item);
}

// The context must really be a ListQueryRef, because the cast is unchecked. The referenced record
// itself is checked: one of another type than T comes back as null.
template <class T>
T* Ref(ListContext* context) {
    return DowncastIfValid<T>(static_cast<ListQueryRef*>(context)->ref);
}

// Only for predicates whose caller passes a ListValueQuery; any other context would be read as if
// it had that layout.
int Value(ListContext* context) {
    return static_cast<ListValueQuery*>(context)->value;
}

// Both bounds are inclusive: lo 70 and hi 80 accept 70 and 80. If lo is greater than hi, nothing
// matches. The context has to be a ListQuery.
int InRange(ListContext* context, int v) {
    const auto* query = static_cast<ListQuery*>(context);
    return query->lo <= v && v <= query->hi ? 1 : 0;
}

int StatusIs(ListContext* context, int status) {
    const CPersonData* person = Person(context);
    return person != nullptr && person->GetStatus() == status;
}

bool IsInReservedBlock(int number) {
    return number >= kFirstReserved && number <= kLastReserved;
}

// Empty slots inside the registered range do not count, so the number alone is not enough to tell
// that a registered person exists.
bool IsRegisteredInUseOf(const CPersonData& person) {
    const int n = person.GetIndex();
    return n >= kFirstRegisteredPerson && n <= kLastRegistered && !person.IsEmpty();
}

// An invalid person never matches, even when the range includes 0. This differs from Ability,
// where such a person yields the value 0.
int AbilityInRange(ListContext* context, int k) {
    const CPersonData* person = Person(context);
    return person != nullptr ? InRange(context, person->GetAbility(k)) : 0;
}

int Ability(ListContext* context, int k) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->GetAbility(k) : 0;
}

// Packs ability and index into one key, so that ability decides and the index only breaks ties:
// ability 80 at index 12 gives 80012, which beats ability 79 at index 700 with 79700. Between
// equal abilities the higher index gets the larger key. This needs indices below 1000.
int AbilityRulerFirst(ListContext* context, int k) {
    const CPersonData* person = Person(context);
    if (person == nullptr) {
        return 0;
    }
    // All rulers share one key whatever their ability, so they tie with each other and the index
    // plays no part.
    if (person->GetStatus() == kStatusRuler) {
        return kRulerFirstKey;
    }
    return person->GetAbility(k) * 1000 + person->GetIndex();
}

// Goes through the person's home building, so a person without one has no city and the city
// predicates reject them.
const CCityData* LocationCity(const CPersonData& person) {
    const CChiikiBuildingData* home = person.GetLocationHome();
    return home != nullptr ? home->GetCity() : nullptr;
}

// Only says that both forces are in a coalition; validity is tested first because the membership
// calls dereference the pointers.
bool BothInCoalition(const CForceData* a, const CForceData* b) {
    return IsValidData(a) && IsValidData(b) && a->IsInCoalition() && b->IsInCoalition();
}

// Every regional building of the force's ruler, in table order.
void AppendRulerBuildings(CKeldDataList& buildings, const CForceData* force) {
    // An invalid force adds nothing and leaves what is already in the list, so callers can loop
    // over several forces with one shared list.
    if (!IsValidData(force)) {
        return;
    }
    for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (IsValidData(building) && building->IsOfForceRuler(force)) {
            buildings.AddTail(building);
        }
    }
}

// A null predicate accepts every record. Otherwise the result must be above zero, so a negative
// return rejects just as 0 does. The query is changed: its item still points to the last tested
// record after the walk.
bool Passes(ListPredicate predicate, ListContext& query, CGameData* record) {
    if (predicate == nullptr) {
        return true;
    }
    query.item = record;
    return predicate(&query) > 0;
}

}  // namespace

// Hands the base list a type check for CPersonData.
CPersonList::CPersonList() : CKeldDataList(&IsRecordOf<CPersonData>) {}

// Together with GetTableSize this describes the person table to walk: indices run from 0 to
// kPersonCount - 1.
CGameData* CPersonList::GetTableRecord(int i) const {
    return GetPersonData(i);
}

int CPersonList::GetTableSize() const {
    return kPersonCount;
}

// --- Predicates ------------------------------------------------------------------

int CPersonList::TestStatus(ListContext* context) {
    // Here lo and hi are not a range: lo is reinterpreted as an unsigned bit mask and hi goes
    // along as the second argument of TestStatusMask.
    const CPersonData* person = Person(context);
    const auto* query = static_cast<ListQuery*>(context);
    return person != nullptr && person->TestStatusMask(static_cast<uint32_t>(query->lo), query->hi);
}

int CPersonList::IsRuler(ListContext* context) {
    return StatusIs(context, kStatusRuler);
}

int CPersonList::IsOrdinaryOfficer(ListContext* context) {
    return StatusIs(context, kStatusOfficer);
}

int CPersonList::IsCaptive(ListContext* context) {
    return StatusIs(context, kStatusCaptive);
}

int CPersonList::IsFree(ListContext* context) {
    return StatusIs(context, kStatusFree);
}

int CPersonList::IsUnknown(ListContext* context) {
    return StatusIs(context, kStatusUndiscovered);
}

int CPersonList::IsStandby(ListContext* context) {
    return StatusIs(context, kStatusWaiting);
}

int CPersonList::IsServing(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && person->IsServing();
}

// The tactic index must lead to a valid record before it is compared, so a person with no real
// tactic does not match even if the query value equals the stored index.
int CPersonList::HasOwnTactic(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && IsValidData(GetHeihouData(person->GetOwnTacticIndex())) &&
           person->GetOwnTacticIndex() == Value(context);
}

int CPersonList::IsRegisteredInUse(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && IsRegisteredInUseOf(*person);
}

// Dead and waiting persons pass as well, since only rulers and those under service age are left
// out. IsRegisteredRetired and IsRegisteredPlaced split this group by status, so a change to the
// shared conditions belongs in all three.
int CPersonList::IsRegisteredActive(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && IsRegisteredInUseOf(*person) &&
           person->GetStatus() != kStatusRuler && person->IsOfServiceAge();
}

int CPersonList::IsRegisteredRetired(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && IsRegisteredInUseOf(*person) &&
           (person->GetStatus() == kStatusWaiting || person->GetStatus() == kStatusDead) &&
           person->IsOfServiceAge();
}

// The counterpart of IsRegisteredRetired: a person who is waiting or dead fails here and can pass
// there.
int CPersonList::IsRegisteredPlaced(ListContext* context) {
    const CPersonData* person = Person(context);
    if (person == nullptr || !IsRegisteredInUseOf(*person)) {
        return 0;
    }
    const int status = person->GetStatus();
    return status != kStatusRuler && status != kStatusWaiting && status != kStatusDead &&
           person->IsOfServiceAge();
}

int CPersonList::IsInjuredAlive(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && !person->IsEmpty() && person->GetStatus() != kStatusDead &&
           person->GetHealthClass() != 0;
}

// The year is taken from hi and lo is not read. A person born in 180 reaches 194 with the 14 years
// added, so they pass for year 194 and fail for 193. Reserved numbers fail in any year.
int CPersonList::IsOfAgeInYear(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr &&
           person->GetBirthYear() + kAgeOfService <= static_cast<ListQuery*>(context)->hi &&
           !IsInReservedBlock(person->GetIndex());
}

int CPersonList::IsOutsideReservedBlock(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && !IsInReservedBlock(person->GetIndex());
}

// The four ability predicates differ only in the index given to AbilityInRange: 0 leadership, 1
// war, 2 intelligence, 3 politics. The key functions and FindBestByAbility use the same order, so
// it has to change everywhere at once.
int CPersonList::LeadershipInRange(ListContext* context) {
    return AbilityInRange(context, 0);
}

int CPersonList::WarInRange(ListContext* context) {
    return AbilityInRange(context, 1);
}

int CPersonList::IntelligenceInRange(ListContext* context) {
    return AbilityInRange(context, 2);
}

int CPersonList::PoliticsInRange(ListContext* context) {
    return AbilityInRange(context, 3);
}

int CPersonList::LoyaltyInRange(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? InRange(context, person->GetLoyalty()) : 0;
}

int CPersonList::InjuryInRange(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? InRange(context, person->GetInjury()) : 0;
}

int CPersonList::HonourInRange(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? InRange(context, person->GetHonour()) : 0;
}

int CPersonList::PersonalityInRange(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? InRange(context, person->GetPersonality()) : 0;
}

int CPersonList::BelongsToForce(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && person->BelongsToForce(Ref<CForceData>(context));
}

// Compares the person's own force by pointer, so a person in another force under the same ruler
// does not match.
int CPersonList::IsDirectlyOfForce(ListContext* context) {
    const CPersonData* person = Person(context);
    const CForceData* ref = Ref<CForceData>(context);
    return person != nullptr && ref != nullptr && person->GetForce() == ref;
}

// Matches on the home top force alone and does not read the status.
int CPersonList::IsCaptiveOf(ListContext* context) {
    const CPersonData* person = Person(context);
    const CForceData* ref = Ref<CForceData>(context);
    return person != nullptr && ref != nullptr && person->GetHomeTopForce() == ref;
}

// Both the person and the city must be valid before comparing. Without the null test on the city,
// a null reference would match every serving person whose LocationCity is null.
int CPersonList::IsServingInCity(ListContext* context) {
    const CPersonData* person = Person(context);
    const CCityData* ref = Ref<CCityData>(context);
    return person != nullptr && ref != nullptr && person->IsServing() &&
           LocationCity(*person) == ref;
}

int CPersonList::IsFreeInCity(ListContext* context) {
    const CPersonData* person = Person(context);
    const CCityData* ref = Ref<CCityData>(context);
    return person != nullptr && ref != nullptr && person->GetStatus() == kStatusFree &&
           LocationCity(*person) == ref;
}

// Compares the home building, not the unit the person is in; SelectPersonsLocatedAt does the
// latter.
int CPersonList::IsBasedAt(ListContext* context) {
    const CPersonData* person = Person(context);
    const CChiikiBuildingData* ref = Ref<CChiikiBuildingData>(context);
    return person != nullptr && ref != nullptr && person->GetLocationHome() == ref;
}

int CPersonList::IsInSameBondGroupAs(ListContext* context) {
    const CPersonData* person = Person(context);
    const CPersonData* ref = Ref<CPersonData>(context);
    return person != nullptr && person->IsInSameBondGroup(ref);
}

int CPersonList::KnowsTacticIndex(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && person->KnowsTactic(Value(context));
}

// Idleness is judged by the unit, not the person: a mission flag or a military order on it
// disqualifies everyone in it. A person without a unit fails too, and IsNotAway inherits that.
int CPersonList::IsIdleInUnit(ListContext* context) {
    const CPersonData* person = Person(context);
    if (person == nullptr || person->GetLocation() == nullptr) {
        return 0;
    }
    const CUnitData* unit = person->GetLocation();
    return (unit->GetFlags() & CUnitData::kFlagMission) == 0 && !unit->HasMilitaryOrder();
}

// All three conditions must hold. A countdown that has run to zero or below counts as over, while
// any injury other than 0 disqualifies.
int CPersonList::IsFitForDuty(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && person->GetCountdown() <= 0 && person->GetInjury() == 0 &&
           (person->GetFlags() & CPersonData::kFlagActed) == 0;
}

int CPersonList::IsFlag12Clear(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && (person->GetFlags() & CPersonData::kFlagActed) == 0;
}

int CPersonList::IsFlag14Clear(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr && (person->GetFlags() & CPersonData::kFlagRewarded) == 0;
}

// The force must control the person in one of two ways: as ruler over a serving officer, or as
// ruler over the building where a captive is held. Someone who carries no items is rejected first.
int CPersonList::IsConfiscationTarget(ListContext* context) {
    const CPersonData* person = Person(context);
    const CForceData* ref = Ref<CForceData>(context);
    if (person == nullptr || ref == nullptr || person->Items().empty()) {
        return 0;
    }
    if (person->IsServing() && person->GetStatus() != kStatusRuler) {
        return ref->IsRulerOf(person);
    }
    // A serving ruler also falls through to here and fails, because their status is not captive.
    return person->GetStatus() == kStatusCaptive && ref->IsRulerOf(person->GetLocationHome());
}

// Decides by status in three branches: serving persons by diplomacy, free persons by who controls
// their home and city, captives by who holds them. Any other status is refused.
int CPersonList::IsRecruitTarget(ListContext* context) {
    const CPersonData* person = Person(context);
    const CForceData* ref = Ref<CForceData>(context);
    if (person == nullptr || ref == nullptr) {
        return 0;
    }
    if (person->IsServing()) {
        const CForceData* top = person->GetTopForce();
        // An officer whose information is hidden cannot be recruited, nor can one under the same
        // ruler, within the shared coalition or in an allied force. The validity test must stay
        // before top->IsInCoalition(), which dereferences top.
        if (person->IsInfoHidden() != 0 || ref->HasSameRuler(top) ||
            (ref->IsInCoalition() && IsValidData(top) && top->IsInCoalition()) ||
            ref->IsAlliedWith(top)) {
            return 0;
        }
        return person->GetStatus() != kStatusRuler;
    }
    const CChiikiBuildingData* home = person->GetLocationHome();
    if (person->GetStatus() == kStatusFree) {
        const CForceData* owner = home != nullptr ? home->GetForce() : nullptr;
        // A free person in a home owned under the same ruler is accepted at once. Another owner's
        // home blocks recruitment unless it is vacant, in which case the city decides below. A
        // valid owner implies that home is not null.
        if (IsValidData(owner)) {
            if (ref->HasSameRuler(owner)) {
                return 1;
            }
            if (!home->IsVacant()) {
                return 0;
            }
        }
        const CCityData* city = home != nullptr ? home->GetCity() : nullptr;
        if (IsValidData(city) && city->IsOfForceRuler(ref)) {
            return 1;
        }
        // The condition groups as (city valid and its top force valid) ? 0 : 1. A city governed by
        // someone else therefore refuses, while an ungoverned city, or no city at all, allows
        // recruitment.
        return IsValidData(city) && IsValidData(city->GetTopForce()) ? 0 : 1;
    }
    if (person->GetStatus() == kStatusCaptive) {
        return IsValidData(home) && home->IsOfForceRuler(ref);
    }
    return 0;
}

// Close to the serving branch of IsRecruitTarget, but it also requires a loyalty above 0. Free
// persons and captives never pass.
int CPersonList::IsForeignOfficer(ListContext* context) {
    const CPersonData* person = Person(context);
    const CForceData* ref = Ref<CForceData>(context);
    if (person == nullptr || ref == nullptr || !person->IsServing() ||
        person->GetStatus() == kStatusRuler || person->IsInfoHidden() != 0 ||
        person->GetLoyalty() <= 0) {
        return 0;
    }
    const CForceData* top = person->GetTopForce();
    return !ref->HasSameRuler(top) && !BothInCoalition(top, ref) && !ref->IsAlliedWith(top);
}

int CPersonList::IsConfiscatable(ListContext* context) {
    return IsConfiscationTarget(context);
}

int CPersonList::IsNotAway(ListContext* context) {
    return IsIdleInUnit(context);
}

int CPersonList::IsNotRewarded(ListContext* context) {
    return IsFlag14Clear(context);
}

// --- Keys ------------------------------------------------------------------------------

int CPersonList::KeyTravelDays(ListContext* context) {
    const CPersonData* person = Person(context);
    if (person == nullptr) {
        return 0;
    }
    CIntPoint where;
    person->GetCentre(where);
    return TravelDays(static_cast<ListQueryPoint*>(context)->point, where);
}

int CPersonList::KeyLeadership(ListContext* context) {
    return Ability(context, 0);
}

int CPersonList::KeyWar(ListContext* context) {
    return Ability(context, 1);
}

int CPersonList::KeyIntelligence(ListContext* context) {
    return Ability(context, 2);
}

int CPersonList::KeyPolitics(ListContext* context) {
    return Ability(context, 3);
}

int CPersonList::KeyAbilitySum(ListContext* context) {
    return Ability(context, 0) + Ability(context, 1) + Ability(context, 2) + Ability(context, 3);
}

int CPersonList::KeyAge(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->GetAge() : 0;
}

// The key is the salary value, not the title index that KeyRankOrder works with.
int CPersonList::KeyNobleGrade(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->GetSalaryValue() : 0;
}

// Ranks by title, then by index. A lower title index gives a higher rank r, and a person without a
// valid title has r = 0. Subtracting the index lets the lower one win ties: at r = 5, index 10
// gives 4990 + kPersonCount and index 11 gives 4989 + kPersonCount. Adding kPersonCount keeps the
// key positive at r = 0.
int CPersonList::KeyRankOrder(ListContext* context) {
    const CPersonData* person = Person(context);
    if (person == nullptr) {
        return 0;
    }
    int r = 0;
    if (person->GetStatus() == kStatusRuler) {
        r = kRulerRankOrder;
    } else if (IsValidData(person->GetShakui())) {
        r = kShakuiCount - person->GetShakuiIndex();
    }
    return r * 1000 - person->GetIndex() + kPersonCount;
}

int CPersonList::KeyLoyalty(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->GetLoyalty() : 0;
}

int CPersonList::KeyUnitRow(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->GetUnitRow() : 0;
}

int CPersonList::KeyAffinityDistance(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->AffinityDistance(Ref<CPersonData>(context)) : 0;
}

int CPersonList::KeyPrecedence(ListContext* context) {
    const CPersonData* person = Person(context);
    return person != nullptr ? person->GetCommandRankKey() : 0;
}

int CPersonList::KeyLeadershipRulerFirst(ListContext* context) {
    return AbilityRulerFirst(context, 0);
}

int CPersonList::KeyWarRulerFirst(ListContext* context) {
    return AbilityRulerFirst(context, 1);
}

int CPersonList::KeyIntelligenceRulerFirst(ListContext* context) {
    return AbilityRulerFirst(context, 2);
}

int CPersonList::KeyPoliticsRulerFirst(ListContext* context) {
    return AbilityRulerFirst(context, 3);
}

// Three levels in one number: serving status, then loyalty, then title. A serving person with
// loyalty 90 gets 1090000 plus the title part, against 90000 plus it for one not serving. Loyalty
// must stay below 1000 and the title part within its thousand, or a lower level would spill into
// the one above.
int CPersonList::KeyServiceLoyalty(ListContext* context) {
    const CPersonData* person = Person(context);
    if (person == nullptr) {
        return 0;
    }
    return (person->IsServing() ? 1000000 : 0) + person->GetLoyalty() * 1000 + kShakuiCount -
           person->GetShakuiIndex();
}

// Valid classes are 0 to 3; others return 0 without a walk. List entries that are not valid
// persons are skipped.
int CPersonList::CountOwnTacticClass(int tacticClass) const {
    if (tacticClass < 0 || tacticClass > 3) {
        return 0;
    }
    int n = 0;
    for (const CGameData* record : *this) {
        const CPersonData* person = DowncastIfValid<CPersonData>(record);
        if (person != nullptr && person->GetOwnTacticClass() == tacticClass) {
            ++n;
        }
    }
    return n;
}

// --- Selections -------------------------------------------------------------------------

template <class Where>
int CPersonList::SelectPlaced(ListPredicate predicate, ListContext& query, bool append,
                              Where where) {
    // Shared walk of the table selections. Results come in table order, and the returned count
    // covers the whole list, including elements kept by append.
    if (!append) {
        RemoveAll();
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // Relies on the numeric order of the status constants: everything from kStatusRuler
        // through kStatusFree is admitted. Adding or moving a constant in between changes who is
        // selected. The cheap where test runs before the predicate.
        if (IsValidData(person) && person->GetStatus() >= kStatusRuler &&
            person->GetStatus() <= kStatusFree && where(*person) &&
            Passes(predicate, query, person)) {
            AddTail(person);
        }
    }
    return GetCount();
}

int CPersonList::SelectPersonsBasedAt(const CGameData* object, ListPredicate predicate,
                                      ListContext& query, bool append) {
    // With a null object nobody matches, not even persons who have no home building.
    return SelectPlaced(predicate, query, append, [object](const CPersonData& person) {
        return object != nullptr && person.GetLocationHome() == object;
    });
}

int CPersonList::SelectPersonsBasedAt(const CGameData* object, ListPredicate predicate,
                                      bool append) {
    // The query is a plain ListContext, so only predicates that read nothing but the item fit this
    // overload. One that casts to ListQuery or ListQueryRef would read fields that do not exist
    // here. The other overloads without a query parameter share this limit.
    ListContext query;
    return SelectPersonsBasedAt(object, predicate, query, append);
}

int CPersonList::SelectPersonsLocatedAt(const CUnitData* unit, ListPredicate predicate,
                                        ListContext& query, bool append) {
    return SelectPlaced(predicate, query, append, [unit](const CPersonData& person) {
        return unit != nullptr && person.GetLocation() == unit;
    });
}

int CPersonList::SelectPersonsLocatedAt(const CUnitData* unit, ListPredicate predicate,
                                        bool append) {
    ListContext query;
    return SelectPersonsLocatedAt(unit, predicate, query, append);
}

// Results follow the order of the buildings and then of each garrison's own list, not table order.
// The persons callback chooses which of the garrison's lists to read. It should return a
// reference, as the lambdas below do with an explicit return type; otherwise the whole vector is
// copied per building.
template <class Persons>
int CPersonList::SelectFromBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                     ListContext& query, bool append, Persons persons) {
    if (!append) {
        RemoveAll();
    }
    for (CGameData* record : buildings) {
        // The source list can hold any record type, so entries that are not valid buildings are
        // passed over.
        const CChiikiBuildingData* building = DowncastIfValid<CChiikiBuildingData>(record);
        if (building == nullptr) {
            continue;
        }
        for (CPersonData* person : persons(building->Garrison())) {
            if (person != nullptr && Passes(predicate, query, person)) {
                AddTail(person);
            }
        }
    }
    return GetCount();
}

int CPersonList::SelectPersonsInBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                          ListContext& query, bool append) {
    return SelectFromBuildings(
        buildings, predicate, query, append,
        [](const CUnitData& unit) -> const PersonVector& { return unit.Officers(); });
}

int CPersonList::SelectPersonsInBuilding(CChiikiBuildingData* building, ListPredicate predicate,
                                         bool append) {
    CKeldDataList one;
    one.AddTail(building);
    ListContext query;
    return SelectPersonsInBuildings(one, predicate, query, append);
}

// Treats each city record as a building, so only its own garrison is searched, not those of other
// buildings belonging to the city.
int CPersonList::SelectPersonsInCities(const CKeldDataList& cities, ListPredicate predicate,
                                       ListContext& query, bool append) {
    return SelectPersonsInBuildings(cities, predicate, query, append);
}

int CPersonList::SelectPersonsOfForces(const CKeldDataList& forces, ListPredicate predicate,
                                       ListContext& query, bool append) {
    // All buildings are collected before the one selection call. Selecting per force would clear
    // the list each time when append is false and keep only the last force's people.
    CKeldDataList buildings;
    for (CGameData* record : forces) {
        AppendRulerBuildings(buildings, DowncastIfValid<CForceData>(record));
    }
    return SelectPersonsInBuildings(buildings, predicate, query, append);
}

int CPersonList::SelectPersonsOfForce(CForceData* force, ListPredicate predicate, bool append) {
    CKeldDataList forces;
    forces.AddTail(force);
    ListContext query;
    return SelectPersonsOfForces(forces, predicate, query, append);
}

int CPersonList::SelectUnknownPersonsInBuildings(const CKeldDataList& buildings,
                                                 ListPredicate predicate, ListContext& query,
                                                 bool append) {
    return SelectFromBuildings(
        buildings, predicate, query, append,
        [](const CUnitData& unit) -> const PersonVector& { return unit.UnknownPersons(); });
}

// Reads the captives held in the garrisons, whichever force those people come from.
int CPersonList::SelectCaptivesInBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                           ListContext& query, bool append) {
    return SelectFromBuildings(
        buildings, predicate, query, append,
        [](const CUnitData& unit) -> const PersonVector& { return unit.Captives(); });
}

int CPersonList::SelectCaptivesInBuilding(CChiikiBuildingData* building, ListPredicate predicate,
                                          ListContext& query, bool append) {
    CKeldDataList one;
    one.AddTail(building);
    return SelectCaptivesInBuildings(one, predicate, query, append);
}

int CPersonList::SelectCaptivesHeldByForces(const CKeldDataList& forces, ListPredicate predicate,
                                            ListContext& query, bool append) {
    CKeldDataList buildings;
    for (CGameData* record : forces) {
        AppendRulerBuildings(buildings, DowncastIfValid<CForceData>(record));
    }
    return SelectCaptivesInBuildings(buildings, predicate, query, append);
}

int CPersonList::SelectCaptivesHeldByForce(CForceData* force, ListPredicate predicate,
                                           bool append) {
    CKeldDataList forces;
    forces.AddTail(force);
    ListContext query;
    return SelectCaptivesHeldByForces(forces, predicate, query, append);
}

// Checks the whole person table, so it also finds people outside any garrison, whom
// SelectPersonsOfForce misses because it goes through buildings.
int CPersonList::SelectServingPersonsOf(const CForceData* force, ListPredicate predicate,
                                        ListContext& query, bool append) {
    if (!append) {
        RemoveAll();
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->BelongsToForce(force) && person->TestStatusMask(14, 1) &&
            Passes(predicate, query, person)) {
            AddTail(person);
        }
    }
    return GetCount();
}

int CPersonList::SelectGarrisonPersonsOfForce(CForceData* force, ListPredicate predicate,
                                              bool append) {
    return SelectPersonsOfForce(force, predicate, append);
}

// Adds captives whose unit belongs to the realm of a and whose home force belongs to the realm of
// b. It never clears the list, and an invalid force leaves it as it was.
int CPersonList::SelectCaptivesAt(const CForceData* a, const CForceData* b) {
    if (!IsValidData(a) || !IsValidData(b)) {
        return GetCount();
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // The location is tested here because the holder is read from that unit just below.
        if (!IsValidData(person) || person->GetStatus() != kStatusCaptive ||
            person->GetLocation() == nullptr) {
            continue;
        }
        const CForceData* holder = person->GetLocation()->GetTopForce();
        const CForceData* home = person->GetHomeTopForce();
        if (a->HasSameRuler(holder) && IsValidData(home) && b->HasSameRuler(home)) {
            AddTail(person);
        }
    }
    return GetCount();
}

int CPersonList::SelectCaptivesOfForceElsewhere(const CForceData* force) {
    // The only clearing in this search: SelectCaptivesAt appends, so the results of all foreign
    // realms add up.
    RemoveAll();
    if (!IsValidData(force)) {
        return 0;
    }
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* top = GetForceData(i);
        // The force's own realm never holds its own people captive here,
        // whichever of its forces the caller named.
        if (IsValidData(top) && top->IsTopForce() && !top->HasSameRuler(force)) {
            SelectCaptivesAt(top, force);
        }
    }
    return GetCount();
}

CPersonData* CPersonList::FindBestByParam(int* value, int code, bool maximum) const {
    return DowncastIfValid<CPersonData>(FindExtremeByParam(value, code, maximum));
}

// Ability 0 to 3 becomes code 27 to 30, so politics (3) is looked up as 30. For any other number
// the result is null and *value is left untouched.
CPersonData* CPersonList::FindBestByAbility(int* value, int which, bool maximum) const {
    if (which < 0 || which > 3) {
        return nullptr;
    }
    return FindBestByParam(value, kFirstAbilityCode + which, maximum);
}

CPersonData* CPersonList::FindBestByCategory(int* value, int which, bool maximum) const {
    if (which < 0 || which > 8) {
        return nullptr;
    }
    // Category 0 gives code 98, category 3 gives 104 and category 8 gives 114. The codes in
    // between are never asked for here.
    return FindBestByParam(value, kFirstCategoryCode + 2 * which, maximum);
}

// Rolls once per examined record, with the percentage supplied by the chance function. The source
// must be a different list: RemoveAll would empty it before the walk, and appending would change
// it during the walk.
int CPersonList::SelectByChance(const CKeldDataList& source, ListKeyFunc chance, ListContext& query,
                                bool append, int examine, int limit) {
    if (!append) {
        RemoveAll();
    }
    if (source.IsEmpty() || limit < 1) {
        return 0;
    }
    if (chance == nullptr) {
        return AppendFirst(source, kAllElements);
    }
    int walked = 0;
    for (CGameData* record : source) {
        // Counts every record looked at, valid person or not: examine 5 handles five records and
        // then stops, and 0 handles none.
        if (walked++ >= examine) {
            break;
        }
        CGameData* person = DowncastIfValid<CPersonData>(record);
        const int percent = person != nullptr ? EvaluateRecord(chance, query, person) : 0;
        if (kakuritsu(percent, RANDOM_GLOBAL, 1) != 0) {
            AddTail(person);
            // The limit applies to the whole list, not to this call's additions. With append set,
            // two elements present and a limit of 3, the walk ends after one success. The check
            // comes after adding, so a list already at its limit can still gain one.
            if (GetCount() >= limit) {
                break;
            }
        }
    }
    return GetCount();
}

int CPersonList::SelectByChance(const CKeldDataList& source, ListKeyFunc chance, bool append,
                                int examine, int limit) {
    // As with the other plain contexts, the chance function may use only the item.
    ListContext query;
    return SelectByChance(source, chance, query, append, examine, limit);
}
