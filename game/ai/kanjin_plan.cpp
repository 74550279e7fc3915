/*
 * Gives officers left idle something to do: they train where the building can be trained and
 * otherwise go searching one by one. Start lists the buildings with garrison officers, CanContinue
 * loads the free officers of the next building once the previous ones are used up, and MakeProcess
 * spends them, so CanContinue must run first.
 */
#include "game/ai/kanjin_plan.h"

#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/domestic_plans.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/missions.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"

namespace {

constexpr int kIdlePlanType = 63;

}  // namespace

CAIKanjinPlan::CAIKanjinPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kIdlePlanType, actor) {}

int CAIKanjinPlan::Start() {
    buildings_.RemoveAll();
    persons_.RemoveAll();
    current_ = nullptr;
    if (IsAvailable() == 0) {
        return 0;
    }
    CChiikiBuildingList own;
    CollectOwnBuildings(own, nullptr);
    for (CGameData* record : own) {
        if (!static_cast<CChiikiBuildingData*>(record)->Garrison().Officers().empty()) {
            buildings_.AddTail(record);
        }
    }
    return buildings_.IsEmpty() ? 0 : 1;
}

bool CAIKanjinPlan::HasMore() {
    return GetBudget() > 0 && (!buildings_.IsEmpty() || !persons_.IsEmpty());
}

bool CAIKanjinPlan::CanContinue() {
    // While officers remain, the current building stays. Otherwise the building list must not be
    // empty, which HasMore checks.
    if (!persons_.IsEmpty()) {
        return true;
    }
    current_ = static_cast<CChiikiBuildingData*>(buildings_.RemoveHead());
    int inBuilding = 0;
    if (AICollectFreeOfficersOfBuilding(persons_, inBuilding, current_) == 0) {
        return false;
    }
    persons_.SortByKey(&CPersonList::KeyWar, kSortDescending);
    // Fewer free officers than persons present means somebody is already busy, so nobody has to be
    // held back.
    if (persons_.GetCount() < inBuilding || AIIsTrainable(current_)) {
        return true;
    }
    // Everybody is free and there is nothing to train: the best leader
    // stays idle, the others search.
    persons_.SortByKey(&AIKeyLeadershipLessSum, kSortDescending);
    persons_.RemoveHead();
    return !persons_.IsEmpty();
}

CProcess* CAIKanjinPlan::MakeProcess() {
    if (AIIsTrainable(current_)) {
        CPersonList training;
        for (int i = 0; i < kMostTraining && !persons_.IsEmpty(); ++i) {
            training.AddTail(persons_.RemoveHead());
        }
        return new CKunrenProcess(this, training);
    }
    // A hidden actor sends no searchers; clearing the list lets the plan pass on to the next
    // building.
    if (GetActor()->IsInfoHidden() != 0) {
        persons_.RemoveAll();
        return nullptr;
    }
    CPersonList searcher;
    searcher.AddTail(persons_.RemoveHead());
    return new CTansakuProcess(this, searcher, current_);
}
