// A person goes free near a place, or dies when his realm is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

constexpr int kYear = 205;

bool ListHolds(const std::vector<CPersonData*>& list, const CPersonData* person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

// Three cities in a row, 0 and 1 of the realm, 2 unowned; a building
// outside every city; an officer in city 1's garrison.
class PersonFreedom : public ::testing::Test {
protected:
    // The cities stand on squares 0 to 2 and the lone building on square 4, with square 3 left
    // empty between them. Each city is set as its own city, while lone_ gets none, which is what
    // puts it outside every city. The officer's loyalty, index, flags, countdown and unit position
    // get values that differ from those expected after he goes free, so each reset is visible.
    PersonFreedom() : world_(5, 1) {
        GetGameState().currentDay = CGameState::DayOf(kYear, 1, 1);
        ruler_ = world_.AddPerson(0, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
        for (int x = 0; x < 3; ++x) {
            // The downcast holds only as long as AddBuilding creates a CCityData for these
            // arguments.
            auto* city = static_cast<CCityData*>(
                world_.AddBuilding(x, x < 2 ? force_ : nullptr, 0, x, 0, 100));
            city->SetCity(city);
            cities_.push_back(city);
        }
        InvalidateAllAdjacency();
        lone_ = world_.AddBuilding(60, nullptr, -1, 4, 0, 0);
        cities_[0]->Garrison().AddOfficer(ruler_);
        officer_ = world_.AddPerson(1, kStatusOfficer);
        cities_[1]->Garrison().AddOfficer(officer_);
        officer_->SetLoyalty(90);
        officer_->SetShakuiIndex(5);
        officer_->SetFlagMask(CPersonData::kFlagInTraining | CPersonData::kFlagUnitLeader, true);
        officer_->SetCountdown(3);
        officer_->SetUnitPosition(2);
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CPersonData* ruler_ = nullptr;
    CPersonData* officer_ = nullptr;
    CForceData* force_ = nullptr;
    std::vector<CCityData*> cities_;
    CChiikiBuildingData* lone_ = nullptr;
};

TEST_F(PersonFreedom, GoingFreeNearAPlaceLandsInANeighbourCityAsAFreePerson) {
    // The place itself is not where he lands: GoFreeNear picks a neighbour of it. Here that is the
    // city he already served in, so he moves from the officers to the free persons of the same
    // garrison and must not stay in both lists.
    officer_->GoFreeNear(cities_[0]);
    // City 0's only neighbour is city 1.
    CUnitData& garrison = cities_[1]->Garrison();
    EXPECT_EQ(officer_->GetStatus(), kStatusFree);
    EXPECT_EQ(officer_->GetLocation(), &garrison);
    EXPECT_TRUE(ListHolds(garrison.FreePersons(), officer_));
    EXPECT_FALSE(ListHolds(garrison.Officers(), officer_));
    EXPECT_EQ(officer_->GetReleasePlace(), nullptr);
    EXPECT_EQ(officer_->GetStatusYear(), kYear);
    EXPECT_EQ(officer_->GetShakuiIndex(), -1);
    EXPECT_EQ(officer_->GetCountdown(), 0);
    EXPECT_EQ(officer_->GetUnitPosition(), 9);
    EXPECT_EQ(officer_->GetHomeForce(), nullptr);
    EXPECT_EQ(officer_->GetFlags() & (CPersonData::kFlagInTraining | CPersonData::kFlagUnitLeader),
              0u);
    EXPECT_NE(officer_->GetFlags() & CPersonData::kFlagActed, 0u);
    // A loyalty of 90 toward the realm he left drops to 45; the test with a loyalty of 30 shows
    // that a low value is not lowered further.
    EXPECT_EQ(officer_->GetLoyaltyTo(force_), 45);
}

TEST_F(PersonFreedom, WithoutAPlaceHeGoesNextToTheCityHisUnitStandsIn) {
    // City 1's neighbours are 0 and 2: he lands in one of them.
    officer_->SetReleasePlace(nullptr);
    // With neither an argument nor a release place, the search starts from the city where his unit
    // stands. Two neighbours qualify, so the checks accept either one.
    ASSERT_EQ(officer_->BecomeFree(nullptr, true), 1);
    const CUnitData* location = officer_->GetLocation();
    EXPECT_TRUE(location == &cities_[0]->Garrison() || location == &cities_[2]->Garrison());
    EXPECT_TRUE(ListHolds(officer_->GetLocation()->FreePersons(), officer_));
}

TEST_F(PersonFreedom, AGivenPlaceIsTakenAsItIsAndALowLoyaltyStays) {
    officer_->SetLoyalty(30);
    // A place passed to BecomeFree is used directly, even one outside every city, unlike the place
    // given to GoFreeNear.
    ASSERT_EQ(officer_->BecomeFree(lone_, true), 1);
    EXPECT_EQ(officer_->GetLocation(), &lone_->Garrison());
    EXPECT_TRUE(ListHolds(lone_->Garrison().FreePersons(), officer_));
    EXPECT_EQ(officer_->GetLoyaltyTo(force_), 30);
}

TEST_F(PersonFreedom, WithNoNeighbourCityHeStillLandsInSomeCity) {
    // The lone building lies in no city: he goes to a city drawn at random.
    officer_->SetReleasePlace(lone_);
    ASSERT_EQ(officer_->BecomeFree(nullptr, true), 1);
    EXPECT_EQ(officer_->GetStatus(), kStatusFree);
    EXPECT_FALSE(ListHolds(cities_[1]->Garrison().Officers(), officer_));
    ASSERT_NE(officer_->GetLocation(), nullptr);
    EXPECT_TRUE(ListHolds(officer_->GetLocation()->FreePersons(), officer_));
}

TEST(PersonFreedomNowhere, InAWorldWithoutABuildingHeStaysWhereHeIsListed) {
    fixtures::SmallWorld world(5, 1);
    CPersonData* ruler = world.AddPerson(0, kStatusRuler);
    CForceData* force = world.AddForce(0, ruler);
    CUnitData* unit = world.AddUnit(0, force, ruler, 100, 3, 0);
    CPersonData* officer = world.AddPerson(1, kStatusOfficer);
    unit->AddOfficer(officer);
    // With nowhere to go the call returns 0 and must change nothing. Taking him off the unit's
    // list before a place is found would leave him listed nowhere.
    EXPECT_EQ(officer->BecomeFree(nullptr, true), 0);
    EXPECT_EQ(officer->GetStatus(), kStatusOfficer);
    EXPECT_TRUE(ListHolds(unit->Officers(), officer));

    CPersonData* wanderer = world.AddPerson(2, kStatusFree);
    ASSERT_EQ(wanderer->Capture(unit, false), 1);
    // The same holds for a captive: a release that finds no place returns 0, and he keeps his
    // captive status, his location and his entry in the unit's list.
    EXPECT_EQ(wanderer->ReleaseCaptive(nullptr), 0);
    EXPECT_EQ(wanderer->GetStatus(), kStatusCaptive);
    EXPECT_EQ(wanderer->GetLocation(), unit);
    EXPECT_TRUE(ListHolds(unit->Captives(), wanderer));
}

TEST_F(PersonFreedom, APersonOfAHiddenRealmDiesInsteadAndIsNotAnnounced) {
    force_->SetInfoHidden(true);
    // The call still returns 1, since the person was dealt with, but the place passed in is not
    // used: he leaves the garrison's officers and never enters city 2's free persons.
    ASSERT_EQ(officer_->BecomeFree(cities_[2], true), 1);
    EXPECT_EQ(officer_->GetStatus(), kStatusDead);
    EXPECT_FALSE(ListHolds(cities_[1]->Garrison().Officers(), officer_));
    EXPECT_TRUE(cities_[2]->Garrison().FreePersons().empty());
    EXPECT_TRUE(recorder_.calls.empty());
}

// A captive of realm B, held by B's unit standing on city 2.
class CaptiveRelease : public PersonFreedom {
protected:
    // The base constructor has already run, so the cities exist. The unit stands on square 2, the
    // square of city 2, and the captor's realm owns no building, which several tests below depend
    // on.
    CaptiveRelease() {
        captor_ = world_.AddForce(1, world_.AddPerson(5, kStatusRuler));
        holder_ = world_.AddUnit(0, captor_, captor_->GetRuler(), 100, 2, 0);
    }

    CForceData* captor_ = nullptr;
    CUnitData* holder_ = nullptr;
};

TEST_F(CaptiveRelease, HeTravelsHomeAsAOnePersonPartyToTheNearestOwnBuilding) {
    ASSERT_EQ(officer_->Capture(holder_, true), 1);
    // Null as the force means his own realm. From square 2 its city 1 is one step away and city 0
    // two, so city 1 becomes the destination.
    ASSERT_EQ(officer_->ReleaseCaptive(nullptr), 1);
    EXPECT_FALSE(ListHolds(holder_->Captives(), officer_));
    EXPECT_EQ(officer_->GetStatus(), kStatusOfficer);
    EXPECT_EQ(officer_->GetHomeForce(), nullptr);
    CUnitData* party = officer_->GetLocation();
    ASSERT_NE(party, nullptr);
    ASSERT_NE(party, holder_);
    EXPECT_EQ(party->Officers(), std::vector<CPersonData*>{officer_});
    // The party is a unit of his own realm on a mission, with him as its only officer and no
    // soldiers.
    EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(party->GetForce(), force_);
    EXPECT_EQ(party->GetHomeBuilding(), cities_[1]);
    EXPECT_EQ(party->GetSoldiers(), 0);
}

TEST_F(CaptiveRelease, ACapturedRulerRulesAgain) {
    ASSERT_EQ(ruler_->Capture(holder_, true), 1);
    // Naming his own realm leads home just as null does. He also heads for city 1, the nearest,
    // and not back to city 0, where he was stationed before.
    ASSERT_EQ(ruler_->ReleaseCaptive(force_), 1);
    EXPECT_EQ(ruler_->GetStatus(), kStatusRuler);
    EXPECT_FALSE(ruler_->IsCapturedRuler());
    EXPECT_EQ(ruler_->GetLocation()->GetHomeBuilding(), cities_[1]);
}

TEST_F(CaptiveRelease, WithoutABuildingOfHisRealmHeGoesFreeNearWhereHeWasHeld) {
    // The captor's realm has no building: he goes free next to city 2.
    ASSERT_EQ(officer_->Capture(holder_, true), 1);
    // The force passed in decides where he may go. His own realm still owns cities 0 and 1, but
    // the captor owns nothing, so no journey starts. City 2's only neighbour is city 1, which
    // makes the landing place certain.
    ASSERT_EQ(officer_->ReleaseCaptive(captor_), 1);
    EXPECT_EQ(officer_->GetStatus(), kStatusFree);
    EXPECT_EQ(officer_->GetLocation(), &cities_[1]->Garrison());
    EXPECT_TRUE(ListHolds(cities_[1]->Garrison().FreePersons(), officer_));
}

TEST_F(CaptiveRelease, ACaptiveWithoutAHomeHeldOnOpenGroundGoesFreeInSomeCity) {
    // Square 3 has no building, so there is no city to search around, and without a home realm
    // there is no building to travel to. What remains is some city, so the checks follow his
    // location and do not name one.
    CUnitData* field = world_.AddUnit(1, captor_, nullptr, 100, 3, 0);
    CPersonData* wanderer = world_.AddPerson(7, kStatusFree);
    ASSERT_EQ(wanderer->Capture(field, false), 1);
    ASSERT_EQ(wanderer->GetHomeForce(), nullptr);
    ASSERT_EQ(wanderer->ReleaseCaptive(nullptr), 1);
    EXPECT_FALSE(ListHolds(field->Captives(), wanderer));
    EXPECT_EQ(wanderer->GetStatus(), kStatusFree);
    ASSERT_NE(wanderer->GetLocation(), nullptr);
    EXPECT_TRUE(ListHolds(wanderer->GetLocation()->FreePersons(), wanderer));
}

TEST_F(CaptiveRelease, WhetherHeDiesGoingFreeIsDecidedByHisOwnRealm) {
    struct Case {
        bool captorHidden;
        bool ownHidden;
        int status;
    };
    for (const Case& c : {Case{true, false, kStatusFree}, Case{false, true, kStatusDead}}) {
        SCOPED_TRACE(c.captorHidden ? "hidden captor" : "hidden own realm");
        // Both flags are set in each round, because the first round leaves the captor hidden.
        captor_->SetInfoHidden(c.captorHidden);
        force_->SetInfoHidden(c.ownHidden);
        // Puts him back into service for the second round: the first one ends with him free and
        // his loyalty cut to 45.
        officer_->SetStatus(kStatusOfficer);
        cities_[1]->Garrison().AddOfficer(officer_);
        officer_->SetLoyalty(90);
        ASSERT_EQ(officer_->Capture(holder_, true), 1);
        // The captor has no building, so both rounds take the path of going free, where the hidden
        // flag of his own realm decides between freedom and death.
        ASSERT_EQ(officer_->ReleaseCaptive(captor_), 1);
        EXPECT_EQ(officer_->GetStatus(), c.status);
        EXPECT_FALSE(ListHolds(holder_->Captives(), officer_));
        if (c.status == kStatusFree) {
            // He left his realm serving it.
            EXPECT_EQ(officer_->GetLoyaltyTo(force_), 45);
            EXPECT_TRUE(ListHolds(officer_->GetLocation()->FreePersons(), officer_));
            // Comes after the list check, which needs his location, and takes him off the free
            // persons so that the next round can enlist him in city 1 again.
            officer_->RemoveFromLocation();
        }
    }
}

TEST_F(PersonFreedom, AServingPersonLetGoWithoutAForceTravelsToAnotherPlaceOfHisOwn) {
    // He was never captured, yet the call works from where he serves. City 1 is his realm's
    // building but he already stands there, so the party heads for city 0.
    ASSERT_EQ(officer_->ReleaseCaptive(nullptr), 1);
    EXPECT_EQ(officer_->GetStatus(), kStatusOfficer);
    EXPECT_FALSE(ListHolds(cities_[1]->Garrison().Officers(), officer_));
    CUnitData* party = officer_->GetLocation();
    ASSERT_NE(party, nullptr);
    EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(party->GetForce(), force_);
    EXPECT_EQ(party->GetHomeBuilding(), cities_[0]);
}

}  // namespace
