// Losses taken by field units and garrisons.
#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

class UnitDamage : public ::testing::Test {
protected:
    // The force holds a single building with 1000 soldiers, and its field unit of 3000 stands
    // apart from it, so losses in the field and in the garrison can be told apart.
    void SetUp() override {
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        home_ = world_.AddBuilding(51, blue_, 3, 2, 2, 1000);
        unit_ = world_.AddUnit(0, blue_, world_.AddPerson(10, kStatusOfficer), 3000, 6, 6);
        unit_->SetHome(home_);
    }

    fixtures::SmallWorld world_;
    CForceData* blue_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CUnitData* unit_ = nullptr;
};

// Of 100 fallen, formation 7 brings 80 back into the reserve and formations 0 and 8 bring back 50.
// For formation 7 the share is the same with and without an attack order. The full 100 leave the
// soldiers either way.
TEST_F(UnitDamage, TheShieldingFormationBringsBackMoreOfTheFallen) {
    struct Case {
        int formation;
        bool attacking;
        int reserve;
    };
    for (const Case& c :
         {Case{7, false, 80}, Case{7, true, 80}, Case{0, false, 50}, Case{8, true, 50}}) {
        unit_->SetFormationIndex(c.formation);
        unit_->SetOrderType(c.attacking ? CUnitData::kCommandAttack : -1, true);
        // One unit serves for all rows, so soldiers and reserve are put back before each blow.
        unit_->SetSoldiers(3000, kMaxUnitSoldiers);
        unit_->SetReserveSoldiers(0, kMaxUnitSoldiers);
        unit_->TakeDamage(100, nullptr, false);
        EXPECT_EQ(unit_->GetSoldiers(), 2900) << c.formation;
        EXPECT_EQ(unit_->GetReserveSoldiers(), c.reserve) << c.formation;
    }
}

// Formation 7 alone would save 80 of the 100; confusion overrides it and the ordinary 50 remain.
TEST_F(UnitDamage, AConfusedUnitFightsInTheBrokenFormationAndSavesFewer) {
    unit_->SetFormationIndex(7);
    unit_->SetOrderType(CUnitData::kCommandAttack, true);
    unit_->SetState(kUnitConfused);
    unit_->TakeDamage(100, nullptr, false);
    EXPECT_EQ(unit_->GetReserveSoldiers(), 50);
}

// A blow of 5000 against 3000 soldiers stops at zero. The reserve has room for just 10 more, far
// fewer than the share of the fallen that would return.
TEST_F(UnitDamage, LossesStopAtNoSoldiersAndTheReserveAtItsCap) {
    unit_->SetReserveSoldiers(kMaxUnitSoldiers - 10, kMaxUnitSoldiers);
    unit_->TakeDamage(5000, nullptr, false);
    EXPECT_EQ(unit_->GetSoldiers(), 0);
    EXPECT_EQ(unit_->GetReserveSoldiers(), kMaxUnitSoldiers);
}

// Damage may be given to the building or to its garrison unit, and both end in the building's
// numbers. The garrison's formation 7 brings no bonus: the second 100 lost again adds 50 to the
// reserve, making 100, not 130.
TEST_F(UnitDamage, AGarrisonPassesItsLossToTheBuilding) {
    home_->TakeDamage(100, nullptr, false);
    EXPECT_EQ(home_->GetSoldiers(), 900);
    EXPECT_EQ(home_->GetGarrisonReserveSoldiers(), 50);

    home_->Garrison().SetFormationIndex(7);
    home_->Garrison().TakeDamage(100, nullptr, false);
    EXPECT_EQ(home_->GetSoldiers(), 800);
    EXPECT_EQ(home_->GetGarrisonReserveSoldiers(), 100);
}

}  // namespace
