/*
 * Carries the player's hand on the strategic map: it reads what the map, its panel and the turn
 * show, and queues the steps that find, click and command cities and units. The Add functions run
 * nothing themselves; they append pairs of a wait and an action to the Player, which plays them
 * later in the order added. What one step learns for a later one (a point, a chooser entry, a pair
 * of buttons) therefore travels in a shared_ptr that both lambdas hold. Waits must allow for a
 * missing map or window, while actions dereference them freely, relying on the wait that has just
 * passed.
 */
#include "tests/app/shell/end_to_end_map.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <typeinfo>

#include "commands/bases/select_map_object_dlg.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/command_phase.h"
#include "framework/document.h"
#include "framework/game_app.h"
#include "framework/visual_object.h"
#include "game/flow/turns/root_process.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/land/mainmap_scroll.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_info_vo.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/lists/game_list_dlg.h"

namespace apptest {
namespace {

// Every kind of map object a click may find.
constexpr int kEveryMapObject = 0x3F;
// The chooser of several objects under one click: a plain menu whose
// entries' commands count from 101 in the objects' order.
constexpr int kFirstChooserCommand = 101;
// The panel's small map: the whole map drawn 320 x 160 at its top right.
constexpr int kSmallMapX = 643;
constexpr int kSmallMapY = 31;
// Over the whole map's 32 x side by 16 x side pixels (side is width plus height in squares) this
// size gives one scale both ways: 320 / (32 x side) and 160 / (16 x side) are both 10 / side. With
// a side of 200, a small-map pixel covers 20 map pixels.
constexpr int kSmallMapWidth = 320;
constexpr int kSmallMapHeight = 160;

// The objects under a click on the map that may get the command menu, in
// the order the chooser lists them when there are several.
std::vector<CGameData*> MenuObjectsAt(const CIntPoint& point) {
    CMapObjectList objects;
    std::vector<CGameData*> kept;
    if (ShownMap()->CollectMapObjectsAt(&objects, point, kEveryMapObject) <= 0) {
        return kept;
    }
    for (int i = 0; i < objects.GetCount(); ++i) {
        auto* object = static_cast<CMapObjectData*>(objects.GetAtIndex(i));
        // An object's place in the kept list becomes its chooser command, so this filter and the
        // unchanged order must agree with what the chooser lists; one object more or fewer here
        // would shift the pick to a neighbour.
        if (CCommandPhase::IsMenuObject(object)) {
            kept.push_back(object);
        }
    }
    return kept;
}

// The chooser open over the map; null when none is.
CMenuDlg* Chooser() {
    CKeldDlg* dialog = ActiveDialog();
    // The exact type is compared, as a dynamic_cast would also accept menus derived from CMenuDlg,
    // such as the command menu, and take them for the chooser.
    return dialog != nullptr && typeid(*dialog) == typeid(CMenuDlg) ? static_cast<CMenuDlg*>(dialog)
                                                                    : nullptr;
}

// The screen point at the centre of the map object shown by |shown|'s
// visual object; (-1, -1) when it is not in view.
CIntPoint ShownOnScreen(CMainmapView& map, const IMapObjectDisplay* shown) {
    DibRect view{};
    map.GetViewRect(&view);
    // Both the kind and the record's address must match. The object's rectangle and the view's are
    // in the same map coordinates, so taking off the view's corner gives the screen point: a
    // rectangle from 1000 to 1064 with the view's left at 800 gives x = 232.
    for (CVisualObject* object : map.GetMotionList()->GetObjects()) {
        if (object->tag_ == shown->GetDisplayKind() &&
            object->userData_ == static_cast<const void*>(shown)) {
            DibRect rect{};
            object->GetRect(&rect);
            return CIntPoint((rect.left + rect.right) / 2 - view.left,
                             (rect.top + rect.bottom) / 2 - view.top);
        }
    }
    return CIntPoint(-1, -1);
}

// The main button of the command menu whose submenu holds |command|, and
// the submenu's button of it; (-1, -1) when the menu has none.
std::pair<int, int> SubmenuButtons(const CMenuDlg& menu, int command) {
    // Buttons are numbered by built position, and submenu buttons start again in each group: the
    // second command of the third group gives kFirstMainId + 2 and kFirstSubId + 1. The second
    // number thus means something only while that group's submenu is open.
    for (int i = 0; i < menu.GetBuiltCount(); ++i) {
        const std::vector<CMenuDlg::BuiltSubEntry>& sub = menu.GetBuiltEntry(i)->sub;
        for (std::size_t j = 0; j < sub.size(); ++j) {
            if (sub[j].command == command) {
                return {CMenuDlg::kFirstMainId + i, CMenuDlg::kFirstSubId + static_cast<int>(j)};
            }
        }
    }
    return {-1, -1};
}

// The point of the panel's small map where the object lies: the small map
// draws the whole map, 32 x (W + H) pixels across and 16 x (W + H) down.
CIntPoint SmallMapPointOf(const CMapObjectData& object) {
    CIntPoint square;
    object.GetCenterSquare(square);
    const CIntPoint pixel = SquareToScreenCenter(square);
    const int side = GetMapWidth() + GetMapHeight();
    // Multiplying before dividing keeps the precision of the integers. With a side of 200, the map
    // pixel (3200, 1600) lands on (643 + 160, 31 + 80) = (803, 111).
    return CIntPoint(kSmallMapX + pixel.x * kSmallMapWidth / (32 * side),
                     kSmallMapY + pixel.y * kSmallMapHeight / (16 * side));
}

// The map point a click on the panel's small map names: the small map's
// pixel scaled up to the whole map, brought onto it as a scroll brings it.
CIntPoint NamedBySmallMap(const CIntPoint& point) {
    const int side = GetMapWidth() + GetMapHeight();
    // The inverse of SmallMapPointOf up to rounding: with a side of 200, (803, 111) gives (3200,
    // 1600) again, but an object's pixel between two small-map pixels comes back up to 20 short.
    // The view is therefore compared with this point and not with the object's own centre.
    return ScrollPointOnMap(CIntPoint((point.x - kSmallMapX) * 32 * side / kSmallMapWidth,
                                      (point.y - kSmallMapY) * 16 * side / kSmallMapHeight));
}

CIntPoint ViewCentre() {
    CIntPoint centre;
    ShownMap()->GetViewCenter(&centre);
    return centre;
}

// The object stands in the middle of the view, clear of the panel.
bool NearTheMiddle(const CMapObjectData& object) {
    const CIntPoint point = ObjectOnScreen(*ShownMap(), object);
    // The margins absorb the rounding of the small map and a click made a pixel aside. An object
    // missing from the view comes as (-1, -1), far from the middle, and fails too.
    return std::abs(point.x - CKeldDlg::kScreenWidth / 2) <= 96 &&
           std::abs(point.y - CKeldDlg::kScreenHeight / 2) <= 128;
}

}  // namespace

CCommandPhase* WaitingPhase() {
    CGameRootProcess* root = Root();
    // Null passes through the whole chain: with no root, or a deepest process of another class,
    // the cast gives null. Waits can thus ask on any pass, even before a game runs.
    auto* phase = dynamic_cast<CCommandPhase*>(root != nullptr ? root->GetDeepest() : nullptr);
    return phase != nullptr && phase->GetState() == CCommandPhase::kStateWaiting ? phase : nullptr;
}

bool TurnWaitsOnTheMap() {
    return Playing() && PaneIs<CMainmapView>() && ActiveDialog() == nullptr &&
           WaitingPhase() != nullptr;
}

CMainmapView* ShownMap() {
    // Null whenever the first pane is not the strategic map; waits that run while screens change
    // must check it.
    return dynamic_cast<CMainmapView*>(FirstPane());
}

CKeldMainDlg& Panel() {
    // Needs the strategic map on screen, as ShownMap() is not checked here; call it from actions
    // whose wait has established the map.
    return *ShownMap()->GetMainDlg();
}

CDocument* Document() {
    return dynamic_cast<CDocument*>(GetTheApp()->GetDocument());
}

int CountTagged(CMainmapView& map, std::int32_t tag) {
    int count = 0;
    for (CVisualObject* object : map.GetMotionList()->GetObjects()) {
        count += object->tag_ == tag ? 1 : 0;
    }
    return count;
}

const CMapInfoDIB* PlateOf(const CKeldMapData* record) {
    for (CVisualObject* object : ShownMap()->GetMotionList()->GetObjects()) {
        const auto* plate = dynamic_cast<const CMapInfoVO*>(object);
        if (plate != nullptr && plate->GetData() == record) {
            return plate->GetPlate();
        }
    }
    return nullptr;
}

int HoverPaneObjects(CKeldMainDlg& panel) {
    int count = 0;
    for (CVisualObject* object : panel.GetVisualObjectList()->GetObjects()) {
        count += (object->userFlags_ & CKeldMainDlg::kGroupHoverPane) != 0 ? 1 : 0;
    }
    return count;
}

CCityData* OwnMenuCity(const CForceData& force) {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        // Top forces are compared, so a city held by another force under the same top force counts
        // as well. The lowest index that fits wins, which makes the choice repeatable.
        if (IsValidData(city) && city->GetTopForce() == force.GetTopForce() &&
            CCommandPhase::IsMenuObject(city) && CCommandPhase::GetMenuKind(city) == 0) {
            return city;
        }
    }
    return nullptr;
}

