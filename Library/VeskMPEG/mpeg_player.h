#pragma once
// The movie player behind the exports: one object for the library's
// lifetime. A play resets the abort request and the running flag, keeps the
// volume and the host's loop function, and runs modally on the host's
// thread; the other operations are called re-entrantly from the host's
// window procedure or loop function while it runs.

#include <cstdint>
#include <memory>

#include "Library/VeskMPEG/movie_graph.h"

namespace veskmpeg {

// The message that tells the host an event of the play waits (WM_USER + 13).
inline constexpr std::uint32_t kNotifyMessage = platform::WM_USER + 13;
inline constexpr int kVersion = 1000;

// The video's place in a host client area of that size: centred, negative
// offsets in a host smaller than the video.
Rect CentredVideo(int clientWidth, int clientHeight);

class CMpegPlayer {
public:
    using LoopFunction = void (*)();

    // Plays |name| (a code page 950 path, backslashes allowed) modally and
    // returns after teardown. While a play runs it returns at once and leaves
    // that play alone.
    void Play(Hwnd window, const char* name, bool abortable, bool sound);
    // Takes the waiting events; the end of the stream tears the play down.
    void CheckFinish();
    void Abort() { abortRequest_ = true; }
    void Exit() { TearDown(); }
    void Pause();
    void ReStart();
    bool IsPlaying() const { return playing_; }
    void SetLoopFunction(LoopFunction loop) { loop_ = loop; }
    // Presents the video again when its owner paints or is activated.
    void NotifyOwnerMessage(Hwnd window, std::uint32_t message);
    // Clamped to -10000..0; a running play keeps the volume it started with.
    void SetSoundVolume(int volume);
    int GetSoundVolume() const { return volume_; }

    // The graph of the running play (null when none), for tests.
    CMovieGraph* GetGraph() { return graph_.get(); }

private:
    bool Build(const char* name, bool sound);
    void RunLoop(bool abortable);
    void TearDown();
    // Milliseconds the loop may wait: until the next frame, the sound's
    // turn-up or the longest wait, whichever comes first (1 at least).
    std::uint32_t MsToNextStep();
    // The play's volume is set once the silent start is over; false when
    // it cannot be.
    bool TurnSoundUpWhenDue();

    Hwnd host_ = 0;
    bool playing_ = false;
    bool abortRequest_ = false;
    bool running_ = false;
    // The sound is to be turned up to |soundVolume_| at |soundAt_| (the
    // clock's milliseconds).
    bool soundDue_ = false;
    std::uint32_t soundAt_ = 0;
    int soundVolume_ = 0;
    std::unique_ptr<CMovieGraph> graph_;
    int volume_ = 0;
    LoopFunction loop_ = nullptr;
};

CMpegPlayer& Player();

}  // namespace veskmpeg
