// Another realm's army and city clicked on the map in an ordinary game: their
// menus open with their orders greyed, and the player's clicks on those
// orders change nothing in the world.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/command_phase.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/files/save_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/ui/scripted_dlg.h"
#include "tools/demo_world/demo_world.h"

namespace apptest {
namespace {

// The refusal an order of another force's object shows.
constexpr std::uint32_t kNotOwnObject = 5928;
constexpr int kPatrolCommand = kCommandMenuIdBase + 0;
constexpr int kAttackCommand = kCommandMenuIdBase + 38;
constexpr int kMarchCommand = kCommandMenuIdBase + 39;

// The world as a save holds it.
std::vector<std::uint8_t> SavedWorld() {
    std::vector<std::uint8_t> bytes;
    SaveTablesToBuffer(bytes, "world");
    return bytes;
}

// A unit of another realm on the map that has an order of its own; null
// when there is none.
CUnitData* ForeignArmy(const CForceData& force) {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && CCommandPhase::IsMenuObject(unit) &&
            unit->GetTopForce() != force.GetTopForce() &&
            unit->GetOrderType() == CUnitData::kCommandAttack) {
            return unit;
        }
    }
    return nullptr;
}

// A city of another realm that takes the city's command menu.
CCityData* ForeignCity(const CForceData& force) {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsValidData(city) && IsValidData(city->GetForce()) &&
            city->GetTopForce() != force.GetTopForce() && CCommandPhase::IsMenuObject(city) &&
            CCommandPhase::GetMenuKind(city) == 0) {
            return city;
        }
    }
    return nullptr;
}

// Every order of the menu that acts on its object shows greyed with the
// refusal; the whole force's orders (任免) may stay offered.
void ExpectObjectsOrdersGreyed(const CMenuDlg& menu, const std::string& refusal) {
    for (int i = 0; i < menu.GetBuiltCount(); ++i) {
        const CMenuDlg::BuiltEntry& entry = *menu.GetBuiltEntry(i);
        if (entry.command >= 0) {
            EXPECT_EQ(entry.enabled, 0) << entry.command;
            EXPECT_EQ(entry.explanation, refusal) << entry.command;
        }
        for (const CMenuDlg::BuiltSubEntry& sub : entry.sub) {
            const int code = sub.command - kCommandMenuIdBase;
            if (code >= 12 && code <= 19) {
                continue;
            }
            EXPECT_EQ(sub.enabled, 0) << sub.command;
            EXPECT_EQ(sub.explanation, refusal) << sub.command;
        }
    }
}

// The main entry of the menu whose group holds |command|; -1 when none.
int GroupOf(const CMenuDlg& menu, int command) {
    for (int i = 0; i < menu.GetBuiltCount(); ++i) {
        for (const CMenuDlg::BuiltSubEntry& sub : menu.GetBuiltEntry(i)->sub) {
            if (sub.command == command) {
                return i;
            }
        }
    }
    return -1;
}

// The submenu's button of |command| in the open group; -1 when none.
int SubButtonOf(const CMenuDlg& menu, int command) {
    const std::vector<CMenuDlg::BuiltSubEntry>& sub =
        menu.GetBuiltEntry(menu.GetOpenSubmenu())->sub;
    for (std::size_t j = 0; j < sub.size(); ++j) {
        if (sub[j].command == command) {
            return CMenuDlg::kFirstSubId + static_cast<int>(j);
        }
    }
    return -1;
}

