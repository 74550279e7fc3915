/*
 * Checks how an army plan turns a candidate (officers, a kind and a budget) into an order, and
 * tests the free functions that pick formations, experience categories and tactics. The fixture
 * fills the tactic and formation records with plain values, and a test then overwrites the few
 * records its expectation depends on. ComposeArmy takes the budget by reference and writes
 * formations and positions into the candidate's order, so results are read from both. Random
 * choices are tested either as a share of several thousand seeded draws, or by seeding and reading
 * the generator back to show that nothing was drawn.
 */
#include "game/ai/army_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/unit_data.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/ai/army_test_support.h"

namespace {

using armytest::AddOfficer;
using armytest::RatePercent;

// An army plan that takes the candidate formation with the most siege
// (parameter 4), as the sortie plan does.
class SiegeFirstPlan : public CAIArmyPlan {
public:
    // The parent is null, so the plan stands alone and a test calls its methods directly instead
    // of running it in a process tree.
    explicit SiegeFirstPlan(CGameData* actor) : CAIArmyPlan(nullptr, kArmySortie, actor) {}
    CJinkeiData* ChooseFormation(const CKeldDataList& candidates, bool /*primary*/) override {
        // The flag is ignored, so each call ranks by the same parameter and a different pick can
        // only come from a different candidate list.
        return HighestFormation(candidates, 4);
    }
};

// Keeps the list order, so comparing the result with a vector checks the sequence of the records
// as well as which ones are there.
std::vector<int> Indexes(const CKeldDataList& list) {
    std::vector<int> out;
    for (const CGameData* record : list) {
        out.push_back(record->GetIndex());
    }
    return out;
}

// Realm A with its ruler (person 0); every tactic and formation record is
// valid; formations 0..11 place their officers from the back (slot k is
// position 8 - k) and cost nothing.
class ArmyPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        armytest::SetAllTactics();
        // The loop runs over the whole table, so indexes above 11, such as 17, 20 and 21, are
        // valid records with the same slots and no cost.
        for (int i = 0; i < kJinkeiCount; ++i) {
            SetFormation(i, 0, 0);
        }
        ruler = world.AddPerson(0, kStatusRuler);
        a = world.AddForce(0, ruler);
        // A fixed seed makes the draws of a test repeatable whatever ran before it. Tests that
        // measure a share or count draws seed again themselves.
        game_srand(3);
    }

    CJinkeiData* SetFormation(int index, int siege, int cost) {
        fixtures::FormationValues values;
        values.siege = siege;
        values.upkeep = cost;
        // Five slots serve the largest army tested here, five officers. Slot 0 is position 8 and
        // slot 4 is position 4.
        values.slots = {8, 7, 6, 5, 4};
        return world.SetFormation(index, values);
    }
    // A commander whose only experience is in the category.
    CPersonData* Commander(int category, int war = 50) {
        // The commander is person 10 on each call, so a test that needs a second officer must add
        // one under another number.
        CPersonData* person = AddOfficer(world, 10, 60, war);
        person->SetCategoryExp(category, 100);
        return person;
    }
    CAIDispatchCandidate WithOfficers(const std::vector<CPersonData*>& officers) {
        CAIDispatchCandidate candidate;
        for (CPersonData* officer : officers) {
            // The order's positions run parallel to this list: the officer added i-th is read back
            // at positions[i].
            candidate.order.officers.AddTail(officer);
        }
        return candidate;
    }

    fixtures::SmallWorld world{8, 2};
    CPersonData* ruler = nullptr;
    CForceData* a = nullptr;
};

