// The units a city sends out: the dispatch order, the sortie and the
// construction of field works.

#include <algorithm>

#include "game/flow/city_commands.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// Turns a filled dispatch order into a unit outside its city or base. Each of the two commands
// first tests the order in IsAvailable. OnFinish then writes the officers' places, creates the
// unit, gives it an order and its settings, and lets its leader speak if the player controls the
// force. The order does not store where the unit starts: that place is the home of the officer who
// comes first by precedence. The list sorted for this purpose is kept until the end of OnFinish,
// because its head is also named in the speech.
constexpr int kStoneSentinelTactic = 20;
// The land and water formations of a construction unit.
constexpr int kConstructionFormation = 13;
constexpr int kConstructionWaterFormation = 24;

// The speeches differ in the records they take: the march names the leader, the first officer and
// the target, the attack leaves the target out, and the construction names the building on the
// target square.
constexpr uint32_t kMarchSpeech = 5700;
constexpr uint32_t kAttackSpeech = 5506;
constexpr uint32_t kConstructionSpeech = 5512;
constexpr int kDispatchSpeechPosition = 19;

// A unit can leave: its source is valid, its garrison neither confused nor
// engaged, and a unit record is free.
bool CanSendOut(const CUnitDispatchOrder& order) {
    // Only needed to find the source; the sorting works on this copy, so the order's own officer
    // list keeps its sequence.
    CPersonList sorted;
    const CChiikiBuildingData* source = order.SortOfficersForSource(sorted);
    // The null test has to stay in front, since an empty or invalid officer list gives no source
    // and the next two tests read it.
    return source != nullptr && !source->IsGarrisonInState(kBlockedGarrisonState) &&
           source->IsEngaged() == 0 && FindFreeUnitData() != nullptr;
}

// The unit leaves the source, or null when there is none.
CUnitData* SendOutUnit(const CUnitDispatchOrder& order, CPersonList& sorted, int formation,
                       bool construction) {
    // Besides finding the source this fills the caller's list, which both OnFinish methods read
    // again for the speech.
    CChiikiBuildingData* source = order.SortOfficersForSource(sorted);
    if (source == nullptr) {
        return nullptr;
    }
    // The unit starts on the source's own square, with its officers passed in order of precedence
    // rather than in the order they were picked.
    return CreateDispatchedUnit(nullptr, source, sorted, source->GetSquare(), formation,
                                order.soldiers, construction, false);
}

// The unit's settings of the order, its acted mark and a fresh attack
// announcement.
void ApplySettings(CUnitData& unit, const CUnitDispatchOrder& order) {
    // Clearing the flag lets the new unit announce its next attack. The acted mark is not touched
    // here; both callers set it themselves afterwards.
    unit.SetFlags(CUnitData::kFlagAttackAnnounced, false);
    // The order keeps its settings as integers, and any value other than zero switches the setting
    // on.
    unit.SetEngageEnemies(order.engageEnemies != 0);
    unit.SetRetreatAllowed(order.allowRetreat != 0);
    unit.SetPursuitAllowed(order.allowPursuit != 0);
    unit.SetAttackWhenAttackedBit(order.attackWhenAttacked != 0);
}

// One officer who has not acted yet is enough. An empty list, or one without valid persons, gives
// false.
bool HasUnactedOfficer(const CKeldDataList& officers) {
    return std::any_of(officers.begin(), officers.end(), [](const CGameData* record) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        return person != nullptr && (person->GetFlags() & CPersonData::kFlagActed) == 0;
    });
}

}  // namespace

// --- The dispatch order ----------------------------------------------------------------

void CUnitDispatchOrder::Clear() {
    unit = nullptr;
    landFormation = nullptr;
    waterFormation = nullptr;
    soldiers = 0;
    // Minus one stands for no chosen work, and the positions likewise get a marker of their own
    // instead of zero.
    workType = -1;
    officers.RemoveAll();
    positions.fill(kNoPosition);
    tactics.fill(nullptr);
    target = nullptr;
    targetSquare = nullptr;
    engageEnemies = 0;
    allowRetreat = 0;
    allowPursuit = 0;
    attackWhenAttacked = 0;
    orderDays = 0;
}

// Without the trailing part, the target, the behaviour settings and the order days of this order
// stay as they were. Positions and tactics go along with the officers in both cases, because they
// are matched to them by index.
void CUnitDispatchOrder::CopyFrom(const CUnitDispatchOrder& other, bool trailing) {
    unit = other.unit;
    landFormation = other.landFormation;
    waterFormation = other.waterFormation;
    soldiers = other.soldiers;
    workType = other.workType;
    officers.Copy(other.officers);
    positions = other.positions;
    tactics = other.tactics;
    if (trailing) {
        target = other.target;
        targetSquare = other.targetSquare;
        engageEnemies = other.engageEnemies;
        allowRetreat = other.allowRetreat;
        allowPursuit = other.allowPursuit;
        attackWhenAttacked = other.attackWhenAttacked;
        orderDays = other.orderDays;
    }
}

