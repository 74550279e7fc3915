/*
 * Turns a dispatch candidate into a unit order that can march. TakeSourceOfficers takes a source
 * building, clears the order and lists the free officers; once officers and soldiers are set,
 * EquipArmy adds formations, positions, tactics, behaviour switches and the target, and
 * MakeSortieProcess wraps the order in a process. The officers must be in the order before
 * EquipArmy runs, because formations, tactics and the commander are derived from them. A budget
 * that starts at the force's funds is passed along by reference and shrinks with each formation
 * picked.
 */
#include "game/ai/army_plan.h"

#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kWarAbility = 1;
constexpr int kGarrisonReserve = 10000;
constexpr int kSoldierStep = 500;
constexpr int kMinArmy = 10000;
constexpr int kFixedArmy = 10000;
constexpr int kMostOfficers = 5;
constexpr int kCategoryCount = 9;
constexpr int kFallbackFormation = 5;
constexpr int kWarriorFormation = 3;
// Serves two rules: war above this adds a preferred formation, and the first officer slot is
// counted from it. Changing it moves both.
constexpr int kWarriorWar = 85;
constexpr int kTacticFormation = 11;
constexpr int kFormationTactic = 11;
constexpr int kFormationCostCode = 15;
constexpr int kConstructionFormation = 13;
constexpr int kConstructionWaterFormation = 24;
constexpr int kFirstStateTitle = 4;
constexpr int kLastStateTitle = 8;
constexpr int kFirstStateFormation = 15;
constexpr int kStateWaterFormation = 26;
constexpr int kSecondTacticChance = 15;

// The formations a commander of each experience category prefers, in
// order; 255 ends a row.
constexpr std::array<std::array<uint8_t, 4>, kCategoryCount> kPreferredRows{{
    {0, 1, 255, 255},
    {2, 3, 255, 255},
    {2, 8, 255, 255},
    {4, 5, 8, 255},
    {2, 5, 1, 255},
    {8, 9, 10, 11},
    {2, 5, 1, 255},
    {2, 5, 1, 255},
    {2, 5, 1, 255},
}};

void AppendFormationOnce(CKeldDataList& list, int index) {
    CJinkeiData* formation = GetJinkeiData(index);
    // Entries keep the order in which they were first added; an invalid index is dropped silently.
    if (IsValidData(formation) && list.Contains(formation) == 0) {
        list.AddTail(formation);
    }
}

// The officers of the order, best war first.
CPersonList OfficersByWar(const CUnitDispatchOrder& order) {
    // Sorting a copy leaves the order's own officer list as it was.
    CPersonList officers;
    officers.Copy(order.officers);
    officers.SortByKey(CPersonList::KeyWar, kSortDescending);
    return officers;
}

int FormationCost(const CJinkeiData* formation) {
    return formation->GetParam(kFormationCostCode);
}

}  // namespace

// --- The dispatch candidate -------------------------------------------------------

void CAIDispatchCandidate::Add(CGameData* record) {
    sources.AddTail(record);
}

void CAIDispatchCandidate::Close(CGameData* reference) {
    // A reference that is not a map object leaves the target null, and both target getters then
    // return null too.
    target = dynamic_cast<CMapObjectData*>(reference);
}

CChiikiBuildingData* CAIDispatchCandidate::GetTargetBuilding() const {
    return dynamic_cast<CChiikiBuildingData*>(target);
}

CUnitData* CAIDispatchCandidate::GetTargetUnit() const {
    return dynamic_cast<CUnitData*>(target);
}

// The commander is not stored but found anew as the officer of highest precedence, so changing the
// officers can change the answer.
CPersonData* CAIDispatchCandidate::GetCommander() const {
    CPersonList officers;
    officers.Copy(order.officers);
    officers.SortByKey(CPersonList::KeyPrecedence, kSortDescending);
    return static_cast<CPersonData*>(officers.GetHead());
}

// --- Composition -------------------------------------------------------------------

CJinkeiData* CAIArmyPlan::ChooseFormation(const CKeldDataList& /*candidates*/, bool /*primary*/) {
    return nullptr;
}

CJinkeiData* CAIArmyPlan::HighestFormation(const CKeldDataList& candidates, int code) {
    CJinkeiList sorted;
    sorted.Copy(candidates);
    sorted.SortByParam(code, kSortDescending);
    return static_cast<CJinkeiData*>(sorted.GetHead());
}

