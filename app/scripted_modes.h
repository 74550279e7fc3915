#pragma once
// Game modes driven by a script instead of their screens. The start-up
// scene's menus and the logo are not part of this program yet; until they
// are, a test steps through the modes with these, installed over the game
// document's own makers while the document lives: each mode process asks
// the script for the mode to request next and hands control back to the
// root. With the script used up it requests nothing, and the root goes on
// with the mode that follows by itself (play after the start-up scene, the
// opening movies after the others).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/flow/mode_processes.h"
#include "game/flow/process.h"

// The modes to request, in order.
class CModeScript {
public:
    CModeScript() = default;
    explicit CModeScript(std::vector<int32_t> modes) : modes_(modes.begin(), modes.end()) {}

    void Push(int32_t mode) { modes_.push_back(mode); }
    // The next mode to request, or -1 (none) once the script is used up.
    int32_t Next();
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

    void Step() override;

private:
    CModeScript& script_;
};

// Makes a scripted process for each mode of another subsystem, and keeps the
// names of the processes it made, in order: "startup", "startup re-entered",
// "ending", "logo".
class CScriptedModes : public IModeProcesses {
public:
    explicit CScriptedModes(CModeScript& script) : script_(script) {}

    CProcess* NewStartupScene(CProcess* parent, bool reentered) override;
    CProcess* NewEndingProcess(CProcess* parent) override;
    CProcess* NewLogoProcess(CProcess* parent) override;

    const std::vector<std::string>& GetMade() const { return made_; }

private:
    CProcess* Make(CProcess* parent, const char* name);

    CModeScript& script_;
    std::vector<std::string> made_;
};
