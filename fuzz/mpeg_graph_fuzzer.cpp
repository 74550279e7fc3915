// MPEG movies opened from disk: whatever FFmpeg makes of the bytes, an
// opened movie is played to its end (or for a while) on a clock moved by
// hand, its sound pulled from the mixer as a sound device would, with no
// window to show it in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Library/VeskMPEG/movie_graph.h"
#include "fuzz/fuzz_files.h"
#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return true;
    }();
    (void)quiet;
    if (size < 1) {
        return 0;
    }
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> useOutput(output);
    platform::FakeClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    const auto path = fuzz::WriteScratchFile("movie.mpg", data + 1, size - 1);
    auto graph = veskmpeg::CMovieGraph::RenderFile(path);
    if (graph == nullptr) {
        return 0;
    }
    // The first byte: how long each round lasts, and a pause on the way.
    const std::uint32_t stepMs = 5 + (data[0] & 0x3F);
    const int pauseAt = (data[0] & 0x40) != 0 ? 3 : -1;
    graph->SetVolume(0);
    graph->Run();
    std::vector<std::int16_t> sound;
    int code = 0;
    for (int i = 0; i < 200 && !graph->GetEvent(&code); ++i) {
        if (i == pauseAt) {
            graph->Pause();
            graph->Advance();
            graph->Run();
        }
        clock.Advance(stepMs);
        const std::size_t frames = std::size_t{stepMs} * platform::audio::kMixRate / 1000;
        sound.resize(frames * 2);
        output.Pull(sound.data(), frames);
        graph->Advance();
        graph->MsToNextFrame();
    }
    graph->Stop();
    return 0;
}
