// The persons of a beaten unit: officers captured or escaping home, captives
// going back to their side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::SmallWorld;

class UnitDefeatPersons : public ::testing::Test {
protected:
    // Two hostile forces hold one building each, neither of them a city. Blue's unit, with two
    // officers, is on its way to attack red's building, and red's unit stands nearby as the
    // victor. Tests that need a refuge, a third force or captives add them on top of this.
    void SetUp() override {
        // Parties are set up in whichever unit record is free.
        for (int i = 0; i < kUnitCount; ++i) {
            GetUnitData(i)->SetIndex(i);
        }
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler, 70));
        red_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler, 70));
        SmallWorld::SetRelation(blue_, red_, 10);
        home_ = world_.AddBuilding(51, blue_, 3, 2, 2, 500);
        redHome_ = world_.AddBuilding(52, red_, 3, 17, 2, 500);
        leader_ = world_.AddPerson(10, kStatusOfficer, 60);
        unit_ = world_.AddUnit(0, blue_, leader_, 5000, 8, 12);
        unit_->SetHome(home_);
        unit_->SetOrderType(CUnitData::kCommandAttack, true);
        unit_->SetOrderTargetId(redHome_->GetTypedId());
        second_ = world_.AddPerson(12, kStatusOfficer, 40);
        unit_->AddOfficer(second_);
        victor_ = world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer, 60), 5000, 10, 12);
    }

    // The party that left with the persons, or null.
    static CUnitData* PartyOf(const CPersonData* person) {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            // The mission flag is needed as well as the officer, since he may still be listed in
            // his old army, which is no party. Empty records are passed over before their lists
            // are read.
            if (IsValidData(unit) && unit->IsOfficer(person) &&
                (unit->GetFlags() & CUnitData::kFlagMission) != 0) {
                return unit;
            }
        }
        return nullptr;
    }

    // Every unit record in use, so that no party can be set up.
    static void UseEveryUnitRecord() {
        for (int i = 0; i < kUnitCount; ++i) {
            if (GetUnitData(i)->IsEmpty()) {
                // Setting the state is enough to make the record count as taken; it gets no force
                // and no officers.
                GetUnitData(i)->SetState(kUnitNormal);
            }
        }
    }

    // The person is not yet held by anyone; the caller adds him to a unit. The home force given
    // here decides which side he later returns to, and null makes him a captive of no side.
    CPersonData* Captive(int n, CForceData* homeForce) {
        CPersonData* person = world_.AddPerson(n, kStatusCaptive);
        person->SetHomeForce(homeForce);
        return person;
    }

    SmallWorld world_;
    CForceData* blue_ = nullptr;
    CForceData* red_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingData* redHome_ = nullptr;
    CPersonData* leader_ = nullptr;
    CPersonData* second_ = nullptr;
    CUnitData* unit_ = nullptr;
    CUnitData* victor_ = nullptr;
};

// Both officers leave together in one party under order 37, bound for the unit's home. The red
// unit is close by but was not named as victor, so it must hold no captives.
TEST_F(UnitDefeatPersons, WithoutAVictorNobodyIsCapturedAndAllTravelHome) {
    unit_->ResolveOfficersOnDefeat(nullptr);
    EXPECT_TRUE(unit_->Officers().empty());
    CUnitData* party = PartyOf(leader_);
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(party->IsOfficer(second_));
    EXPECT_EQ(party->GetHome(), home_);
    EXPECT_EQ(party->GetOrderType(), 37);
    EXPECT_EQ(party->GetOrderTargetId(), home_->GetTypedId());
    EXPECT_FALSE(victor_->HasCaptives());
}

// Blue still has its building, but that is not a city and does not save the officers from a
// victor. Each becomes a captive who remembers blue as his home force, and no party sets out.
TEST_F(UnitDefeatPersons, WithNoCityToFleeToEveryOfficerIsCaptured) {
    fixtures::WorldRecorder recorder;
    blue_->SetPlayerControlled(true);
    SmallWorld::MakePlayerForce(blue_);
    unit_->ResolveOfficersOnDefeat(victor_);
    EXPECT_TRUE(unit_->Officers().empty());
    // The order is part of the check: the second officer is taken first and the leader last.
    EXPECT_EQ(victor_->Captives(), (std::vector<CPersonData*>{second_, leader_}));
    EXPECT_EQ(leader_->GetStatus(), kStatusCaptive);
    EXPECT_EQ(leader_->GetHomeForce(), blue_);
    EXPECT_EQ(PartyOf(leader_), nullptr);
    const std::vector<uint32_t> ids = recorder.Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 9815u);
}

