// A rebel founds his own realm.
#include "game/world/forces/force_founding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Exercises the ways a new force comes into being: a serving person rebels with his city, a leader
// rises at an owned or unowned city, a person founds a realm at an unowned building, or a realm
// sets up a corps. Two realms hold force records 0 and 1, so the first free record is 2. Breaking
// away from an owner and taking an unowned city differ in soldiers, relations and notices, and the
// tests set these side by side. A refused rebellion must leave the rebel's status as it was.
class Founding : public ::testing::Test {
protected:
    // The former realm gets two cities: the capital with its ruler and a loyal officer, and city 4
    // with the rebel and a follower. The persons in city 4 are the ones who should join the new
    // realm. The rebel is also made strategist, so that the vacated post can be checked.
    void SetUp() override {
        // A loaded scenario numbers every force record, used or not.
        for (int i = 0; i < kForceCount; ++i) {
            GetForceData(i)->SetIndex(i);
        }
        ruler_ = world_.AddPerson(0, kStatusRuler);
        former_ = world_.AddForce(0, ruler_);
        other_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        capital_ = City(3, former_, 2);
        capital_->Garrison().AddOfficer(ruler_);
        city_ = City(4, former_, 9);
        city_->SetConscriptable(20000);
        rebel_ = world_.AddPerson(10, kStatusStrategist);
        follower_ = world_.AddPerson(11, kStatusOfficer);
        city_->Garrison().AddOfficer(rebel_);
        city_->Garrison().AddOfficer(follower_);
        city_->Garrison().SetHome(city_);
        former_->SetStrategist(rebel_);
        loyalist_ = world_.AddPerson(12, kStatusOfficer);
        capital_->Garrison().AddOfficer(loyalist_);
    }

    // Puts the city on the diagonal at (x, x) with 500 soldiers. AddCity enters it in the realm's
    // own list, which the city counts in the tests rely on; with a null force the city stays
    // unowned.
    CCityData* City(int number, CForceData* force, int x) {
        CCityData* city = static_cast<CCityData*>(world_.AddBuilding(number, force, -1, x, x, 500));
        if (force != nullptr) {
            force->AddCity(city);
        }
        return city;
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CPersonData* ruler_ = nullptr;
    CForceData* former_ = nullptr;
    CForceData* other_ = nullptr;
    CCityData* capital_ = nullptr;
    CCityData* city_ = nullptr;
    CPersonData* rebel_ = nullptr;
    CPersonData* follower_ = nullptr;
    CPersonData* loyalist_ = nullptr;
};

TEST_F(Founding, RebelTakesHisCityAndItsPersonsIntoANewRealm) {
    const int funds = city_->GetIncome(180) + 3000;
    CForceData* realm = PersonRebels(rebel_);
    ASSERT_NE(realm, nullptr);
    EXPECT_EQ(realm, GetForceData(2));
    EXPECT_EQ(realm->GetRuler(), rebel_);
    EXPECT_TRUE(realm->IsTopForce());
    EXPECT_EQ(rebel_->GetStatus(), kStatusRuler);
    EXPECT_EQ(former_->GetStrategist(), nullptr);
    EXPECT_EQ(city_->GetForce(), realm);
    EXPECT_EQ(former_->CountOwnCities(), 1);
    EXPECT_EQ(realm->CountOwnCities(), 1);
    EXPECT_EQ(realm->GetBaseStanding(), 100);
    EXPECT_EQ(realm->GetFunds(), funds);
    EXPECT_EQ(city_->GetConscriptable(), 20000);  // a former force: no levy
    EXPECT_EQ(realm->GetRelationWith(other_), 50);
    EXPECT_GE(realm->GetRelationWith(former_), 10);
    EXPECT_LT(realm->GetRelationWith(former_), 20);
    EXPECT_EQ(follower_->GetStatus(), kStatusOfficer);
    EXPECT_GE(follower_->GetLoyaltyTo(realm), 70);
    // He stayed in the capital and still serves the former realm, so this is his view of the
    // rebels from outside: 45, below the 50 shown in FreePersonFoundsARealmAtAnUnownedBuilding,
    // where the new realm has broken away from nobody.
    EXPECT_EQ(loyalist_->GetLoyaltyTo(realm), 45);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{7085, 7086}));
}