// The category's own formations come first, then 3 for a war above 85, then 11 for the tactic. A
// formation already listed is not repeated: the siege list brings 11 itself, so war 90 with tactic
// 11 gives 8, 9, 10, 11 and then 3.
TEST_F(ArmyPlanTest, PreferredFormationsFollowExperienceWarAndTacticEleven) {
    struct Case {
        const char* name;
        int category;  // -1: no experience
        int war;
        bool knowsEleven;
        std::vector<int> expected;
    } cases[] = {
        {"crossbows", 3, 50, false, {4, 5, 8}},
        {"crossbows, war 85", 3, 85, false, {4, 5, 8}},
        {"crossbows, war 86", 3, 86, false, {4, 5, 8, 3}},
        {"crossbows, tactic 11", 3, 50, true, {4, 5, 8, 11}},
        {"crossbows, war 90 and tactic 11", 3, 90, true, {4, 5, 8, 3, 11}},
        {"siege, war 90 and tactic 11", 5, 90, true, {8, 9, 10, 11, 3}},
        {"infantry", 0, 50, false, {0, 1}},
        {"cavalry", 1, 50, false, {2, 3}},
        {"mounted archers", 2, 50, false, {2, 8}},
        {"navy", 4, 50, false, {2, 5, 1}},
        {"stratagems", 8, 50, false, {2, 5, 1}},
        {"no experience, war 90", -1, 90, false, {3}},
        {"no experience", -1, 50, false, {}},
    };
    for (const Case& c : cases) {
        CPersonData* person = AddOfficer(world, 10, 60, c.war);
        if (c.category >= 0) {
            person->SetCategoryExp(c.category, 100);
        }
        person->SetTacticKnown(11, c.knowsEleven);
        CJinkeiList out;
        // The list starts with a formation that no row expects, so a row passes only if the
        // function empties the list before filling it.
        out.AddTail(GetJinkeiData(20));
        EXPECT_EQ(AIPreferredFormations(out, person), static_cast<int>(c.expected.size()))
            << c.name;
        EXPECT_EQ(Indexes(out), c.expected) << c.name;
    }
}

TEST_F(ArmyPlanTest, FormationIsPreferredUsableAndAffordableElseAnyAffordable) {
    // Siege values: the preferred 4 (20), 5 (30) and 8 (50, opened by
    // tactic 15); formation 0 has the most siege of all but is not
    // preferred by a crossbow commander.
    struct Case {
        const char* name;
        int budget;
        int costOfFourAndFive;
        bool knowsFifteen;
        int land;
        int budgetAfter;
    } cases[] = {
        {"the best preferred that fits", 1000, 600, false, 5, 400},
        {"both fit: the more siege wins", 500, 400, false, 5, 100},
        {"only the cheaper fits", 500, 600, false, 0, 500},
        {"tactic 15 opens formation 8", 1000, 600, true, 8, 1000},
    };
    // With 1000 funds and a cost of 600, formation 5 beats 4 by siege 30 to 20 and leaves 400.
    // With 500 funds neither 4 nor 5 fits at 600, so the choice widens to any affordable formation
    // and 0 wins with siege 90 at no cost. Once tactic 15 opens formation 8, its siege of 50 beats
    // 30 and the budget stays at 1000.
    for (const Case& c : cases) {
        SetFormation(0, 90, 0);
        SetFormation(4, 20, c.costOfFourAndFive);
        SetFormation(5, 30, c.costOfFourAndFive);
        SetFormation(8, 50, 0);
        SetFormation(20, 5, 0);
        SetFormation(21, 60, 0);  // opened by tactic 12, which nobody knows
        // Category 3 makes 4, 5 and 8 the preferred formations. The default war of 50 is too low
        // to add formation 3.
        CPersonData* commander = Commander(3);
        commander->SetTacticKnown(15, c.knowsFifteen);
        SiegeFirstPlan plan(a);
        CAIDispatchCandidate candidate = WithOfficers({commander});
        // ComposeArmy reduces its argument by what it spends, so it works on a local variable and
        // the row keeps its starting value.
        int budget = c.budget;
        plan.ComposeArmy(candidate, budget);
        ASSERT_NE(candidate.order.landFormation, nullptr) << c.name;
        EXPECT_EQ(candidate.order.landFormation->GetIndex(), c.land) << c.name;
        ASSERT_NE(candidate.order.waterFormation, nullptr) << c.name;
        // Water has its own set of candidates: formation 0 has siege 90 and is free, yet 20 is
        // expected with a siege of only 5. Formation 20 costs nothing, so the budget checked below
        // reflects the land formation alone.
        EXPECT_EQ(candidate.order.waterFormation->GetIndex(), 20) << c.name;
        EXPECT_EQ(budget, c.budgetAfter) << c.name;
    }
}

