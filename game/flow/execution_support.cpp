/*
 * Helpers shared by commands: they form units out of officers, set travel days, mark or reset
 * persons, check forces for extinction and tell the player about changed stores and injuries.
 * Dispatched and mission units both pass through SetUpLeavingUnit, which wipes the record before
 * the caller adds flags, soldiers or formation. The announcing functions change no stores or
 * injuries themselves; they work out their numbers from the current values, so they must be called
 * before the change is applied.
 */
#include "game/flow/execution_support.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/command_process.h"
#include "game/flow/flow_messages.h"
#include "game/flow/flow_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/geometry.h"
#include "game/world/map_requests.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kFlagConstructionUnit = 0x100000;
constexpr uint32_t kFlagTransportUnit = 0x200000;

// Window and list numbers form pairs for messages that can be shown or queued. The gains have no
// list number because they go through ShowNarration.
constexpr uint32_t kInjuryWindow = 7080;
constexpr uint32_t kInjuryList = 9668;
constexpr uint32_t kFundsLostWindow = 7076;
constexpr uint32_t kFundsLostList = 9664;
constexpr uint32_t kFundsGainedWindow = 7075;
constexpr uint32_t kFoodLostWindow = 7078;
constexpr uint32_t kFoodLostList = 9714;
constexpr uint32_t kFoodGainedWindow = 7077;
// A loss is told beside the acting side when that side is the player's,
// else beside the losing side.
constexpr int kActingSidePosition = 5;
constexpr int kLosingSidePosition = 6;

// A unit record made a party of the persons, leaving the home building,
// owned by the force. The persons leave the units they were in; the first
// of them leads.
void SetUpLeavingUnit(CUnitData* unit, CChiikiBuildingData* home, CForceData* force,
                      const CKeldDataList& persons) {
    // The index is worked out before Clear and written back after it. If the record holds -1, its
    // distance from record 0 is used, so the third record gets 2; the unit must therefore lie in
    // the unit table.
    const int index =
        unit->GetIndex() != -1 ? unit->GetIndex() : static_cast<int>(unit - GetUnitData(0));
    unit->Clear();
    unit->SetIndex(index);
    unit->SetState(kUnitNormal);
    unit->SetHome(home);
    if (IsValidData(force)) {
        force->AddUnit(unit);
    }
    // Stays true past skipped entries, so the first valid person leads even when the list starts
    // with something else.
    bool first = true;
    for (CGameData* record : persons) {
        auto* person = DowncastIfValid<CPersonData>(record);
        if (person == nullptr) {
            continue;
        }
        // The person is taken out of the old unit's officers before joining the new one, so that
        // two units do not list the same officer.
        if (CUnitData* from = person->GetLocation(); from != nullptr && from != unit) {
            std::erase(from->Officers(), person);
        }
        // Written for each person, which also clears the leader flag of someone who led a previous
        // unit.
        person->SetFlagMask(CPersonData::kFlagUnitLeader, first);
        unit->AddOfficer(person);
        first = false;
    }
    if (IsValidData(home)) {
        unit->SetCenter(home->CenterPoint());
    }
}

CUnitData* CreateMissionUnitOf(const CKeldDataList& persons) {
    // The head of the list must itself be a person, because it supplies the home and the force.
    // With any other head, or an empty list, no unit is made.
    auto* first = DowncastIfValid<CPersonData>(persons.GetHead());
    if (first == nullptr) {
        return nullptr;
    }
    CUnitData* unit = FindFreeUnitData();
    if (unit == nullptr) {
        return nullptr;
    }
    // Home and force are read as arguments here, before the call moves the person into the new
    // unit.
    SetUpLeavingUnit(unit, first->GetLocationHome(), first->GetForce(), persons);
    // Set after the setup, whose Clear comes before any flag that is to last.
    unit->SetFlags(CUnitData::kFlagMission, true);
    return unit;
}

