// The unit list and its queries over a small world in memory.

#include "game/world/lists/unit_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/lists/game_data_around.h"
#include "game/world/lists/unit_proximity.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

using fixtures::kFortType;
// An order type that is not military: a unit under it is passed over when a building looks for a
// target.
constexpr int kMoveOrder = 22;

std::vector<CGameData*> UnitListElements(const CKeldDataList& list) {
    return {list.begin(), list.end()};
}

class UnitListTest : public ::testing::Test {
protected:
    // A low relation of 10 between each pair keeps the three forces hostile to one another, which
    // the tests on enemies and targets build on. The rulers have numbers 0 to 2, so other persons
    // start from 10.
    void SetUp() override {
        blue = world.AddForce(0, world.AddPerson(0, kStatusRuler, 70));
        red = world.AddForce(1, world.AddPerson(1, kStatusRuler, 70));
        green = world.AddForce(2, world.AddPerson(2, kStatusRuler, 70));
        SmallWorld::SetRelation(blue, red, 10);
        SmallWorld::SetRelation(blue, green, 10);
        SmallWorld::SetRelation(red, green, 10);
    }

    // Names the target in both id fields of the order. Some tests set the second id alone, and the
    // acting-on query is satisfied with that.
    static void Attack(CUnitData* unit, const CUnitData* target) {
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetOrderTargetId(target->GetTypedId());
        unit->SetOrderSecondId(target->GetTypedId());
    }

    // Asks the predicate about a single record through a throwaway list, so no selection over the
    // table takes part in the result.
    static int Test(ListPredicate predicate, CGameData* record) {
        CUnitList list;
        return list.TestRecord(predicate, record);
    }

    SmallWorld world{30, 30};
    CForceData* blue = nullptr;
    CForceData* red = nullptr;
    CForceData* green = nullptr;
};

// A building's garrison is a unit record in the same table and comes ahead of the field units. The
// field unit added as number 0 is therefore second, so a number given to AddUnit is not a position
// in the table.
TEST_F(UnitListTest, TableHoldsGarrisonsBeforeFieldUnits) {
    CChiikiBuildingData* fort = world.AddBuilding(60, blue, kFortType, 3, 3, 1000);
    CUnitData* field = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer), 500, 8, 8);
    CUnitList all;
    ASSERT_EQ(all.SelectAll(), 2);
    EXPECT_EQ(all.GetAtIndex(0), fort->GetUnit());
    EXPECT_EQ(all.GetAtIndex(1), field);
}

TEST_F(UnitListTest, ActiveUnitsLeaveOutGarrisonsOfVacantAndUnfinishedSites) {
    CChiikiBuildingData* fort = world.AddBuilding(60, blue, kFortType, 3, 3, 1000);
    CUnitData* field = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer), 500, 8, 8);
    struct Case {
        uint16_t durability;
        int active;
        int standingGarrison;
    };
    // The durability word holds a flag beside the value. A garrison counts at 100, but not at 0
    // and not with the construction flag set, even though the value 40 is left beside it. The
    // field unit must stay unaffected throughout.
    for (const Case c : {Case{100, 1, 1}, Case{0, 0, 0},
                         Case{CChiikiBuildingData::kUnderConstruction | 40, 0, 0}}) {
        fort->SetDurabilityWord(c.durability);
        EXPECT_EQ(Test(&CUnitList::IsActiveUnit, fort->GetUnit()), c.active) << c.durability;
        EXPECT_EQ(Test(&CUnitList::IsStandingGarrison, fort->GetUnit()), c.standingGarrison)
            << c.durability;
        EXPECT_EQ(Test(&CUnitList::IsActiveUnit, field), 1);
        EXPECT_EQ(Test(&CUnitList::IsStandingGarrison, field), 0);
    }
}

