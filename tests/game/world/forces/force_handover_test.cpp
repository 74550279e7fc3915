// What passes between realms when a place falls.
#include "game/world/forces/force_handover.h"

#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Checks what changes hands when a place falls: the loser's stores, the place itself, the key
// person in a city, and the buildings that belong to a city. The fixtures build small worlds, and
// the tests call a handover function and compare the records and the recorded notices. The share
// of the stores depends on troop numbers and is limited twice, by what the loser has and by what
// the captor can hold. Choosing the captor sums military orders by realm first and only then picks
// the force and its units.
class SeizedStores : public ::testing::Test {
protected:
    // The loser's only troops are the 1,000 soldiers of this unit, so a test that adds none has
    // the whole realm's troops in it and sees half the stores go. The captor starts with nothing,
    // so his stores afterwards are what was seized.
    void SetUp() override {
        loser_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        captor_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        loser_->SetFunds(1000);
        loser_->SetFood(2000);
        unit_ = world_.AddUnit(0, loser_, nullptr, 1000, 2, 2);
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CForceData* loser_ = nullptr;
    CForceData* captor_ = nullptr;
    CUnitData* unit_ = nullptr;
};

// The shares named in these tests fit 250 x troops / realm total, rounded down. Here 250 x 1,000 /
// 4,000 is 62.5, cut to 62. Of the funds that is 1,000 x 62 / 500 = 124, and of the food 2,000 x
// 62 / 500 = 248.
TEST_F(SeizedStores, ShareFollowsTheUnitsPartOfItsRealmsTroops) {
    // 1,000 of 4,000 soldiers: a share of 62 (of 500) of the stores.
    world_.AddUnit(1, loser_, nullptr, 3000, 5, 5);
    SeizeForceStores(unit_, captor_, false, nullptr);
    EXPECT_EQ(loser_->GetFunds(), 1000 - 124);
    EXPECT_EQ(loser_->GetFood(), 2000 - 248);
    EXPECT_EQ(captor_->GetFunds(), 124);
    EXPECT_EQ(captor_->GetFood(), 248);
}

// A realm held mostly by its garrisons: the fall of one of three cities
// takes that city's part of the stores, not all of them.
TEST_F(SeizedStores, ARealmOfGarrisonedCitiesLosesOnlyTheFallenCitysPart) {
    CCityData* fallen = nullptr;
    // The total is 3 x 2,000 soldiers plus the fixture's unit of 1,000; people count for the
    // fallen city but not in the total. 250 x 3,000 / 7,000 gives 107. Were garrisons left out of
    // the total, 250 x 3,000 / 1,000 = 750 would exceed 500 and empty the stores.
    for (int i = 0; i < 3; ++i) {
        auto* city = static_cast<CCityData*>(world_.AddBuilding(i, loser_, 0, 5 + 3 * i, 5, 2000));
        city->SetCivilPopulation(1000);
        fallen = fallen != nullptr ? fallen : city;
    }
    ASSERT_EQ(fallen->GetPopulation(), 1000);
    // 2,000 soldiers and 1,000 people of 7,000 soldiers: a share of 107.
    SeizeForceStores(&fallen->Garrison(), captor_, false, nullptr);
    EXPECT_EQ(loser_->GetFunds(), 1000 - 214);
    EXPECT_EQ(loser_->GetFood(), 2000 - 428);
}

TEST_F(SeizedStores, RealmWithoutTroopsLosesHalf) {
    // With no soldiers the realm's total is 0 and cannot be divided by; a fixed half is taken
    // instead.
    unit_->SetSoldiers(0, kMaxUnitSoldiers);
    SeizeForceStores(unit_, captor_, false, nullptr);
    EXPECT_EQ(loser_->GetFunds(), 500);
    EXPECT_EQ(captor_->GetFood(), 1000);
}

TEST_F(SeizedStores, LossStopsAtTheStoresAndTheReportShowsWhatWasTaken) {
    // Reserve soldiers count for the unit but not for the realm's total:
    // a share of 1,000 would take twice the stores.
    unit_->SetReserveSoldiers(3000, kMaxUnitSoldiers);
    captor_->SetPlayerControlled(true);
    SeizeForceStores(unit_, captor_, true, nullptr);
    EXPECT_EQ(loser_->GetFunds(), 0);
    EXPECT_EQ(loser_->GetFood(), 0);
    EXPECT_EQ(captor_->GetFunds(), 1000);
    EXPECT_EQ(captor_->GetFood(), 2000);
    const auto calls = recorder_.CallsOf("ShowNarrationOrQueue");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 7102u);
    EXPECT_EQ(calls[0].listId, 9725u);
    EXPECT_EQ(calls[0].numbers, (std::vector<int>{1000, 2000}));
}

