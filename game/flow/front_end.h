#pragma once
// What the game flow calls of the application shell (view switch) and of the
// movie library. The shell installs its implementation at start-up; with none
// installed the flow runs without screen: views are not switched and no movie
// is playing. Movies are played through the media manager
// (game/world/media_manager.h), the options' flag word through the options
// service (game/world/game_options.h).

#include <cstdint>

#include "platform/service.h"

// The views that game flow makes the main frame's first pane.
enum class FlowView {
    Movie,
};

class IFlowFrontEnd {
public:
    virtual ~IFlowFrontEnd() = default;
    // Replaces the main frame's first pane by a new view of this kind.
    virtual void SwitchView(FlowView view) = 0;
    // Whether the movie library still reports a movie playing.
    virtual bool IsMoviePlaying() = 0;
};

// With none installed: no view switch and no movie playing.
template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null();
