/*
 * Carries an attack, march or transport order for a unit on the map from the menu to the process
 * that executes it. Step is a state machine on step_: it fills order_ from the unit, lets the
 * player pick a target, then hands each later step to the AfterTarget of the order's kind. The
 * order_ record carries the choices from one step to the next, so going back to the target choice
 * loses nothing already accepted. Issue ends the chain by handing over the new process. Cancelling
 * the target choice ends the entry, while cancelling a policy dialog returns to the target choice.
 */
#include "commands/unit_order_entries.h"

#include "commands/command_phase.h"
#include "commands/commands_shared.h"
#include "commands/order_shingun_dlg.h"
#include "commands/order_shutsujin_houshin_kettei_dlg.h"
#include "commands/order_yusou_houshin_kettei_dlg.h"
#include "game/flow/flow_messages.h"
#include "game/flow/transport_retreat.h"
#include "game/flow/unit_order_process.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"
#include "map/map_anime_requests.h"

namespace {

constexpr int32_t kUnitRoutedId = 6047;
constexpr int32_t kUnitConfusedId = 6048;
constexpr int32_t kUnitBrokenId = 6049;
constexpr int32_t kUnitDeceivedId = 6050;
constexpr int32_t kUnitActedId = 6043;
constexpr uint32_t kWarRelationId = 6051;
constexpr uint32_t kWarCoalitionId = 5999;
constexpr uint32_t kWarAllyId = 6000;
constexpr int kRelationBandAtPeace = 2;

// Steps after the target choice.
constexpr int32_t kStepConfirm = 1002;
// Attack passes through all three steps. March and transport ask no war questions, so they open
// their policy dialog at kStepConfirm and issue at kUnitOrderStepPolicy, never reaching
// kUnitOrderStepIssue.
constexpr int32_t kUnitOrderStepPolicy = 1003;
constexpr int32_t kUnitOrderStepIssue = 1004;

}  // namespace

int SelectAttackCandidates(CMapObjectList& list, CUnitData* unit) {
    return list.SelectFromTableAbout(&CMapObjectList::IsHostileSiteOrEnemyUnit, unit, false);
}

int SelectMarchDestinations(CMapObjectList& list, CUnitData* unit) {
    return list.SelectFromTableAbout(&CMapObjectList::IsOtherOwnGarrison, unit, false);
}

// True when the order may go on. Up to three questions are asked in turn, and the first no ends
// the series with false. Each is skipped when its search already finds attacks of that sort, so
// the player isn't asked again about a fight in progress. A target without a top force, or one
// under the actor's own ruler, raises no question.
bool AskWarQuestions(CForceData* actor, CMapObjectData* target) {
    CForceData* side = TopForceOf(target);
    if (side == nullptr || !IsValidData(actor) || actor->HasSameRuler(side)) {
        return true;
    }
    CUnitList attackers;
    // A band of 3 or more raises this question, 2 doesn't. The message stands last in the
    // condition because && would otherwise open it before the other tests had their say.
    if (actor->GetRelationBandWith(side) > kRelationBandAtPeace &&
        attackers.SelectAttacksBetween(actor, side) == 0 &&
        !AskYesNoMessage(FormatMessageText(kWarRelationId, 1, side))) {
        return false;
    }
    if (actor->IsInCoalition() && side->IsInCoalition() &&
        attackers.SelectAttacksOnCoalition(actor) == 0) {
        CForceData* coalitionTarget = FindCoalitionTarget();
        CPersonData* ruler = IsValidData(coalitionTarget) ? coalitionTarget->GetRuler() : nullptr;
        if (!AskYesNoMessage(FormatMessageText(kWarCoalitionId, 2, ruler, actor))) {
            return false;
        }
    }
    if (actor->IsAlliedWith(side) && attackers.SelectAttacksOnAllies(actor) == 0 &&
        !AskYesNoMessage(FormatMessageText(kWarAllyId, 1, side))) {
        return false;
    }
    return true;
}

// --- The entry base ----------------------------------------------------------------

CUnitOrderEntry::CUnitOrderEntry(CCommandPhase* phase, int32_t kind, CForceData* actor,
                                 CUnitData* unit)
    : CCommandEntry(phase, kind, actor), unit_(unit) {}

int CUnitOrderEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    if (!IsValidData(unit_)) {
        return 0;
    }
    // -1 means no refusal. The state is judged before the acted flag, so a routed unit that has
    // also acted reports 6047, not 6043.
    int32_t refusal = -1;
    switch (unit_->GetState()) {
        case kUnitRouted:
            refusal = kUnitRoutedId;
            break;
        case kUnitConfused:
            refusal = kUnitConfusedId;
            break;
        case kUnitBroken:
            refusal = kUnitBrokenId;
            break;
        case kUnitDeceived:
            refusal = kUnitDeceivedId;
            break;
        default:
            if ((unit_->GetFlags() & CUnitData::kFlagActed) != 0) {
                refusal = kUnitActedId;
            }
            break;
    }
    if (refusal != -1) {
        SetRefusalReason(refusal);
        return 0;
    }
    // The reason is set on success too, to the ready message of the order's kind; FormatReason
    // therefore has to know that id as well.
    SetRefusalReason(ReadyMessageId());
    return 1;
}