TEST_F(SeizedStores, FullStoresAndALargeShareTakeEverything) {
    // 10,000 troops against a realm total of 1,000: a share of 2,500, and
    // 1,000,000 x 2,500 would not fit in 32 bits.
    unit_->SetReserveSoldiers(9000, kMaxUnitSoldiers);
    // 1,000,000 x 2,500 is 2,500,000,000, beyond the 2,147,483,647 of a signed 32-bit int, so such
    // a product would overflow before a division by 500 brought it back. The empty food store
    // still appears in the report, as 0.
    loser_->SetFunds(1000000);
    loser_->SetFood(0);
    captor_->SetPlayerControlled(true);
    SeizeForceStores(unit_, captor_, true, nullptr);
    EXPECT_EQ(loser_->GetFunds(), 0);
    EXPECT_EQ(captor_->GetFunds(), 1000000);
    const auto calls = recorder_.CallsOf("ShowNarrationOrQueue");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].numbers, (std::vector<int>{1000000, 0}));
}

TEST_F(SeizedStores, CaptorGainsAndReportsOnlyWhatHisStoresHold) {
    // Room for only 100 is left below the cap of 1,000,000. The loser still gives up the full
    // half, 500, so 400 funds are lost to both; the report names the 100 gained, not the 500
    // taken.
    captor_->SetFunds(999900);
    loser_->SetPlayerControlled(true);
    SeizeForceStores(unit_, captor_, true, nullptr);
    EXPECT_EQ(loser_->GetFunds(), 500);
    EXPECT_EQ(captor_->GetFunds(), 1000000);
    const auto calls = recorder_.CallsOf("ShowNarrationOrQueue");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].listId, 9818u);
    EXPECT_EQ(calls[0].numbers, (std::vector<int>{100, 1000}));
}

// Each call lacks one condition for the news: first the player, then the report flag, then the
// gain. The first two calls still move stores, and what remains is set to 0 before the third.
TEST_F(SeizedStores, NoNewsWithoutReportPlayerOrGain) {
    SeizeForceStores(unit_, captor_, true, nullptr);  // no player
    captor_->SetPlayerControlled(true);
    SeizeForceStores(unit_, captor_, false, nullptr);  // no report
    loser_->SetFunds(0);
    loser_->SetFood(0);
    SeizeForceStores(unit_, captor_, true, nullptr);  // nothing seized
    EXPECT_TRUE(recorder_.calls.empty());
}

// Realms A and B and A's corps storm an ownerless building at (3, 1).
class CapturingForce : public ::testing::Test {
protected:
    CapturingForce() { building_ = scene_.world.AddBuilding(60, nullptr, -1, 3, 1, 0); }

    // Sets a unit on the building's row with an order aimed at the building. The default column 4
    // is next to the building at column 3, and type 38 counts as a military order; the amount is
    // what ChooseCapturingForce adds up for the realm.
    CUnitData* Attacker(int i, CForceData* force, int amount, int x = 4, int type = 38) {
        CUnitData* unit = scene_.world.AddUnit(i, force, nullptr, 1000, x, 1);
        unit->SetOrderType(type, true);
        unit->SetOrderSecondId(building_->GetTypedId());
        unit->SetOrderAmount(amount);
        return unit;
    }

