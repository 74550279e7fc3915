/*
 * Checks how one special force is taken out of the game and put back: who dies, who goes free, who
 * owns its two places, and what becomes of the city count and game flag 6. Each test starts with
 * the force in play and its three persons in the garrison of city 45. DissolveSpecialForce takes
 * that state apart, ActivateSpecialForce builds it up again, and TutorialSetup dissolves the force
 * as part of its own work. The tests then read the results back from the global records and game
 * state.
 */
#include "game/world/files/special_force.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/files/after_load_steps.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/saving_options.h"

namespace {

// The special force of city 45 and building 184 with its three persons.
class SpecialForce : public ::testing::Test {
protected:
    void SetUp() override {
        CPersonData* leader = world.AddPerson(20, kStatusRuler);
        force = world.AddForce(4, leader);
        force->SetKokugouIndex(4);
        world.AddBuilding(45, force, 0, 5, 5, 100);
        world.AddBuilding(184, force, 1, 10, 10, 100);
        force->AddCity(GetCityData(45));
        for (int i = 0; i < 3; ++i) {
            // The leader, person 20, is also the first of the three. The others are 21 + i for i =
            // 1 and 2, so 22 and 23; number 21 is left out, which is why the loops below run over
            // 20, 22 and 23. The keys have no such gap: 675, 676 and 677.
            CPersonData* person = i == 0 ? leader : world.AddPerson(21 + i, kStatusOfficer);
            person->SetKey(675 + i);
            GetCityData(45)->Garrison().AddOfficer(person);
        }
        // Flag 6 starts out set, so a test can tell whether a call cleared it or left it alone.
        GetGameState().SetGameFlagBit(6);
    }

