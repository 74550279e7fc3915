#pragma once
// The game flow's front end in the game program: the flow's views become the
// main frame's first pane, the movie library is asked whether a movie still
// plays, and the message-list mode and the progress log are the message
// API's. The main map's view belongs to the map screen, which this program
// does not have yet: a switch to it leaves the shown view and says so on
// the diagnostics channel.

#include "game/flow/process/front_end.h"

class CFlowFrontEnd : public IFlowFrontEnd {
public:
    // Without a main frame (a run without screen) nothing is switched.
    void SwitchView(FlowView view) override;
    bool IsMoviePlaying() override;
    int SetMessageListMode(int mode) override;
    void ClearProgressLog() override;
};
