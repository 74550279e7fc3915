// Registered persons placed at the start of a game, and the passes that put
// forces and units back in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

// Looks for the record's address, so a null person is found only if the list holds a null entry.
bool ListHolds(const std::vector<CPersonData*>& list, const CPersonData* person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

// A ruler sits in the garrison of his building, while a registered child and his parent, numbers
// 700 and 701, start without a location. Each test decides where the parent is, and the child's
// place follows from that.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
        ruler_ = world_.AddPerson(0, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
        building_ = world_.AddBuilding(60, force_, -1, 5, 5, 1000);
        building_->Garrison().AddOfficer(ruler_);
        parent_ = world_.AddPerson(701, kStatusOfficer);
        child_ = world_.AddPerson(700, kStatusOfficer);
        // The link is a person number, not a pointer, so the parent is looked up by 701.
        child_->SetParentNumber(701);
        child_->SetLocation(nullptr);
        parent_->SetLocation(nullptr);
        // Affinities 0 and 20 lie 20 apart; half of that distance is taken off the child's
        // starting loyalty.
        ruler_->SetAffinity(0);
        child_->SetAffinity(20);
    }

    fixtures::SmallWorld world_;
    CPersonData* ruler_ = nullptr;
    CForceData* force_ = nullptr;
    CChiikiBuildingData* building_ = nullptr;
    CPersonData* parent_ = nullptr;
    CPersonData* child_ = nullptr;
};

TEST_F(Placement, RegisteredPersonWaitsForHisParentsUnit) {
    // As long as the parent has no place, the call changes nothing and asks to be repeated, so a
    // later pass can succeed once the parent has been placed.
    EXPECT_EQ(child_->PlaceRegisteredPerson(false), kRegisteredTryLater);
    EXPECT_EQ(child_->GetLocation(), nullptr);
    building_->Garrison().AddOfficer(parent_);
    EXPECT_EQ(child_->PlaceRegisteredPerson(false), kRegisteredPlaced);
    EXPECT_EQ(child_->GetStatus(), kStatusOfficer);
    EXPECT_TRUE(ListHolds(building_->Garrison().Officers(), child_));
    // rnd(5) - 20 / 2 + 95.
    EXPECT_GE(child_->GetLoyalty(), 85);
    // rnd(5) gives 0 to 4, so the loyalty runs from 0 - 10 + 95 = 85 to 4 - 10 + 95 = 89.
    EXPECT_LE(child_->GetLoyalty(), 89);
}

// The parent serves in the field, but the child goes to the garrison of that unit's home and not
// into the unit itself.
TEST_F(Placement, FieldUnitGivesWayToItsHomesGarrison) {
    CUnitData* field = world_.AddUnit(0, force_, nullptr, 1000, 9, 9);
    field->SetHome(building_);
    field->AddOfficer(parent_);
    EXPECT_EQ(child_->PlaceRegisteredPerson(false), kRegisteredPlaced);
    EXPECT_EQ(child_->GetLocation(), &building_->Garrison());
}

// Without an owner there is no force to serve, so the officer's status turns to free and he is
// entered in the garrison's list of free persons.
TEST_F(Placement, ServingPersonAtAnUnownedBuildingGoesFree) {
    CChiikiBuildingData* unowned = world_.AddBuilding(61, nullptr, -1, 12, 12, 0);
    unowned->Garrison().AddOfficer(parent_);
    EXPECT_EQ(child_->PlaceRegisteredPerson(false), kRegisteredPlaced);
    EXPECT_EQ(child_->GetStatus(), kStatusFree);
    EXPECT_TRUE(ListHolds(unowned->Garrison().FreePersons(), child_));
}

TEST_F(Placement, OnlyLivingRegisteredPersonsArePlaced) {
    // Person 0 is no registered person, and the child is refused once dead; both get
    // kRegisteredNotPlaced, which, unlike kRegisteredTryLater, does not ask for another try.
    EXPECT_EQ(ruler_->PlaceRegisteredPerson(false), kRegisteredNotPlaced);
    child_->SetStatus(kStatusDead);
    EXPECT_EQ(child_->PlaceRegisteredPerson(false), kRegisteredNotPlaced);
}

