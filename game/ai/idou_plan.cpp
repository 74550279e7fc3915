/*
 * Weighs a force's buildings, turns the weights into wanted officers and soldiers, and moves
 * officers from buildings above their want to buildings below it. Distribute stores the wants in
 * the buildings' AI words; AIOfficerSurplus reads the officer want back and compares it with the
 * persons serving there, so the moves depend on an earlier distribution. Start splits the
 * buildings into a surplus and a deficit list, and MakeProcess pairs one of each per call. The
 * records' link word is scratch space shared by the weighting and the sorts, so a value there
 * holds only until the next marking.
 */
#include "game/ai/idou_plan.h"

#include "Library/KelCalc/KelCalc.h"

#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/houshin_plan.h"
#include "game/flow/execution/missions.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"

namespace {

constexpr int kMovePlanType = 22;

// Building classes.
constexpr int kClassCity = 0;
constexpr int kClassPort = 1;
constexpr int kClassPass = 2;
constexpr int kClassCamp = 3;
constexpr int kClassFort = 4;
constexpr int kClassArrowTower = 5;
constexpr int kClassFortress = 6;

// The fourth frontier bit, weighed with the threatened one for the upper
// group.
constexpr uint32_t kFrontierBit8 = 0x8;

int ClassOf(const CChiikiBuildingData* building) {
    return building->IsCityKind() ? kClassCity : building->GetBuildingClass();
}

// The default of 1, which a port gets, keeps the weight above zero, so the building still receives
// a share of the officers.
int FrontierWeight(int buildingClass) {
    switch (buildingClass) {
        case kClassCity:
            return 51;
        case kClassPass:
            return 31;
        case kClassCamp:
        case kClassFort:
        case kClassArrowTower:
            return 11;
        case kClassFortress:
            return 21;
        default:
            return 1;
    }
}

// The limits are strict: a building with exactly 5000 soldiers does not qualify.
bool IsStrongUnderThreat(const CChiikiBuildingData* building) {
    return AIIsThreatened(building) && building->GetMorale() > 30 &&
           building->GetDurability() > 100 && building->GetSoldiers() > 5000;
}

// Lets AISoldierTarget treat a city just behind the frontier like one on it; the first nearby
// building that qualifies settles the answer.
bool HasNeighbourOnFrontier(const CForceData* force, const CChiikiBuildingData* city) {
    CKeldDataList nearby;
    city->CollectNearbyBuildings(nearby);
    CForceFrontier frontier;
    for (CGameData* record : nearby) {
        if (frontier.IsOnFrontier(force, record)) {
            return true;
        }
    }
    return false;
}

// In MakeProcess an officer whose inner value is above this stays put when his building lies
// behind the frontier.
constexpr int kMostInnerValue = 100;
constexpr int kFrontierMode = 1;
constexpr int kInnerMode = 0;
constexpr int kRankScale = 77;

// Writes each building's surplus into its scratch value.
void MarkSurplus(const CKeldDataList& buildings) {
    for (CGameData* record : buildings) {
        record->SetLinkWord(AIOfficerSurplus(static_cast<CChiikiBuildingData*>(record)));
    }
}

int InnerValueKey(ListContext* context) {
    return AIOfficerValue(static_cast<CPersonData*>(context->item), kInnerMode);
}

int FrontierValueKey(ListContext* context) {
    return AIOfficerValue(static_cast<CPersonData*>(context->item), kFrontierMode);
}

}  // namespace

int AIOfficerSurplus(CChiikiBuildingData* building) {
    CPersonList persons;
    persons.SelectPersonsInBuilding(building, &CPersonList::IsServing, false);
    CPersonList free;
    // With 8 serving and a want of 5 the result is 3; with 3 serving it is -2. Both need at least
    // one free officer, because a building where nobody can act has nothing to plan with and
    // counts as balanced.
    const int n = persons.GetCount();
    const int f = AIFilterFreeOfficers(free, persons);
    return n > 0 && f > 0 ? n - AIWordOf(building).GetCode() : 0;
}

