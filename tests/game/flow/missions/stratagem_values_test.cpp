/*
 * Pins down the numbers that stratagem rolls are measured against, each weighing an acting officer
 * against a unit, a person, a city or a realm. The unit values run through tables in which every
 * case changes a new Scene and passes a flag, 0 for the check on arrival and 1 for the one at
 * issue. The other tests change one scene step by step, so the order of their lines matters. The
 * seize tests also steer the global random generator, because one of the three values behind a
 * seizure makes a draw on each call.
 */
#include "game/flow/missions/stratagem_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/game/flow/command_scene.h"

namespace {

using fixtures::kIntelligence;
using fixtures::kLeadership;
using fixtures::kWar;

// Realm A's officer acts against realm B's unit (its leader the only
// officer) and city. Every ability starts at 50.
struct Scene {
    // Only the officer, the unit's leader and realm B's ruler get the four abilities of 50, so a
    // test must set those of anyone it adds and relies on. The ruler counts because he leads city
    // B's garrison.
    Scene() {
        officer = scene.world.AddPerson(10, kStatusOfficer);
        scene.cityA->Garrison().AddOfficer(officer);
        unit = scene.AddArmy(0, scene.b, 20, scene.cityB, 5000, 8, 1);
        enemy = unit->GetLeader();
        for (CPersonData* person : {officer, enemy, scene.rulerB}) {
            for (int k = 0; k < 4; ++k) {
                person->SetAbility(k, 50);
            }
        }
    }

    // Sets both sides of the comparison at once; the other abilities keep their 50.
    void Intelligence(int officerI, int enemyI) {
        officer->SetAbility(kIntelligence, officerI);
        enemy->SetAbility(kIntelligence, enemyI);
    }