CIntPoint EmptyGround() {
    CMainmapView& map = *ShownMap();
    CKeldMainDlg& panel = Panel();
    // Tries a grid of 16 pixels, x from 200 to 744 and y from 200 to 504, row by row, and takes
    // the first free point. The panel's hit test works in the panel's own coordinates, hence its
    // view's corner added to the screen point.
    for (int y = 200; y < 520; y += 16) {
        for (int x = 200; x < 760; x += 16) {
            CMapObjectList objects;
            if (map.CollectMapObjectsAt(&objects, CIntPoint(x, y), kEveryMapObject) == 0 &&
                panel.GetVisualObjectList()->HitTest(x + panel.GetViewRect().left,
                                                     y + panel.GetViewRect().top) == nullptr) {
                return CIntPoint(x, y);
            }
        }
    }
    return CIntPoint(-1, -1);
}

void RightClickScreen(const CIntPoint& point) {
    PushScreenClick(point.x, point.y, SDL_BUTTON_RIGHT);
}

std::vector<int> BuiltCommands(const CMenuDlg& menu) {
    std::vector<int> commands;
    for (int i = 0; i < menu.GetBuiltCount(); ++i) {
        // Top entries only; the commands inside submenus are left to SubmenuButtons.
        commands.push_back(menu.GetBuiltEntry(i)->command);
    }
    return commands;
}

