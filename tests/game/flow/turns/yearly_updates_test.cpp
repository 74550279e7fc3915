/*
 * Checks where DebutWaitingPersons sends a person whose year has come. A parent decides first, by
 * serving, being free or being captive; without one, the oldest ruling relative of the same bond
 * group takes the child in, then the place of the oldest other relative counts, and last the
 * child's own place. The child is either made an officer or left undiscovered, and the tests read
 * status, location and loyalty to tell which. No seeding is needed, as the expected results leave
 * nothing to chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/flow/turns/world_updates.h"
#include "game/world/records/record_lookup.h"
#include "tests/game/flow/world_update_scene.h"

namespace {

using flowtest::WorldUpdateScene;

// The child starts in city 5, which nobody owns, while the realm sits in city 0. Joining the realm
// therefore shows as a change of place.
class DebutUpdates : public WorldUpdateScene {
protected:
    DebutUpdates() {
        realm_ = Realm(0, 0);
        home_ = City(0, realm_);
        Station(GetPersonData(0), home_);
        elsewhere_ = City(5, nullptr);
    }

    // A waiting person listed in the building, due this year, child of the
    // parent (person number, -1 none).
    CPersonData* Waiting(int n, int parent, CChiikiBuildingData* building) {
        CPersonData* person = Person(n, kStatusWaiting, 15);
        person->SetParentNumber(parent);
        person->SetDebutYear(GetGameState().GetYear());
        person->SetLocation(&building->Garrison());
        return person;
    }

    CForceData* realm_ = nullptr;
    CCityData* home_ = nullptr;
    CCityData* elsewhere_ = nullptr;
};

// The child leaves city 5 for the garrison where the parent serves. The news names the child, the
// ruler and the parent, in that order.
TEST_F(DebutUpdates, AServingParentsChildJoinsHisGarrisonAndThePlayerHearsOfIt) {
    realm_->SetPlayerControlled(true);
    CPersonData* parent = Person(10, kStatusOfficer, 50);
    Station(parent, home_);
    CPersonData* child = Waiting(11, 10, elsewhere_);
    // Set after Waiting, which leaves the affinity at 0. The ruler's is 0 as well, so the distance
    // is 10 and the loyalty (50 - 10) / 2 + 75 = 95.
    child->SetAffinity(10);
    DebutWaitingPersons();
    EXPECT_EQ(child->GetStatus(), kStatusOfficer);
    EXPECT_TRUE(home_->Garrison().IsOfficer(child));
    EXPECT_EQ(child->GetStatusYear(), GetGameState().GetYear());
    EXPECT_EQ(messages_.Ids(), (std::vector<uint32_t>{6151, 6068, 6073}));
    const auto news = messages_.CallsOf("ShowNarration");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].records, (std::vector<const CGameData*>{child, GetPersonData(0), parent}));
    EXPECT_FALSE(map_.CallsStartingWith("blink").empty());
    // (50 - 10) / 2 + 75 toward his realm, 50 toward any other.
    EXPECT_EQ(child->GetLoyaltyTo(realm_), 95);
}

// The same debut with the realm left to the computer: the child still joins, but no text is shown.
TEST_F(DebutUpdates, AComputerParentsChildJoinsSilently) {
    CPersonData* parent = Person(10, kStatusOfficer, 50);
    Station(parent, home_);
    CPersonData* child = Waiting(11, 10, elsewhere_);
    DebutWaitingPersons();
    EXPECT_TRUE(home_->Garrison().IsOfficer(child));
    EXPECT_TRUE(messages_.calls.empty());
}

// A free parent serves nobody, so the child does not join the realm that owns the city. He follows
// the parent there as an unknown person, with the same loyalty of 50 to both realms.
TEST_F(DebutUpdates, AFreeParentsChildWaitsUndiscoveredWhereTheParentStays) {
    CPersonData* parent = Person(10, kStatusFree, 50);
    StayFree(parent, home_);
    CForceData* other = Realm(1, 1);
    CPersonData* child = Waiting(11, 10, elsewhere_);
    DebutWaitingPersons();
    EXPECT_EQ(child->GetStatus(), kStatusUndiscovered);
    EXPECT_EQ(child->GetLocation(), &home_->Garrison());
    const auto& unknown = home_->Garrison().UnknownPersons();
    EXPECT_NE(std::find(unknown.begin(), unknown.end(), child), unknown.end());
    EXPECT_EQ(child->GetLoyaltyTo(realm_), 50);
    EXPECT_EQ(child->GetLoyaltyTo(other), 50);
}

// The parent's home realm counts, not the captor's city he is held in. While that realm has no
// city the child is left untouched, so a later run can try again.
TEST_F(DebutUpdates, ACaptiveParentsRealmWithoutAPlaceLeavesTheChildWaiting) {
    CForceData* fallen = Realm(1, 1);
    CPersonData* parent = Person(10, kStatusCaptive, 50);
    parent->SetHomeForce(fallen);
    home_->Garrison().AddCaptive(parent);
    CPersonData* child = Waiting(11, 10, elsewhere_);
    DebutWaitingPersons();
    EXPECT_EQ(child->GetStatus(), kStatusWaiting);
    EXPECT_EQ(child->GetLocation(), &elsewhere_->Garrison());

    // Once the realm holds a place, the child joins it.
    CCityData* regained = City(9, fallen);
    Station(GetPersonData(1), regained);
    DebutWaitingPersons();
    EXPECT_TRUE(regained->Garrison().IsOfficer(child));
}

// Both rulers share the child's bond group, so age decides: the one of 60 is chosen over the one
// of 40.
TEST_F(DebutUpdates, WithoutAParentTheOldestRulingRelativeTakesHimIn) {
    CForceData* younger = Realm(1, 1);
    CCityData* youngerCity = City(2, younger);
    Station(GetPersonData(1), youngerCity);
    GetPersonData(0)->SetBirthYear(GetGameState().GetYear() - 60);
    GetPersonData(1)->SetBirthYear(GetGameState().GetYear() - 40);
    GetPersonData(0)->SetBondGroup(4);
    GetPersonData(1)->SetBondGroup(4);
    CPersonData* child = Waiting(11, -1, elsewhere_);
    child->SetBondGroup(4);
    DebutWaitingPersons();
    EXPECT_TRUE(home_->Garrison().IsOfficer(child));
}

// The ages are swapped between the cases, so neither record number nor status can explain the
// choice. Even when the oldest relative is an officer, the child does not join his realm but waits
// undiscovered in his city.
TEST_F(DebutUpdates, WithoutARulingRelativeHeWaitsWhereTheOldestRelativeStays) {
    struct Case {
        int firstAge;
        int secondAge;
        int expectedCity;
    };
    for (const Case c : {Case{60, 40, 2}, Case{40, 60, 3}}) {
        CPersonData* first = Person(20, kStatusFree, c.firstAge);
        StayFree(first, City(2, nullptr));
        CPersonData* second = Person(21, kStatusOfficer, c.secondAge);
        Station(second, City(3, realm_));
        // Created again for the second case, since the first run has already turned him into an
        // undiscovered person.
        CPersonData* child = Waiting(11, -1, elsewhere_);
        for (CPersonData* person : {first, second, child}) {
            person->SetBondGroup(7);
        }
        DebutWaitingPersons();
        EXPECT_EQ(child->GetStatus(), kStatusUndiscovered) << c.expectedCity;
        EXPECT_EQ(child->GetLocation(), &GetCityData(c.expectedCity)->Garrison()) << c.expectedCity;
    }
}

// With no parent and no bond group set, he stays where he is, but his waiting still ends.
TEST_F(DebutUpdates, WithNobodyHeWaitsUndiscoveredAtHisOwnPlace) {
    CPersonData* child = Waiting(11, -1, elsewhere_);
    DebutWaitingPersons();
    EXPECT_EQ(child->GetStatus(), kStatusUndiscovered);
    EXPECT_EQ(child->GetLocation(), &elsewhere_->Garrison());
}

// A serving parent is ready, so the child would join at once if nothing held him back.
TEST_F(DebutUpdates, APersonDueLaterOrInATutorialWaits) {
    CPersonData* parent = Person(10, kStatusOfficer, 50);
    Station(parent, home_);
    CPersonData* child = Waiting(11, 10, elsewhere_);
    child->SetDebutYear(GetGameState().GetYear() + 1);
    DebutWaitingPersons();
    EXPECT_EQ(child->GetStatus(), kStatusWaiting);
    // Now he is due, which leaves the tutorial as the sole reason for him to wait.
    child->SetDebutYear(GetGameState().GetYear());
    GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
    DebutWaitingPersons();
    EXPECT_EQ(child->GetStatus(), kStatusWaiting);
}

}  // namespace
