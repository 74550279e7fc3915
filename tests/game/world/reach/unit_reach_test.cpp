// Where units stand, how far they and buildings reach, and what they fight
// with, over a small world in memory.

#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/name_text.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::FormationValues;
using fixtures::SmallWorld;

constexpr int kPortType = 1;
constexpr int kArrowTowerType = 8;
using fixtures::kFortressType;

// Sets two hostile forces (relation 10) against each other with one unit each, four squares apart
// on row 5. Rectangles are in sub-grid cells, five to a square, so the attacker on square 5 has
// its centre at cell 27 and the defender on square 9 at cell 47. Neither unit is given an order
// here; tests that need a military one call Attack. Most tests then change one thing at a time,
// such as terrain, formation, state or flags, and ask the same question again.
class UnitReachTest : public ::testing::Test {
protected:
    void SetUp() override {
        blue = world.AddForce(0, world.AddPerson(0, kStatusRuler, 70));
        red = world.AddForce(1, world.AddPerson(1, kStatusRuler, 70));
        SmallWorld::SetRelation(blue, red, 10);
        attacker = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer, 80), 5000, 5, 5);
        defender = world.AddUnit(1, red, world.AddPerson(11, kStatusOfficer, 60), 5000, 9, 5);
    }

    // A military order: attack the other unit.
    static void Attack(CUnitData* unit, const CUnitData* target) {
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        // Both ids name the target because the unit's questions read them separately: a garrison,
        // for example, counts as an attacker by its second id.
        unit->SetOrderTargetId(target->GetTypedId());
        unit->SetOrderSecondId(target->GetTypedId());
    }

    SmallWorld world{20, 20};
    CForceData* blue = nullptr;
    CForceData* red = nullptr;
    CUnitData* attacker = nullptr;
    CUnitData* defender = nullptr;
};

TEST_F(UnitReachTest, RectangleSideFollowsTheSoldiers) {
    struct Case {
        int soldiers;
        int side;
    };
    // The pairs sit on both sides of the steps: 5999 soldiers still give 4 cells and 6000 give 5,
    // while 50000 reaches the largest side, which 60000 does not exceed. No soldiers give an empty
    // rectangle.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{5999, 4}, Case{6000, 5}, Case{19999, 6},
                         Case{20000, 7}, Case{49999, 9}, Case{50000, 10}, Case{60000, 10}}) {
        attacker->SetSoldiers(c.soldiers, kMaxUnitSoldiers);
        EXPECT_EQ(attacker->GetRect().Width(), c.side) << c.soldiers;
        EXPECT_EQ(attacker->GetRect().Height(), c.side) << c.soldiers;
        // The centre stays on the middle cell of square 5 (5 x 5 + 2 = 27) for odd, even and zero
        // sides alike, so a change of soldiers does not move the unit.
        EXPECT_EQ(attacker->CenterPoint(), CIntPoint(27, 27)) << c.soldiers;
    }
    EXPECT_TRUE(attacker->GetRect().ContainsPoint(CIntPoint(27, 27)));
}

TEST_F(UnitReachTest, OnWaterTheSideFollowsTheWaterFormation) {
    world.SetSquare(5, 5, fixtures::kWaterTerrain, 0);
    attacker->SetCenterSquare(5, 5);
    struct Case {
        int water;
        int side;
    };
    // A hundred soldiers would give 4 cells on land, so the sides 10, 8 and 6 can come only from
    // the water formation. Index -1, no formation, falls back to the same 4 as index 20.
    for (const Case c :
         {Case{23, 10}, Case{22, 8}, Case{21, 6}, Case{26, 6}, Case{20, 4}, Case{-1, 4}}) {
        attacker->SetWaterFormationIndex(c.water);
        attacker->SetSoldiers(100, kMaxUnitSoldiers);
        EXPECT_EQ(attacker->GetRect().Width(), c.side) << c.water;
    }
}

TEST_F(UnitReachTest, RectangleStaysInsideTheMap) {
    attacker->SetCenterSquare(0, 19);
    attacker->SetSoldiers(50000, kMaxUnitSoldiers);
    // Centred on cell (2, 97), a side of 10 would span -3 to 7 across and 92 to 102 down. The
    // rectangle is pushed back inside the 100 x 100 cells and keeps its full size.
    EXPECT_EQ(attacker->GetRect(), CIntRect(0, 90, 10, 100));
    // The pushed rectangle has its centre at cell (5, 95), which lies in column 1. The square
    // follows the rectangle, so it is no longer the column 0 that was asked for.
    EXPECT_EQ(attacker->GetSquare(), world.Square(1, 19));
}