TEST_F(UnitListTest, PlayerMissionsDueKeepTheFiveMostUrgentInMapOrderOnTies) {
    SmallWorld::MakePlayerForce(blue);
    blue->SetPlayerControlled(true);
    const int days[] = {5, 3, 3, 9, 1, 7, 3};
    std::vector<CUnitData*> units;
    for (int i = 0; i < 7; ++i) {
        CUnitData* unit =
            world.AddUnit(i, blue, world.AddPerson(10 + i, kStatusOfficer), 100, i, 1);
        unit->SetOrderType(kMoveOrder, true);
        unit->SetFlags(CUnitData::kFlagMission, true);
        unit->SetDaysToArrival(days[i]);
        units.push_back(unit);
    }
    // Not the player's, already arrived, or not on a mission: never listed.
    CUnitData* other = world.AddUnit(7, red, world.AddPerson(20, kStatusOfficer), 100, 1, 5);
    other->SetOrderType(kMoveOrder, true);
    other->SetFlags(CUnitData::kFlagMission, true);
    other->SetDaysToArrival(1);
    // Unit 3 now has 0 days and would come first in a plain sort by days. Without it and unit 5,
    // the units 0, 1, 2, 4 and 6 remain, exactly five.
    units[3]->SetDaysToArrival(0);
    units[5]->SetFlags(CUnitData::kFlagMission, false);

    CUnitList due;
    // The days left are 1 for unit 4, 3 for units 1, 2 and 6, and 5 for unit 0. The three that tie
    // keep their table order.
    ASSERT_EQ(due.SelectPlayerMissionsDue(), 5);
    EXPECT_EQ(UnitListElements(due),
              (std::vector<CGameData*>{units[4], units[1], units[2], units[6], units[0]}));
}

TEST_F(UnitListTest, MissionDueKeyOrdersByDaysThenClassThenAbility) {
    CPersonData* leader = world.AddPerson(10, kStatusOfficer);
    CUnitData* unit = world.AddUnit(0, blue, leader, 100, 1, 1);
    // The two abilities differ, so a key that drew on the wrong one would come out with other last
    // digits.
    leader->SetAbility(2, 80);
    leader->SetAbility(3, 60);
    unit->SetDaysToArrival(2);
    struct Case {
        int type;
        int key;
    };
    // Two days give the leading 2, the next digit is the class of the order, and the rest comes
    // from the leader's abilities. Type 22 has class 1 and the key 21000, type 23 has class 4 and
    // 24055. Type 38 gets 29999, which puts it behind the others of the same day.
    for (const Case c : {Case{22, 21000}, Case{23, 24000 + 55}, Case{25, 22000 + 35},
                         Case{34, 23000 + 55}, Case{38, 29999}}) {
        unit->SetOrderType(c.type, true);
        ListContext query{unit};
        EXPECT_EQ(CUnitList::KeyMissionDue(&query), c.key) << c.type;
    }
}

TEST_F(UnitListTest, AttacksOnTheCoalitionOnlyFromACoalitionSide) {
    CUnitData* attacker = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer), 500, 5, 5);
    CUnitData* target = world.AddUnit(1, red, world.AddPerson(11, kStatusOfficer), 500, 7, 5);
    Attack(attacker, target);
    red->SetCoalitionMember(true);

    CUnitList attacks;
    EXPECT_EQ(attacks.SelectAttacksBetween(blue, red), 1);
    EXPECT_EQ(attacks.SelectAttacksBetween(blue, green), 0);
    // The target is already a coalition member, yet blue has no part in the coalition, so the
    // answer is 0. The list is emptied as well, so the attack found by the earlier selection does
    // not linger.
    EXPECT_EQ(attacks.SelectAttacksOnCoalition(blue), 0);
    EXPECT_TRUE(attacks.IsEmpty());
    // Nothing but blue's side changes here: the same attack now counts.
    blue->SetCoalitionLeader(true);
    EXPECT_EQ(attacks.SelectAttacksOnCoalition(blue), 1);
    EXPECT_EQ(attacks.GetHead(), attacker);
    // A unit on a mission does not count.
    attacker->SetFlags(CUnitData::kFlagMission, true);
    EXPECT_EQ(attacks.SelectAttacksOnCoalition(blue), 0);
}

