// The strategic map of the end-to-end tests as the player sees and plays
// it: what the turn, the map and its panel show, and the steps that click
// the map's objects for their menus, bring them into view, give a city's
// commands, execute an order's dialog, pick a target on the map and end
// the turn.

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "commands/bases/order_unit_dlg.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "framework/virtual_window.h"
#include "framework/wnd.h"
#include "game/world/records/geometry.h"
#include "game/world/records/typed_list.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_player.h"
#include "ui/dialogs/menu_dlg.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/lists/keld_list_dlg.h"

class CCityData;
class CCommandPhase;
class CDocument;
class CForceData;
class CGameData;
class CKeldMainDlg;
class CKeldMapData;
class CMainmapView;
class CMapInfoDIB;
class CMapObjectData;
class CMenuDlg;
class CUnitData;

namespace apptest {

// The entries of the panel's function menu.
constexpr int kSaveFunction = 11003;
constexpr int kLoadFunction = 11004;

// The player's command phase while it waits for the player's commands.
CCommandPhase* WaitingPhase();
// The player's turn waits with no window over the map.
bool TurnWaitsOnTheMap();

CMainmapView* ShownMap();
CKeldMainDlg& Panel();
CDocument* Document();

// The strategic map's objects that carry |tag| (20 a building's, 21 a
// unit's).
int CountTagged(CMainmapView& map, std::int32_t tag);
// The plate over the map object of |record|; null when it shows none.
const CMapInfoDIB* PlateOf(const CKeldMapData* record);
// The objects of the hover pane on the panel.
int HoverPaneObjects(CKeldMainDlg& panel);

// A city of the force's realm that takes the city's command menu; null
// when the realm has none.
CCityData* OwnMenuCity(const CForceData& force);

// A point of the map in view, away from its edges, where no building or
// unit stands and no part of the panel lies; (-1, -1) when there is none.
CIntPoint EmptyGround();
void RightClickScreen(const CIntPoint& point);

// The screen point at the centre of a city's or a unit's object on the map;
// (-1, -1) when it is not in view.
CIntPoint CityOnScreen(CMainmapView& map, const CCityData& city);
CIntPoint UnitOnScreen(CMainmapView& map, const CUnitData& unit);
CIntPoint ObjectOnScreen(CMainmapView& map, const CMapObjectData& object);

// The commands of a menu's entries as built, and as its table lists them.
std::vector<int> BuiltCommands(const CMenuDlg& menu);
std::vector<int> TableCommands(std::span<const MenuItem> items);
// The menu button of the entry with the command.
int EntryButton(const CMenuDlg& menu, int command);

// The player clicks the entry of |command| on the menu of type |Menu| that
// is open.
template <class Menu>
void ChooseEntry(int command) {
    auto& menu = *Active<Menu>();
    const int button = EntryButton(menu, command);
    ASSERT_GE(button, CMenuDlg::kFirstMainId);
    Click(menu, button);
}

// The dialog of class D in its modal loop: the active window, else the top
// window over the main one (the march target's dialog lies over the whole
// map without being made the active window).
template <class D>
D* Running() {
    D* dialog = Active<D>();
    if (dialog == nullptr) {
        dialog =
            dynamic_cast<D*>(CWnd::FromHandle(VwFindTopWindowOfKind(VwGetMainWindow(), 0, 0, 1)));
    }
    return dialog != nullptr && dialog->IsInModalLoop() ? dialog : nullptr;
}

// Steps that bring |object| (a city or a unit) into the middle of the view
// as the player does: a click on the panel's small map where the object
// lies (a pixel aside where the view stands on that point already), then
// the view centred on the point the click names with the object in its
// middle. |ready| tells the screen the click is made on (the turn waiting
// on the map, a dialog over it).
void AddBringIntoView(Player& player, const std::string& name, std::function<bool()> ready,
                      std::function<CMapObjectData*()> object);

// The player's first turn waiting on the map, narrations before it read:
// |city| becomes the own city that takes the city's command menu, then
// |look|, when given, sees the turn.
void AddFirstTurnCity(Player& player, CForceData* const& chosen, CCityData*& city,
                      std::function<void()> look = {});

// The panel's "進行" and yes to its question: the player ends the turn.
void AddEndTurn(Player& player, const std::string& when);

// The days of the ended turn play on the map, then the player's next turn
// after |firstDay| waits on the map, narrations before it read; |look|
// sees it.
void AddNextTurn(Player& player, const int& firstDay, std::function<void()> look);

// Steps that click |object| on the map (a city or a unit) for its command
// menu, brought into view first and picked among the objects under the
// click when several share the point; they end with the menu open.
void AddObjectMenu(Player& player, const std::string& name,
                   std::function<CMapObjectData*()> object);

// Steps that give |command| from the menu of an own city: the city is
// clicked on the map, picked among the objects under the click when several
// share the point, and the command is chosen from its group's submenu.
// |look|, when given, sees the open submenu before the command is chosen.
void AddCityCommand(Player& player, CCityData* const& city, int command,
                    std::function<void(const CMenuDlg&)> look = {});

// Steps that check the first officer of the officers' list and confirm it,
// when |pick| says the order's dialog opened with none chosen.
void AddFirstOfficerPick(Player& player, std::shared_ptr<const bool> pick);

// A step that turns the list a dialog's button opened to its rows, when
// |wanted| says the list was opened (always without it): a list shown on
// its map turns to its rows, a pick on the map itself opens its list with
// "一覽".
void AddListRowsShown(Player& player, const std::string& name,
                      std::shared_ptr<const bool> wanted = nullptr);

// The row of |record| among the list's shown lines, clicked; the list
// shows it without scrolling.
void ClickRowOf(CKeldListDlg& list, const CGameData* record);

// The record a list pick takes, read from the list as it stands.
using RowChoice = std::function<const CGameData*(const CKeldListDlg&)>;
// The record of the list's shown line |line|.
RowChoice ShownLine(int line);

// Steps that pick the record |record| names in the list a button of the
// dialog of class D opens, turned to its rows first, and confirm it; with
// |open|, only when it says the player wants the dialog's choice changed.
template <class D>
void AddListPick(Player& player, const std::string& what, int button, RowChoice record,
                 std::function<bool(const D&)> open = {}) {
    auto pick = std::make_shared<bool>(false);
    player.Add(
        what + " to choose", [] { return Active<D>() != nullptr; },
        [pick, button, open] {
            D& dialog = *Active<D>();
            *pick = !open || open(dialog);
            if (*pick) {
                Click(dialog, button);
            }
        });
    AddListRowsShown(player, what + "'s list", pick);
    player.Add(
        what + "'s rows",
        [pick] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !*pick || (list != nullptr && list->IsMapViewShown() == 0);
        },
        [pick, record] {
            if (*pick) {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                ClickRowOf(list, record(list));
            }
        });
    // A pick of one ends with the click on its row; a list that marks the
    // row waits for its OK.
    player.Add(
        what + " checked",
        [pick] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !*pick || (list != nullptr && list->GetRows().GetCounter(1) == 1) ||
                   Active<D>() != nullptr;
        },
        [] {
            if (CKeldListDlg* list = Active<CKeldListDlg>()) {
                Click(*list, CKeldListDlg::kOkId);
            }
        });
}

