/*
 * Tests the helper functions that AI plans share: percentages and rolls, who counts as hostile,
 * which officers are free, person and unit values, frontiers and neighbours, and the buildings a
 * plan may aim at or use. Most tests stand on one row of squares where realm A borders B, C lies
 * apart, and D is a corps of A with no building of its own. Many helpers take a query holding a
 * reference record and an item, so a test fixes the reference and swaps the item. Tests that
 * change flags or units do so on top of this common layout.
 */
#include "game/ai/ai_shared.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_plan.h"
#include "game/ai/ai_word.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"

namespace {

using aitest::ScriptedPlan;

// The percentage is cut down, not rounded: 2 of 3 gives 66. A divisor of zero or less gives 100,
// and results above 100 are not capped, as 300 of 100 shows.
TEST(SharedValues, PercentOfAndTheRoll) {
    struct Case {
        int a, b, percent;
    } cases[] = {{1, 2, 50}, {2, 3, 66}, {5, 0, 100}, {5, -3, 100}, {0, 7, 0}, {300, 100, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(AIPercentOf(c.a, c.b), c.percent) << c.a << "/" << c.b;
    }
    game_srand(11);
    // Repeated because a single draw could pass by luck; 0 must never succeed and 100 must never
    // fail.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(AIRollPercent(0));
        EXPECT_TRUE(AIRollPercent(100));
    }
}

// Realms A (0), B (1), C (2) and A's corps D (3). Row of squares: x 0 city 0
// (A, area 0), x 1 building 50 (A, city 0), x 2 building 51 (B, city 1),
// x 3 city 1 (B, area 1), x 5 city 2 (C, area 2).
class HelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The area records are global and may hold data from an earlier test. The index is set
        // after Clear, so that clearing cannot wipe it.
        for (int i = 0; i < kAreaCount; ++i) {
            GetAreaData(i)->Clear();
            GetAreaData(i)->SetIndex(i);
        }
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        c = world.AddForce(2, world.AddPerson(2, kStatusRuler));
        d = world.AddForce(3, world.AddPerson(3, kStatusCommander));
        // D is a commander's force under A. Helpers that ask about the ruler must treat D as A,
        // while those about direct ownership must not.
        d->SetTopForce(a);
        cityA = AddCity(0, a, 0);
        fortA = world.AddBuilding(50, a, -1, 1, 0, 100);
        fortA->SetCity(cityA);
        cityB = AddCity(1, b, 3);
        fortB = world.AddBuilding(51, b, -1, 2, 0, 100);
        fortB->SetCity(cityB);
        cityC = AddCity(2, c, 5);
        // The values 10 and 70 fall into relation bands 0 and 3, which makes B hostile and C
        // friendly to A.
        fixtures::SmallWorld::SetRelation(a, b, 10);
        fixtures::SmallWorld::SetRelation(a, c, 70);
        // Comes after the buildings are placed, so that neighbour queries use this layout and not
        // adjacency remembered from an earlier one.
        InvalidateAllAdjacency();
        aitest::SetDays(0, 0);
    }

    // The number serves as both building and area number. It has to be a city's number, such as 0
    // to 2 here, because the static_cast does not check what kind of record comes back.
    CCityData* AddCity(int number, CForceData* owner, int x) {
        auto* city = static_cast<CCityData*>(world.AddBuilding(number, owner, -1, x, 0, 100));
        city->SetAreaIndex(number);
        return city;
    }
    // The list must hold at least four abilities, in the order leadership, war, intelligence,
    // politics, since the loop reads four without checking its length.
    CPersonData* AddOfficer(CChiikiBuildingData* building,
                            std::vector<int> abilities = {50, 50, 50, 50}) {
        CPersonData* person = world.AddPerson(nextPerson++, kStatusOfficer);
        for (int k = 0; k < 4; ++k) {
            person->SetAbility(k, abilities[static_cast<size_t>(k)]);
        }
        building->Garrison().AddOfficer(person);
        return person;
    }

    fixtures::SmallWorld world{8, 1};
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CForceData* c = nullptr;
    CForceData* d = nullptr;
    CCityData* cityA = nullptr;
    CCityData* cityB = nullptr;
    CCityData* cityC = nullptr;
    CChiikiBuildingData* fortA = nullptr;
    CChiikiBuildingData* fortB = nullptr;
    // Starts above the rulers' numbers 0 to 3. Tests that name persons themselves use 20 and up,
    // which this counter must not reach in the same test.
    int nextPerson = 10;
};

