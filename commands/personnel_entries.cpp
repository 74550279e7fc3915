/*
 * Decides whether six personnel orders can be given now and, once one is chosen, turns the
 * player's dialog choice into a process. Each IsAvailable first asks the base entry, then applies
 * its own tests and records a message number or text for the outcome, success included. Along the
 * way it fills a member list with the persons or treasures that qualify. MakeProcess hands that
 * list to the order's dialog, so IsAvailable has to have succeeded beforehand, or the dialog would
 * offer an empty or outdated selection.
 */
#include "commands/personnel_entries.h"

#include "commands/commands_shared.h"
#include "commands/order_bosshuu_dlg.h"
#include "commands/order_gunshi_dlg.h"
#include "commands/order_houbi_dlg.h"
#include "commands/order_juyo_dlg.h"
#include "commands/order_shodan_dlg.h"
#include "commands/order_tsuihou_dlg.h"
#include "game/flow/demolish_exile.h"
#include "game/flow/personnel_commands.h"
#include "game/messages/message_engine.h"
#include "game/world/force_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"

namespace {

constexpr int32_t kNoStrategistCandidate = 5820;
constexpr int32_t kStrategistReady = 5825;

constexpr int32_t kRewardFundsShort = 5958;
// Shared by the reward and the grant, which both need somebody who is not away.
constexpr int32_t kNobodyAtHand = 5959;
constexpr int32_t kEveryoneLoyal = 5960;
constexpr int32_t kEveryoneRewarded = 5961;
constexpr int32_t kRewardReady = 5962;

constexpr int32_t kRulerHoldsNoTreasure = 5828;
constexpr int32_t kGrantReady = 5829;

constexpr int32_t kNoTreasureHolder = 5830;
constexpr int32_t kConfiscationReady = 5831;
constexpr int32_t kEveryHolderAway = 6033;

constexpr int32_t kPersonnelEntryNoCaptive = 5821;
constexpr int32_t kExecutionReady = 5822;

constexpr int32_t kNobodyToExile = 5823;
// The same number as COrderTsuihouDlg::kExplanationMessage, so a change here should be matched
// there.
constexpr int32_t kExileReady = 5824;

// A strategist comes from the officers of intelligence 70 to 115.
constexpr int kStrategistLowestIntelligence = 70;
constexpr int kStrategistHighestIntelligence = 115;
// A reward raises loyalty up to 100; an officer already there gains nothing.
constexpr int kLoyaltyBound = 100;
// The loyalty filter takes an inclusive upper end, hence one below the bound: an officer at 99 can
// still gain, one at 100 is left out.
constexpr int kHighestRewardableLoyalty = kLoyaltyBound - 1;

// Ref force, range: an officer (status 3) of the force's realm whose
// current intelligence lies in the range.
int IsStrategistCandidate(ListContext* context) {
    // The cast is unchecked, so this test may only be passed to a selection that is run with a
    // ListQueryRef.
    const auto* query = static_cast<const ListQueryRef*>(context);
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    if (person == nullptr || person->GetStatus() != kStatusOfficer ||
        !person->BelongsToForce(dynamic_cast<const CForceData*>(query->ref))) {
        return 0;
    }
    // Both ends count: 70 and 115 pass, 69 and 116 do not. The comparison's bool becomes the 1 or
    // 0 that the selection expects.
    const int intelligence = person->GetAbility(kIntelligence);
    return intelligence >= query->lo && intelligence <= query->hi;
}

}  // namespace

// --- Strategist ---------------------------------------------------------------------------

CGunshiEntry::CGunshiEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kStrategistCode, actor) {}

int CGunshiEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    ListQueryRef query(GetActorForce(), kStrategistLowestIntelligence,
                       kStrategistHighestIntelligence);
    // The selection doubles as the test: it leaves the matches in candidates_ for the dialog, and
    // its count tells whether there are any.
    if (candidates_.SelectFromTableWithQuery(IsStrategistCandidate, query, false) <= 0) {
        SetRefusalReason(kNoStrategistCandidate);
        return 0;
    }
    SetRefusalReason(kStrategistReady);
    return 1;
}

