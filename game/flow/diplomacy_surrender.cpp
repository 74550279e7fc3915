// The urge to surrender: an envoy urges another realm to submit. A realm
// that submits hands over half its stores, its places and units, and those
// of its people who stay loyal; the others go free.
#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/diplomacy.h"
#include "game/flow/diplomacy_values.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/world/alliance_endings.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/coalition.h"
#include "game/world/force_cleanup.h"
#include "game/world/force_data.h"
#include "game/world/force_transfers.h"
#include "game/world/game_state.h"
#include "game/world/map_requests.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kSurrenderSpeech = 5677;
constexpr uint32_t kSurrenderProposal = 6505;
constexpr uint32_t kStrategistYields = 7283;
constexpr uint32_t kStrategistDefies = 7287;
constexpr uint32_t kRulerYields = 6514;
constexpr uint32_t kRulerDefies = 6527;
constexpr uint32_t kEnvoyThanks = 6540;
constexpr uint32_t kEnvoyWarns = 6544;
constexpr uint32_t kSubmitted = 6549;
constexpr uint32_t kDefied = 6550;
constexpr uint32_t kSurrenderAdviceSuccess = 7275;
constexpr uint32_t kSurrenderAdviceFailure = 7279;
constexpr uint32_t kRealmEndsNews = 7100;
constexpr int kRealmEndsStill = 19;
constexpr uint32_t kAlliancesOverPlacesEnd = 7299;
constexpr uint32_t kAlliancesOfRealmEnd = 7300;
// A person who leaves keeps at most this loyalty toward the new realm, less
// up to this much.
constexpr int kLeaverLoyalty = 45;
constexpr int kLeaverLoyaltyLoss = 5;
constexpr int kDefianceBase = 39;
constexpr int kDefianceCost = 10;
// Captives of the realm elsewhere keep no status year (130 is stored as 0).
constexpr int kNoStatusYear = 130;

// A person who will not serve the new realm leaves his unit and goes free;
// the unit he leaves looks after itself.
void LetGo(CPersonData* person, const CForceData* acting) {
    const int index = acting->GetIndex();
    const int loyalty = person->GetLoyaltyByte(index);
    // Above 45 the loyalty drops by at most 5 and not below 45: 60 becomes 55, 48 becomes 45. At
    // 45 or less it stays as it is.
    if (loyalty > kLeaverLoyalty) {
        person->SetLoyaltyByte(index,
                               loyalty - std::min(loyalty - kLeaverLoyalty, kLeaverLoyaltyLoss));
    }
    // The unit is taken before BecomeFree(), because it still has to be dealt with once he has
    // left it.
    CUnitData* unit = person->GetLocation();
    person->BecomeFree(nullptr, true);
    if (unit == nullptr) {
        return;
    }
    // Other officers keep the unit alive. A leader is chosen anew here if the unit still holds
    // captives.
    if (!unit->Officers().empty()) {
        if (unit->HasCaptives()) {
            unit->ChooseLeader(true);
        }
        return;
    }
    // A garrison left without officers stays; a party or a field unit ends.
    if (unit->IsGarrison()) {
        return;
    }
    // A mission party simply ends. A field unit is taken off the map first, and if it stands in a
    // city its men go back to the people: 3000 soldiers and 500 in reserve add 3500
    // conscriptables. This must precede ResetUnit(), while the numbers can still be read.
    if ((unit->GetFlags() & CUnitData::kFlagMission) == 0) {
        unit->HideOnMap();
        if (CCityData* city = unit->GetCurrentCity()) {
            city->AddConscriptable(unit->GetSoldiers() + unit->GetReserveSoldiers());
        }
    }
    unit->LeaveForce();
    unit->ResetUnit();
}

}  // namespace

CKankokuProcess::CKankokuProcess(CProcess* parent, const CKeldDataList& officers,
                                 CForceData* target)
    : CGaikouProcess(parent, kSurrenderCode, officers, target) {}

CKankokuProcess::CKankokuProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CGaikouProcess(parent, kSurrenderCode, unit, mode) {}

int CKankokuProcess::IsAvailable() {
    if (CGaikouProcess::IsAvailable() == 0) {
        return 0;
    }
    const CForceData* acting = ActingTop();
    const CForceData* target = Terms().target;
    // A realm whose information is hidden cannot be urged, nor can an ally, nor a coalition member
    // when the acting realm is one too.
    return target->IsInfoHidden() == 0 && !(acting->IsInCoalition() && target->IsInCoalition()) &&
                   !acting->IsAlliedWith(target)
               ? 1
               : 0;
}