TEST_F(ArmyPlanTest, NoAffordableFormationMeansFormationFiveOnLandAndWater) {
    for (int i = 0; i < kJinkeiCount; ++i) {
        // Siege rises with the index, so a ranking would favour the last records. Getting 5
        // therefore shows the fixed fallback and not a pick by siege.
        SetFormation(i, i, 100);
    }
    SiegeFirstPlan plan(a);
    CAIDispatchCandidate candidate = WithOfficers({Commander(3)});
    int budget = 0;
    plan.ComposeArmy(candidate, budget);
    ASSERT_NE(candidate.order.landFormation, nullptr);
    ASSERT_NE(candidate.order.waterFormation, nullptr);
    EXPECT_EQ(candidate.order.landFormation->GetIndex(), 5);
    EXPECT_EQ(candidate.order.waterFormation->GetIndex(), 5);
    // The fallback is not charged: two formations at 100 each would have taken the budget to -200.
    EXPECT_EQ(budget, 0);
}

TEST_F(ArmyPlanTest, TheBestFighterDecidesHowFarForwardTheOfficersStand) {
    // Officers join the order weakest first; the places go by war. Slot k
    // of every formation is position 8 - k.
    struct Case {
        int officers;
        int bestWar;
        int firstSlot;
    } cases[] = {{5, 40, 0}, {1, 40, 2}, {1, 85, 0}, {1, 66, 0}, {1, 65, 1},
                 {1, 0, 4},  {2, 10, 3}, {3, 10, 2}, {4, 64, 1}};
    // A single officer starts at slot 0 with war 66, slot 1 with 65, slot 2 with 40 and slot 4
    // with 0. The start also has to leave a slot for each officer among the five, so two officers
    // with a best war of 10 start at 3 and three of them at 2.
    for (const Case& c : cases) {
        std::vector<CPersonData*> officers;
        // Person 10 + k has war bestWar - k, and the loop counts down so that person 10, the
        // strongest, joins last. Three officers with a best war of 10 join as 12 (war 8), 11 (war
        // 9) and 10 (war 10), then stand at positions 4, 5 and 6 from slot 2 on.
        for (int k = c.officers - 1; k >= 0; --k) {
            officers.push_back(AddOfficer(world, 10 + k, 50, c.bestWar - k));
        }
        SiegeFirstPlan plan(a);
        CAIDispatchCandidate candidate = WithOfficers(officers);
        int budget = 0;
        plan.ComposeArmy(candidate, budget);
        const std::string label =
            std::to_string(c.officers) + " officers, war " + std::to_string(c.bestWar);
        for (int k = 0; k < c.officers; ++k) {
            const CPersonData* officer = GetPersonData(10 + k);
            // Joining order and rank by war are opposite here, so the index is looked up in the
            // order; k itself would name another officer.
            const int at = candidate.order.IndexOfOfficer(officer);
            EXPECT_EQ(candidate.order.positions[static_cast<size_t>(at)], 8 - (c.firstSlot + k))
                << label << ", officer " << k;
        }
    }
}

// The chance of the best category is its value divided by the sum of the best two, so 300 and 100
// give 75 percent. A third category takes no share: 300, 100 and 100 still give 75 and not 60.
TEST_F(ArmyPlanTest, ExperienceCategoryIsTheBestWithItsShareElseTheSecond) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> experience;  // category, value
        int best;
        int second;
        int bestPercent;
    } cases[] = {
        {"300 and 100", {{1, 300}, {4, 100}}, 1, 4, 75},
        {"the second listed first", {{4, 100}, {7, 300}}, 7, 4, 75},
        {"a third below both", {{0, 10}, {1, 300}, {2, 100}}, 1, 2, 75},
        {"equal values keep the earlier", {{2, 100}, {5, 100}}, 2, 5, 50},
        {"an equal later value does not displace the second",
         {{1, 300}, {2, 100}, {3, 100}},
         1,
         2,
         75},
        {"nor does it take the best place before a greater one",
         {{1, 100}, {3, 100}, {5, 300}},
         5,
         1,
         75},
        {"one category is certain", {{6, 50}}, 6, -1, 100},
    };
    for (const Case& c : cases) {
        // Each row uses person 10 again and depends on AddPerson clearing the experience that the
        // row before left there.
        CPersonData* person = AddOfficer(world, 10, 50, 50);
        for (auto [category, value] : c.experience) {
            person->SetCategoryExp(category, value);
        }
        bool onlyTheTwo = true;
        const int rate = RatePercent(17, 4000, [&] {
            const int picked = AIPickExperienceCategory(person);
            // The flag stays false once a pick falls outside the two, so a single stray among the
            // 4000 draws fails the row.
            onlyTheTwo = onlyTheTwo && (picked == c.best || picked == c.second);
            return picked == c.best;
        });
        EXPECT_TRUE(onlyTheTwo) << c.name;
        // At 75 percent, 4000 draws have a standard error of about 0.7 points, so a tolerance of 3
        // leaves room for chance and still tells 75 from 60.
        EXPECT_NEAR(rate, c.bestPercent, 3) << c.name;
    }
    CPersonData* novice = AddOfficer(world, 11, 50, 50);
    // Reading the generator back gives the seed itself as long as no draw was made in between,
    // which is how the check below sees that none was.
    game_srand(5);
    EXPECT_EQ(AIPickExperienceCategory(novice), -1);
    EXPECT_EQ(game_grand(), 5) << "no experience, no draw";
}