// --- Reward -------------------------------------------------------------------------------

CHoubiEntry::CHoubiEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kRewardCode, actor) {}

int CHoubiEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    // The tests run from the general to the particular, and the first to fail supplies the
    // message. Each list is drawn from the one before, so the refusal names the exact stage at
    // which nobody was left: at hand, then loyalty below 100, then not yet rewarded.
    CForceData* force = GetActorForce();
    if (force->GetFunds() < kRewardFunds) {
        SetRefusalReasonText(MessageWithNumber(kRewardFundsShort, kRewardFunds));
        return 0;
    }
    CPersonList atHand;
    ListContext all;
    if (atHand.SelectServingPersonsOf(force, &CPersonList::IsNotAway, all, false) <= 0) {
        SetRefusalReason(kNobodyAtHand);
        return 0;
    }
    CPersonList gaining;
    ListQuery loyalty(0, kHighestRewardableLoyalty);
    if (gaining.FilterFromWithQuery(atHand, &CPersonList::LoyaltyInRange, loyalty, false) <= 0) {
        SetRefusalReasonText(MessageWithNumber(kEveryoneLoyal, kLoyaltyBound));
        return 0;
    }
    // Only this last stage is kept in the member; atHand and gaining are locals that serve the
    // refusals. With three officers at hand of loyalty 100, 99 and 80, and the last already
    // rewarded, officers_ ends up with just the second.
    if (officers_.FilterFrom(gaining, &CPersonList::IsNotRewarded, false) <= 0) {
        SetRefusalReason(kEveryoneRewarded);
        return 0;
    }
    SetRefusalReason(kRewardReady);
    return 1;
}

// --- Grant --------------------------------------------------------------------------------

CJuyoEntry::CJuyoEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kGrantCode, actor) {}

int CJuyoEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    CForceData* force = GetActorForce();
    const CPersonData* ruler = force->GetRuler();
    // The validity test must stay on the left: it short-circuits, so Items() is not reached
    // through an invalid ruler.
    if (!IsValidData(ruler) || ruler->Items().empty()) {
        SetRefusalReason(kRulerHoldsNoTreasure);
        return 0;
    }
    ListContext all;
    if (officers_.SelectServingPersonsOf(force, &CPersonList::IsNotAway, all, false) <= 0) {
        SetRefusalReason(kNobodyAtHand);
        return 0;
    }
    SetRefusalReason(kGrantReady);
    return 1;
}

// --- Confiscation -------------------------------------------------------------------------

CBosshuuEntry::CBosshuuEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kConfiscationCode, actor) {}

int CBosshuuEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    // Holders are gathered first without regard to where they are, then narrowed to those at hand.
    // Two steps are needed to tell "nobody holds a treasure" from "every holder is away".
    CPersonList holders;
    ListQueryRef ofForce;
    ofForce.InitUnbounded(GetActorForce());
    if (holders.SelectFromTableWithQuery(&CPersonList::IsConfiscatable, ofForce, false) <= 0) {
        SetRefusalReason(kNoTreasureHolder);
        return 0;
    }
    CPersonList atHand;
    if (atHand.FilterFrom(holders, &CPersonList::IsNotAway, false) <= 0) {
        SetRefusalReason(kEveryHolderAway);
        return 0;
    }
    // The loop below appends, so without this a second call would list the same treasures again.
    // It comes after the refusals, which therefore leave the earlier contents of items_ in place.
    items_.RemoveAll();
    CItemList held;
    for (CGameData* record : atHand) {
        static_cast<CPersonData*>(record)->CopyItemList(held);
        // The count is the largest 32-bit signed value, in effect no limit, so a holder's whole
        // list is taken.
        items_.AppendFirst(held, 0x7FFFFFFF);
    }
    SetRefusalReason(kConfiscationReady);
    return 1;
}