// Relation decides first, but other rules override it. The same ruler, an alliance, a hidden realm
// or an unused force slot rule hostility out, and coalition roles can turn the answer either way.
TEST_F(HelperTest, HostileTargetRules) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const CForceData* force;
        const CForceData* other;
        bool hostile;
    };
    // The arrange steps run later, inside the loop, so each one changes the world just before its
    // own check.
    const std::vector<Case> cases = {
        {"relation band 0", [] {}, a, b, true},
        {"relation band 3", [] {}, a, c, false},
        {"the same ruler", [] {}, a, d, false},
        {"an invalid force", [] {}, a, GetForceData(30), false},
        {"allied", [&] { a->SetAlly(b); }, a, b, false},
        {"a hidden realm", [&] { b->SetInfoHidden(true); }, a, b, false},
        {"the coalition's target, though friendly",
         [&] {
             a->SetCoalitionMember(true);
             c->SetCoalitionTarget(true);
         },
         a, c, true},
        {"another coalition side, though hostile",
         [&] {
             a->SetCoalitionMember(true);
             b->SetCoalitionLeader(true);
         },
         a, b, false},
    };
    // The cases share three forces, so alliance, hidden state and coalition roles are reset before
    // each one; otherwise the alliance of one case would decide the next.
    for (const Case& k : cases) {
        for (CForceData* f : {a, b, c}) {
            f->SetAlly(nullptr);
            f->SetInfoHidden(false);
            f->SetCoalitionMember(false);
            f->SetCoalitionLeader(false);
            f->SetCoalitionTarget(false);
        }
        k.arrange();
        EXPECT_EQ(AIIsHostileTarget(k.force, k.other), k.hostile) << k.what;
    }
}

// Rulers, commanders and officers count as long as they have not acted, while captives and free
// persons do not serve. Three of the six cases pass, in list order.
TEST_F(HelperTest, FreeOfficersServeAndHaveNotActed) {
    struct Case {
        int status;
        bool acted;
        bool free;
    } cases[] = {{kStatusRuler, false, true},    {kStatusCommander, false, true},
                 {kStatusOfficer, false, true},  {kStatusOfficer, true, false},
                 {kStatusCaptive, false, false}, {kStatusFree, false, false}};
    CKeldDataList persons;
    std::vector<CGameData*> expected;
    for (const Case& k : cases) {
        CPersonData* person = world.AddPerson(nextPerson++, k.status);
        person->SetFlagMask(CPersonData::kFlagActed, k.acted);
        persons.AddTail(person);
        if (k.free) {
            expected.push_back(person);
        }
    }
    CKeldDataList out;
    EXPECT_EQ(AIFilterFreeOfficers(out, persons), 3);
    EXPECT_EQ(std::vector<CGameData*>(out.begin(), out.end()), expected);

    CPersonData* busy = AddOfficer(fortA);
    busy->SetFlagMask(CPersonData::kFlagActed, true);
    CPersonData* idle = AddOfficer(fortA);
    int count = 0;
    // The return value is the number of free officers, and count receives all officers of the
    // building: 1 of 2. The idle officer being at the head shows that the earlier content of the
    // list was replaced.
    EXPECT_EQ(AICollectFreeOfficersOfBuilding(out, count, fortA), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out.GetHead(), idle);
    CKeldDataList buildings;
    buildings.AddTail(fortA);
    buildings.AddTail(cityB);
    AddOfficer(cityB);
    // The idle officer in A's fort and the new one in B's city both count, so this helper does not
    // look at who owns the buildings.
    EXPECT_EQ(AICollectFreeOfficersOfBuildings(out, buildings), 2);
}