TEST_F(UnitReachTest, AttackRangeByFormationAndHeight) {
    struct Case {
        int formation;
        int ownHeight;
        int targetHeight;
        int range;
    };
    // Formation 10 reaches 3 squares on level ground and gains one for each step it stands above
    // the target in these cases, 5 from height 2. Standing lower costs nothing: height 0 against 3
    // is still 3. Formations 22 and 25 gain nothing from height, and 21 reaches no target on land.
    for (const Case c : {Case{10, 2, 0, 5}, Case{10, 1, 0, 4}, Case{10, 0, 0, 3}, Case{10, 0, 3, 3},
                         Case{0, 2, 0, 4}, Case{0, 1, 0, 3}, Case{22, 2, 0, 2}, Case{22, 0, 0, 2},
                         Case{25, 5, 0, 2}, Case{21, 0, 0, 0}}) {
        world.SetSquare(5, 5, fixtures::kGrassTerrain, c.ownHeight);
        world.SetSquare(9, 5, fixtures::kGrassTerrain, c.targetHeight);
        attacker->SetFormationIndex(c.formation);
        EXPECT_EQ(attacker->GetAttackRange(defender), c.range)
            << "formation " << c.formation << " heights " << c.ownHeight << "/" << c.targetHeight;
    }
    attacker->SetFormationIndex(10);
    // Without a target there is no height to compare, so the formation's level range is given.
    EXPECT_EQ(attacker->GetAttackRange(nullptr), 3);
    // A target on a mission cannot be reached, whatever the formation's range.
    defender->SetFlags(CUnitData::kFlagMission, true);
    EXPECT_EQ(attacker->GetAttackRange(defender), 0);
}

TEST_F(UnitReachTest, ShipFormationsReachOnlyWaterOrPorts) {
    attacker->SetFormationIndex(21);
    EXPECT_EQ(attacker->GetAttackRange(defender), 0);
    EXPECT_FALSE(attacker->IsInRangeOf(defender));

    world.SetSquare(9, 5, fixtures::kWaterTerrain, 0);
    defender->SetCenterSquare(9, 5);
    EXPECT_EQ(attacker->GetAttackRange(defender), 1);

    // Back to dry ground, so that the port building alone has to make the target reachable.
    world.SetSquare(9, 5, fixtures::kGrassTerrain, 0);
    world.AddBuilding(60, red, kPortType, 9, 5, 1000);
    defender->SetCenterSquare(9, 5);
    EXPECT_EQ(attacker->GetAttackRange(defender), 1);
    EXPECT_EQ(attacker->GetAttackRange(GetBuildingData(10)->GetUnit()), 1);
}

TEST_F(UnitReachTest, InRangeWhenTheWidenedRectangleMeetsTheTarget) {
    // Both units are 4 cells wide; their centres are 4 squares apart, so a
    // gap of 16 cells lies between them.
    attacker->SetFormationIndex(0);
    // Range 2 widens the rectangle by 10 cells, too few for the gap of 16.
    EXPECT_EQ(attacker->GetAttackRange(defender), 2);
    EXPECT_FALSE(attacker->IsInRangeOf(defender));
    world.SetSquare(5, 5, fixtures::kGrassTerrain, 2);
    attacker->SetCenterSquare(5, 5);
    // Two steps of height raise the range to 4 squares, or 20 cells, which covers the gap of 16.
    // Three squares would be 15 cells, one short, which is why the test for 3 squares below fails.
    EXPECT_EQ(attacker->GetAttackRange(defender), 4);
    EXPECT_TRUE(attacker->IsInRangeOf(defender));
    EXPECT_TRUE(attacker->IsWithinSquaresOf(defender, 4));
    EXPECT_FALSE(attacker->IsWithinSquaresOf(defender, 3));

    // The height and the formation still give the same reach; losing its soldiers is what takes
    // the unit out of range.
    attacker->SetSoldiers(0, kMaxUnitSoldiers);
    EXPECT_FALSE(attacker->IsInRangeOf(defender));
}

TEST_F(UnitReachTest, FreeShotWhenTheTargetCannotAnswer) {
    attacker->SetFormationIndex(10);
    defender->SetFormationIndex(0);
    // The centres are now 15 cells apart, and with sides of 4 the gap is 11. Formation 10 reaches
    // 3 squares, 15 cells, and covers it; formation 0 reaches 2 squares, 10 cells, and falls one
    // cell short.
    defender->SetCenterSquare(8, 5);
    Attack(attacker, defender);
    EXPECT_TRUE(attacker->IsInRangeOf(defender));
    EXPECT_FALSE(defender->IsInRangeOf(attacker));
    EXPECT_TRUE(attacker->HasFreeShot(defender));
    EXPECT_TRUE(attacker->CanShootFreely());
    EXPECT_TRUE(attacker->IsInContact());

    // With the same formation on both sides the defender reaches 15 cells too and can answer, so
    // the shot is no longer free although the attacker's own range has not changed.
    defender->SetFormationIndex(10);
    EXPECT_FALSE(attacker->HasFreeShot(defender));
    EXPECT_FALSE(attacker->CanShootFreely());
}

