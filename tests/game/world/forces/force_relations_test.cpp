/*
 * Checks how two realms stand toward each other and what a ruler brings to its force. Each test
 * starts from a fresh world with forces 3 and 5, and each force keeps its relation to the other
 * under the other's index, so the two sides can differ until a call sets both. The tests write
 * relation values, then add a corps, a coalition or an alliance and see which one decides
 * hostility. Later tests place cities and sites in the global tables to check hostility toward
 * places and shared areas, and the last ones cover standing, loyalty and family name.
 */
#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;
using records_test::MakeUnit;

class ForceRelationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshWorld();
        a = MakeForce(3, 10);
        b = MakeForce(5, 20);
    }

    // Fills an entry of the global table in place; nothing is allocated or owned. The index must
    // be written because the other side's relation is looked up by it: the byte that a keeps under
    // 5 is its relation with b.
    static CForceData* MakeForce(int index, int ruler) {
        CForceData* force = GetForceData(index);
        force->SetIndex(index);
        CPersonData* person = MakePerson(ruler);
        person->SetStatus(CPersonData::kStatusRuler);
        force->SetLeader(person);
        return force;
    }

    CForceData* a = nullptr;
    CForceData* b = nullptr;
};

TEST_F(ForceRelationsTest, BandsAndHostility) {
    struct Case {
        int relation;
        int band;
        bool hostile;
    };
    // The rows sit on band edges: 19 is still band 0 and 20 is band 1. Hostility ends at 40, where
    // band 2 begins. The top value 100 stays in band 4, although 100 / 20 would give 5.
    const Case cases[] = {{0, 0, true},   {19, 0, true},  {20, 1, true},  {39, 1, true},
                          {40, 2, false}, {59, 2, false}, {80, 4, false}, {100, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        a->SetRelationByte(5, c.relation);
        EXPECT_EQ(a->GetRelationBandWith(b), c.band);
        EXPECT_EQ(a->IsHostileTo(b), c.hostile);
    }
    // Band 5 stands for no valid relation: a value outside 0 to 100 or a missing partner. Its name
    // is the empty text.
    EXPECT_EQ(CForceData::RelationBand(101), 5);
    EXPECT_EQ(CForceData::RelationBand(-1), 5);
    EXPECT_EQ(a->GetRelationBandWith(nullptr), 5);
    EXPECT_STREQ(a->RelationNameText(nullptr), "");
    a->SetRelationByte(5, 39);
    EXPECT_EQ(a->RelationNameText(b), Big5("不和"));
    EXPECT_FALSE(a->IsHostileTo(nullptr));
}

TEST_F(ForceRelationsTest, AddAndSubSetBothSidesToTheResult) {
    // The sides start unequal to show whose value counts. The caller's 80 + 30 = 110 is cut to 100
    // and written to both; b's own 10 would have given 40.
    a->SetRelationByte(5, 80);
    b->SetRelationByte(3, 10);
    EXPECT_EQ(a->AddRelationWith(b, 30), 100);
    EXPECT_EQ(a->GetRelationWith(b), 100);
    EXPECT_EQ(b->GetRelationWith(a), 100);

    // 100 - 130 = -30 stops at 0, again on both sides.
    EXPECT_EQ(b->SubRelationWith(a, 130), 0);
    EXPECT_EQ(a->GetRelationWith(b), 0);
    EXPECT_EQ(b->GetRelationWith(a), 0);

    a->SetRelationBoth(b, 55);
    EXPECT_EQ(a->GetRelationWith(b), 55);
    EXPECT_EQ(b->GetRelationWith(a), 55);
    EXPECT_EQ(a->AddRelationWith(nullptr, 5), 0);
}

TEST_F(ForceRelationsTest, OneRulerCoalitionPartnersAndAlliesAreNeverHostile) {
    CForceData* corps = GetForceData(4);
    corps->SetIndex(4);
    corps->SetLeader(MakePerson(11));
    corps->SetTopForce(a);
    // Relation 0 would be hostile between strangers, but a corps and its top force have one ruler,
    // and that is decided before the value matters.
    a->SetRelationByte(4, 0);
    EXPECT_FALSE(a->IsHostileTo(corps));
    EXPECT_FALSE(corps->IsHostileTo(a));

    a->SetRelationBoth(b, 0);
    EXPECT_TRUE(a->IsHostileTo(b));
    // A corps speaks for its top force.
    EXPECT_TRUE(corps->IsHostileTo(b));

    // The relation is still 0 here, so only the shared coalition, one as member and the other as
    // leader, makes peace. Once b becomes the target instead, the low relation counts again.
    a->SetCoalitionMember(true);
    b->SetCoalitionLeader(true);
    EXPECT_FALSE(a->IsHostileTo(b));
    EXPECT_FALSE(b->IsHostileTo(a));
    b->SetCoalitionLeader(false);
    b->SetCoalitionTarget(true);
    EXPECT_TRUE(a->IsHostileTo(b));

    // An alliance is stored on one side only and counts on both.
    b->SetAlly(a);
    EXPECT_TRUE(a->IsAlliedWith(b));
    EXPECT_TRUE(b->IsAlliedWith(a));
    // The alliance outweighs both the relation of 0 and b's mark as coalition target, which are
    // still in place.
    EXPECT_FALSE(a->IsHostileTo(b));
    EXPECT_FALSE(b->IsHostileTo(a));
}

TEST_F(ForceRelationsTest, HostilityTowardPlacesAndRecords) {
    a->SetRelationBoth(b, 10);
    CUnitData* unit = MakeUnit(2);
    unit->SetForce(b);
    EXPECT_TRUE(a->IsHostileToRecord(unit));
    EXPECT_FALSE(a->IsHostileToRecord(nullptr));
    EXPECT_FALSE(a->IsHostileToPlace(nullptr));
}

// Fixed-building types: a fort (class 4) and a palisade (class 7, an obstacle).
using fixtures::kFortType;
using fixtures::kPalisadeType;

// City i in the area, held by the force (null: nobody).
CCityData* MakeCity(int i, int area, CForceData* force) {
    CCityData* city = GetCityData(i);
    // Clearing has to come first, since it would wipe whatever was set before it. The garrison is
    // a record of its own and needs the same index as its building.
    city->Clear();
    city->SetIndex(i);
    city->Garrison().SetIndex(i);
    city->SetBuildingType(0);
    city->SetDurabilityWord(100);
    city->SetAreaIndex(area);
    city->SetGarrisonForce(force);
    return city;
}

// Regional building i of the type in the city, garrisoned by the force.
CBuildingData* MakeSite(int i, int type, CCityData* city, CForceData* force) {
    CBuildingData* building = GetBuildingData(i);
    building->Clear();
    building->SetIndex(i);
    building->Garrison().SetIndex(i);
    building->SetBuildingType(type);
    // A durability of 0 makes a site vacant, so a site starts at 100 to count as held.
    building->SetDurabilityWord(100);
    building->SetCity(city);
    building->SetGarrisonForce(force);
    return building;
}

TEST_F(ForceRelationsTest, HostilityTowardObstaclesAndVacantSites) {
    CCityData* home = MakeCity(4, 2, a);
    CCityData* theirs = MakeCity(5, 2, b);
    a->SetRelationBoth(b, 90);
    EXPECT_FALSE(a->IsHostileToPlace(theirs));
    // An obstacle stands in everyone's way, even on the force's own ground.
    CBuildingData* palisade = MakeSite(3, kPalisadeType, home, a);
    EXPECT_TRUE(a->IsHostileToPlace(palisade));
    EXPECT_TRUE(b->IsHostileToPlace(palisade));

    // At relation 90 the other realm's city was no enemy; 10 falls in band 0 and turns both the
    // city and the fort hostile.
    a->SetRelationBoth(b, 10);
    CBuildingData* fort = MakeSite(4, kFortType, theirs, b);
    EXPECT_TRUE(a->IsHostileToPlace(theirs));
    EXPECT_TRUE(a->IsHostileToPlace(fort));
    // A vacant site is nobody's enemy, whoever holds its city.
    fort->SetDurabilityWord(0);
    ASSERT_TRUE(fort->IsVacant());
    // The relation is still 10 and the city still belongs to b, so the vacancy alone changes the
    // answer.
    EXPECT_FALSE(a->IsHostileToPlace(fort));
}

TEST_F(ForceRelationsTest, SharesAreaWithThroughAnyBuildingOfTheRulers) {
    MakeCity(4, 2, a);
    CCityData* neutral = MakeCity(5, 2, nullptr);
    // b holds only a fort in the unowned city of a's area.
    MakeSite(10, kFortType, neutral, b);
    EXPECT_TRUE(a->SharesAreaWith(b));
    EXPECT_TRUE(b->SharesAreaWith(a));
    // The fort itself is not moved: a site lies in the area of its city, so moving the city to
    // area 3 parts the two rulers.
    neutral->SetAreaIndex(3);
    EXPECT_FALSE(a->SharesAreaWith(b));
    EXPECT_FALSE(b->SharesAreaWith(a));
    neutral->SetAreaIndex(2);

    // A corps of the same ruler never counts as a neighbour; no force at all
    // neither.
    CForceData* corps = GetForceData(4);
    corps->SetIndex(4);
    corps->SetLeader(MakePerson(11));
    corps->SetTopForce(b);
    // The corps holds nothing itself. It counts as a neighbour through the fort of its ruler b.
    EXPECT_TRUE(a->SharesAreaWith(corps));
    EXPECT_FALSE(b->SharesAreaWith(corps));
    EXPECT_FALSE(a->SharesAreaWith(nullptr));
}

TEST_F(ForceRelationsTest, StandingAddsCitiesItemAndStaysWithinBounds) {
    a->SetBaseStanding(950);
    // With false the sum is only returned, so the stored standing below is still 0. With true it
    // is stored as well.
    EXPECT_EQ(a->RecalcStanding(false), 950);
    EXPECT_EQ(a->GetStanding(), 0);
    CItemData* item = GetItemData(79);
    item->SetIndex(79);
    a->GetRuler()->AddItemToList(item);
    EXPECT_TRUE(a->RulerHoldsItem79());
    // Item 79 in the ruler's list lifts 950 to the upper bound of 1000.
    EXPECT_EQ(a->RecalcStanding(true), 1000);
    EXPECT_EQ(a->GetStanding(), 1000);
}

TEST_F(ForceRelationsTest, RewardLoyaltyByRankSkipsTheRuler) {
    CUnitData* unit = MakeUnit(1);
    unit->SetForce(a);
    CPersonData* ruler = a->GetRuler();
    CPersonData* officer = MakePerson(12, false);
    unit->AddOfficer(ruler);
    unit->AddOfficer(officer);
    // Loyalty is kept per force index: slot 3 is toward a and slot 5 toward b. Only slot 3 may
    // change in this test.
    ruler->SetLoyaltyByte(3, 50);
    officer->SetLoyaltyByte(3, 250);
    officer->SetLoyaltyByte(5, 40);
    // Without a rank record nothing is given.
    a->RewardLoyaltyByRank();
    EXPECT_EQ(officer->GetLoyaltyByte(3), 250);

    // Official rank 0 with loyalty value 7 (order value 1).
    records_test::LoadRecord(*GetKanshakuData(0), &CKanshakuData::Load,
                             records_test::Words({1, 0, 0, 0, 0, 7, 0}), 0);
    a->SetKanshakuIndex(0);
    ASSERT_EQ(a->GetKanshakuValue(), 7);
    a->RewardLoyaltyByRank();
    EXPECT_EQ(ruler->GetLoyaltyByte(3), 50);
    // 250 + 7 = 257 is cut to 255, the most a byte holds, and a second reward leaves it there. The
    // ruler stands in the same unit but keeps his 50.
    EXPECT_EQ(officer->GetLoyaltyByte(3), 255);
    EXPECT_EQ(officer->GetLoyaltyByte(5), 40);
    a->RewardLoyaltyByRank();
    EXPECT_EQ(officer->GetLoyaltyByte(3), 255);
}

TEST_F(ForceRelationsTest, RulerFamily) {
    a->GetRuler()->SetFamilyNameText(Big5("劉").c_str());
    b->GetRuler()->SetFamilyNameText(Big5("江").c_str());
    EXPECT_TRUE(a->RulerFamilyIs());
    EXPECT_FALSE(b->RulerFamilyIs());
}

}  // namespace
