/*
 * Stands in for three mode screens with processes that share one script by reference, so each step
 * uses up an entry for the others too. Make notes the name before creating the process.
 */
#include "app/scripted_modes.h"

#include "game/flow/game_mode.h"

int32_t CModeScript::Next() {
    if (modes_.empty()) {
        return kGameModeNone;
    }
    const int32_t mode = modes_.front();
    modes_.pop_front();
    return mode;
}

void CScriptedModeProcess::Step() {
    const int32_t mode = script_.Next();
    // A used-up script gives a negative mode, which leaves the game mode unset here.
    if (mode >= 0) {
        SetGameMode(mode);
    }
    SetNextProcess(GetRoot(), 0);
}

CProcess* CScriptedModes::Make(CProcess* parent, const char* name) {
    made_.emplace_back(name);
    return new CScriptedModeProcess(parent, script_);
}

CProcess* CScriptedModes::NewStartupScene(CProcess* parent, bool reentered) {
    return Make(parent, reentered ? "startup re-entered" : "startup");
}

CProcess* CScriptedModes::NewEndingProcess(CProcess* parent) {
    return Make(parent, "ending");
}

CProcess* CScriptedModes::NewLogoProcess(CProcess* parent) {
    return Make(parent, "logo");
}
