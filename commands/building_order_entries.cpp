/*
 * Leads the player through the orders that send a unit out of a building: construction, transport
 * and sortie. IsAvailable tests the conditions and gathers the officers and sites the dialogs
 * offer later, so it has to run before the steps. Step then runs one step per call; RunStep names
 * the one to follow, forward on execute and back on cancel, while order_ carries the answers from
 * dialog to dialog. Issue turns the finished order into a process, and Finish hands control to the
 * parent.
 */
#include "commands/building_order_entries.h"

#include "commands/command_phase.h"
#include "commands/order_kensetsu_dlg.h"
#include "commands/order_kensetsu_houshin_kettei_dlg.h"
#include "commands/order_kousaku_dlg.h"
#include "commands/order_shingun_dlg.h"
#include "commands/order_shutsujin_dlg.h"
#include "commands/order_shutsujin_houshin_kettei_dlg.h"
#include "commands/order_yusou_dlg.h"
#include "commands/order_yusou_houshin_kettei_dlg.h"
#include "commands/unit_order_entries.h"
#include "game/flow/transport_retreat.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "map/mainmap_view.h"
#include "map/map_anime_requests.h"

namespace {

// Runs the make-up dialog of the garrison's officers and |order|: the order
// taken from it (its policy kept) and |done| after execute, |cancelled|
// after a cancel.
template <class Dialog>
int32_t RunMakeUpDialog(CChiikiBuildingData* home, const CPersonList& officers,
                        CUnitDispatchOrder& order, int32_t done, int32_t cancelled) {
    Dialog dialog(home, officers, order);
    if (dialog.DoModal() != 1) {
        return cancelled;
    }
    order.CopyFrom(dialog.GetOrder(), false);
    return done;
}

// Runs the policy dialog of |order|: the edited order and |done| after
// execute, |back| (the target step again) after a cancel.
template <class Dialog>
int32_t RunPolicyDialog(CUnitDispatchOrder& order, int32_t done, int32_t back) {
    Dialog dialog(order);
    if (dialog.DoModal() != 1) {
        return back;
    }
    order.CopyFrom(dialog.GetOrder(), true);
    return done;
}

constexpr int32_t kDispatchNoSoldiers = 5817;
constexpr int32_t kNoFunds = 5819;
constexpr int32_t kNoFreeSite = 5866;
constexpr int32_t kConstructionReady = 5867;
constexpr int32_t kDispatchNoDestination = 5989;
constexpr int32_t kTransportReady = 6039;
constexpr int32_t kSortieReady = 5954;

// The cheapest-looking work the construction's availability is measured by.
constexpr int kReferenceWorkType = 10;

constexpr int32_t kStepCancelled = 1;

}  // namespace

// --- The step machine ----------------------------------------------------------------

CBuildingOrderEntry::CBuildingOrderEntry(CCommandPhase* phase, int32_t kind, CForceData* actor,
                                         CChiikiBuildingData* home)
    : CCommandEntry(phase, kind, actor), home_(home) {}

// The IsAvailable methods of the three orders call this before anything else, since they go on to
// read home_.
int CBuildingOrderEntry::IsHomeAvailable() {
    return CCommandEntry::IsAvailable() != 0 && IsValidData(home_) ? 1 : 0;
}

CMainmapView* CBuildingOrderEntry::GetMapView() {
    return GetMainMapView(this);
}

void CBuildingOrderEntry::Finish() {
    // OnFinish comes first, so that an entry can clear what it showed on the map before the parent
    // takes over. Step gets here after a cancel as well as after an order.
    OnFinish();
    SetNextProcess(GetParent(), 0);
}

// The result is the next step: 0 once the process is handed on, so that the following Step call
// finishes, or kStepCancelled when there is no process or it refuses. The process is ours to
// delete until SetNextProcess has taken it.
int32_t CBuildingOrderEntry::Issue() {
    RestoreMapScroll(this, false);
    CProcess* process = MakeDispatchProcess();
    if (process == nullptr) {
        return kStepCancelled;
    }
    // The process tests again what it needs (a free unit record, the funds);
    // a refused one is dropped here so the phase is not told a command was
    // given.
    if (process->CheckAvailable() == 0) {
        delete process;
        return kStepCancelled;
    }
    SetNextProcess(process, 1);
    return 0;
}