// Formats the messages that take no arguments and leaves other ids to the base. The range test
// relies on the four state ids staying consecutive, 6047 to 6050; a new state message outside that
// run needs its own test.
void CUnitOrderEntry::FormatReason(std::string& text, int32_t messageId) {
    if (messageId == kUnitActedId || (messageId >= kUnitRoutedId && messageId <= kUnitDeceivedId) ||
        messageId == ReadyMessageId()) {
        text = FormatMessageText(static_cast<uint32_t>(messageId));
        return;
    }
    CCommandEntry::FormatReason(text, messageId);
}

// Starts the order from what the unit carries now, so the dialogs open on its present settings.
// Clear has to come before the fields are filled. The map scroll kept here is put back by Issue or
// by the cancelled step.
void CUnitOrderEntry::Begin() {
    KeepMapScroll(this);
    order_.Clear();
    order_.unit = unit_;
    order_.landFormation = unit_->GetLandFormation();
    order_.waterFormation = unit_->GetWaterFormation();
    order_.soldiers = unit_->GetSoldiers();
    unit_->CopyOfficerList(order_.officers);
    const uint32_t flags = unit_->GetFlags();
    // The masked flag is turned into exactly 1 or 0, since the policy dialog shows a pair's first
    // button as pressed for 1 and the second for other values. A raw bit such as 4 would read as
    // off.
    order_.engageEnemies = (flags & CUnitData::kFlagEngageEnemies) != 0 ? 1 : 0;
    order_.allowRetreat = (flags & CUnitData::kFlagRetreatAllowed) != 0 ? 1 : 0;
    order_.allowPursuit = (flags & CUnitData::kFlagPursuitAllowed) != 0 ? 1 : 0;
    order_.attackWhenAttacked = (flags & CUnitData::kFlagAttackWhenAttacked) != 0 ? 1 : 0;
    order_.target = CurrentTarget();
}

// Returns 1 with the new target in order_, or 0 with the old one untouched. The target held so far
// is passed to the dialog, so a player sent back from a later step starts from the last choice.
int CUnitOrderEntry::ChooseTarget() {
    CMapObjectList candidates;
    SelectCandidates(candidates);
    COrderShingunDlg dialog(GetMainMapView(this), unit_, candidates,
                            dynamic_cast<CMapObjectData*>(order_.target),
                            COrderShingunDlg::kModeAny);
    if (dialog.DoModal() != 1) {
        return 0;
    }
    order_.target = dialog.GetTarget();
    return 1;
}

// Takes ownership of the process: it is either handed on as the next process or deleted here. The
// scroll goes back first, so that happens whichever way the call ends.
int32_t CUnitOrderEntry::Issue(CProcess* process) {
    RestoreMapScroll(this, false);
    if (process == nullptr) {
        return kUnitOrderCancelled;
    }
    // A process that refuses to run was never handed on, so nobody else would delete it.
    if (process->CheckAvailable() == 0) {
        delete process;
        return kUnitOrderCancelled;
    }
    SetNextProcess(process, 1);
    return kUnitOrderFinish;
}

// Each call does one step and stores the next in step_, so no two dialogs open within one call. A
// step value that no case names runs Begin and leads to the target choice.
void CUnitOrderEntry::Step() {
    switch (step_) {
        case kUnitOrderFinish:
        case 2:
            SetNextProcess(GetParent(), 0);
            return;
        case kUnitOrderCancelled:
            RestoreMapScroll(this, false);
            SetNextProcess(GetParent(), 0);
            return;
        case kUnitOrderTarget:
            step_ = ChooseTarget() == 1 ? kStepConfirm : kUnitOrderCancelled;
            return;
        case kStepConfirm:
        case kUnitOrderStepPolicy:
        case kUnitOrderStepIssue:
            // AfterTarget may answer with a later step, with kUnitOrderTarget to choose again, or
            // with the result of Issue.
            step_ = AfterTarget(step_);
            return;
        default:
            Begin();
            step_ = kUnitOrderTarget;
            return;
    }
}

// --- Attack ----------------------------------------------------------------------------

