/*
 * Runs the part of a player force's turn in which commands are given: it opens the turn, waits for
 * input, shows the command menu over a clicked map object and hands control to the chosen entry.
 * The member state_ steers it, and Step acts on one state at a time. Choosing a command sets
 * kStateEntryReturned in advance, so the first Step after the entry has run decides whether the
 * phase goes on, ends or leaves the game. The clicked object is kept in selected_, from which
 * entries take their target, so it has to be set before a command id is handled.
 */
#include "commands/phase/command_phase.h"

#include "commands/phase/command_entry.h"
#include "commands/phase/command_factory.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "game/flow/process/flow_messages.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/turns/world_update_support.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "map/view/map_anime_requests.h"
#include "ui/lists/map_object_pick.h"

namespace {

constexpr int kNotifyLeftRelease = 2001;
constexpr int kNotifyRightRelease = 2003;
constexpr int kTurnStartMessage = 5922;
constexpr int kHintMessage = 5923;

// The forces that belong to a player: the realms a player controls and
// their corps.
int CountForcesOfPlayers() {
    CForceList forces;
    forces.SelectAll();
    CForceList players;
    // Corps are counted as well, unlike in the count StartTurn makes. Only when this is zero does
    // Step move to kStateNoPlayerForce.
    return players.FilterFrom(forces, CForceList::IsPlayerForce, false);
}

}  // namespace

CIntPoint CCommandPhase::UnpackPoint(int packed) {
    // The low 16 bits are x and the high 16 bits are y, so 0x00C80064 is the point (100, 200). The
    // value is made unsigned first so that the shift fills with zeros; both parts lie in 0 to
    // 65535 and are never negative.
    const auto value = static_cast<uint32_t>(packed);
    return CIntPoint(static_cast<int32_t>(value & 0xFFFF), static_cast<int32_t>(value >> 16));
}

CCommandPhase::CCommandPhase(CProcess* parent, CForceData* force, bool resumed)
    : CPlayerTurnProcess(parent, force, resumed) {}

// With an object already selected, CreateById has a target before a menu has run. Such a phase
// counts as not resumed.
CCommandPhase::CCommandPhase(CProcess* parent, CForceData* force, CMapObjectData* selected)
    : CPlayerTurnProcess(parent, force, false), selected_(selected) {}

CIntPoint CCommandPhase::GetFirstTurnMarker() {
    return GetGameState().firstTurnMarker;
}

// The point (-1, -1) stands for no marker; StartTurn tests for exactly this pair.
void CCommandPhase::ResetFirstTurnMarker() {
    GetGameState().firstTurnMarker = CIntPoint(-1, -1);
}

uint32_t CCommandPhase::IdleMs() const {
    // Waiting is the one state with nothing left to do until input comes; the others still have a
    // step to carry out.
    return state_ == kStateWaiting ? kIdleUntilInput : 0;
}

void CCommandPhase::Step() {
    // Negative states count as the start too. StartTurn leaves state_ at waiting or at the way to
    // the title, so the opening is not run again by the next Step.
    if (state_ < 0 || state_ == kStateStart) {
        StartTurn();
        return;
    }
    switch (state_) {
        case kStateWaiting:
            return;
        case kStateEntryReturned:
            // The entry may have changed the world, so the phase checks again that it can go on. A
            // result of 1 means a command was produced, and only then are the map and the document
            // updated.
            if (CheckAvailable() != 0) {
                ResumeCommandPhase(GetResultValue() == 1);
                state_ = kStateWaiting;
                return;
            }
            // The phase can no longer go on. If no player force is left, the next Step switches to
            // the logo mode; otherwise the turn goes back to the parent.
            if (CountForcesOfPlayers() == 0) {
                state_ = kStateNoPlayerForce;
                return;
            }
            state_ = kStateFinish2;
            SetNextProcess(GetParent(), 0);
            return;
        case kStateLoaded:
            ChangeMode(kGameModeLoadedGame, true);
            return;
        case kStateToTitle:
            ChangeMode(kGameModeStartupReentered, true);
            return;
        case kStateNoPlayerForce:
            ChangeMode(kGameModeLogo, false);
            return;
        case kStateFinish:
        case kStateFinish1:
            // The final state only links the parent again, so a further Step after the end repeats
            // the same hand-over.
            state_ = kStateFinish2;
            SetNextProcess(GetParent(), 0);
            return;
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        default:
            return;
    }
}

