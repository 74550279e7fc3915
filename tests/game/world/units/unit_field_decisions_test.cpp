// A unit's daily decisions in the field: engaging an enemy in sight and
// turning home, over a small world in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/unit_proximity.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/service.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::FormationValues;
using fixtures::SmallWorld;

// Places one unit and one enemy three squares apart on a small map, each ordered against the
// other's building, so that a test only varies the leader, the strengths or the orders and then
// asks for one decision. CheckEnemiesInSight shows its answer in the second order id: the goal's
// id means the march goes on, the enemy's id means the unit engages. Loops reuse the same world,
// so a case has to put back whatever the case before it may have changed.
class UnitFieldDecisions : public ::testing::Test {
protected:
    void SetUp() override {
        // The reach of 4 covers the three columns between the unit at 5,5 and the enemy at 8,5.
        FormationValues values;
        values.reach = 4;
        values.coneWidth = 2;
        world_.SetFormation(0, values);
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler, 70));
        red_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler, 70));
        SmallWorld::SetRelation(blue_, red_, 10);
        home_ = world_.AddBuilding(51, blue_, 3, 2, 12, 500);
        goal_ = world_.AddBuilding(52, red_, 3, 15, 12, 500);
        leader_ = world_.AddPerson(10, kStatusOfficer, 60);
        unit_ = world_.AddUnit(0, blue_, leader_, 5000, 5, 5);
        unit_->SetHome(home_);
        unit_->SetFacing(2);
        unit_->SetOrderType(39, true);
        // Both ids start on the goal. Tests change them separately, because the decisions treat
        // the target and the second id differently.
        unit_->SetOrderTargetId(goal_->GetTypedId());
        unit_->SetOrderSecondId(goal_->GetTypedId());
        enemy_ = world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer, 60), 5000, 8, 5);
        enemy_->SetHome(goal_);
        enemy_->SetOrderType(CUnitData::kCommandAttack, true);
        enemy_->SetOrderTargetId(home_->GetTypedId());
        enemy_->SetOrderSecondId(home_->GetTypedId());
    }

    // Own strength as a percentage of the enemy's: 1250 against 1000 gives 125. The lower bound of
    // 1 keeps an enemy without strength from causing a division by zero.
    int Ratio() const {
        return muldiv(unit_->GetTotalStrength(1), 100, max(1, enemy_->GetTotalStrength(1)));
    }

    // Soldiers of this unit that make the ratio r, or 0.
    int SoldiersForRatio(int r) {
        // Searches through the real strength calculation, so the tests need no copy of its
        // formula. The unit keeps the soldiers of the first match, and callers rely on that
        // instead of setting them again.
        for (int soldiers = 2000; soldiers <= 20000; soldiers += 10) {
            unit_->SetSoldiers(soldiers, kMaxUnitSoldiers);
            if (Ratio() == r) {
                return soldiers;
            }
        }
        // No step gave the ratio, and the unit is left with 20000 soldiers. Callers assert against
        // 0, so a case that cannot be built stops the test instead of checking some other ratio.
        return 0;
    }

    // Twenty squares a side leave room for 18,18, where tests put the enemy to get it out of the
    // way. The pointers that follow are filled from this world in SetUp and are not deleted by the
    // tests.
    SmallWorld world_{20, 20};
    CForceData* blue_ = nullptr;
    CForceData* red_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingData* goal_ = nullptr;
    CPersonData* leader_ = nullptr;
    CUnitData* unit_ = nullptr;
    CUnitData* enemy_ = nullptr;
};