// A victor is named, but it has no officer to take prisoners, so the outcome is the same as
// without one: both officers leave in one party.
TEST_F(UnitDefeatPersons, AGarrisonWithoutOfficersCapturesNobody) {
    CUnitData& garrison = redHome_->Garrison();
    ASSERT_TRUE(garrison.Officers().empty());
    unit_->ResolveOfficersOnDefeat(&garrison);
    EXPECT_FALSE(garrison.HasCaptives());
    ASSERT_NE(PartyOf(leader_), nullptr);
    EXPECT_TRUE(PartyOf(leader_)->IsOfficer(second_));
}

// Here the usual victor is the beaten side and loses its captives. They become officers again and
// travel in one party for each home force, each to that force's own building.
TEST_F(UnitDefeatPersons, CaptivesTravelToTheirSidesNearestPlaceByHomeForce) {
    CPersonData* blueCaptive = Captive(20, blue_);
    CPersonData* redCaptive = Captive(21, red_);
    CPersonData* redToo = Captive(22, red_);
    // The blue captive is put between the two red ones, so the reds share a party only if grouping
    // looks through the whole list and not just at neighbours.
    for (CPersonData* person : {redCaptive, blueCaptive, redToo}) {
        victor_->AddCaptive(person);
    }
    victor_->ResolveCaptivesOnDefeat(unit_);
    EXPECT_FALSE(victor_->HasCaptives());
    CUnitData* redParty = PartyOf(redCaptive);
    ASSERT_NE(redParty, nullptr);
    EXPECT_TRUE(redParty->IsOfficer(redToo));
    EXPECT_EQ(redParty->GetForce(), red_);
    EXPECT_EQ(redParty->GetOrderTargetId(), redHome_->GetTypedId());
    CUnitData* blueParty = PartyOf(blueCaptive);
    ASSERT_NE(blueParty, nullptr);
    EXPECT_NE(blueParty, redParty);
    EXPECT_EQ(blueParty->GetOrderTargetId(), home_->GetTypedId());
    EXPECT_EQ(blueCaptive->GetStatus(), kStatusOfficer);
}

// With no record left for a party, the captives are placed directly in the garrison of the
// building they would have travelled to. There are two groups, so the second shows that failing to
// form a party for the first does not end the walk.
TEST_F(UnitDefeatPersons, WithoutAFreeUnitRecordEachGroupJoinsItsDestinationAndTheWalkGoesOn) {
    CPersonData* blueCaptive = Captive(20, blue_);
    CPersonData* redCaptive = Captive(21, red_);
    victor_->AddCaptive(redCaptive);
    victor_->AddCaptive(blueCaptive);
    // Must come before the captives are resolved, and after the fixture's own units have taken
    // their records.
    UseEveryUnitRecord();
    victor_->ResolveCaptivesOnDefeat(unit_);
    EXPECT_FALSE(victor_->HasCaptives());
    EXPECT_TRUE(redHome_->Garrison().IsOfficer(redCaptive));
    EXPECT_TRUE(home_->Garrison().IsOfficer(blueCaptive));
}

// The building that holds him now belongs to his own side, so he need not travel. He becomes an
// officer of that very garrison, his home force is cleared, and no party is formed.
TEST_F(UnitDefeatPersons, ACaptiveRejoinsAGarrisonHisRulerRetook) {
    CPersonData* blueCaptive = Captive(20, blue_);
    CUnitData& garrison = redHome_->Garrison();
    garrison.AddCaptive(blueCaptive);
    // The garrison changes hands after the captive was added, so he is at that moment a prisoner
    // of his own force.
    redHome_->SetGarrisonForce(blue_);
    unit_->SetOrderType(-1, true);
    garrison.ResolveCaptivesOnDefeat(unit_);
    EXPECT_TRUE(garrison.IsOfficer(blueCaptive));
    EXPECT_EQ(blueCaptive->GetStatus(), kStatusOfficer);
    EXPECT_EQ(blueCaptive->GetHomeForce(), nullptr);
    EXPECT_EQ(PartyOf(blueCaptive), nullptr);
}

