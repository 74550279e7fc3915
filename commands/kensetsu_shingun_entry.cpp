/*
 * Takes a unit through a march order in steps: choose a target, settle the policy, then issue the
 * march process. Step runs the target choice itself and leaves the other steps to CUnitOrderEntry,
 * while AfterTarget supplies the two that follow the choice. The steps pass their results on
 * through order_, and leaving the policy dialog leads back to the target choice.
 */
#include "commands/kensetsu_shingun_entry.h"

#include "commands/order_kensetsu_houshin_kettei_dlg.h"
#include "commands/order_shingun_dlg.h"
#include "game/flow/unit_order_process.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/record_lookup.h"
#include "game/world/square_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "map/map_anime_requests.h"

namespace {

// Steps that this entry adds to the base's. Step names both in its test for a starting entry, so a
// further step has to be added there too.
constexpr int32_t kWorkMarchStepPolicy = 1002;
constexpr int32_t kWorkMarchStepIssue = 1003;
// The kind of an order target id whose index part is a square's index.
constexpr int kSquareTargetKind = 9;

}  // namespace

CKensetsuShingunEntry::CKensetsuShingunEntry(CCommandPhase* phase, CForceData* actor,
                                             CUnitData* unit)
    : CUnitOrderEntry(phase, CUnitData::kCommandMarch, actor, unit) {}

// Gives null for a target that is neither a building nor a city, for instance when the unit works
// on a square.
CMapObjectData* CKensetsuShingunEntry::CurrentTarget() const {
    const TypedId id = unit_->GetOrderTargetId();
    const int kind = TypedIdKind(id);
    return kind == kKindBuilding || kind == kKindCity ? GetChiikiBuildingById(id) : nullptr;
}

void CKensetsuShingunEntry::SelectCandidates(CMapObjectList& list) const {
    SelectMarchDestinations(list, unit_);
}

void CKensetsuShingunEntry::Step() {
    if (step_ == kUnitOrderTarget) {
        CMapObjectList candidates;
        SelectCandidates(candidates);
        auto* target = dynamic_cast<CMapObjectData*>(order_.target);
        CMainmapView* view = GetMainMapView(this);
        int result = 0;
        CMapObjectData* chosen = nullptr;
        // A target is already set when the player comes back from the policy dialog, and the
        // dialog then receives it again.
        if (IsValidData(target)) {
            COrderShingunDlg dialog(view, unit_, candidates, target, COrderShingunDlg::kModeAny);
            result = dialog.DoModal();
            chosen = dialog.GetTarget();
        } else {
            // The square it works on: the way to its site is shown first.
            CChiikiBuildingData* site =
                IsValidData(order_.targetSquare) ? order_.targetSquare->GetBuilding() : nullptr;
            COrderShingunDlg dialog(view, unit_, candidates, site);
            result = dialog.DoModal();
            chosen = dialog.GetTarget();
        }
        // A result other than 1 ends the whole order and leaves order_.target as it was.
        if (result == 1) {
            order_.target = chosen;
            step_ = kWorkMarchStepPolicy;
        } else {
            step_ = kUnitOrderCancelled;
        }
        return;
    }
    // Worked out before the base call, which may change step_. A step not listed here counts as
    // the start of the entry.
    const bool starting = step_ != kUnitOrderFinish && step_ != 2 && step_ != kUnitOrderCancelled &&
                          step_ != kWorkMarchStepPolicy && step_ != kWorkMarchStepIssue;
    CUnitOrderEntry::Step();
    // The unit's present square goes into the order after the base step, so that the base cannot
    // overwrite it. The target step then finds the site through it.
    if (starting && TypedIdKind(unit_->GetOrderTargetId()) == kSquareTargetKind) {
        order_.targetSquare = GetSquareData(TypedIdIndex(unit_->GetOrderTargetId()));
    }
}

// Returns the step to go to next. Every step but the policy one builds and issues the process.
int32_t CKensetsuShingunEntry::AfterTarget(int32_t step) {
    if (step == kWorkMarchStepPolicy) {
        // The chosen object's centre replaces the square the unit worked on. Without a map object
        // as target the earlier square stays.
        if (const auto* object = dynamic_cast<CMapObjectData*>(order_.target)) {
            order_.targetSquare = GetSquareAt(object->CenterSquare());
        }
        COrderKensetsuHoushinKetteiDlg dialog(order_);
        if (dialog.DoModal() != 1) {
            return kUnitOrderTarget;
        }
        order_.CopyFrom(dialog.GetOrder(), true);
        return kWorkMarchStepIssue;
    }
    // Only the retreat setting comes from the policy; the others stay the
    // unit's own.
    const uint32_t flags = unit_->GetFlags();
    // Each flag is turned into 0 or 1. The cast yields null when the target is a map object of
    // another type than a building.
    auto* process = new CShingunProcess(
        this, unit_, dynamic_cast<CChiikiBuildingData*>(order_.target),
        (flags & CUnitData::kFlagEngageEnemies) != 0 ? 1 : 0, order_.allowRetreat,
        (flags & CUnitData::kFlagPursuitAllowed) != 0 ? 1 : 0,
        (flags & CUnitData::kFlagAttackWhenAttacked) != 0 ? 1 : 0);
    return Issue(process);
}
