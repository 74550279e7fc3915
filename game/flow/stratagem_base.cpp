/*
 * Carries the steps that stratagems share, from sending a party to closing its mission. Issue
 * forms the party, stores a random roll in its order and sends it off; later the stratagem's own
 * code reads the roll back with GetRoll, compares it with a success value and ends with Conclude,
 * which rewards the officers and sends them home. The unit and building variants add a target,
 * kept in target_ and recovered from the party's order when the process is built from a unit.
 */
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"

namespace {

// The experience a stratagem gives every officer of its party, in the
// categories of deception and of command.
constexpr int kStratagemExp = 2;
constexpr int kFirstExpCategory = 7;
constexpr int kSecondExpCategory = 8;

}  // namespace

// --- Every stratagem -----------------------------------------------------------------------

CUnitData* CSakuryakuProcess::Issue(COrderBase& order, const CMapObjectData* destination,
                                    uint32_t speech, std::vector<const CGameData*> records) {
    CUnitData* unit =
        FormMissionParty({speech, std::move(records)}, IsActingPlayer() && GetLeader() != nullptr);
    // Without a party the caller's order stays as it was and nothing is sent.
    if (unit == nullptr) {
        return nullptr;
    }
    // Kind and roll go in before SendParty gets the order. The roll is fixed here, at departure,
    // and GetRoll reads it back when the party acts.
    order.SetType(GetCommandKind());
    order.SetValue(DrawRoll(GetThreshold()));
    SendParty(unit, order, destination);
    return unit;
}

void CSakuryakuProcess::Conclude() {
    CUnitData* party = GetActor();
    // An invalid party gets neither experience nor the way home; a valid one is credited before it
    // is sent off.
    if (!IsValidData(party)) {
        return;
    }
    party->AddOfficersCategoryExp(kFirstExpCategory, kStratagemExp);
    party->AddOfficersCategoryExp(kSecondExpCategory, kStratagemExp);
    SendHome();
}

int CSakuryakuProcess::GetRoll() const {
    const CUnitData* party = GetActor();
    // Without a valid party the roll counts as 0.
    return IsValidData(party) ? party->GetOrder().GetValue() : 0;
}

bool CSakuryakuProcess::IsActingPlayer() const {
    return IsPlayerSide(GetCommandForce());
}

bool CSakuryakuProcess::IsPlayerSide(const CGameData* force) {
    return IsValidData(force) && force->IsPlayerControlled() != 0;
}

void CSakuryakuProcess::Pair(uint32_t message, std::vector<const CGameData*> records,
                             CPersonData* speaker, CGameData* object, int side) {
    if (speaker == nullptr) {
        return;
    }
    const CForceData* top = speaker->GetTopForce();
    // The message takes the colour of the speaker's top force, or 0 when that force is not valid.
    WorldMessages().QueueMapPairMessage({message, std::move(records)}, speaker, object,
                                        IsValidData(top) ? top->GetColour() : 0, side);
}

void CSakuryakuProcess::Report(uint32_t message, std::vector<const CGameData*> records,
                               std::vector<int> numbers, CGameData* square, CGameData* force) {
    const WorldMessage text(message, std::move(records), std::move(numbers));
    WorldMessages().ShowNarrationOrQueue(text, text, kNewsEntry, square, force, kMessagePosition,
                                         kDefaultStyle);
}

CPersonData* CSakuryakuProcess::CommanderOr670(const CUnitData* unit) {
    // A missing unit and a unit without a leader both fall back to the person under kStandInKey,
    // since Pair drops a message that has no speaker.
    CPersonData* commander = unit != nullptr ? unit->GetLeader() : nullptr;
    return commander != nullptr ? commander : GetPersonByKey(kStandInKey);
}

