#pragma once
// Game modes driven by a script instead of their screens, for the tests of
// the game flow under the document: installed over the document's own
// makers, each mode process asks the script for the mode to request next
// and hands control back to the root. With the script used up it requests
// nothing, and the root goes on with the mode that follows by itself (play
// after the start-up scene, the opening movies after the others).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/flow/process/game_mode.h"
#include "game/flow/process/mode_processes.h"
#include "game/flow/process/process.h"

// The modes to request, in order.
class CModeScript {
public:
    CModeScript() = default;
    explicit CModeScript(std::vector<int32_t> modes) : modes_(modes.begin(), modes.end()) {}

    void Push(int32_t mode) { modes_.push_back(mode); }
    // The next mode to request, or -1 (none) once the script is used up.
    int32_t Next() {
        if (modes_.empty()) {
            return kGameModeNone;
        }
        const int32_t mode = modes_.front();
        modes_.pop_front();
        return mode;
    }
    bool IsUsedUp() const { return modes_.empty(); }

private:
    std::deque<int32_t> modes_;
};

// One mode process of the script: at its first step it requests the script's
// next mode (when there is one) and unwinds to the root.
class CScriptedModeProcess : public CSubProcess {
public:
    CScriptedModeProcess(CProcess* parent, CModeScript& script)
        : CSubProcess(parent), script_(script) {}

    void Step() override {
        const int32_t mode = script_.Next();
        if (mode >= 0) {
            SetGameMode(mode);
        }
        SetNextProcess(GetRoot(), 0);
    }

private:
    CModeScript& script_;
};

// Makes a scripted process for each mode of another subsystem, and keeps the
// names of the processes it made, in order: "startup", "startup re-entered",
// "ending", "logo".
class CScriptedModes : public IModeProcesses {
public:
    explicit CScriptedModes(CModeScript& script) : script_(script) {}

    CProcess* NewStartupScene(CProcess* parent, bool reentered) override {
        return Make(parent, reentered ? "startup re-entered" : "startup");
    }
    CProcess* NewEndingProcess(CProcess* parent) override { return Make(parent, "ending"); }
    CProcess* NewLogoProcess(CProcess* parent) override { return Make(parent, "logo"); }

    const std::vector<std::string>& GetMade() const { return made_; }

private:
    CProcess* Make(CProcess* parent, const char* name) {
        made_.emplace_back(name);
        return new CScriptedModeProcess(parent, script_);
    }

    CModeScript& script_;
    std::vector<std::string> made_;
};