TEST_F(ArmyPlanTest, BehaviourSwitchesFollowTemperAndLeadership) {
    // Settings 2..5: engage, retreat, pursue, answer an attack. Each is its
    // own draw with chance c; the retreat switch is set when the draw fails.
    struct Case {
        const char* name;
        int personality;
        int leadership;
        int c;
    } cases[] = {
        {"reckless, leadership 80", 0, 80, 70}, {"bold, leadership 80", 1, 80, 35},
        {"calm, leadership 80", 2, 80, 10},     {"cautious, leadership 80", 3, 80, 0},
        {"reckless, leadership 10", 0, 10, 0},
    };
    // The expected chance falls with the personality number, 70, 35, 10 and 0 at leadership 80,
    // and leadership 10 brings even the reckless commander to 0.
    for (const Case& c : cases) {
        CPersonData* commander = world.AddPerson(10, kStatusOfficer, c.leadership);
        commander->SetPersonality(c.personality);
        SiegeFirstPlan plan(a);
        std::array<int, 4> counts{};
        game_srand(23);
        constexpr int kRuns = 3000;
        for (int i = 0; i < kRuns; ++i) {
            // A new candidate for each run keeps the switches of the previous run out of the
            // count.
            CAIDispatchCandidate candidate = WithOfficers({commander});
            plan.SetBehaviourSwitches(candidate);
            counts[0] += candidate.order.engageEnemies;
            // This switch is counted inverted, so that all four counters hold successful draws and
            // can be compared with the same chance.
            counts[1] += 1 - candidate.order.allowRetreat;
            counts[2] += candidate.order.allowPursuit;
            counts[3] += candidate.order.attackWhenAttacked;
        }
        for (size_t k = 0; k < counts.size(); ++k) {
            EXPECT_NEAR(counts[k] * 100 / kRuns, c.c, 3) << c.name << ", switch " << k + 2;
        }
    }

    // Key 680 decides the switches without the generator. Personality 3 at leadership 80 has a
    // chance of 0 in the table above, so the values expected here are the opposite of what that
    // commander would otherwise get.
    CPersonData* special = world.AddPerson(10, kStatusOfficer, 80);
    special->SetKey(680);
    special->SetPersonality(3);
    SiegeFirstPlan plan(a);
    CAIDispatchCandidate candidate = WithOfficers({special});
    game_srand(9);
    plan.SetBehaviourSwitches(candidate);
    EXPECT_EQ(game_grand(), 9) << "no draw";
    EXPECT_EQ(candidate.order.engageEnemies, 1);
    EXPECT_EQ(candidate.order.allowRetreat, 0);
    EXPECT_EQ(candidate.order.allowPursuit, 1);
    EXPECT_EQ(candidate.order.attackWhenAttacked, 1);
}