TEST_F(UnitFieldDecisions, BoldEngagesFrom125PercentAndRecklessFrom100) {
    struct Case {
        // 0 is reckless, 1 bold, 2 calm and 3 cautious. The first two are tried on both sides of
        // their limit, while the last two hold back even at 130.
        int personality;
        int ratio;
        bool attacks;
    } cases[] = {{1, 125, true}, {1, 124, false}, {0, 100, true},
                 {0, 99, false}, {2, 130, false}, {3, 130, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.personality << " at " << c.ratio);
        leader_->SetPersonality(c.personality);
        // A case that attacked leaves the enemy's id here, which would make the next refusal look
        // like an attack.
        unit_->SetOrderSecondId(goal_->GetTypedId());
        const int soldiers = SoldiersForRatio(c.ratio);
        ASSERT_NE(soldiers, 0);
        // Set beforehand so that the last check proves the call clears it, whether or not the unit
        // engages.
        unit_->SetFlags(CUnitData::kFlagNoEnemyInSight, true);
        unit_->CheckEnemiesInSight(CUnitProximity());
        EXPECT_EQ(unit_->GetOrderSecondId(),
                  c.attacks ? enemy_->GetTypedId() : goal_->GetTypedId());
        EXPECT_EQ(unit_->GetFlags() & CUnitData::kFlagNoEnemyInSight, 0u);
    }
}

TEST_F(UnitFieldDecisions, AnEngagedUnitOrOneAlreadyAfterAFoeKeepsItsAim) {
    // A reckless leader with 9000 soldiers against 5000 would engage, as the "free" case confirms,
    // so only the flag or the target can hold the other two back.
    leader_->SetPersonality(0);
    unit_->SetSoldiers(9000, kMaxUnitSoldiers);
    struct Case {
        const char* name;
        bool engaged;
        bool targetsTheFoe;
        bool attacks;
    } cases[] = {{"free", false, false, true},
                 {"engaged", true, false, false},
                 {"target among the foes", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing false clears the flag again, so the last case does not inherit it from
        // "engaged".
        unit_->SetFlags(CUnitData::kFlagEngaged, c.engaged);
        unit_->SetOrderTargetId(c.targetsTheFoe ? enemy_->GetTypedId() : goal_->GetTypedId());
        unit_->SetOrderSecondId(goal_->GetTypedId());
        unit_->CheckEnemiesInSight(CUnitProximity());
        EXPECT_EQ(unit_->GetOrderSecondId(),
                  c.attacks ? enemy_->GetTypedId() : goal_->GetTypedId());
    }
}

TEST_F(UnitFieldDecisions, AnAttackerHandsItsAmountOnAndAPlayerSeesTheEncounter) {
    CUnitData* comrade =
        world_.AddUnit(2, blue_, world_.AddPerson(12, kStatusOfficer), 1000, 1, 18);
    comrade->SetOrderType(CUnitData::kCommandAttack, true);
    // The comrade shares the unit's second id, the goal, which makes it a fitting heir to the
    // amount when the unit turns to the enemy.
    comrade->SetOrderSecondId(goal_->GetTypedId());
    leader_->SetPersonality(0);
    unit_->SetSoldiers(9000, kMaxUnitSoldiers);
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player);
        // New recorders for each pass keep the calls of one pass out of the other's expectations.
        fixtures::MapRecorder map;
        fixtures::WorldRecorder recorder;
        blue_->SetPlayerControlled(player);
        // The first pass ends with 400 and 0, so both amounts are set again. The 300 handed over
        // joins the comrade's own 100 to make 400.
        comrade->SetOrderAmount(100);
        unit_->SetOrderAmount(300);
        unit_->SetOrderSecondId(goal_->GetTypedId());
        unit_->CheckEnemiesInSight(CUnitProximity());
        EXPECT_EQ(unit_->GetOrderSecondId(), enemy_->GetTypedId());
        EXPECT_EQ(unit_->GetOrderAmount(), 0);
        EXPECT_EQ(comrade->GetOrderAmount(), 400);
        // The encounter names the player's unit first and the enemy second. For a computer force
        // the map must receive no call.
        const std::vector<std::string> expected =
            player ? std::vector<std::string>{"encounter " + fixtures::MapRecorder::Id(unit_) +
                                              " " + fixtures::MapRecorder::Id(enemy_)}
                   : std::vector<std::string>{};
        EXPECT_EQ(map.calls, expected);
    }
}

