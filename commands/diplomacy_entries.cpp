/*
 * Decides whether each of the four diplomacy orders can be given and, if so, runs its dialog and
 * builds its process. The availability check comes first, because it fills the member lists of
 * forces, facilities and captives that the dialog is then constructed from. All four checks start
 * with the same common test and then end in a refusal or a ready message. After the dialog, a
 * callback turns its results into the process, with the chosen officer wrapped as a list of one.
 */
#include "commands/diplomacy_entries.h"

#include "commands/order_henkan_dlg.h"
#include "commands/order_kankoku_dlg.h"
#include "commands/order_yousei_dlg.h"
#include "commands/order_zoutei_dlg.h"
#include "game/flow/diplomacy.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"

namespace {

constexpr int32_t kNoTargetForce = 5915;
constexpr int32_t kGiftReady = 5985;
constexpr int32_t kNoGoods = 5984;
constexpr int32_t kRequestReady = 5916;
constexpr int32_t kTooFewTargetForces = 5970;
constexpr int32_t kDiplomacyEntryNoCaptive = 5919;
constexpr int32_t kReturnReady = 5920;
constexpr int32_t kSurrenderReady = 5987;

// The least a gift carries of funds or food.
constexpr int kGiftFunds = 1000;
constexpr int kGiftFood = 10000;

CPersonList EnvoyOf(CPersonData* officer) {
    CPersonList envoy;
    envoy.AddTail(officer);
    return envoy;
}

}  // namespace

// The home is tested before the garrison check receives it. When this fails, the callers return 0
// without raising a refusal message of their own.
bool CDiplomacyEntry::PassesCommonChecks() {
    if (CCommandEntry::IsAvailable() == 0 || !IsValidData(home_)) {
        return false;
    }
    return CheckGarrison(home_, officers_);
}

// Narrows in two passes: the table first yields the top forces, then those are compared with the
// actor by ruler. The outcome lands in the member list, which the gift and request checks test for
// emptiness.
void CDiplomacyEntry::CollectForeignTopForces() {
    CForceList tops;
    tops.SelectFromTable(&CForceList::IsTopForce, false);
    forces_.FilterFromAbout(tops, &CForceList::HasOtherRulerThan, GetActorForce(), false);
}

// --- 33 gift -----------------------------------------------------------------------------

CZouteiEntry::CZouteiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CDiplomacyEntry(phase, kGiftCode, actor, home) {}

int CZouteiEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    CollectForeignTopForces();
    if (forces_.IsEmpty()) {
        return Refuse(kNoTargetForce);
    }
    const CForceData* force = GetActorForce();
    // One sufficient store is enough: 400 funds with 12000 food passes on the food alone, while
    // 999 funds with 9999 food falls through to the treasures.
    if (force->GetFunds() >= kGiftFunds || force->GetFood() >= kGiftFood) {
        return Ready(kGiftReady);
    }
    const CPersonData* ruler = force->GetRuler();
    CItemList treasures;
    // Treasures are looked up on the ruler, not on the force, so a force short of both stores and
    // without a valid ruler is refused.
    if (IsValidData(ruler) && ruler->CopyItemList(treasures) > 0) {
        return Ready(kGiftReady);
    }
    return Refuse(kNoGoods);
}

CProcess* CZouteiEntry::MakeProcess() {
    COrderZouteiDlg dialog(officers_, forces_);
    // The dialog is a local of this function, so its choices are read inside the callback and
    // passed on to the new process there.
    return RunOrderDialog(dialog, [this](COrderZouteiDlg& done) -> CProcess* {
        return new CZouteiProcess(this, EnvoyOf(done.GetResultOfficer()), done.GetResultForce(),
                                  done.GetResultGoods());
    });
}

// --- 34 request --------------------------------------------------------------------------

CYouseiEntry::CYouseiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CDiplomacyEntry(phase, kRequestCode, actor, home) {}

int CYouseiEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    CollectForeignTopForces();
    if (forces_.IsEmpty()) {
        return Refuse(kNoTargetForce);
    }
    CForceData* actor = GetActorForce();
    // The member list is both source and destination of the filter, so it is copied before being
    // cleared.
    CForceList foreign = forces_;
    forces_.RemoveAll();
    for (CGameData* record : foreign) {
        auto* force = static_cast<CForceData*>(record);
        bool keep = true;
        // Keeps the two sides of a coalition apart: its target cannot ask a member, and a member
        // cannot ask the target. An actor that is neither keeps every force.
        if (actor->IsCoalitionTarget()) {
            keep = !force->IsInCoalition();
        } else if (actor->IsInCoalition()) {
            keep = !force->IsCoalitionTarget();
        }
        if (keep) {
            forces_.AddTail(force);
        }
    }
    // The coalition filter may have removed the last force, so emptiness is tested a second time.
    if (forces_.IsEmpty()) {
        return Refuse(kNoTargetForce);
    }
    facilities_.SelectFromTableAbout(&CChiikiBuildingList::IsStandingOwnedByOtherRuler, actor,
                                     false);
    CForceList owners;
    CChiikiBuildingList kept;
    for (CGameData* record : facilities_) {
        auto* facility = static_cast<CChiikiBuildingData*>(record);
        CForceData* owner = facility->GetTopForce();
        // A coalition member may not name a facility whose owner is also in the coalition. A
        // facility without a valid owner stays in the list but adds nothing to the owners.
        if (actor->IsInCoalition() && IsValidData(owner) && owner->IsInCoalition()) {
            continue;
        }
        kept.AddTail(facility);
        if (IsValidData(owner) && owners.Contains(owner) == 0) {
            owners.AddTail(owner);
        }
    }
    facilities_ = kept;
    // Distinct owners count here, not facilities: five facilities of a single force are refused,
    // while two belonging to two different forces are enough.
    if (owners.GetCount() < 2) {
        return Refuse(kTooFewTargetForces);
    }
    return Ready(kRequestReady);
}

CProcess* CYouseiEntry::MakeProcess() {
    COrderYouseiDlg dialog(officers_, forces_, facilities_);
    return RunOrderDialog(dialog, [this](COrderYouseiDlg& done) -> CProcess* {
        return new CYouseiProcess(this, EnvoyOf(done.GetResultOfficer()), done.GetResultForce(),
                                  done.GetResultFacility());
    });
}

// --- 35 return of a captive --------------------------------------------------------------

CHenkanEntry::CHenkanEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CDiplomacyEntry(phase, kReturnCode, actor, home) {}

int CHenkanEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (captives_.SelectCaptivesOfForceElsewhere(GetActorForce()) <= 0) {
        return Refuse(kDiplomacyEntryNoCaptive);
    }
    // Cleared first because the loop only appends; holders found by an earlier check would
    // otherwise stay in the list.
    forces_.RemoveAll();
    for (CGameData* record : captives_) {
        const CUnitData* holder = static_cast<CPersonData*>(record)->GetLocation();
        CForceData* force = IsValidData(holder) ? holder->GetTopForce() : nullptr;
        // Each holding force is entered once: three captives held by units of two forces give two
        // entries. A captive whose location is no valid unit adds none.
        if (IsValidData(force) && forces_.Contains(force) == 0) {
            forces_.AddTail(force);
        }
    }
    return Ready(kReturnReady);
}

CProcess* CHenkanEntry::MakeProcess() {
    COrderHenkanDlg dialog(officers_, forces_, captives_);
    return RunOrderDialog(dialog, [this](COrderHenkanDlg& done) -> CProcess* {
        return new CHenkanProcess(this, EnvoyOf(done.GetResultEnvoy()), done.GetResultForce(),
                                  done.GetResultCaptive());
    });
}

// --- 36 urging surrender -----------------------------------------------------------------

CKankokuEntry::CKankokuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CDiplomacyEntry(phase, kSurrenderCode, actor, home) {}

int CKankokuEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    // Selects straight from the table by its own test against the actor, without the collection
    // step the gift and the request share.
    if (forces_.SelectFromTableAbout(&CForceList::IsPossibleEnemy, GetActorForce(), false) <= 0) {
        return Refuse(kNoTargetForce);
    }
    return Ready(kSurrenderReady);
}

CProcess* CKankokuEntry::MakeProcess() {
    COrderKankokuDlg dialog(officers_, forces_);
    return RunOrderDialog(dialog, [this](COrderKankokuDlg& done) -> CProcess* {
        return new CKankokuProcess(this, EnvoyOf(done.GetResultOfficer()), done.GetResultForce());
    });
}