TEST_F(UnitListTest, StrengthKeyLowersARulersUnitByTwenty) {
    CPersonData* ruler = blue->GetRuler();
    CPersonData* officer = world.AddPerson(10, kStatusOfficer, 70);
    CUnitData* unit = world.AddUnit(0, blue, nullptr, 1, 5, 5);
    CUnitData* target = world.AddUnit(1, red, world.AddPerson(11, kStatusOfficer), 500, 9, 5);
    Attack(unit, target);
    for (CPersonData* leader : {ruler, officer}) {
        // The unit is emptied before each leader joins, so the key is always judged with one
        // officer, first the ruler and then the ordinary officer.
        unit->Officers().clear();
        leader->SetFlagMask(CPersonData::kFlagUnitLeader, true);
        unit->AddOfficer(leader);
        for (int soldiers : {1, 100, 20000}) {
            unit->SetSoldiers(soldiers, kMaxUnitSoldiers);
            // The strength is read again after each change of soldiers, so the expected key holds
            // whatever influence the number of soldiers has on it.
            const int s = unit->GetStrength(1);
            // A ruler's unit loses 20 points of strength before the multiplication, with a floor
            // of 0. At a strength of 70 and 100 soldiers the key would be 50 * 100 = 5000 for a
            // ruler and 7000 for an officer.
            const int expected =
                leader == ruler ? (s < 20 ? 0 : (s - 20) * soldiers) : s * soldiers;
            ListContext query{unit};
            EXPECT_EQ(CUnitList::KeyStrength(&query), expected) << soldiers;
        }
    }
    // Without leadership or morale a ruler's unit has strength below 20:
    // its key is 0, never negative.
    ruler->SetAbility(0, 0);
    unit->Officers().clear();
    unit->AddOfficer(ruler);
    unit->SetMorale(0);
    unit->SetSoldiers(1000, kMaxUnitSoldiers);
    // Makes sure the case is the intended one: with a strength of 20 or more, a key of 0 would not
    // come from the floor.
    ASSERT_LT(unit->GetStrength(1), 20);
    ListContext query{unit};
    EXPECT_EQ(CUnitList::KeyStrength(&query), 0);
}

TEST_F(UnitListTest, UnitsOfATopForceThroughTheCallersFilter) {
    CUnitData* a = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer), 500, 5, 5);
    CUnitData* b = world.AddUnit(1, blue, world.AddPerson(11, kStatusOfficer), 500, 9, 5);
    world.AddUnit(2, red, world.AddPerson(12, kStatusOfficer), 500, 12, 5);
    // The target is a unit of the same force. The filter asks for a military order, not whom it is
    // aimed at, so b passes.
    Attack(b, a);
    CUnitList list;
    EXPECT_EQ(list.SelectUnitsOfTopForce(blue, nullptr, false), 2);
    EXPECT_EQ(list.SelectUnitsOfTopForce(blue, &CUnitList::HasMilitaryOrder, false), 1);
    EXPECT_EQ(list.GetHead(), b);
    // With the last argument true, red's single unit joins b, which the list still holds, and the
    // result is the total of 2.
    EXPECT_EQ(list.SelectUnitsOfTopForce(red, nullptr, true), 2);
}

TEST_F(UnitListTest, ActingOnNamesTheTargetOrItsHome) {
    CChiikiBuildingData* fort = world.AddBuilding(60, red, kFortType, 6, 5, 1000);
    CUnitData* attacker = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer), 500, 5, 5);
    attacker->SetOrderType(CUnitData::kCommandAttack, true);
    // The order names the building, while the query below refers to the garrison's unit. The
    // predicate has to treat the home of a unit as the unit itself.
    attacker->SetOrderSecondId(fort->GetTypedId());
    ListQueryRef query;
    query.InitUnbounded(fort->GetUnit());
    CUnitList list;
    EXPECT_EQ(list.TestRecordWithQuery(&CUnitList::IsActingOn, query, attacker), 1);
    // The order still stands, but a confused unit does not count as acting on anyone.
    attacker->SetState(kUnitConfused);
    EXPECT_EQ(list.TestRecordWithQuery(&CUnitList::IsActingOn, query, attacker), 0);
}