// The loss of a store (funds or food) of `before` by up to `amount`.
void AnnounceLoss(CForceData* force, CForceData* other, int before, int amount, uint32_t windowId,
                  uint32_t listId) {
    // Only what is there can be lost: with 300 in store and an amount of 500, the message tells of
    // 300 lost and 0 left.
    const int taken = std::min(before, amount);
    // Nothing is told unless something is lost and at least one of the two sides is the player's.
    if (taken < 1 || !(IsPlayerControlledForce(force) || IsPlayerControlledForce(other))) {
        return;
    }
    const std::vector<int> numbers = {before - taken, taken};
    CPersonData* leader = force->GetLeader();
    const WorldMessage window(windowId, {force->GetTopForce(), leader, force}, numbers);
    const WorldMessage list(listId, {force}, numbers);
    CSquareData* square = leader != nullptr ? leader->GetMapSquare() : nullptr;
    WorldMessages().ShowNarrationOrQueue(
        window, list, kNewsEntry, square, force,
        IsPlayerControlledForce(other) ? kActingSidePosition : kLosingSidePosition, kDefaultStyle);
}

void AnnounceGain(CForceData* other, CForceData* force, int before, int amount, int position,
                  uint32_t windowId) {
    // The gain is limited by the room left below kMaxForceStores: with room for 200, an amount of
    // 500 is told as 200. A full store gives 0 and no message.
    const int gained = std::min(kMaxForceStores - before, amount);
    if (gained <= 0 || !(IsPlayerControlledForce(force) || IsPlayerControlledForce(other))) {
        return;
    }
    WorldMessages().ShowNarration(
        {windowId, {force->GetTopForce(), force->GetLeader(), force}, {before + gained, gained}},
        position, kDefaultStyle);
}

}  // namespace

void SetTravelDays(const CCommandProcess& process, CUnitData* unit, const CMapObjectData* target) {
    if (unit == nullptr || target == nullptr) {
        return;
    }
    // Searches and the diplomacy codes, both ends of their range included, pass their days through
    // RoundUpToTenDays; other commands keep the plain travel days.
    const int kind = process.GetCommandKind();
    const bool wholeTurns =
        kind == kSearchCode || (kind >= kFirstDiplomacyCode && kind <= kLastDiplomacyCode);
    const int days = TravelDays(unit->CenterPoint(), target->CenterPoint());
    unit->SetDaysToArrival(wholeTurns ? RoundUpToTenDays(days) : days);
}

CUnitData* CreateDispatchedUnit(CUnitData* slot, CChiikiBuildingData* source,
                                const CKeldDataList& officers, CSquareData* square, int formation,
                                int soldiers, bool construction, bool transport) {
    if (!IsValidData(source)) {
        return nullptr;
    }
    // A given slot must be a free record: one in use belongs to another unit.
    CUnitData* unit = slot != nullptr ? slot : FindFreeUnitData();
    // All refusals happen before anything is changed, so on null the garrison and the officers are
    // as they were.
    if (unit == nullptr || !unit->IsEmpty()) {
        return nullptr;
    }
    CUnitData& garrison = source->Garrison();
    SetUpLeavingUnit(unit, source, source->GetForce(), officers);
    // The setup placed the unit at the centre of its source; a given square overrides that.
    if (square != nullptr) {
        unit->MoveToSquare(square);
    }
    unit->SetFormationIndex(formation);
    unit->SetMorale(garrison.GetMorale());
    // The garrison loses exactly what the unit receives: no more soldiers
    // than it has, and no more than a unit holds.
    const int given = unit->SetSoldiers(std::max(0, std::min(soldiers, garrison.GetSoldiers())),
                                        kMaxUnitSoldiers);
    // Subtracts what SetSoldiers returned, not what was asked for. A request for 5000 from a
    // garrison of 3000 is first cut to 3000, a negative one to 0, and the limit of a unit may
    // lower it further.
    garrison.SubSoldiers(given);
    unit->SetFlags(kFlagConstructionUnit, construction);
    unit->SetFlags(kFlagTransportUnit, transport);
    if (IsPlayerControlledForce(source->GetForce())) {
        MapUpdateObject(unit);
        MapUpdateObject(source);
    }
    return unit;
}

CUnitData* CreateMissionUnit() {
    return CreateMissionUnitOf(ExecutingOfficers());
}

CUnitData* CreateMissionUnitFor(const CKeldDataList& persons) {
    return CreateMissionUnitOf(persons);
}