TEST_F(Founding, RisingAtAnUnownedCityRaisesSoldiers) {
    CCityData* unowned = City(5, nullptr, 14);
    unowned->SetConscriptable(20000);
    CPersonData* leader = world_.AddPerson(20, kStatusFree);
    CPersonData* companion = world_.AddPerson(21, kStatusFree);
    const std::vector<CPersonData*> followers = {companion};
    CForceData* realm = StartRebellion(leader, unowned, &followers);
    ASSERT_NE(realm, nullptr);
    // The city starts with 500 soldiers and ends with 12,000, while the conscriptable people fall
    // by only 2,000, from 20,000 to 18,000. The gain is therefore not drawn one for one from that
    // pool.
    EXPECT_EQ(unowned->GetSoldiers(), 12000);
    EXPECT_EQ(unowned->GetConscriptable(), 18000);
    EXPECT_EQ(companion->GetStatus(), kStatusOfficer);
    EXPECT_EQ(companion->GetForce(), realm);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{7085, 7087}));
}

// The leader is a free person here, yet the result is that of a rebel from within: a low relation
// with the former owner, no levy, and notice 7086 where an unowned city gives 7087.
TEST_F(Founding, RisingAtAnOwnedCityBreaksAwayFromItsOwner) {
    CPersonData* leader = world_.AddPerson(20, kStatusFree);
    CPersonData* companion = world_.AddPerson(21, kStatusFree);
    const std::vector<CPersonData*> followers = {companion};
    CForceData* realm = StartRebellion(leader, city_, &followers);
    ASSERT_NE(realm, nullptr);
    EXPECT_EQ(city_->GetForce(), realm);
    EXPECT_EQ(city_->GetConscriptable(), 20000);  // a former force: no levy
    EXPECT_GE(realm->GetRelationWith(former_), 10);
    EXPECT_LT(realm->GetRelationWith(former_), 20);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{7085, 7086}));
}

TEST_F(Founding, FreePersonFoundsARealmAtAnUnownedBuilding) {
    CCityData* unowned = City(5, nullptr, 14);
    CPersonData* founder = world_.AddPerson(20, kStatusFree);
    CPersonData* companion = world_.AddPerson(21, kStatusFree);
    // The two affinities lie 40 apart. Half of that, 20, comes off 95, and rnd(5) adds 0 to 4,
    // which gives the bounds 75 and 79 below.
    founder->SetAffinity(0);
    companion->SetAffinity(40);
    CForceData* realm = GetForceData(5);
    // Refused because city_ has an owner. The next call reuses the same record and founder, and
    // lists the founder among his own followers, which must not make an officer of him.
    EXPECT_EQ(realm->FoundAtUnownedBuilding(founder, {companion}, city_), 0);
    ASSERT_EQ(realm->FoundAtUnownedBuilding(founder, {founder, companion}, unowned), 1);
    EXPECT_EQ(realm->GetRuler(), founder);
    EXPECT_EQ(unowned->Garrison().GetLeader(), founder);
    EXPECT_EQ(unowned->GetForce(), realm);
    EXPECT_EQ(companion->GetStatus(), kStatusOfficer);
    EXPECT_EQ(companion->GetForce(), realm);
    // rnd(5) - 40 / 2 + 95.
    EXPECT_GE(companion->GetLoyaltyTo(realm), 75);
    EXPECT_LE(companion->GetLoyaltyTo(realm), 79);
    EXPECT_EQ(follower_->GetLoyaltyTo(realm), 50);
    EXPECT_EQ(realm->GetRelationWith(former_), 50);
}

TEST_F(Founding, ANewRealmTakesTheFirstFreeRecordFromTheIndexOn) {
    CCityData* unowned = City(5, nullptr, 14);
    CPersonData* founder = world_.AddPerson(20, kStatusWaiting);
    // Record 2 is free but lies before the starting index 3, and 3 is now taken, so the search has
    // to settle on 4 and leave 2 empty.
    world_.AddForce(3, world_.AddPerson(30, kStatusRuler));
    EXPECT_EQ(FoundNewForceFrom(founder, nullptr, 3), 0);
    ASSERT_EQ(FoundNewForceFrom(founder, unowned, 3), 1);
    EXPECT_EQ(GetForceData(4)->GetRuler(), founder);
    EXPECT_EQ(founder->GetStatus(), kStatusRuler);
    EXPECT_EQ(unowned->GetForce(), GetForceData(4));
    EXPECT_TRUE(GetForceData(2)->IsEmpty());
    EXPECT_EQ(
        FoundNewForceFrom(world_.AddPerson(21, kStatusWaiting), City(6, nullptr, 16), kForceCount),
        0);
}

