/*
 * Checks two lookups keyed by a command code: the phase's CreateById, which must return null for
 * codes without an entry, and GetCommandTarget, which derives a target from the code and the
 * selected object. Both run on a small world where one player force holds two buildings and a
 * unit.
 */
#include <gtest/gtest.h>

#include "commands/command_factory.h"
#include "commands/command_phase.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

class CommandFactoryTest : public ::testing::Test {
protected:
    SmallWorld world{8, 8};
    CForceData* force = world.AddForce(0, world.AddPerson(0, 0));
    CChiikiBuildingData* city = world.AddBuilding(0, force, 0, 2, 2, 1000);
    CChiikiBuildingData* gate = world.AddBuilding(60, force, 2, 5, 5, 500);
    CUnitData* unit = world.AddUnit(0, force, world.AddPerson(1, 3), 800, 4, 1);

    void SetUp() override { SmallWorld::MakePlayerForce(force); }
};

TEST_F(CommandFactoryTest, CodesWithoutAnEntryMakeNothing) {
    CCommandPhase phase(nullptr, force, city);
    for (int code : {-1, 20, 37, 40, 45, 50, 53, 60, 70}) {
        EXPECT_EQ(phase.CreateById(code), nullptr) << "code " << code;
    }
}

TEST_F(CommandFactoryTest, EachCodeTakesItsTargetFromTheSelectedObject) {
    struct Case {
        int code;
        CMapObjectData* selected;
        CGameData* target;
    };
    // The answer depends on the kind of object as well as the code: 0 takes the city but not the
    // gate, while 38 takes a selected unit itself or, for a city, the unit from its GetUnit().
    const Case cases[] = {
        {0, city, city},
        {0, gate, nullptr},
        {7, unit, nullptr},
        {3, gate, gate},
        {3, city, city},
        {36, unit, nullptr},
        {12, city, nullptr},
        {19, unit, nullptr},
        {38, unit, unit},
        {38, city, city->GetUnit()},
        {39, gate, gate->GetUnit()},
        {51, city, city->GetUnit()},
        {52, city, city->GetUnit()},
        {52, nullptr, nullptr},
        {20, city, nullptr},
        {45, city, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCommandTarget(c.code, c.selected), c.target) << "code " << c.code;
    }
}

}  // namespace
