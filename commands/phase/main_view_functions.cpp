// The main view's functions of the command phase (menu ids 11000-11053):
// the panel's function menus, saving and loading, settings, the return to
// the title, quitting and the end of the turn; the lists of the world and
// the information windows chained from them; the right-click menu of the
// map and what its entries do for the clicked object.

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commands/phase/command_phase.h"
#include "framework/virtual_window.h"
#include "game/flow/process/game_document.h"
#include "game/flow/turns/world_update_support.h"
#include "game/messages/message_engine.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "map/view/map_anime_requests.h"
#include "platform/service.h"
#include "ui/dialogs/about_dlg.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/dialogs/kankyou_dlg.h"
#include "ui/dialogs/log_dlg.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/dialogs/rbutton_menu_dlg.h"
#include "ui/dialogs/save_load_service.h"
#include "ui/help/help_tutorial_dlg.h"
#include "ui/help/help_word_dlg.h"
#include "ui/info/chiiki_building_info_dlg.h"
#include "ui/info/city_info_dlg.h"
#include "ui/info/corps_info_dlg.h"
#include "ui/info/force_info_dlg.h"
#include "ui/info/item_info_dlg.h"
#include "ui/info/person_info_dlg.h"
#include "ui/info/unit_info_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_kinds.h"
#include "ui/lists/list_picks.h"
#include "ui/lists/map_object_pick.h"

