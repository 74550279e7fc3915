#pragma once
// Where the process's mixed sound goes. The output pulls frames from the
// mixer (platform/audio/mixer.h) at the primary format: 22,050 Hz, stereo,
// signed 16-bit. With no output installed, the one SDL audio device of the
// process stands in; tests install an output that mixes only when they pull
// (ScopedService<IAudioOutput>), as they install a fake clock.

#include <cstddef>
#include <cstdint>

#include "platform/service.h"

namespace platform {

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // Makes sure something pulls the mixer from now on (the SDL output opens
    // its device once). False when no device could be opened.
    virtual bool Open() = 0;
};

// An output that mixes only when pulled.
class PulledAudioOutput : public IAudioOutput {
public:
    bool Open() override { return true; }
    // Mixes `frames` stereo frames into `out` (2 × frames samples).
    void Pull(int16_t* out, size_t frames);
};

template <>
IAudioOutput& Service<IAudioOutput>::Null();
extern template class Service<IAudioOutput>;

}  // namespace platform