// A step that waits until |D| stands in front and may be carried out, lets
// |look|, when given, read it and presses its execute button (unless the
// look failed fatally).
template <class D>
void AddExecute(Player& player, const std::string& name, std::function<void(D&)> look = {}) {
    player.Add(
        name,
        [] {
            D* dialog = Active<D>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [look] {
            D& dialog = *Active<D>();
            const bool failedBefore = ::testing::Test::HasFatalFailure();
            if (look) {
                look(dialog);
            }
            if (failedBefore || !::testing::Test::HasFatalFailure()) {
                Click(dialog, COrderDlg::kExecuteId);
            }
        });
}

// Steps that execute the order of the dialog of class D that a command
// opened, as the player does: when |unset| says it opened with no officer
// chosen, its officers' button |officersButton| and the first officer of
// the list; then, once the dialog may execute, |look| sees it and the
// player executes the order.
template <class D>
void AddOrderExecuted(Player& player, const std::string& order, int officersButton,
                      std::function<bool(const D&)> unset, std::function<void(D&)> look = {}) {
    auto pick = std::make_shared<bool>(false);
    player.Add(
        "the " + order + " dialog", [] { return Active<D>() != nullptr; },
        [pick, officersButton, unset] {
            D& dialog = *Active<D>();
            *pick = unset(dialog);
            if (*pick) {
                Click(dialog, officersButton);
            }
        });
    AddFirstOfficerPick(player, pick);
    AddExecute<D>(player, "the " + order + " ready", std::move(look));
}

// The objects under a click on the map that are among |candidates|, in the
// order the chooser lists them when there are several.
std::vector<CGameData*> CandidatesAt(const CMapObjectList& candidates, const CIntPoint& point);
// The chooser's entry of |object| among the objects under a click, -1 when
// it alone is there (no chooser opens).
int ChooserEntryOf(const std::vector<CGameData*>& objects, const CGameData* object);
// A step that picks the chooser's entry |entry| when one was expected;
// |watch|, when given, looks at every pass while the step waits.
void AddChooserPick(Player& player, const std::string& name, std::shared_ptr<int> entry,
                    std::function<void()> watch = {});

// Steps that pick |target| (a city or a unit) for the march target's dialog
// on the map: a first click shows the way, a second on the same place
// confirms it, as the explanation line says; each click with several
// candidates under it asks which one was meant. The hover pane follows the
// pointer over the map meanwhile; it goes as the dialog ends, and stays
// away under the window that follows. |candidates| fills the dialog's
// targets.
template <class Target>
void AddMapTargetPick(Player& player, Target* const& target,
                      std::function<void(CMapObjectList&)> candidates) {
    auto point = std::make_shared<CIntPoint>(-1, -1);
    auto entry = std::make_shared<int>(-1);
    // The pane at the first pass after the dialog ended with no window over
    // the map yet (-1 before that pass): the map has the pointer again but
    // no move to tell it what lies under it.
    auto paneAsItEnded = std::make_shared<int>(-1);
    const auto watchTheEnd = [paneAsItEnded] {
        if (*paneAsItEnded < 0 && Running<COrderShingunDlg>() == nullptr &&
            ActiveDialog() == nullptr) {
            *paneAsItEnded = HoverPaneObjects(Panel());
        }
    };
    for (int i = 0; i < 2; ++i) {
        const auto ready = [&target, i] {
            // The dialog opens on the unit's current target, if any.
            auto* dialog = Running<COrderShingunDlg>();
            return dialog != nullptr && (i == 0) == (dialog->GetTarget() != target);
        };
        if (i == 0) {
            AddBringIntoView(player, "the march target", ready, [&target] { return target; });
        }
        player.Add(i == 0 ? "the march target" : "the way shown", ready,
                   [&target, candidates, point, entry, i] {
                       ASSERT_NE(target, nullptr);
                       if (i == 0) {
                           *point = ObjectOnScreen(*ShownMap(), *target);
                           ASSERT_NE(*point, CIntPoint(-1, -1)) << "the target in view";
                           CMapObjectList list;
                           candidates(list);
                           *entry = ChooserEntryOf(CandidatesAt(list, *point), target);
                       } else {
                           EXPECT_EQ(Running<COrderShingunDlg>()->GetTarget(), target);
                           EXPECT_EQ(Running<COrderShingunDlg>()->GetShownExplanationId(),
                                     COrderUnitDlg::kDefaultExplanation)
                               << "a second click confirms";
                           // The pointer rests on the target before it confirms.
                           frontendtest::PushPointer(point->x + 1, point->y);
                           return;
                       }
                       ClickScreen(point->x, point->y);
                   });
        if (i == 1) {
            player.Add(
                "the target's pane", [] { return HoverPaneObjects(Panel()) > 0; },
                [point] { ClickScreen(point->x, point->y); });
        }
        AddChooserPick(player,
                       i == 0 ? "the target chosen among the objects under the click"
                              : "the target confirmed among the objects under the click",
                       entry, i == 1 ? std::function<void()>(watchTheEnd) : nullptr);
    }
    // The window that follows the dialog takes the pointer, which the map
    // had through the dialog: the target's pane goes.
    player.Add(
        "the window after the map's dialog",
        [watchTheEnd] {
            watchTheEnd();
            CKeldDlg* dialog = ActiveDialog();
            return Running<COrderShingunDlg>() == nullptr && dialog != nullptr &&
                   dynamic_cast<CMenuDlg*>(dialog) == nullptr;
        },
        [paneAsItEnded] {
            EXPECT_LE(*paneAsItEnded, 0) << "the target's pane as the pick ended";
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "the target's pane after the pick";
        });
}

}  // namespace apptest
