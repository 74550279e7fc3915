// The stratagems against an enemy building: fire attack and seize.

#include <algorithm>
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/flow/stratagem_values.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/force_transfers.h"
#include "game/world/game_formulas.h"
#include "game/world/game_state.h"
#include "game/world/item_data.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/scenario_info.h"
#include "game/world/square_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace {

// The worst wound a failed raid leaves.
constexpr int kWorstRaidWound = 7;
// A fire never leaves less than this durability.
constexpr int kLeastDurability = 10;
// The chance (percent) that a fire also burns food.
constexpr int kFoodBurnChance = 3;

// The tutorial watches the fire attack on its building 27.
constexpr int kTutorialFireBuilding = 27;
// Set once the party acts on the building, whatever the outcome; the flag below is added on
// success alone.
constexpr uint16_t kTutorialFireTried = 0x4000;
constexpr uint16_t kTutorialFireSucceeded = 0x8000;

// Message ids. The speech goes to Issue and the Pair ids go to Pair. The others go to Report,
// where the acting, target or neither variant depends on the side the player holds.
constexpr uint32_t kFireSpeech = 5635;
constexpr uint32_t kFireArrivedPair = 10358;
constexpr uint32_t kFireSuccessPair = 10367;
constexpr uint32_t kFireFailedPair = 10376;
constexpr uint32_t kFireActing = 9673;
constexpr uint32_t kFireTarget = 9674;
constexpr uint32_t kFireNeither = 9675;
constexpr uint32_t kFireFailedActing = 9677;
constexpr uint32_t kFireFailedTarget = 9678;
constexpr uint32_t kFireDamage = 9746;

constexpr uint32_t kSeizeSpeech = 5629;
constexpr uint32_t kItemTakenPair = 10385;
constexpr uint32_t kItemLostPair = 10394;
constexpr uint32_t kItemActing = 9658;
constexpr uint32_t kItemTarget = 9659;
constexpr uint32_t kItemNeither = 9660;
constexpr uint32_t kCaptiveFreedPair = 10409;
constexpr uint32_t kCaptiveLostPair = 10418;
constexpr uint32_t kCaptiveActing = 9661;
constexpr uint32_t kCaptiveTarget = 9662;
constexpr uint32_t kCaptiveNeither = 9663;
constexpr uint32_t kRaidPair = 10427;
constexpr uint32_t kFundsLostPair = 10436;
constexpr uint32_t kRaidFailedPair = 10445;
constexpr uint32_t kFundsActing = 9819;
constexpr uint32_t kFundsTarget = 9820;
constexpr uint32_t kFundsNeither = 9665;
constexpr uint32_t kRaidFailedActing = 9666;
constexpr uint32_t kRaidFailedTarget = 9667;

int Draw(int range) {
    return rnd(range, RANDOM_GLOBAL, 1);
}

bool IsTutorialFireBuilding(const CChiikiBuildingData* building) {
    return GetScenarioInfo().scenarioKind == CScenarioInfo::kKindTutorial &&
           building->GetNumber() == kTutorialFireBuilding;
}

// The building passes the enemy test with the leader's home as reference.
bool PassesNear(ListPredicate predicate, CChiikiBuildingData* building, CChiikiBuildingData* home) {
    // A missing building on either end counts as not near.
    if (!IsValidData(building) || !IsValidData(home)) {
        return false;
    }
    // The list holds nothing of its own; it is there to run its predicate on one record, with home
    // as the reference of the query.
    CChiikiBuildingList test;
    ListQueryRef query;
    query.InitUnbounded(home);
    return test.TestRecordWithQuery(predicate, query, building) > 0;
}

// The leader is wounded by how far the roll missed.
void WoundByMiss(CPersonData* leader, int roll, int value) {
    if (leader != nullptr) {
        // Each full 10 points of miss add one to the injury, up to the cap. With injury 2, roll 75
        // and value 40 the result is 2 + 35 / 10 = 5; a miss below 10 adds nothing.
        WoundPerson(leader, std::min(kWorstRaidWound, leader->GetInjury() + (roll - value) / 10),
                    true);
    }
}

}  // namespace

// --- Fire attack (30) ------------------------------------------------------------------------