    fixtures::TwoRealms scene;
    CPersonData* officer = nullptr;
    CUnitData* unit = nullptr;
    CPersonData* enemy = nullptr;
};

class StratagemValues : public ::testing::Test, public Scene {};

struct UnitCase {
    const char* name;
    std::function<void(Scene&)> change;
    // With 1 the target's state is ignored, and with 0 it counts. The same deceived unit thus has
    // a false report value of 30 with 1 and of 0 with 0.
    int flag;
    int value;
};

// Each case on a fresh scene.
void CheckUnitValue(int (*value)(const CPersonData*, const CUnitData*, int),
                    const std::vector<UnitCase>& cases) {
    for (const UnitCase& c : cases) {
        // Built inside the loop, so a formation, tactic or state set by one case cannot reach the
        // next.
        Scene t;
        c.change(t);
        EXPECT_EQ(value(t.officer, t.unit, c.flag), c.value) << c.name;
    }
}

TEST(UnitValues, FalseReport) {
    // A negative margin is raised to 0: in the third case 30 - 80 + 10 = -40 gives 0.
    CheckUnitValue(&FalseReportValue,
                   {
                       // (80 - 50 + 10) * 3 / 4.
                       {"margin", [](Scene& t) { t.Intelligence(80, 50); }, 1, 30},
                       {"capped at 35", [](Scene& t) { t.Intelligence(100, 40); }, 1, 35},
                       {"no margin", [](Scene& t) { t.Intelligence(30, 80); }, 1, 0},
                       {"halved after the cap in the shielding formation",
                        [](Scene& t) {
                            // (100 - 40 + 10) * 3 / 4 = 52, capped to 35, then halved to 17.
                            // Halving before the cap would give 26.
                            t.Intelligence(100, 40);
                            t.unit->SetFormationIndex(7);
                        },
                        1, 17},
                       {"the countering tactic",
                        [](Scene& t) {
                            // These abilities would reach the cap of 35, so the 0 can come only
                            // from the tactic.
                            t.Intelligence(100, 40);
                            t.enemy->SetOwnTacticIndex(22);
                        },
                        1, 0},
                       {"arrival at a deceived unit",
                        [](Scene& t) {
                            t.Intelligence(80, 50);
                            t.unit->SetState(kUnitDeceived);
                        },
                        0, 0},
                       {"issue against a deceived unit",
                        [](Scene& t) {
                            t.Intelligence(80, 50);
                            t.unit->SetState(kUnitDeceived);
                        },
                        1, 30},
                       {"arrival at a unit out of formation",
                        [](Scene& t) {
                            t.Intelligence(80, 50);
                            // Unlike the deceived state, being out of formation does not stop a
                            // false report on arrival.
                            t.unit->SetState(kUnitBroken);
                        },
                        0, 30},
                   });
}

TEST(UnitValues, DisturbMeasuresIntelligenceAgainstLeadership) {
    // The cases that leave the abilities alone would come to (50 - 50 + 10) * 3 / 4 = 7, so their
    // 0 is due to the formation, the tactic or the state.
    CheckUnitValue(
        &DisturbValue,
        {
            // (70 - 50 + 10) * 3 / 4: the enemy's intelligence does not count.
            {"margin",
             [](Scene& t) {
                 // 30 * 3 / 4 = 22.5 is cut to 22. Measured against an intelligence of 95, the
                 // officer would have no margin at all.
                 t.Intelligence(70, 95);
                 t.enemy->SetAbility(kLeadership, 50);
             },
             1, 22},
            {"capped at 30", [](Scene& t) { t.Intelligence(100, 50); }, 1, 30},
            {"halved in the shielding formation",
             [](Scene& t) {
                 // The 22 of the first case is halved to 11; the cap of 30 plays no part.
                 t.Intelligence(70, 50);
                 t.unit->SetFormationIndex(7);
             },
             1, 11},
            {"the default formation", [](Scene& t) { t.unit->SetFormationIndex(27); }, 1, 0},
            {"the countering tactic", [](Scene& t) { t.enemy->SetOwnTacticIndex(22); }, 1, 0},
            {"arrival at a unit out of formation", [](Scene& t) { t.unit->SetState(kUnitBroken); },
             0, 0},
            {"issue against a unit out of formation",
             [](Scene& t) {
                 // The state is looked at only on arrival, so at issue the value keeps its full
                 // 22.
                 t.Intelligence(70, 50);
                 t.unit->SetState(kUnitBroken);
             },
             1, 22},
        });
}

TEST(UnitValues, Encourage) {
    // The figures fit intelligence / 2 - 15, with 20 more for the tactic: 81 gives 40 - 15 = 25. A
    // negative result is not raised to 0, but a roll from 0 up is below neither.
    CheckUnitValue(
        &EncourageValue,
        {
            {"intelligence 30 without the tactic", [](Scene& t) { t.Intelligence(30, 50); }, 1, 0},
            {"intelligence 30 with the tactic",
             [](Scene& t) {
                 t.Intelligence(30, 50);
                 t.officer->SetTacticKnown(28, true);
             },
             1, 20},
            {"intelligence 81", [](Scene& t) { t.Intelligence(81, 50); }, 1, 25},
            {"below 30 the value falls below 0", [](Scene& t) { t.Intelligence(10, 50); }, 1, -10},
            {"arrival at an elated unit",
             [](Scene& t) {
                 // The same abilities give 25 at issue, so the 0 here is due to the state.
                 t.Intelligence(80, 50);
                 t.unit->SetState(kUnitElated);
             },
             0, 0},
            {"issue to an elated unit",
             [](Scene& t) {
                 t.Intelligence(80, 50);
                 t.unit->SetState(kUnitElated);
             },
             1, 25},
        });
}

// The scene's unit holds 5,000 men, so the first two cases have room on arrival and measure
// leadership alone. The limit is asserted first because the full unit of the other cases is set to
// just that number.
TEST(UnitValues, ReliefWhileTheUnitIsBelowItsLimit) {
    // An officer without a noble rank leads at most 10,000 soldiers.
    ASSERT_EQ(ReliefSoldierLimit(Scene().unit), 10000);
    CheckUnitValue(
        &ReliefValue,
        {
            {"leadership 70", [](Scene& t) { t.officer->SetAbility(kLeadership, 70); }, 0, 50},
            {"leadership 30", [](Scene& t) { t.officer->SetAbility(kLeadership, 30); }, 0, 0},
            {"arrival at a full unit",
             [](Scene& t) {
                 t.officer->SetAbility(kLeadership, 70);
                 // 10,000 men are not below a limit of 10,000, so on arrival the value drops from
                 // 50 to 0.
                 t.unit->SetSoldiers(10000, kMaxUnitSoldiers);
             },
             0, 0},
            {"issue to a full unit",
             [](Scene& t) {
                 t.officer->SetAbility(kLeadership, 70);
                 t.unit->SetSoldiers(10000, kMaxUnitSoldiers);
             },
             1, 50},
        });
}

TEST_F(StratagemValues, AUnitWithoutCommanderHasNoRoomForRelief) {
    // With no commander to set a limit it is 0, and the unit's 5,000 men are already above it.
    unit->ClearOfficers();
    EXPECT_EQ(ReliefSoldierLimit(unit), 0);
    EXPECT_EQ(ReliefValue(officer, unit, 0), 0);
}

TEST_F(StratagemValues, DiscordWeighsIntelligenceAndHonour) {
    struct Case {
        int officerI, targetI, honour, value;
    };
    // The figures fit the difference in intelligence plus 5 for each point of honour below 7, or
    // minus 5 for each above. Honour 0 gives 20 + 35 = 55, and honour 15 gives 20 - 40 = -20.
    // There is a cap of 40 but no floor at 0.
    const Case cases[] = {
        {80, 60, 7, 20},
        {80, 60, 0, 40},  // 55, capped
        {80, 60, 15, -20},
        {50, 90, 7, -40},
    };
    for (const Case& c : cases) {
        officer->SetAbility(kIntelligence, c.officerI);
        enemy->SetAbility(kIntelligence, c.targetI);
        enemy->SetHonour(c.honour);
        EXPECT_EQ(DiscordValue(officer, enemy), c.value) << c.officerI << " " << c.honour;
    }
}

TEST_F(StratagemValues, FireNeedsADurabilityAbove100) {
    struct Case {
        int durability, war, garrisonLeadership, value;
    };
    // The figures fit war, less two thirds of the garrison leader's leadership, less 20: the last
    // case is 40 - 60 - 20 = -40. The first case has war enough for the cap, so its 0 shows the
    // bound on durability.
    const Case cases[] = {
        {100, 100, 0, 0},
        {101, 90, 60, 30},  // 90 - 40 - 20
        {500, 100, 0, 50},  // 80, capped
        {500, 40, 90, -40},
    };
    for (const Case& c : cases) {
        // All cases share one scene, so each sets all three numbers anew.
        scene.cityB->SetDurability(c.durability);
        officer->SetAbility(kWar, c.war);
        scene.rulerB->SetAbility(kLeadership, c.garrisonLeadership);
        EXPECT_EQ(FireValue(officer, scene.cityB), c.value) << c.durability << " " << c.war;
    }
    // Without a garrison leader his leadership counts as 0.
    scene.cityB->Garrison().ClearOfficers();
    scene.cityB->SetDurability(500);
    // 60 - 0 - 20 = 40. The ruler's 90 from the last case would pull this down to -20 if it still
    // counted.
    officer->SetAbility(kWar, 60);
    EXPECT_EQ(FireValue(officer, scene.cityB), 40);
}

TEST_F(StratagemValues, RumourAgainstTheRulerAndStrategistOfA) {
    officer->SetAbility(kIntelligence, 90);
    scene.rulerB->SetAbility(kIntelligence, 70);
    // Without a strategist he counts as 60: 90 - (70 + 60) / 2.
    EXPECT_EQ(RumourValue(officer, scene.b, scene.a), 25);
    CPersonData* strategist = scene.world.AddPerson(30, kStatusStrategist);
    // (70 + 20) / 2 = 45, and 90 - 45 = 45. A strategist this weak serves the realm worse than
    // having none, who counts as 60.
    strategist->SetAbility(kIntelligence, 20);
    scene.cityB->Garrison().AddOfficer(strategist);
    scene.b->SetStrategist(strategist);
    EXPECT_EQ(RumourValue(officer, scene.b, scene.a), 40);  // 45, capped
    // Between two player forces nothing can come of it.
    scene.a->SetPlayerControlled(true);
    // One player force alone changes nothing; the value drops to 0 only once both are.
    EXPECT_EQ(RumourValue(officer, scene.b, scene.a), 40);
    scene.b->SetPlayerControlled(true);
    EXPECT_EQ(RumourValue(officer, scene.b, scene.a), 0);
}

// --- Seize -----------------------------------------------------------------------------------

class SeizeValues : public StratagemValues {
protected:
    // With war 90 these settings put the funds value above its cap, at 36 against 25. Tests that
    // need the uncapped figure lower war to 60.
    SeizeValues() {
        officer->SetAbility(kWar, 90);
        scene.b->SetFunds(5000);
        scene.cityB->SetGarrisonSoldiers(4000, 0);
        scene.rulerB->SetAbility(kLeadership, 60);
    }