// The result is the index into positions and tactics. A person who is not in the list gets its
// length: with three officers listed the answer is 3, and with an empty list 0.
int CUnitDispatchOrder::IndexOfOfficer(const CPersonData* person) const {
    int i = 0;
    for (const CGameData* record : officers) {
        if (record == person) {
            return i;
        }
        ++i;
    }
    return i;
}

int CUnitDispatchOrder::SetOfficerPosition(const CPersonData* person, int position) {
    const int i = IndexOfOfficer(person);
    // The officer list may be longer than the slot arrays. An index past them is still returned,
    // but nothing is stored.
    if (i < kSlots) {
        positions[static_cast<size_t>(i)] = position;
    }
    return i;
}

int CUnitDispatchOrder::SetOfficerTactic(const CPersonData* person, CHeihouData* tactic) {
    const int i = IndexOfOfficer(person);
    if (i < kSlots) {
        tactics[static_cast<size_t>(i)] = tactic;
    }
    return i;
}

// Gives the building that is the home of the officer with the highest precedence. The caller's
// list is overwritten even when the result is null, which happens for an empty list or a home that
// is not such a building.
CChiikiBuildingData* CUnitDispatchOrder::SortOfficersForSource(CPersonList& sorted) const {
    sorted.Copy(officers);
    sorted.SortByKey(&CPersonList::KeyPrecedence, kSortDescending);
    const auto* first = DowncastIfValid<CPersonData>(sorted.GetHead());
    return first != nullptr ? DowncastIfValid<CChiikiBuildingData>(first->GetLocationHome())
                            : nullptr;
}

// Walks the order's own list and not the sorted copy, since the slots follow the sequence in which
// the officers were entered.
void CUnitDispatchOrder::PlaceOfficers(bool withTactics) const {
    int i = 0;
    for (CGameData* record : officers) {
        if (i >= kSlots) {
            break;
        }
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            const CHeihouData* tactic = tactics[static_cast<size_t>(i)];
            // An officer without a valid tactic in the order keeps the tactic index he already
            // has.
            if (withTactics && IsValidData(tactic)) {
                person->SetOwnTacticIndex(tactic->GetIndex());
            }
            person->SetUnitPosition(positions[static_cast<size_t>(i)]);
        }
        // Counts invalid records too; otherwise the officers behind one would receive their
        // neighbour's position and tactic.
        ++i;
    }
}

// Gives -1 while no officer is chosen. The sortie does not use this code for the unit's order: its
// OnFinish makes a separate choice that also looks at obstacles.
int CUnitDispatchOrder::GetOrderCode() const {
    const auto* first = dynamic_cast<const CPersonData*>(officers.GetHead());
    if (first == nullptr) {
        return -1;
    }
    const CForceData* force = first->GetForce();
    return force != nullptr && force->IsRulerOf(target) ? CUnitData::kCommandMarch
                                                        : CUnitData::kCommandAttack;
}

const char* CUnitDispatchOrder::OrderCodeName() const {
    return GetCommandName(GetOrderCode());
}

const char* CUnitDispatchOrder::WorkName() const {
    // Works are numbered as commands in one run from this base, and the same sum becomes the type
    // of the unit's order when a construction starts.
    return GetCommandName(kConstructionKindBase + workType);
}

// A target that is neither a valid unit nor a valid building, including none at all, gives an
// empty text.
std::string CUnitDispatchOrder::TargetNameText() const {
    if (const auto* targetUnit = DowncastIfValid<CUnitData>(target)) {
        return targetUnit->NameText();
    }
    if (const auto* building = DowncastIfValid<CChiikiBuildingData>(target)) {
        return building->FullNameText();
    }
    return {};
}

// Depends on targetSquare alone; target plays no part, so a construction order has to have its
// square set.
CChiikiBuildingData* CUnitDispatchOrder::GetTargetBuilding() const {
    return targetSquare != nullptr ? targetSquare->GetBuilding() : nullptr;
}

// --- Dispatch commands -------------------------------------------------------------------

int CShutsujinProcess::IsAvailable() {
    // OnFinish reads both formations without testing them again, so these checks are what makes
    // that possible.
    return CCommandProcess::IsAvailable() != 0 && HasUnactedOfficer(order_.officers) &&
                   IsValidData(order_.landFormation) && IsValidData(order_.waterFormation) &&
                   order_.soldiers > 0 && IsValidData(order_.target) && CanSendOut(order_)
               ? 1
               : 0;
}