bool UnitHasTactic(const CUnitData* unit, int tacticIndex) {
    return unit != nullptr && unit->HasOfficerWithTacticIndex(tacticIndex);
}

void ClearOfficerCountdowns(CUnitData* unit) {
    if (unit == nullptr) {
        return;
    }
    // Null entries in the officer list are skipped.
    for (CPersonData* officer : unit->Officers()) {
        if (officer != nullptr) {
            officer->SetCountdown(0);
        }
    }
}

void MarkPersonsActed(const CKeldDataList& persons) {
    for (CGameData* record : persons) {
        if (auto* person = dynamic_cast<CPersonData*>(record)) {
            person->SetFlagMask(CPersonData::kFlagActed, true);
        }
    }
}

// Resets the link word of any record in the list, not only of persons.
void ClearPersonLinks(const CKeldDataList& persons) {
    for (CGameData* record : persons) {
        if (record != nullptr) {
            record->SetLinkWord(0);
        }
    }
}

void CheckForceExtinctions(const CCommandProcess& process) {
    const CForceData* force = process.GetCommandForce();
    if (!IsValidData(force)) {
        return;
    }
    // Gathered first: a check may merge or destroy forces of the list.
    std::vector<CForceData*> forces;
    // Goes through all forces, so those sharing the ruler of the command's force are checked too.
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* other = GetForceData(i);
        if (IsValidData(other) && other->HasSameRuler(force)) {
            forces.push_back(other);
        }
    }
    for (CForceData* other : forces) {
        // Tested again because the check of an earlier force in the list may have ended this one.
        if (IsValidData(other)) {
            other->CheckExtinction(false, nullptr, nullptr);
        }
    }
}

void ShowPlayerMissionsDue() {
    CUnitList due;
    due.SelectPlayerMissionsDue();
    QueueRecordList(due);
}

const char* InjuryLevelName(int level) {
    return GetInjuryName(InjuryHealthClass(level));
}

// Returns the higher of the two levels but does not store it in the person; that is left to the
// caller. With a present injury of 2, level 1 gives 2 without a message, and level 3 gives 3 and
// may be announced.
int RaiseInjuryLevel(CPersonData* person, int level, bool announce) {
    if (person == nullptr) {
        return level;
    }
    const int injury = person->GetInjury();
    if (level <= injury) {
        return injury;
    }
    if (announce && IsPlayerControlledForce(person->GetForce())) {
        const std::vector<const CGameData*> records = {person};
        const std::vector<std::string> texts = {InjuryLevelName(level)};
        WorldMessages().ShowNarrationOrQueue(
            {kInjuryWindow, records, {}, texts}, {kInjuryList, records, {}, texts}, kNewsEntry,
            person->GetMapSquare(), person, kMessagePosition, kDefaultStyle);
    }
    return level;
}

void AnnounceFundsLost(CForceData* force, CForceData* other, int amount) {
    // AnnounceLoss uses the force without a null test, so validity is settled here. The funds read
    // are taken as the amount before the loss.
    if (IsValidData(force)) {
        AnnounceLoss(force, other, force->GetFunds(), amount, kFundsLostWindow, kFundsLostList);
    }
}

void AnnounceFoodLost(CForceData* force, CForceData* other, int amount) {
    if (IsValidData(force)) {
        AnnounceLoss(force, other, force->GetFood(), amount, kFoodLostWindow, kFoodLostList);
    }
}

// The other side comes first here and the gaining force second, the reverse of the order in the
// loss functions. The caller also chooses the position, which the losses work out themselves.
void AnnounceFundsGained(CForceData* other, CForceData* force, int amount, int position) {
    if (IsValidData(force)) {
        AnnounceGain(other, force, force->GetFunds(), amount, position, kFundsGainedWindow);
    }
}

void AnnounceFoodGained(CForceData* other, CForceData* force, int amount, int position) {
    if (IsValidData(force)) {
        // The present food counts as the amount before the gain; calling this after adding it
        // would count the gain twice.
        AnnounceGain(other, force, force->GetFood(), amount, position, kFoodGainedWindow);
    }
}
