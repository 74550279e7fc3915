// Summon, move and recall: the missions that only walk officers to a
// building of their side and let them enter it.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/missions.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kMoveSpeech = 5588;

// The executing officers, by precedence.
CPersonList OfficersByPrecedence() {
    // Sorts a copy, so the command's own officer list keeps its order. The sort is descending,
    // which puts the officer of highest precedence at the head, where both Execute methods look
    // for their speaker.
    CPersonList sorted;
    sorted.Copy(ExecutingOfficers());
    sorted.SortByKey(CPersonList::KeyPrecedence, kSortDescending);
    return sorted;
}

// The first officer says where he goes: (him, his force's leader, the
// destination).
void SpeakMove(CPersonData* speaker, CChiikiBuildingData* destination) {
    if (!IsValidData(speaker)) {
        return;
    }
    const CForceData* force = speaker->GetForce();
    // A speaker without a valid force still speaks; the leader's place in the message is then
    // null.
    WorldMessages().ShowPersonMessage(
        {kMoveSpeech, {speaker, IsValidData(force) ? force->GetLeader() : nullptr, destination}},
        speaker, kMessagePosition, 0, 1);
}

// The officers grouped by home building, by the homes' numbers (ascending).
std::vector<CPersonList> GroupByHome(const CKeldDataList& officers) {
    std::vector<CPersonData*> persons;
    for (CGameData* record : officers) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            persons.push_back(person);
        }
    }
    // Officers without a home get -1, which sorts them before buildings numbered from 0 up and
    // keeps them together as one group.
    const auto number = [](const CPersonData* person) {
        const CChiikiBuildingData* home = person->GetLocationHome();
        return home != nullptr ? home->GetNumber() : -1;
    };
    // The stable sort keeps the officers of one home in the order in which they came.
    std::stable_sort(
        persons.begin(), persons.end(),
        [&number](const CPersonData* a, const CPersonData* b) { return number(a) < number(b); });
    std::vector<CPersonList> groups;
    const CChiikiBuildingData* current = nullptr;
    for (CPersonData* person : persons) {
        // The test for no groups is needed besides the change of home: current starts as null, so
        // a first officer without a home would seem to belong to a group that does not exist yet.
        // Officers with homes 7, 3, 7 end as two groups, one for 3 and then two officers for 7.
        if (groups.empty() || person->GetLocationHome() != current) {
            groups.emplace_back();
            current = person->GetLocationHome();
        }
        groups.back().AddTail(person);
    }
    return groups;
}

// Walks the whole unit table; a slot that yields no record is not counted as free.
int CountFreeUnitRecords() {
    int n = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        n += unit != nullptr && unit->IsEmpty() ? 1 : 0;
    }
    return n;
}

// After officers changed sides or homes: the units choose their commanders,
// the command's forces check whether they died out and every force takes
// its leader again.
void SettleForces(const CCommandProcess& process) {
    ReselectCommandersOfAllUnits(true);
    CheckForceExtinctions(process);
    ReplaceLeadersOfAllForces();
}

// Every executing officer serves.
bool AllServing() {
    // One invalid record or one officer not serving fails the whole command. An empty list passes,
    // so emptiness has to be caught elsewhere, as the move's Execute does.
    for (CGameData* record : ExecutingOfficers()) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        if (person == nullptr || !person->IsServing()) {
            return false;
        }
    }
    return true;
}

// The order comes in as an rvalue reference so that a constructor can pass a temporary of its own
// order type, which is filled from the unit and dropped after the target id is read. An invalid
// unit gives null, which the IsAvailable methods turn down.
CChiikiBuildingData* StoredDestination(CUnitData* unit, COrderBase&& order) {
    if (!IsValidData(unit)) {
        return nullptr;
    }
    unit->GetCurrentOrder(order, true);
    return GetChiikiBuildingById(order.GetTargetId());
}

}  // namespace

// --- Summon ---------------------------------------------------------------------------------

CYobiyoseProcess::CYobiyoseProcess(CProcess* parent, const CKeldDataList& officers,
                                   CChiikiBuildingData* destination)
    : CTravelMissionProcess(parent, kSummonCode, officers), destination_(destination) {}

CYobiyoseProcess::CYobiyoseProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CTravelMissionProcess(parent, kSummonCode, unit, mode),
      destination_(StoredDestination(unit, CYobiyoseOrder())) {}

int CYobiyoseProcess::IsAvailable() {
    if (CTravelMissionProcess::IsAvailable() == 0 || !IsValidData(destination_)) {
        return 0;
    }
    const CForceData* destinationForce = destination_->GetForce();
    for (CGameData* record : ExecutingOfficers()) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        if (person == nullptr) {
            return 0;
        }
        // A ruler or commander can be summoned only within the destination's own force, while
        // strategists and officers pass whatever their force. Any other status refuses the whole
        // command, not just that person.
        switch (person->GetStatus()) {
            case kStatusRuler:
            case kStatusCommander:
                if (person->GetForce() != destinationForce) {
                    return 0;
                }
                break;
            case kStatusStrategist:
            case kStatusOfficer:
                break;
            default:
                return 0;
        }
    }
    // Whether an officer has acted matters only while the command is being issued; in other modes
    // this test is skipped.
    return GetMode() != kCommandModeIssue || NoOfficerHasActed() ? 1 : 0;
}

