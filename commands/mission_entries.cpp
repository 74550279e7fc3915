/*
 * Offers the missions a garrison can send an officer on, one entry class for each. IsAvailable
 * gathers the officers and the targets, and either refuses with a message or reports the order
 * ready; MakeProcess opens the order's dialog on those same lists and builds the process from the
 * pair picked. IsAvailable therefore has to run before MakeProcess, which does not fill the lists
 * itself. Shared base classes hold the garrison checks, the target search and the map marks for
 * orders aimed at units.
 */
#include "commands/mission_entries.h"

#include "commands/commands_shared.h"
#include "commands/order_dasshu_dlg.h"
#include "commands/order_gekirei_dlg.h"
#include "commands/order_gihou_dlg.h"
#include "commands/order_kakuran_dlg.h"
#include "commands/order_mission_dlgs.h"
#include "commands/order_rikan_dlg.h"
#include "commands/order_ryuugen_dlg.h"
#include "game/flow/missions.h"
#include "game/flow/stratagems.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "map/mainmap_view.h"
#include "map/map_anime_requests.h"

namespace {

// Message ids for the outcome of IsAvailable. Fire and seizure share kNoBuildingTarget, and
// kReliefSoldiersShort is the one that takes a number.
constexpr int32_t kSearchReady = 5847;
constexpr int32_t kNoRecruitCandidate = 5901;
constexpr int32_t kRecruitReady = 5902;
constexpr int32_t kNoFalseReportTarget = 5964;
constexpr int32_t kFalseReportReady = 5965;
constexpr int32_t kNoDisturbTarget = 5967;
constexpr int32_t kDisturbReady = 5968;
constexpr int32_t kNoEncourageTarget = 5981;
constexpr int32_t kEncourageReady = 5982;
constexpr int32_t kReliefSoldiersShort = 5977;
constexpr int32_t kNoReliefTarget = 5978;
constexpr int32_t kReliefReady = 5979;
constexpr int32_t kNoDiscordTarget = 5998;
constexpr int32_t kDiscordReady = 5975;
constexpr int32_t kNoBuildingTarget = 5970;
constexpr int32_t kFireAttackReady = 5973;
constexpr int32_t kSeizeReady = 5971;
constexpr int32_t kTooFewForces = 5911;
constexpr int32_t kRumourReady = 5912;
constexpr int32_t kNoPopulousForce = 5925;

// A rumour needs one force to spread it about and another to hear it.
constexpr int kRumourForces = 2;

}  // namespace

// --- Shared -------------------------------------------------------------------------------

CMissionEntry::CMissionEntry(CCommandPhase* phase, int32_t code, CForceData* actor,
                             CChiikiBuildingData* home)
    : CCommandEntry(phase, code, actor), home_(IsValidData(home) ? home : nullptr) {}

// The constructor has already dropped an invalid home, but a building can stop being valid while
// the entry exists, so it is tested again at each call.
bool CMissionEntry::PassesActorAndHome() {
    return CCommandEntry::IsAvailable() != 0 && home_ != nullptr && IsValidData(home_);
}

// The garrison is looked at only once the home is known to be valid. The officers_ passed here are
// the ones the dialogs later offer.
bool CMissionEntry::PassesCommonChecks() {
    return PassesActorAndHome() && CheckGarrison(home_, officers_);
}

CUnitMissionEntry::CUnitMissionEntry(CCommandPhase* phase, int32_t code, CForceData* actor,
                                     CChiikiBuildingData* home)
    : CMissionEntry(phase, code, actor, home) {}

// Success returns 1 without reporting the order ready, which leaves the caller room for checks of
// its own, as the relief order makes on soldiers. The refusal is already set when this returns 0
// for want of targets.
int CUnitMissionEntry::CollectTargets(ListPredicate predicate, int32_t noneId) {
    if (!PassesCommonChecks()) {
        return 0;
    }
    // The predicate judges each unit in relation to home_, so the same unit may be a target for
    // one building and not for another.
    if (targets_.SelectFromTableAbout(predicate, home_, false) <= 0) {
        return Refuse(noneId);
    }
    return 1;
}

// Own units and enemy units go into separate marker lists. Without a main map view nothing is
// marked, and the dialog still runs.
void CUnitMissionEntry::MarkTargets(bool ownUnits) {
    CMainmapView* view = GetMainMapView(this);
    if (view == nullptr) {
        return;
    }
    if (ownUnits) {
        view->AddToMarkerList1(targets_);
    } else {
        view->AddToMarkerList2(targets_);
    }
}

// Runs a unit order from marking to process. Dialog must take the officer and target lists and
// give back one of each; Process must take the entry, a list of officers and the target. A
// cancelled dialog gives null, and no process is made.
template <class Dialog, class Process>
CProcess* CUnitMissionEntry::RunUnitDialog(bool ownUnits) {
    MarkTargets(ownUnits);
    Dialog dialog(officers_, targets_);
    const int result = dialog.DoModal();
    // The marks go before the result is looked at, so that a cancelled order leaves none on the
    // map either.
    ClearMarks();
    if (result != 1) {
        return nullptr;
    }
    // The results are read while the dialog still exists. The caller receives the new process.
    return new Process(this, ListOfOne(dialog.GetResultOfficer()), dialog.GetResultTarget());
}