void CSakuryakuProcess::RelationPenalty(CForceData* acting, CForceData* other) {
    if (!IsValidData(acting) || !IsValidData(other)) {
        return;
    }
    // Adding 1 keeps a draw of 0 from leaving the relation unchanged; a draw of 2 gives -(2 + 1) =
    // -3.
    acting->ChangeRelation(other, -(rnd(3, RANDOM_GLOBAL, 1) + 1), true);
}

void CSakuryakuProcess::MayRaise(int ability) {
    if (CPersonData* leader = GetLeader()) {
        leader->TryRaiseAbility(ability, false);
    }
}

// --- Stratagems on a unit ------------------------------------------------------------------

CUnitStratagemProcess::CUnitStratagemProcess(CProcess* parent, int32_t code,
                                             const CKeldDataList& officers, CUnitData* target)
    : CSakuryakuProcess(parent, code, officers), target_(target) {}

CUnitStratagemProcess::CUnitStratagemProcess(CProcess* parent, int32_t code, CUnitData* unit,
                                             int32_t mode)
    : CSakuryakuProcess(parent, code, unit, mode) {
    if (IsValidData(unit)) {
        COrderBase order;
        // The party carries its target in its order, so a process built from the unit finds it
        // there.
        unit->GetCurrentOrder(order, true);
        target_ = order.GetTargetUnitRecord();
    }
}

int CUnitStratagemProcess::GetThreshold() {
    return RandomKeyOfRecords(1, target_, GetLeader());
}

bool CUnitStratagemProcess::IsTargetOnSide(bool enemy) const {
    const CForceData* acting = GetCommandTopForce();
    // A target that is not deployed belongs to neither side here: both questions are answered with
    // false.
    if (!IsValidData(target_) || !target_->IsDeployed() || !IsValidData(acting)) {
        return false;
    }
    const CForceData* top = target_->GetTopForce();
    if (!IsValidData(top)) {
        return false;
    }
    const bool sameSide = acting->HasSameRuler(top);
    // Settles every case but a foreign target asked about as an enemy. With enemy false the answer
    // is sameSide itself; with enemy true and the same ruler it is false.
    if (!enemy || sameSide) {
        return sameSide == !enemy;
    }
    // Two coalitions never act against each other; outside them an ally is
    // spared.
    if (acting->IsInCoalition() && top->IsInCoalition()) {
        return false;
    }
    return !acting->IsAlliedWith(top);
}

CUnitData* CUnitStratagemProcess::IssueOnTarget(COrderBase& order, uint32_t speech) {
    // target_ must be set, as its leader is read without a check.
    return Issue(order, target_, speech,
                 {GetLeader(), GetCommandForceLeader(), target_->GetLeader()});
}

// --- Stratagems on a building ----------------------------------------------------------------

CBuildingStratagemProcess::CBuildingStratagemProcess(CProcess* parent, int32_t code,
                                                     const CKeldDataList& officers,
                                                     CChiikiBuildingData* target)
    : CSakuryakuProcess(parent, code, officers), target_(target) {}

CBuildingStratagemProcess::CBuildingStratagemProcess(CProcess* parent, int32_t code,
                                                     CUnitData* unit, int32_t mode)
    : CSakuryakuProcess(parent, code, unit, mode) {
    if (IsValidData(unit)) {
        COrderBase order;
        unit->GetCurrentOrder(order, true);
        // The order names the building by id, where the unit variant gets a record, so it is
        // looked up here.
        target_ = GetChiikiBuildingById(order.GetTargetId());
    }
}

int CBuildingStratagemProcess::GetThreshold() {
    return RandomKeyOfRecords(1, target_, GetLeader());
}

CUnitData* CBuildingStratagemProcess::IssueOnTarget(COrderBase& order, uint32_t speech) {
    return Issue(order, target_, speech,
                 {GetLeader(), GetCommandForceLeader(), target_, target_->GetTopForce()});
}

bool CBuildingStratagemProcess::IsPlayerInvolved() const {
    return IsActingPlayer() || IsPlayerSide(target_->GetForce());
}