    fixtures::TwoRealms scene_;
    CForceData* a_ = scene_.a;
    CForceData* b_ = scene_.b;
    CForceData* corps_ = scene_.corps;
    CChiikiBuildingData* building_ = nullptr;
    CKeldDataList list_;
};

// A and its corps are summed together: 200 + 300 = 500 beats B's 400. Either of B's 900s would
// turn the result if it counted. The list then holds A's own unit, not that of the corps, and
// naming b_ changes nothing since the totals are not equal.
TEST_F(CapturingForce, LargestRealmTotalTakesThePlaceWithItsOwnUnits) {
    CUnitData* ownUnit = Attacker(0, a_, 200);
    Attacker(1, b_, 400);
    Attacker(2, corps_, 300);
    Attacker(3, b_, 900, 7);      // too far off to count
    Attacker(4, b_, 900, 4, 21);  // not a military order: counts 0
    EXPECT_EQ(ChooseCapturingForce(list_, building_, b_), a_);
    ASSERT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(list_.GetAtIndex(0), ownUnit);
}

// The realm's total is 300 + 200 = 500 against 400, but A has no unit of its own there, so the
// place goes to the corps whose units are attacking.
TEST_F(CapturingForce, RealmNotStandingThereItselfPassesToItsFirstForce) {
    Attacker(0, b_, 400);
    Attacker(1, corps_, 300);
    Attacker(2, corps_, 200);
    EXPECT_EQ(ChooseCapturingForce(list_, building_, nullptr), corps_);
    EXPECT_EQ(list_.GetCount(), 2);
}

TEST_F(CapturingForce, EqualTotalsGoToTheGivenForcesRuler) {
    Attacker(0, a_, 400);
    Attacker(1, b_, 400);
    EXPECT_EQ(ChooseCapturingForce(list_, building_, nullptr), a_);
    EXPECT_EQ(ChooseCapturingForce(list_, building_, b_), b_);
}

TEST_F(CapturingForce, UnitsOfAForceThatIsGoneDoNotCount) {
    CUnitData* own = Attacker(0, a_, 200);
    CForceData* gone = scene_.world.AddForce(3, scene_.world.AddPerson(3, kStatusRuler));
    CUnitData* stray = Attacker(1, gone, 900);
    gone->Clear();
    // Pointed at the force again after Clear, so that the unit holds a force record no longer in
    // use. Its 900 would otherwise beat A's 200.
    stray->SetForce(gone);
    EXPECT_EQ(ChooseCapturingForce(list_, building_, nullptr), a_);
    ASSERT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(list_.GetAtIndex(0), own);
}

TEST_F(CapturingForce, NothingQualifiesGivesNullAndAnEmptyList) {
    // An entry put in beforehand shows that the list is emptied even when nobody qualifies.
    // Further down an attacker is in place, so the second null can come only from the null
    // building.
    list_.AddTail(a_);
    EXPECT_EQ(ChooseCapturingForce(list_, building_, a_), nullptr);
    EXPECT_EQ(list_.GetCount(), 0);
    Attacker(0, a_, 400);
    EXPECT_EQ(ChooseCapturingForce(list_, nullptr, a_), nullptr);
}