void CCommandPhase::ChangeMode(int mode, bool resetMarker) {
    SetGameMode(mode);
    // With the marker cleared, the next one-player turn start scrolls to the leader's home and
    // does not restore an earlier position.
    if (resetMarker) {
        ResetFirstTurnMarker();
    }
    SetNextProcess(GetRoot(), 0);
}

// Sets up music and map, then shows the opening messages. A fresh turn on day 0 greets before the
// turn message, a later day gives the strategist's reports after it, and a tutorial replaces both
// with its own steps. A resumed turn shows the turn message alone.
void CCommandPhase::StartTurn() {
    CForceData* force = GetForce();
    PlaySeasonBgm(force);
    SetMapTurnForce(this, force);

    CPersonData* leader = IsValidData(force) ? force->GetLeader() : nullptr;
    // A game of one player: the realms a player controls (the corps of a
    // player's realm do not make a game one of several players).
    if (CountPlayerForces() == 1) {
        // This is a reference into the game state, so setting it is remembered for later turns. If
        // the leader has no valid home it stays at (-1, -1), and the next turn tries again.
        CIntPoint& marker = GetGameState().firstTurnMarker;
        if (marker.x == -1 && marker.y == -1) {
            CMapObjectData* home = IsValidData(leader) ? leader->GetLocationHome() : nullptr;
            if (IsValidData(home)) {
                marker = home->CenterSquare();
            }
            ScrollMapToPersonHome(this, leader, true);
        } else {
            RestoreMapScroll(this, true);
        }
    } else {
        // With several players the view left behind can come from another player's turn, so each
        // turn opens at its own leader's home.
        ScrollMapToPersonHome(this, leader, true);
    }

    if (IsValidData(force) && force->IsPlayerControlled() != 0) {
        const bool tutorial = IsTutorialScenario();
        if (!IsResumed()) {
            if (tutorial) {
                // A nonzero result leaves the game, so the turn message, the hint and the waiting
                // state are all skipped.
                if (RunTutorialTurnStart() != 0) {
                    state_ = kStateToTitle;
                    return;
                }
            } else if (GetDaysElapsed() <= 0) {
                GiveFirstTurnGreeting(force);
            }
        }
        ShowMessage(FormatMessageText(kTurnStartMessage, 1, force->GetRuler()), 1, 27);
        if (!IsResumed()) {
            if (tutorial) {
                ShowTutorialHint();
            } else if (GetDaysElapsed() > 0) {
                GiveStrategistReports(force);
            }
            // This lies inside the test for a fresh turn, so resuming the phase does not play or
            // apply the event again.
            if (IsStoryEventDue(force)) {
                PlayStoryEventLines();
                ApplyStoryEvent();
            }
        }
    }
    // Reached even when the force is not player-controlled; the phase then waits without having
    // shown any message.
    SetMainDlgHint(true);
    state_ = kStateWaiting;
}

int CCommandPhase::OnMenuCommand(int id) {
    // A function id that RunMainViewFunction does not accept goes on to the command range below.
    if (id >= kFunctionFirst && id <= kFunctionLast && RunMainViewFunction(id)) {
        return 0;
    }
    if (id >= kCommandMenuIdBase && id <= kCommandMenuLast) {
        // Ids are 10000 plus the code, so 10005 makes the entry of code 5. If no entry is made,
        // state_ stays as it was, and RunCommandMenu takes this as the sign to restore the panel.
        CProcess* entry = CreateById(id - kCommandMenuIdBase);
        if (entry != nullptr) {
            SetNextProcess(entry, 1);
            state_ = kStateEntryReturned;
        }
    }
    return 0;
}

void CCommandPhase::OnNotify(int code, int value, int /*flags*/) {
    if (code == kNotifyLeftRelease) {
        RunCommandMenu(value);
    } else if (code == kNotifyRightRelease) {
        RunRightClickMenu(value);
    }
}

