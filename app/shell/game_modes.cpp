/*
 * Creates the processes of the modes that run outside the game flow, each under the given parent.
 */
#include "app/shell/game_modes.h"

#include "app/shell/main_frame.h"
#include "app/shell/startup_scene.h"
#include "app/shell/vesk_logo_view.h"
#include "framework/game_app.h"
#include "game/events/ending_process.h"

CProcess* CGameModes::NewStartupScene(CProcess* parent, bool reentered) {
    return new CStartupScene(parent, reentered);
}

CProcess* CGameModes::NewEndingProcess(CProcess* parent) {
    return CreateEndingProcess(parent);
}

CProcess* CGameModes::NewLogoProcess(CProcess* parent) {
    return new CLogoProcess(parent, [] {
        // The frame is looked up when the callback runs; without one it answers false and switches
        // nothing.
        auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame());
        return frame != nullptr && frame->SwitchView<CVeskLogoView>();
    });
}
