/*
 * Decides when a computer player's plan may run, how many attempts it has, and how its steps are
 * issued and yielded. The budget is fixed at construction, AIPlanMayRun is the gate, and
 * AIPlanRunLoop may be entered several times, with runState_ telling it whether to go on or hand
 * back to the parent. The picking methods pass ranked candidates to a sink, using the ranking that
 * a derived plan supplies.
 */
#include "game/ai/ai_plan.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/ai/plan_type_info.h"
#include "game/flow/process/flow_calendar.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"

namespace {
constexpr int kNeutralRelation = 50;
constexpr int kNeutralBand = 2;
}  // namespace

// With base 5, m = 1 gives 6 / 3 = 2, m = 2 gives 11 / 3 = 3 and m = 3 gives the full 5. The lower
// clamp matters for small bases: base 1 with m = 1 computes 0 and is raised to 1.
int AIPlanBudget(int code, int difficulty, bool lowerGroup) {
    const int base = AIPlanTypeInfo(code).budget;
    int m = 1;
    if (difficulty != 0) {
        ++m;
    }
    if (!lowerGroup) {
        ++m;
    }
    return minmax((m * base + 1) / 3, 1, base);
}

CAIPlan::CAIPlan(CProcess* parent, int32_t kind, CGameData* actor)
    : CCommandIssuer(parent, kind, actor) {
    SetBudget(AIPlanBudget(kind, GetGameState().difficulty, AIIsLowerGroup(actor)));
}

int CAIPlan::RankCandidates(CKeldDataList& /*out*/, const CKeldDataList& /*source*/,
                            CGameData* /*reference*/, int /*parameter*/) {
    return 0;
}

void CAIPlan::AIPlanRunLoop() {
    if (IsFinishState(runState_)) {
        SetNextProcess(GetParent(), 0);
        return;
    }
    // Set before the loop so that leaving it without a linked process already counts as finished.
    runState_ = kStateFinish1;
    while (CanContinue()) {
        IssueStep();
        // Returning here keeps the transition just requested; falling through would name the
        // parent as next process instead. The state chooses what the next Step does: start again
        // if attempts remain, otherwise only return to the parent.
        if (HasPendingTransition()) {
            runState_ = HasMore() ? kStateStart : kStateFinish;
            return;
        }
        if (!HasMore()) {
            break;
        }
    }
    SetNextProcess(GetParent(), 0);
}

int CAIPlan::AIPlanMayRun() {
    if (CCommandIssuer::IsAvailable() == 0) {
        return 0;
    }
    // The actor is used below without a null test, so the base check above has to come first.
    CGameData* actor = GetActor();
    if (actor->IsPlayerControlled() != 0) {
        return 0;
    }
    const AIPlanTypeRow& row = AIPlanTypeInfo(GetKind());
    int delay = row.delay;
    if (GetGameState().difficulty == 1) {
        // Only difficulty 1 shortens the delay, and the division rounds down: 5 becomes 2.
        delay /= 2;
    }
    if (!IsPeriodDue(delay, row.period, GetActorNumber())) {
        return 0;
    }
    if ((row.flags & kPlanForHiddenForce) == 0 && actor->IsInfoHidden() != 0) {
        return 0;
    }
    if ((row.flags & kPlanForCorps) == 0) {
        const CForceData* force = GetActorForce();
        if (force == nullptr || !force->IsTopForce()) {
            return 0;
        }
    }
    return 1;
}

int CAIPlan::AIPickBestCandidates(CAICandidateSink& sink, const CKeldDataList& source,
                                  CGameData* reference, int parameter, int count) {
    // On each path that returns 0 the sink has received neither Add nor Close, which lets
    // AIPickBestForEach offer the same sink to the next reference.
    if (source.IsEmpty() || !IsValidData(reference) || count <= 0) {
        return 0;
    }
    CKeldDataList ranked(source.GetAcceptedClass());
    if (RankCandidates(ranked, source, reference, parameter) == 0) {
        return 0;
    }
    int given = 0;
    for (CGameData* record : ranked) {
        // The count is an upper limit: with count 3, five ranked records give three Adds and two
        // give two, followed by one Close either way.
        if (given == count) {
            break;
        }
        sink.Add(record);
        ++given;
    }
    sink.Close(reference);
    return 1;
}

int CAIPlan::AIPickBestForEach(CAICandidateSink& sink, const CKeldDataList& source,
                               const CKeldDataList& references, int parameter, int count) {
    for (CGameData* reference : references) {
        if (AIPickBestCandidates(sink, source, reference, parameter, count) != 0) {
            return 1;
        }
    }
    return 0;
}

int CAIPlan::GetSearchRadius() const {
    return AIPlanTypeInfo(GetKind()).radius;
}

CForceData* CAIPlan::GetActorForce() const {
    return dynamic_cast<CForceData*>(GetActor());
}

int CAIPlan::RelationWith(const CForceData* force) const {
    const CForceData* actor = GetActorForce();
    return IsValidData(force) && actor != nullptr ? force->GetRelationWith(actor)
                                                  : kNeutralRelation;
}

int CAIPlan::RelationBandWith(const CForceData* force) const {
    const CForceData* actor = GetActorForce();
    return IsValidData(force) && actor != nullptr ? force->GetRelationBandWith(actor)
                                                  : kNeutralBand;
}