class KeyPersonsCity : public ::testing::Test {
protected:
    // Honour 11 and 10 stand on either side of the limit at which officers react. The ruler gets
    // 15, above it, and must still keep his loyalty of 80, so he is exempt.
    void SetUp() override {
        ruler_ = world_.AddPerson(0, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
        force_->SetKanshakuIndex(3);
        city_ = static_cast<CCityData*>(world_.AddBuilding(5, force_, -1, 5, 5, 1000));
        force_->AddCity(city_);
        keyPerson_ = world_.AddPerson(10, kStatusOfficer);
        keyPerson_->SetKey(563);
        city_->Garrison().AddOfficer(keyPerson_);
        honourable_ = world_.AddPerson(11, kStatusOfficer);
        honourable_->SetHonour(11);
        plain_ = world_.AddPerson(12, kStatusOfficer);
        plain_->SetHonour(10);
        for (CPersonData* person : {ruler_, honourable_, plain_}) {
            city_->Garrison().AddOfficer(person);
            person->SetLoyalty(80);
        }
        ruler_->SetHonour(15);
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CPersonData* ruler_ = nullptr;
    CForceData* force_ = nullptr;
    CCityData* city_ = nullptr;
    CPersonData* keyPerson_ = nullptr;
    CPersonData* honourable_ = nullptr;
    CPersonData* plain_ = nullptr;
};

TEST_F(KeyPersonsCity, ComputerRealmKeepsHimAndHonourablePersonsApprove) {
    ASSERT_EQ(KeyPersonsCityTaken(force_, city_), 1);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{9057, 9053, 9058}));
    EXPECT_EQ(honourable_->GetLoyalty(), 85);
    EXPECT_EQ(plain_->GetLoyalty(), 80);
    EXPECT_EQ(ruler_->GetLoyalty(), 80);
    EXPECT_FALSE(GetGameState().TestGameFlag(0));
}

TEST_F(KeyPersonsCity, RealmOfTheHighestRankDeposesHim) {
    force_->SetKanshakuIndex(0);
    ASSERT_EQ(KeyPersonsCityTaken(force_, city_), 1);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{9060, 9061}));
    EXPECT_EQ(honourable_->GetLoyalty(), 75);
    EXPECT_TRUE(GetGameState().TestGameFlag(0));
    EXPECT_TRUE(force_->TestFlagBit16To30(0));
    // Once deposed, a later capture of the city changes nothing.
    recorder_.calls.clear();
    EXPECT_EQ(KeyPersonsCityTaken(force_, city_), 0);
    EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(KeyPersonsCity, PlayerChoosesInTheListDialog) {
    force_->SetPlayerControlled(true);
    // A scripted answer for the dialog: row 0 keeps the person, row 1 deposes him. Keeping has to
    // be played first, because once he is deposed the function returns 0 without asking.
    recorder_.selectRows = {0};
    ASSERT_EQ(KeyPersonsCityTaken(force_, city_), 1);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{9055, 9056, 9057, 9053, 9058}));
    EXPECT_EQ(recorder_.CallsOf("ShowPersonMessage")[0].subjects[0], keyPerson_);
    recorder_.calls.clear();
    recorder_.selectRows = {1};
    ASSERT_EQ(KeyPersonsCityTaken(force_, city_), 1);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{9055, 9059, 9060, 9061}));
    EXPECT_EQ(recorder_.CallsOf("ShowPersonMessage")[0].numbers, (std::vector<int>{400}));
    EXPECT_TRUE(GetGameState().TestGameFlag(0));
}

TEST_F(KeyPersonsCity, AnotherCityIsNotHis) {
    CCityData* other = static_cast<CCityData*>(world_.AddBuilding(6, force_, -1, 8, 8, 0));
    EXPECT_EQ(KeyPersonsCityTaken(force_, other), 0);
    EXPECT_TRUE(recorder_.calls.empty());
}

// The turn-end updates clear the mark of a lost key city on every realm,
// leaving their other flags.
TEST(LostKeyCityMark, ClearedOnEveryRealm) {
    fixtures::SmallWorld world;
    CForceData* a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* b = world.AddForce(7, world.AddPerson(1, kStatusRuler));
    CForceData* corps = world.AddForce(9, world.AddPerson(2, kStatusCommander));
    corps->SetTopForce(b);
    a->SetFlag12(true);
    a->SetCoalitionMember(true);
    // Set on the corps, the mark shows on its realm b, as the next line confirms, so b is marked
    // without being set directly.
    corps->SetFlag12(true);
    ASSERT_TRUE(b->IsFlag12());
    ClearForceFlag12OfAllForces();
    EXPECT_FALSE(a->IsFlag12());
    EXPECT_FALSE(b->IsFlag12());
    EXPECT_TRUE(a->IsCoalitionMember());
}

}  // namespace