namespace {

// The window class library's command that asks the application to quit,
// which the main frame answers with its close question.
constexpr platform::WPARAM kAppExitCommand = 0xE141;
// Slots are numbered from 0 to 39. The load function treats any answer outside that range as no
// choice and leaves the game alone.
constexpr int kSlotCount = 40;
constexpr int kRightClickNone = 13;
// Kinds 13 and 14 differ in effect: 13 still opens a menu, the one for a click on empty ground,
// while 14 makes RunRightClickMenu return without showing anything.
constexpr int kRightClickNoMenu = 14;

// Function menus and where they open.
struct FunctionMenuPlace {
    // The number is handed to CFunctionMenuDlg to say which menu it builds, and the point is where
    // that menu opens.
    int menu;
    platform::Point at;
};
constexpr FunctionMenuPlace kListsMenu{0, {842, 47}};
constexpr FunctionMenuPlace kSystemMenu{1, {929, 47}};
constexpr FunctionMenuPlace kHelpMenu{2, {957, 90}};

// Questions.
constexpr uint32_t kLoadOverModifiedQuestion = 7926;
constexpr uint32_t kTitleQuestion = 8197;
constexpr uint32_t kTitleOverModifiedQuestion = 7923;
constexpr uint32_t kEndTurnQuestion = 6012;
// The three kQuitChoice ids are row labels in the choice that Quit offers. The four kLeave ids are
// the yes/no questions that follow it, one plain and one for a modified game for each of the two
// ways of leaving.
constexpr uint32_t kQuitChoiceExit = 7927;
constexpr uint32_t kQuitChoiceThisForce = 7928;
constexpr uint32_t kQuitChoiceAllForces = 7929;
constexpr uint32_t kLeaveForceQuestion = 7933;
constexpr uint32_t kLeaveForceModifiedQuestion = 7932;
constexpr uint32_t kLeaveAllQuestion = 7935;
constexpr uint32_t kLeaveAllModifiedQuestion = 7934;

// Titles of the list choosers and of the view-only lists.
constexpr int kPersonTitle = 8058;
constexpr int kCityTitle = 8059;
constexpr int kForceTitle = 8060;
constexpr int kMainViewUnitTitle = 8061;
constexpr int kCorpsTitle = 8062;
constexpr int kItemTitle = 8064;
constexpr int kBuildingTitle = 8222;
constexpr int kOfficialRankTitle = 8281;
constexpr int kNobleRankTitle = 8334;
constexpr int kTacticTitle = 8335;
constexpr int kFormationTitle = 8336;
constexpr int kShipTitle = 8337;
// The official rank that stands for none.
constexpr int kNoOfficialRank = 8;

// A jump code that no information window answers: back to the list.
constexpr int kBack = -1;

// What a row of the quit choice means. Quit leaves out rows that do not apply, so a row's position
// is not its meaning, and Quit keeps these codes in a vector beside the row texts.
enum QuitChoice { kQuitExit = 0, kQuitThisForce = 1, kQuitAllForces = 2, kQuitCancel = 3 };

// The request is posted to the main window, so nothing is torn down inside this call and the
// caller goes on to return normally.
void PostAppExit() {
    VwPostMessage(VwGetMainWindow(), platform::WM_COMMAND, kAppExitCommand, 0);
}

// Null for a null record, and also when the record's top force is not a CForceData. The result is
// not tested for validity here, so callers pass it through IsValidData before using it.
CForceData* TopForceOfRecord(const CGameData* record) {
    return record != nullptr ? dynamic_cast<CForceData*>(record->GetTopForce()) : nullptr;
}

// ---- Browsers ------------------------------------------------------------------------

void BrowsePersons(CPersonList& list);
// The browsers are declared ahead because they open one another. Each calls only kinds further
// down the chain forces, corps, cities, buildings, units, persons, items, so the nesting of modal
// windows is bounded. A new jump that leads back up the chain would let the player stack windows
// without end.
void BrowseItems(CItemList& list);
void BrowseUnits(CUnitList& list);
void BrowseBuildings(CChiikiBuildingList& list);
void BrowseCities(CCityList& list);
void BrowseCorps(CForceList& list);
void BrowseForces(CForceList& list);

// Runs the information window of |Dialog| over the list from |record|; the
// record shown last comes back in |record|. The pressed jump, or kBack when
// the window was left.
template <class Dialog, class Record>
int RunInfoWindow(Record*& record, const CKeldDataList& list) {
    // The window is given the address of the list, not just the record, so that it can page
    // through it. The list must therefore stay alive until DoModal has returned.
    Dialog dialog(record, &list);
    const int result = dialog.DoModal();
    // The player may have paged to another record, so the caller's pointer follows the window. If
    // the window reports nothing of the expected type, the caller keeps the record it came in
    // with.
    if (auto* shown = dynamic_cast<Record*>(const_cast<CGameData*>(dialog.GetCurrentRecord()))) {
        record = shown;
    }
    // Some window classes have no jump buttons and no GetPressedId. For those the test at compile
    // time picks the other branch and the answer is kBack. For the rest, a pressed id counts only
    // when the modal result is 1.
    if constexpr (requires { dialog.GetPressedId(); }) {
        return result == 1 ? dialog.GetPressedId() : kBack;
    } else {
        return kBack;
    }
}

// The list chooser, then the window of the chosen record until it is left
// without a jump; again until the chooser is left. The chooser is the
// kind's list in browse mode: it starts at the top and opens again where
// the player picked last; nothing in it is chosen beforehand, so any row
// can be opened. The list takes the order the player sorted it in, for
// paging the windows.
template <class Record, class List, class Window>
void Browse(List& list, int kind, int title, Window window) {
    constexpr int kBrowseOptions = CKeldListDlg::kOptionSingleChoice |
                                   CKeldListDlg::kOptionRememberPosition |
                                   CKeldListDlg::kOptionBrowse;
    // The reset stands outside the loop on purpose. Done on each pass, it would throw away the
    // remembered position and the chooser would jump back to the top after every window.
    ResetListPosition(kind);
    Record* record = nullptr;
    // An empty list opens nothing at all. A jump to, say, the units of a city that has none away
    // therefore falls straight back to the city's own window.
    while (!list.IsEmpty()) {
        // The picker works on a CGameData pointer of its own, preset with the record shown last.
        // The typed pointer changes only after the pick has proved valid and of the right type.
        CGameData* chosen = record;
        if (PickOneFromList(kind, chosen, list, title, nullptr, kBrowseOptions, nullptr) == 0 ||
            !IsValidData(chosen)) {
            return;
        }
        record = dynamic_cast<Record*>(chosen);
        if (record == nullptr) {
            return;
        }
        // The callback does all the work and its answer steers the loop: true means a jump was
        // followed, so the window opens again, and false returns to the chooser. The record goes
        // in by reference. If the player opens the third row, pages to the fifth and jumps, the
        // fifth record's window is the one that comes back.
        while (window(record, list)) {
        }
    }
}

// The person window over a list of one person.
void ShowPersonAlone(CPersonData* person) {
    // Leaders and rulers are passed in as they are found, so a missing or invalid one is stopped
    // here and no window opens.
    if (!IsValidData(person)) {
        return;
    }
    CPersonList alone;
    alone.AddTail(person);
    // Plays the part of Browse without a chooser: the window returns after each visit to the items
    // and the loop ends once it is left any other way. With one person in the list, paging has
    // nowhere else to go.
    for (;;) {
        CPersonData* shown = person;
        if (RunInfoWindow<CPersonInfoDlg>(shown, alone) != CPersonInfoDlg::kItemsId) {
            return;
        }
        CItemList items;
        for (CItemData* item : shown->Items()) {
            items.AddTail(item);
        }
        BrowseItems(items);
    }
}

void BrowsePersons(CPersonList& list) {
    Browse<CPersonData>(
        list, kPersonListKind, kPersonTitle, [](CPersonData*& person, CPersonList& persons) {
            if (RunInfoWindow<CPersonInfoDlg>(person, persons) != CPersonInfoDlg::kItemsId) {
                return false;
            }
            // The items are gathered anew on each jump, from the person shown when the window
            // closed, who need not be the one picked in the chooser.
            CItemList items;
            for (CItemData* item : person->Items()) {
                items.AddTail(item);
            }
            BrowseItems(items);
            return true;
        });
}

void BrowseItems(CItemList& list) {
    // Items are the end of the chain. The window's result is dropped and false is returned, so
    // closing it always leads back to the item chooser.
    Browse<CItemData>(list, kItemListKind, kItemTitle, [](CItemData*& item, CItemList& items) {
        RunInfoWindow<CItemInfoDlg>(item, items);
        return false;
    });
}

void BrowseUnits(CUnitList& list) {
    Browse<CUnitData>(
        list, kUnitListKind, kMainViewUnitTitle, [](CUnitData*& unit, CUnitList& units) {
            if (RunInfoWindow<CUnitInfoDlg>(unit, units) != CUnitInfoDlg::kOfficersId) {
                return false;
            }
            CPersonList persons;
            // A unit's officers are selected by being located at it, whereas buildings and cities
            // select the persons based there. Menu entry 11045 uses the same selection, so the two
            // should be kept alike.
            persons.SelectPersonsLocatedAt(unit, nullptr, false);
            BrowsePersons(persons);
            return true;
        });
}

void BrowseBuildings(CChiikiBuildingList& list) {
    Browse<CChiikiBuildingData>(
        list, kRegionalBuildingListKind, kBuildingTitle,
        [](CChiikiBuildingData*& building, CChiikiBuildingList& buildings) {
            // Both jumps build their list from the building shown last, browse it to the end and
            // return true, so the building's window opens again afterwards. Any other way out,
            // kBack included, returns to the chooser.
            switch (RunInfoWindow<CChiikiBuildingInfoDlg>(building, buildings)) {
                case CChiikiBuildingInfoDlg::kUnitsId: {
                    CUnitList units;
                    building->CollectAwayUnits(units);
                    BrowseUnits(units);
                    return true;
                }
                case CChiikiBuildingInfoDlg::kPersonsId: {
                    CPersonList persons;
                    persons.SelectPersonsBasedAt(building, nullptr, false);
                    BrowsePersons(persons);
                    return true;
                }
                default:
                    return false;
            }
        });
}

void BrowseCities(CCityList& list) {
    Browse<CCityData>(list, kCityListKind, kCityTitle, [](CCityData*& city, CCityList& cities) {
        switch (RunInfoWindow<CCityInfoDlg>(city, cities)) {
            case CCityInfoDlg::kBuildingsId: {
                // The selection of subordinate buildings takes a list of cities, so the one city
                // shown is wrapped in a list of its own.
                CCityList one;
                one.AddTail(city);
                CChiikiBuildingList buildings;
                buildings.SelectSubordinateBuildingsOfCities(one);
                BrowseBuildings(buildings);
                return true;
            }
            case CCityInfoDlg::kUnitsId: {
                CUnitList units;
                city->CollectAwayUnits(units);
                BrowseUnits(units);
                return true;
            }
            case CCityInfoDlg::kPersonsId: {
                CPersonList persons;
                persons.SelectPersonsBasedAt(city, nullptr, false);
                BrowsePersons(persons);
                return true;
            }
            default:
                return false;
        }
    });
}

void BrowseCorps(CForceList& list) {
    Browse<CForceData>(list, kCorpsListKind, kCorpsTitle, [](CForceData*& force, CForceList& all) {
        // Lists what this one force holds, through the CollectOwn functions, where BrowseForces
        // uses the CollectRuler functions for everything under the same ruler. Mixing the two
        // would show a corps the holdings of its whole realm.
        switch (RunInfoWindow<CCorpsInfoDlg>(force, all)) {
            case CCorpsInfoDlg::kCitiesId: {
                CCityList cities;
                force->CollectOwnCities(cities);
                BrowseCities(cities);
                return true;
            }
            case CCorpsInfoDlg::kBuildingsId: {
                CChiikiBuildingList buildings;
                force->CollectOwnBuildings(buildings);
                BrowseBuildings(buildings);
                return true;
            }
            case CCorpsInfoDlg::kUnitsId: {
                CUnitList units;
                // Only units that pass HasMilitaryOrder are listed, the same filter as in
                // BrowseForces and in the world list 11024. The unit lists of cities and buildings
                // are collected without it.
                force->CollectOwnUnits(units, CUnitList::HasMilitaryOrder);
                BrowseUnits(units);
                return true;
            }
            case CCorpsInfoDlg::kPersonsId: {
                CPersonList persons;
                force->CollectOwnPersons(persons);
                BrowsePersons(persons);
                return true;
            }
            case CCorpsInfoDlg::kCardId:
                // The card is the leader's here and the ruler's in BrowseForces. Returning true
                // brings the corps window back once the card is left, or at once when there is no
                // valid leader.
                ShowPersonAlone(force->GetLeader());
                return true;
            default:
                return false;
        }
    });
}

void BrowseForces(CForceList& list) {
    Browse<CForceData>(list, kForceListKind, kForceTitle, [](CForceData*& force, CForceList& all) {
        switch (RunInfoWindow<CForceInfoDlg>(force, all)) {
            case CForceInfoDlg::kForcesId: {
                CForceList forces;
                force->CollectRulerForces(forces);
                BrowseCorps(forces);
                return true;
            }
            case CForceInfoDlg::kCitiesId: {
                CCityList cities;
                force->CollectRulerCities(cities);
                BrowseCities(cities);
                return true;
            }
            case CForceInfoDlg::kBuildingsId: {
                CChiikiBuildingList buildings;
                force->CollectRulerBuildings(buildings);
                BrowseBuildings(buildings);
                return true;
            }
            case CForceInfoDlg::kUnitsId: {
                CUnitList units;
                force->CollectRulerUnits(units, CUnitList::HasMilitaryOrder);
                BrowseUnits(units);
                return true;
            }
            case CForceInfoDlg::kPersonsId: {
                CPersonList persons;
                force->CollectRulerPersons(persons);
                BrowsePersons(persons);
                return true;
            }
            case CForceInfoDlg::kCardId:
                ShowPersonAlone(force->GetRuler());
                return true;
            default:
                return false;
        }
    });
}

// A list shown for reading only; its selection is not used.
void ShowViewOnlyList(int kind, const CKeldDataList& list, int title) {
    // The factory picks the dialog for the kind and may return null. In that case nothing is shown
    // and the caller carries on as if the list had been closed.
    std::unique_ptr<CKeldListDlg> dialog = CreateListDlg(kind, list, 1, title, nullptr);
    if (dialog == nullptr) {
        return;
    }
    dialog->SetBrowseMode(1);
    dialog->DoModal();
}

}  // namespace

