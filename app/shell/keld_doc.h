#pragma once
// The game's document. It owns the root game process, whose one step per idle
// call is the whole game's progress, and hands the map's notifications and
// the main panel's menu commands to the deepest process.
//
// It is the framework's document (backgrounds and object lists by view id);
// the game flow runs under it with or without a frame, and without one it
// has no views, which is how the tests and the headless driver use it.

#include <cstdint>
#include <memory>

#include "app/shell/game_modes.h"
#include "commands/phase/player_commands.h"
#include "framework/game_doc.h"
#include "game/ai/computer_player_install.h"
#include "game/events/event_makers.h"
#include "game/flow/process/game_document.h"
#include "platform/window/messages.h"

class CGameFrame;
class CGameRootProcess;

class CKeldDoc : public CGameDoc, public IGameDocument {
public:
    // Creates the root process with this document and makes this document
    // the application's active one while it lives; the computer player
    // plays the forces no player controls while it lives, and a won game
    // goes on to the ending.
    CKeldDoc();
    ~CKeldDoc() override;
    CKeldDoc(const CKeldDoc&) = delete;
    CKeldDoc& operator=(const CKeldDoc&) = delete;

    // One step of the root process.
    void StepProcess();
    // How long the process tree can go without a step (CProcess::IdleMs).
    std::uint32_t ProcessIdleMs();
    // A notification from a view (code 2001 with value y << 16 | x for a
    // clicked square) to the deepest process; 1.
    int DispatchNotify(int code, int value, int flags) override;
    // A left release on a full-screen view at |point| (x low, y high) with
    // the keys held: notification 2001 with y << 16 | x; 1.
    static constexpr int kClickNotification = 2001;
    int DispatchClick(platform::WPARAM keys, platform::LPARAM point);
    // A command of the main panel (11000 and up) to the deepest process; its
    // answer.
    int DispatchMenuCommand(int code) override;
    // The document's modified flag.
    bool IsGameModified() const override { return IsModified(); }
    void SetGameModified(bool modified) override { SetModifiedFlag(modified); }

    // Before the main frame closes: false while the application bars
    // closing; else the player is asked (whether to leave a game with
    // changes, or only whether to quit), and on yes the window's place is
    // kept and the maker's logo runs to its end before the answer.
    bool ConfirmClose(CGameFrame* frame);

    CGameRootProcess& GetRootProcess() { return *root_; }

    CKeldDoc* AsKeldDoc() override { return this; }
    // The one lookup of the views registered with this document, for the
    // framework and the game flow alike.
    CVOWindow* GetViewById(std::int32_t viewId) const override {
        return CGameDoc::GetViewById(viewId);
    }

private:
    // The computer player, the player's commands, the events and the makers
    // of the modes outside the game flow are installed while the game's
    // document lives; made before the root process, they stay installed
    // until it is gone.
    CComputerPlayerInstall computerPlayer_;
    CPlayerCommandsInstall playerCommands_;
    CGameEventsInstallation events_;
    CGameModes modes_;
    platform::ScopedService<IModeProcesses> useModes_{modes_};
    std::unique_ptr<CGameRootProcess> root_;
};
