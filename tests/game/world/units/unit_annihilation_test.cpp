// A beaten unit leaves the map: when it goes, where its troops and stores
// go, what the player hears, and the units beaten by damage or by their
// leader's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

constexpr int kAttack = CUnitData::kCommandAttack;

// The ids of the calls that are among the wanted ones, in order.
std::vector<uint32_t> Among(const std::vector<uint32_t>& ids, const std::set<uint32_t>& wanted) {
    // Order and repeats survive the filter, so comparing the result with a list also checks the
    // sequence and that each id came once.
    std::vector<uint32_t> kept;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(kept),
                 [&](uint32_t id) { return wanted.count(id) != 0; });
    return kept;
}

// Compares addresses, so it asks whether this very record is still in the force's list, whatever
// state the record is in.
bool Lists(const CForceData* force, const CUnitData* unit) {
    const auto& units = force->Units();
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// A's army (unit 0, home city A) stands at (3, 1) facing B's army (unit
// 1, home city B) at (4, 1); both attack.
class UnitAnnihilation : public ::testing::Test {
protected:
    // Both armies must exist before the second order ids are set, since each order names the other
    // army.
    UnitAnnihilation() {
        armyA_ = scene_.AddArmy(0, scene_.a, 10, scene_.cityA, 3000, 3, 1);
        armyB_ = scene_.AddArmy(1, scene_.b, 11, scene_.cityB, 3000, 4, 1);
        armyA_->SetOrderType(kAttack, true);
        armyB_->SetOrderType(kAttack, true);
        armyA_->SetOrderSecondId(armyB_->GetTypedId());
        armyB_->SetOrderSecondId(armyA_->GetTypedId());
    }

    fixtures::TwoRealms scene_;
    fixtures::WorldRecorder recorder_;
    CUnitData* armyA_ = nullptr;
    CUnitData* armyB_ = nullptr;
};

// Lost soldiers or lost morale count only under the attack order; the same zeros with order -1
// leave the unit standing. Having no officers, or being forced, is enough without such an order.
// The return value, the emptied record and the force's unit list must agree in each row.
TEST_F(UnitAnnihilation, AUnitGoesOnlyWhenForcedBeatenOnAMilitaryOrderOrWithoutOfficers) {
    struct Case {
        const char* name;
        bool forced;
        int order;
        int soldiers;
        int morale;
        bool officers;
        bool removed;
    };
    const Case cases[] = {
        {"holding", false, kAttack, 1000, 50, true, false},
        {"no soldiers, no military order", false, -1, 0, 50, true, false},
        {"no morale, no military order", false, -1, 1000, 0, true, false},
        {"no soldiers on attack", false, kAttack, 0, 50, true, true},
        {"no morale on attack", false, kAttack, 1000, 0, true, true},
        {"no officers", false, -1, 1000, 50, false, true},
        {"forced", true, -1, 1000, 50, true, true},
    };
    for (const Case& c : cases) {
        fixtures::TwoRealms scene;
        // AddArmy brings a leader along, so the row without officers goes through AddUnit with a
        // null person instead. Home, order, soldiers and morale are then set alike for both.
        CUnitData* unit = c.officers ? scene.AddArmy(0, scene.a, 10, scene.cityA, 0, 3, 1)
                                     : scene.world.AddUnit(0, scene.a, nullptr, 0, 3, 1);
        unit->SetHome(scene.cityA);
        unit->SetOrderType(c.order, true);
        unit->SetSoldiers(c.soldiers, kMaxUnitSoldiers);
        unit->SetMorale(c.morale);
        EXPECT_EQ(unit->Annihilate(c.forced, nullptr, nullptr), c.removed ? 1 : 0) << c.name;
        EXPECT_EQ(unit->IsEmpty(), c.removed) << c.name;
        EXPECT_EQ(Lists(scene.a, unit), !c.removed) << c.name;
    }
}

// Of the 2000 in reserve, 1000 join the victor's reserve and 1000 return to the home city's. The
// victor's morale rises from 50 to 60, and his realm gains exactly the funds the beaten realm
// loses.
TEST_F(UnitAnnihilation, TheVictorTakesHalfTheTroopsAndTheStoresAndThePlayerHearsOfIt) {
    scene_.b->SetPlayerControlled(true);
    scene_.a->SetFunds(1000);
    // No soldiers under the attack order is what lets the unforced call succeed; the troops to be
    // shared out are all in the reserve.
    armyA_->SetSoldiers(0, kMaxUnitSoldiers);
    armyA_->SetReserveSoldiers(2000, kMaxUnitSoldiers);
    armyB_->SetMorale(50);
    const int homeReserve = scene_.cityA->GetGarrisonReserveSoldiers();

    EXPECT_EQ(armyA_->Annihilate(false, armyB_, nullptr), 1);

    EXPECT_TRUE(armyA_->IsEmpty());
    EXPECT_EQ(armyB_->GetReserveSoldiers(), 1000);
    EXPECT_EQ(scene_.cityA->GetGarrisonReserveSoldiers(), homeReserve + 1000);
    EXPECT_EQ(armyB_->GetMorale(), 60);
    // The size of the loot is left open: it must be more than nothing, and the next check ties the
    // victor's gain to the loser's loss, so no funds appear or vanish.
    EXPECT_LT(scene_.a->GetFunds(), 1000);
    EXPECT_EQ(scene_.b->GetFunds(), 1000 - scene_.a->GetFunds());
    // Other calls may come in between, but these four must come once each and in this order.
    EXPECT_EQ(Among(recorder_.Ids(), {10830, 9826, 9724, 9760}),
              (std::vector<uint32_t>{10830, 9826, 9724, 9760}));
    const auto pairs = recorder_.CallsOf("QueueMapPairMessage");
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(pairs.front().id, 10830u);
    // Person 10 leads the beaten army, so the message is about the loser and not the victor.
    EXPECT_EQ(pairs.front().subjects.front(), GetPersonData(10));
}

// The unit has 2000 soldiers and 1000 in reserve, 3000 in all. With a home, half of that, 1500,
// goes to the home city's reserve and 1500 become conscriptable in the city where it stood;
// without one, all 3000 become conscriptable there.
TEST_F(UnitAnnihilation, WithoutAVictorTheTroopsGoHomeAndToTheCityWhereTheUnitStood) {
    struct Case {
        const char* name;
        bool home;
        int reserveGain;
        int conscriptableGain;
    };
    for (const Case& c :
         {Case{"with a home", true, 1500, 1500}, Case{"homeless", false, 0, 3000}}) {
        fixtures::TwoRealms scene;
        fixtures::WorldRecorder recorder;
        // On the corps city's column, at the city's area.
        CUnitData* unit = scene.AddArmy(0, scene.a, 10, c.home ? scene.cityA : nullptr, 2000, 5, 0);
        unit->SetReserveSoldiers(1000, kMaxUnitSoldiers);
        // Soldiers remain, so it is the missing morale under the attack order that beats the unit,
        // and the log entry checked below belongs to that cause.
        unit->SetMorale(0);
        unit->SetOrderType(kAttack, true);
        const int reserve = scene.cityA->GetGarrisonReserveSoldiers();
        const int conscriptable = scene.corpsCity->GetConscriptable();

        EXPECT_EQ(unit->Annihilate(false, nullptr, nullptr), 1) << c.name;
        EXPECT_EQ(scene.cityA->GetGarrisonReserveSoldiers(), reserve + c.reserveGain) << c.name;
        EXPECT_EQ(scene.corpsCity->GetConscriptable(), conscriptable + c.conscriptableGain)
            << c.name;
        // A unit scattered for want of morale.
        const auto logs = recorder.CallsOf("QueueMapMessageInListMode");
        ASSERT_FALSE(logs.empty()) << c.name;
        EXPECT_EQ(logs.front().id, 9712u) << c.name;
    }
}

// The last argument asks for the check, and the result tells whether the unit went. From 3000
// soldiers, 1000 lost with the check leaves 2000 and the unit stays. Losing the other 2000 without
// the check leaves an empty-handed unit on the map, until a blow of 0 with the check removes it.
TEST_F(UnitAnnihilation, DamageWithTheCheckBeatsAUnitLeftWithoutSoldiers) {
    EXPECT_EQ(armyA_->TakeDamage(1000, armyB_, true), 0);
    EXPECT_FALSE(armyA_->IsEmpty());
    EXPECT_EQ(armyA_->TakeDamage(2000, armyB_, false), 0);
    EXPECT_FALSE(armyA_->IsEmpty());
    EXPECT_EQ(armyA_->GetSoldiers(), 0);

    // The earlier losses have fed the reserve, so it is read here rather than written as a number,
    // and before the call that empties the record.
    const int reserve = armyA_->GetReserveSoldiers();
    EXPECT_EQ(armyA_->TakeDamage(0, armyB_, true), 1);
    EXPECT_TRUE(armyA_->IsEmpty());
    EXPECT_EQ(armyB_->GetReserveSoldiers(), reserve / 2);
}

// Person 10 is the unit's one officer, so his death leaves it without any. Under the attack order,
// half of the 2000 soldiers, 1000, reach the home city's reserve; with order -1 the unit still
// goes but the reserve stays as it was.
TEST_F(UnitAnnihilation, ALeaderDyingAloneInAUnitOnAMilitaryOrderTakesItOffTheMap) {
    // On the march home the unit's troops go back to its home's reserve;
    // off any military order it is only dissolved.
    struct Case {
        int order;
        int reserveGain;
    };
    for (const Case& c : {Case{kAttack, 1000}, Case{-1, 0}}) {
        fixtures::TwoRealms scene;
        CUnitData* unit = scene.AddArmy(0, scene.a, 10, scene.cityA, 2000, 3, 1);
        unit->SetOrderType(c.order, true);
        const int reserve = scene.cityA->GetGarrisonReserveSoldiers();
        GetPersonData(10)->Die(true, false, false);
        EXPECT_TRUE(unit->IsEmpty()) << c.order;
        EXPECT_FALSE(Lists(scene.a, unit)) << c.order;
        EXPECT_EQ(scene.cityA->GetGarrisonReserveSoldiers(), reserve + c.reserveGain) << c.order;
    }
}

// A corps lives on while it has a unit or a place. Its city goes to realm A first, so the beaten
// army is the last thing it holds. The corps must then be invalid while realm A, which it belonged
// to, stays valid.
TEST_F(UnitAnnihilation, ACorpsLosingItsLastUnitAndPlacesDiesOutWithIt) {
    // The corps gives up its city; its only army is beaten.
    scene_.corpsCity->RemoveFromOwner();
    scene_.a->AddCity(scene_.corpsCity);
    CUnitData* unit = scene_.AddArmy(2, scene_.corps, 12, scene_.corpsCity, 0, 6, 1);
    unit->SetOrderType(kAttack, true);
    // He leaves his old place before joining the army, so that he is not listed in two units at
    // once.
    scene_.commander->RemoveFromLocation();
    unit->AddOfficer(scene_.commander);
    EXPECT_EQ(unit->Annihilate(false, armyB_, nullptr), 1);
    EXPECT_FALSE(scene_.corps->IsValid());
    EXPECT_TRUE(scene_.a->IsValid());
}

// The party's own record is emptied, yet its officer must not be lost: he is found in a different
// unit record, still in use, which lists him and carries a recall order.
TEST_F(UnitAnnihilation, AForcedPartysOfficersTravelOnInARecordOfTheirOwn) {
    CUnitData* party = scene_.AddArmy(2, scene_.a, 12, scene_.cityA, 0, 6, 1);
    party->SetFlags(CUnitData::kFlagMission, true);
    party->SetOrderType(22, true);
    EXPECT_EQ(party->Annihilate(true, nullptr, nullptr), 1);
    EXPECT_TRUE(party->IsEmpty());
    // The way to the new record is through the officer, since which free record was taken is not
    // fixed.
    const CUnitData* location = GetPersonData(12)->GetLocation();
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location, party);
    EXPECT_FALSE(location->IsEmpty());
    EXPECT_TRUE(location->IsOfficer(GetPersonData(12)));
    EXPECT_EQ(location->GetOrderType(), CUnitData::kCommandRecall);
}

}  // namespace