// The parameter test needs honour of at most 5 together with ambition of at least 11; the rows
// with 6 and 10 each miss one bound by a single point.
TEST_F(HelperTest, PersonValues) {
    struct Case {
        int honour, ambition;
        bool passes;
    } params[] = {{5, 11, true}, {6, 11, false}, {5, 10, false}, {0, 15, true}};
    for (const Case& k : params) {
        CPersonData* person = world.AddPerson(40, kStatusOfficer);
        person->SetHonour(k.honour);
        person->SetAmbition(k.ambition);
        EXPECT_EQ(AIPersonParamTest(person), k.passes) << k.honour << " " << k.ambition;
    }
    // Four different abilities make a helper that reads the wrong one give a visibly different
    // number.
    CPersonData* p = AddOfficer(fortA, {80, 70, 60, 90});
    EXPECT_EQ(AIMaxAbility(p), 90);
    // Weighting the best ability by 460 lets it decide first: 460 * 90 + 300 = 41700. The sum
    // orders persons with the same best ability, as long as it stays below 460.
    EXPECT_EQ(AIAbilityKey(p), 460 * 90 + 300);
    ListContext item;
    item.item = p;
    // The ability sum 300 takes 300 / 46 = 6 off.
    EXPECT_EQ(AIKeyLeadershipLessSum(&item), 74);
    EXPECT_EQ(AIKeyWarLessSum(&item), 64);
    EXPECT_EQ(AIKeyIntelligenceLessSum(&item), 54);
    EXPECT_EQ(AIKeyPoliticsLessSum(&item), 84);
    EXPECT_EQ(AIMaxAbility(nullptr), 0);
}

// The best value is taken over all officers of the unit, and leadership and intelligence are
// looked up separately. The 40 of the first officer gives way to 70, and 88 is the intelligence
// set on the second.
TEST_F(HelperTest, UnitAndGarrisonLeaders) {
    CUnitData* unit = world.AddUnit(0, a, nullptr, 100, 6, 0);
    EXPECT_EQ(AIUnitBestLeadership(unit), 0) << "no officers";
    unit->AddOfficer(world.AddPerson(20, kStatusOfficer, 40));
    CPersonData* clever = world.AddPerson(21, kStatusOfficer, 70);
    clever->SetAbility(2, 88);
    unit->AddOfficer(clever);
    EXPECT_EQ(AIUnitBestLeadership(unit), 70);
    EXPECT_EQ(AIUnitBestIntelligence(unit), 88);

    fortA->Garrison().AddOfficer(world.AddPerson(22, kStatusOfficer, 65), true);
    EXPECT_EQ(AIGarrisonLeaderLeadership(fortA), 65);
    // The officer stays in the garrison, yet a building under construction yields 0, as if it had
    // no leader.
    fortA->SetUnderConstruction(true);
    EXPECT_EQ(AIGarrisonLeaderLeadership(fortA), 0) << "not usable";
}

TEST_F(HelperTest, RulerShareCountsNonObstacleBuildings) {
    CKeldDataList buildings;
    // An empty list gives 0, unlike the 100 that AIPercentOf returns for 5 of 0.
    EXPECT_EQ(AIRulerSharePercent(a, buildings), 0);
    for (CChiikiBuildingData* building : {static_cast<CChiikiBuildingData*>(cityA), fortA, fortB,
                                          static_cast<CChiikiBuildingData*>(cityB)}) {
        buildings.AddTail(building);
    }
    // Two of the four buildings are A's, so the share is 50. Counting the obstacle added below
    // would make it 2 of 5, or 40.
    EXPECT_EQ(AIRulerSharePercent(a, buildings), 50);
    EXPECT_EQ(AIRulerSharePercent(d, buildings), 50) << "the corps counts its ruler's";
    // An obstacle of B's is left out.
    buildings.AddTail(world.AddBuilding(60, b, 10, 7, 0, 0));
    EXPECT_EQ(AIRulerSharePercent(a, buildings), 50);
}

