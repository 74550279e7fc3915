// Music files played by the music library's stream control: whatever FFmpeg
// makes of the bytes, a registered file is started between its lead-in and
// tail, pulled through the mixer for a bounded time, paused, resumed,
// restarted and stopped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Library/veskwma/wma_control.h"
#include "fuzz/fuzz_files.h"
#include "platform/audio/audio_output.h"
#include "platform/service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The lead-in and tail in sixteenths of a second.
    const std::int64_t leadIn = std::int64_t{data[0]} * platform::movie::kMediaTimePerSecond / 16;
    const std::int64_t tail = std::int64_t{data[1]} * platform::movie::kMediaTimePerSecond / 16;
    const auto path = fuzz::WriteScratchFile("music.wma", data + 2, size - 2);
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> useOutput(output);
    veskwma::CWmaControl control;
    if (!control.CreateFilterGraph(1) || !control.RegisterFile(path.string(), leadIn, tail)) {
        return 0;
    }
    std::vector<std::int16_t> mixed(2 * 2048);
    std::int64_t current = 0;
    std::int64_t stop = 0;
    int event = 0;
    for (int start = 0; start < 2 && control.StartPlay(); ++start) {
        // A bound on the pulls keeps a huge declared length from running long.
        for (int i = 0; i < 16; ++i) {
            output.Pull(mixed.data(), 2048);
            control.GetPosition(&current, &stop);
            if (i == 4) {
                control.Pause();
                control.Resume();
            }
        }
        while (control.GetEvent(&event)) {
        }
    }
    control.Stop();
    control.ReleaseAll();
    return 0;
}
