/*
 * Runs the steps that bring a loaded or new game into a playable state, each one alone. The steps
 * take their input from shared world records, such as the scenario info, game state, persons,
 * units and cities, rather than from arguments. Each test therefore fills in those records through
 * the small world, calls one step and reads the same records back. The options test instead
 * replaces the options service for its duration.
 */
#include "game/world/files/after_load_steps.h"

#include <array>

#include <gtest/gtest.h>

#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/saving_options.h"

namespace {

using world_test::SavingOptions;

class AfterLoad : public ::testing::Test {
protected:
    fixtures::SmallWorld world{20, 20};
};

TEST_F(AfterLoad, TutorialForceByTutorialNumber) {
    struct Case {
        int number;
        int leaderKey;
        bool isTutorial;
        bool cityMorale;
    } cases[] = {{0, 36, true, true},
                 {4, 36, true, true},
                 {5, 60, true, false},
                 {6, 36, false, false},
                 {0, 36, false, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A new world for each case keeps the player mark and the raised morale of one case from
        // satisfying the next.
        fixtures::SmallWorld fresh(20, 20);
        CPersonData* leader = fresh.AddPerson(10, kStatusRuler);
        leader->SetKey(c.leaderKey);
        CForceData* force = fresh.AddForce(2, leader);
        fresh.AddUnit(0, force, leader, 100, 3, 3);
        fresh.AddBuilding(28, force, 0, 5, 5, 100);
        GetCityData(28)->Garrison().SetMorale(10);
        CScenarioInfo& info = GetScenarioInfo();
        info.scenarioNumber = c.number;
        // The last case is a scenario, not a tutorial.
        info.scenarioKind = i + 1 == std::size(cases) ? 1 : CScenarioInfo::kKindTutorial;
        SetupTutorialForce();
        EXPECT_EQ(force->IsPlayerControlled() != 0, c.isTutorial) << i;
        EXPECT_EQ(GetGameState().tutorialForce, c.isTutorial ? force : nullptr) << i;
        EXPECT_EQ(GetCityData(28)->Garrison().GetMorale(), c.cityMorale ? 95 : 10) << i;
        if (c.isTutorial) {
            EXPECT_EQ(force->GetPlayerNumber(), 0) << i;
        }
    }
}

TEST_F(AfterLoad, TutorialOptionsAreSavedBeforeTheyChange) {
    SavingOptions options;
    platform::ScopedService<IGameOptions> use(options);
    options.Put(GameOption::kMessageSpeed, 5);
    ApplyTutorialOptions();
    // The saved copy must hold the player's 5, not the tutorial's 2. Saving after the change would
    // make LoadGameConfig bring back the tutorial settings.
    EXPECT_EQ(options.saved[static_cast<size_t>(GameOption::kMessageSpeed)], 5);
    EXPECT_EQ(options.Get(GameOption::kMessageSpeed), 2);
    EXPECT_EQ(options.Get(GameOption::kGameReport), 1);
    LoadGameConfig();
    EXPECT_EQ(options.Get(GameOption::kMessageSpeed), 5);
    EXPECT_EQ(options.Get(GameOption::kGameReport), 0);
}

TEST_F(AfterLoad, HistoricalFlagsByStartDate) {
    struct Case {
        int year, month, day;
        std::vector<int> on;
        std::vector<int> off;
    } cases[] = {
        {207, 10, 1, {1, 2, 3, 4, 5, 14}, {0, 8, 9, 10, 12, 13, 15}},
        {192, 4, 30, {1}, {2, 3}},
        {234, 9, 1, {0, 1, 2, 3, 4, 5, 8, 9, 10, 12, 13, 14, 15}, {6, 7, 11}},
    };
    for (const Case& c : cases) {
        // Clears flags left by the previous date, which would otherwise break the off lists: the
        // first row turns on 2 and 3, and the second expects them off.
        GetGameState().Reset();
        GetScenarioInfo().startDay = CGameState::DayOf(c.year, c.month, c.day);
        SetHistoricalFlagsByStartDate();
        for (int flag : c.on) {
            EXPECT_TRUE(GetGameState().TestGameFlag(flag)) << c.year << " " << flag;
        }
        for (int flag : c.off) {
            EXPECT_FALSE(GetGameState().TestGameFlag(flag)) << c.year << " " << flag;
        }
    }
}

TEST_F(AfterLoad, PersonsAreNumberedByFullNameByteOrder) {
    // Names of lead bytes above 0x80 sort after plain bytes; a shorter name
    // before its extensions; equal names keep table order.
    const char* names[] = {"\xB1\x69", "b", "ab", "a", "b"};
    // Sorted, the names run a, ab, b, b, then the 0xB1 name, which gives persons 3, 2, 1, 4, 0 the
    // numbers 0 to 4. Bytes have to compare as unsigned: as a signed char 0xB1 is negative and
    // would come first.
    for (int i = 0; i < 5; ++i) {
        world.AddPerson(i, kStatusOfficer)->SetFamilyNameText(names[i]);
    }
    NumberPersonsBySortOrder();
    const int expected[] = {4, 2, 1, 0, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GetPersonData(i)->GetNameOrder(), expected[i]) << i;
    }
}

TEST_F(AfterLoad, ForceWithSeveralChiefsKeepsOnlyItsRuler) {
    CPersonData* ruler = world.AddPerson(0, kStatusRuler);
    CForceData* force = world.AddForce(0, ruler);
    CUnitData* unit = world.AddUnit(0, force, ruler, 100, 3, 3);
    CPersonData* commander = world.AddPerson(1, kStatusOfficer);
    unit->AddOfficer(commander);
    // Setting the status directly creates a second chief beside the ruler, the inconsistent state
    // the refresh has to repair. The assertion below makes sure that state really exists first.
    commander->SetStatus(kStatusCommander);
    ASSERT_TRUE(force->HasSeveralChiefs());
    RefreshForces(false);
    EXPECT_EQ(commander->GetStatus(), kStatusOfficer);
    EXPECT_EQ(ruler->GetStatus(), kStatusRuler);
    EXPECT_EQ(force->GetLeader(), ruler);
    EXPECT_FALSE(force->HasSeveralChiefs());
}

TEST_F(AfterLoad, PersonsJoinTheirUnitsListsByStatus) {
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    // The unit starts without a leader, so its officer list can hold only persons the step puts
    // there.
    CUnitData* unit = world.AddUnit(0, force, nullptr, 100, 3, 3);
    struct Case {
        int person;
        int status;
    } cases[] = {{1, kStatusFree},      {2, kStatusUndiscovered}, {3, kStatusCaptive},
                 {4, kStatusOfficer},   {5, kStatusWaiting},      {6, kStatusDead},
                 {7, kStatusStrategist}};
    for (const Case& c : cases) {
        CPersonData* person = world.AddPerson(c.person, c.status);
        person->SetLocation(unit);
    }
    PlacePersons();
    // Comparing whole lists also catches a person entered twice or in the wrong list. The waiting
    // person 5 and the dead person 6 must be in none of the four.
    EXPECT_EQ(unit->FreePersons(), std::vector<CPersonData*>{GetPersonData(1)});
    EXPECT_EQ(unit->UnknownPersons(), std::vector<CPersonData*>{GetPersonData(2)});
    EXPECT_EQ(unit->Captives(), std::vector<CPersonData*>{GetPersonData(3)});
    // A strategist counts as an officer of the unit as well as being recorded on the force, and
    // the order follows the person table.
    EXPECT_EQ(unit->Officers(), (std::vector<CPersonData*>{GetPersonData(4), GetPersonData(7)}));
    EXPECT_EQ(force->GetStrategist(), GetPersonData(7));
}

// In a new game a unit off a mission puts its officers in its land
// formation's places and stands deployed; a party on a mission is left as it
// travels.
TEST_F(AfterLoad, UnitsOffAMissionTakeTheirFormationAndDeploy) {
    // Slot i is the place for the unit's officer i: the first goes to 4, the second to 1.
    world.SetFormation(3, {.slots = {4, 1}});
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CUnitData* units[2];
    for (int u = 0; u < 2; ++u) {
        units[u] = world.AddUnit(u, force, world.AddPerson(10 + 2 * u, kStatusOfficer), 100, 3, 3);
        units[u]->AddOfficer(world.AddPerson(11 + 2 * u, kStatusOfficer));
        units[u]->SetFormationIndex(3);
        // Cleared first, so a deployed unit afterwards can only be the step's work. Position 7
        // below serves the same purpose, as it is neither of the formation's slots.
        units[u]->SetFlags(CUnitData::kFlagDeployed, false);
        for (CPersonData* officer : units[u]->Officers()) {
            officer->SetUnitPosition(7);
        }
    }
    // The mission flag is the only setup difference between the two units, so it alone must
    // account for the second being skipped.
    units[1]->SetFlags(CUnitData::kFlagMission, true);

    ApplyUnitFormations();
    EXPECT_TRUE(units[0]->IsDeployed());
    EXPECT_EQ(GetPersonData(10)->GetUnitPosition(), 4);
    EXPECT_EQ(GetPersonData(11)->GetUnitPosition(), 1);
    EXPECT_FALSE(units[1]->IsDeployed());
    EXPECT_EQ(GetPersonData(12)->GetUnitPosition(), 7);
    EXPECT_EQ(GetPersonData(13)->GetUnitPosition(), 7);
}

}  // namespace