TEST_F(UnitReachTest, AttackersAroundCountOnlyThoseAimingAtTheUnit) {
    attacker->SetCenterSquare(8, 5);
    CUnitData* second = world.AddUnit(2, blue, world.AddPerson(12, kStatusOfficer), 3000, 9, 6);
    // Aims at the defender like the other two but stands far away, so it must be missing from the
    // count.
    CUnitData* far = world.AddUnit(3, blue, world.AddPerson(13, kStatusOfficer), 3000, 18, 18);
    for (CUnitData* unit : {attacker, second, far}) {
        Attack(unit, defender);
    }
    EXPECT_EQ(defender->CountAttackersAround(blue), 2);
    EXPECT_EQ(defender->CountAttackersAround(red), 0);
    // A unit that is not deployed drops out even though its position and order are unchanged.
    second->SetFlags(CUnitData::kFlagDeployed, false);
    EXPECT_EQ(defender->CountAttackersAround(blue), 1);

    // A building of the same ruler counts by its garrison's target.
    CChiikiBuildingData* tower = world.AddBuilding(60, blue, kArrowTowerType, 10, 5, 1000);
    EXPECT_EQ(defender->CountAttackersAround(blue), 1);
    // The tower stands next to the defender from the start but adds nothing until its garrison has
    // a target. The second id is enough; the garrison is given no order type here.
    tower->Garrison().SetOrderSecondId(defender->GetTypedId());
    EXPECT_EQ(defender->CountAttackersAround(blue), 2);
    // An unfinished building does not count, even with its garrison's target still set.
    tower->SetUnderConstruction(true);
    EXPECT_EQ(defender->CountAttackersAround(blue), 1);
    EXPECT_TRUE(attacker->IsTargeting(defender));
    EXPECT_FALSE(defender->IsTargeting(attacker));
}

TEST_F(UnitReachTest, PursuedByAnEnemyNextToTheUnit) {
    defender->SetCenterSquare(6, 5);
    // Being next to an enemy is not enough: the attacker has no order yet.
    EXPECT_FALSE(defender->IsPursuedAdjacent(kNoTypedId));
    Attack(attacker, defender);
    EXPECT_TRUE(defender->IsPursuedAdjacent(kNoTypedId));
    // The argument names one pursuer to leave out. The attacker is the only one, so nobody
    // remains; kNoTypedId leaves out nobody.
    EXPECT_FALSE(defender->IsPursuedAdjacent(attacker->GetTypedId()));
    // Six squares away the attacker still aims at the defender but is no longer adjacent.
    attacker->SetCenterSquare(12, 5);
    EXPECT_FALSE(defender->IsPursuedAdjacent(kNoTypedId));
}

TEST_F(UnitReachTest, ConeReachesAlongTheFacing) {
    FormationValues values;
    // The reach of 4 just spans the four squares between the units, so the results below depend on
    // the facing and on the defender's order, not on distance.
    values.reach = 4;
    values.coneWidth = 2;
    world.SetFormation(3, values);
    attacker->SetFormationIndex(3);
    Attack(defender, attacker);
    attacker->SetFacing(2);  // toward +x, where the defender stands
    EXPECT_TRUE(attacker->CanHitInCone(defender));
    attacker->SetFacing(6);
    EXPECT_FALSE(attacker->CanHitInCone(defender));
    // Turned back to the direction that hit before, so the next miss is due to the defender's
    // missing order alone.
    attacker->SetFacing(2);
    defender->SetOrderType(-1, true);
    EXPECT_FALSE(attacker->CanHitInCone(defender));
}

TEST_F(UnitReachTest, StrengthNeedsAMilitaryOrder) {
    attacker->SetFormationIndex(5);
    EXPECT_EQ(attacker->GetStrength(1), 0);
    EXPECT_EQ(attacker->GetFormationValueA(nullptr), 0);
    EXPECT_EQ(attacker->GetFormationValueB(nullptr), 0);
    EXPECT_EQ(attacker->GetFormationValueD(nullptr), 0);
    // Total strength has a floor of 1 without an order, while the plain strength and the formation
    // values are 0.
    EXPECT_EQ(attacker->GetTotalStrength(1), 1);
    EXPECT_EQ(attacker->GetParam(37), 0);

    Attack(attacker, defender);
    // The leader's 80, the 5000 soldiers and the factor 10 of a unit in its normal state. The
    // ASSERT keeps the comparisons below from passing as zero against zero.
    const int strength = Damage(80, 5000, 10, 100, 1);
    ASSERT_GT(strength, 0);
    EXPECT_EQ(attacker->GetStrength(1), strength);
    EXPECT_EQ(attacker->GetTotalStrength(1), strength * 5000 / 100);
    // A null formation stands for the unit's current one, here formation 5.
    EXPECT_EQ(attacker->GetFormationValueA(nullptr), FormationValueA(strength, GetJinkeiData(5)));
    EXPECT_EQ(attacker->GetParam(37), strength);
}