// The captive without a side stands first in the list, so the red one behind him also shows that
// the walk goes on after someone is set free.
TEST_F(UnitDefeatPersons, ACaptiveWithoutHomeForceAndNoNeighbourCityStillGoesFree) {
    // No city lies next to the place: he goes free in some other place.
    CPersonData* loner = Captive(20, nullptr);
    CPersonData* redCaptive = Captive(21, red_);
    CUnitData& garrison = home_->Garrison();
    garrison.AddCaptive(loner);
    garrison.AddCaptive(redCaptive);
    garrison.ResolveCaptivesOnDefeat(unit_);
    EXPECT_TRUE(garrison.Captives().empty());
    EXPECT_EQ(loner->GetStatus(), kStatusFree);
    ASSERT_NE(loner->GetLocation(), nullptr);
    // His status, his location and that place's list of free persons have to agree; a person with
    // a location that does not list him could not be found there.
    const std::vector<CPersonData*>& free = loner->GetLocation()->FreePersons();
    EXPECT_NE(std::find(free.begin(), free.end(), loner), free.end());
    ASSERT_NE(PartyOf(redCaptive), nullptr);
}

// Green holds no building to return to, and the unit holding him stands on none where he could be
// set free. He therefore stays in the list, still a captive with green as his home force.
TEST_F(UnitDefeatPersons, ACaptiveOfASideWithoutPlacesHeldInTheOpenStaysACaptive) {
    CForceData* green = world_.AddForce(2, world_.AddPerson(2, kStatusRuler, 70));
    CPersonData* greenCaptive = Captive(20, green);
    CPersonData* redCaptive = Captive(21, red_);
    // Green's captive goes in first: the walk has to step past someone who stays before it reaches
    // the red captive, who leaves.
    victor_->AddCaptive(greenCaptive);
    victor_->AddCaptive(redCaptive);
    ASSERT_EQ(victor_->GetCurrentBuilding(), nullptr);
    victor_->ResolveCaptivesOnDefeat(unit_);
    EXPECT_EQ(victor_->Captives(), (std::vector<CPersonData*>{greenCaptive}));
    EXPECT_EQ(greenCaptive->GetStatus(), kStatusCaptive);
    EXPECT_EQ(greenCaptive->GetHomeForce(), green);
    ASSERT_NE(PartyOf(redCaptive), nullptr);
}

// Green has no place of its own and the unit stands at no building, but the fixture's two
// buildings exist. The officer can therefore be set free somewhere, and nothing is reported.
TEST_F(UnitDefeatPersons, OfficersOfAUnitInTheOpenGoFreeInSomeCityWhenNoneIsNear) {
    fixtures::DiagnosticRecorder diagnostics;
    CForceData* green = world_.AddForce(2, world_.AddPerson(2, kStatusRuler, 70));
    CPersonData* officer = world_.AddPerson(30, kStatusOfficer, 40);
    CUnitData* unit = world_.AddUnit(2, green, officer, 1000, 15, 15);
    ASSERT_EQ(unit->GetCurrentBuilding(), nullptr);
    unit->ResolveMissionUnit(false, nullptr, nullptr);
    EXPECT_FALSE(unit->IsOfficer(officer));
    EXPECT_EQ(officer->GetStatus(), kStatusFree);
    EXPECT_TRUE(diagnostics.seen.empty());
}

// Built without the fixture, whose buildings would offer the officer a place. With nowhere to put
// him he must not be dropped: he stays listed in the unit with his status unchanged, and exactly
// one warning is recorded.
TEST(UnitDefeatPersonsNowhere, OfficersOfAUnitInAWorldWithoutBuildingsStayListedAndItIsReported) {
    fixtures::SmallWorld world(20, 20);
    fixtures::DiagnosticRecorder diagnostics;
    CForceData* green = world.AddForce(2, world.AddPerson(2, kStatusRuler, 70));
    CPersonData* officer = world.AddPerson(30, kStatusOfficer, 40);
    CUnitData* unit = world.AddUnit(2, green, officer, 1000, 15, 15);
    unit->ResolveMissionUnit(false, nullptr, nullptr);
    EXPECT_TRUE(unit->IsOfficer(officer));
    EXPECT_EQ(officer->GetStatus(), kStatusOfficer);
    ASSERT_EQ(diagnostics.seen.size(), 1u);
    EXPECT_EQ(diagnostics.seen[0].severity, platform::Severity::kWarning);
}

