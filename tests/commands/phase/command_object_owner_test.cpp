// Whose objects a force's commands act on: the command menu opens on any
// city, building or unit, but an entry that acts from or on the clicked
// object is available only when the object is the acting force's own; the
// entries of the whole force answer alike wherever the menu was opened.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/phase/command_factory.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/command_phase.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/service.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/two_realms.h"

namespace {

using commandstest::NumberedMessages;

constexpr int kNotOwnObject = 5928;

// The command ids of a menu kind's items, groups opened.
std::vector<int> MenuCommands(int kind) {
    std::vector<int> ids;
    for (const MenuItem& item : CommandMenuItems(kind)) {
        const MenuEntryRecord& entry = *item.entry;
        if (entry.command >= 0) {
            ids.push_back(entry.command);
        }
        for (int i = 0; i < entry.submenuCount; ++i) {
            ids.push_back(entry.submenu[i]->command);
        }
    }
    return ids;
}

// Realm A (force a) is the player's, with a corps; realm B another. Every
// owner (A, A's corps, B, and none) holds one object of each menu kind, all
// alike: a standing building whose garrison has an idle officer and
// soldiers, a unit on the map in good order; so that only the owner tells
// them apart.
class CommandObjectOwnerTest : public ::testing::Test {
protected:
    CommandObjectOwnerTest() {
        realms.a->SetPlayerControlled(true);
        realms.a->SetFunds(1000);
        realms.a->SetFood(1000);
        realms.corps->SetFunds(1000);
        realms.corps->SetFood(1000);
        realms.b->SetFunds(1000);
        realms.b->SetFood(1000);
        const std::pair<CForceData*, CCityData*> owners[] = {{realms.a, realms.cityA},
                                                             {realms.corps, realms.corpsCity},
                                                             {realms.b, realms.cityB},
                                                             {nullptr, UnownedCity()}};
        for (const auto& [force, city] : owners) {
            Objects& held = objects[force];
            city->SetPublicOrder(500);
            held[0] = city;
            held[1] = Garrisoned(realms.world.AddBuilding(nextBuilding++, force, 1, 7, 0, 1000));
            held[2] = Garrisoned(realms.world.AddBuilding(nextBuilding++, force, 9, 8, 0, 1000));
            held[3] = Unit(force, 0);
            held[4] = Unit(force, CUnitData::kFlagConstruction);
            held[5] = Unit(force, CUnitData::kFlagTransport);
        }
    }

    using Objects = std::map<int, CMapObjectData*>;

    CCityData* UnownedCity() {
        auto* city = static_cast<CCityData*>(realms.world.AddBuilding(3, nullptr, 0, 7, 2, 1000));
        city->SetCity(city);
        Garrisoned(city);
        return city;
    }
    CChiikiBuildingData* Garrisoned(CChiikiBuildingData* building) {
        building->Garrison().AddOfficer(realms.world.AddPerson(nextPerson++, kStatusOfficer));
        return building;
    }
    CUnitData* Unit(CForceData* force, uint32_t flags) {
        CUnitData* unit = realms.world.AddUnit(
            nextUnit++, force, realms.world.AddPerson(nextPerson++, kStatusOfficer), 500, 6, 1);
        unit->SetFlags(flags, true);
        return unit;
    }

    // What the menu shows for the item: enabled, and its text.
    static std::pair<bool, std::string> Item(CForceData* actor, CMapObjectData* object, int id) {
        CCommandPhase phase(nullptr, actor, object);
        std::string text;
        bool enabled = false;
        phase.GetMenuItemAvailability(id, text, enabled);
        return {enabled, text};
    }

    fixtures::TwoRealms realms;
    std::map<CForceData*, Objects> objects;
    int nextBuilding = 60;
    int nextPerson = 10;
    int nextUnit = 0;
    NumberedMessages messages;
    platform::ScopedService<IMessageEngines> useMessages{messages};
};

TEST_F(CommandObjectOwnerTest, AnObjectsOrdersAreItsOwnForcesAloneAndTheWholeForcesAnyonesMenu) {
    struct Case {
        std::string name;
        CForceData* owner;
    };
    // A corps of the player's realm is the computer's to command: its
    // objects take none of the player's orders either.
    const Case cases[] = {
        {"own", realms.a},
        {"the own realm's corps'", realms.corps},
        {"another realm's", realms.b},
        {"unowned", nullptr},
    };
    // The command each kind has available on an own object of the scene.
    const std::map<int, int> availableWhenOwn{{0, 10000}, {1, 10009}, {2, 10009},
                                              {3, 10038}, {4, 10052}, {5, 10051}};
    const std::string refused = "M" + std::to_string(kNotOwnObject);
    for (const Case& c : cases) {
        for (int kind = 0; kind < kCommandMenuKindCount; ++kind) {
            CMapObjectData* object = objects[c.owner][kind];
            CMapObjectData* own = objects[realms.a][kind];
            ASSERT_EQ(CCommandPhase::GetMenuKind(object), kind) << c.name;
            for (const int id : MenuCommands(kind)) {
                SCOPED_TRACE(testing::Message() << c.name << ", kind " << kind << ", " << id);
                const auto [enabled, text] = Item(realms.a, object, id);
                if (GetCommandTargetKind(id - kCommandMenuIdBase) == CommandTarget::kForce) {
                    // The whole force's orders act on the actor's realm
                    // whichever object the menu opened on.
                    EXPECT_EQ(std::make_pair(enabled, text), Item(realms.a, own, id));
                } else if (c.owner == realms.a) {
                    EXPECT_NE(text, refused);
                    if (availableWhenOwn.at(kind) == id) {
                        EXPECT_TRUE(enabled);
                    }
                } else {
                    EXPECT_FALSE(enabled);
                    EXPECT_EQ(text, refused);
                }
            }
        }
    }
}

}  // namespace