void CAIArmyPlan::ComposeArmy(CAIDispatchCandidate& candidate, int& budget) {
    const CForceData* force = GetActorForce();
    // A hidden force without a fitting title falls through to the ordinary routes. The state
    // formations cost nothing from the budget.
    if (force != nullptr && force->IsInfoHidden() != 0 && SetStateFormations(candidate)) {
        PlaceOfficersInFormation(candidate);
        return;
    }
    // Construction armies get two fixed formations, without any charge, officer positions or
    // tactics.
    if (candidate.kind == kArmyConstruction) {
        candidate.order.landFormation = GetJinkeiData(kConstructionFormation);
        candidate.order.waterFormation = GetJinkeiData(kConstructionWaterFormation);
        return;
    }
    // Land goes first and pays first: with a budget of 1000 and a land formation costing 600, the
    // water formation may cost at most 400.
    PickFormation(candidate, budget, true);
    PickFormation(candidate, budget, false);
}

void CAIArmyPlan::PickFormation(CAIDispatchCandidate& candidate, int& budget, bool primary) {
    CUnitDispatchOrder& order = candidate.order;
    CJinkeiList usable;
    if (primary) {
        usable.SelectUsableFormations0To11(order.officers);
    } else {
        usable.SelectUsableFormations20To23(order.officers);
    }
    CJinkeiList affordable;
    ListQuery withinBudget(0, budget);
    affordable.FilterFromWithQuery(usable, CJinkeiList::Param15InRange, withinBudget, false);

    CJinkeiList candidates;
    if (primary) {
        CJinkeiList preferred;
        AIPreferredFormations(preferred, candidate.GetCommander());
        candidates.SetIntersection(affordable, preferred);
    }
    // Preference is only a wish: if no preferred formation is affordable, all affordable ones
    // compete. The water pass always comes this way.
    if (candidates.IsEmpty()) {
        candidates.Copy(affordable);
    }
    // The fallback is taken without regard to its cost, for land and water alike.
    CJinkeiData* formation = candidates.IsEmpty() ? GetJinkeiData(kFallbackFormation)
                                                  : ChooseFormation(candidates, primary);
    (primary ? order.landFormation : order.waterFormation) = formation;
    if (!IsValidData(formation)) {
        return;
    }
    budget = limsub(budget, FormationCost(formation));
    // Positions and tactics belong to the land formation, so the water pass must not set them
    // again.
    if (!primary) {
        return;
    }

    // The best fighter decides how far forward the officers stand: from
    // slot 0 with war 85 and above, one slot further back for each 20 less,
    // but never so far back that the officers run out of slots.
    const CPersonList officers = OfficersByWar(order);
    const int n = officers.GetCount();
    if (n == 0) {
        return;
    }
    const int war = static_cast<const CPersonData*>(officers.GetHead())->GetAbility(kWarAbility);
    // The division rounds down: war 66 gives 19 / 20 = 0, war 65 gives 1 and war 45 gives 2, as
    // long as the slots suffice.
    const int s = minmax(limsub(kWarriorWar, war) / 20, 0, CUnitDispatchOrder::kSlots - n);
    int k = 0;
    for (CGameData* record : officers) {
        // Officers beyond the last slot get neither a position nor a tactic.
        if (s + k >= CUnitDispatchOrder::kSlots) {
            break;
        }
        auto* officer = static_cast<CPersonData*>(record);
        order.SetOfficerPosition(officer, formation->GetSlotByte(s + k));
        order.SetOfficerTactic(officer, AIChooseTactic(officer));
        ++k;
    }
}

bool CAIArmyPlan::SetStateFormations(CAIDispatchCandidate& candidate) {
    const CForceData* force = GetActorForce();
    const int title = force != nullptr ? force->GetKokugouIndex() : -1;
    if (title < kFirstStateTitle || title > kLastStateTitle) {
        return false;
    }
    // Titles 4 to 8 map in order to formations 15 to 19; title 6 gives 15 + 6 - 4 = 17. The water
    // formation is the same for all of them.
    candidate.order.landFormation = GetJinkeiData(kFirstStateFormation + title - kFirstStateTitle);
    candidate.order.waterFormation = GetJinkeiData(kStateWaterFormation);
    return true;
}

// Unlike PickFormation, this fills the slots from 0 without a shift for weak fighters. Without a
// valid formation the officers get no slot, but still a tactic.
void CAIArmyPlan::PlaceOfficersInFormation(CAIDispatchCandidate& candidate) {
    CUnitDispatchOrder& order = candidate.order;
    const CJinkeiData* formation = order.landFormation;
    int k = 0;
    for (CGameData* record : OfficersByWar(order)) {
        auto* officer = static_cast<CPersonData*>(record);
        order.SetOfficerPosition(
            officer, IsValidData(formation) ? formation->GetSlotByte(k) : CJinkeiData::kNoSlot);
        order.SetOfficerTactic(officer, AIChooseTactic(officer));
        ++k;
    }
}

