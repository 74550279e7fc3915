// Which objects get a command menu, of which kind, and which right-click
// menu a clicked object gets.

#include <gtest/gtest.h>

#include <string>

#include "commands/phase/command_phase.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/two_realms.h"

namespace {

// Realm A has a corps; realm B has none.
class MenuKindsTest : public ::testing::Test {
protected:
    // The column comes from the number: 60 to 64 land on x = 3 to 7, and 65 starts again at 3. Row
    // 0 keeps the buildings off row 2, where Unit places its units.
    CChiikiBuildingData* Building(int number, CForceData* force, int type) {
        return realms.world.AddBuilding(number, force, type, 3 + number % 5, 0, 100);
    }
    // The index also picks the leader, person 20 + i, so units made in one test need different
    // indexes.
    CUnitData* Unit(int i, CForceData* force, uint32_t flags = CUnitData::kFlagDeployed) {
        CUnitData* unit =
            realms.world.AddUnit(i, force, realms.world.AddPerson(20 + i, 3), 100, 3 + i % 5, 2);
        // The deployed bit is cleared first, so that it is set afterwards only if flags contains
        // it. Passing 0 therefore gives a unit that is not on the map, whatever AddUnit had set.
        unit->SetFlags(CUnitData::kFlagDeployed, false);
        unit->SetFlags(flags, true);
        return unit;
    }

    fixtures::TwoRealms realms;
};

TEST_F(MenuKindsTest, CommandMenuKindFollowsTheBuildingClassOrTheUnitsFlags) {
    struct Case {
        std::string name;
        CMapObjectData* object;
        int kind;
    };
    // Types 1 and 5 share kind 1, and types 6 and 9 share kind 2. A unit with both special flags
    // gets 5, so transport wins over construction. The flagged units here lack the deployed bit,
    // so the kind does not depend on it.
    const Case cases[] = {
        {"city", realms.cityA, 0},
        {"port", Building(60, realms.a, 1), 1},
        {"gate", Building(61, realms.a, 5), 1},
        {"camp", Building(62, realms.a, 6), 2},
        {"fortress", Building(63, realms.b, 9), 2},
        {"palisade", Building(64, realms.a, 10), -1},
        {"stone sentinels", Building(65, realms.a, 16), -1},
        {"no type", Building(66, realms.a, -1), -1},
        {"unit", Unit(0, realms.a), 3},
        {"builders", Unit(1, realms.a, CUnitData::kFlagConstruction), 4},
        {"transport", Unit(2, realms.a, CUnitData::kFlagTransport), 5},
        {"both", Unit(3, realms.a, CUnitData::kFlagTransport | CUnitData::kFlagConstruction), 5},
        {"none", nullptr, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCommandPhase::GetMenuKind(c.object), c.kind) << c.name;
    }
}

TEST_F(MenuKindsTest, OnlyStandingGarrisonedBuildingsAndUnitsOnTheMapGetAMenu) {
    CChiikiBuildingData* vacant = Building(60, nullptr, 6);
    vacant->SetDurabilityWord(0);
    // This site has an owner and a type with a menu kind of its own (6 gives kind 2), so the
    // construction state alone must refuse it.
    CChiikiBuildingData* building = Building(61, realms.a, 6);
    building->SetUnderConstruction(true);
    struct Case {
        std::string name;
        CMapObjectData* object;
        bool menu;
    };
    const Case cases[] = {
        {"city", realms.cityB, true},
        {"fortress", Building(62, realms.b, 9), true},
        {"vacant site", vacant, false},
        {"under construction", building, false},
        {"earthwork", Building(63, realms.a, 12), false},
        {"unit on the map", Unit(0, realms.b), true},
        {"unit not on the map", Unit(1, realms.b, 0), false},
        {"none", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCommandPhase::IsMenuObject(c.object), c.menu) << c.name;
    }
}

TEST_F(MenuKindsTest, RightClickMenuKindFollowsTheOwner) {
    CChiikiBuildingData* hiddenGate = Building(62, realms.b, 2);
    CUnitData* hiddenUnit = Unit(2, realms.b);
    struct Case {
        std::string name;
        CMapObjectData* object;
        int kind;
    };
    // Cities count from 0, ports, gates and fortresses from 4, units from 9. To that is added 0
    // without an owner, 1 for a realm without corps, 2 for one with corps and 3 for a hidden one:
    // a fortress of realm A gives 4 + 2 = 6. Palisades and sentinels get 8 with or without an
    // owner.
    const Case open[] = {
        {"city without owner", Building(3, nullptr, 0), 0},
        {"city of a realm without corps", realms.cityB, 1},
        {"city of a realm with corps", realms.cityA, 2},
        {"corps city", realms.corpsCity, 2},
        {"port without owner", Building(60, nullptr, 1), 4},
        {"port of a realm without corps", Building(61, realms.b, 1), 5},
        {"fortress of a realm with corps", Building(63, realms.a, 9), 6},
        {"palisade", Building(64, realms.a, 10), 8},
        {"stone sentinels", Building(65, nullptr, 16), 8},
        {"no type", Building(66, realms.a, -1), 14},
        {"unit without owner", Unit(0, nullptr), 9},
        {"unit of a realm without corps", Unit(1, realms.b), 10},
        {"unit of a realm with corps", Unit(3, realms.corps), 11},
        {"nothing", nullptr, 13},
    };
    for (const Case& c : open) {
        EXPECT_EQ(CCommandPhase::GetRightClickMenuKind(c.object), c.kind) << c.name;
    }
    // Hiding comes after the table, which still expects 1 for the same city B. Being hidden
    // outweighs having no corps, so the city moves from 1 to 3, and the unit gets 9 + 3 = 12.
    realms.b->SetInfoHidden(true);
    EXPECT_EQ(CCommandPhase::GetRightClickMenuKind(realms.cityB), 3);
    EXPECT_EQ(CCommandPhase::GetRightClickMenuKind(hiddenGate), 7);
    EXPECT_EQ(CCommandPhase::GetRightClickMenuKind(hiddenUnit), 12);
}

}  // namespace