// Blue loses its first building to red and keeps only the refuge, so that becomes the unit's new
// home. The red unit's home is still red's, and the same call must leave it as it is.
TEST_F(UnitDefeatPersons, AUnitWhoseHomeFellTakesItsForcesNearestPlace) {
    CChiikiBuildingData* refuge = world_.AddBuilding(53, blue_, 3, 2, 17, 500);
    home_->SetGarrisonForce(red_);
    victor_->SetHome(redHome_);
    RehomeUnitsWithLostBase();
    EXPECT_EQ(unit_->GetHome(), refuge);
    EXPECT_EQ(victor_->GetHome(), redHome_);
}

// First the unit's home belongs to red while its order 51 targets a blue building, which becomes
// its home. Then that building falls too, blue has no place left, and the home is kept although it
// is now red's.
TEST_F(UnitDefeatPersons, ATransportTakesItsOwnTargetAsHomeAndAUnitWithoutPlacesKeepsItsHome) {
    unit_->SetOrderType(51, true);
    unit_->SetOrderTargetId(home_->GetTypedId());
    CChiikiBuildingData* lost = world_.AddBuilding(53, red_, 3, 2, 17, 500);
    unit_->SetHome(lost);
    unit_->RehomeUnit();
    EXPECT_EQ(unit_->GetHome(), home_);

    home_->SetGarrisonForce(red_);
    unit_->SetOrderType(CUnitData::kCommandAttack, true);
    // Site and training flag are set so that their clearing can be seen: rehoming drops both even
    // when no new home is found.
    unit_->SetSiteObject(victor_);
    leader_->SetFlagMask(CPersonData::kFlagInTraining, true);
    unit_->RehomeUnit();
    EXPECT_EQ(unit_->GetHome(), home_);
    EXPECT_EQ(unit_->GetSiteObject(), nullptr);
    EXPECT_EQ(leader_->GetFlags() & CPersonData::kFlagInTraining, 0u);
}

// Two neighbouring cities of a force and a second force that holds no place,
// whose unit stands in the open.
class UnitInTheOpen : public ::testing::Test {
protected:
    // The map is one row of six cells. The cities stand side by side at 0 and 1, and the unit at 4
    // is clear of both, so it is in no building.
    UnitInTheOpen() : world_(6, 1) {
        owner_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        for (int x = 0; x < 2; ++x) {
            // The cast relies on records 0 and 1 being city records, as AddBuilding hands back the
            // general building type.
            auto* city = static_cast<CCityData*>(world_.AddBuilding(x, owner_, 0, x, 0, 100));
            city->SetCity(city);
            cities_.push_back(city);
        }
        // Must follow the placing of the cities, so that neighbours are worked out from where they
        // now stand.
        InvalidateAllAdjacency();
        homeless_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        officer_ = world_.AddPerson(10, kStatusOfficer);
        unit_ = world_.AddUnit(0, homeless_, officer_, 1000, 4, 0);
    }

    SmallWorld world_;
    CForceData* owner_ = nullptr;
    CForceData* homeless_ = nullptr;
    std::vector<CCityData*> cities_;
    CPersonData* officer_ = nullptr;
    CUnitData* unit_ = nullptr;
};

TEST_F(UnitInTheOpen, OfficersOfAForceWithoutPlacesGoFreeNearTheUnitsHome) {
    // The home belongs to another force and so is no refuge; it only marks where the search
    // begins. The officer ends in the city next to it, not in the home itself.
    unit_->SetHome(cities_[0]);
    ASSERT_EQ(unit_->GetCurrentBuilding(), nullptr);
    unit_->ResolveMissionUnit(false, nullptr, nullptr);
    EXPECT_TRUE(unit_->Officers().empty());
    EXPECT_EQ(officer_->GetStatus(), kStatusFree);
    // City 0's only neighbour is city 1.
    EXPECT_EQ(officer_->GetLocation(), &cities_[1]->Garrison());
}

}  // namespace