TEST_F(ArmyPlanTest, HiddenRealmsMarchInTheirStateFormationsConstructionInItsOwn) {
    // Every formation is too dear, so a pick by funds would give 5.
    for (int i = 0; i < kJinkeiCount; ++i) {
        SetFormation(i, 10, 100);
    }
    fixtures::FormationValues state;
    // These slots differ from the fixture's 8 to 4, so position 2 for the strongest officer shows
    // that the slots of formation 17 were used.
    state.slots = {2, 1, 0, 9, 9};
    // This has to follow the loop above, which would otherwise overwrite formation 17 again.
    world.SetFormation(17, state);
    struct Case {
        const char* name;
        bool hidden;
        int title;
        int kind;
        int land;
        int water;
        bool placed;
    } cases[] = {
        {"hidden, title 6", true, 6, kArmySortie, 17, 26, true},
        {"hidden, title 6, construction", true, 6, kArmyConstruction, 17, 26, true},
        {"hidden, title 3: by funds", true, 3, kArmySortie, 5, 5, true},
        {"shown, title 6: by funds", false, 6, kArmySortie, 5, 5, true},
        {"construction", false, -1, kArmyConstruction, 13, 24, false},
    };
    for (const Case& c : cases) {
        // The realm is shared by all rows, so both the flag and the title are set each time, even
        // where a row does not depend on one of them.
        a->SetInfoHidden(c.hidden);
        a->SetKokugouIndex(c.title);
        CPersonData* weak = AddOfficer(world, 10, 50, 30);
        CPersonData* strong = AddOfficer(world, 11, 50, 90);
        SiegeFirstPlan plan(a);
        CAIDispatchCandidate candidate = WithOfficers({weak, strong});
        // The plan is built as a sortie plan in each row, so the construction rows show that the
        // kind on the candidate decides. The hidden realm's state formation still goes before
        // construction, as the second row expects 17 and not 13.
        candidate.kind = c.kind;
        int budget = 0;
        plan.ComposeArmy(candidate, budget);
        ASSERT_NE(candidate.order.landFormation, nullptr) << c.name;
        ASSERT_NE(candidate.order.waterFormation, nullptr) << c.name;
        EXPECT_EQ(candidate.order.landFormation->GetIndex(), c.land) << c.name;
        EXPECT_EQ(candidate.order.waterFormation->GetIndex(), c.water) << c.name;
        // Index 1 is the strong officer because he joined second.
        const int strongAt = candidate.order.positions[1];
        const int weakAt = candidate.order.positions[0];
        if (!c.placed) {
            EXPECT_EQ(strongAt, CUnitDispatchOrder::kNoPosition) << c.name;
            EXPECT_EQ(weakAt, CUnitDispatchOrder::kNoPosition) << c.name;
        } else if (c.land == 17) {
            // By war from slot 0 of the state formation.
            EXPECT_EQ(strongAt, 2) << c.name;
            EXPECT_EQ(weakAt, 1) << c.name;
        } else {
            // These rows use formation 5, whose slots are the fixture's. It is enough here that a
            // place was given, as the test of slots by war covers which one.
            EXPECT_NE(strongAt, CUnitDispatchOrder::kNoPosition) << c.name;
        }
    }
}

TEST_F(ArmyPlanTest, FieldTacticSuitsTheOfficersExperience) {
    // Field tactics: 1 and 3 (infantry, powers 50 and 30), 6 and 7
    // (category 6). Tactic 9 (navy) and 19 (excluded by number) never are.
    armytest::SetTactic(1, 0, 50);
    armytest::SetTactic(3, 0, 30);
    armytest::SetTactic(6, 6);
    armytest::SetTactic(7, 6);
    armytest::SetTactic(9, 4);
    armytest::SetTactic(19, 0, 90);
    // Builds person 10 anew with the given knowledge. A category of -1 leaves him without
    // experience, and an own tactic of -1 means that he has none.
    auto person = [this](std::vector<int> known, int category, int own) {
        CPersonData* p = AddOfficer(world, 10, 50, 50);
        for (int t : known) {
            p->SetTacticKnown(t, true);
        }
        if (category >= 0) {
            p->SetCategoryExp(category, 100);
        }
        p->SetOwnTacticIndex(own);
        return p;
    };
    struct Case {
        const char* name;
        std::vector<int> known;
        int category;
        int own;
        std::vector<std::pair<int, int>> outcomes;  // tactic (-1 none), percent
    } cases[] = {
        {"no field tactic", {9, 19}, 0, 9, {{-1, 100}}},
        {"infantry: the strongest, now and then the next",
         {1, 3, 6, 19},
         0,
         -1,
         {{1, 85}, {3, 15}}},
        {"no experience: the own tactic", {1, 3, 6}, -1, 6, {{6, 100}}},
        {"navy: the own tactic", {1, 3, 6}, 4, 3, {{3, 100}}},
        {"navy, own tactic not a field one: any field tactic", {3, 6, 9}, 4, 9, {{3, 50}, {6, 50}}},
        {"stratagems: any of the category", {1, 6, 7}, 6, 1, {{6, 50}, {7, 50}}},
        {"no field tactic of the category: the own tactic", {1, 3, 6}, 2, 6, {{6, 100}}},
    };
    // Infantry takes the strongest known field tactic 85 times in 100 and the next one otherwise,
    // and 19 would win with power 90 if it counted. Category 6 draws evenly among its tactics,
    // ignoring power and the own tactic. The rest fall back on the own tactic, or on any known
    // field tactic if the own one is not among them.
    for (const Case& c : cases) {
        CPersonData* p = person(c.known, c.category, c.own);
        for (auto [tactic, percent] : c.outcomes) {
            // RatePercent seeds again for each outcome, so the shares of one row are measured over
            // the same draws. The capture gives the structured binding a name of its own because
            // C++17 lambdas cannot capture one directly.
            const int rate = RatePercent(31, 3000, [&, tactic = tactic] {
                const CHeihouData* chosen = AIChooseTactic(p);
                return (chosen == nullptr ? -1 : chosen->GetIndex()) == tactic;
            });
            EXPECT_NEAR(rate, percent, 4) << c.name << ", tactic " << tactic;
        }
    }
}