    fixtures::SmallWorld world{20, 20};
    CForceData* force = nullptr;
    world_test::SavingOptions options;
    // Declared after options, so it is bound to a finished object and is destroyed before that
    // object goes.
    platform::ScopedService<IGameOptions> use{options};
};

TEST_F(SpecialForce, OptionFlagKeepsItUnlessForced) {
    options.Put(GameOption::kFlagData, 4);
    // With kFlagData at 4 an unforced call must change nothing; passing true dissolves the force.
    DissolveSpecialForce(false);
    EXPECT_EQ(GetPersonData(20)->GetStatus(), kStatusRuler);
    EXPECT_TRUE(GetGameState().TestGameFlag(6));
}

TEST_F(SpecialForce, DissolvedForceLosesItsPlacesAndPersons) {
    // Person 30 has none of the keys given in SetUp, so he stands for somebody who merely happens
    // to be in the garrison.
    CPersonData* stranger = world.AddPerson(30, kStatusOfficer);
    GetBuildingByNumber(184)->Garrison().AddOfficer(stranger);
    DissolveSpecialForce(true);
    // A stranger in a garrison goes free where he stood.
    CUnitData& strangersPlace = GetBuildingByNumber(184)->Garrison();
    EXPECT_EQ(stranger->GetStatus(), kStatusFree);
    EXPECT_EQ(stranger->GetLocation(), &strangersPlace);
    EXPECT_EQ(strangersPlace.FreePersons(), std::vector<CPersonData*>{stranger});
    // The force's own persons fare differently from the stranger: they die and are left without a
    // location.
    for (int n : {20, 22, 23}) {
        EXPECT_EQ(GetPersonData(n)->GetStatus(), kStatusDead) << n;
        EXPECT_EQ(GetPersonData(n)->GetLocation(), nullptr) << n;
    }
    // A braced list needs one element type, so both pointers are cast to the base that cities and
    // buildings share.
    for (CChiikiBuildingData* place :
         {static_cast<CChiikiBuildingData*>(GetCityByNumber(45)),
          static_cast<CChiikiBuildingData*>(GetBuildingByNumber(184))}) {
        const CUnitData& garrison = place->Garrison();
        const int number = place->GetNumber();
        EXPECT_TRUE(garrison.Officers().empty()) << number;
        EXPECT_EQ(garrison.GetForce(), nullptr) << number;
        EXPECT_EQ(garrison.GetState(), kUnitUnused) << number;
    }
    EXPECT_EQ(force->GetLeader(), nullptr);
    EXPECT_EQ(force->CountOwnCities(), 0);
    EXPECT_FALSE(GetGameState().TestGameFlag(6));
}

TEST_F(SpecialForce, TutorialSetupClearsTheEventCountsAndDissolvesIt) {
    // Both values start above zero, so the zeros expected below have to come from the call.
    GetGameState().eventCounter = 9;
    GetGameState().flagWordB = 3;
    options.Put(GameOption::kFlagData, 4);
    TutorialSetup();
    EXPECT_EQ(GetGameState().eventCounter, 0);
    EXPECT_EQ(GetGameState().flagWordB, 0);
    // The option value that held back the unforced call does not protect the force here.
    EXPECT_EQ(GetPersonData(20)->GetStatus(), kStatusDead);
    EXPECT_EQ(options.Get(GameOption::kMessageSpeed), 2);
}

TEST_F(SpecialForce, ActivatedForceTakesItsPlacesAndPersons) {
    // Activation starts from the dissolved state, so the three persons are dead and without a
    // location and must be brought back.
    DissolveSpecialForce(true);
    CCityData* city = GetCityData(45);
    CBuildingData* building = GetBuildingByNumber(184);
    // Without this the check of GetCity below could pass on a link that was there before.
    building->SetCity(nullptr);
    // A stranger in a garrison is taken out of it and goes free there.
    CPersonData* stranger = world.AddPerson(30, kStatusOfficer);
    building->Garrison().AddOfficer(stranger);

    ActivateSpecialForce();
    EXPECT_EQ(stranger->GetStatus(), kStatusFree);
    EXPECT_EQ(stranger->GetLocation(), &building->Garrison());
    EXPECT_EQ(building->Garrison().FreePersons(), std::vector<CPersonData*>{stranger});
    EXPECT_EQ(GetPersonData(20)->GetStatus(), kStatusRuler);
    for (int n : {22, 23}) {
        EXPECT_EQ(GetPersonData(n)->GetStatus(), kStatusOfficer) << n;
    }
    for (int n : {20, 22, 23}) {
        EXPECT_EQ(GetPersonData(n)->GetLocation(), &city->Garrison()) << n;
    }
    // All three persons go to the city. Building 184 gets the force and the normal state, but no
    // officers.
    EXPECT_EQ(city->Garrison().Officers().size(), 3u);
    EXPECT_TRUE(building->Garrison().Officers().empty());
    EXPECT_EQ(building->GetCity(), city);
    EXPECT_EQ(city->GetCity(), city);
    for (CChiikiBuildingData* place :
         {static_cast<CChiikiBuildingData*>(city), static_cast<CChiikiBuildingData*>(building)}) {
        EXPECT_EQ(place->Garrison().GetState(), kUnitNormal) << place->GetNumber();
        EXPECT_EQ(place->Garrison().GetForce(), force) << place->GetNumber();
    }
    EXPECT_EQ(force->GetLeader(), GetPersonData(20));
    EXPECT_EQ(force->Cities(), std::vector<CCityData*>{city});
    EXPECT_TRUE(GetGameState().TestGameFlag(6));
}

// The saves keep the number of cities in the game; a load counts them again,
// so the count must follow the special force's city out and back in.
TEST_F(SpecialForce, TheCityCountFollowsItsCityOutOfTheGameAndBack) {
    LinkCities();
    // Read after LinkCities, so that both later counts are measured against a count taken as a
    // load takes it.
    const int loaded = GetGameState().cityCount;
    ASSERT_GT(loaded, 0);
    DissolveSpecialForce(true);
    EXPECT_EQ(GetGameState().cityCount, loaded - 1);
    ActivateSpecialForce();
    EXPECT_EQ(GetGameState().cityCount, loaded);
}

TEST_F(SpecialForce, ActivateWithoutDissolvingFirst) {
    // The force holds city 45 and its persons stand in its garrison already.
    CCityData* city = GetCityData(45);
    ActivateSpecialForce();
    EXPECT_EQ(force->Cities(), std::vector<CCityData*>{city});
    const std::vector<CPersonData*>& officers = city->Garrison().Officers();
    EXPECT_EQ(officers.size(), 3u);
    for (int n : {20, 22, 23}) {
        // The size of 3 and a count of 1 for each person together rule out an officer entered
        // twice and one pushed out by a duplicate.
        EXPECT_EQ(std::count(officers.begin(), officers.end(), GetPersonData(n)), 1) << n;
        EXPECT_EQ(GetPersonData(n)->GetLocation(), &city->Garrison()) << n;
    }
    EXPECT_EQ(GetPersonData(20)->GetStatus(), kStatusRuler);
}

}  // namespace