// --- Execution ----------------------------------------------------------------------------

CShodanEntry::CShodanEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kExecutionCode, actor) {}

int CShodanEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    // Captives are the only condition here; whoever is found goes to the dialog through captives_.
    if (captives_.SelectCaptivesHeldByForce(GetActorForce(), nullptr, false) <= 0) {
        SetRefusalReason(kPersonnelEntryNoCaptive);
        return 0;
    }
    SetRefusalReason(kExecutionReady);
    return 1;
}

// --- Exile --------------------------------------------------------------------------------

CTsuihouEntry::CTsuihouEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kExileCode, actor) {}

int CTsuihouEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    CForceData* force = GetActorForce();
    // Starts the list afresh; the captives are added to it further down, so the order of the two
    // selections matters.
    persons_.SelectGarrisonPersonsOfForce(force, nullptr, false);
    // The ruler may be among the garrison and must not be offered for exile. He is only noted
    // during the loop and removed after it, because removing a record while iterating could upset
    // the iteration.
    CGameData* ruler = nullptr;
    for (CGameData* record : persons_) {
        if (static_cast<CPersonData*>(record)->GetStatus() == kStatusRuler) {
            ruler = record;
        }
    }
    if (ruler != nullptr) {
        persons_.Remove(ruler);
    }
    // Here the last argument is true, unlike the other selections: the captives join the officers
    // already in persons_ instead of replacing them. The refusal thus applies only when there are
    // neither officers nor captives.
    if (persons_.SelectCaptivesHeldByForce(force, nullptr, true) <= 0) {
        SetRefusalReason(kNobodyToExile);
        return 0;
    }
    SetRefusalReason(kExileReady);
    return 1;
}

// --- Creators -----------------------------------------------------------------------------

CProcess* CGunshiEntry::MakeProcess() {
    COrderGunshiDlg dialog(candidates_);
    // The lambda turns a finished dialog into the process. Its return type is spelled out so that
    // it yields a CProcess pointer rather than one to the derived class. The other creators follow
    // the same pattern.
    return RunOrderDialog(dialog, [this](COrderGunshiDlg& chosen) -> CProcess* {
        return new CGunshiProcess(this, GetActorLeader(), chosen.GetResultPerson());
    });
}

CProcess* CHoubiEntry::MakeProcess() {
    COrderHoubiDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderHoubiDlg& chosen) -> CProcess* {
        return new CHoubiProcess(this, GetActorLeader(), chosen.GetResultList());
    });
}

CProcess* CJuyoEntry::MakeProcess() {
    COrderJuyoDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderJuyoDlg& chosen) -> CProcess* {
        // A grant needs two answers from its dialog, the receiver and the treasure.
        return new CJuyoProcess(this, GetActorLeader(), chosen.GetResultPerson(),
                                chosen.GetResultItem());
    });
}

CProcess* CBosshuuEntry::MakeProcess() {
    // This dialog is given treasures, not persons, and only the chosen item is passed on to the
    // process.
    COrderBosshuuDlg dialog(items_);
    return RunOrderDialog(dialog, [this](COrderBosshuuDlg& chosen) -> CProcess* {
        return new CBosshuuProcess(this, GetActorLeader(), chosen.GetResultItem());
    });
}

CProcess* CShodanEntry::MakeProcess() {
    COrderShodanDlg dialog(captives_, GetActorForce());
    return RunOrderDialog(dialog, [this](COrderShodanDlg& chosen) -> CProcess* {
        return new CShodanProcess(this, GetActorLeader(), chosen.GetResultPerson());
    });
}

CProcess* CTsuihouEntry::MakeProcess() {
    COrderTsuihouDlg dialog(persons_, GetActorForce());
    return RunOrderDialog(dialog, [this](COrderTsuihouDlg& chosen) -> CProcess* {
        // The result list belongs to the local dialog, so it is read here, before the dialog goes
        // out of scope.
        return new CTsuihouProcess(this, GetActorLeader(), chosen.GetResultList());
    });
}
