/*
 * Holds CUnitProximity against a plain walk of the unit table: both must name the same units in
 * the same order. The first test compares its two window queries with a direct scan. The other two
 * compare sight lists and building target lists built over it with what SelectFromTableAbout gives
 * for the matching predicate. The expected side is worked out from the table at run time, so no
 * unit numbers are written down as answers. The list tests also count their hits, because two
 * empty lists would agree without proving anything.
 */
#include "game/world/lists/unit_proximity.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/full_world.h"

namespace {

// Copies the pointers into a vector, so that EXPECT_EQ compares element by element and a wrong
// order fails as well as a missing unit.
std::vector<CGameData*> Items(const CUnitList& list) {
    return {list.begin(), list.end()};
}

// The table's valid units in table order that pass the test.
template <typename Test>
std::vector<CGameData*> ScanTable(Test test) {
    std::vector<CGameData*> found;
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        // The validity check comes first, so the test is not handed a slot that holds no unit.
        if (IsValidData(unit) && test(*unit)) {
            found.push_back(unit);
        }
    }
    return found;
}

class UnitProximity : public ::testing::Test {
protected:
    fixtures::FullWorld world_{11, -1};
};

TEST_F(UnitProximity, QueriesGiveWhatAScanOfTheTableGives) {
    std::vector<CIntRect> windows = {
        {0, 0, 1000, 1000},    // the whole map
        {480, 470, 560, 530},  // the middle
        {-40, -40, 30, 25},    // over a corner
        {990, 0, 1200, 1000},  // past the right edge
        {300, 300, 301, 301},  // one cell
        {500, 500, 500, 600},  // empty
    };
    // Windows whose edges cut through units' rectangles and centres.
    for (int number : {0, 60, 300, 700, 1049}) {
        const CUnitData* unit = GetUnitByMapIndex(number);
        ASSERT_TRUE(IsValidData(unit));
        const CIntRect r = unit->GetReachRect();
        const CIntPoint c = unit->GetReachRect().CenterPoint();
        // A strip one cell wide that overshoots top and bottom: it crosses the rectangle without
        // holding any of its corners.
        windows.push_back({r.left + 1, r.top - 3, r.left + 2, r.bottom + 3});
        // Overlaps the rectangle in its last column and first row alone, a single cell.
        windows.push_back({r.right - 1, r.top, r.right + 40, r.top + 1});
        // This window holds just the centre cell. The next one ends at the centre, and since right
        // and bottom edges are exclusive, the centre falls just outside it.
        windows.push_back({c.x, c.y, c.x + 1, c.y + 1});
        windows.push_back({c.x - 30, c.y - 30, c.x, c.y});
    }
    const CUnitProximity nearby;
    for (const CIntRect& window : windows) {
        SCOPED_TRACE(testing::Message() << window.left << "," << window.top << " - " << window.right
                                        << "," << window.bottom);
        // Handed to both queries without being cleared, so the second must replace what the first
        // left in it.
        CUnitList got;
        nearby.SelectCentresIn(window, got);
        EXPECT_EQ(Items(got), ScanTable([&](const CUnitData& unit) {
                      return window.ContainsPoint(unit.GetReachRect().CenterPoint());
                  }));
        nearby.SelectRectsMeeting(window, got);
        EXPECT_EQ(Items(got), ScanTable([&](const CUnitData& unit) {
                      return unit.GetReachRect().Intersects(window);
                  }));
    }
}

// Every unit's sighting list over the units near it is the list the whole
// table gives.
TEST_F(UnitProximity, SightingListsAreThoseOfTheTable) {
    const CUnitProximity nearby;
    int sightings = 0;
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        if (!IsValidData(unit)) {
            continue;
        }
        CUnitList near;
        near.SelectInSightOf(unit, nearby);
        CUnitList table;
        table.SelectFromTableAbout(&CUnitList::IsWithinReferenceRange, unit, false);
        ASSERT_EQ(Items(near), Items(table)) << "unit " << number;
        sightings += table.GetCount();
    }
    EXPECT_GT(sightings, 0) << "the world holds sightings";
}

// Hostile units set around each building at the edges of its reach: the
// lists over the units near it are those of the whole table, and no range
// the building has against any unit reaches past what is looked at.
TEST_F(UnitProximity, BuildingTargetListsAreThoseOfTheTable) {
    // A unit may be hostile to several buildings. Moving it again for a later one would take it
    // off the edge where it was put for the first.
    std::vector<bool> moved(kMapObjectNumberCount, false);
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (!IsValidData(building)) {
            continue;
        }
        const CIntRect reach = building->GetDefenceReach();
        // Units are placed with their top at the building's middle row, so the horizontal position
        // alone decides whether they meet the reach.
        const int y = building->GetRect().CenterPoint().y;
        int edge = 0;
        for (int number = kFirstFieldUnitNumber; number < kMapObjectNumberCount && edge < 4;
             ++number) {
            CUnitData* unit = GetUnitByMapIndex(number);
            if (moved[number] || !IsValidData(unit) || !unit->HasMilitaryOrder() ||
                !unit->IsHostilePlace(building)) {
                continue;
            }
            const int w = unit->GetRect().Width();
            // One cell outside and one inside on each side. With a reach from 100 to 200 and a
            // width of 10 the lefts are 90, 91, 199 and 200: 90 ends at 100 and just misses, 91
            // covers column 100, 199 covers the last column, 200 starts past it.
            const int lefts[] = {reach.left - w, reach.left - w + 1, reach.right - 1, reach.right};
            unit->SetRect(CIntRect(lefts[edge], y, lefts[edge] + w, y + unit->GetRect().Height()));
            moved[number] = true;
            ++edge;
        }
    }
    // Made after the moves, so it cannot hold positions from before them.
    const CUnitProximity nearby;
    int inRange = 0;
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (!IsValidData(building)) {
            continue;
        }
        CUnitList near;
        near.SelectHostileInRangeOf(building, nearby);
        CUnitList table;
        table.SelectFromTableAbout(&CUnitList::IsHostileInRangeOfBuilding, building, false);
        ASSERT_EQ(Items(near), Items(table)) << "building " << i;
        inRange += table.GetCount();
        for (int number = 0; number < kMapObjectNumberCount; ++number) {
            const CUnitData* unit = GetUnitByMapIndex(number);
            if (IsValidData(unit)) {
                const int range = building->GetDefenceRange(unit);
                // If a range went past the reach, units there would not be looked at and would
                // drop out of the list. A range of 3, for example, needs the reach to cover the
                // building's rectangle inflated by 15.
                ASSERT_TRUE(building->GetDefenceReach().ContainsRect(
                    building->GetRect().Inflated(5 * range)))
                    << "building " << i << " against unit " << number << ": range " << range;
            }
        }
    }
    EXPECT_GT(inRange, 0) << "units stand in range";
}

}  // namespace
