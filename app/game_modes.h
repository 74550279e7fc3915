#pragma once
// The makers of the game modes whose processes live outside the game flow,
// installed by the game's document for its life: the ending of mode 6 comes
// from the events, the maker's logo of mode 7 is the shell's own (its view
// shown on the main frame when there is one). The start-up scene has no
// process in this program yet; for it the maker makes none, as with no
// maker installed, and the root goes on with the mode that follows.

#include "game/flow/mode_processes.h"

class CGameModes : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess* parent, bool reentered) override;
    CProcess* NewEndingProcess(CProcess* parent) override;
    CProcess* NewLogoProcess(CProcess* parent) override;
};