std::vector<int> TableCommands(std::span<const MenuItem> items) {
    std::vector<int> commands;
    for (const MenuItem& item : items) {
        // Items that are not entries have no command to give; without them the result lines up
        // with BuiltCommands.
        if (item.kind == MenuItem::kEntry) {
            commands.push_back(item.entry->command);
        }
    }
    return commands;
}

int EntryButton(const CMenuDlg& menu, int command) {
    const std::vector<int> commands = BuiltCommands(menu);
    const auto at = std::find(commands.begin(), commands.end(), command);
    // The entry's position is its button's offset: with commands 101, 102, 103 built, 103 gives
    // kFirstMainId + 2. Callers test the result against kFirstMainId to catch the -1.
    return at == commands.end()
               ? -1
               : CMenuDlg::kFirstMainId + static_cast<int>(std::distance(commands.begin(), at));
}

CIntPoint CityOnScreen(CMainmapView& map, const CCityData& city) {
    return ShownOnScreen(map, MapDisplayTable::GetBuildingData(city.GetIndex()));
}

CIntPoint UnitOnScreen(CMainmapView& map, const CUnitData& unit) {
    return ShownOnScreen(map, MapDisplayTable::GetUnitData(unit.GetIndex()));
}

CIntPoint ObjectOnScreen(CMainmapView& map, const CMapObjectData& object) {
    const auto* unit = dynamic_cast<const CUnitData*>(&object);
    // Whatever is not a unit is cast to a city unchecked, so only cities and units may be passed.
    return unit != nullptr ? UnitOnScreen(map, *unit)
                           : CityOnScreen(map, static_cast<const CCityData&>(object));
}

void AddBringIntoView(Player& player, const std::string& name, std::function<bool()> ready,
                      std::function<CMapObjectData*()> object) {
    // Written by the first step when it clicks, read by the second's wait; the steps run after
    // this function has returned, so a local would be gone.
    auto named = std::make_shared<CIntPoint>(-1, -1);
    player.Add(name + " found on the small map", ready, [object, named] {
        CMapObjectData* shown = object();
        ASSERT_NE(shown, nullptr);
        CIntPoint point = SmallMapPointOf(*shown);
        ASSERT_TRUE(Panel().HitSmallMap(point)) << "the small map shows the object's place";
        // Where the view stands on the point already (the object brought
        // into view before), the click goes a pixel aside, still on the
        // object's place, so that the view's move shows it was taken.
        if (NamedBySmallMap(point) == ViewCentre()) {
            // The step goes towards the small map's middle, so it cannot leave by the side edges:
            // x = 700 becomes 701, and 803, the middle itself, becomes 802.
            point.x += point.x < kSmallMapX + kSmallMapWidth / 2 ? 1 : -1;
            ASSERT_TRUE(Panel().HitSmallMap(point)) << "the small map beside the object's place";
        }
        *named = NamedBySmallMap(point);
        // If the click named the point where the view already stands, the next step's wait would
        // pass even with the click ignored.
        ASSERT_NE(*named, ViewCentre()) << "a click that moves the view";
        ClickScreen(point.x, point.y);
    });
    // The view centres on the point the click names, and the map stands
    // still there for the settling passes with the object in its middle.
    player.Add(
        name + " in view",
        [ready, object, named] {
            // The order matters: ready() vouches for the map before ViewCentre() reads it, and
            // object() is checked for null before it is dereferenced.
            return ready() && ViewCentre() == *named && object() != nullptr &&
                   NearTheMiddle(*object());
        },
        [] {});
}

