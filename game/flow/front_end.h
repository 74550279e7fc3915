#pragma once
// What the game flow calls of the application shell (view switch, movie
// playback through the media manager) and of the movie library. The shell
// installs its implementation at start-up; with none installed the flow runs
// without screen or sound: views are not switched and movies are not played.
// The options' flag word is reached through the options service
// (game/world/game_options.h).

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
    // Plays a movie (0..37) modally and returns when it ends, at once when
    // movies are switched off. `abortable`: the player may cut it short.
    virtual void PlayMovie(int32_t movie, bool abortable) = 0;
    // Whether the movie library still reports a movie playing.
    virtual bool IsMoviePlaying() = 0;
};

// With none installed: no view switch and no movie.
template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null();