TEST_F(UnitReachTest, StatesChangeFormationAndStrength) {
    attacker->SetFormationIndex(5);
    Attack(attacker, defender);
    struct Case {
        int state;
        int formation;
        int factor;
    };
    // Broken, confused and routed units fall back to formation 27 whatever they had chosen.
    // Confusion also lowers the strength factor from 10 to 8 and rout to 6; a broken unit keeps
    // 10. Elation changes neither.
    for (const Case c :
         {Case{kUnitNormal, 5, 10}, Case{kUnitBroken, 27, 10}, Case{kUnitConfused, 27, 8},
          Case{kUnitRouted, 27, 6}, Case{kUnitElated, 5, 10}}) {
        attacker->SetState(c.state);
        EXPECT_EQ(attacker->GetCurrentFormation(), GetJinkeiData(c.formation)) << c.state;
        EXPECT_EQ(attacker->GetStrength(1), Damage(80, 5000, c.factor, 100, 1)) << c.state;
    }
    // Without a military order the land formation stands whatever the state.
    attacker->SetState(kUnitConfused);
    attacker->SetOrderType(-1, true);
    EXPECT_EQ(attacker->GetCurrentFormation(), GetJinkeiData(5));
}

TEST_F(UnitReachTest, OnWaterWithAnOrderTheWaterFormationFights) {
    world.SetSquare(5, 5, fixtures::kWaterTerrain, 0);
    attacker->SetCenterSquare(5, 5);
    attacker->SetFormationIndex(5);
    // On water but without a military order, the land formation still counts.
    EXPECT_EQ(attacker->GetCurrentFormation(), GetJinkeiData(5));
    Attack(attacker, defender);
    // No water formation has been chosen in this test, so formation 20 stands in until index 22 is
    // set.
    EXPECT_EQ(attacker->GetCurrentFormation(), GetJinkeiData(20));
    attacker->SetWaterFormationIndex(22);
    EXPECT_EQ(attacker->GetCurrentFormation(), GetJinkeiData(22));
    EXPECT_TRUE(attacker->IsFormationGroupA());
    EXPECT_EQ(attacker->GetParam(41), 6);
    EXPECT_EQ(attacker->GetParam(42), 23);
    EXPECT_EQ(attacker->GetParam(65), attacker->GetFormationValueA(GetJinkeiData(22)));
}

TEST_F(UnitReachTest, MarchDaysGoAtTheSpeedOfTheCurrentFormation) {
    // The defender stands 20 sub-grid cells east of the attacker.
    FormationValues slow;
    slow.mobility = 4;
    world.SetFormation(5, slow);
    FormationValues ship;
    ship.mobility = 10;
    world.SetFormation(22, ship);
    world.SetSquare(5, 5, fixtures::kWaterTerrain, 0);
    attacker->SetCenterSquare(5, 5);
    attacker->SetFormationIndex(5);
    attacker->SetWaterFormationIndex(22);
    // Without an order the land formation sets the pace even on water.
    EXPECT_EQ(attacker->MarchDaysTo(defender), 5);  // 20 / 4
    Attack(attacker, defender);                     // on water the ship formation marches
    EXPECT_EQ(attacker->MarchDaysTo(defender), 2);
    attacker->SetOrderType(-1, true);
    attacker->SetFormationIndex(-1);  // none: the slowest pace
    EXPECT_EQ(attacker->MarchDaysTo(defender), 20);
    EXPECT_EQ(attacker->MarchDaysTo(nullptr), 0);

    // The list filter keeps the objects within the range of days.
    attacker->SetFormationIndex(5);
    // Fourteen squares are 70 cells; at 4 cells a day that is 17.5, rounded up to 18.
    CUnitData* far = world.AddUnit(2, red, nullptr, 5000, 19, 5);  // 70 cells: 18 days
    CKeldDataList units;
    units.AddTail(defender);
    units.AddTail(far);
    CKeldDataList near;
    // Both ends of the range count: the defender at exactly 5 days passes 0 to 5, and the far unit
    // at exactly 18 passes 6 to 18.
    ListQueryRef withinFive(attacker, 0, 5);
    EXPECT_EQ(near.FilterFromWithQuery(units, &CMapObjectList::MarchDaysInRange, withinFive, false),
              1);
    EXPECT_EQ(near.GetHead(), defender);
    ListQueryRef fromSixDays(attacker, 6, 18);
    EXPECT_EQ(
        near.FilterFromWithQuery(units, &CMapObjectList::MarchDaysInRange, fromSixDays, false), 1);
    // The list still held the defender from the first filter; the second result replaces it rather
    // than following it.
    EXPECT_EQ(near.GetHead(), far);
}

