#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <mutex>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/diagnostics.h"

namespace platform {
namespace {

// The process's one SDL audio device at the primary format, opened at the
// first play and left open to the end of the process; SDL converts to what
// the hardware takes.
class SdlAudioOutput : public IAudioOutput {
public:
    bool Open() override {
        std::call_once(once_, [this] { opened_ = OpenDevice(); });
        return opened_;
    }

private:
    static void Callback(void*, Uint8* stream, int len) {
        audio::Mixer::Instance().Mix(reinterpret_cast<int16_t*>(stream),
                                     static_cast<size_t>(len) / (2 * sizeof(int16_t)));
    }

    static bool OpenDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportError("audio", std::string("SDL audio did not start: ") + SDL_GetError());
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(audio::kMixRate);
        want.format = AUDIO_S16SYS;
        want.channels = audio::kMixChannels;
        want.samples = 512;
        want.callback = Callback;
        SDL_AudioSpec have{};
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            ReportError("audio", std::string("no audio device: ") + SDL_GetError());
            return false;
        }
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    std::once_flag once_;
    bool opened_ = false;
};

}  // namespace

void PulledAudioOutput::Pull(int16_t* out, size_t frames) {
    audio::Mixer::Instance().Mix(out, frames);
}

template <>
IAudioOutput& Service<IAudioOutput>::Null() {
    static SdlAudioOutput output;
    return output;
}

// The one instance of the service's installed pointer in the process.
template class Service<IAudioOutput>;

}  // namespace platform