void AddFirstTurnCity(Player& player, CForceData* const& chosen, CCityData*& city,
                      std::function<void()> look) {
    // Both chosen and city are held by reference, as they are filled only while the steps play;
    // the caller's variables must outlive the play-through.
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&chosen, &city, look] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        if (look) {
            look();
        }
    });
    player.Meets(kNarrations);
}

void AddNextTurn(Player& player, const int& firstDay, std::function<void()> look) {
    // Remembers that the animation was seen running on some pass. By the time the turn waits again
    // the map is idle, so the action could no longer tell.
    auto daysPlayed = std::make_shared<bool>(false);
    player.Add(
        "the next turn",
        [&firstDay, daysPlayed] {
            if (CMainmapView* map = ShownMap()) {
                *daysPlayed |= map->IsAnimeIdle() == 0;
            }
            // The day must have advanced, or the wait could pass on the turn that is just being
            // ended.
            return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay;
        },
        [daysPlayed, look] {
            EXPECT_TRUE(*daysPlayed) << "the turn's days played on the map";
            // Called without a check, so unlike the other steps' optional looks this one must be
            // given.
            look();
        });
    player.Meets(kNarrations);
}

void AddEndTurn(Player& player, const std::string& when) {
    player.Add("進行 " + when, TurnWaitsOnTheMap,
               [] { Click(Panel(), CKeldMainDlg::kProceedButton); });
    player.Add(
        "the end-turn question " + when, [] { return Active<CMessageDlg>() != nullptr; },
        [] {
            // The command phase keeps its waiting state while its question is open; only the
            // window over the map makes TurnWaitsOnTheMap() false.
            ASSERT_NE(WaitingPhase(), nullptr) << "the question is the phase's";
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
}

void AddObjectMenu(Player& player, const std::string& name,
                   std::function<CMapObjectData*()> object) {
    // Filled as the object is clicked and read by the chooser step; -1 means no chooser is
    // expected.
    auto entry = std::make_shared<int>(-1);
    AddBringIntoView(player, name, TurnWaitsOnTheMap, object);
    player.Add(name + " clicked", TurnWaitsOnTheMap, [object, entry] {
        CMapObjectData* clicked = object();
        ASSERT_NE(clicked, nullptr);
        const CIntPoint point = ObjectOnScreen(*ShownMap(), *clicked);
        ASSERT_NE(point, CIntPoint(-1, -1)) << "the object in view";
        *entry = ChooserEntryOf(MenuObjectsAt(point), clicked);
        ClickScreen(point.x, point.y);
    });
    AddChooserPick(player, name + " chosen among the objects under the click", entry);
}

std::vector<CGameData*> CandidatesAt(const CMapObjectList& candidates, const CIntPoint& point) {
    CMapObjectList objects;
    std::vector<CGameData*> kept;
    if (ShownMap()->CollectMapObjectsAt(&objects, point, kEveryMapObject) <= 0) {
        return kept;
    }
    for (int i = 0; i < objects.GetCount(); ++i) {
        CGameData* object = objects.GetAtIndex(i);
        // Like MenuObjectsAt but kept by membership in the dialog's candidates, since a target
        // need not be an object with a command menu.
        if (candidates.Contains(object) != 0) {
            kept.push_back(object);
        }
    }
    return kept;
}

int ChooserEntryOf(const std::vector<CGameData*>& objects, const CGameData* object) {
    const auto at = std::find(objects.begin(), objects.end(), object);
    // Not fatal, as the function returns a value and ASSERT needs a void one. Second of three
    // objects gives 102, an object alone gives -1; one missing among three gives 104, beyond the
    // chooser's entries.
    EXPECT_NE(at, objects.end()) << "the object takes the click";
    return objects.size() > 1
               ? kFirstChooserCommand + static_cast<int>(std::distance(objects.begin(), at))
               : -1;
}

void AddChooserPick(Player& player, const std::string& name, std::shared_ptr<int> entry,
                    std::function<void()> watch) {
    player.Add(
        name,
        [entry, watch] {
            // Runs before the test on every pass, the one that ends the wait included, so a
            // watcher misses nothing even when no chooser is expected.
            if (watch) {
                watch();
            }
            return *entry < 0 || Chooser() != nullptr;
        },
        [entry] {
            if (*entry < 0) {
                return;
            }
            // The click showed the pane of what lies under it; the chooser
            // takes the pointer from the map, and the pane goes.
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane under the chooser";
            CMenuDlg& chooser = *Chooser();
            const int button = EntryButton(chooser, *entry);
            ASSERT_GE(button, CMenuDlg::kFirstMainId) << "the object among the first five";
            Click(chooser, button);
        });
}

void AddFirstOfficerPick(Player& player, std::shared_ptr<const bool> pick) {
    // With *pick false both steps pass at once and click nothing. The flag is read as the steps
    // play, since the dialog's own step sets it only then.
    player.Add(
        "the officers' list", [pick] { return !*pick || Active<CKeldListDlg>() != nullptr; },
        [pick] {
            if (*pick) {
                Click(*Active<CKeldListDlg>(), CGameListDlg::kFirstLineId);
            }
        });
    player.Add(
        "an officer checked",
        [pick] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            // Waits until exactly one row counts as checked, so that OK is not clicked before the
            // click on the line has taken effect.
            return !*pick || (list != nullptr && list->GetRows().GetCounter(1) == 1);
        },
        [pick] {
            if (*pick) {
                Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId);
            }
        });
}