// ---- Availability and the right-click menu's kind --------------------------------

void CCommandPhase::GetFunctionAvailability(int id, std::string& text, bool& enabled) {
    text.clear();
    // Starts as available with an empty text, so an id that the check leaves untouched comes out
    // enabled and without an explanation.
    int available = 1;
    CheckFunctionMenuCommand(id, &text, &available);
    enabled = available != 0;
}

// The kinds are laid out in blocks of four by owner state: cities 0-3, building classes 1-6 at 4-7
// and units 9-12. Kind 8 serves building classes 7-10 whoever owns them. A unit whose ruler has
// three forces gets 9 + 2 = 11, and a class 3 building without an owner gets 4 + 0 = 4.
int CCommandPhase::GetRightClickMenuKind(CMapObjectData* object) {
    if (!IsValidData(object)) {
        return kRightClickNone;
    }
    const CForceData* owner = TopForceOfRecord(object);
    // 0 no owner, 1 an owner with one force, 2 with corps, 3 hidden.
    const auto ownerKind = [&] {
        if (!IsValidData(owner)) {
            return 0;
        }
        // Hidden information is tested before the forces are counted, so a hidden owner gives 3
        // whether or not it has corps, and the menu kind does not give that away.
        if (owner->IsInfoHidden() != 0) {
            return 3;
        }
        return owner->CountRulerForces() > 1 ? 2 : 1;
    };
    if (object->GetKind() == kKindCity) {
        return ownerKind();
    }
    if (object->GetKind() == kKindUnit) {
        return 9 + ownerKind();
    }
    if (object->GetKind() == kKindBuilding) {
        const int buildingClass = static_cast<CChiikiBuildingData*>(object)->GetBuildingClass();
        if (buildingClass >= 1 && buildingClass <= 6) {
            return 4 + ownerKind();
        }
        if (buildingClass >= 7 && buildingClass <= 10) {
            return 8;
        }
    }
    return kRightClickNoMenu;
}

