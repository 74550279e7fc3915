// The whole path to a real SDL audio device: SDL's disk driver writes what
// the device plays into a file, where the tone must be found at its level.
// The test installs an output of its own over the disk device, so that it
// can close the device (and so its file) when the music is over, and open
// it afresh on every run.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Library/veskwma/veskwma.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/service.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/tone/tone_writer.h"

namespace {

// The mixer played on SDL's audio device from the first Open to the end of
// the output's life.
class DeviceOutput : public platform::IAudioOutput {
public:
    ~DeviceOutput() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
        if (started_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    bool Open() override {
        if (device_ != 0) {
            return true;
        }
        started_ = started_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!started_) {
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(platform::audio::kMixRate);
        want.format = AUDIO_S16SYS;
        want.channels = platform::audio::kMixChannels;
        want.samples = 512;
        want.callback = [](void*, Uint8* stream, int len) {
            platform::audio::Mixer::Instance().Mix(reinterpret_cast<int16_t*>(stream),
                                                   static_cast<size_t>(len) / 4);
        };
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ != 0) {
            SDL_PauseAudioDevice(device_, 0);
        }
        return device_ != 0;
    }

private:
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
};

TEST(VeskwmaOnDisk, AToneStreamsAtItsLevel) {
    fixtures::ScratchFolder scratch;
    const std::string output = (scratch / "played.raw").string();
    fixtures::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    fixtures::ScopedEnv file("SDL_DISKAUDIOFILE", output);
    fixtures::ScopedEnv pace("SDL_DISKAUDIODELAY", "1");
    ASSERT_TRUE(fixtures::WriteTone(scratch / "BGM_00.wma", {500, 441.0, 0.5}));
    {
        DeviceOutput device;
        platform::ScopedService<platform::IAudioOutput> useDevice(device);
        ASSERT_EQ(WmaAudioInitialize(0x10001), 1);
        ASSERT_EQ(WmaAudioOpen(), 1);
        WmaAudioSetVolume(-600);
        ASSERT_EQ(WmaAudioPlay((scratch / "BGM_00.wma").c_str(), 0), 1);
        // Each query lets the worker look at the stream's events.
        for (int i = 0; i < 500 && WmaAudioIsPlaying() == 1; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(WmaAudioIsPlaying(), 0);
        WmaAudioTerminate();
    }
    // The device and its file are closed.
    const std::string raw = fixtures::ReadText(output);
    ASSERT_GE(raw.size(), 4u) << "the device wrote nothing";
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    int peak = 0;
    size_t loud = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        EXPECT_EQ(samples[i], samples[i + 1]);
        peak = std::max(peak, std::abs(int{samples[i]}));
        loud += std::abs(int{samples[i]}) > 8209 / 2 ? 1 : 0;
    }
    // Half of full scale at -6 dB: 8,209, give or take what the codec
    // changes.
    EXPECT_NEAR(peak, 8209, 8209 * 0.05);
    // The 441 Hz sine, 50 samples a period, is above half its peak in 16
    // samples of 25: the whole half second of it was heard.
    EXPECT_NEAR(static_cast<double>(loud), 22050 / 2 * 16 / 25.0, 22050 / 100.0);
}

}  // namespace