void CKankokuProcess::Execute() {
    CForceData* target = Terms().target;
    CUnitData* unit =
        FormParty({kSurrenderSpeech, {GetLeader(), GetCommandRuler(), TargetRuler(), target}});
    if (unit == nullptr) {
        return;
    }
    CKankokuOrder order(target, 0);
    Dispatch(unit, order);
}

int CKankokuProcess::GetSuccessValue() {
    return SurrenderValue(GetLeader(), Terms().target);
}

int CKankokuProcess::AdviseComputer(int speak) {
    return AdviseWith(GetSuccessValue(), GetThresholdIfAvailable(), kSurrenderAdviceSuccess,
                      kSurrenderAdviceFailure, speak);
}

WorldMessage CKankokuProcess::ProposalText() {
    return {kSurrenderProposal, {GetLeader(), TargetRuler(), GetCommandRuler()}};
}

WorldMessage CKankokuProcess::StrategistLine(CPersonData* strategist) {
    // Makes the same comparison as Answer() does for a computer realm, so there the strategist
    // foretells the outcome. A player's realm hears the same line but may decide otherwise.
    const uint32_t id = Terms().roll < GetSuccessValue() ? kStrategistYields : kStrategistDefies;
    return {id, {strategist, TargetRuler()}};
}

// A computer realm submits when the departure roll lies below the success value: at 35, a roll of
// 34 submits and 35 defies. There are no terms to bargain over, so the decision is a plain yes or
// no.
int CKankokuProcess::Answer() {
    GaikouTerms& terms = Terms();
    if (IsPlayerRealm(terms.target)) {
        terms.accepted =
            DiplomacyScene().RunHanteiKankokuDlg(GetLeader(), ActingTop(), terms.target) == 1;
    } else {
        terms.accepted = terms.roll < GetSuccessValue();
    }
    return terms.accepted ? 1 : 0;
}

WorldMessage CKankokuProcess::AnswerText(int answer) {
    return {answer == 1 ? kRulerYields : kRulerDefies,
            {TargetRuler(), GetLeader(), GetCommandRuler(), Terms().target, GetCommandForce()}};
}

WorldMessage CKankokuProcess::ReplyText(int answer, int /*consent*/) {
    return {answer == 1 ? kEnvoyThanks : kEnvoyWarns, {GetLeader(), TargetRuler()}};
}

void CKankokuProcess::Conclude() {
    CForceData* acting = ActingTop();
    CForceData* target = Terms().target;
    CPersonData* envoy = GetLeader();
    const bool player = PlayerTakesPart();
    // Relation, envoy and the player's part are read before SendHome() and used afterwards.
    const int relation = acting->GetRelationWith(target);
    // The envoy leaves before the realm's fate is settled.
    SendHome();
    if (Terms().accepted) {
        // A submission is told even when no player took part; a defiance is told to participants
        // only.
        WorldMessages().ShowNarration({kSubmitted, {acting, target}}, kGoodNewsPosition,
                                      kDefaultStyle);
        SubmitRealm(acting, target, envoy);
    } else {
        if (player) {
            WorldMessages().ShowNarration({kDefied, {acting, target}}, kBadNewsPosition,
                                          kDefaultStyle);
        }
        // Defiance costs at least 10. A relation of 45 loses 10, while 80 loses 41 and falls to
        // 39, so a warm relation does not survive the demand.
        acting->ChangeRelation(target, -std::max(kDefianceCost, relation - kDefianceBase), true);
    }
}

std::unique_ptr<COrderBase> CKankokuProcess::NewOrder() const {
    return std::make_unique<CKankokuOrder>();
}