TEST_F(UnitReachTest, DeceivedOrRoutedUnitReportsARetreatHome) {
    CChiikiBuildingData* home = world.AddBuilding(3, blue, 0, 2, 2, 1000);
    attacker->SetHome(home);
    Attack(attacker, defender);
    // A value other than 0, so that the reported amount of 0 can be told from the stored one.
    attacker->SetOrderAmount(7);
    for (int state : {kUnitDeceived, kUnitRouted}) {
        attacker->SetState(state);
        // While the unit is deceived or routed, the order getters answer with a retreat to its
        // home: the target is the home, the second id is none and the amount is 0. Code that needs
        // the real order must ask GetOrder or GetCurrentOrder with false, as below.
        EXPECT_EQ(attacker->GetOrderType(), CUnitData::kCommandRetreat);
        EXPECT_EQ(attacker->GetParam(19), 52);
        EXPECT_EQ(attacker->GetParam(20), 19);
        EXPECT_EQ(attacker->GetOrderTargetId(), home->GetTypedId());
        EXPECT_EQ(attacker->GetOrderSecondId(), kNoTypedId);
        EXPECT_EQ(attacker->GetParam(80), 0);
        EXPECT_EQ(attacker->GetOrderTargetBuilding(), home);
        // The stored order is kept.
        EXPECT_EQ(attacker->GetOrder().GetType(), CUnitData::kCommandAttack);
        COrderBase stored;
        attacker->GetCurrentOrder(stored, false);
        EXPECT_EQ(stored.GetSecondId(), defender->GetTypedId());
    }
    // Nothing was overwritten, so a return to normal brings back the attack, its amount of 7 and
    // its target without a new order.
    attacker->SetState(kUnitNormal);
    EXPECT_EQ(attacker->GetParam(19), 38);
    EXPECT_EQ(attacker->GetParam(80), 7);
    EXPECT_EQ(attacker->GetOrderSecondUnit(), defender);
    EXPECT_TRUE(attacker->IsAimingAt(defender->GetTypedId()));
}

TEST_F(UnitReachTest, OrderQuestionsGoToTheClassOfTheType) {
    CChiikiBuildingData* site = world.AddBuilding(70, blue, 12, 12, 12, 0);
    site->SetUnderConstruction(true);
    attacker->SetOrderType(45, true);
    attacker->SetOrderTargetId(world.Square(12, 12)->GetTypedId());
    // Starts at a point off the map, so that a destination that was written can be told from one
    // left alone.
    CIntPoint destination(-1, -1);
    attacker->GetOrderDestination(destination);
    EXPECT_EQ(destination, CIntPoint(12, 12));
    EXPECT_EQ(attacker->GetParam(21), 12);
    EXPECT_EQ(attacker->GetConstructionSite(), site);
    // The unit's order names the site, but the unit does not occupy it until the flag is set. Once
    // the building is finished the flag alone no longer gives a site either.
    EXPECT_EQ(attacker->GetOccupiedSite(), nullptr);
    attacker->SetFlags(CUnitData::kFlagOccupiesSite, true);
    EXPECT_EQ(attacker->GetOccupiedSite(), site);
    site->SetUnderConstruction(false);
    EXPECT_EQ(attacker->GetOccupiedSite(), nullptr);

    // An order of type 10 has no destination: the caller's point is left untouched, so it has to
    // be initialised before the call.
    attacker->SetOrderType(10, true);
    destination = CIntPoint(-1, -1);
    attacker->GetOrderDestination(destination);
    EXPECT_EQ(destination, CIntPoint(-1, -1));
    EXPECT_EQ(attacker->IsOrderStillValid(), 0);
    EXPECT_EQ(attacker->GetConstructionSite(), nullptr);

    Attack(attacker, defender);
    EXPECT_NE(attacker->IsOrderStillValid(), 0);
    // An attack concerns the force of its target, not the force that gives the order.
    EXPECT_NE(attacker->OrderConcerns(red), 0);
    EXPECT_EQ(attacker->OrderConcerns(blue), 0);
    // The attack lapses once its target is no longer deployed, though the attacker's order is
    // unchanged.
    defender->SetFlags(CUnitData::kFlagDeployed, false);
    EXPECT_EQ(attacker->IsOrderStillValid(), 0);
}

TEST_F(UnitReachTest, OfficersGiveCapacityEmblemAndTactics) {
    CPersonData* leader = attacker->GetLeader();
    leader->SetEmblem(33);
    EXPECT_EQ(attacker->GetEmblem(), 33);
    EXPECT_EQ(attacker->GetTroopCapacity(), leader->GetRankOrderValue());
    EXPECT_EQ(attacker->GetParam(49), leader->GetRankOrderValue());
    // The leader's emblem of 33 is still stored, but a ruler's unit shows 0.
    leader->SetStatus(kStatusRuler);
    EXPECT_EQ(attacker->GetEmblem(), 0);
    attacker->SetFlags(CUnitData::kFlagMission, true);
    EXPECT_EQ(attacker->GetTroopCapacity(), 0);

    // Two separate questions: the tactics an officer knows are a set, while his own tactic is a
    // single index. Setting 7 in one and 9 in the other shows that neither answer looks at the
    // other store.
    leader->Tactics().Set(7, true);
    leader->SetOwnTacticIndex(9);
    EXPECT_TRUE(attacker->HasOfficerKnowingTacticIndex(7));
    EXPECT_FALSE(attacker->HasOfficerKnowingTacticIndex(9));
    EXPECT_TRUE(attacker->HasOfficerWithTacticIndex(9));
    EXPECT_FALSE(attacker->HasOfficerWithTacticIndex(7));

    blue->SetColour(12);
    EXPECT_EQ(attacker->GetForceByte(), 12);
    // A unit without a force gives 50 in place of a colour.
    defender->SetForce(nullptr);
    EXPECT_EQ(defender->GetForceByte(), 50);
}