CProcess* CCommandPhase::CreateById(int32_t code) {
    // Each call makes a new entry that belongs to the caller.
    return MakeCommandEntry(this, GetForce(), code, selected_);
}

void CCommandPhase::GetMenuItemAvailability(int id, std::string& text, bool& enabled) {
    const bool commandItem = id >= kCommandMenuIdBase && id <= kCommandMenuLast;
    // Availability is asked of a real entry, built just as it would be if the item were chosen, so
    // the menu and the command apply the same tests.
    CProcess* entry = commandItem ? CreateById(id - kCommandMenuIdBase) : nullptr;
    if (entry == nullptr) {
        if (commandItem) {
            // A command the program cannot run is not available.
            enabled = false;
            text.clear();
        } else {
            GetFunctionAvailability(id, text, enabled);
        }
        return;
    }
    // The check must come before the text is read, because the check stores the reason. The text
    // is cleared since a filter that does not know the id leaves it untouched, and the entry is
    // deleted last because it holds its own formatted refusal text.
    enabled = entry->CheckAvailable() != 0;
    text.clear();
    entry->GetReasonText(text);
    delete entry;
}

bool CCommandPhase::IsMenuObject(CMapObjectData* object) {
    if (!IsValidData(object)) {
        return false;
    }
    if (object->GetKind() == kKindUnit) {
        return (static_cast<CUnitData*>(object)->GetFlags() & CUnitData::kFlagDeployed) != 0;
    }
    // Whatever is not a unit is taken to be a regional building, so the cast relies on the lists
    // holding no other kind.
    const auto* building = static_cast<CChiikiBuildingData*>(object);
    const int buildingClass = building->GetBuildingClass();
    // The classes 0 to 6 are the ones GetMenuKind maps, so an object accepted here gets a menu
    // kind.
    return !building->IsVacant() && !building->IsUnderConstruction() && buildingClass >= 0 &&
           buildingClass <= 6;
}

CMapObjectData* CCommandPhase::CollectMenuObjects(CIntPoint point) {
    CMainmapView* view = GetMainMapView(this);
    if (view == nullptr) {
        return nullptr;
    }
    CMapObjectList drawn;
    if (view->CollectMapObjectsAt(&drawn, point, kCollectEverything) <= 0) {
        return nullptr;
    }
    // The view is asked for everything at the point, and the filter is applied afterwards, so the
    // pick chooses only among objects that can open a menu.
    CMapObjectList kept;
    for (int i = 0; i < drawn.GetCount(); ++i) {
        auto* object = static_cast<CMapObjectData*>(drawn.GetAtIndex(i));
        if (IsMenuObject(object)) {
            kept.AddTail(object);
        }
    }
    return PickMapObjectAt(kept, platform::Point{point.x, point.y});
}

int CCommandPhase::GetMenuKind(CMapObjectData* object) {
    if (!IsValidData(object)) {
        return -1;
    }
    if (object->GetKind() == kKindUnit) {
        const uint32_t flags = static_cast<CUnitData*>(object)->GetFlags();
        // The transport flag is tested first, so a unit with both flags set gets kind 5 and not 4.
        if ((flags & CUnitData::kFlagTransport) != 0) {
            return 5;
        }
        return (flags & CUnitData::kFlagConstruction) != 0 ? 4 : 3;
    }
    const int buildingClass = static_cast<CChiikiBuildingData*>(object)->GetBuildingClass();
    if (buildingClass == 0) {
        return 0;
    }
    if (buildingClass >= 1 && buildingClass <= 2) {
        return 1;
    }
    if (buildingClass >= 3 && buildingClass <= 6) {
        return 2;
    }
    return -1;
}

CKeldMainDlg* CCommandPhase::GetMainDlg() {
    CMainmapView* view = GetMainMapView(this);
    return view != nullptr ? view->GetMainDlg() : nullptr;
}

