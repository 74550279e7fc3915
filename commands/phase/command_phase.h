#pragma once
// The player's command turn for one force. The force turn links one phase
// for each player-controlled force; the phase greets the turn, then waits
// for the player: a click on the map opens the command menu (left) or the
// right-click menu (right), a chosen command becomes a command entry made by
// the factory and linked as the phase's next process, a main-view function
// runs at once. The phase ends when the player ends the turn, loads a game,
// returns to the title, quits or loses the force.
//
// A second, short-lived phase on the stack answers the command menu's
// availability questions: it makes each item's entry, asks its test and
// refusal text, and deletes it at once.

#include <cstdint>
#include <string>

#include "game/flow/process/player_turn_process.h"
#include "game/world/records/geometry.h"

class CCommandEntry;
class CForceData;
class CKeldMainDlg;
class CMapObjectData;

class CCommandPhase : public CPlayerTurnProcess {
public:
    // States besides the conventional ones: waiting for the player, a command
    // entry has just returned, and the three mode changes (a loaded game, the
    // title, no player force left).
    static constexpr int32_t kStateWaiting = kStateRunning;
    static constexpr int32_t kStateEntryReturned = 1002;
    static constexpr int32_t kStateLoaded = 1003;
    static constexpr int32_t kStateToTitle = 1004;
    static constexpr int32_t kStateNoPlayerForce = 1005;

    // Menu ids: the command items (kCommandMenuIdBase + command code) up to
    // the last; the main view's functions.
    static constexpr int kCommandMenuLast = 10070;
    static constexpr int kFunctionFirst = 11000;
    static constexpr int kFunctionLast = 11053;

    // The force turn's phase (`resumed`: the turn was under way when a saved
    // game was loaded, or the command half was returned to).
    CCommandPhase(CProcess* parent, CForceData* force, bool resumed);
    // The command menu's phase on the stack: it makes the entries for
    // `selected`.
    CCommandPhase(CProcess* parent, CForceData* force, CMapObjectData* selected);

    // One step of the state machine.
    void Step() override;
    // Waiting for the player's command needs no step.
    uint32_t IdleMs() const override;
    // The dispatcher of every menu id; always 0.
    int OnMenuCommand(int id) override;
    // 2001: the command menu at the packed point y << 16 | x; 2003: the
    // right-click menu there; any other code does nothing.
    void OnNotify(int code, int value, int flags) override;
    // The command factory: a new command entry for the code, made with this
    // phase, its force and the target the code takes from the selected
    // object; null for a code without an entry.
    CProcess* CreateById(int32_t code) override;

    // The command-menu loop at the packed point y << 16 | x.
    void RunCommandMenu(int packedPoint);
    // The map object that gets the command menu at a view point, or null.
    CMapObjectData* CollectMenuObjects(CIntPoint point);
    // Whether the object can get a command menu: a city or regional building
    // (classes 0-6) that stands and is not being built, or a unit shown on
    // the map.
    static bool IsMenuObject(CMapObjectData* object);
    // The command-menu kind 0-5 of an object, -1 for none.
    static int GetMenuKind(CMapObjectData* object);
    // The right-click menu kind 0-14 of an object (13: no object).
    static int GetRightClickMenuKind(CMapObjectData* object);
    // What the command menu shows for one item: whether it is enabled and
    // its explanation (a command's refusal or ready text). A command item
    // without an entry is disabled with no text; any other id asks the
    // main view's function availability.
    void GetMenuItemAvailability(int id, std::string& text, bool& enabled);
    // Runs the command menu modally at `point` for the selected object of
    // the menu kind: CMenuDlg::kDismissed, CCommandMenuDlg::kOutside (the
    // map clicked outside the menu; `point` becomes the clicked point), else
    // the chosen item's id.
    int RunCommandMenuDlg(CIntPoint& point, int kind);
    // Back from a command entry: `produced` when it issued a command.
    void ResumeCommandPhase(bool produced);
    // The main panel's base hint: message 5923 when `show`, else empty.
    void SetMainDlgHint(bool show);

    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    CMapObjectData* GetSelectedObject() const { return selected_; }
    void SetSelectedObject(CMapObjectData* object) { selected_ = object; }

    // The first-turn marker: the square of the ruler's home at the first turn
    // start of a game of one player (one realm a player controls); (-1, -1)
    // while unset.
    static CIntPoint GetFirstTurnMarker();
    static void ResetFirstTurnMarker();

    // --- menu ---
    // The right-click menu at the packed point y << 16 | x.
    void RunRightClickMenu(int packedPoint);
    // The main-view function of the id; false when the id has none.
    bool RunMainViewFunction(int id);
    // The availability of a main-view function id.
    void GetFunctionAvailability(int id, std::string& text, bool& enabled);
    // Quitting (11007): the application, this force or every player force
    // left to the computer, or nothing.
    void Quit();
    // The turn-start briefings of the phase's force.
    void GiveFirstTurnGreeting(CForceData* force);
    void GiveStrategistReports(CForceData* force);
    // 1 when the tutorial has ended.
    int RunTutorialTurnStart();
    void ShowTutorialHint();
    // The percent chance that the strategist reports more than threats.
    static int ReportChance(int intelligence);
    bool IsStoryEventDue(CForceData* force);
    void PlayStoryEventLines();
    void ApplyStoryEvent();
    // --- end of menu ---

private:
    // Every building and unit the map view draws, whoever holds it.
    static constexpr int kCollectEverything = 0x3F;
    // The point packed as y << 16 | x.
    static CIntPoint UnpackPoint(int packed);
    // The main panel of the phase's map view, or null.
    CKeldMainDlg* GetMainDlg();
    void StartTurn();
    // Requests the game mode, then unwinds everything to the root.
    void ChangeMode(int mode, bool resetMarker);

    int32_t state_ = kStateStart;
    CMapObjectData* selected_ = nullptr;
};
