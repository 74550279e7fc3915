#pragma once
// The music player behind veskwma's exports: one worker thread owns the
// stream control; every call posts a command (codes 0-12) to it and waits
// for the answer. The worker wakes for commands, and every 1.5 seconds while
// it streams, to take the control's events (a track's end, the aborts) and
// to start the queued track, repeat the track or let it end. A fading stop
// runs on the worker, so that the caller goes on at once.

#include <atomic>
#include <cstdint>
#include <string>

#include "Library/veskwma/auto_reset_event.h"
#include "Library/veskwma/wma_control.h"
#include "Library/veskwma/worker_thread.h"

namespace veskwma {

// Status codes of the player.
inline constexpr int kStatusOk = 0;
inline constexpr int kStatusFailed = -28;
inline constexpr int kStatusNotRegistered = -29;
inline constexpr int kStatusNotPaused = -30;
inline constexpr int kStatusNull = -31;

// Commands of the worker.
enum Command : int {
    kCommandPlay = 0,
    kCommandStop = 1,
    kCommandPause = 2,
    kCommandResume = 3,
    kCommandIsStreaming = 4,
    kCommandIsPaused = 5,
    kCommandEndStreaming = 6,
    kCommandGetPosition = 7,
    kCommandGetVolume = 8,
    kCommandSetVolume = 9,
    // A stop after a fade: the worker answers at once and fades on its own
    // time; the next command waits for the fade's end.
    kCommandFadeStop = 10,
    kCommandQuit = 12,
};

inline constexpr int kMinVolume = -10000;
inline constexpr int kMaxVolume = 0;

class CWmaPlayer {
public:
    CWmaPlayer() = default;
    // Shuts the worker down as Terminate does.
    ~CWmaPlayer();
    CWmaPlayer(const CWmaPlayer&) = delete;
    CWmaPlayer& operator=(const CWmaPlayer&) = delete;

    bool Initialize(std::uint32_t window);
    bool Open();
    bool Play(const char* name, int repeat);
    void NextPlay(const char* name, int repeat);
    void Stop(int steps, int floor);
    bool Pause();
    bool Resume();
    int IsPlaying();
    int IsPausing();
    void SetVolume(int volume);
    bool GetVolume(int* volume);
    void SetDelayTime(std::int64_t leadIn, std::int64_t tail);
    bool GetCurrentPositionTime(std::int64_t* position);
    void Terminate();

    int GetStatus();
    std::uint32_t GetWindow() const { return window_; }
    // The stream control, for tests that look at the voice under it.
    CWmaControl& Control() { return control_; }

private:
    struct Track {
        bool set = false;
        std::string name;
        int repeat = 0;
    };
    struct CommandBlock {
        int code = 0;
        // A pointer argument in, a value out.
        std::intptr_t param = 0;
        // A 64-bit value as low and high halves.
        int low = 0;
        int high = 0;
        // The status the command ended with.
        int status = 0;
    };

    // Posts one command and waits for its answer; its status.
    int Post(int code, std::intptr_t* param = nullptr, int* low = nullptr, int* high = nullptr);
    // The answer of a query (0 when it failed).
    std::intptr_t Ask(int code);
    // Sends codes 1 and 12 to a running worker and waits for its end.
    void EndWorker();

    // The worker's side.
    void WorkerMain();
    void RunCommand(CommandBlock& block);
    void PollEvent();
    void CheckStream();
    bool SwitchTrack(Track* next);
    // The fade of a fading stop, then the stop.
    void FadeAndStop(int steps, int floor);

    int status_ = kStatusOk;
    std::uint32_t window_ = 0;
    CWorkerThread worker_;
    AutoResetEvent commandEvent_;
    AutoResetEvent answerEvent_;
    CommandBlock block_;
    CWmaControl control_;
    Track current_;
    Track queued_;
    // The volume each new play applies; the worker reads it too.
    std::atomic<int> volume_{0};
    // The worker's own: a track is being streamed.
    bool streaming_ = false;
    // The worker's own: the fade a fading stop asked for (steps, floor),
    // run once the stop is answered.
    struct Fade {
        bool pending = false;
        int steps = 0;
        int floor = 0;
    };
    Fade fade_;
    // Media times cut from the start and the end of every file registered.
    std::atomic<std::int64_t> leadIn_{0};
    std::atomic<std::int64_t> tail_{0};
};

}  // namespace veskwma
