// A garrison that dissolves without a captor gives its troops back to the
// city's people.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// A fort with 900 soldiers and 100 in reserve belongs to a city whose conscriptable people start
// at 1000. Dissolving the full garrison must therefore bring the city to 1000 + 900 + 100 = 2000.
class BuildingDisband : public ::testing::Test {
protected:
    void SetUp() override {
        force_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        city_ = static_cast<CCityData*>(world_.AddBuilding(2, force_, 0, 4, 4, 800));
        city_->SetConscriptable(1000);
        fort_ = world_.AddBuilding(51, force_, 3, 10, 10, 900);
        fort_->SetCity(city_);
        fort_->SetGarrisonReserveSoldiers(100, kMaxUnitSoldiers);
    }

    fixtures::SmallWorld world_;
    CForceData* force_ = nullptr;
    CCityData* city_ = nullptr;
    CChiikiBuildingData* fort_ = nullptr;
};

// Troops are the first condition: the last case is both forced and at morale 0, yet with no
// soldiers it returns 0 and leaves the city at 1000.
TEST_F(BuildingDisband, OnlyAForcedOrDisheartenedGarrisonWithTroopsDissolves) {
    struct Case {
        bool forced;
        int morale;
        int soldiers;
        int result;
    } cases[] = {{false, 10, 900, 0}, {true, 10, 900, 1}, {false, 0, 900, 1}, {true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forced << " " << c.morale << " " << c.soldiers);
        // A case that dissolves raises the city's people and empties the fort, so people,
        // soldiers, reserve and morale are all set again before each call.
        city_->SetConscriptable(1000);
        fort_->SetGarrisonSoldiers(c.soldiers, kMaxUnitSoldiers);
        fort_->SetGarrisonReserveSoldiers(c.soldiers > 0 ? 100 : 0, kMaxUnitSoldiers);
        fort_->Garrison().SetMorale(c.morale);

        EXPECT_EQ(fort_->DisbandGarrison(c.forced), c.result);
        EXPECT_EQ(city_->GetConscriptable(), c.result != 0 ? 2000 : 1000);
        EXPECT_EQ(fort_->GetSoldiers(), c.result != 0 ? 0 : c.soldiers);
        EXPECT_EQ(fort_->GetGarrisonReserveSoldiers(), c.result != 0 || c.soldiers == 0 ? 0 : 100);
    }
}

TEST_F(BuildingDisband, APlayerHearsOfHisGarrisonDissolving) {
    fixtures::WorldRecorder recorder;
    fort_->DisbandGarrison(true);
    EXPECT_TRUE(recorder.calls.empty());

    force_->SetPlayerControlled(true);
    // The first call has emptied the fort, and a garrison without troops does not dissolve, so it
    // needs soldiers again before the player's case can be seen.
    fort_->SetGarrisonSoldiers(500, kMaxUnitSoldiers);
    fort_->DisbandGarrison(true);
    ASSERT_EQ(recorder.Ids(), (std::vector<uint32_t>{9733}));
    EXPECT_EQ(recorder.calls[0].records, (std::vector<const CGameData*>{fort_}));
    EXPECT_EQ(fort_->Garrison().GetMorale(), 0);
}

}  // namespace