void CUnitMissionEntry::ClearMarks() {
    if (CMainmapView* view = GetMainMapView(this)) {
        view->ClearOverlayLayer33();
    }
}

// Unlike the unit version this also reports the order ready, as neither building order has a
// further check to make.
int CBuildingMissionEntry::CollectTargets(ListPredicate predicate, int32_t noneId,
                                          int32_t readyId) {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (targets_.SelectFromTableAbout(predicate, home_, false) <= 0) {
        return Refuse(noneId);
    }
    return Ready(readyId);
}

// --- 23 search ----------------------------------------------------------------------------

CTansakuEntry::CTansakuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CMissionEntry(phase, kSearchCode, actor, home) {}

int CTansakuEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    // The number of targets is not tested, so there is no refusal for an empty list: passing the
    // common checks is enough for a search.
    targets_.SelectBuildingsOfRealm(home_);
    return Ready(kSearchReady);
}

CProcess* CTansakuEntry::MakeProcess() {
    COrderTansakuDlg dialog(officers_, targets_);
    // The function turns the finished dialog into the process, with the chosen officer as a list
    // of one.
    return RunOrderDialog(dialog, [this](COrderTansakuDlg& done) -> CProcess* {
        return new CTansakuProcess(this, ListOfOne(done.GetResultOfficer()),
                                   done.GetResultTarget());
    });
}

// --- 24 recruitment -----------------------------------------------------------------------

CTouyouEntry::CTouyouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CMissionEntry(phase, kRecruitCode, actor, home) {}

// Does not use PassesCommonChecks: confusion and fighting are tested first, then the candidates,
// and the idle officers last. A missing candidate is therefore refused before the officers are
// collected.
int CTouyouEntry::IsAvailable() {
    if (!PassesActorAndHome() || !CheckGarrisonNotConfused(home_) ||
        !CheckGarrisonNotEngaged(home_)) {
        return 0;
    }
    // Candidates are judged in relation to the acting force, not to the home building as the unit
    // orders do.
    if (targets_.SelectFromTableAbout(&CPersonList::IsRecruitTarget, GetActorForce(), false) <= 0) {
        return Refuse(kNoRecruitCandidate);
    }
    if (!CollectIdleGarrisonOfficers(home_, officers_)) {
        return 0;
    }
    return Ready(kRecruitReady);
}

CProcess* CTouyouEntry::MakeProcess() {
    COrderTouyouDlg dialog(officers_, targets_);
    return RunOrderDialog(dialog, [this](COrderTouyouDlg& done) -> CProcess* {
        return new CTouyouProcess(this, ListOfOne(done.GetResultOfficer()), done.GetResultTarget());
    });
}

// --- 25-28 unit stratagems ----------------------------------------------------------------

CGihouEntry::CGihouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CUnitMissionEntry(phase, kFalseReportCode, actor, home) {}

// CollectTargets has set the reason for a refusal, so 0 is passed on as it is. The ready message
// is reported here, because the shared search leaves that to each unit order.
int CGihouEntry::IsAvailable() {
    if (CollectTargets(&CUnitList::IsEnemyNearBuilding, kNoFalseReportTarget) == 0) {
        return 0;
    }
    return Ready(kFalseReportReady);
}

CProcess* CGihouEntry::MakeProcess() {
    // False marks the targets as units that are not the player's own; the orders that help own
    // units pass true.
    return RunUnitDialog<COrderGihouDlg, CGihouProcess>(false);
}

CKakuranEntry::CKakuranEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CUnitMissionEntry(phase, kDisturbCode, actor, home) {}

// Same course as the false report, but with a different predicate, so the two orders can differ in
// which enemies they offer.
int CKakuranEntry::IsAvailable() {
    if (CollectTargets(&CUnitList::IsFormedEnemyNearBuilding, kNoDisturbTarget) == 0) {
        return 0;
    }
    return Ready(kDisturbReady);
}

CProcess* CKakuranEntry::MakeProcess() {
    return RunUnitDialog<COrderKakuranDlg, CKakuranProcess>(false);
}

CGekireiEntry::CGekireiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CUnitMissionEntry(phase, kEncourageCode, actor, home) {}

// The targets come from the own side here, which is why MakeProcess passes true and the marks go
// into the other list.
int CGekireiEntry::IsAvailable() {
    if (CollectTargets(&CUnitList::IsOwnWeakUnitNear, kNoEncourageTarget) == 0) {
        return 0;
    }
    return Ready(kEncourageReady);
}

CProcess* CGekireiEntry::MakeProcess() {
    return RunUnitDialog<COrderGekireiDlg, CGekireiProcess>(true);
}

