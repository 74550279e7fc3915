// The whole path to a real SDL audio device: SDL's disk driver writes what
// the device plays into a file, where the tone must be found at its level.

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Library/veskds/veskds.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/wave_writer.h"

namespace {

TEST(VeskdsOnDisk, ATonePlaysAtItsLevel) {
    fixtures::ScratchFolder scratch;
    const std::string output = (scratch / "played.raw").string();
    fixtures::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    fixtures::ScopedEnv file("SDL_DISKAUDIOFILE", output);
    fixtures::ScopedEnv pace("SDL_DISKAUDIODELAY", "1");

    void* device = DSoundInitialize(0x10001, nullptr);
    ASSERT_NE(device, nullptr);
    fixtures::WaveSpec spec;
    spec.data = fixtures::ToneSamples16(22050, 1, 22050 / 4, 1000, 16000);
    const std::vector<uint8_t> image = fixtures::WaveImage(spec);
    void* sound = DSoundOpenMem(device, image.data(), static_cast<int>(image.size()));
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(DSoundSetVolume(sound, -600), 1);
    ASSERT_EQ(DSoundPlay(sound, 0), 1);
    for (int i = 0; i < 500 && DSoundIsPlaying(sound) == 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(DSoundIsPlaying(sound), 0);
    DSoundTerminate(device);
    // Closes the device and its file.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    const std::string raw = fixtures::ReadText(output);
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    int peak = 0;
    size_t loud = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        EXPECT_EQ(samples[i], samples[i + 1]);
        peak = std::max(peak, std::abs(int{samples[i]}));
        loud += std::abs(int{samples[i]}) > 4000 ? 1 : 0;
    }
    // 16,000 at -6 dB: 8,019.
    EXPECT_NEAR(peak, 8019, 80);
    // A 1 kHz sine is above half its peak two thirds of the time.
    EXPECT_NEAR(static_cast<double>(loud), 22050 / 4 * 2.0 / 3, 22050 / 40);
}

}  // namespace