TEST_F(UnitListTest, ActingUnitsAreThoseAimingAtTheUnitOrItsHomeWithinReach) {
    CUnitData* target = world.AddUnit(0, red, world.AddPerson(10, kStatusOfficer), 500, 10, 10);
    CChiikiBuildingData* fort = world.AddBuilding(60, red, kFortType, 20, 5, 1000);
    CUnitData* idle = world.AddUnit(1, red, world.AddPerson(11, kStatusOfficer), 500, 3, 25);
    auto blueUnit = [&](int index, int x, int y) {
        return world.AddUnit(index, blue, world.AddPerson(20 + index, kStatusOfficer), 500, x, y);
    };
    CUnitData* near = blueUnit(2, 11, 10);
    CUnitData* far = blueUnit(3, 28, 28);
    CUnitData* confused = blueUnit(4, 10, 11);
    CUnitData* onMission = blueUnit(5, 9, 10);
    CUnitData* atFort = blueUnit(6, 21, 5);
    // All four aim at the same target, and only near should count: far is out of reach, one is
    // confused and one is on a mission. The last two stand right next to the target, so distance
    // cannot be what rules them out.
    for (CUnitData* unit : {near, far, confused, onMission}) {
        Attack(unit, target);
    }
    // The target's order names itself. Its count must stay at 1, from near alone, so a unit does
    // not count as acting on itself.
    Attack(target, target);
    confused->SetState(kUnitConfused);
    onMission->SetRawFlags(onMission->GetFlags() | CUnitData::kFlagMission);
    atFort->SetOrderType(CUnitData::kCommandAttack, true);
    // Aims at the fort by the building's id, and has to be counted when the garrison's unit is
    // asked about.
    atFort->SetOrderSecondId(fort->GetTypedId());

    // Created once the orders and states are final, and then asked for each case. The test says
    // nothing about orders changed after this point.
    const CActingUnits acting;
    struct Case {
        CUnitData* unit;
        int count;
    } cases[] = {{target, 1}, {fort->GetUnit(), 1}, {idle, 0}, {near, 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit != nullptr ? c.unit->GetTypedId() : -1);
        EXPECT_EQ(acting.CountActingOn(c.unit), c.count);
        // The same as asking every unit of the table.
        int scanned = 0;
        // The scan needs a unit to refer to. For a null unit it is skipped and scanned stays 0,
        // which matches the count of 0 expected for null.
        if (c.unit != nullptr) {
            CUnitList list;
            ListQueryRef query;
            query.InitUnbounded(c.unit);
            for (int i = 0; i < list.GetTableSize(); ++i) {
                CGameData* record = list.GetTableRecord(i);
                // Each record adds 1 if it acts on the unit and is also within range. The two
                // conditions are asked apart here, and their joint count must equal the one from
                // CActingUnits.
                scanned += list.TestRecordWithQuery(&CUnitList::IsActingOn, query, record) != 0 &&
                           list.TestRecordWithQuery(&CUnitList::IsInRangeOfRef, query, record) != 0;
            }
        }
        EXPECT_EQ(scanned, c.count);
    }
}

TEST_F(UnitListTest, BuildingTargetsTheWeakestHostileUnitInRange) {
    CChiikiBuildingData* fort = world.AddBuilding(60, blue, kFortType, 10, 10, 1000);
    CUnitData* five = world.AddUnit(0, red, world.AddPerson(10, kStatusOfficer), 500, 11, 10);
    CUnitData* two = world.AddUnit(1, green, world.AddPerson(11, kStatusOfficer), 200, 9, 10);
    CUnitData* eight = world.AddUnit(2, red, world.AddPerson(12, kStatusOfficer), 800, 10, 11);
    // Out of range, fewer soldiers still.
    CUnitData* far = world.AddUnit(3, red, world.AddPerson(13, kStatusOfficer), 50, 25, 25);
    for (CUnitData* unit : {five, two, eight, far}) {
        Attack(unit, fort->GetUnit());
    }
    struct Case {
        const CForceData* excluded;
        TypedId target;
    };
    // With nobody excluded the weakest is green's unit of 200. With green excluded the choice is
    // between 500 and 800, so it falls on 500. Excluding red leaves green's 200 again.
    for (const Case c : {Case{nullptr, two->GetTypedId()}, Case{green, five->GetTypedId()},
                         Case{red, two->GetTypedId()}}) {
        fort->ChooseTargetUnit(c.excluded);
        EXPECT_EQ(fort->Garrison().GetOrderSecondId(), c.target);
    }
    // Units without a military order are no targets.
    for (CUnitData* unit : {five, two, eight}) {
        unit->SetOrderType(kMoveOrder, true);
    }
    fort->ChooseTargetUnit(nullptr);
    // The choice of the last round must not remain: with no candidate, the garrison's target is
    // reset to the id that means none.
    EXPECT_EQ(fort->Garrison().GetOrderSecondId(), kNoTypedId);
    // Nor has an empty garrison a target.
    Attack(eight, fort->GetUnit());
    fort->ChooseTargetUnit(nullptr);
    EXPECT_EQ(fort->Garrison().GetOrderSecondId(), eight->GetTypedId());
    fort->SetGarrisonSoldiers(0, 0);
    fort->ChooseTargetUnit(nullptr);
    EXPECT_EQ(fort->Garrison().GetOrderSecondId(), kNoTypedId);
}