CKyuuenEntry::CKyuuenEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CUnitMissionEntry(phase, kReliefCode, actor, home) {}

int CKyuuenEntry::IsAvailable() {
    if (CollectTargets(&CUnitList::IsOwnUnitNear, kNoReliefTarget) == 0) {
        return 0;
    }
    // Tested after the targets, so a garrison that lacks both is told about the missing target.
    // Exactly kReliefSoldiers is enough; one fewer is refused.
    if (home_->GetSoldiers() < kReliefSoldiers) {
        // The message contains the number required, so the finished text is set directly instead
        // of an id going through Refuse.
        SetRefusalReasonText(MessageWithNumber(kReliefSoldiersShort, kReliefSoldiers));
        return 0;
    }
    return Ready(kReliefReady);
}

CProcess* CKyuuenEntry::MakeProcess() {
    return RunUnitDialog<COrderKyuuenDlg, CKyuuenProcess>(true);
}

// --- 29 sowing discord --------------------------------------------------------------------

CRikanEntry::CRikanEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CMissionEntry(phase, kDiscordCode, actor, home) {}

int CRikanEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    // Like recruitment this picks persons in relation to the acting force, so the home's position
    // plays no part in who is listed. The home still has to pass the common checks and provide the
    // officers.
    if (targets_.SelectFromTableAbout(&CPersonList::IsForeignOfficer, GetActorForce(), false) <=
        0) {
        return Refuse(kNoDiscordTarget);
    }
    return Ready(kDiscordReady);
}

CProcess* CRikanEntry::MakeProcess() {
    COrderRikanDlg dialog(officers_, targets_);
    return RunOrderDialog(dialog, [this](COrderRikanDlg& done) -> CProcess* {
        return new CRikanProcess(this, ListOfOne(done.GetResultOfficer()), done.GetResultTarget());
    });
}

// --- 30, 31 building stratagems -----------------------------------------------------------

CYakiuchiEntry::CYakiuchiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CBuildingMissionEntry(phase, kFireCode, actor, home) {}

// Only the predicate and the ready message separate this from the seizure; the checks and their
// order are shared.
int CYakiuchiEntry::IsAvailable() {
    return CollectTargets(&CChiikiBuildingList::IsEnemyNearby, kNoBuildingTarget, kFireAttackReady);
}

CProcess* CYakiuchiEntry::MakeProcess() {
    COrderYakiuchiDlg dialog(officers_, targets_);
    return RunOrderDialog(dialog, [this](COrderYakiuchiDlg& done) -> CProcess* {
        return new CYakiuchiProcess(this, ListOfOne(done.GetResultOfficer()),
                                    done.GetResultTarget());
    });
}

CDasshuEntry::CDasshuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CBuildingMissionEntry(phase, kSeizeCode, actor, home) {}

int CDasshuEntry::IsAvailable() {
    // Takes a narrower predicate than fire, yet refuses with the same message when no building
    // matches.
    return CollectTargets(&CChiikiBuildingList::IsFundedEnemyNearby, kNoBuildingTarget,
                          kSeizeReady);
}

CProcess* CDasshuEntry::MakeProcess() {
    COrderDasshuDlg dialog(officers_, targets_);
    return RunOrderDialog(dialog, [this](COrderDasshuDlg& done) -> CProcess* {
        return new CDasshuProcess(this, ListOfOne(done.GetResultOfficer()), done.GetResultTarget());
    });
}

// --- 32 rumour ----------------------------------------------------------------------------

CRyuugenEntry::CRyuugenEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CMissionEntry(phase, kRumourCode, actor, home) {}

// Narrows the forces in three passes: those under another ruler, the top forces among them, and of
// these the ones with several persons. Only the last list goes to the dialog as targets.
int CRyuugenEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    CForceList others;
    others.SelectFromTableAbout(&CForceList::HasOtherRulerThan, GetActorForce(), false);
    CForceList tops;
    // The count is taken before the size of the forces matters. One top force is refused even if
    // it has many persons, while three are enough although only one of them has several, and that
    // one becomes the sole target.
    if (tops.FilterFrom(others, &CForceList::IsTopForce, false) < kRumourForces) {
        return Refuse(kTooFewForces);
    }
    if (targets_.FilterFrom(tops, &CForceList::HasSeveralPersons, false) <= 0) {
        return Refuse(kNoPopulousForce);
    }
    return Ready(kRumourReady);
}

CProcess* CRyuugenEntry::MakeProcess() {
    COrderRyuugenDlg dialog(officers_, targets_);
    return RunOrderDialog(dialog, [this](COrderRyuugenDlg& done) -> CProcess* {
        // The one order here whose process needs a third result, the goal, besides the officer and
        // the target.
        return new CRyuugenProcess(this, ListOfOne(done.GetResultOfficer()), done.GetResultTarget(),
                                   done.GetResultGoal());
    });
}