void CAIArmyPlan::SetBehaviourSwitches(CAIDispatchCandidate& candidate) {
    const CPersonData* commander = candidate.GetCommander();
    if (commander == nullptr) {
        return;
    }
    CUnitDispatchOrder& order = candidate.order;
    if (commander->HasSpecialBiography()) {
        order.engageEnemies = 1;
        order.allowRetreat = 0;
        order.allowPursuit = 1;
        order.attackWhenAttacked = 1;
        return;
    }
    // The bolder the temper, the likelier a commander is to seek battle and
    // hold his ground.
    const int p = limsub(4, commander->GetPersonality());
    // Personality 1 gives p = 3; with leadership 80 that is 9 * 80 / 16 = 45, less 10, a chance of
    // 35 percent. Squaring p makes temper weigh more than leadership.
    const int c = limsub(p * p * commander->GetAbility(0) / 16, 10);
    order.engageEnemies = AIRollPercent(c) ? 1 : 0;
    // Reversed on purpose of meaning: a successful roll forbids retreat, while in the other three
    // it switches the behaviour on. The four rolls are separate, so mixed results are normal.
    order.allowRetreat = AIRollPercent(c) ? 0 : 1;
    order.allowPursuit = AIRollPercent(c) ? 1 : 0;
    order.attackWhenAttacked = AIRollPercent(c) ? 1 : 0;
}

CProcess* CAIArmyPlan::MakeSortieProcess(const CAIDispatchCandidate& candidate) {
    return new CShutsujinProcess(this, GetActorLeader(), candidate.order);
}

int CAIArmyPlan::EquipArmy(CAIDispatchCandidate& candidate, CGameData* target) {
    const CForceData* actor = GetActorForce();
    // Only a local figure is spent; the force's funds are not changed here. The return value is
    // what the formations leave over, starting from 0 without an actor force.
    int budget = actor != nullptr ? actor->GetFunds() : 0;
    ComposeArmy(candidate, budget);
    SetBehaviourSwitches(candidate);
    candidate.order.target = target;
    return budget;
}

CChiikiBuildingData* CAIArmyPlan::TakeSourceOfficers(CAIDispatchCandidate& candidate,
                                                     CPersonList& persons, int& count) {
    // The source is taken off the list even if it proves useless, so repeated calls work through
    // all of them. Null can mean a building without free officers as well as no building, so it
    // does not mark the end of the list.
    auto* source = DowncastIfValid<CChiikiBuildingData>(candidate.sources.RemoveHead());
    if (GetActorForce() == nullptr || source == nullptr) {
        return nullptr;
    }
    // Whatever the last source put into the order is wiped before the new one is used.
    candidate.order.Clear();
    return AICollectFreeOfficersOfBuilding(persons, count, source) == 0 ? nullptr : source;
}

// --- Preferences -------------------------------------------------------------------

int AIPreferredFormations(CKeldDataList& out, const CPersonData* commander) {
    out.RemoveAll();
    if (!IsValidData(commander)) {
        return 0;
    }
    // The category is partly a matter of chance, so two calls for the same commander can give
    // different lists. Category 3 gives formations 4, 5 and 8; war 90 then adds 3, and knowing
    // tactic 11 adds 11.
    const int c = AIPickExperienceCategory(commander);
    if (c >= 0 && c < kCategoryCount) {
        for (uint8_t index : kPreferredRows[static_cast<size_t>(c)]) {
            if (index == 255) {
                break;
            }
            AppendFormationOnce(out, index);
        }
    }
    if (commander->GetAbility(kWarAbility) > kWarriorWar) {
        AppendFormationOnce(out, kWarriorFormation);
    }
    if (commander->KnowsTactic(kFormationTactic)) {
        AppendFormationOnce(out, kTacticFormation);
    }
    return out.GetCount();
}

int AIPickExperienceCategory(const CPersonData* person) {
    if (!IsValidData(person)) {
        return -1;
    }
    int best = 0;
    int bestCategory = -1;
    int second = 0;
    int secondCategory = -1;
    for (int k = 0; k < kCategoryCount; ++k) {
        const int e = person->GetCategoryExp(k);
        if (e > best) {
            // The former best moves down to second place. Experience of 10, 30, 20 ends with best
            // 30 and second 20; on a tie the earlier category stays best.
            second = best;
            secondCategory = bestCategory;
            best = e;
            bestCategory = k;
        } else if (e > second) {
            second = e;
            secondCategory = k;
        }
    }
    if (best + second <= 0) {
        return -1;
    }
    // The two strongest categories are drawn by weight: 300 and 100 give the best one a 75 percent
    // chance. The test above keeps the divisor above 0.
    return AIRollPercent(best * 100 / (best + second)) ? bestCategory : secondCategory;
}