TEST_F(UnitFieldDecisions, WithTheEngageSettingTheCautiousNeedTheUpperHand) {
    // The setting lowers the bar: cautious leaders now need more than 100 percent and calm ones
    // more than 75, where without it both refused at 130.
    unit_->SetEngageEnemies(true);
    struct Case {
        int personality;
        int ratio;
        bool attacks;
    } cases[] = {{3, 101, true}, {3, 100, false}, {2, 76, true}, {2, 75, false}, {1, 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.personality << " at " << c.ratio);
        leader_->SetPersonality(c.personality);
        unit_->SetOrderSecondId(goal_->GetTypedId());
        // This also gives the unit the soldiers for the ratio, so the call is needed for more than
        // its check.
        ASSERT_NE(SoldiersForRatio(c.ratio), 0);
        unit_->CheckEnemiesInSight(CUnitProximity());
        EXPECT_EQ(unit_->GetOrderSecondId(),
                  c.attacks ? enemy_->GetTypedId() : goal_->GetTypedId());
    }
}

TEST_F(UnitFieldDecisions, APlayerHearsOfARefusalOnlyAtANewSighting) {
    fixtures::WorldRecorder recorder;
    blue_->SetPlayerControlled(true);
    // With equal soldiers and no engage setting a cautious leader refuses, which is what the
    // messages report.
    leader_->SetPersonality(3);
    // The flag marks the next sighting as new. The first call reports 9888 and 9783 and clears it,
    // so the second call adds nothing.
    unit_->SetFlags(CUnitData::kFlagNoEnemyInSight, true);
    unit_->CheckEnemiesInSight(CUnitProximity());
    unit_->CheckEnemiesInSight(CUnitProximity());
    EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{9888, 9783}));

    // Out of sight, the enemy brings the flag back without a message, so the count stays at two.
    enemy_->SetCenterSquare(18, 18);
    unit_->CheckEnemiesInSight(CUnitProximity());
    EXPECT_NE(unit_->GetFlags() & CUnitData::kFlagNoEnemyInSight, 0u);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(UnitFieldDecisions, ACautiousLeaderTurnsHomeBelowMorale37Or2900Soldiers) {
    leader_->SetPersonality(3);
    unit_->SetRetreatAllowed(true);
    // Two squares away, the enemy is near enough for its numbers to count in the decision.
    enemy_->SetCenterSquare(7, 5);
    struct Case {
        int morale;
        int soldiers;
        int enemies;
        // The message expected for the reason to turn, 9906 for morale and 9915 for soldiers, or 0
        // when the unit stays. The last case has 2899 soldiers like the second but faces 2800
        // instead of 5000, so too few soldiers matter only when outnumbered.
        uint32_t text;
    } cases[] = {
        {36, 9000, 5000, 9906},
        {37, 2899, 5000, 9915},
        {37, 2900, 5000, 0},
        {37, 2899, 2800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.morale << " " << c.soldiers << " " << c.enemies);
        fixtures::WorldRecorder recorder;
        blue_->SetPlayerControlled(true);
        // A case that turned home leaves order 52 aimed at the home, so the march is ordered anew.
        unit_->SetOrderType(39, true);
        unit_->SetOrderTargetId(goal_->GetTypedId());
        unit_->SetOrderSecondId(goal_->GetTypedId());
        unit_->SetMorale(c.morale);
        unit_->SetSoldiers(c.soldiers, kMaxUnitSoldiers);
        enemy_->SetSoldiers(c.enemies, kMaxUnitSoldiers);

        EXPECT_EQ(unit_->CheckRetreat(), c.text != 0 ? 1 : 0);
        if (c.text != 0) {
            // A second message follows the reason: 9785 after 9906, and 9786 after 9915.
            EXPECT_EQ(recorder.Ids(),
                      (std::vector<uint32_t>{c.text, c.text == 9906 ? 9785u : 9786u}));
            EXPECT_EQ(unit_->GetOrderType(), 52);
            EXPECT_EQ(unit_->GetOrderTargetId(), home_->GetTypedId());
        } else {
            EXPECT_TRUE(recorder.calls.empty());
            EXPECT_EQ(unit_->GetOrderType(), 39);
        }
    }
}

