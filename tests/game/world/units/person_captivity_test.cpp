// A person's capture and his status after captivity.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

// Compares pointers, so it finds this very record and not another one with equal contents.
bool Holds(const std::vector<CPersonData*>& list, const CPersonData* person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

// Force 0 has its ruler and strategist in one field unit; force 1 offers two places of captivity,
// a field unit and a building.
class PersonCaptivity : public ::testing::Test {
protected:
    // A ruler must exist before his force, since AddForce takes him as leader. The strategist is
    // both an officer of the unit and the holder of the force's post, two links that a capture has
    // to undo.
    void SetUp() override {
        ruler_ = world_.AddPerson(0, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
        captor_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        unit_ = world_.AddUnit(0, force_, ruler_, 1000, 2, 2);
        strategist_ = world_.AddPerson(2, kStatusStrategist);
        unit_->AddOfficer(strategist_);
        force_->SetStrategist(strategist_);
        holder_ = world_.AddUnit(1, captor_, nullptr, 1000, 5, 5);
        building_ = world_.AddBuilding(60, captor_, -1, 9, 9, 100);
    }

    fixtures::SmallWorld world_;
    CPersonData* ruler_ = nullptr;
    CPersonData* strategist_ = nullptr;
    CForceData* force_ = nullptr;
    CForceData* captor_ = nullptr;
    CUnitData* unit_ = nullptr;
    CUnitData* holder_ = nullptr;
    CChiikiBuildingData* building_ = nullptr;
};

TEST_F(PersonCaptivity, CapturedRulerKeepsHisRealmAsHomeAndLosesRankAndLead) {
    // Rank and acted flag are set first so that their loss by capture can be seen.
    ruler_->SetShakuiIndex(3);
    ruler_->SetFlagMask(CPersonData::kFlagActed, true);
    ASSERT_EQ(ruler_->Capture(holder_, true), 1);
    EXPECT_EQ(ruler_->GetStatus(), kStatusCaptive);
    EXPECT_TRUE(ruler_->IsCapturedRuler());
    // He now sits in the captor's unit, yet both lookups still lead to his own realm.
    EXPECT_EQ(ruler_->GetHomeForce(), force_);
    EXPECT_EQ(ruler_->GetTopForce(), force_);
    EXPECT_EQ(ruler_->GetShakuiIndex(), -1);
    EXPECT_EQ(ruler_->GetFlags() & (CPersonData::kFlagUnitLeader | CPersonData::kFlagActed), 0u);
    // Positions 0 to 8 make up the three rows of a formation, so 9 is no place in it.
    EXPECT_EQ(ruler_->GetUnitPosition(), 9);
    EXPECT_EQ(ruler_->GetLocation(), holder_);
    EXPECT_FALSE(Holds(unit_->Officers(), ruler_));
    EXPECT_TRUE(Holds(holder_->Captives(), ruler_));
    // The captured ruler mark decides the outcome: he becomes ruler again, while the strategist in
    // the next test comes back as a plain officer.
    ruler_->RestoreAfterCaptivity();
    EXPECT_EQ(ruler_->GetStatus(), kStatusRuler);
    EXPECT_FALSE(ruler_->IsCapturedRuler());
}

TEST_F(PersonCaptivity, CapturedStrategistLeavesHisPostAndGoesToTheGarrison) {
    ASSERT_EQ(strategist_->Capture(building_, true), 1);
    EXPECT_EQ(force_->GetStrategist(), nullptr);
    EXPECT_FALSE(strategist_->IsCapturedRuler());
    // A building keeps captives in its garrison unit, so the location is the garrison and not the
    // building passed to Capture.
    EXPECT_EQ(strategist_->GetLocation(), &building_->Garrison());
    EXPECT_TRUE(Holds(building_->Garrison().Captives(), strategist_));
    strategist_->RestoreAfterCaptivity();
    EXPECT_EQ(strategist_->GetStatus(), kStatusOfficer);
}

TEST_F(PersonCaptivity, InvalidHolderChangesNothing) {
    // The refusal comes before any change: status and officer list stay as they were.
    EXPECT_EQ(ruler_->Capture(nullptr, true), 0);
    EXPECT_EQ(ruler_->GetStatus(), kStatusRuler);
    EXPECT_TRUE(Holds(unit_->Officers(), ruler_));
}

TEST_F(PersonCaptivity, RemoveFromLocationTakesHimOutOfTheListOfHisStatus) {
    CPersonData* free = world_.AddPerson(3, kStatusFree);
    // The list entry and the location are two separate links, set by hand here. RemoveFromLocation
    // needs the location to find the unit and the status to choose the list.
    unit_->FreePersons().push_back(free);
    free->SetLocation(unit_);
    EXPECT_EQ(free->RemoveFromLocation(), 1);
    EXPECT_TRUE(unit_->FreePersons().empty());
    // Just the list entry goes; the location pointer still names the unit.
    EXPECT_EQ(free->GetLocation(), unit_);
    free->SetStatus(kStatusDead);
    EXPECT_EQ(free->RemoveFromLocation(), 0);
    // Without a location there is no list to search, so even a free person gives 0.
    free->SetLocation(nullptr);
    free->SetStatus(kStatusFree);
    EXPECT_EQ(free->RemoveFromLocation(), 0);
}

}  // namespace