// Absorbs the target in a fixed order: stores, captives, people, units and places, alliances, and
// last the emptied forces. The target must stay readable until the end because most steps look
// things up through it. The envoy may be invalid; then just his politics gain is skipped.
void SubmitRealm(CForceData* acting, CForceData* target, CPersonData* envoy) {
    if (!IsValidData(acting) || !IsValidData(target)) {
        return;
    }
    const CGameState& state = GetGameState();
    WorldMessages().ShowStillNarrationEventStill(
        kRealmEndsStill, {kRealmEndsNews, {target}, {state.GetYear(), state.GetMonth()}},
        kMessagePosition, kDefaultStyle);

    // Half of the stores of all its forces; what the target itself holds
    // limits what is handed over (and told).
    CKeldDataList forces;
    // Gathered before anything changes hands, as the same list is used at the end to reset the
    // forces.
    target->CollectRulerForces(forces);
    int funds = 0;
    int food = 0;
    for (CGameData* record : forces) {
        const auto* force = static_cast<const CForceData*>(record);
        funds += force->GetFunds();
        food += force->GetFood();
    }
    // If the forces own 3000 and 5000, half of the sum is 4000, but a target holding 3000 itself
    // gives just 3000. Halving drops an odd unit. The announcement and the transfer use the same
    // limited amount.
    funds = std::min(funds / 2, target->GetFunds());
    food = std::min(food / 2, target->GetFood());
    AnnounceFundsGained(target, acting, funds, kMessagePosition);
    TransferFunds(target, acting, funds);
    AnnounceFoodGained(target, acting, food, kMessagePosition);
    TransferFood(target, acting, food);

    CPersonList heldElsewhere;
    heldElsewhere.SelectCaptivesOfForceElsewhere(target);
    for (CGameData* record : heldElsewhere) {
        auto* captive = static_cast<CPersonData*>(record);
        // People of the realm held captive by others lose their home force, so they do not go on
        // pointing to a realm that is about to end.
        captive->SetHomeForce(nullptr);
        captive->SetStatusYear(kNoStatusYear);
    }
    NotifyAllMapUnits(target);

    CKeldDataList units;
    target->CollectRulerUnits(units);
    for (CGameData* record : units) {
        auto* unit = static_cast<CUnitData*>(record);
        // Captives of field units under military orders are settled while those units still belong
        // to the old realm and have their officers.
        if (unit->HasMilitaryOrder() && !unit->IsGarrison()) {
            unit->ResolveCaptivesOnDefeat(nullptr);
        }
    }

    CKeldDataList serving;
    target->CollectServingPersons(serving);
    CKeldDataList followers;
    for (CGameData* record : serving) {
        auto* person = static_cast<CPersonData*>(record);
        // Loyalty is rolled while the person still serves the old realm. Those who pass are kept
        // for the new lord; the rest leave at once, which may dissolve their units.
        if (kakuritsu(person->GetLoyalty(), RANDOM_GLOBAL, 1) != 0) {
            followers.AddTail(person);
        } else {
            LetGo(person, acting);
        }
    }

    CKeldDataList places;
    // The places are listed while the target still rules them; the garrison transfer and the
    // ending of alliances below both work from this list.
    target->CollectRulerBuildingsAll(places);
    ResetCorpsPoliciesOnBuildings(places, true);
    // Collected afresh, since LetGo() may have taken units out of the realm after the first list
    // was made.
    units.RemoveAll();
    target->CollectRulerUnits(units);
    for (CGameData* record : units) {
        static_cast<CUnitData*>(record)->ChangeForce(acting, true, nullptr);
    }
    for (CGameData* record : places) {
        auto* place = static_cast<CChiikiBuildingData*>(record);
        // A garrison no longer under the target's top force is passed over, so one that has
        // already moved is not moved again.
        if (place->Garrison().GetTopForce() == target->GetTopForce()) {
            place->ChangeGarrisonForce(acting, true);
        }
    }
    const CPersonData* actingRuler = acting->GetRuler();
    for (CGameData* record : followers) {
        auto* person = static_cast<CPersonData*>(record);
        // Followers join their present unit anew under the acting realm, which is why the units
        // had to change force first. Someone without a unit just gets his loyalty.
        if (CUnitData* unit = person->GetLocation()) {
            person->JoinUnit(unit, true, acting);
        }
        const int d = IsValidData(actingRuler) ? person->AffinityDistance(actingRuler) : 50;
        // New loyalty follows affinity to the new ruler: distance 0 gives 100, 20 gives 90 and 50
        // gives 75. Without a valid ruler the distance counts as 50.
        person->SetLoyaltyTo((50 - d) / 2 + 75, acting);
    }
    // Alliances aimed at the places that changed hands end first, then those in which the fallen
    // realm itself is involved.
    EndAlliancesOverBuildings(places, kAlliancesOverPlacesEnd);
    EndAlliancesInvolving(target->GetTypedId(), kAlliancesOfRealmEnd);
    // Commanders are chosen after people and units have settled, so the choice sees the final
    // membership.
    ReselectCommandersOfAllUnits(true);
    if (IsValidData(envoy)) {
        envoy->TryRaiseAbility(kPolitics, false);
    }
    AnnounceCoalitionChange(target);
    ResetCorpsPoliciesOnTarget(target->GetTypedId(), true);
    ZeroLoyaltyToForce(target);
    // Must come last: the coalition, policy and loyalty steps above still need the target's
    // record.
    for (CGameData* record : forces) {
        static_cast<CForceData*>(record)->ResetFields();
    }
    RefreshMainPanel();
}