    CItemData* Item(int index, int grade, CPersonData* holder) {
        CItemData* item = GetItemData(index);
        item->SetIndex(index);
        item->SetValues(1, grade, 0, -1);
        // Handing the item over recalculates the holder's abilities, so a test that needs a fixed
        // ability sets it after this call.
        item->GiveTo(holder);
        return item;
    }

    CPersonData* CaptiveOfA(int n) {
        CPersonData* person = scene.world.AddPerson(n, kStatusOfficer);
        // He joins realm A's garrison before the capture, because only captives of the acting
        // officer's realm are counted.
        scene.cityA->Garrison().AddOfficer(person);
        person->Capture(scene.cityB, true);
        return person;
    }

    // Makes the same draw as SeizeItemValue and uses up the generator in the same way. SeedWhere
    // can therefore look for a seed on which the next call is known to succeed or fail.
    static bool ItemDrawSucceeds() { return kakuritsu(50, RANDOM_GLOBAL, 1) != 0; }
};

TEST_F(SeizeValues, FundsValue) {
    // min(25, 90 - 4 - (120 + 30) / 3).
    EXPECT_EQ(SeizeFundsValue(officer, scene.cityB), 25);
    // 60 - 4 - 50 = 6, now under the cap.
    officer->SetAbility(kWar, 60);
    EXPECT_EQ(SeizeFundsValue(officer, scene.cityB), 6);
    // With nothing to take the value is 0, though the same officer had 6 a moment before.
    scene.b->SetFunds(0);
    EXPECT_EQ(SeizeFundsValue(officer, scene.cityB), 0);
}

TEST_F(SeizeValues, CaptiveValueCountsTheRealmsPeopleHeldThere) {
    // Without captives the part for war, 90 / 20 = 4, is not granted either.
    EXPECT_EQ(SeizeCaptiveValue(officer, scene.cityB), 0);
    CaptiveOfA(30);
    // A captive of another realm does not count.
    CPersonData* other = scene.world.AddPerson(32, kStatusOfficer);
    scene.corpsCity->Garrison().AddOfficer(other);
    // He is held in the same city as the first captive, but his home force is B, so the count must
    // stay at 1.
    other->SetHomeForce(scene.b);
    scene.cityB->Garrison().AddCaptive(other);
    other->SetStatus(kStatusCaptive);
    EXPECT_EQ(SeizeCaptiveValue(officer, scene.cityB), 1 + 90 / 20);
    CaptiveOfA(31);
    // A second captive adds one point, 2 + 4 = 6; the part for war is added once, not per head.
    EXPECT_EQ(SeizeCaptiveValue(officer, scene.cityB), 2 + 90 / 20);
}

TEST_F(SeizeValues, ItemValueTakesTheLowestGradeAndIsDrawnEveryTime) {
    CPersonData* holder = scene.world.AddPerson(30, kStatusOfficer);
    scene.cityB->Garrison().AddOfficer(holder);
    // The two items have different holders, so the lowest grade must be sought across the whole
    // garrison and not with its leader alone.
    Item(5, 12, scene.rulerB);
    CItemData* low = Item(6, 8, holder);
    // His best ability counts (set after the items, which recalculate).
    holder->SetAbility(kIntelligence, 70);
    EXPECT_EQ(SeizeItemTarget(scene.cityB), low);

    flowtest::SeedWhere([] { return ItemDrawSucceeds(); });
    // 90 - 2 * 8 - 70.
    EXPECT_EQ(SeizeItemValue(officer, scene.cityB), 4);
    flowtest::SeedWhere([] { return !ItemDrawSucceeds(); });
    EXPECT_EQ(SeizeItemValue(officer, scene.cityB), 0);
    // Two calls in a row draw twice and may disagree.
    flowtest::SeedWhere([] { return ItemDrawSucceeds() && !ItemDrawSucceeds(); });
    // The first call meets the draw that succeeds, the second the one that fails. Another draw
    // between them would upset the pair.
    EXPECT_EQ(SeizeItemValue(officer, scene.cityB), 4);
    EXPECT_EQ(SeizeItemValue(officer, scene.cityB), 0);
}

TEST_F(SeizeValues, ItemValueWithoutItemsStillDraws) {
    EXPECT_EQ(SeizeItemTarget(scene.cityB), nullptr);
    game_srand(7);
    EXPECT_EQ(SeizeItemValue(officer, scene.cityB), 0);
    const int after = game_grand();
    game_srand(7);
    // One draw made by hand from the same seed. If the next numbers agree, the call above used up
    // one draw as well, and later random events do not shift with the presence of items.
    ItemDrawSucceeds();
    EXPECT_EQ(game_grand(), after);
}

TEST_F(SeizeValues, SuccessValueIsTheLargestOfTheThree) {
    officer->SetAbility(kWar, 60);
    ASSERT_EQ(SeizeFundsValue(officer, scene.cityB), 6);
    // The failed draw and the lack of captives put the other two values at 0, which leaves the 6
    // for funds as the largest.
    flowtest::SeedWhere([] { return !ItemDrawSucceeds(); });
    EXPECT_EQ(SeizeSuccessValue(officer, scene.cityB), 6);
    for (int n = 30; n < 35; ++n) {
        CaptiveOfA(n);
    }
    // Seeded anew, because the call above used up its draw.
    flowtest::SeedWhere([] { return !ItemDrawSucceeds(); });
    // Five captives and 60 / 20 = 3 make 8, which now beats the 6 for funds.
    EXPECT_EQ(SeizeSuccessValue(officer, scene.cityB), 5 + 60 / 20);
}

}  // namespace