TEST_F(Placement, BeforeHisDebutHeWaitsUndiscovered) {
    // The current year is 200, so a debut in 210 is still ahead. He gets the location at once, but
    // the requested officer status gives way to undiscovered.
    child_->SetDebutYear(210);
    EXPECT_EQ(child_->PlaceRegisteredAt(building_, kStatusOfficer), 1);
    EXPECT_EQ(child_->GetStatus(), kStatusUndiscovered);
    EXPECT_EQ(child_->GetLocation(), &building_->Garrison());
    child_->SetDebutYear(190);
    // With the debut year past, a commander's status is still refused. The ruler, who is not
    // registered, is refused even as an officer.
    EXPECT_EQ(child_->PlaceRegisteredAt(building_, kStatusCommander), 0);
    EXPECT_EQ(ruler_->PlaceRegisteredAt(building_, kStatusOfficer), 0);
}

TEST_F(Placement, RetiringRegisteredRulerLeavesHisCityOwnerless) {
    CPersonData* registeredRuler = world_.AddPerson(702, kStatusRuler);
    CForceData* realm = world_.AddForce(3, registeredRuler);
    // static_cast checks nothing, so the number passed to AddBuilding must be one that creates a
    // city.
    CCityData* city = static_cast<CCityData*>(world_.AddBuilding(4, realm, -1, 14, 14, 0));
    realm->AddCity(city);
    city->Garrison().AddOfficer(registeredRuler);
    // The return value is a status. The child's and the ordinary ruler's are the ones they already
    // had; only the registered ruler comes back as waiting.
    EXPECT_EQ(child_->RetireRegistered(), kStatusOfficer);
    EXPECT_EQ(ruler_->RetireRegistered(), kStatusRuler);  // not a registered slot
    EXPECT_EQ(registeredRuler->RetireRegistered(), kStatusWaiting);
    EXPECT_EQ(registeredRuler->GetLocation(), nullptr);
    // His realm has no one else to lead it, so it ends: the city loses its owner and the force
    // record is no longer valid.
    EXPECT_EQ(city->GetForce(), nullptr);
    EXPECT_FALSE(IsValidData(realm));
}

TEST_F(Placement, RetiringRulerLeavesHisGarrisonLedAndHisRealmsUnitsDetached) {
    CPersonData* registeredRuler = world_.AddPerson(702, kStatusRuler);
    CPersonData* officer = world_.AddPerson(703, kStatusOfficer);
    CForceData* realm = world_.AddForce(3, registeredRuler);
    CCityData* city = static_cast<CCityData*>(world_.AddBuilding(4, realm, -1, 14, 14, 0));
    CCityData* other = static_cast<CCityData*>(world_.AddBuilding(5, realm, -1, 20, 20, 0));
    realm->AddCity(city);
    realm->AddCity(other);
    CUnitData& garrison = city->Garrison();
    garrison.AddOfficer(registeredRuler);
    garrison.AddOfficer(officer);
    // The ruler is made leader explicitly, and the assertion below confirms it, so that the later
    // check proves the lead passed to the remaining officer.
    garrison.SetLeader(registeredRuler);
    // This unit has no officers and is tied to the realm by its force alone, so it shows that the
    // end of the realm reaches units the ruler was not in.
    CUnitData* field = world_.AddUnit(0, realm, nullptr, 1000, 9, 9);
    ASSERT_EQ(garrison.GetLeader(), registeredRuler);

    EXPECT_EQ(registeredRuler->RetireRegistered(), kStatusWaiting);
    EXPECT_FALSE(ListHolds(garrison.Officers(), registeredRuler));
    EXPECT_EQ(garrison.GetLeader(), officer);
    EXPECT_EQ(field->GetForce(), nullptr);
    EXPECT_EQ(other->GetForce(), nullptr);
    EXPECT_TRUE(realm->Units().empty());
}

TEST_F(Placement, RelinkedUnitsAreListedOnceAndLed) {
    CUnitData* field = world_.AddUnit(0, force_, nullptr, 1000, 9, 9);
    CPersonData* officer = world_.AddPerson(5, kStatusOfficer);
    field->AddOfficer(officer);
    RelinkUnitsToForces();
    // The unit was created for this force already, so relinking must not enter it a second time.
    EXPECT_EQ(std::count(force_->Units().begin(), force_->Units().end(), field), 1);
    EXPECT_EQ(field->GetLeader(), officer);
}

TEST_F(Placement, ForcesWithoutARulerGetASuccessor) {
    // The successor has to be in place before the ruler dies; the parent serves in the garrison
    // and can take over.
    building_->Garrison().AddOfficer(parent_);
    ruler_->SetStatus(kStatusDead);
    ReplaceLeadersOfAllForces();
    EXPECT_EQ(force_->GetRuler(), parent_);
    EXPECT_EQ(parent_->GetStatus(), kStatusRuler);
}

}  // namespace