TEST_F(Founding, NoFreeRecordOrNoBuildingFoundsNothing) {
    EXPECT_EQ(StartRebellion(rebel_, nullptr, nullptr), nullptr);
    for (int i = 2; i < kForceCount; ++i) {
        world_.AddForce(i, world_.AddPerson(100 + i, kStatusRuler));
    }
    EXPECT_EQ(PersonRebels(rebel_), nullptr);
    EXPECT_EQ(rebel_->GetStatus(), kStatusStrategist);
}

}  // namespace

namespace {

// A's city 3 at (7, 1) with an officer in its garrison and an army based
// there; an empty force record 4 becomes the corps.
class CorpsSetup : public ::testing::Test {
protected:
    // Only the city goes into the list of buildings. The army is not named in the call, so the
    // test below can show that it follows the city it is based in.
    CorpsSetup() {
        city_ = static_cast<CCityData*>(scene_.world.AddBuilding(3, scene_.a, 0, 7, 1, 500));
        city_->SetCity(city_);
        scene_.a->AddCity(city_);
        chief_ = scene_.world.AddPerson(40, kStatusOfficer);
        city_->Garrison().AddOfficer(chief_);
        army_ = scene_.AddArmy(0, scene_.a, 41, city_, 1000, 7, 0);
        corps_ = GetForceData(4);
        corps_->Clear();
        corps_->SetIndex(4);
        buildings_.AddTail(city_);
    }

    fixtures::TwoRealms scene_;
    CCityData* city_ = nullptr;
    CPersonData* chief_ = nullptr;
    CUnitData* army_ = nullptr;
    CForceData* corps_ = nullptr;
    CKeldDataList buildings_;
};

// The transfer is checked from both ends: the corps lists the city and the army, and A no longer
// lists either, so neither may be counted twice.
TEST_F(CorpsSetup, TheCorpsTakesItsCommanderPlacesUnitsPolicyAndStores) {
    const TypedId target = scene_.cityB->GetTypedId();
    EXPECT_EQ(corps_->SetupCorps(scene_.a, chief_, buildings_, 3, target, 500, 600), 1);

    EXPECT_EQ(corps_->GetTopForce(), scene_.a);
    EXPECT_EQ(corps_->GetLeader(), chief_);
    EXPECT_EQ(chief_->GetStatus(), kStatusCommander);
    EXPECT_EQ(city_->GetLeader(), chief_);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 3);
    EXPECT_EQ(corps_->GetPolicyTarget(), target);
    EXPECT_EQ(corps_->GetFunds(), 500);
    EXPECT_EQ(corps_->GetFood(), 600);
    EXPECT_EQ(city_->GetForce(), corps_);
    EXPECT_EQ(corps_->Cities(), std::vector<CCityData*>{city_});
    EXPECT_EQ(std::count(scene_.a->Cities().begin(), scene_.a->Cities().end(), city_), 0);
    EXPECT_EQ(army_->GetForce(), corps_);
    EXPECT_EQ(corps_->Units(), std::vector<CUnitData*>{army_});
    EXPECT_EQ(std::count(scene_.a->Units().begin(), scene_.a->Units().end(), army_), 0);
}

// Each call spoils one argument and keeps the other two good, so each 0 has a single cause.
// Afterwards the city's owner and the officer's status show that the refused calls changed
// neither.
TEST_F(CorpsSetup, NothingWithoutARealmACommanderOrAPlace) {
    CKeldDataList none;
    EXPECT_EQ(corps_->SetupCorps(nullptr, chief_, buildings_, 0, kNoTypedId, 0, 0), 0);
    EXPECT_EQ(corps_->SetupCorps(scene_.a, nullptr, buildings_, 0, kNoTypedId, 0, 0), 0);
    EXPECT_EQ(corps_->SetupCorps(scene_.a, chief_, none, 0, kNoTypedId, 0, 0), 0);
    EXPECT_EQ(city_->GetForce(), scene_.a);
    EXPECT_EQ(chief_->GetStatus(), kStatusOfficer);
}

}  // namespace