void CCommandPhase::ResumeCommandPhase(bool produced) {
    // A cancelled entry changes nothing, so it neither redraws the map nor marks the game as
    // modified.
    if (produced) {
        SetMapTurnForce(this, GetForce());
        RefreshMapAll(this);
        if (IGameDocument* document = GetDocument(); document != nullptr) {
            document->SetGameModified(true);
        }
    }
    // Done for a cancelled entry too, because RunCommandMenu left the command column closed when
    // it linked the entry.
    if (CKeldMainDlg* panel = GetMainDlg(); panel != nullptr) {
        panel->SetCommandColumnOpen(1, 0);
        panel->SetSmallMapCursor(0, CIntPoint(-1, -1));
        SetMainDlgHint(true);
    }
}

void CCommandPhase::SetMainDlgHint(bool show) {
    CKeldMainDlg* panel = GetMainDlg();
    if (panel == nullptr) {
        return;
    }
    const std::string text = show ? FormatMessageText(kHintMessage, 0) : std::string();
    panel->SetBaseHint(text.c_str());
}

// The point is both input and output: it is replaced only when the menu ends with a click outside
// it, and the caller then looks for an object at the new place.
int CCommandPhase::RunCommandMenuDlg(CIntPoint& point, int kind) {
    CCommandMenuDlg menu(platform::Point{point.x, point.y}, kind, GetForce(), selected_);
    const int result = menu.DoModal();
    if (result == CCommandMenuDlg::kOutside) {
        const platform::Point outside = menu.GetOutsidePoint();
        point = CIntPoint(outside.x, outside.y);
    }
    return result;
}

void CCommandPhase::RunCommandMenu(int packedPoint) {
    CKeldMainDlg* panel = GetMainDlg();
    // A click is ignored while another process is about to take over or the panel has no valid
    // force. A missing panel does not block the menu.
    if (HasPendingTransition() || (panel != nullptr && !IsValidData(panel->GetCurrentForce()))) {
        return;
    }
    CIntPoint point = UnpackPoint(packedPoint);
    bool restorePanel = true;
    selected_ = CollectMenuObjects(point);
    // Each round shows the menu of one object. A click outside moves on to the object at that
    // point, and the loop ends when there is none, when the menu is dismissed or when an item is
    // chosen.
    while (IsValidData(selected_)) {
        const int kind = GetMenuKind(selected_);
        if (kind < 0) {
            break;
        }
        if (selected_->GetKind() != kKindUnit) {
            SetMenuBuilding(selected_);
        }
        panel = GetMainDlg();
        if (panel != nullptr) {
            panel->SetCommandColumnOpen(0, 0);
            panel->EnableItem(CKeldMainDlg::kBorderButton, false);
            panel->SetSmallMapCursor(0, CIntPoint(-1, -1));
            panel->SetSmallMapCursor(1, selected_->CenterSquare());
            SetMainDlgHint(false);
            panel->MoveCommandBox(280, 0);
        }
        const int result = RunCommandMenuDlg(point, kind);
        // The panel is looked up again because the modal run handles messages in the meantime. The
        // border button and command box are put back after each menu, while the column, hint and
        // cursor wait until the loop is over.
        panel = GetMainDlg();
        if (panel != nullptr) {
            panel->EnableItem(CKeldMainDlg::kBorderButton, true);
            panel->MoveCommandBox(0, 0);
        }
        if (result == CCommandMenuDlg::kDismissed) {
            break;
        }
        if (result == CCommandMenuDlg::kOutside) {
            selected_ = CollectMenuObjects(point);
            continue;
        }
        // The chosen id takes the same route as any other menu command, with selected_ still
        // naming the object the menu stood over.
        OnMenuCommand(result);
        // Only a linked entry takes the panel over; a choice that linked
        // none leaves the column and hint as before the menu.
        restorePanel = state_ != kStateEntryReturned;
        break;
    }
    panel = GetMainDlg();
    if (IsValidData(GetForce()) && panel != nullptr) {
        // Also reached when the click met no object; restorePanel is then still true, so the
        // column is opened and the hint shown.
        panel->SetCommandColumnOpen(restorePanel ? 1 : 0, 0);
        if (restorePanel) {
            SetMainDlgHint(true);
            panel->SetSmallMapCursor(0, CIntPoint(-1, -1));
        }
    }
}