void CCommandPhase::RunRightClickMenu(int packedPoint) {
    CMainmapView* view = GetMainMapView(this);
    CKeldMainDlg* panel = GetMainDlg();
    // No menu opens while a transition is pending or while the panel has no valid current force. A
    // phase without a panel passes the second test, which is why later uses of the panel check for
    // null.
    if (HasPendingTransition() || (panel != nullptr && !IsValidData(panel->GetCurrentForce()))) {
        return;
    }
    const CIntPoint point = UnpackPoint(packedPoint);
    int kind = kRightClickNone;
    CMapObjectList objects;
    if (view != nullptr && view->CollectMapObjectsAt(&objects, point, kCollectEverything) > 0) {
        // Several objects can lie under one point, and this step settles on one. The pick is
        // stored as the selection because the menu, and afterwards RunMainViewFunction, read the
        // object from there.
        CMapObjectData* picked = PickMapObjectAt(objects, platform::Point{point.x, point.y});
        SetSelectedObject(picked);
        if (!IsValidData(picked)) {
            return;
        }
        kind = GetRightClickMenuKind(picked);
        // An object without a menu ends the click here, before the hint is cleared, so the panel
        // stays as it was.
        if (kind == kRightClickNoMenu) {
            return;
        }
    }
    SetMainDlgHint(false);
    CRButtonMenuDlg menu(platform::Point{point.x, point.y}, kind, GetSelectedObject());
    const int result = menu.DoModal();
    if (result == CMenuDlg::kDismissed) {
        SetMainDlgHint(true);
        return;
    }
    // The chosen id goes through the common dispatcher, as the function menus' choices do, so an
    // entry behaves the same wherever it was picked.
    OnMenuCommand(result);
}