void CShutsujinProcess::OnFinish() {
    CForceData* force = GetCommandForce();
    // Done before the unit is created, and not undone if the creation then yields no unit.
    order_.PlaceOfficers(true);
    CPersonList sorted;
    CUnitData* unit =
        SendOutUnit(order_, sorted, order_.landFormation->GetIndex(), /*construction=*/false);
    if (unit == nullptr) {
        return;
    }
    unit->SetWaterFormationIndex(order_.waterFormation->GetIndex());

    // An own place that is no obstacle is marched to; anything else (a
    // foreign place, an obstacle, a unit) is attacked.
    const auto* building = DowncastIfValid<CChiikiBuildingData>(order_.target);
    // Example: an own city gives a march, while an own building that counts as an obstacle gives
    // an attack. A unit as target fails the cast, so the null test must come first.
    const bool march =
        building != nullptr && !building->IsObstacle() && building->IsOfForceRuler(force);
    if (march) {
        CShingunOrder order(order_.target);
        order.SetType(CUnitData::kCommandMarch);
        unit->SetCurrentOrder(order);
    } else {
        CKougekiOrder order(order_.target);
        order.SetType(CUnitData::kCommandAttack);
        unit->SetCurrentOrder(order);
    }
    // Follows the choice of order, so march and attack share the same settings.
    ApplySettings(*unit, order_);
    unit->SetOrderDays(order_.orderDays);
    unit->SetFlags(CUnitData::kFlagActed, true);
    unit->PayFormationUpkeep();
    CChiikiBuildingData* source = unit->GetHome();
    // Officers have just left the source, so its garrison has to choose its leader again.
    source->Garrison().ChooseLeader(true);

    if (IsPlayerControlledForce(force)) {
        CPersonData* leader = unit->GetLeader();
        // The head of the sorted list is the officer of highest precedence; the speaker is the
        // leader the unit itself reports.
        CPersonData* first = DowncastIfValid<CPersonData>(sorted.GetHead());
        if (IsValidData(leader)) {
            const WorldMessage speech =
                march ? WorldMessage(kMarchSpeech, {leader, first, order_.target})
                      : WorldMessage(kAttackSpeech, {leader, first});
            WorldMessages().ShowPersonMessage(speech, leader, kDispatchSpeechPosition, 0, 1);
        }
    }
}

int CKensetsuProcess::IsAvailable() {
    const CForceData* force = GetCommandForce();
    const CChiikiBuildingData* site = order_.GetTargetBuilding();
    // The tests for a valid force and for an existing site stand before the calls that read them.
    // Funds that exactly equal the cost are enough.
    if (CCommandProcess::IsAvailable() == 0 || !CanSendOut(order_) || !IsValidData(force) ||
        order_.workType < kFirstWorkType || order_.workType > kLastWorkType ||
        !IsValidData(order_.targetSquare) || site == nullptr || !site->IsVacant() ||
        order_.soldiers < 1 || force->IsInfoHidden() != 0 ||
        GetConstructionCost(order_.officers, order_.workType) > force->GetFunds()) {
        return 0;
    }
    // This one work also needs an officer who knows the matching tactic; other works pass here
    // without it.
    return order_.workType != kStoneSentinelWork ||
                   AnyKnowsTactic(order_.officers, kStoneSentinelTactic) != 0
               ? 1
               : 0;
}

void CKensetsuProcess::OnFinish() {
    CForceData* force = GetCommandForce();
    // Positions only: the officers keep their own tactics, as a construction order does not assign
    // them.
    order_.PlaceOfficers(false);
    CPersonList sorted;
    // The formation is fixed, so whatever the order holds as land or water formation is not used.
    CUnitData* unit = SendOutUnit(order_, sorted, kConstructionFormation, /*construction=*/true);
    if (unit == nullptr) {
        return;
    }
    unit->SetWaterFormationIndex(kConstructionWaterFormation);
    unit->SetCurrentOrder(
        CSquareOrder(kConstructionKindBase + order_.workType, order_.targetSquare));
    ApplySettings(*unit, order_);
    unit->SetFlags(CUnitData::kFlagActed, true);
    if (IsValidData(force)) {
        // Paid only once the unit exists. The price is worked out again from the same officers and
        // work as in IsAvailable, so both places must keep using the same list.
        force->SubFunds(GetConstructionCost(order_.officers, order_.workType));
    }
    unit->GetHome()->Garrison().ChooseLeader(true);

    if (IsPlayerControlledForce(force)) {
        CPersonData* leader = unit->GetLeader();
        CPersonData* first = DowncastIfValid<CPersonData>(sorted.GetHead());
        if (IsValidData(leader)) {
            WorldMessages().ShowPersonMessage(
                {kConstructionSpeech, {leader, first, order_.GetTargetBuilding()}}, leader,
                kDispatchSpeechPosition, 0, 1);
        }
    }
}