// The frontier runs between fort A at x 1 and fort B at x 2. City 0 lies behind fort A, city 1
// behind fort B, and city 2 touches neither realm.
TEST_F(HelperTest, FrontierAndNeighbourQueries) {
    CKeldDataList frontier;
    CKeldDataList second;
    // Put in beforehand to show that the call empties its second list and does not append to it.
    second.AddTail(cityC);
    EXPECT_EQ(AISplitOwnBuildings(frontier, second, a), 1);
    EXPECT_EQ(frontier.GetHead(), fortA);
    EXPECT_TRUE(second.IsEmpty());
    // City 0 is not on the border itself; its fort is, and that is enough for the city to have a
    // frontier.
    EXPECT_TRUE(AICityHasActorFrontier(a, cityA));
    EXPECT_FALSE(AICityHasActorFrontier(c, cityC));
    EXPECT_TRUE(AIIsFrontierOfTopForce(d, fortA)) << "the corps asks its realm's row";
    EXPECT_TRUE(AIIsHostileBuildingOwner(a, fortB));
    EXPECT_FALSE(AIIsHostileBuildingOwner(a, cityC));

    ListQueryRef query;
    query.InitUnbounded(a);
    // The frontier covers both sides, so forts A and B pass the first test, but only A's own side
    // passes the second. The third asks for a neighbour belonging to A: city 0 has fort A beside
    // it, while city 1 has just fort B.
    struct Case {
        CGameData* item;
        int onFrontier, inner, borders;
    } cases[] = {{fortA, 1, 1, 1}, {fortB, 1, 0, 1}, {cityA, 0, 0, 1}, {cityB, 0, 0, 0}};
    for (const Case& k : cases) {
        query.item = k.item;
        EXPECT_EQ(AIIsOnFrontierOf(&query), k.onFrontier) << k.item->GetNumber();
        EXPECT_EQ(AIIsInnerFrontierOf(&query), k.inner) << k.item->GetNumber();
        EXPECT_EQ(AIBordersForce(&query), k.borders) << k.item->GetNumber();
    }
    ListQueryRef nextTo;
    nextTo.InitUnbounded(fortB);
    nextTo.item = fortA;
    EXPECT_EQ(AIIsNeighbourOfBuilding(&nextTo), 1);
    nextTo.item = cityA;
    EXPECT_EQ(AIIsNeighbourOfBuilding(&nextTo), 0);

    CPersonData* officer = AddOfficer(fortA);
    // The officer stands in fort A, which belongs to city 0 and adjoins the fort of city 1.
    // Nothing of city 2 is next to it.
    struct NearCase {
        CCityData* city;
        int near;
    } near[] = {{cityA, 1}, {cityB, 1}, {cityC, 0}};
    for (const NearCase& k : near) {
        ListQueryRef aboutCity;
        aboutCity.InitUnbounded(k.city);
        aboutCity.item = officer;
        EXPECT_EQ(AIIsNearCity(&aboutCity), k.near) << k.city->GetIndex();
    }
    ListQueryRef aboutA;
    aboutA.InitUnbounded(a);
    aboutA.item = b;
    EXPECT_EQ(AIIsHostileForceOf(&aboutA), 1);
    aboutA.item = c;
    EXPECT_EQ(AIIsHostileForceOf(&aboutA), 0);

    CForceList forces;
    // D holds nothing on this map, so the neighbour found must come from its realm A.
    EXPECT_EQ(AIForceNeighbours(forces, d), 1);
    EXPECT_EQ(forces.GetHead(), b);
    EXPECT_EQ(AICorpsNeighbours(forces, GetForceData(30)), 0);
    CChiikiBuildingList buildings;
    // The two neighbours are city 0 on the left and fort B on the right.
    EXPECT_EQ(AIBuildingNeighbours(buildings, fortA), 2);
}