TEST_F(UnitListTest, HostileUnitsAndPlacesAroundAUnit) {
    CUnitData* self = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer), 500, 10, 10);
    CUnitData* nearRed = world.AddUnit(1, red, world.AddPerson(11, kStatusOfficer), 500, 12, 10);
    CUnitData* nearGreen = world.AddUnit(2, green, world.AddPerson(12, kStatusOfficer), 500, 10, 8);
    // These two must not appear: a unit of blue's own right beside self, and a red one far outside
    // the radius of 3.
    world.AddUnit(3, blue, world.AddPerson(13, kStatusOfficer), 500, 9, 10);
    world.AddUnit(4, red, world.AddPerson(14, kStatusOfficer), 500, 25, 25);
    CChiikiBuildingData* redFort = world.AddBuilding(60, red, kFortType, 11, 11, 100);
    CChiikiBuildingData* greenFort = world.AddBuilding(61, green, kFortType, 8, 8, 100);
    world.AddBuilding(62, blue, kFortType, 10, 11, 100);
    world.AddBuilding(63, red, kFortType, 25, 20, 100);

    CKeldDataList list;
    EXPECT_EQ(self->HostileUnitsAround(list, 3, nullptr), 2);
    EXPECT_EQ(UnitListElements(list), (std::vector<CGameData*>{nearRed, nearGreen}));
    // The third argument names a force to leave out. Without green, only the red unit at (12, 10)
    // remains.
    EXPECT_EQ(self->HostileUnitsAround(list, 3, green), 1);
    EXPECT_EQ(list.GetHead(), nearRed);
    // Taking away the deployed flag is enough to hide the red unit, and green is still excluded,
    // so nothing is left.
    nearRed->SetFlags(CUnitData::kFlagDeployed, false);
    EXPECT_EQ(self->HostileUnitsAround(list, 3, green), 0);

    EXPECT_EQ(self->HostileBuildingsAround(list, 3, nullptr), 2);
    EXPECT_EQ(UnitListElements(list), (std::vector<CGameData*>{redFort, greenFort}));
    EXPECT_EQ(self->HostileBuildingsAround(list, 3, red), 1);
    EXPECT_EQ(list.GetHead(), greenFort);
    // The green fort was the one remaining answer. Under construction it no longer counts as a
    // hostile place, although its owner and position are unchanged.
    greenFort->SetDurabilityWord(CChiikiBuildingData::kUnderConstruction | 10);
    EXPECT_EQ(self->HostileBuildingsAround(list, 3, red), 0);
}