int CYakiuchiProcess::IsAvailable() {
    // The common conditions come first; the nearness test runs only when they hold.
    return CSakuryakuProcess::IsAvailable() != 0 &&
                   PassesNear(&CChiikiBuildingList::IsEnemyNearby, target_, GetCommandHome())
               ? 1
               : 0;
}

void CYakiuchiProcess::Execute() {
    // Issue fills in the kind and the roll before the order goes out.
    CYakiuchiOrder order(target_, -1);
    IssueOnTarget(order, kFireSpeech);
}

int CYakiuchiProcess::GetSuccessValue() {
    // OnFinish decides by this same formula, so the value given here agrees with the rule applied
    // on arrival.
    return FireValue(GetLeader(), target_);
}

std::unique_ptr<COrderBase> CYakiuchiProcess::NewOrder() const {
    // A blank order of this kind, owned by the caller.
    return std::make_unique<CYakiuchiOrder>();
}

// The roll was drawn at departure, but the success value is worked out now, so changes to the
// leader or the building in between count. The messages are issued before the effects, and both
// outcomes end in Conclude.
void CYakiuchiProcess::OnFinish() {
    CUnitData* party = GetActor();
    CPersonData* leader = GetLeader();
    CPersonData* face = CommanderOr670(&target_->Garrison());
    CForceData* targetForce = target_->GetForce();
    const bool acting = IsActingPlayer();
    const bool targeted = IsPlayerSide(targetForce);
    if (acting) {
        // In the building stratagems, lines on the party use side 0 and lines on the building use
        // side 1.
        Pair(kFireArrivedPair, {leader, target_}, leader, party, 0);
    }
    const bool tutorial = IsTutorialFireBuilding(target_);
    if (tutorial) {
        GetGameState().SetFlagsB(kTutorialFireTried, true);
    }
    const int roll = GetRoll();
    const int value = FireValue(leader, target_);
    // The test is strict: with a value of 40 a roll of 39 succeeds and a roll of 40 fails.
    if (roll < value) {
        MapScreen().QueueOrderDemo(target_, kFireCode);
        if (acting || targeted) {
            Pair(kFireSuccessPair, {face, target_}, face, target_, 1);
        }
        // The acting side is asked first, so a player on both sides gets the acting report. With
        // no player involved, the report goes out under the target's force.
        if (acting) {
            Report(kFireActing, {leader}, {}, target_->GetSquare(), GetCommandForce());
        } else if (targeted) {
            Report(kFireTarget, {leader, target_}, {}, target_->GetSquare(), targetForce);
        } else {
            Report(kFireNeither, {leader, target_}, {}, target_->GetSquare(), targetForce);
        }
        Burn();
        MayRaise(kWar);
        if (tutorial) {
            GetGameState().SetFlagsB(kTutorialFireSucceeded, true);
        }
    } else {
        if (acting || targeted) {
            Pair(kFireFailedPair, {face, leader, target_, GetCommandForce()}, face, target_, 1);
        }
        // There is no third branch here: a failure between two other realms is not reported.
        if (acting) {
            Report(kFireFailedActing, {leader, target_}, {}, target_->GetSquare(),
                   GetCommandForce());
        } else if (targeted) {
            Report(kFireFailedTarget, {leader, target_}, {}, target_->GetSquare(), targetForce);
        }
        WoundByMiss(leader, roll, value);
        RelationPenalty(GetCommandForce(), targetForce);
    }
    Conclude();
}