// ---- The functions ----------------------------------------------------------------

namespace {

bool IsModified(CProcess* process) {
    // A phase without a document counts as unmodified, so the plain questions are asked and
    // loading goes ahead without one.
    const IGameDocument* document = process->GetDocument();
    return document != nullptr && document->IsGameModified();
}

void SetModified(CProcess* process, bool modified) {
    if (IGameDocument* document = process->GetDocument(); document != nullptr) {
        document->SetGameModified(modified);
    }
}

}  // namespace

// The answer tells whether the id belongs here, not whether anything happened: a declined question
// or a cancelled dialog still returns true. The first switch holds functions that need no clicked
// object, the second the entries 11040-11053 that do.
bool CCommandPhase::RunMainViewFunction(int id) {
    CKeldMainDlg* panel = GetMainDlg();
    const auto runFunctionMenu = [&](const FunctionMenuPlace& place) {
        CFunctionMenuDlg menu(place.at, place.menu);
        const int result = menu.DoModal();
        if (result != CMenuDlg::kDismissed) {
            // This re-enters the dispatcher while the outer id is still being handled. The chosen
            // function has run to its end, and may have changed the phase's state, by the time the
            // outer call returns, so nothing should be done after the menu.
            OnMenuCommand(result);
        }
    };
    CForceData* force = GetForce();
    // An invalid selection is turned into null once, here, so the code below needs only a null
    // test. With no selection the top force is null as well.
    CMapObjectData* selected = IsValidData(GetSelectedObject()) ? GetSelectedObject() : nullptr;
    CForceData* top = TopForceOfRecord(selected);
    switch (id) {
        case 11000:
            runFunctionMenu(kSystemMenu);
            return true;
        case 11001:
            runFunctionMenu(kListsMenu);
            return true;
        case 11002:
            runFunctionMenu(kHelpMenu);
            return true;
        case 11003:
            // The save screen writes the slot; only a written save leaves
            // the game unmodified.
            if (platform::Service<ISaveLoadService>::Get().SaveGameToChosenSlot()) {
                SetModified(this, false);
            }
            return true;
        case 11004: {
            const int slot = platform::Service<ISaveLoadService>::Get().ChooseSaveToLoad();
            if (slot < 0 || slot >= kSlotCount) {
                return true;
            }
            // The question is asked only when there are changes to lose. Slots count from 0 in the
            // code and from 1 in the text, so slot 0 is named to the player as 1.
            if (IsModified(this) &&
                !WorldMessages().AskYesNo({kLoadOverModifiedQuestion, {}, {slot + 1}},
                                          kMessagePosition)) {
                return true;
            }
            // A refused save leaves the world, and so everything here, as
            // it was; the player has been told.
            if (!platform::Service<ISaveLoadService>::Get().LoadChosenSave(slot)) {
                return true;
            }
            // The flag is cleared only after the load has succeeded. Clearing it before would mark
            // the old game as unmodified when a refused save leaves it running.
            SetModified(this, false);
            // The map still shows the world it had: every display record,
            // plate and panel value is taken from the loaded one, as a
            // program that starts with this save shows them.
            if (CMainmapView* view = GetMainMapView(this)) {
                view->ReloadMapView();
            }
            if (panel != nullptr) {
                panel->ShowForceRanking(0);
                panel->ClearReportLines();
            }
            SetMainDlgHint(false);
            SetState(kStateLoaded);
            return true;
        }
        case 11005: {
            SetMainDlgHint(false);
            CKankyouDlg settings;
            settings.DoModal();
            SetMainDlgHint(true);
            return true;
        }
        case 11006: {
            SetMainDlgHint(false);
            // The tutorial gets the plain question even when the game has been modified. Any other
            // scenario gets the stronger one if there are changes.
            const uint32_t question = !IsTutorialScenario() && IsModified(this)
                                          ? kTitleOverModifiedQuestion
                                          : kTitleQuestion;
            if (WorldMessages().AskYesNo({question}, kMessagePosition)) {
                SetState(kStateToTitle);
            } else {
                SetMainDlgHint(true);
            }
            return true;
        }
        case 11007:
            Quit();
            return true;
        case 11008:
            // Nothing is touched until the player agrees. Then the explanation, the map's turn
            // force and the hint are cleared, and the game is marked modified, so a later load
            // asks first. The finish state is set last.
            if (WorldMessages().AskYesNo({kEndTurnQuestion, {force}}, kMessagePosition)) {
                if (panel != nullptr) {
                    panel->SetCommandExplanation(nullptr);
                }
                SetMapTurnForce(this, nullptr);
                SetMainDlgHint(false);
                SetModified(this, true);
                SetState(kStateFinish);
            }
            return true;
        case 11009:
            if (panel != nullptr) {
                panel->ShowForceRanking(1);
            }
            SetMainDlgHint(true);
            return true;
        case 11010:
            SetMainDlgHint(false);
            if (panel != nullptr) {
                panel->ShowForceRanking(0);
            }
            return true;
        case 11020: {
            CKanshakuList ranks;
            ranks.SelectAll();
            // The table has a record that stands for having no rank, and it is taken out so that
            // only real ranks are listed.
            ranks.Remove(ranks.GetTableRecord(kNoOfficialRank));
            ShowViewOnlyList(kOfficialRankListKind, ranks, kOfficialRankTitle);
            return true;
        }
        case 11021: {
            CPersonList persons;
            for (int i = 0; i < kPersonCount; ++i) {
                CPersonData* person = GetPersonData(i);
                if (IsValidData(person) && person->TestStatusMask(63, 1)) {
                    persons.AddTail(person);
                }
            }
            BrowsePersons(persons);
            return true;
        }
        case 11022: {
            CCityList cities;
            cities.SelectAll();
            BrowseCities(cities);
            return true;
        }
        case 11023: {
            CForceList forces;
            // Only top forces are listed, so a realm appears once however many corps it has.
            // Function 11025 lists every force instead and opens the corps windows.
            forces.SelectFromTable(CForceList::IsTopForce, false);
            BrowseForces(forces);
            return true;
        }
        case 11024: {
            CUnitList units;
            units.SelectFromTable(CUnitList::HasMilitaryOrder, false);
            BrowseUnits(units);
            return true;
        }
        case 11025: {
            CForceList forces;
            forces.SelectAll();
            BrowseCorps(forces);
            return true;
        }
        case 11026: {
            CChiikiBuildingList buildings;
            buildings.SelectAll();
            BrowseBuildings(buildings);
            return true;
        }
        case 11027: {
            CItemList items;
            items.SelectFromTable(CItemList::IsHeldByLivingPerson, false);
            BrowseItems(items);
            return true;
        }
        case 11028: {
            CLogDlg log;
            log.DoModal();
            return true;
        }
        case 11035: {
            CHelpTutorialDlg help(-1);
            help.DoModal();
            return true;
        }
        case 11036: {
            CHelpWordDlg help(-1);
            help.DoModal();
            return true;
        }
        case 11038: {
            CAboutDlg about;
            about.DoModal();
            return true;
        }
        default:
            break;
    }
    // Ids that neither switch knows, such as 11039, are reported as not handled. From here on the
    // id is certain to lie in 11040-11053.
    if (id < 11040 || id > 11053) {
        return false;
    }
    // The right-click menu's entries act on the clicked object.
    if (selected == nullptr) {
        // The id is a known one and merely has nothing to act on, so it still counts as handled.
        return true;
    }
    auto* unit = selected->GetKind() == kKindUnit ? static_cast<CUnitData*>(selected) : nullptr;
    // Cities pass this test too, so the building pointer may be a city. Entries that treat the two
    // differently test for kKindCity again.
    auto* building =
        selected->IsChiikiBuildingKind() ? static_cast<CChiikiBuildingData*>(selected) : nullptr;
    // The force that holds the object directly, as opposed to the top force found above. Entries
    // 11048 and 11049 use this one, while 11046, 11047 and 11050-11053 use the top force. For an
    // object held by a corps the two can differ.
    auto* own = dynamic_cast<CForceData*>(selected->GetForce());
    switch (id) {
        case 11040:
        case 11042:
            if (building != nullptr) {
                // Only 11040 on a city opens the city window. The same city reached through 11042
                // goes to the building window, as does any other building with either id.
                if (building->GetKind() == kKindCity && id == 11040) {
                    CCityList cities;
                    cities.AddTail(building);
                    BrowseCities(cities);
                } else {
                    CChiikiBuildingList buildings;
                    buildings.AddTail(building);
                    BrowseBuildings(buildings);
                }
            }
            break;
        case 11041:
        case 11043:
            if (building != nullptr) {
                CPersonList persons;
                persons.SelectPersonsBasedAt(building, nullptr, false);
                BrowsePersons(persons);
            }
            break;
        case 11044:
            if (unit != nullptr) {
                CUnitList units;
                units.AddTail(unit);
                BrowseUnits(units);
            }
            break;
        case 11045:
            if (unit != nullptr) {
                CPersonList persons;
                persons.SelectPersonsLocatedAt(unit, nullptr, false);
                BrowsePersons(persons);
            }
            break;
        case 11046:
            if (IsValidData(top)) {
                CForceList forces;
                forces.AddTail(top);
                BrowseForces(forces);
            }
            break;
        case 11047:
            if (IsValidData(top)) {
                CPersonList persons;
                top->CollectRulerPersons(persons);
                BrowsePersons(persons);
            }
            break;
        case 11048:
            if (IsValidData(own)) {
                CForceList forces;
                forces.AddTail(own);
                BrowseCorps(forces);
            }
            break;
        case 11049:
            if (IsValidData(own)) {
                CPersonList persons;
                own->CollectOwnPersons(persons);
                BrowsePersons(persons);
            }
            break;
        case 11050:
            if (IsValidData(top)) {
                CShakuiList ranks;
                top->CollectGrantableShakui(ranks);
                // The list reads the player's force from the head of the
                // game state's list while it runs.
                GetGameState().PushPlayerForce(top);
                ShowViewOnlyList(kNobleRankListKind, ranks, kNobleRankTitle);
                GetGameState().PopPlayerForce();
            }
            break;
        case 11051:
            if (IsValidData(top)) {
                CHeihouList tactics;
                top->CollectServingUsableTactics(tactics);
                ShowViewOnlyList(kTacticListKind, tactics, kTacticTitle);
            }
            break;
        case 11052:
            if (IsValidData(top)) {
                CJinkeiList formations;
                top->CollectUsableFormationsA(formations);
                ShowViewOnlyList(kFormationListKind, formations, kFormationTitle);
            }
            break;
        case 11053:
            if (IsValidData(top)) {
                // Ships come in the same list type as formations. The second collecting function,
                // the list kind and the title are what set them apart.
                CJinkeiList ships;
                top->CollectUsableFormationsB(ships);
                ShowViewOnlyList(kShipListKind, ships, kShipTitle);
            }
            break;
        default:
            break;
    }
    return true;
}