namespace {

// The target of the unit's current order: a city or regional building, or
// else the unit of the target's index.
CMapObjectData* OrderTargetOf(const CUnitData* unit, bool unitsToo) {
    const TypedId id = unit->GetOrderTargetId();
    const int kind = TypedIdKind(id);
    if (kind == kKindBuilding || kind == kKindCity) {
        return GetChiikiBuildingById(id);
    }
    // Transport passes false: a unit as current target then gives null, and the order starts
    // without a target.
    if (!unitsToo) {
        return nullptr;
    }
    // The kind is replaced by kKindUnit and the index kept, so an id of another kind is looked up
    // as a unit too; the validity test drops an empty record.
    CUnitData* target = GetUnitById(MakeTypedId(kKindUnit, TypedIdIndex(id)));
    return IsValidData(target) ? target : nullptr;
}

// The four settings the policy dialog chose.
struct Settings {
    int engage;
    int retreat;
    int pursuit;
    int answer;
};

Settings SettingsOf(const CUnitDispatchOrder& order) {
    return {order.engageEnemies, order.allowRetreat, order.allowPursuit, order.attackWhenAttacked};
}

}  // namespace

CKougekiEntry::CKougekiEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit)
    : CUnitOrderEntry(phase, CUnitData::kCommandAttack, actor, unit) {}

CMapObjectData* CKougekiEntry::CurrentTarget() const {
    return OrderTargetOf(unit_, true);
}

void CKougekiEntry::SelectCandidates(CMapObjectList& list) const {
    SelectAttackCandidates(list, unit_);
}

// A no to a war question and a cancelled policy dialog both lead back to the target choice rather
// than out of the entry.
int32_t CKougekiEntry::AfterTarget(int32_t step) {
    auto* target = dynamic_cast<CMapObjectData*>(order_.target);
    if (step == kStepConfirm) {
        return AskWarQuestions(GetActorForce(), target) ? kUnitOrderStepPolicy : kUnitOrderTarget;
    }
    if (step == kUnitOrderStepPolicy) {
        COrderShutsujinHoushinKetteiDlg dialog(order_);
        if (dialog.DoModal() != 1) {
            return kUnitOrderTarget;
        }
        // The dialog edits its own copy, so order_ holds the old settings until this line; the
        // issue step reads them from order_ on the next call.
        order_.CopyFrom(dialog.GetOrder(), true);
        return kUnitOrderStepIssue;
    }
    const Settings s = SettingsOf(order_);
    // The target may be a site as well as a unit, so the defender is asked of the target itself.
    // An invalid target leaves it null.
    CUnitData* defender = IsValidData(target) ? target->GetUnit() : nullptr;
    auto* process =
        new CAttackProcess(this, unit_, defender, s.engage, s.retreat, s.pursuit, s.answer);
    return Issue(process);
}

// --- March -----------------------------------------------------------------------------

CShingunEntry::CShingunEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit)
    : CUnitOrderEntry(phase, CUnitData::kCommandMarch, actor, unit) {}

// This is just the starting choice: it may be a unit left from an earlier order, although the
// candidates come from SelectMarchDestinations.
CMapObjectData* CShingunEntry::CurrentTarget() const {
    return OrderTargetOf(unit_, true);
}

void CShingunEntry::SelectCandidates(CMapObjectList& list) const {
    SelectMarchDestinations(list, unit_);
}

// Two calls make the order: step 1002 runs the dialog and returns 1003, and 1003 builds the
// process.
int32_t CShingunEntry::AfterTarget(int32_t step) {
    if (step == kStepConfirm) {
        COrderShutsujinHoushinKetteiDlg dialog(order_);
        if (dialog.DoModal() != 1) {
            return kUnitOrderTarget;
        }
        order_.CopyFrom(dialog.GetOrder(), true);
        return kUnitOrderStepPolicy;
    }
    const Settings s = SettingsOf(order_);
    auto* destination = dynamic_cast<CChiikiBuildingData*>(order_.target);
    auto* process =
        new CShingunProcess(this, unit_, destination, s.engage, s.retreat, s.pursuit, s.answer);
    return Issue(process);
}

// --- Transport -------------------------------------------------------------------------

CUnitYusouEntry::CUnitYusouEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit)
    : CUnitOrderEntry(phase, CUnitData::kCommandTransport, actor, unit) {}

CMapObjectData* CUnitYusouEntry::CurrentTarget() const {
    return OrderTargetOf(unit_, false);
}

void CUnitYusouEntry::SelectCandidates(CMapObjectList& list) const {
    SelectMarchDestinations(list, unit_);
}

int32_t CUnitYusouEntry::AfterTarget(int32_t step) {
    if (step == kStepConfirm) {
        COrderYusouHoushinKetteiDlg dialog(order_);
        if (dialog.DoModal() != 1) {
            return kUnitOrderTarget;
        }
        order_.CopyFrom(dialog.GetOrder(), true);
        return kUnitOrderStepPolicy;
    }
    auto* destination = dynamic_cast<CChiikiBuildingData*>(order_.target);
    // Of the four settings the transport process takes the retreat one alone, the single choice
    // its policy dialog offers.
    auto* process = new CUnitTransportProcess(this, unit_, destination, order_.allowRetreat);
    return Issue(process);
}