TEST_F(UnitListTest, UnitsNearABuildingAreInItsCityOrABorderingOne) {
    // Three cities in a row; the third is cut off by a column of no area.
    SmallWorld strip(13, 3);
    blue = strip.AddForce(0, strip.AddPerson(0, kStatusRuler));
    red = strip.AddForce(1, strip.AddPerson(1, kStatusRuler));
    std::vector<CChiikiBuildingData*> cities;
    // The cities cover columns 0 to 3, 4 to 7 and 9 to 12. The first two touch between columns 3
    // and 4, while column 8 belongs to no city and keeps the third apart.
    const int first[] = {0, 4, 9};
    const int last[] = {3, 7, 12};
    for (int c = 0; c < 3; ++c) {
        CChiikiBuildingData* city =
            strip.AddBuilding(c, c == 0 ? blue : red, 0, first[c] + 1, 1, 100);
        // A city building is also its own city, so a question about the building's city leads back
        // to the same record.
        city->SetCity(static_cast<CCityData*>(city));
        for (int x = first[c]; x <= last[c]; ++x) {
            for (int y = 0; y < 3; ++y) {
                strip.SetSquare(x, y, fixtures::kGrassTerrain, 0, c);
            }
        }
        cities.push_back(city);
    }
    // Has to follow the last change of a square, so that the borders between cities are worked out
    // from this map and not taken from an earlier state.
    InvalidateAllAdjacency();
    CUnitData* inFirst = strip.AddUnit(0, red, strip.AddPerson(10, kStatusOfficer), 500, 2, 1);
    CUnitData* inSecond = strip.AddUnit(1, red, strip.AddPerson(11, kStatusOfficer), 500, 6, 1);
    CUnitData* inThird = strip.AddUnit(2, red, strip.AddPerson(12, kStatusOfficer), 500, 11, 1);
    // Blue's unit stands at column 5, inside red's city, and must still count as near blue's city
    // because the two areas border.
    CUnitData* ownWeak = strip.AddUnit(3, blue, strip.AddPerson(13, kStatusOfficer), 500, 5, 1);
    ownWeak->SetMorale(50);

    ListQueryRef query;
    query.InitUnbounded(cities[0]);
    CUnitList list;
    // Columns 2 and 6 lie in the first and second city, so both units are near. The one at column
    // 11 is in the third city, which does not border the first, and the blue unit is no enemy.
    EXPECT_EQ(list.SelectFromTableWithQuery(&CUnitList::IsEnemyNearBuilding, query, false), 2);
    EXPECT_EQ(UnitListElements(list), (std::vector<CGameData*>{inFirst, inSecond}));
    EXPECT_EQ(list.TestRecordWithQuery(&CUnitList::IsEnemyNearBuilding, query, inThird), 0);
    ListQueryRef fromThird;
    fromThird.InitUnbounded(cities[2]);
    EXPECT_EQ(list.TestRecordWithQuery(&CUnitList::IsOwnUnitNear, fromThird, inThird), 1);
    // Of the two enemies in reach, this one alone is given a formation, so the count drops from 2
    // to 1.
    inSecond->SetFormationIndex(27);
    EXPECT_EQ(list.SelectFromTableWithQuery(&CUnitList::IsFormedEnemyNearBuilding, query, false),
              1);
    SmallWorld::SetRelation(blue, red, 90);
    // The units have not moved. With the relation raised and the alliance set, red's units stop
    // being enemies and the selection is empty.
    red->SetAlly(blue);
    EXPECT_EQ(list.SelectFromTableWithQuery(&CUnitList::IsEnemyNearBuilding, query, false), 0);

    EXPECT_EQ(list.SelectFromTableWithQuery(&CUnitList::IsOwnWeakUnitNear, query, false), 1);
    EXPECT_EQ(list.GetHead(), ownWeak);
    // Full morale takes the unit out of the weak ones but not out of blue's own units nearby,
    // which the last two checks tell apart.
    ownWeak->SetMorale(100);
    EXPECT_EQ(list.SelectFromTableWithQuery(&CUnitList::IsOwnWeakUnitNear, query, false), 0);
    EXPECT_EQ(list.SelectFromTableWithQuery(&CUnitList::IsOwnUnitNear, query, false), 1);
}

}  // namespace