void CYakiuchiProcess::Burn() {
    CForceData* acting = GetCommandForce();
    CForceData* targetForce = target_->GetForce();
    const int war = GetLeader()->GetAbility(kWar);
    const int durability = target_->GetDurability();
    // With durability 400, a curve value of 70 and a draw of 4 this is 70 / 7 + 400 / 50 + 4 - 3 =
    // 19. At durability 12 the first limit leaves 2, and at 10 or less it is not positive, so the
    // building takes no damage.
    const int damage = std::min(durability - kLeastDurability,
                                AbilityCurve80(war) / 7 + durability / 50 + Draw(5) - 3);
    if (damage > 0) {
        target_->SubDurability(damage);
        if (IsPlayerSide(acting) || IsPlayerSide(targetForce)) {
            // Comes after the subtraction, so the first number is the durability that is left.
            Report(kFireDamage, {target_}, {target_->GetDurability(), damage}, target_->GetSquare(),
                   IsPlayerSide(acting) ? acting : targetForce);
        }
    }
    // The food is a separate draw, made even when the building took no damage.
    if (kakuritsu(kFoodBurnChance, RANDOM_GLOBAL, 1) == 0) {
        return;
    }
    // With 4000 soldiers in all and a curve value of 70 this is 4000 * 70 / 2000 = 140, plus the
    // draw.
    const int food = (target_->GetSoldiers() + target_->GetGarrisonReserveSoldiers()) *
                         AbilityCurve80(war) / 2000 +
                     Draw(100);
    AnnounceFoodLost(targetForce, acting, food);
    // No realm is named as receiver: the acting side does not win the food that burned.
    TransferFood(targetForce, nullptr, food);
}

// --- Seize (31) ------------------------------------------------------------------------------

int CDasshuProcess::IsAvailable() {
    return CSakuryakuProcess::IsAvailable() != 0 &&
                   PassesNear(&CChiikiBuildingList::IsFundedEnemyNearby, target_, GetCommandHome())
               ? 1
               : 0;
}

void CDasshuProcess::Execute() {
    CDasshuOrder order(target_, -1);
    IssueOnTarget(order, kSeizeSpeech);
}

int CDasshuProcess::GetSuccessValue() {
    return SeizeSuccessValue(GetLeader(), target_);
}

std::unique_ptr<COrderBase> CDasshuProcess::NewOrder() const {
    return std::make_unique<CDasshuOrder>();
}

// One roll is held against three values in turn: item, captive, funds. The first value above the
// roll decides, so a party brings off one thing at most. With an item to take and values of 20, 35
// and 60, a roll of 30 frees a captive, 50 takes funds and 60 fails. All three values are read
// before anything changes hands.
void CDasshuProcess::OnFinish() {
    CPersonData* leader = GetLeader();
    const int itemValue = SeizeItemValue(leader, target_);
    CItemData* item = SeizeItemTarget(target_);
    const int captiveValue = SeizeCaptiveValue(leader, target_);
    const int fundsValue = SeizeFundsValue(leader, target_);
    const int roll = GetRoll();
    if (roll < itemValue || roll < captiveValue || roll < fundsValue) {
        MapScreen().QueueOrderDemo(target_, kSeizeCode);
    }
    CItemData* taken = nullptr;
    // Without an item to take, even a low roll moves on to the captive test.
    if (item != nullptr && roll < itemValue) {
        taken = TakeItem(item);
    } else if (roll < captiveValue) {
        FreeCaptive();
    } else if (roll < fundsValue) {
        TakeFunds();
    } else {
        // The funds value is the last one tried, so the leader's wound is measured against it.
        Fail(fundsValue);
    }
    Conclude();
    // The item travels home with the party and goes to its ruler there.
    if (taken != nullptr && IsValidData(GetActor())) {
        GetActor()->Order().SetItemGoods(taken);
    }
}

CItemData* CDasshuProcess::TakeItem(CItemData* item) {
    CPersonData* leader = GetLeader();
    // Read before MoveTo, which passes the item to the leader; the messages below name the former
    // holder.
    CPersonData* holder = item->GetHolder();
    CForceData* targetForce = target_->GetForce();
    item->MoveTo(leader, true);
    if (IsPlayerInvolved()) {
        Pair(kItemTakenPair, {leader, holder, item}, leader, GetActor(), 0);
        Pair(kItemLostPair, {holder, item}, holder, target_, 1);
    }
    if (IsActingPlayer()) {
        Report(kItemActing, {leader, holder, item}, {}, target_->GetSquare(), GetCommandForce());
    } else if (IsPlayerSide(targetForce)) {
        Report(kItemTarget, {holder, item}, {}, target_->GetSquare(), targetForce);
    } else {
        Report(kItemNeither, {holder, item}, {}, target_->GetSquare(), targetForce);
    }
    MayRaise(kWar);
    // Handed back so that OnFinish can attach it to the party's order.
    return item;
}