// An attacker has to be deployed, have an attack order and aim at a building of the reference's
// ruler. The reach test looks at the target and the travel time but not at the kind of order, so
// the marching unit qualifies there.
TEST_F(HelperTest, AttackersAndOrderTargets) {
    CUnitData* raider = world.AddUnit(0, b, nullptr, 100, 7, 0);
    raider->SetOrderType(CUnitData::kCommandAttack, true);
    raider->SetOrderTargetId(fortA->GetTypedId());
    CUnitData* marcher = world.AddUnit(1, b, nullptr, 100, 7, 0);
    marcher->SetOrderType(CUnitData::kCommandMarch, true);
    marcher->SetOrderTargetId(fortA->GetTypedId());
    ListQueryRef query;
    // The reference is the corps D although fort A belongs to A, so the match has to go through
    // the common ruler.
    query.InitUnbounded(d);
    query.item = raider;
    EXPECT_EQ(AIIsAttackingForce(&query), 1) << "a building of the reference's ruler";
    query.item = marcher;
    EXPECT_EQ(AIIsAttackingForce(&query), 0) << "not an attack";
    // Clearing the deployed flag leaves order and target unchanged, which shows that the unit's
    // own state is checked too.
    raider->SetFlags(CUnitData::kFlagDeployed, false);
    query.item = raider;
    EXPECT_EQ(AIIsAttackingForce(&query), 0) << "not commandable";

    // 6 squares at 10 fifths a day: 3 days.
    ListQueryRef reach(a, 3, 3);
    reach.item = marcher;
    EXPECT_EQ(AIIsOrderTargetInReach(&reach), 1);
    reach.lo = 4;
    reach.hi = 9;
    EXPECT_EQ(AIIsOrderTargetInReach(&reach), 0);
    // The window from 0 to 100 would admit the journey, so the refusal comes from the ruler: the
    // target belongs to A, not to B.
    ListQueryRef wrongRuler(b, 0, 100);
    wrongRuler.item = marcher;
    EXPECT_EQ(AIIsOrderTargetInReach(&wrongRuler), 0);
    EXPECT_EQ(AIOrderTargetOf(marcher), fortA);
}

// A policy can point at a force, a building or an area, and each gives another set of target
// buildings. One plan is used throughout, so it has to read the actor's stored word at each call
// and not keep a copy from its construction.
TEST_F(HelperTest, PlanPolicyTargetsAndOwnBuildings) {
    ScriptedPlan plan(nullptr, 0, a);
    EXPECT_FALSE(plan.HasPolicyTarget());
    EXPECT_EQ(plan.PolicyTargetTopForce(), nullptr);
    CChiikiBuildingList out;
    EXPECT_EQ(plan.CollectPolicyTargets(out, nullptr), 0);

    CParamWord word;
    word.SetForceRef(b);
    // The word is a local value, and A's policy does not change until it is stored; the same holds
    // for the later changes.
    AIStoreWord(a, word);
    EXPECT_TRUE(plan.HasPolicyTarget());
    EXPECT_EQ(plan.PolicyTargetTopForce(), b);
    EXPECT_EQ(plan.CollectPolicyTargets(out, nullptr), 2) << "B's fort and city";
    CKeldDataList filter;
    filter.AddTail(fortB);
    filter.AddTail(fortA);
    // The filter narrows the targets and adds none: fort A is in it but is not B's, so fort B
    // alone remains.
    EXPECT_EQ(plan.CollectPolicyTargets(out, &filter), 1);
    EXPECT_EQ(out.GetHead(), fortB);

    word.SetBuildingRef(cityC);
    AIStoreWord(a, word);
    EXPECT_EQ(plan.PolicyTargetTopForce(), nullptr) << "C is friendly";
    // The friendly owner rules C out as a target force, yet the city named by the policy is still
    // collected.
    EXPECT_EQ(plan.CollectPolicyTargets(out, nullptr), 1);
    EXPECT_EQ(plan.CollectPolicyTargets(out, &filter), 0);

    word.SetAreaRef(GetAreaData(1));
    AIStoreWord(a, word);
    EXPECT_TRUE(plan.HasPolicyTarget());
    // The fort belongs to area 1 through its city, as no area index was set on the fort itself.
    EXPECT_EQ(plan.CollectPolicyTargets(out, nullptr), 2) << "city 1 and its fort";
    EXPECT_TRUE(plan.IsActorFrontier(fortA));
}