void CYobiyoseProcess::Execute() {
    const std::vector<CPersonList> groups = GroupByHome(ExecutingOfficers());
    // Every group walks as its own party: without a record for each, none
    // leaves and nobody is marked.
    if (groups.empty() || CountFreeUnitRecords() < static_cast<int>(groups.size())) {
        return;
    }
    IssueCommon();
    // The test looks at the destination's side, not the command's force. One officer speaks for
    // all groups: the one of highest precedence among them.
    if (IsPlayerControlledForce(destination_)) {
        SpeakMove(static_cast<CPersonData*>(OfficersByPrecedence().GetHead()), destination_);
    }
    CForceData* destinationForce = destination_->GetForce();
    for (const CPersonList& group : groups) {
        CUnitData* unit = CreateMissionUnitFor(group);
        if (unit == nullptr) {
            continue;
        }
        // The parties leave with a move order, not a summon order, so they travel under kMoveCode
        // like those of CIdouProcess.
        CIdouOrder order(destination_);
        order.SetType(kMoveCode);
        SendParty(unit, order, destination_);
        // The destination becomes the home as the party sets out, not when it arrives. The groups
        // were built before this loop, so changing homes here cannot disturb them.
        unit->SetHome(destination_);
        if (unit->GetForce() != destinationForce) {
            unit->ChangeForce(destinationForce, true, nullptr);
        }
    }
    // Runs once after the loop, when the parties have their new homes and forces, so the
    // commanders and leaders are chosen from the final state.
    SettleForces(*this);
}

void CYobiyoseProcess::OnFinish() {
    destination_->TakeInUnit(GetActor(), true);
}

std::unique_ptr<COrderBase> CYobiyoseProcess::NewOrder() const {
    return std::make_unique<CYobiyoseOrder>();
}

// --- Move -------------------------------------------------------------------------------------

CIdouProcess::CIdouProcess(CProcess* parent, const CKeldDataList& officers,
                           CChiikiBuildingData* destination)
    : CTravelMissionProcess(parent, kMoveCode, officers), destination_(destination) {}

CIdouProcess::CIdouProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CTravelMissionProcess(parent, kMoveCode, unit, mode),
      destination_(StoredDestination(unit, CIdouOrder())) {}

int CIdouProcess::IsAvailable() {
    return CTravelMissionProcess::IsAvailable() != 0 && IsValidData(destination_) && AllServing() &&
                   (GetMode() != kCommandModeIssue || NoOfficerHasActed())
               ? 1
               : 0;
}

void CIdouProcess::Execute() {
    const CPersonList sorted = OfficersByPrecedence();
    auto* mover = static_cast<CPersonData*>(sorted.GetHead());
    CForceData* force = GetCommandForce();
    // An empty list or a full unit table ends the command before IssueCommon, so nothing has been
    // issued when no party can be formed.
    if (mover == nullptr || FindFreeUnitData() == nullptr) {
        return;
    }
    IssueCommon();
    if (IsPlayerControlledForce(force)) {
        SpeakMove(mover, destination_);
    }
    CUnitData* unit = CreateMissionUnitFor(sorted);
    if (unit == nullptr) {
        return;
    }
    CIdouOrder order(destination_);
    order.SetType(kMoveCode);
    SendParty(unit, order, destination_);
    unit->SetHome(destination_);
    // The comparison is with the force that gave the command, read before anything changed. Within
    // one force no side changes and only the home is new.
    CForceData* destinationForce = destination_->GetForce();
    if (destinationForce != force) {
        // Only the officer of highest precedence is tested. If he is not a ruler, his party joins
        // the destination's force; if he is, the change goes the other way and the building joins
        // his.
        if (mover->GetStatus() != kStatusRuler) {
            unit->ChangeForce(destinationForce, true, nullptr);
        } else {
            // The ruler takes the building, and the units based there, into
            // his own force.
            destination_->ChangeGarrisonForce(force, true);
            CKeldDataList based;
            destination_->CollectHomeUnits(based);
            for (CGameData* record : based) {
                auto* basedUnit = static_cast<CUnitData*>(record);
                // The moving unit already has the destination as its home, so it can turn up in
                // this list. It is skipped because it must not leave the ruler's force.
                if (basedUnit == unit) {
                    continue;
                }
                // Each unit leaves its old force before it is added to the new one. If the
                // command's force is not valid, the units leave theirs and join none.
                basedUnit->LeaveForce();
                if (IsValidData(force)) {
                    force->AddUnit(basedUnit);
                }
            }
        }
    }
    SettleForces(*this);
}

void CIdouProcess::OnFinish() {
    destination_->TakeInUnit(GetActor(), true);
}

std::unique_ptr<COrderBase> CIdouProcess::NewOrder() const {
    return std::make_unique<CIdouOrder>();
}

// --- Recall -------------------------------------------------------------------------------------

CRecallProcess::CRecallProcess(CProcess* parent, CUnitData* unit, int32_t mode, int quiet)
    : CTravelMissionProcess(parent, kRecallCode, unit, mode),
      home_(StoredDestination(unit, CRecallOrder())),
      quiet_(quiet) {}

int CRecallProcess::IsAvailable() {
    return CTravelMissionProcess::IsAvailable() != 0 && IsValidData(home_) && AllServing() &&
                   (GetMode() != kCommandModeIssue || NoOfficerHasActed())
               ? 1
               : 0;
}

void CRecallProcess::OnFinish() {
    // A quiet_ of 0 passes true, as the summon and the move do; any other value passes false.
    home_->TakeInUnit(GetActor(), quiet_ == 0);
}

std::unique_ptr<COrderBase> CRecallProcess::NewOrder() const {
    return std::make_unique<CRecallOrder>();
}
