#include "game/world/unit_proximity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/world/chiiki_building_data.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_tables.h"
#include "tests/fixtures/full_world.h"

namespace {

std::vector<CGameData*> Items(const CUnitList& list) {
    return {list.begin(), list.end()};
}

// The table's valid units in table order that pass the test.
template <typename Test>
std::vector<CGameData*> ScanTable(Test test) {
    std::vector<CGameData*> found;
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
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
    const CUnitProximity nearby;
    const CIntRect windows[] = {
        {0, 0, 1000, 1000},    // the whole map
        {480, 470, 560, 530},  // the middle
        {-40, -40, 30, 25},    // over a corner
        {990, 0, 1200, 1000},  // past the right edge
        {300, 300, 301, 301},  // one cell
        {500, 500, 500, 600},  // empty
    };
    for (const CIntRect& window : windows) {
        SCOPED_TRACE(testing::Message() << window.left << "," << window.top << " - " << window.right
                                        << "," << window.bottom);
        CUnitList got;
        nearby.SelectCentresIn(window, got);
        EXPECT_EQ(Items(got), ScanTable([&](const CUnitData& unit) {
                      return window.ContainsPoint(unit.GetReachRect().CenterPoint());
                  }));
        nearby.SelectRectsMeeting(window, got);
        EXPECT_EQ(Items(got), ScanTable([&](const CUnitData& unit) {
                      return unit.GetRect().Intersects(window);
                  }));
    }
}

// The passes look only at the units these windows hold: a unit in sight or
// in a building's range outside them would be missed.
TEST_F(UnitProximity, NoUnitInSightOrInRangeLiesOutsideTheWindowsLookedAt) {
    int inSight = 0;
    for (int a = 0; a < kMapObjectNumberCount; ++a) {
        const CUnitData* unit = GetUnitByMapIndex(a);
        if (!IsValidData(unit)) {
            continue;
        }
        const CUnitData::SightCone cone = unit->GetSightCone();
        const int reach = cone.reach;
        const CIntPoint from = unit->GetReachRect().CenterPoint();
        for (int b = 0; b < kMapObjectNumberCount; ++b) {
            const CUnitData* other = GetUnitByMapIndex(b);
            if (IsValidData(other) && unit->CanHitInCone(other)) {
                ++inSight;
                const CIntPoint to = other->GetReachRect().CenterPoint();
                ASSERT_TRUE(cone.open);
                ASSERT_LE(std::abs(to.x - from.x), reach) << a << " sees " << b;
                ASSERT_LE(std::abs(to.y - from.y), reach) << a << " sees " << b;
            }
        }
    }
    int inRange = 0;
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (!IsValidData(building)) {
            continue;
        }
        // Whatever range the building has against a unit stays inside the
        // reach the pass looks over.
        const CIntRect window = building->GetDefenceReach();
        for (int b = 0; b < kMapObjectNumberCount; ++b) {
            const CUnitData* unit = GetUnitByMapIndex(b);
            if (!IsValidData(unit)) {
                continue;
            }
            const int range = building->GetDefenceRange(unit);
            ASSERT_TRUE(window.ContainsRect(building->GetRect().Inflated(5 * range)))
                << i << " against " << b << ": range " << range;
            inRange += building->IsUnitInRange(unit) ? 1 : 0;
        }
    }
    // The world holds both kinds of pairs, so the checks above ran.
    EXPECT_GT(inSight, 0);
    EXPECT_GT(inRange, 0);
}

}  // namespace