namespace {

// The sighting's selection works the cone out once; it must pick exactly
// what the reference-range test picks, in table order, for every kind of
// viewer: near and far, every facing, garrisons and broken formations.
TEST(UnitSight, TheSelectionInSightMatchesTheReferenceRangeTest) {
    fixtures::SmallWorld world(30, 30);
    CForceData* blue = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* red = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    std::vector<CUnitData*> units;
    for (int i = 0; i < 60; ++i) {
        CUnitData* unit =
            world.AddUnit(i, i % 2 == 0 ? blue : red, world.AddPerson(10 + i, kStatusOfficer),
                          500 + 400 * i, (i * 7) % 30, (i * 11) % 30);
        // The patterns repeat every 8, 5, 9 and 13 units. These periods have no common divisor, so
        // facing, order, confusion and mission meet in changing combinations.
        unit->SetFacing(i % 8);
        unit->SetOrderType(i % 5 == 0 ? -1 : CUnitData::kCommandAttack, true);
        if (i % 9 == 0) {
            unit->SetState(kUnitConfused);
        }
        if (i % 13 == 0) {
            unit->SetFlags(CUnitData::kFlagMission, true);
        }
        units.push_back(unit);
    }
    CChiikiBuildingData* fort = world.AddBuilding(60, red, 7, 15, 15, 1000);
    // The garrison becomes the 61st viewer, so a unit inside a building is checked by the same
    // comparison.
    units.push_back(&fort->Garrison());

    int seen = 0;
    for (CUnitData* viewer : units) {
        CUnitList expected;
        // The plain predicate over the whole table gives the reference answer. Its counts are
        // added up so that the check at the end can tell whether anything was seen at all.
        seen += expected.SelectFromTableAbout(&CUnitList::IsWithinReferenceRange, viewer, false);
        CUnitList actual;
        EXPECT_EQ(actual.SelectInSightOf(viewer, CUnitProximity()), expected.GetCount());
        // Stops the test on unequal lengths, because the loop below reads both lists at the same
        // positions.
        ASSERT_EQ(actual.GetCount(), expected.GetCount());
        for (int k = 0; k < actual.GetCount(); ++k) {
            EXPECT_EQ(actual.GetAtIndex(k), expected.GetAtIndex(k));
        }
    }
    // The scene is not empty of sightings.
    EXPECT_GT(seen, 0);
}

}  // namespace

namespace {

// The garrisons' selection of targets in range skips the per-record
// look-ups; it must pick exactly what the predicate picks, in table order.
TEST(UnitSight, TheHostileUnitsInABuildingsRangeMatchThePredicate) {
    fixtures::SmallWorld world(30, 30);
    CForceData* blue = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* red = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    fixtures::SmallWorld::SetRelation(blue, red, 10);
    for (int i = 0; i < 60; ++i) {
        CUnitData* unit =
            world.AddUnit(i, i % 3 == 0 ? blue : red, world.AddPerson(10 + i, kStatusOfficer), 1000,
                          (i * 7) % 30, (i * 11) % 30);
        // Every fifth unit has no attack order and every seventh is not deployed, so the
        // comparison also covers units that the selection may have to pass over.
        unit->SetOrderType(i % 5 == 0 ? -1 : CUnitData::kCommandAttack, true);
        unit->SetFlags(CUnitData::kFlagDeployed, i % 7 != 0);
    }
    std::vector<CChiikiBuildingData*> buildings;
    for (int n = 0; n < 9; ++n) {
        // The square is set before the building goes on it, and its fourth argument runs through
        // 0, 1 and 2, so the buildings stand on different kinds of squares.
        world.SetSquare(3 + 3 * n, 12, fixtures::kGrassTerrain, n % 3);
        // Five buildings are blue's and four have no owner, with a type for each group. The middle
        // one, n = 4, gets 0 where the others get 500, so both methods must also agree on that
        // case.
        buildings.push_back(world.AddBuilding(60 + n, n % 2 == 0 ? blue : nullptr,
                                              n % 2 == 0 ? 8 : 14, 3 + 3 * n, 12,
                                              n == 4 ? 0 : 500));
    }

    int seen = 0;
    for (CChiikiBuildingData* building : buildings) {
        CUnitList expected;
        seen +=
            expected.SelectFromTableAbout(&CUnitList::IsHostileInRangeOfBuilding, building, false);
        CUnitList actual;
        // The shortcut's count has to equal the predicate's before the records are compared one by
        // one, as both lists are read at the same positions.
        ASSERT_EQ(actual.SelectHostileInRangeOf(building, CUnitProximity()), expected.GetCount());
        for (int k = 0; k < actual.GetCount(); ++k) {
            EXPECT_EQ(actual.GetAtIndex(k), expected.GetAtIndex(k));
        }
    }
    // Without a single hit, two empty lists would agree for each building and the test would prove
    // nothing.
    EXPECT_GT(seen, 0);
}

}  // namespace
