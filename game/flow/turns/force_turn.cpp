#include "game/flow/turns/force_turn.h"

#include <algorithm>
#include <string>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/process/computer_player.h"
#include "game/flow/process/flow_messages.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/map_screen.h"
#include "game/flow/process/player_turn_process.h"
#include "game/world/files/save_file.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"

namespace {

// The head force has finished its turn; the next force's turn.
constexpr int32_t kStateEndTurn = 1001;
constexpr int32_t kStateNextForce = 1002;

constexpr int kKeyTopForce = 2000;
constexpr int kKeyPlayerControlled = 4000;
constexpr int kMaxStanding = 1000;

// The offer of forces to a player who takes over a cycle without a player force.
constexpr int kOfferPrompt = 7971;
constexpr int kMaxOfferedPicks = 8;
// The question whether to leave a game that nobody plays.
constexpr uint32_t kLeaveGameQuestion = 8197;
constexpr int kStandingParam = 12;

int TurnKeyOf(ListContext* context) {
    return ForceTurnKey(static_cast<const CForceData*>(context->item));
}

bool MainMapExists() {
    return platform::Service<IFlowMessages>::Get().HasMainMapView();
}

// The head of the turn list, once any head that is no longer a valid force
// has been taken off: a force that died out while it waited must not end
// the cycle for the forces behind it.
CForceData* ValidHead() {
    CGameState& game = GetGameState();
    while (game.GetPlayerForce() == nullptr && !game.GetPlayerForces().empty()) {
        game.PopPlayerForce();
    }
    return game.GetPlayerForce();
}

}  // namespace

int ForceTurnKey(const CForceData* force) {
    int key = limsub(kMaxStanding, force->GetStanding());
    if (force->IsTopForce()) {
        key += kKeyTopForce;
    }
    if (force->IsPlayerControlled() != 0) {
        key += kKeyPlayerControlled;
    }
    return key;
}

void CForceTurnProcess::Step() {
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        case kStateEndTurn:
            // A force that died out during its own turn is only taken off:
            // its empty slot keeps no mark of an ended turn.
            if (GetGameState().GetPlayerForce() != nullptr) {
                GetGameState().EndPlayerTurn();
            } else {
                GetGameState().PopPlayerForce();
            }
            NextForce();
            return;
        case kStateNextForce:
            NextForce();
            return;
        default:
            StartCycle();
            return;
    }
}

void CForceTurnProcess::LeaveToStartup() {
    SetGameMode(kGameModeStartupReentered);
    SetNextProcess(GetRoot(), 0);
    state_ = kStateFinish1;
}

int CForceTurnProcess::OfferForces() {
    CForceList candidates;
    candidates.SelectAll();
    CForceList shownTops;
    shownTops.FilterFrom(candidates, CForceList::IsTopForce, false);
    candidates.FilterFrom(shownTops, CForceList::IsInfoShown, false);
    candidates.SortByParam(kStandingParam, kSortDescending);
    CForceList chosen;
    const int picks = std::min(candidates.GetCount(), kMaxOfferedPicks);
    if (DataDialogs().RunForceListDlg(candidates, picks, kOfferPrompt, kListMultipleChoice,
                                      chosen) != kDialogConfirmed) {
        return -1;
    }
    for (int i = 0; i < chosen.GetCount(); ++i) {
        auto* force = static_cast<CForceData*>(chosen.GetAtIndex(i));
        force->SetPlayerControlled(true);
        force->SetPlayerNumber(i);
        force->SetInfoHidden(false);
    }
    return chosen.GetCount();
}

void CForceTurnProcess::StartCycle() {
    IMapScreen& screen = MapScreen();
    const bool mainMap = MainMapExists();
    bool interrupted = false;
    bool takeOver = false;
    if (mainMap) {
        interrupted = screen.IsInterruptRequested();
        takeOver = screen.IsTakeOverRequested();
        screen.ArmInterrupt(false);
    }
    CForceList forces;
    forces.SelectAll();
    CForceList players;
    int playerCount = players.FilterFrom(forces, CForceList::IsPlayerForce, false);

    if (ValidHead() != nullptr) {
        resumed_ = 1;
    } else {
        resumed_ = 0;
        if (forces.IsEmpty()) {
            LeaveToStartup();
            return;
        }
        if (playerCount == 0 && interrupted) {
            // Only a take-over offers forces; a plain request to stop
            // watching, or a declined offer, asks whether to leave.
            const int taken = takeOver ? OfferForces() : -1;
            if (taken < 0) {
                if (WorldMessages().AskYesNo({kLeaveGameQuestion}, kMessagePosition)) {
                    LeaveToStartup();
                    return;
                }
            } else {
                playerCount = taken;
            }
        }
        forces.SortByKey(TurnKeyOf, kSortDescending);
        GetGameState().SetPlayerForces(forces);
        if (!AutoSave()) {
            // The player sees nothing of it (a full disk has had its message),
            // and the turn goes on without the save.
            platform::ReportError(
                "turn",
                "auto-save of day " + std::to_string(GetGameState().currentDay) + " not written");
        }
        if (CThinkProcess* preparation =
                platform::Service<IComputerPlayer>::Get().NewPreparation(this)) {
            SetNextProcess(preparation, 1);
        }
        CForceData* first = static_cast<CForceData*>(forces.GetHead());
        for (CGameData* record : forces) {
            auto* force = static_cast<CForceData*>(record);
            if (force->IsPlayerForce() != 0) {
                first = force;
                break;
            }
        }
        screen.PlaySeasonBgm(first);
        screen.RunSlideShow();
    }
    if (playerCount == 0 && mainMap) {
        screen.ArmInterrupt(true);
    }
    state_ = kStateNextForce;
}

void CForceTurnProcess::NextForce() {
    if (resumed_ == 0) {
        for (int n = 0; n < kMapUnitCount; ++n) {
            CUnitData* unit = GetUnitByMapIndex(n);
            if (IsValidData(unit)) {
                unit->SetFlags(CUnitData::kFlagActed, false);
            }
        }
    }
    CForceData* force = ValidHead();
    if (force == nullptr) {
        state_ = kStateFinish;
        SetNextProcess(GetParent(), 0);
        return;
    }
    CProcess* turn = nullptr;
    if (force->IsPlayerControlled() != 0) {
        turn =
            platform::Service<IPlayerCommands>::Get().NewCommandPhase(this, force, resumed_ != 0);
    } else {
        turn = platform::Service<IComputerPlayer>::Get().NewThinker(this, force);
    }
    if (turn != nullptr) {
        SetNextProcess(turn, 1);
    }
    resumed_ = 0;
    state_ = kStateEndTurn;
}