void CCommandPhase::Quit() {
    // The tutorial offers no choice of forces to hand over, so quitting there goes straight to the
    // application's exit.
    if (IsTutorialScenario()) {
        PostAppExit();
        return;
    }
    SetMainDlgHint(false);
    CForceData* force = GetForce();
    // The ruler only fills in the texts of the row and the questions, and is null when the phase's
    // force is not valid.
    CPersonData* ruler = IsValidData(force) ? force->GetRuler() : nullptr;
    std::vector<std::string> rows;
    // Rows and codes are pushed in pairs and must stay the same length. If this force is not a
    // player's but others are, the rows are exit, all forces, cancel, and row 1 then maps to code
    // 2.
    std::vector<int> codes;
    rows.push_back(FormatMessageText(kQuitChoiceExit));
    codes.push_back(kQuitExit);
    const bool playerForce = IsValidData(force) && force->IsPlayerForce() != 0;
    if (playerForce) {
        rows.push_back(FormatMessageText(kQuitChoiceThisForce, 1, ruler));
        codes.push_back(kQuitThisForce);
    }
    // Counts the player forces besides this one, the bracketed test being worth 1 or 0. With two
    // player forces, this one among them, 2 - 1 = 1 and the row is offered. With this force alone
    // it is 0, and the row would only repeat the one above.
    const int others = CountPlayerForces() - (playerForce && force->IsPlayerControlled() != 0);
    if (others > 0) {
        rows.push_back(FormatMessageText(kQuitChoiceAllForces));
        codes.push_back(kQuitAllForces);
    }
    rows.push_back(FixedTextOf(FixedTextId::kAbort));
    codes.push_back(kQuitCancel);

    // The choice has no caption.
    const int row = WorldMessages().RunSelectDlg(rows, WorldMessage{kNoMessageText}, 0);
    // A row outside the list, such as a negative one, is read as cancel, so the codes are never
    // indexed out of bounds.
    const int code = row >= 0 && row < static_cast<int>(codes.size()) ? codes[row] : kQuitCancel;
    if (code == kQuitCancel) {
        SetMainDlgHint(true);
        return;
    }
    if (code == kQuitExit) {
        PostAppExit();
        return;
    }
    const bool modified = IsModified(this);
    uint32_t question = modified ? kLeaveForceModifiedQuestion : kLeaveForceQuestion;
    // Four questions cover two choices, each with and without unsaved changes. The ruler goes
    // along as an argument in either case.
    if (code == kQuitAllForces) {
        question = modified ? kLeaveAllModifiedQuestion : kLeaveAllQuestion;
    }
    if (!WorldMessages().AskYesNo({question, {ruler}}, kMessagePosition)) {
        SetMainDlgHint(true);
        return;
    }
    if (code == kQuitAllForces) {
        // All force records are walked, this phase's own force included, although that one was
        // left out of the count that decided whether to offer the row.
        for (int i = 0; i < kForceCount; ++i) {
            CForceData* other = GetForceData(i);
            if (IsValidData(other) && other->IsPlayerControlled() != 0) {
                other->SetPlayerControlled(false);
            }
        }
    } else if (IsValidData(force)) {
        force->SetPlayerControlled(false);
    }
    if (CKeldMainDlg* panel = GetMainDlg(); panel != nullptr) {
        // Winds the turn down as function 11008 does: explanation and map turn force are cleared
        // before the finish state is set. The hint is already off, since only the cancelled paths
        // turned it back on.
        panel->SetCommandExplanation(nullptr);
    }
    SetMapTurnForce(this, nullptr);
    SetState(kStateFinish);
}