CHeihouData* AIChooseTactic(const CPersonData* person) {
    if (!IsValidData(person)) {
        return nullptr;
    }
    CHeihouList usable;
    person->CollectUsableTactics(usable, nullptr, false);
    CHeihouList field;
    field.FilterFrom(usable, CHeihouList::IsUsableTactic, false);
    if (field.IsEmpty()) {
        return nullptr;
    }
    // A random field tactic is the default, replaced by the officer's own tactic if that is among
    // the usable ones. It also serves as the answer when no category or no tactic of that category
    // is found.
    auto* chosen = static_cast<CHeihouData*>(field.GetRandom());
    CHeihouData* own = GetHeihouData(person->GetOwnTacticIndex());
    if (IsValidData(own) && field.Contains(own) != 0) {
        chosen = own;
    }
    // This is a fresh draw, independent of the one that shaped the formation preferences.
    const int c = AIPickExperienceCategory(person);
    if (c == -1) {
        return chosen;
    }
    CHeihouList same;
    same.FilterFromWithValue(field, CHeihouList::CategoryEquals, c, false);
    if (same.IsEmpty()) {
        return chosen;
    }
    switch (c) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5: {
            // The strongest, now and then the next strongest.
            same.SortByKey(CHeihouList::KeyParam8, kSortDescending);
            if (same.GetCount() > 1 && AIRollPercent(kSecondTacticChance)) {
                return static_cast<CHeihouData*>(same.GetAtIndex(1));
            }
            return static_cast<CHeihouData*>(same.GetHead());
        }
        // Category 4 keeps the default, so an own tactic wins here even if it belongs to another
        // category.
        case 4:
            return chosen;
        default:
            return static_cast<CHeihouData*>(same.GetRandom());
    }
}

// --- Strength ----------------------------------------------------------------------

int AICombatPower(const CGameData* record) {
    // Records that are not map objects count as 0, so mixed lists can be summed.
    const auto* object = DowncastIfValid<CMapObjectData>(record);
    return object != nullptr ? object->GetStrength(1) : 0;
}

int AISumCombatPower(const CKeldDataList& list) {
    int sum = 0;
    for (const CGameData* record : list) {
        sum += AICombatPower(record);
    }
    return sum;
}

int AIAppendUntilPowerPasses(CKeldDataList& out, const CKeldDataList& source, int need) {
    out.RemoveAll();
    for (CGameData* record : source) {
        out.AddTail(record);
        need -= AICombatPower(record);
        // The sum must exceed need, not just meet it: with need 100 and powers 60, 40 and 30, all
        // three are taken.
        if (need < 0) {
            break;
        }
    }
    // A result of 1 only means that out has entries; the source may have run out before need was
    // passed.
    return out.IsEmpty() ? 0 : 1;
}

bool AISetCommanderSoldiers(CAIDispatchCandidate& candidate, const CChiikiBuildingData* source) {
    CUnitDispatchOrder& order = candidate.order;
    // With 23700 soldiers, 13700 are spare, rounded down to 13500. The commander's cap comes after
    // the rounding, so the result need not be a multiple of 500. The order must already hold
    // officers, since the commander is used unchecked.
    const int spare = limsub(source->GetSoldiers(), kGarrisonReserve) / kSoldierStep * kSoldierStep;
    order.soldiers = std::min(spare, candidate.GetCommander()->GetRankOrderValue());
    return order.soldiers >= kMinArmy;
}

bool AISetFixedArmy(CUnitDispatchOrder& order, const CChiikiBuildingData* source,
                    const CKeldDataList& persons, int count) {
    // Success needs at least 20000 soldiers in the source: 18000 leaves 8000, which fails. The
    // soldier count is overwritten even then, but the officers are not touched.
    order.soldiers = std::min(limsub(source->GetSoldiers(), kFixedArmy), kFixedArmy);
    if (order.soldiers < kFixedArmy) {
        return false;
    }
    order.officers.RemoveAll();
    // The number of officers is random, based on count and capped at 5; they are taken from the
    // front of persons, so its order decides who goes.
    order.officers.AppendFirst(persons, std::min(rnd(count, RANDOM_GLOBAL, 1) + 1, kMostOfficers));
    return true;
}
