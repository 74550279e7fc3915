// A whole cycle of force turns with the computer player installed as the
// force turn's service: the preparation ranks the realms, and each computer
// force's thinker settles its policy and its stationing.

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/ai/computer_player_install.h"
#include "game/flow/turns/force_turn.h"
#include "game/world/files/save_file.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

TEST(ComputerTurn, TheInstalledPlayerPreparesAndThinksForEveryComputerForce) {
    fixtures::ScratchSaves saves;
    fixtures::SmallWorld world{8, 1};
    // Realms A (0), B (1) and C (2), and A's corps D (3) with the cities'
    // development as its corps policy. A and B border each other through
    // their forts at x 1 and 2 and are at war; C stands alone at x 5.
    CForceData* a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    CForceData* c = world.AddForce(2, world.AddPerson(2, kStatusRuler));
    CForceData* d = world.AddForce(3, world.AddPerson(3, kStatusCommander));
    d->SetTopForce(a);
    d->SetCorpsPolicy(1);
    a->SetStanding(300);
    b->SetStanding(200);
    c->SetStanding(100);
    for (int i = 0; i < kAreaCount; ++i) {
        GetAreaData(i)->Clear();
        GetAreaData(i)->SetIndex(i);
    }
    const struct {
        int number;
        CForceData* owner;
        int x;
        int city;
    } places[] = {{0, a, 0, 0}, {50, a, 1, 0}, {51, b, 2, 1},
                  {1, b, 3, 1}, {2, c, 5, 2},  {3, d, 7, 3}};
    for (const auto& place : places) {
        CChiikiBuildingData* building =
            world.AddBuilding(place.number, place.owner, -1, place.x, 0, 100);
        CCityData* city = GetCityData(place.city);
        building->SetCity(city);
        city->SetAreaIndex(place.city);
    }
    CChiikiBuildingData* cityA = GetCityData(0);
    cityA->Garrison().AddOfficer(a->GetRuler());
    fixtures::SmallWorld::SetRelation(a, b, 10);
    InvalidateAllAdjacency();
    // A day of the ranking period, with the move type due.
    aitest::SetDays(0, 90);
    game_srand(3);

    CComputerPlayerInstall install;
    flowtest::Host host([](CProcess* parent) { return new CForceTurnProcess(parent); });
    host.RunUntilBack(5000);
    ASSERT_EQ(host.returns, 1);

    EXPECT_EQ(AIGetRankPriority(a), 50);
    EXPECT_EQ(d->GetParamWord() & 0x7Fu, 49u) << "the corps ranks with A's standing, after A";
    EXPECT_EQ(AIGetRankPriority(b), 48);
    EXPECT_EQ(AIGetRankPriority(c), 47);
    EXPECT_EQ(AIPolicyCodeOf(a), kPolicyWarOnForce);
    EXPECT_EQ(AIWordOf(a).GetForce(), b);
    EXPECT_EQ(AIPolicyCodeOf(b), kPolicyWarOnForce);
    EXPECT_EQ(AIWordOf(b).GetForce(), a);
    EXPECT_EQ(AIPolicyCodeOf(c), kPolicyNoFrontier);
    EXPECT_EQ(AIPolicyCodeOf(d), kPolicyDevelopCities);
    EXPECT_EQ(AIWordOf(cityA).GetCode(), 1) << "A's one officer is wanted in its city";
    for (CForceData* force : {a, b, c, d}) {
        EXPECT_NE(force->GetFlags() & 2u, 0u) << force->GetIndex() << " ended its turn";
    }
}

}  // namespace
