#pragma once
// The makers of the game modes whose processes live outside the game flow,
// installed by the game's document for its life: the ending of mode 6 comes
// from the events, the maker's logo of mode 7 is the shell's own (its view
// shown on the main frame when there is one), and the start-up scene of
// modes 2 and 3 is the front end's.

#include "game/flow/process/mode_processes.h"

class CGameModes : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess* parent, bool reentered) override;
    CProcess* NewEndingProcess(CProcess* parent) override;
    CProcess* NewLogoProcess(CProcess* parent) override;
};
