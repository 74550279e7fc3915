// Another realm's army and city clicked on the map in an ordinary game: their
// menus open with their orders greyed, the player's clicks on those orders
// change nothing in the world, and the turn makes of them what it makes
// without the clicks.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/command_phase.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/files/save_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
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

// What a turn made of the army and the city of the record numbers: the
// army's order, its target and its switches, the city's values and the
// treasury of its realm.
using TurnOutcome = std::map<std::string, long long>;

TurnOutcome OutcomeOf(int armyIndex, int cityIndex) {
    TurnOutcome outcome;
    const CUnitData* army = GetUnitData(armyIndex);
    outcome["army valid"] = IsValidData(army) ? 1 : 0;
    if (IsValidData(army)) {
        outcome["army order"] = army->GetOrderType();
        outcome["army target"] = army->GetOrderTargetId();
        outcome["army second target"] = army->GetOrderSecondId();
        outcome["army flags"] = army->GetFlags();
        outcome["army soldiers"] = army->GetSoldiers();
    }
    const CCityData* city = GetCityData(cityIndex);
    const CForceData* realm = city->GetForce();
    outcome["city realm"] = IsValidData(realm) ? realm->GetIndex() : -1;
    outcome["city public order"] = city->GetPublicOrder();
    outcome["city commerce"] = city->GetCommerce();
    outcome["city farming"] = city->GetFarming();
    outcome["city population"] = city->GetCivilPopulation();
    outcome["city soldiers"] = city->GetSoldiers();
    outcome["city durability"] = city->GetDurability();
    outcome["city flags"] = city->GetCityFlags();
    if (IsValidData(realm)) {
        outcome["realm funds"] = realm->GetFunds();
        outcome["realm food"] = realm->GetFood();
    }
    return outcome;
}

// The player ends the turn with "進行", and the next turn, after
// |firstDay|, waits on the map: |look| sees it.
void AddTurnPlayed(Player& player, const std::string& when, const std::int32_t& firstDay,
                   std::function<void()> look) {
    AddEndTurn(player, when);
    AddNextTurn(player, firstDay, std::move(look));
    player.Meets(kFoundPerson | kLastChoice);
}

// On the demo's war front, as the player of the first realm: a first run
// opens the menus of another realm's army that attacks the realm and of
// another realm's city and closes them untouched, ends the turn, and sees
// what the turn made of the two. A second run opens the same menus: the
// army's with "攻擊" and "進軍" greyed, each showing why on the menu's line
// and opening nothing when clicked; the city's with its orders greyed, and
// "巡察" clicked in its group opens nothing. The world is as it was before
// the clicks, to its last byte; and after the turn the army's order, target
// and switches, the city's values and its realm's treasury are what the
// first run's turn made them. Both runs scroll the map alike, since what the
// map draws takes its part of the game's dice.
TEST_F(EndToEnd, AnotherRealmsArmyAndCityShowTheirOrdersGreyedAndTakeNone) {
    CForceData* chosen = nullptr;
    int armyIndex = -1;
    int cityIndex = -1;
    std::int32_t firstDay = -1;
    TurnOutcome untouched;
    Player reference;
    AddTitle(reference);
    AddNewGame(reference, chosen, demo::kWarFrontScenario, GetForceData(0));
    reference.Add("the war front untouched", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        const CUnitData* army = ForeignArmy(*chosen);
        ASSERT_NE(army, nullptr) << "another realm's army on the map";
        const CCityData* city = ForeignCity(*chosen);
        ASSERT_NE(city, nullptr) << "another realm's city";
        armyIndex = army->GetIndex();
        cityIndex = city->GetIndex();
        firstDay = GetGameState().currentDay;
    });
    reference.Meets(kNarrations);
    AddObjectMenu(reference, "the army, its orders untouched",
                  [&armyIndex] { return GetUnitData(armyIndex); });
    AddMenuClosed(reference, "the army's menu untouched");
    AddObjectMenu(reference, "the city, its orders untouched",
                  [&cityIndex] { return GetCityData(cityIndex); });
    AddMenuClosed(reference, "the city's menu untouched");
    AddTurnPlayed(reference, "untouched", firstDay, [&] {
        untouched = OutcomeOf(armyIndex, cityIndex);
        PushCloseBox();
    });
    AddCloseBox(reference, "after the untouched turn");
    PlayThrough(reference);
    ExpectClosedWithTheQuestion(1);
    ASSERT_FALSE(untouched.empty());
    logoShown_ = false;
    logoPixel_ = false;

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
        city = ForeignCity(*chosen);
        ASSERT_NE(army, nullptr);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(army->GetIndex(), armyIndex) << "the untouched run's army";
        EXPECT_EQ(city->GetIndex(), cityIndex) << "the untouched run's city";
        EXPECT_EQ(GetGameState().currentDay, firstDay);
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
    player.Add("the turn after the clicks", TurnWaitsOnTheMap, [&world] {
        EXPECT_TRUE(SavedWorld() == world) << "the world as before the clicks";
    });
    AddTurnPlayed(player, "after the clicks", firstDay, [&] {
        EXPECT_EQ(OutcomeOf(armyIndex, cityIndex), untouched)
            << "the army and the city as their realm's turn made them";
        PushCloseBox();
    });
    AddCloseBox(player, "after the turn");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

}  // namespace
}  // namespace apptest