// For mode 1, abilities of 80 and 60 give 80 + 30 = 110; a person already on the frontier keeps
// seven tenths, 77, which makes him less likely to be shifted. A shakui index of 7 then scales
// that by 70/77 to 70, so a larger index means a lower value.
int AIOfficerValue(const CPersonData* person, int mode) {
    const CChiikiBuildingData* home = person->GetLocationHome();
    const auto* top = DowncastIfValid<CForceData>(person->GetTopForce());
    int v = 0;
    if (mode == kFrontierMode) {
        v = person->GetAbility(1) + person->GetAbility(2) / 2;
        if (AIIsFrontierBuilding(top, home)) {
            v = muldiv(v, 7, 10);
        }
    } else {
        v = limsub(2 * person->GetAbility(3), person->GetAbility(1));
    }
    return muldiv(v, kRankScale - person->GetShakuiIndex(), kRankScale);
}

// The base comes from the class and the frontier, and the bonuses add up: a frontier city that is
// the ruler's seat and is engaged weighs 51 + 10 + 10 = 71. The result is at least 1, which
// Distribute relies on when it divides by the sum.
int AIBuildingWeight(const CForceData* force, const CChiikiBuildingData* building) {
    CForceFrontier frontier;
    const uint32_t mask = frontier.GetFrontierMask(force, building, false);
    const int buildingClass = ClassOf(building);
    int weight = 0;
    if ((mask & kFrontierEdge) != 0) {
        weight = FrontierWeight(buildingClass);
    } else {
        weight = buildingClass == kClassCity ? 21 : 1;
    }
    if (AIIsUpperGroup(force)) {
        if ((mask & kFrontierThreatened) != 0) {
            weight += 5;
        }
        if ((mask & kFrontierBit8) != 0) {
            weight += 5;
        }
    }
    const CPersonData* ruler = force->GetRuler();
    if (ruler != nullptr && ruler->GetLocationHome() == building) {
        weight += 10;
    }
    if (IsStrongUnderThreat(building)) {
        weight += 30;
    }
    if (building->IsEngaged() != 0) {
        weight += 10;
    }
    return weight;
}

int AISoldierTarget(const CForceData* force, const CChiikiBuildingData* building) {
    CForceFrontier frontier;
    const int buildingClass = ClassOf(building);
    // Off the frontier only a city with a frontier neighbour wants soldiers; other buildings there
    // get 0.
    if (!frontier.IsOnFrontier(force, building)) {
        return buildingClass == kClassCity && HasNeighbourOnFrontier(force, building) ? 60000 : 0;
    }
    switch (buildingClass) {
        case kClassCity:
            return 60000;
        case kClassPort:
            return 3000;
        case kClassPass:
            return 30000;
        case kClassCamp:
            return 10000;
        case kClassArrowTower:
        case kClassFortress:
            return 15000;
        default:
            return 0;
    }
}

CAIIdouPlan::CAIIdouPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kMovePlanType, actor) {}

void CAIIdouPlan::Distribute() {
    if (CheckAvailable() == 0) {
        return;
    }
    const CForceData* force = GetActorForce();
    if (force == nullptr) {
        return;
    }
    CKeldDataList persons;
    const int n = force->CollectOwnPersons(persons);
    CKeldDataList buildings;
    force->CollectOwnBuildings(buildings);
    int sum = 0;
    // The shares need the finished sum, so the weights are parked in the link words first and the
    // wants are written in a second pass.
    for (CGameData* record : buildings) {
        const int weight = AIBuildingWeight(force, static_cast<CChiikiBuildingData*>(record));
        record->SetLinkWord(weight);
        sum += weight;
    }
    for (CGameData* record : buildings) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        CParamWord word = AIWordOf(building);
        // Rounds up, so with at least one person a building wants at least one officer. For 10
        // persons and weights 51, 21 and 1 (sum 73) the wants are 7, 3 and 1: together 11, one
        // more than there are. The sum cannot be zero here, since the loop runs only when there
        // are buildings and their weights are positive.
        word.SetCode((building->GetLinkWord() * n + sum - 1) / sum);
        word.SetAmount(AISoldierTarget(force, building));
        AIStoreWord(building, word);
    }
}

