#pragma once
// One sound of a device: a whole WAVE held in memory and copied into a mixer
// voice at each play, once (the data followed by half a second of silence)
// or looping (the data alone).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Library/veskds/status.h"
#include "Library/veskds/wave_reader.h"
#include "platform/audio/mixer.h"

namespace veskds {

class CDSSound {
public:
    CDSSound() = default;
    ~CDSSound();
    CDSSound(const CDSSound&) = delete;
    CDSSound& operator=(const CDSSound&) = delete;

    // Loads the WAVE and makes its one-shot buffer.
    bool Load(const char* name);
    bool LoadMemory(const void* image, size_t size);

    bool Play(bool loop);
    bool Stop(int steps);
    bool Pause();
    bool Resume();
    bool IsPlaying() const;
    int IsPausing() const { return paused_ ? 1 : 0; }
    int IsLoop() const { return loop_ ? 1 : 0; }
    bool SetVolume(int32_t volume);
    bool SetPan(int32_t pan);
    int32_t GetVolume() const;
    int32_t GetPan() const;

    int Status() const { return status_; }
    // The voice behind the sound (null when it has none).
    const platform::audio::Voice* Buffer() const { return buffer_.get(); }
    int64_t SilenceLength() const { return silence_; }

private:
    bool LoadFromReader(bool fromFile, const void* image, size_t size);
    bool CreateBuffer(bool loop);
    // Copies the data's whole frames into the buffer (and, once, the
    // silence behind them); false when not one whole frame fits.
    bool WriteSound();
    void DropBuffer();

    CWaveReader reader_;
    std::vector<uint8_t> data_;
    WaveFormat format_;
    std::unique_ptr<platform::audio::Voice> buffer_;
    bool paused_ = false;
    bool loop_ = false;
    int status_ = kOk;
    int32_t volume_ = platform::audio::kSilentVolume;
    int32_t pan_ = 0;
    int64_t silence_ = 0;
};

}  // namespace veskds