TEST_F(UnitReachTest, FoodConsumptionRoundsUp) {
    attacker->SetSoldiers(1000, kMaxUnitSoldiers);
    attacker->SetReserveSoldiers(1, kMaxUnitSoldiers);
    // The reserve counts as well: (1001 + 333) x 3 / 1000 is 4 in whole numbers, so 40 in all.
    // With 1000 soldiers the same sum gives 3999 / 1000 = 3, so the single reserve soldier tips it
    // to the next step.
    EXPECT_EQ(attacker->FoodConsumption(10), 10 * ((1001 + 333) * 3 / 1000));
    CChiikiBuildingData* city = world.AddBuilding(3, blue, 0, 2, 2, 1000);
    EXPECT_EQ(city->Garrison().FoodConsumption(10), 20);
}

TEST_F(UnitReachTest, ForceTests) {
    EXPECT_TRUE(attacker->IsHostileTo(defender));
    EXPECT_TRUE(attacker->IsHostileForce(red));
    EXPECT_FALSE(attacker->IsHostileForce(blue));
    EXPECT_TRUE(attacker->IsSameTopForce(blue));
    EXPECT_FALSE(attacker->IsSameForce(defender));
    EXPECT_EQ(attacker->GetForceRuler(), blue->GetRuler());
    // The relation alone decides here: 10 was hostile and 60 is not, with the forces and units
    // unchanged.
    SmallWorld::SetRelation(blue, red, 60);
    EXPECT_FALSE(attacker->IsHostileTo(defender));
    // A building with no owner is hostile too. It stands on the attacker's own square, so the unit
    // also touches it.
    CChiikiBuildingData* fence = world.AddBuilding(80, nullptr, 12, 5, 5, 0);
    EXPECT_TRUE(attacker->IsHostilePlace(fence));
    EXPECT_TRUE(attacker->TouchesHostilePlace(fence));
}

TEST_F(UnitReachTest, PlaceOfGarrisonsAndParties) {
    CChiikiBuildingData* city = world.AddBuilding(3, blue, 0, 2, 2, 1000);
    // Extends the city's area to the attacker's square. The city itself stands at (2, 2), so the
    // unit's current building comes from the square under it, not from the distance to the city.
    world.SetSquare(5, 5, fixtures::kGrassTerrain, 0, 3);
    CIntRect rect(1, 2, 3, 4);
    city->Garrison().GetPositionRect(rect);
    EXPECT_EQ(rect, city->GetRect());
    EXPECT_EQ(city->Garrison().GetCurrentBuilding(), city);
    EXPECT_EQ(attacker->GetCurrentBuilding(), city);
    EXPECT_EQ(attacker->GetCurrentCity(), GetCityData(3));

    // A party on a mission has no place to be reached at.
    attacker->SetFlags(CUnitData::kFlagMission, true);
    rect = CIntRect(1, 2, 3, 4);
    // The rectangle passed in is left as it was, so a caller cannot take its contents for a
    // position.
    attacker->GetPositionRect(rect);
    EXPECT_EQ(rect, CIntRect(1, 2, 3, 4));
    EXPECT_FALSE(defender->IsInRangeOf(attacker));
}

TEST_F(UnitReachTest, JoiningSoldiersMergeTheMorale) {
    attacker->SetSoldiers(3000, kMaxUnitSoldiers);
    attacker->SetMorale(90);
    attacker->MergeMorale(30, 1000);
    // The mean weighted by soldiers: (3000 x 90 + 1000 x 30) / 4000 = 75.
    EXPECT_EQ(attacker->GetMorale(), 75);
}

TEST_F(UnitReachTest, FormationColumnsShowNamesAndNone) {
    std::string text;
    attacker->SetFormationIndex(15);
    // Formation 15 has no name to show: the column gives none, and its text is dashes as wide as
    // the column.
    EXPECT_EQ(attacker->GetParam(42), kParamNone);
    attacker->GetParamText(text, 42);
    std::string dashes;
    FillTextWithDashes(dashes, attacker->GetParamWidth(42));
    EXPECT_EQ(text, dashes);
    FillTextWithFullWidthDashes(dashes, 2);
    EXPECT_EQ(CUnitData::FormationNameText(GetJinkeiData(15)), dashes);
    // A missing formation gives an empty text, unlike a formation without a name, which gives two
    // full-width dashes.
    EXPECT_EQ(CUnitData::FormationNameText(nullptr), "");
    EXPECT_EQ(attacker->GetParam(41), kParamNone);

    Attack(attacker, defender);
    attacker->SetState(kUnitRouted);
    // The stored index is still 15, but under the order the rout puts formation 27 in its place,
    // so the column has a value again.
    EXPECT_EQ(attacker->GetParam(42), 1);
    // The unit stands on land; column 41 follows the chosen water formation all the same.
    attacker->SetWaterFormationIndex(23);
    EXPECT_EQ(attacker->GetParam(41), 5);
}

