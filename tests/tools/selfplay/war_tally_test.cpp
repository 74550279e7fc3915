// The driver's tally of the war: what changed in the world between two days
// is counted once, and a building handed within one realm is no capture.

#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/tools/selfplay/demo_game.h"

namespace {

// The first city or standing regional building the force holds directly.
CChiikiBuildingData* HeldBy(const CForceData* force, bool city) {
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (building != nullptr && !building->IsVacant() && building->GetForce() == force &&
            building->IsCityKind() == city) {
            return building;
        }
    }
    return nullptr;
}

TEST(SelfPlayTally, CountsDeathsAndCapturesOnceAndNotAHandOverWithinARealm) {
    selfplaytest::DemoGame demo;
    ASSERT_TRUE(demo.Start(3));
    ASSERT_TRUE(demo.game.PlayTurn());
    demo.game.ResetTally();
    EXPECT_EQ(selfplay::TallyText(demo.game.Tally()),
              "sorties 0, combats 0, captured 0 (cities 0), deaths 0");

    // Two free persons die, realm 2 takes a city of realm 1, and realm 0
    // hands a building to its own corps.
    int killed = 0;
    for (int i = 0; i < kPersonCount && killed < 2; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetStatus() == kStatusFree) {
            person->SetStatus(kStatusDead);
            ++killed;
        }
    }
    ASSERT_EQ(killed, 2);
    CForceData* corps = nullptr;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && !force->IsTopForce() && force->GetTopForce() == GetForceData(0)) {
            corps = force;
        }
    }
    ASSERT_NE(corps, nullptr);
    CChiikiBuildingData* taken = HeldBy(GetForceData(1), true);
    CChiikiBuildingData* handed = HeldBy(GetForceData(0), false);
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(handed, nullptr);
    taken->SetGarrisonForce(GetForceData(2));
    handed->SetGarrisonForce(corps);
    // In the first weeks of the game nobody else dies or takes a place.
    ASSERT_TRUE(demo.game.PlayTurn());
    EXPECT_EQ(demo.game.Tally().deaths, 2);
    EXPECT_EQ(demo.game.Tally().captures, 1);
    EXPECT_EQ(demo.game.Tally().capturedCities, 1);
    demo.game.ResetTally();
    ASSERT_TRUE(demo.game.PlayTurn());
    EXPECT_EQ(demo.game.Tally().deaths, 0) << "counted once";
    EXPECT_EQ(demo.game.Tally().captures, 0) << "counted once";
}

}  // namespace