int CAIIdouPlan::Start() {
    surplus_.RemoveAll();
    deficit_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    CKeldDataList buildings;
    GetActorForce()->CollectOwnBuildings(buildings);
    for (CGameData* record : buildings) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        const int s = AIOfficerSurplus(building);
        // Only a giver needs its garrison at ease; a building that is short is listed whatever
        // state its garrison is in.
        if (s > 0 && building->IsGarrisonInDisplayState(kGarrisonFree)) {
            surplus_.AddTail(building);
        } else if (s < 0) {
            deficit_.AddTail(building);
        }
    }
    return !surplus_.IsEmpty() && !deficit_.IsEmpty() ? 1 : 0;
}

bool CAIIdouPlan::HasMore() {
    return GetBudget() > 0 && !surplus_.IsEmpty() && !deficit_.IsEmpty();
}

CProcess* CAIIdouPlan::MakeProcess() {
    moved_.RemoveAll();
    // Surpluses are taken from the live records: earlier moves count.
    MarkSurplus(deficit_);
    // Deficits are negative, so ascending order puts the neediest first: -4 comes before -1.
    deficit_.SortByKey(&AIScratchKey, kSortAscending);
    auto* target = static_cast<CChiikiBuildingData*>(deficit_.GetHead());
    if (target == nullptr) {
        return nullptr;
    }
    CChiikiBuildingList sources;
    for (CGameData* record : surplus_) {
        if (record != target) {
            sources.AddTail(record);
        }
    }
    if (sources.IsEmpty()) {
        deficit_.Remove(target);
        return nullptr;
    }
    // The target is not among the sources, so its own mark from above survives for the calculation
    // below.
    MarkSurplus(sources);
    sources.SortByKey(&AIScratchKey, kSortDescending);
    auto* source = static_cast<CChiikiBuildingData*>(sources.GetHead());
    CPersonList free;
    int inSource = 0;
    AICollectFreeOfficersOfBuilding(free, inSource, source);
    const bool frontSource = IsActorFrontier(source);
    CPersonList movable;
    // A frontier building may give up any of its free officers, while an inner one holds back
    // those who are worth most inside.
    for (CGameData* record : free) {
        if (frontSource ||
            AIOfficerValue(static_cast<CPersonData*>(record), kInnerMode) <= kMostInnerValue) {
            movable.AddTail(record);
        }
    }
    if (movable.IsEmpty()) {
        return nullptr;
    }
    // The second sort decides who goes, by the kind of place the target is; the order by ability
    // sum can only matter between officers of equal value.
    movable.SortByKey(&CPersonList::KeyAbilitySum, frontSource ? kSortAscending : kSortDescending);
    movable.SortByKey(IsActorFrontier(target) ? &FrontierValueKey : &InnerValueKey,
                      kSortDescending);
    const int b = source->GetLinkWord();
    const int c = target->GetLinkWord();
    // A source 6 over and a target 4 short move 4; 15 over and 12 short are capped at 10. Since
    // the marks are fresh, a difference listed by Start may have vanished, which leaves zero or
    // less.
    const int d = min(min(b, -c), kMostMoved);
    if (d <= 0) {
        return nullptr;
    }
    moved_.AppendFirst(movable, d);
    // In the case of 6 over and 4 short the target leaves its list and the source stays with 2 to
    // give; in the capped case both stay for another move.
    if (d >= b) {
        surplus_.Remove(source);
    }
    if (d >= -c) {
        deficit_.Remove(target);
    }
    return new CIdouProcess(this, moved_, target);
}