TEST_F(UnitReachTest, TopForceColumns) {
    std::string text;
    EXPECT_EQ(attacker->GetParam(1), blue->GetParam(2));
    EXPECT_EQ(attacker->GetParam(51), blue->GetParam(2));
    attacker->GetParamText(text, 51);
    // The name comes wrapped in escape sequences, so code that compares or measures this text must
    // allow for them.
    EXPECT_EQ(text, "\x1b[4b" + blue->NameText() + "\x1b[b");
    attacker->SetForce(nullptr);
    // Without a force the column is not applicable, which shows as empty text and not as the
    // dashes used for none.
    EXPECT_EQ(attacker->GetParam(33), kParamNotApplicable);
    attacker->GetParamText(text, 33);
    EXPECT_EQ(text, "");
}

TEST_F(UnitReachTest, OrderTargetColumns) {
    Attack(attacker, defender);
    EXPECT_EQ(attacker->GetOrderTargetSortId(), defender->GetTypedId());
    // The column holds a sort key made from the typed id, not the id itself.
    EXPECT_EQ(attacker->GetParam(23), CGameData::TypedIdSortKey(defender->GetTypedId()));
    std::string text;
    attacker->GetParamText(text, 24);
    EXPECT_EQ(text, defender->NameText());
    // The target ids are not cleared here; losing the order type is enough to turn the text into
    // dashes.
    attacker->SetOrderType(-1, true);
    attacker->GetParamText(text, 23);
    std::string dashes;
    FillTextWithFullWidthDashes(dashes, 5);
    EXPECT_EQ(text, dashes);
}

// --- Buildings ------------------------------------------------------------------

class BuildingDefenceTest : public UnitReachTest {};

TEST_F(BuildingDefenceTest, ArrowTowerShootsFartherFromAbove) {
    CChiikiBuildingData* tower = world.AddBuilding(60, red, kArrowTowerType, 7, 5, 1000);
    struct Case {
        int towerHeight;
        int range;
    };
    // The attacker stands at height 0, so the tower's height is its whole lead: 3 squares on the
    // level and one more for each step.
    for (const Case c : {Case{2, 5}, Case{1, 4}, Case{0, 3}}) {
        world.SetSquare(7, 5, fixtures::kGrassTerrain, c.towerHeight, 60);
        EXPECT_EQ(tower->GetDefenceRange(attacker), c.range) << c.towerHeight;
    }
    EXPECT_TRUE(tower->CanShootArrows());
    EXPECT_FALSE(tower->CanDropRocks());
    EXPECT_TRUE(tower->IsUnitInRange(attacker));

    attacker->SetFlags(CUnitData::kFlagDeployed, false);
    EXPECT_EQ(tower->GetDefenceRange(attacker), 0);
    EXPECT_FALSE(tower->IsUnitInRange(attacker));
    // With no target the level range is given, as for units; a target that is not deployed gives
    // 0.
    EXPECT_EQ(tower->GetDefenceRange(nullptr), 3);

    // The garrison reaches through its building.
    attacker->SetFlags(CUnitData::kFlagDeployed, true);
    // The garrison has no range of its own to set here; it gives the tower's 3 at height 0.
    EXPECT_EQ(tower->Garrison().GetAttackRange(attacker), 3);
    EXPECT_TRUE(tower->Garrison().IsInRangeOf(attacker));
}

TEST_F(BuildingDefenceTest, FortressRocksReachFiveSquares) {
    // The fortress stands on a hill; the ground falls away toward the unit.
    for (int x = 6; x <= 11; ++x) {
        // The squares rise from 0 at column 6 to 5 at column 11, and the fortress stands on 9, so
        // each step away from it leads downhill.
        world.SetSquare(x, 5, fixtures::kGrassTerrain, x - 6);
    }
    CChiikiBuildingData* fortress = world.AddBuilding(60, red, kFortressType, 12, 5, 1000);
    world.SetSquare(12, 5, fixtures::kGrassTerrain, 9, 60);
    // The rock squares are a stored list. Build them after the terrain is set, and again whenever
    // it changes, or the questions below answer for the old ground.
    fortress->BuildRockSquares();
    attacker->SetCenterSquare(8, 5);
    ASSERT_TRUE(fortress->IsRockSquare(attacker->GetSquare()));
    // The unit is four squares away, yet the range is 5: any target on a rock square is in reach.
    EXPECT_EQ(fortress->GetDefenceRange(attacker), 5);
    // Column 6 is six rings from the fortress in column 12 although the slope goes on down to it;
    // column 7 is the fifth ring.
    EXPECT_FALSE(fortress->IsRockSquare(world.Square(6, 5)));  // five rings at most
    EXPECT_TRUE(fortress->IsRockSquare(world.Square(7, 5)));
}

