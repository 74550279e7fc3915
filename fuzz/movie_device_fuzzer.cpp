// Movie files opened from disk: whatever FFmpeg makes of the bytes, an
// opened movie is played to its end on a clock moved by hand, forwards,
// backwards and repeated, with no window to show it in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/clock.h"
#include "platform/movie/movie_device.h"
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
    const auto path = fuzz::WriteScratchFile("movie.avi", data + 1, size - 1);
    auto device = platform::movie::MovieDevice::Open(path);
    if (device == nullptr) {
        return 0;
    }
    platform::FakeClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    device->SetSpeed(500 + data[0] * 10);
    std::uint32_t flags =
        data[0] & (platform::movie::kPlayRepeat | platform::movie::kPlayBackwards);
    if (device->Play(0, flags)) {
        for (int i = 0; i < 64 && device->IsPlaying(); ++i) {
            clock.Advance(50);
            device->Step();
        }
    }
    return 0;
}