void AddCityCommand(Player& player, CCityData* const& city, int command,
                    std::function<void(const CMenuDlg&)> look) {
    // The main button and the submenu button, found together while the menu is first open and used
    // by two separate clicks.
    auto buttons = std::make_shared<std::pair<int, int>>(-1, -1);
    // The reference lets the steps be queued while city is still null; an earlier step, such as
    // that of AddFirstTurnCity, sets it before this one plays.
    AddObjectMenu(player, "the city", [&city] { return city; });
    player.Add(
        "the city's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [buttons, command] {
            auto& menu = *Active<CCommandMenuDlg>();
            *buttons = SubmenuButtons(menu, command);
            ASSERT_NE(buttons->first, -1) << "the menu offers command " << command;
            Click(menu, buttons->first);
        });
    player.Add(
        "the command's submenu",
        [buttons] {
            auto* menu = Active<CCommandMenuDlg>();
            return menu != nullptr &&
                   menu->GetOpenSubmenu() == buttons->first - CMenuDlg::kFirstMainId;
        },
        [buttons, look] {
            if (look) {
                look(*Active<CCommandMenuDlg>());
            }
            Click(*Active<CCommandMenuDlg>(), buttons->second);
        });
}

void AddListRowsShown(Player& player, const std::string& name, std::shared_ptr<const bool> wanted) {
    const auto opened = [wanted] { return wanted == nullptr || *wanted; };
    player.Add(
        name,
        [opened] {
            return !opened() || Active<CKeldListDlg>() != nullptr ||
                   Running<CSelectMapObjectDlg>() != nullptr;
        },
        [opened] {
            if (!opened()) {
                return;
            }
            // The map pick comes first: its list is not open yet, so the click only asks for it
            // and the next step has to wait for the list. A list already showing its rows is left
            // alone.
            if (auto* picker = Running<CSelectMapObjectDlg>()) {
                ClickCaption(*picker, COrderUnitDlg::kListButtonId);
                return;
            }
            CKeldListDlg& list = *Active<CKeldListDlg>();
            if (list.IsMapViewShown() != 0) {
                Click(list, CKeldListDlg::kListId);
            }
        });
}

void ClickRowOf(CKeldListDlg& list, const CGameData* record) {
    const int first = list.GetRowRange().GetFirst();
    for (int line = 0; line < list.GetShownLineCount(); ++line) {
        if (list.GetRows().GetRecord(first + line) == record) {
            Click(list, CGameListDlg::kFirstLineId + line);
            return;
        }
    }
    ADD_FAILURE() << "the list shows no row of record "
                  << (record != nullptr ? record->GetIndex() : -1);
}

RowChoice ShownLine(int line) {
    // The record is looked up when the choice is called, so the line counts from wherever the list
    // is scrolled at that moment.
    return [line](const CKeldListDlg& list) -> const CGameData* {
        return list.GetRows().GetRecord(list.GetRowRange().GetFirst() + line);
    };
}

}  // namespace apptest
