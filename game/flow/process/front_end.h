#pragma once
// What the game flow calls of the application shell (view switch, the main
// map's message-list mode, the progress log) and of the movie library. The
// shell installs its implementation at start-up; with none installed the
// flow runs without screen: views are not switched, no movie is playing and
// the message-list mode is only remembered. Movies are played through the media manager
// (game/world/files/media_manager_service.h), the options' flag word through the options
// service (game/world/files/game_options.h).

#include <cstdint>

#include "platform/service.h"

// The views that game flow makes the main frame's first pane.
enum class FlowView {
    Movie,
    // The main map of the play cycle.
    MainMap,
    // The view under the epilogue of the ending.
    Ending,
};

// The message-list modes: texts of game logic open modal windows, or are
// queued on the main map's message list and played there later.
inline constexpr int kMessageListModal = 0;
inline constexpr int kMessageListQueued = 1;

class IFlowFrontEnd {
public:
    virtual ~IFlowFrontEnd() = default;
    // Replaces the main frame's first pane by a new view of this kind.
    virtual void SwitchView(FlowView view) = 0;
    // Whether the movie library still reports a movie playing.
    virtual bool IsMoviePlaying() = 0;
    // Sets the main map's message-list mode (kMessageListModal or
    // kMessageListQueued) and returns the mode it had.
    virtual int SetMessageListMode(int mode) = 0;
    // Deletes every entry of the application's progress log.
    virtual void ClearProgressLog() = 0;
};

// With none installed: no view switch, no movie playing, no progress log;
// the message-list mode is kept so that a restore gives back what was set.
template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null();

// Sets the message-list mode for its lifetime and then restores the mode it
// found. The restore goes to the front end installed at that time, so a
// guard that outlives the front end it was made on never reaches it.
class CMessageListModeGuard {
public:
    explicit CMessageListModeGuard(int mode);
    ~CMessageListModeGuard();
    CMessageListModeGuard(const CMessageListModeGuard&) = delete;
    CMessageListModeGuard& operator=(const CMessageListModeGuard&) = delete;

private:
    int previous_;
};