TEST_F(ArmyPlanTest, CandidateKeepsMapTargetsAndItsCommanderTakesPrecedence) {
    CChiikiBuildingData* fort = world.AddBuilding(50, a, -1, 1, 0, 12000);
    CUnitData* unit = world.AddUnit(0, a, nullptr, 3000, 4, 0);
    CAIDispatchCandidate candidate;
    EXPECT_EQ(candidate.kind, kArmyNone);
    EXPECT_EQ(candidate.GetCommander(), nullptr);

    candidate.Add(fort);
    // The same building is added twice on purpose: sources keeps duplicates, so the count below is
    // 2.
    candidate.Add(fort);
    candidate.Close(unit);
    EXPECT_EQ(candidate.sources.GetCount(), 2);
    EXPECT_EQ(candidate.GetTargetUnit(), unit);
    EXPECT_EQ(candidate.GetTargetBuilding(), nullptr);
    candidate.Close(fort);
    EXPECT_EQ(candidate.GetTargetBuilding(), fort);
    EXPECT_EQ(candidate.GetTargetUnit(), nullptr);
    // A person cannot be a map target, and closing with one clears the fort set before instead of
    // leaving it in place.
    candidate.Close(ruler);
    EXPECT_EQ(candidate.target, nullptr);

    // The officer has leadership 99 and joins first, so neither ability nor order of joining
    // explains why the ruler commands.
    CPersonData* able = world.AddPerson(12, kStatusOfficer, 99);
    candidate.order.officers.AddTail(able);
    candidate.order.officers.AddTail(ruler);
    EXPECT_EQ(candidate.GetCommander(), ruler);

    CKeldDataList both;
    both.AddTail(fort);
    both.AddTail(unit);
    both.AddTail(ruler);
    // The ruler is in the list too but adds 0, so the sum is the strength of the fort and the unit
    // alone.
    EXPECT_EQ(AISumCombatPower(both), fort->GetStrength(1) + unit->GetStrength(1));
    EXPECT_EQ(AICombatPower(ruler), 0);
}

TEST_F(ArmyPlanTest, SortieProcessCarriesTheOrderUnderThePlan) {
    CChiikiBuildingData* fort = world.AddBuilding(50, a, -1, 1, 0, 12000);
    CAIDispatchCandidate candidate = WithOfficers({Commander(0)});
    candidate.order.target = fort;
    candidate.order.soldiers = 10000;
    SiegeFirstPlan plan(a);
    // The caller owns the returned process. It is declared after the plan, so it is destroyed
    // first and does not outlive its parent.
    std::unique_ptr<CProcess> process(plan.MakeSortieProcess(candidate));
    auto* sortie = dynamic_cast<CShutsujinProcess*>(process.get());
    ASSERT_NE(sortie, nullptr);
    EXPECT_EQ(sortie->GetParent(), &plan);
    EXPECT_EQ(sortie->GetOrder().target, fort);
    EXPECT_EQ(sortie->GetOrder().soldiers, 10000);
    EXPECT_EQ(sortie->GetOrder().officers.GetHead(), GetPersonData(10));
}

}  // namespace
