// A computer realm's whole force turn with the computer player installed:
// the thinker makes the personnel and domestic plans from its think orders,
// and each issues real commands that change the world.

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/ai/computer_player_install.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/turns/force_turn.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

TEST(ComputerCivilTurn, ARealmAtPeaceAppointsRewardsAndDevelopsItsCity) {
    fixtures::ScratchSaves saves;
    fixtures::SmallWorld world{4, 1};
    for (int i = 0; i < kAreaCount; ++i) {
        GetAreaData(i)->Clear();
        GetAreaData(i)->SetIndex(i);
    }
    // Realm A holds city 0 at x 0 with its ruler and eight able, fairly
    // loyal officers; realm B's city 1 at x 3 is out of reach.
    CForceData* a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    auto* city = static_cast<CCityData*>(world.AddBuilding(0, a, -1, 0, 0, 1000));
    city->SetCity(city);
    a->AddCity(city);
    city->Garrison().AddOfficer(a->GetRuler(), true);
    for (int i = 0; i < 8; ++i) {
        CPersonData* officer = world.AddPerson(10 + i, kStatusOfficer, 100);
        for (int k = 1; k < 4; ++k) {
            officer->SetAbility(k, 100);
        }
        city->Garrison().AddOfficer(officer);
        officer->SetLoyalty(90);
    }
    // Camp 50 (fixed-building type 6) at x 1 holds three officers too weak to train by the
    // training plan's measure; it has more officers than it is wanted to.
    CChiikiBuildingData* camp = world.AddBuilding(50, a, 6, 1, 0, 1000);
    camp->SetCity(city);
    camp->Garrison().SetMorale(50);
    for (int i = 0; i < 3; ++i) {
        CPersonData* officer = world.AddPerson(20 + i, kStatusOfficer, 20);
        officer->SetAbility(1, 20);
        camp->Garrison().AddOfficer(officer);
        officer->SetLoyalty(90);
    }
    auto* far = static_cast<CCityData*>(world.AddBuilding(1, b, -1, 3, 0, 1000));
    far->SetCity(far);
    b->AddCity(far);
    far->Garrison().AddOfficer(b->GetRuler(), true);
    city->SetCivilPopulation(50000);
    city->SetMaxCommerce(1000);
    city->SetMaxFarming(1000);
    a->SetFunds(2500);
    InvalidateAllAdjacency();
    // Day 120: the strategist and reward types are due, noble ranks not.
    aitest::SetDays(0, 120);
    game_srand(5);

    CComputerPlayerInstall install;
    flowtest::Host host([](CProcess* parent) { return new CForceTurnProcess(parent); });
    host.RunUntilBack(20000);
    ASSERT_EQ(host.returns, 1);

    ASSERT_TRUE(IsValidData(a->GetStrategist())) << "eight wise officers: one becomes strategist";
    int rewarded = 0;
    for (int i = 10; i < 18; ++i) {
        rewarded += (GetPersonData(i)->GetFlags() & CPersonData::kFlagRewarded) != 0;
    }
    EXPECT_EQ(rewarded, 5) << "500 funds beyond 2,000";
    const uint32_t flags = city->GetCityFlags();
    EXPECT_NE(flags & CCityData::kFlagCommerceDone, 0u);
    EXPECT_NE(flags & CCityData::kFlagCultivated, 0u);
    EXPECT_GT(city->GetCommerce(), 0);
    EXPECT_LT(a->GetFunds(), 2000) << "the commands were paid";
    // The move plan sent the camp's two spare officers towards the city;
    // the idle plan trained the garrison with the one left.
    int moved = 0;
    for (int i = 20; i < 23; ++i) {
        moved += GetPersonData(i)->GetLocation() != &camp->Garrison();
    }
    EXPECT_EQ(moved, 2);
    EXPECT_NE(camp->GetPeriodFlags() & kPeriodTrained, 0);
    EXPECT_GT(camp->GetMorale(), 50);
}

}  // namespace