void CBuildingOrderEntry::Step() {
    // The values 0, 1 and 2 are dealt with before RunStep sees them, so an entry must not use them
    // for steps of its own.
    if (step_ == 0 || step_ == 2) {
        Finish();
        return;
    }
    // A cancel can come straight from the make-up dialog, so the map scroll is put back here; on
    // the way to step 0 Issue has already done it.
    if (step_ == kStepCancelled) {
        RestoreMapScroll(this, false);
        Finish();
        return;
    }
    int32_t next = 0;
    // RunStep returns false for a step it does not know, and this is taken as a fresh start: the
    // scroll is kept for a later restore and the make-up dialog opens at once. Should that step be
    // unknown too, the entry cancels on the next call instead of trying again.
    if (!RunStep(step_, next)) {
        KeepMapScroll(this);
        step_ = kStepMakeUp;
        if (!RunStep(step_, next)) {
            next = kStepCancelled;
        }
    }
    step_ = next;
}

// --- Construction ----------------------------------------------------------------------

CKensetsuEntry::CKensetsuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CBuildingOrderEntry(phase, kConstructionCode, actor, home) {}

int CKensetsuEntry::IsAvailable() {
    // The tests stop at the first that fails, so the order decides which reason the player gets.
    // Where the confusion or idle-officer helper fails, no reason is set here.
    if (IsHomeAvailable() == 0 || !CheckGarrisonNotConfused(home_)) {
        return 0;
    }
    // This fills the list as well as testing it: the target step offers these same sites.
    if (sites_.SelectFromTable(CChiikiBuildingList::IsFreeSite, false) <= 0) {
        SetRefusalReason(kNoFreeSite);
        return 0;
    }
    if (!CollectIdleGarrisonOfficers(home_, officers_)) {
        return 0;
    }
    if (home_->GetSoldiers() <= 0) {
        SetRefusalReason(kDispatchNoSoldiers);
        return 0;
    }
    // The officers have to be collected before this, since the cost is worked out from them. Funds
    // equal to the cost are enough.
    if (GetActorForce()->GetFunds() < GetConstructionCost(officers_, kReferenceWorkType)) {
        SetRefusalReason(kNoFunds);
        return 0;
    }
    SetRefusalReason(kConstructionReady);
    return 1;
}

bool CKensetsuEntry::RunStep(int32_t step, int32_t& next) {
    switch (step) {
        case kStepMakeUp:
            next = RunMakeUpDialog<COrderKensetsuDlg>(home_, officers_, order_, kStepTarget,
                                                      kStepCancelled);
            return true;
        case kStepTarget: {
            CSquareData* chosen = nullptr;
            // The work type comes from the make-up step, which must have run. The square chosen
            // before is passed in again when a cancel in the policy dialog leads back here; a
            // cancel in this dialog clears it and returns to the make-up.
            if (RunConstructionSiteDialog(order_.workType, GetMapView(), home_, sites_,
                                          order_.targetSquare, chosen) == 1) {
                order_.targetSquare = chosen;
                next = kStepAfterTarget;
            } else {
                order_.targetSquare = nullptr;
                next = kStepMakeUp;
            }
            return true;
        }
        case kStepAfterTarget: {
            next = RunPolicyDialog<COrderKensetsuHoushinKetteiDlg>(order_, kStepIssue, kStepTarget);
            return true;
        }
        case kStepIssue:
            next = Issue();
            return true;
        default:
            return false;
    }
}

CProcess* CKensetsuEntry::MakeDispatchProcess() {
    return new CKensetsuProcess(this, GetActorLeader(), order_);
}

void CKensetsuEntry::OnFinish() {
    // The preview is reset however the entry ends, by order or by cancel.
    if (CMainmapView* view = GetMapView()) {
        view->ResetBuildingPreview();
    }
}

// --- Transport -------------------------------------------------------------------------

CYusouEntry::CYusouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CBuildingOrderEntry(phase, kTransportCode, actor, home) {}

int CYusouEntry::IsAvailable() {
    if (IsHomeAvailable() == 0 || !CheckGarrisonNotConfused(home_)) {
        return 0;
    }
    destinations_.SelectFromTableAbout(CChiikiBuildingList::IsStandingOfForceRuler, GetActorForce(),
                                       false);
    // The selection goes by ruler and can take in home_ itself, which is no destination. If home_
    // was the one building found, the list is now empty and the order is refused.
    destinations_.Remove(home_);
    if (destinations_.GetCount() <= 0) {
        SetRefusalReason(kDispatchNoDestination);
        return 0;
    }
    if (!CollectIdleGarrisonOfficers(home_, officers_)) {
        return 0;
    }
    if (home_->GetSoldiers() <= 0) {
        SetRefusalReason(kDispatchNoSoldiers);
        return 0;
    }
    SetRefusalReason(kTransportReady);
    return 1;
}

