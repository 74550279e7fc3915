#pragma once
// The one mixer of the process: voices of 8-bit (unsigned) or 16-bit
// (signed) PCM, mono or stereo, at any rate, mixed into the primary format
// (kMixRate Hz, stereo, signed 16-bit) that the output pulls.
//
// A voice is a buffer of sound with a play position, a loop flag, a volume
// and a pan in hundredths of a decibel; a stream voice is fed from another
// thread and plays what it has been given, and its feeder may sleep until
// the mix has played it down. Every operation takes the mixer's lock, so a
// voice's bytes are never freed or changed while a mix reads them. Voices
// at another rate are resampled linearly.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace platform::audio {

inline constexpr uint32_t kMixRate = 22050;
inline constexpr int kMixChannels = 2;
inline constexpr int32_t kSilentVolume = -10000;
inline constexpr int32_t kMaxPan = 10000;

struct PcmFormat {
    uint32_t rate = kMixRate;
    uint16_t channels = 2;  // 1 or 2
    uint16_t bits = 16;     // 8 or 16

    size_t FrameBytes() const { return size_t{channels} * (bits / 8u); }
    bool IsMixable() const {
        return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 100 &&
               rate <= 192000;
    }
};

// Linear gain (1.0 at 0) of a level in hundredths of a decibel:
// 10^(v / 2000); kSilentVolume and below are silence.
double GainOfLevel(int32_t level);

class Mixer;

class Voice {
public:
    // A buffer voice of `bytes` bytes of silence (rounded down to whole
    // frames), or, with `stream`, a stream voice holding up to `bytes`
    // queued bytes. The format must be mixable (check IsMixable first).
    Voice(const PcmFormat& format, size_t bytes, bool stream = false);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    const PcmFormat& Format() const { return format_; }
    size_t Size() const { return data_.size(); }

    // Buffer voices: copies bytes in at `offset` (false when they do not fit).
    bool Write(size_t offset, const void* bytes, size_t size);
    bool Fill(size_t offset, size_t size, uint8_t value);
    // A copy of the buffer's bytes.
    std::vector<uint8_t> Bytes() const;

    // Stream voices: queues as many of the bytes as there is room for
    // (whole frames) and answers how many; Queued is what is not played yet.
    size_t Push(const void* bytes, size_t size);
    size_t Queued() const;
    // Drops what is queued (a stream voice that starts over elsewhere).
    void Clear();
    // The feeder's wait: returns true once no more than `bytes` are queued
    // (the mix wakes it as it plays down to there, and Clear), or false as
    // soon as `cancel` is set and CancelWait called. While the voice does not
    // play, only Clear or CancelWait end the wait. One feeder waits at a
    // time, and the voice must outlive its wait.
    bool WaitUntilQueuedAtMost(size_t bytes, const std::atomic<bool>& cancel);
    // Wakes the feeder's wait to look at its cancel flag (set it first).
    void CancelWait();

    // Plays from the present position, to the end or looping. Stop keeps the
    // position, so Stop and Play pause and resume.
    void Play(bool loop);
    void Stop();
    bool IsPlaying() const;
    // Byte offset of the play position in the buffer (whole frames).
    void SetPosition(size_t offset);
    size_t Position() const;

    // Volume -10000..0 and pan -10000 (left only) ..10000 (right only),
    // clamped into range; pan attenuates the other side by its level.
    void SetVolume(int32_t volume);
    int32_t Volume() const;
    void SetPan(int32_t pan);
    int32_t Pan() const;

private:
    friend class Mixer;
    void UpdateGains();
    // Wakes a feeder whose wait the queue has played down to (caller holds
    // the lock).
    void WakeFeeder();
    // Adds `frames` output frames of this voice to `acc` (caller holds the lock).
    void MixInto(int32_t* acc, size_t frames);

    Mixer& mixer_;
    PcmFormat format_;
    bool stream_;
    std::vector<uint8_t> data_;
    size_t frameCount_;
    // Buffer voices: the play position in frames, 32.32 fixed point.
    uint64_t position_ = 0;
    uint64_t step_;
    // Stream voices: ring of queued frames.
    size_t readFrame_ = 0;
    size_t queuedFrames_ = 0;
    // The feeder waiting for the queue to play down to this many frames
    // (kNoWaiter: none), woken through room_ under the mixer's lock.
    static constexpr size_t kNoWaiter = std::numeric_limits<size_t>::max();
    size_t wakeAtFrames_ = kNoWaiter;
    std::condition_variable room_;
    bool playing_ = false;
    bool loop_ = false;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    int32_t gainLeft_ = 0;   // Q14
    int32_t gainRight_ = 0;  // Q14
};

class Mixer {
public:
    static Mixer& Instance();

    // Mixes `frames` stereo frames into `out` (2 × frames samples): the
    // playing voices summed and clipped; silence when none plays.
    void Mix(int16_t* out, size_t frames);
    size_t VoiceCount() const;

private:
    friend class Voice;
    Mixer() = default;
    void Add(Voice* voice);
    void Remove(Voice* voice);

    // Mix mixes this many frames at a time into acc_, made once with the
    // mixer: the audio callback allocates nothing.
    static constexpr size_t kChunkFrames = 1024;

    mutable std::mutex lock_;
    std::vector<Voice*> voices_;
    std::array<int32_t, kChunkFrames * kMixChannels> acc_{};
};

}  // namespace platform::audio
