#pragma once
// What the game flow calls of the application shell (view switch, movie
// playback through the media manager, the options' flag word) and of the
// movie library. The shell installs its implementation at start-up; with none
// installed the flow runs without screen, sound or options: views are not
// switched, movies are not played and the flag word reads 0.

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
    // The options' "FlagData" word.
    virtual int32_t GetFlagData() = 0;
    // Sets (on) or clears the given bits of "FlagData"; returns the new word.
    virtual int32_t SetFlag(int32_t bits, bool on) = 0;
};

// With none installed: no view switch, no movie, and a flag word of 0 that
// setting does not change.
template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null();