void CDasshuProcess::FreeCaptive() {
    CPersonData* leader = GetLeader();
    // The top force, because the captives are gathered by realm and not by the commanding force
    // alone.
    CForceData* acting = GetCommandTopForce();
    CForceData* targetForce = target_->GetForce();
    CPersonList captives;
    CollectCaptivesOfRealm(captives, acting, target_);
    auto* captive = dynamic_cast<CPersonData*>(captives.GetRandom());
    // With no captive to free there is no message and no chance to raise the ability, but OnFinish
    // still concludes the mission.
    if (captive == nullptr) {
        return;
    }
    captive->ReleaseCaptive(acting);
    if (IsPlayerInvolved()) {
        Pair(kCaptiveFreedPair, {leader, captive}, leader, GetActor(), 0);
        Pair(kCaptiveLostPair, {captive, leader}, captive, target_, 1);
    }
    if (IsActingPlayer()) {
        Report(kCaptiveActing, {leader, captive}, {}, target_->GetSquare(), GetCommandForce());
    } else if (IsPlayerSide(targetForce)) {
        Report(kCaptiveTarget, {captive, target_}, {}, target_->GetSquare(), targetForce);
    } else {
        Report(kCaptiveNeither, {captive, target_}, {}, target_->GetSquare(), targetForce);
    }
    MayRaise(kWar);
    // The other map units are notified last, by the captive's id, once the release is done.
    NotifyOtherMapUnits(captive->GetTypedId(), nullptr, false);
}

void CDasshuProcess::TakeFunds() {
    CPersonData* leader = GetLeader();
    CForceData* acting = GetCommandForce();
    CForceData* targetForce = target_->GetForce();
    const int soldiers = target_->GetSoldiers() + target_->GetGarrisonReserveSoldiers();
    // With 4000 soldiers and a draw of 20 the raid asks for 20 + 4000 / 80 + 10 = 80; from a realm
    // that holds 60 it asks for 60.
    const int asked = std::min(targetForce->GetFunds(), Draw(50) + soldiers / 80 + 10);
    // The reports give the sum that TransferFunds returns, not the sum asked for.
    const int moved = TransferFunds(targetForce, acting, asked);
    if (IsPlayerInvolved()) {
        CPersonData* face = CommanderOr670(&target_->Garrison());
        Pair(kRaidPair, {leader, target_}, leader, GetActor(), 0);
        Pair(kFundsLostPair, {face, target_}, face, target_, 1);
    }
    if (IsActingPlayer()) {
        Report(kFundsActing, {leader, target_}, {moved}, target_->GetSquare(), acting);
    } else if (IsPlayerSide(targetForce)) {
        Report(kFundsTarget, {leader, target_}, {moved}, target_->GetSquare(), targetForce);
    } else {
        Report(kFundsNeither, {leader, target_}, {moved}, target_->GetSquare(), targetForce);
    }
    MayRaise(kWar);
}

void CDasshuProcess::Fail(int fundsValue) {
    CPersonData* leader = GetLeader();
    CForceData* acting = GetCommandForce();
    CForceData* targetForce = target_->GetForce();
    CPersonData* face = CommanderOr670(&target_->Garrison());
    // The acting player first sees the raid line that TakeFunds also uses, then the failure line;
    // a player who holds just the target sees the failure line alone.
    if (IsActingPlayer()) {
        Pair(kRaidPair, {leader, target_}, leader, GetActor(), 0);
    }
    if (IsPlayerInvolved()) {
        Pair(kRaidFailedPair, {face, leader}, face, target_, 1);
    }
    if (IsActingPlayer()) {
        Report(kRaidFailedActing, {leader, target_}, {}, target_->GetSquare(), acting);
    } else if (IsPlayerSide(targetForce)) {
        Report(kRaidFailedTarget, {leader, target_}, {}, target_->GetSquare(), targetForce);
    }
    // Wound and penalty apply whether or not a player is involved. With a funds value of 60 and a
    // roll of 85 the injury grows by 25 / 10 = 2, up to the cap.
    WoundByMiss(leader, GetRoll(), fundsValue);
    RelationPenalty(acting, targetForce);
}
