/*
 * Checks two world updates on hand-built scenes: free persons founding a force, and garrison
 * officers rebelling. The founding tests place free persons with chosen keys, ambitions and
 * affinities in a vacant city or its neighbour, call FoundFreePersonsForce and look at who rules
 * afterwards. The rebellion tests rebuild the world, seed the random generator and peek at the
 * coming draw before they call RunGarrisonRebellions, so the outcome is known beforehand. Both
 * groups try 49 and 50 realms, the two sides of the limit on forces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/turns/world_updates.h"
#include "game/world/records/record_lookup.h"
#include "tests/game/flow/world_update_scene.h"

namespace {

using flowtest::WorldUpdateScene;

constexpr int kOfficer = kStatusOfficer;

// Starts with city 0 vacant and city 1 held by realm 0, whose ruler is stationed there. Tests that
// need another world build it themselves and must then set these pointers anew.
class FoundingUpdates : public WorldUpdateScene {
protected:
    FoundingUpdates() {
        vacant_ = City(0, nullptr);
        owner_ = Realm(0, 0);
        held_ = City(1, owner_);
        Station(GetPersonData(0), held_);
    }

    // A free person staying in the city, with the key, ambition and
    // affinity.
    CPersonData* Wanderer(int n, CCityData* city, int key, int ambition, int affinity = 0) {
        CPersonData* person = Person(n, kStatusFree);
        person->SetKey(key);
        person->SetAmbition(ambition);
        person->SetAffinity(affinity);
        StayFree(person, city);
        return person;
    }

    static CPersonData* RulerOfCity(const CCityData* city) {
        CForceData* top = city->GetTopForce();
        // A city without a valid force gives null, so a test can compare the result with the
        // founder without checking first whether anything was founded.
        return IsValidData(top) ? top->GetRuler() : nullptr;
    }

    CCityData* vacant_ = nullptr;
    CForceData* owner_ = nullptr;
    CCityData* held_ = nullptr;
};

TEST_F(FoundingUpdates, AFounderKeyLeadsWhateverTheAmbitions) {
    CPersonData* second = Wanderer(10, vacant_, 5, 20);
    // Person 11 has key 32 but no ambition, and stands behind person 10 in the table. Neither
    // ambition nor table order can explain his lead, only the key.
    CPersonData* first = Wanderer(11, vacant_, 32, 0);
    CPersonData* follower = Wanderer(12, vacant_, -1, 3);
    FoundFreePersonsForce();
    ASSERT_EQ(RulerOfCity(vacant_), first);
    EXPECT_EQ(first->GetStatus(), kStatusRuler);
    for (CPersonData* person : {second, follower}) {
        EXPECT_TRUE(person->IsServing()) << person->GetIndex();
        EXPECT_EQ(person->GetLocation(), &vacant_->Garrison()) << person->GetIndex();
    }
}

TEST_F(FoundingUpdates, EqualFounderValuesKeepTableOrder) {
    CPersonData* earlier = Wanderer(10, vacant_, -1, 12);
    Wanderer(11, vacant_, -1, 12);
    // Needed to reach two followers: whichever of the equal pair founds the force, the other one
    // and this person join him.
    Wanderer(12, vacant_, -1, 0);
    FoundFreePersonsForce();
    EXPECT_EQ(RulerOfCity(vacant_), earlier);
}

TEST_F(FoundingUpdates, TwoFollowersWithinReachAreNeededEvenFromNeighbouringCities) {
    struct Case {
        int secondAffinity;
        bool founded;
    };
    // The founder's affinity is 0. The first follower, at 5, is within reach in both cases; the
    // second is within reach at 10 but not at 20, which leaves one follower too few.
    for (const Case c : {Case{20, false}, Case{10, true}}) {
        fixtures::SmallWorld fresh(20, 3);
        NumberUnitRecords();
        StartCalendar();
        vacant_ = City(0, nullptr);
        owner_ = Realm(0, 0);
        held_ = City(1, owner_);
        Station(GetPersonData(0), held_);
        CPersonData* founder = Wanderer(10, vacant_, -1, 12);
        CPersonData* near = Wanderer(11, held_, -1, 0, 5);
        CPersonData* far = Wanderer(12, held_, -1, 0, c.secondAffinity);
        FoundFreePersonsForce();
        EXPECT_EQ(RulerOfCity(vacant_) == founder, c.founded) << c.secondAffinity;
        for (CPersonData* follower : {near, far}) {
            // A refused founding must leave even the follower within reach free; nobody joins
            // halfway.
            EXPECT_EQ(follower->GetStatus() == kStatusFree, !c.founded)
                << c.secondAffinity << " " << follower->GetIndex();
        }
    }
}

TEST_F(FoundingUpdates, AForceIsFoundedOnlyWhileASlotIsFree) {
    struct Case {
        int forces;
        bool founded;
    };
    for (const Case c : {Case{49, true}, Case{50, false}}) {
        fixtures::SmallWorld fresh(20, 3);
        NumberUnitRecords();
        StartCalendar();
        vacant_ = City(0, nullptr);
        for (int i = 0; i < c.forces; ++i) {
            // The rulers are persons 100 and up, clear of the wanderers 10 to 12.
            Realm(i, 100 + i);
        }
        CPersonData* founder = Wanderer(10, vacant_, 32, 0);
        Wanderer(11, vacant_, -1, 0);
        Wanderer(12, vacant_, -1, 0);
        FoundFreePersonsForce();
        EXPECT_EQ(RulerOfCity(vacant_) == founder, c.founded) << c.forces;
    }
}

TEST_F(FoundingUpdates, NothingIsFoundedInATutorialOrTheFirstMonth) {
    CPersonData* founder = Wanderer(10, vacant_, 32, 0);
    Wanderer(11, vacant_, -1, 0);
    Wanderer(12, vacant_, -1, 0);
    GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
    FoundFreePersonsForce();
    EXPECT_EQ(founder->GetStatus(), kStatusFree);
    GetScenarioInfo().scenarioKind = 0;
    // Day 29 since the start still lies in the first 30-day month. The same persons can be used
    // again because the tutorial check left them free.
    GetScenarioInfo().startDay = GetGameState().currentDay - 29;
    FoundFreePersonsForce();
    EXPECT_EQ(founder->GetStatus(), kStatusFree);
}

// Build has to come first in each test: Officer sets the loyalty toward realm_, and the buildings
// are created there too.
class RebellionUpdates : public WorldUpdateScene {
protected:
    // Realm 0 (ruler person 0 in city 0) holds city 1 and the camp of
    // building 60; `forces` realms exist in all.
    void Build(int forces = 1) {
        // Clears the tables for every call, so that a rebel of an earlier pass does not carry
        // over. Callers go on using the records after this object is gone.
        fixtures::SmallWorld fresh(20, 3);
        NumberUnitRecords();
        StartCalendar();
        realm_ = Realm(0, 0);
        for (int i = 1; i < forces; ++i) {
            Realm(i, 100 + i);
        }
        Station(GetPersonData(0), City(0, realm_));
        city_ = City(1, realm_);
        camp_ = world_.AddBuilding(60, realm_, 0, 8, 1, kGarrisonSoldiers);
        camp_->SetCity(city_);
    }

    // An officer of the building with the traits; loyalty toward his realm.
    CPersonData* Officer(int n, CChiikiBuildingData* building, int ambition, int honour,
                         int loyalty, bool leader = false) {
        CPersonData* person = Person(n, kOfficer);
        Station(person, building);
        person->SetAmbition(ambition);
        person->SetHonour(honour);
        person->SetLoyaltyTo(loyalty, realm_);
        if (leader) {
            building->Garrison().SetLeader(person);
        }
        return person;
    }

    CForceData* realm_ = nullptr;
    CCityData* city_ = nullptr;
    CChiikiBuildingData* camp_ = nullptr;
};

TEST_F(RebellionUpdates, AnOfficerRebelsWithTheChanceOfHisTraits) {
    // (ambition - honour) * 2 - loyalty + 69: 30 - 100 + 69 = -1 and
    // 30 - 50 + 69 = 49.
    struct Case {
        int loyalty;
        int chance;
    };
    for (const Case c : {Case{100, -1}, Case{50, 49}}) {
        bool sawRebel = false;
        for (int seed = 1; seed <= 12; ++seed) {
            Build();
            CPersonData* officer = Officer(10, camp_, 15, 0, c.loyalty);
            game_srand(seed);
            // Peeking leaves the generator where it is, so the update draws the same number. It
            // must come after the seeding and before the run. No draw is below -1, so the officer
            // with loyalty 100 stays whatever the seed.
            const bool rebels = PeekPercentDraw() < c.chance;
            sawRebel = sawRebel || rebels;
            RunGarrisonRebellions();
            EXPECT_EQ(officer->GetStatus() == kStatusFree, rebels)
                << "loyalty " << c.loyalty << " seed " << seed;
            EXPECT_EQ(officer->GetLinkWord(), 0);
        }
        // The seeds draw both sides of a 49 % chance.
        EXPECT_EQ(sawRebel, c.chance > 0) << c.loyalty;
    }
}

TEST_F(RebellionUpdates, ARebelOutsideACityGoesFreeAndOnlyAPlayerHearsOfIt) {
    for (bool player : {false, true}) {
        Build();
        realm_->SetPlayerControlled(player);
        CPersonData* rebel = Officer(10, camp_, 15, 0, 0, true);
        messages_.calls.clear();
        map_.calls.clear();
        game_srand(3);
        // The chance is 15 * 2 - 0 + 69 = 99. This confirms that seed 3 makes him rebel, so a
        // later failure points to the update and not to the draw.
        ASSERT_LT(PeekPercentDraw(), 99);
        RunGarrisonRebellions();
        EXPECT_EQ(rebel->GetStatus(), kStatusFree) << player;
        EXPECT_EQ(camp_->GetTopForce(), realm_) << player;
        const auto news = messages_.CallsOf("ShowNarration");
        // The emptiness check comes first because a computer realm may have no narration to index.
        const bool told = !news.empty() && news[0].id == 6067u;
        EXPECT_EQ(told, player);
        EXPECT_EQ(!map_.CallsStartingWith("blink").empty(), player);
    }
}

TEST_F(RebellionUpdates, ACityBreaksAwayUnderItsRebelLeaderWhileASlotIsFree) {
    struct Case {
        int forces;
        bool breaksAway;
    };
    for (const Case c : {Case{49, true}, Case{50, false}}) {
        Build(c.forces);
        CPersonData* rebel = Officer(10, city_, 15, 0, 0, true);
        // His chance is (0 - 15) * 2 - 100 + 69 = -61, so he cannot rebel himself, and what
        // happens to him comes from the leader's revolt alone.
        CPersonData* loyal = Officer(11, city_, 0, 15, 100);
        game_srand(3);
        ASSERT_LT(PeekPercentDraw(), 99);
        RunGarrisonRebellions();
        if (c.breaksAway) {
            ASSERT_NE(city_->GetTopForce(), realm_);
            EXPECT_EQ(city_->GetTopForce()->GetRuler(), rebel);
            EXPECT_FALSE(city_->Garrison().IsOfficer(loyal));
        } else {
            // With all 50 slots taken the city stays with its realm, and the leader goes free like
            // a rebel outside a city.
            EXPECT_EQ(city_->GetTopForce(), realm_);
            EXPECT_EQ(rebel->GetStatus(), kStatusFree);
            EXPECT_TRUE(city_->Garrison().IsOfficer(loyal));
        }
        EXPECT_EQ(rebel->GetLinkWord(), 0) << c.forces;
    }
}

}  // namespace
