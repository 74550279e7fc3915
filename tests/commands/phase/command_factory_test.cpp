/*
 * Checks how a command code is tied to its target and its entry. A code first maps to a kind of
 * target, and that kind decides what is taken from the object selected on the map: the object
 * itself, its unit or nothing. Codes without a kind yield neither a target nor an entry. The
 * fixture supplies one city, one gate and one unit of the same force, so that each kind can be
 * tried with fitting and unfitting selections.
 */
#include <gtest/gtest.h>

#include <vector>

#include "commands/phase/command_factory.h"
#include "commands/phase/command_phase.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

class CommandFactoryTest : public ::testing::Test {
protected:
    // The initializers below run in this order, and each uses the world or the force made before
    // it, so the order must be kept.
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

// Which codes have an entry at all, and what each takes: the factory makes
// nothing for a code of the first row, whatever entry classes exist.
TEST(CommandTargetKinds, EachCodeTakesItsKindOfTarget) {
    struct Case {
        CommandTarget kind;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {CommandTarget::kNone, {-100, -1, 20, 37, 40, 41, 49, 50, 53, 60, 70, 71}},
        {CommandTarget::kCity, {0, 1, 2, 4, 6, 7}},
        {CommandTarget::kBuilding, {3, 5, 8, 9, 10, 11, 21, 28, 36}},
        {CommandTarget::kForce, {12, 15, 19}},
        {CommandTarget::kUnit, {38, 39, 51, 52}},
    };
    for (const Case& c : cases) {
        for (int code : c.codes) {
            EXPECT_EQ(GetCommandTargetKind(code), c.kind) << "code " << code;
        }
    }
}

TEST_F(CommandFactoryTest, EachCodeTakesItsTargetFromTheSelectedObject) {
    struct Case {
        int code;
        CMapObjectData* selected;
        CGameData* target;
    };
    // City codes reject the gate, while building codes take gate and city alike. Unit codes accept
    // a building too and answer with its GetUnit(). Force codes take nothing from the selection,
    // so 12 and 19 give null.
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