// Ownership here means the actor's own holdings. Building 52 belongs to city 0 but is held by D,
// so it appears for D and not for A.
TEST_F(HelperTest, OwnBuildingsAreTheActorsCitiesAndRegionalBuildingsWithFreeGarrisons) {
    // A's corps D holds building 52 directly; A holds city 0 and building 50.
    world.AddBuilding(52, d, -1, 4, 0, 100)->SetCity(cityA);
    // Holds one building of A and one of B, so the result shows that the filter is combined with
    // ownership: only city 0 meets both.
    CKeldDataList filter;
    filter.AddTail(cityA);
    filter.AddTail(fortB);
    auto numbers = [](const CKeldDataList& list) {
        std::vector<int> out;
        for (CGameData* record : list) {
            out.push_back(record->GetNumber());
        }
        return out;
    };
    const struct Case {
        const char* what;
        CForceData* actor;
        const CKeldDataList* filter;
        CChiikiBuildingData* engaged;
        std::vector<int> buildings;
        std::vector<int> cities;
    } cases[] = {
        {"A: its city and its building", a, nullptr, nullptr, {0, 50}, {0}},
        {"B: not A's", b, nullptr, nullptr, {1, 51}, {1}},
        {"the corps: only what it holds itself", d, nullptr, nullptr, {52}, {}},
        {"A through a filter", a, &filter, nullptr, {0}, {0}},
        {"A with its city's garrison in combat", a, nullptr, cityA, {50}, {}},
        {"A with its building's garrison in combat", a, nullptr, fortA, {0}, {0}},
    };
    // The loop variable hides the fixture's force C inside the loop.
    for (const Case& c : cases) {
        // Both marks are set for each case, so the combat state of one case ends before the next
        // is checked.
        cityA->SetEngagedBoth(c.engaged == cityA ? 1 : 0);
        fortA->SetEngagedBoth(c.engaged == fortA ? 1 : 0);
        ScriptedPlan plan(nullptr, 0, c.actor);
        CKeldDataList own;
        EXPECT_EQ(plan.CollectOwnBuildings(own, c.filter), static_cast<int>(c.buildings.size()))
            << c.what;
        EXPECT_EQ(numbers(own), c.buildings) << c.what;
        // Uses the same list again; the building numbers from the first call must be gone when the
        // cities are compared.
        EXPECT_EQ(plan.CollectOwnCities(own, c.filter), static_cast<int>(c.cities.size()))
            << c.what;
        EXPECT_EQ(numbers(own), c.cities) << c.what;
    }
}

// A force without units needs nothing, so its funds last without limit. The helper reports the
// largest int for that instead of dividing by zero, and the total still adds the income to the 500
// in store.
TEST_F(HelperTest, StoreMonthsFromNeedAndYield) {
    int months = 0;
    int total = 0;
    int need = 0;
    a->SetFunds(500);
    AIFundsMonths(months, total, need, a);
    EXPECT_EQ(need, 0) << "no units, no upkeep";
    EXPECT_EQ(months, std::numeric_limits<int>::max());
    EXPECT_EQ(total, 500 + a->GetFundsIncome(30));
}

}  // namespace
