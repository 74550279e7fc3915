#pragma once
// The stream control under the player: its "graph" is the process's media
// decoder (platform/movie/media_decoder.h) on a decoding thread of its own,
// feeding a stream voice of the mixer. It registers one file at a time,
// plays it between a start and a stop position, pauses, resumes, stops,
// sets the voice's volume, tells the position, and keeps a queue of events:
// complete (the sound up to the stop position has been played), user abort
// and error abort (the file could not be read on).
//
// All of it except the event queue is used by the player's worker alone,
// under the player's lock; the decoding thread touches only the decoder, the
// voice and the queue.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/movie/media_decoder.h"

namespace veskwma {

// Events of the queue.
inline constexpr int kEventComplete = 1;
inline constexpr int kEventUserAbort = 2;
inline constexpr int kEventErrorAbort = 3;

// Stream states.
inline constexpr int kStateNone = 0;
inline constexpr int kStateStopped = 1;
inline constexpr int kStatePaused = 2;
inline constexpr int kStatePlaying = 3;

class CWmaControl {
public:
    CWmaControl() = default;
    ~CWmaControl();
    CWmaControl(const CWmaControl&) = delete;
    CWmaControl& operator=(const CWmaControl&) = delete;

    // Releases what there is, then opens the audio output and makes the
    // stream voice for |window|. False (reported) when the output cannot
    // be opened.
    bool CreateFilterGraph(std::uint32_t window);
    void ReleaseAll();
    bool HasGraph() const { return voice_ != nullptr; }

    // Registers the code page 950 file |name| (a path with either
    // separator, found ignoring case): state 1 on success, 0 on failure
    // (reported). The start and stop positions follow from the file's
    // duration and |leadIn| and |tail| (media time; negative counts as 0);
    // a file whose duration cannot be read plays whole.
    bool RegisterFile(const std::string& name, std::int64_t leadIn, std::int64_t tail);
    // Plays from the start to the stop position (states 1 and 3); the start
    // becomes 0, so that a repeat begins at the start of the file. A failed
    // start leaves state 1.
    bool StartPlay();
    bool Pause();
    bool Resume();
    bool Stop();
    // The position of what is being heard and the stop position.
    bool GetPosition(std::int64_t* current, std::int64_t* stop) const;
    // Clamped to -10000..0.
    bool SetGraphVolume(int volume);
    bool GetGraphVolume(int* volume) const;

    // Bytes handed to the voice and not played yet (0 without a voice).
    std::size_t QueuedBytes() const;

    int GetState() const { return state_; }
    std::int64_t GetStartPosition() const { return start_; }
    std::int64_t GetStopPosition() const { return stop_; }

    // Takes the oldest event without waiting; false when there is none.
    bool GetEvent(int* code);
    void PostEvent(int code);

    // Tests: every start fails, as on a file that cannot be sought, until
    // the graph is released.
    void FailStartsForTesting() { failStarts_ = true; }

private:
    enum class Feed { kFull, kEnded, kFailed };

    // Ends the decoding thread and empties the voice.
    void StopDecoding();
    // Hands decoded sound up to the stop position to the voice until it is
    // full, the sound is over, or the file cannot be read on.
    Feed FeedVoice();
    void DecodeMain();

    std::uint32_t window_ = 0;
    std::unique_ptr<platform::audio::Voice> voice_;
    std::unique_ptr<platform::movie::MediaDecoder> decoder_;
    int state_ = kStateNone;
    std::int64_t start_ = 0;
    std::int64_t stop_ = 0;

    std::thread decoding_;
    std::atomic<bool> stopDecoding_{false};
    // Media time just after the last sound handed to the voice.
    std::atomic<std::int64_t> handedOver_{0};
    // The decoded piece being handed over, from |pendingAt_| on, and its
    // media time; the end of play for this start.
    std::vector<std::uint8_t> pending_;
    std::size_t pendingAt_ = 0;
    std::int64_t pendingTime_ = 0;
    std::int64_t playStop_ = 0;
    bool ended_ = false;

    std::atomic<bool> failStarts_{false};

    mutable std::mutex eventLock_;
    std::deque<int> events_;
};

}  // namespace veskwma