namespace {

// Sites of A's city: buildings 60.. at (0, 0), (2, 0), (3, 0) ... in the
// city's own column-free row, each with the city as its city.
class BuildingHandOver : public ::testing::Test {
protected:
    CChiikiBuildingData* Site(int number, CForceData* holder, int type, int x) {
        CChiikiBuildingData* site = scene_.world.AddBuilding(number, holder, type, x, 0, 100);
        site->SetCity(scene_.cityA);
        return site;
    }

    fixtures::TwoRealms scene_;
    fixtures::WorldRecorder recorder_;
};

TEST_F(BuildingHandOver, TheCaptorTakesTheBuildingAndTheLosersStores) {
    scene_.b->SetPlayerControlled(true);
    scene_.a->SetFunds(1000);
    CChiikiBuildingData* fort = Site(60, scene_.a, 7, 3);

    HandOverBuilding(&fort->Garrison(), scene_.b);

    EXPECT_EQ(fort->GetForce(), scene_.b);
    EXPECT_LT(scene_.a->GetFunds(), 1000);
    EXPECT_EQ(scene_.b->GetFunds(), 1000 - scene_.a->GetFunds());
    ASSERT_FALSE(recorder_.calls.empty());
    EXPECT_EQ(recorder_.calls.front().op, "ShowNarration");
    EXPECT_EQ(recorder_.calls.front().id, 6104u);
}

TEST_F(BuildingHandOver, AnOwnerlessBuildingPassesWithoutStoresOrNews) {
    scene_.b->SetFunds(100);
    CChiikiBuildingData* fort = Site(60, nullptr, 7, 3);
    HandOverBuilding(&fort->Garrison(), scene_.b);
    EXPECT_EQ(fort->GetForce(), scene_.b);
    EXPECT_EQ(scene_.b->GetFunds(), 100);
    EXPECT_TRUE(recorder_.CallsOf("ShowNarration").empty());
}

TEST_F(BuildingHandOver, TheCitysRealmTakesItsEmptyBuildingsUnlessTheHoldersArmyStandsThere) {
    struct Case {
        bool armyInCity;
        bool takesHeldSite;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        fixtures::TwoRealms scene;
        auto site = [&](int number, CForceData* holder, int type, int x) {
            // No soldiers, unlike Site above, since an empty garrison is a condition for changing
            // hands. Site 62 gets an officer and so stays with B, and site 63, of type 10, stays
            // with B even when empty.
            CChiikiBuildingData* building = scene.world.AddBuilding(number, holder, type, x, 0, 0);
            building->SetCity(scene.cityA);
            return building;
        };
        CChiikiBuildingData* held = site(60, scene.b, 7, 2);
        CChiikiBuildingData* ownerless = site(61, nullptr, 7, 3);
        CChiikiBuildingData* manned = site(62, scene.b, 7, 4);
        manned->Garrison().AddOfficer(scene.world.AddPerson(20, kStatusOfficer));
        CChiikiBuildingData* palisade = site(63, scene.b, 10, 6);
        // B's army is based in B's city but stands in A's. That presence is enough to keep site 60
        // for B, while the ownerless site 61 passes to A either way.
        if (c.armyInCity) {
            // On the city's own column.
            scene.AddArmy(1, scene.b, 11, scene.cityB, 1000, 1, 0);
        }

        HandOverCityBuildings(scene.cityA);

        EXPECT_EQ(held->GetForce(), c.takesHeldSite ? scene.a : scene.b) << c.armyInCity;
        EXPECT_EQ(ownerless->GetForce(), scene.a) << c.armyInCity;
        EXPECT_EQ(manned->GetForce(), scene.b) << c.armyInCity;
        EXPECT_EQ(palisade->Garrison().GetForce(), scene.b) << c.armyInCity;
    }
}

}  // namespace
