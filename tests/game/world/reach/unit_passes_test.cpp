// The passes over the whole unit table and the rebuild of the rock squares.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::kFortressType;

// Puts one force and one of its buildings into a small world. The passes take no unit or building
// as argument, so each test prepares the records first, runs the pass once over the world tables
// and then reads the records back.
class UnitPasses : public ::testing::Test {
protected:
    void SetUp() override {
        force_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        fort_ = world_.AddBuilding(51, force_, 3, 15, 15, 500);
    }

    fixtures::SmallWorld world_{20, 20};
    CForceData* force_ = nullptr;
    CChiikiBuildingData* fort_ = nullptr;
};

TEST_F(UnitPasses, TheRockMarksAreRebuiltFromTheBuildingsThatDropRocks) {
    CChiikiBuildingData* fortress = world_.AddBuilding(60, force_, kFortressType, 10, 10, 1000);
    world_.SetSquare(10, 10, fixtures::kGrassTerrain, 0, 60);
    // A stale mark, nine squares from the fortress and farther still from the fort. It can
    // disappear only if the rebuild clears old marks before it sets new ones.
    world_.Square(1, 1)->SetFlags(CSquareData::kFlagRocks, true);

    RebuildAllBuildingSquareLists();

    EXPECT_EQ(world_.Square(1, 1)->GetFlags() & CSquareData::kFlagRocks, 0);
    EXPECT_TRUE(fortress->IsRockSquare(world_.Square(9, 10)));
    EXPECT_NE(world_.Square(9, 10)->GetFlags() & CSquareData::kFlagRocks, 0);
    // The fort has type 3 and drops no rocks, so its list stays empty although the same pass
    // visited it.
    EXPECT_TRUE(fort_->RockSquares().empty());
}

TEST_F(UnitPasses, EveryUnitWithPersonsChoosesItsLeaderAgain) {
    fixtures::WorldRecorder recorder;
    force_->SetPlayerControlled(true);
    CPersonData* weak = world_.AddPerson(10, kStatusOfficer, 20);
    CPersonData* strong = world_.AddPerson(11, kStatusOfficer, 90);
    fort_->Garrison().AddOfficers({weak, strong});
    fort_->Garrison().SetLeaderFlags();
    CUnitData* unit =
        world_.AddUnit(3, force_, world_.AddPerson(12, kStatusOfficer, 10), 100, 2, 2);
    CPersonData* better = world_.AddPerson(13, kStatusOfficer, 70);
    unit->AddOfficer(better);

    // With false the unit still changes from its leader of 10 to the officer of 70, but nothing
    // reaches the recorder.
    ReselectCommandersOfAllUnits(false);
    EXPECT_EQ(fort_->Garrison().GetLeader(), strong);
    EXPECT_EQ(unit->GetLeader(), better);
    EXPECT_TRUE(recorder.calls.empty());

    // Puts the weaker officer back so that the second pass has a change to make. The unit kept its
    // best leader from the first pass, so the single id comes from the garrison.
    fort_->Garrison().SetLeader(weak);
    ReselectCommandersOfAllUnits(true);
    EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{7350}));
}

TEST_F(UnitPasses, TheDailyRetreatPassTurnsAShakenUnitHome) {
    CPersonData* leader = world_.AddPerson(10, kStatusOfficer);
    leader->SetPersonality(3);
    CUnitData* shaken = world_.AddUnit(3, force_, leader, 5000, 2, 2);
    CUnitData* steady = world_.AddUnit(4, force_, world_.AddPerson(11, kStatusOfficer), 5000, 4, 2);
    for (CUnitData* unit : {shaken, steady}) {
        unit->SetHome(fort_);
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetRetreatAllowed(true);
    }
    // Both units have the same soldiers, home, order and permission to retreat; the low morale is
    // set on this one alone, after the shared setup.
    shaken->SetMorale(20);

    CheckRetreatAllUnits();

    EXPECT_EQ(shaken->GetOrderType(), 52);
    EXPECT_EQ(steady->GetOrderType(), CUnitData::kCommandAttack);
}

}  // namespace