TEST_F(UnitFieldDecisions, WithoutTheRetreatSettingOnlyCalmAndCautiousLeadersTurn) {
    struct Case {
        // Without the setting the morale limits are 25 for calm and 29 for cautious leaders, lower
        // than the 37 that holds with it. The other two stay even at morale 0.
        int personality;
        int morale;
        bool turns;
    } cases[] = {{0, 0, false},  {1, 0, false}, {2, 24, true},
                 {2, 25, false}, {3, 28, true}, {3, 29, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.personality << " " << c.morale);
        leader_->SetPersonality(c.personality);
        unit_->SetOrderType(39, true);
        unit_->SetOrderSecondId(goal_->GetTypedId());
        unit_->SetMorale(c.morale);
        EXPECT_EQ(unit_->CheckRetreat(), c.turns ? 1 : 0);
    }
}

TEST_F(UnitFieldDecisions, APursuerOfARetreatingTargetDropsItOrTurnsHome) {
    // Order 52 to its own building together with the returning flag makes the enemy a retreating
    // target.
    enemy_->SetOrderType(52, true);
    enemy_->SetOrderTargetId(goal_->GetTypedId());
    enemy_->SetFlags(CUnitData::kFlagReturning, true);
    unit_->SetOrderType(CUnitData::kCommandAttack, true);
    // The target is still the goal, so losing the enemy only empties the second id and the attack
    // goes on.
    unit_->SetOrderTargetId(goal_->GetTypedId());
    unit_->SetOrderSecondId(enemy_->GetTypedId());
    leader_->SetPersonality(2);
    unit_->CheckRetreatingTarget();
    EXPECT_EQ(unit_->GetOrderSecondId(), kNoTypedId);
    EXPECT_EQ(unit_->GetOrderType(), CUnitData::kCommandAttack);

    // Now both ids name the enemy. Dropping it would leave no aim, so the calm leader turns home.
    unit_->SetOrderTargetId(enemy_->GetTypedId());
    unit_->SetOrderSecondId(enemy_->GetTypedId());
    unit_->CheckRetreatingTarget();
    EXPECT_EQ(unit_->GetOrderType(), 52);
}

// A pursuer of its own retreating target: a reckless leader turns home only
// with a hostile unit within ten squares; any leader without a home to turn
// to keeps after it.
TEST_F(UnitFieldDecisions, APursuerTurnsHomeByItsLeaderAndTheHostilesNear) {
    // Messages go to a player's force, and the texts are part of what each case expects.
    blue_->SetPlayerControlled(true);
    struct Case {
        const char* name;
        int personality;
        int targetX;
        int targetY;
        bool home;
        bool turnsHome;
        std::vector<uint32_t> texts;
    } cases[] = {
        {"reckless, target near", 0, 8, 5, true, true, {10001, 9770}},
        {"reckless, nobody near", 0, 18, 18, true, false, {9951, 9790}},
        {"calm without a home", 2, 8, 5, false, false, {9951, 9790}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::WorldRecorder recorder;
        // The enemy is the only hostile unit here. At 8,5 it is itself within ten squares of 5,5;
        // at 18,18 it is thirteen columns and rows away, so nobody is near.
        enemy_->SetCenterSquare(c.targetX, c.targetY);
        enemy_->SetOrderType(52, true);
        enemy_->SetOrderTargetId(goal_->GetTypedId());
        enemy_->SetFlags(CUnitData::kFlagReturning, true);
        // A calm leader turned home in the test before, so in the last case the missing home alone
        // keeps him in pursuit.
        unit_->SetHome(c.home ? home_ : nullptr);
        unit_->SetOrderType(CUnitData::kCommandAttack, true);
        unit_->SetOrderTargetId(enemy_->GetTypedId());
        unit_->SetOrderSecondId(enemy_->GetTypedId());
        leader_->SetPersonality(c.personality);

        unit_->CheckRetreatingTarget();

        EXPECT_EQ(unit_->GetOrderType(), c.turnsHome ? 52 : CUnitData::kCommandAttack);
        if (!c.turnsHome) {
            EXPECT_EQ(unit_->GetOrderSecondId(), enemy_->GetTypedId());
        }
        EXPECT_EQ(recorder.Ids(), c.texts);
        for (const auto& call : recorder.calls) {
            // Guards against a message that passes on a null record, which matters most in the
            // case without a home.
            for (const CGameData* record : call.records) {
                EXPECT_NE(record, nullptr);
            }
        }
    }
}

}  // namespace