// The player clicks the greyed item |id| at the middle of its place.
void ClickGreyed(CKeldDlg& dialog, int id) {
    CVisualObject* item = dialog.GetItemVisual(id);
    ASSERT_NE(item, nullptr) << "item " << id;
    EXPECT_EQ(dialog.IsItemEnabled(id), 0) << "item " << id << " greyed";
    DibRect rect{};
    item->GetScreenRect(&rect);
    PushScreenClick((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Escape until the command menu is gone: the first closes an open group.
void AddMenuClosed(Player& player, const std::string& name) {
    player.Add(
        name + " left", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [] { keldtest::PushEscape(); });
    player.Add(
        name + " closing",
        [] {
            const auto* menu = Active<CCommandMenuDlg>();
            return menu == nullptr || menu->GetOpenSubmenu() < 0;
        },
        [] {
            if (Active<CCommandMenuDlg>() != nullptr) {
                keldtest::PushEscape();
            }
        });
    player.Add(name + " closed", TurnWaitsOnTheMap, [] {});
}

// On the demo's war front, as the player of the first realm: a click on the
// army of another realm that attacks the realm opens its menu with "攻擊"
// and "進軍" greyed, each showing why on the menu's line; clicks on them open
// nothing. A click on another realm's city opens its menu with its orders
// greyed; "巡察" clicked in its group opens nothing. The world is as it was
// before the clicks, to its last byte: the army keeps its own order, the
// city its values and its realm its treasury.
TEST_F(EndToEnd, AnotherRealmsArmyAndCityShowTheirOrdersGreyedAndTakeNone) {
    CForceData* chosen = nullptr;
    CUnitData* army = nullptr;
    CCityData* city = nullptr;
    std::vector<std::uint8_t> world;
    std::string refusal;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, demo::kWarFrontScenario, GetForceData(0));
    player.Add("the war front", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        army = ForeignArmy(*chosen);
        ASSERT_NE(army, nullptr) << "another realm's army on the map";
        city = ForeignCity(*chosen);
        ASSERT_NE(city, nullptr) << "another realm's city";
        refusal = FormatMessageText(kNotOwnObject);
        ASSERT_FALSE(refusal.empty());
        world = SavedWorld();
    });
    player.Meets(kNarrations);

    AddObjectMenu(player, "the other realm's army", [&army] { return army; });
    player.Add(
        "the army's menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [&refusal] {
            auto& menu = *Active<CCommandMenuDlg>();
            EXPECT_EQ(BuiltCommands(menu), TableCommands(CommandMenuItems(3))) << "a unit's menu";
            ExpectObjectsOrdersGreyed(menu, refusal);
            ClickGreyed(menu, EntryButton(menu, kAttackCommand));
        });
    for (const int command : {kAttackCommand, kMarchCommand}) {
        player.Add(
            "the greyed " + std::to_string(command) + " clicked",
            [] { return Active<CCommandMenuDlg>() != nullptr; },
            [command, &refusal] {
                auto& menu = *Active<CCommandMenuDlg>();
                EXPECT_EQ(menu.GetShownExplanation(), refusal) << "the menu's line says why";
                if (command == kAttackCommand) {
                    ClickGreyed(menu, EntryButton(menu, kMarchCommand));
                }
            });
    }
    AddMenuClosed(player, "the army's menu");

    AddObjectMenu(player, "the other realm's city", [&city] { return city; });
    auto group = std::make_shared<int>(-1);
    player.Add(
        "the city's menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [&refusal, group] {
            auto& menu = *Active<CCommandMenuDlg>();
            EXPECT_EQ(BuiltCommands(menu), TableCommands(CommandMenuItems(0))) << "a city's menu";
            ExpectObjectsOrdersGreyed(menu, refusal);
            *group = GroupOf(menu, kPatrolCommand);
            ASSERT_GE(*group, 0);
            Click(menu, CMenuDlg::kFirstMainId + *group);
        });
    player.Add(
        "the city's group of 巡察",
        [group] {
            auto* menu = Active<CCommandMenuDlg>();
            return menu != nullptr && menu->GetOpenSubmenu() == *group;
        },
        [] {
            auto& menu = *Active<CCommandMenuDlg>();
            const int button = SubButtonOf(menu, kPatrolCommand);
            ASSERT_GE(button, CMenuDlg::kFirstSubId);
            ClickGreyed(menu, button);
        });
    player.Add(
        "the greyed 巡察 clicked", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [&refusal, group] {
            auto& menu = *Active<CCommandMenuDlg>();
            EXPECT_EQ(menu.GetOpenSubmenu(), *group) << "the group stays open";
            EXPECT_EQ(menu.GetShownExplanation(), refusal) << "the menu's line says why";
        });
    AddMenuClosed(player, "the city's menu");
    player.Add("the turn after the clicks", TurnWaitsOnTheMap, [&] {
        EXPECT_TRUE(SavedWorld() == world) << "the world as before the clicks";
        PushCloseBox();
    });
    AddCloseBox(player, "after the clicks");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

}  // namespace
}  // namespace apptest