bool CYusouEntry::RunStep(int32_t step, int32_t& next) {
    switch (step) {
        case kStepMakeUp:
            next = RunMakeUpDialog<COrderYusouDlg>(home_, officers_, order_, kStepTarget,
                                                   kStepCancelled);
            return true;
        case kStepTarget: {
            // The candidates are selected anew on every visit to this step, while destinations_
            // served IsAvailable to tell whether there was anywhere to go.
            CChiikiBuildingList candidates;
            candidates.SelectFromTableAbout(CMapObjectList::IsOtherOwnGarrison, home_->GetUnit(),
                                            false);
            COrderShingunDlg dialog(GetMapView(), home_, candidates,
                                    DowncastIfValid<CMapObjectData>(order_.target),
                                    COrderShingunDlg::kModeTransport);
            if (dialog.DoModal() == 1) {
                order_.target = dialog.GetTarget();
                next = kStepAfterTarget;
            } else {
                order_.target = nullptr;
                next = kStepMakeUp;
            }
            return true;
        }
        case kStepAfterTarget: {
            next = RunPolicyDialog<COrderYusouHoushinKetteiDlg>(order_, kStepIssue, kStepTarget);
            return true;
        }
        case kStepIssue:
            next = Issue();
            return true;
        default:
            return false;
    }
}

CProcess* CYusouEntry::MakeDispatchProcess() {
    return new CYusouProcess(this, GetActorLeader(), order_);
}

// --- Sortie ------------------------------------------------------------------------------

CShutsujinEntry::CShutsujinEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CBuildingOrderEntry(phase, kSortieCode, actor, home) {}

// Unlike the other two orders, this one does not test for a target, so the target step may open
// with an empty candidate list.
int CShutsujinEntry::IsAvailable() {
    // An engaged garrison may still march out: only confusion stops it.
    if (IsHomeAvailable() == 0 || !CheckGarrisonNotConfused(home_) ||
        !CollectIdleGarrisonOfficers(home_, officers_)) {
        return 0;
    }
    if (home_->GetSoldiers() <= 0) {
        SetRefusalReason(kDispatchNoSoldiers);
        return 0;
    }
    SetRefusalReason(kSortieReady);
    return 1;
}

bool CShutsujinEntry::RunStep(int32_t step, int32_t& next) {
    switch (step) {
        case kStepMakeUp:
            next = RunMakeUpDialog<COrderShutsujinDlg>(home_, officers_, order_, kStepTarget,
                                                       kStepCancelled);
            return true;
        case kStepTarget: {
            CMapObjectList candidates;
            candidates.SelectFromTableAbout(CMapObjectList::IsOtherSiteOrEnemyUnit,
                                            home_->GetUnit(), false);
            COrderShingunDlg dialog(GetMapView(), home_, candidates,
                                    DowncastIfValid<CMapObjectData>(order_.target),
                                    COrderShingunDlg::kModeAny);
            if (dialog.DoModal() == 1) {
                order_.target = dialog.GetTarget();
                next = kStepAfterTarget;
            } else {
                order_.target = nullptr;
                next = kStepMakeUp;
            }
            return true;
        }
        case kStepAfterTarget:
            // The questions stand between target and policy. A refusal goes back with
            // order_.target kept, so the target dialog gets it again. A cancel in the policy
            // dialog also returns to the target step, and the questions are then asked once more
            // before the policy opens.
            next = AskWarQuestions(GetActorForce(), DowncastIfValid<CMapObjectData>(order_.target))
                       ? kStepPolicy
                       : kStepTarget;
            return true;
        case kStepPolicy: {
            next =
                RunPolicyDialog<COrderShutsujinHoushinKetteiDlg>(order_, kStepIssue, kStepTarget);
            return true;
        }
        case kStepIssue:
            next = Issue();
            return true;
        default:
            return false;
    }
}

CProcess* CShutsujinEntry::MakeDispatchProcess() {
    return new CShutsujinProcess(this, GetActorLeader(), order_);
}