TEST_F(BuildingDefenceTest, RocksNeverLeaveASwamp) {
    CChiikiBuildingData* fortress = world.AddBuilding(60, red, kFortressType, 10, 10, 1000);
    world.SetSquare(10, 10, fixtures::kGrassTerrain, 0, 60);
    world.SetSquare(11, 10, fixtures::kSwampTerrain, 0);
    world.SetSquare(13, 10, fixtures::kWaterTerrain, 0);
    fortress->BuildRockSquares();
    EXPECT_TRUE(fortress->IsRockSquare(world.Square(11, 10)));  // the swamp itself
    EXPECT_TRUE(fortress->IsRockSquare(world.Square(9, 10)));
    EXPECT_FALSE(fortress->IsRockSquare(world.Square(13, 10)));  // water
    // The swamp and the water lie on the straight line to this square, so the rocks came round
    // them; the sixth ring below is out whatever the way.
    EXPECT_TRUE(fortress->IsRockSquare(world.Square(15, 10)));
    EXPECT_FALSE(fortress->IsRockSquare(world.Square(16, 10)));

    // Surrounded by swamp, the rocks stop at the first ring.
    for (int y = 8; y <= 12; ++y) {
        for (int x = 8; x <= 12; ++x) {
            if (x != 10 || y != 10) {
                world.SetSquare(x, y, fixtures::kSwampTerrain, 0);
            }
        }
    }
    fortress->BuildRockSquares();
    // The eight swamp squares around the fortress are marked, since rocks may enter a swamp, but
    // none go on from there. Square (12, 10) in the second ring stays out.
    EXPECT_EQ(fortress->RockSquares().size(), 8u);
    EXPECT_FALSE(fortress->IsRockSquare(world.Square(12, 10)));
}

TEST_F(BuildingDefenceTest, StrengthAndHiddenValues) {
    CChiikiBuildingData* city = world.AddBuilding(3, red, 0, 15, 15, 20000);
    // The city has no officer, so the ability is 0, and its durability of 20000 takes the place of
    // the soldiers.
    EXPECT_EQ(city->GetStrength(1), Damage(0, 20000, 10, 100, 1));
    // A building has no state of its own here: its garrison's confusion lowers the factor from 10
    // to 8, as it does for a unit.
    city->Garrison().SetState(kUnitConfused);
    EXPECT_EQ(city->GetStrength(1), Damage(0, 20000, 8, 100, 1));
    EXPECT_EQ(city->GetFormationValueD(),
              FormationValueF(GetJinkeiData(12), city->GetStrength(1), city->GetDurability()));
    // The garrison answers with its building's strength, without needing a military order of its
    // own.
    EXPECT_EQ(city->Garrison().GetStrength(1), city->GetStrength(1));
    EXPECT_EQ(city->Garrison().GetFormationValueA(nullptr), city->GetStrength(1));

    // With blue as the player's force, the values of a red city are hidden. Column 121 differs: it
    // gives 0 for the other side's city and none for the player's own.
    SmallWorld::MakePlayerForce(blue);
    for (int code : {43, 102, 103}) {
        EXPECT_EQ(city->GetParam(code), kParamHidden) << code;
    }
    EXPECT_EQ(city->GetParam(121), 0);
    SmallWorld::MakePlayerForce(red);
    EXPECT_EQ(city->GetParam(43), city->GetStrength(1));
    EXPECT_EQ(city->GetParam(102), city->GetFormationValueA());
    EXPECT_EQ(city->GetParam(103), city->GetFormationValueD());
    EXPECT_EQ(city->GetParam(121), kParamNone);
}

}  // namespace

namespace {

TEST(UnitRectangle, OnlyAUnitOnAMilitaryOrderHasItsRectangleRebuiltThisWay) {
    fixtures::SmallWorld world(10, 10);
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CUnitData* unit = world.AddUnit(0, force, world.AddPerson(1, kStatusOfficer), 3000, 4, 4);
    const CIntRect stale(0, 0, 1, 1);
    struct Case {
        int order;
        bool rebuilt;
    };
    for (const Case& c : {Case{-1, false}, Case{CUnitData::kCommandAttack, true}}) {
        // The order is set before the stale rectangle, so whatever setting an order does to the
        // rectangle cannot affect the check.
        unit->SetOrderType(c.order, true);
        unit->SetRect(stale);
        unit->UpdateRectIfMilitary();
        // Reads as: the rectangle is still the stale one exactly when no rebuild is expected. The
        // stale side of 1 cannot be mistaken for a rebuilt one, since 3000 soldiers give 4.
        EXPECT_EQ(unit->GetRect() == stale, !c.rebuilt) << c.order;
        if (c.rebuilt) {
            EXPECT_EQ(unit->GetRect().Width(), UnitSizeForSoldiers(3000));
        }
    }
}

}  // namespace
