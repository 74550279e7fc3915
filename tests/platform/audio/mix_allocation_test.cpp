// The audio callback must not allocate: a heap lock taken there can stall
// the device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "tests/platform/audio/allocation_counter.h"

namespace {

using platform::audio::PcmFormat;
using platform::audio::Voice;

TEST(MixAllocation, MixingAllocatesNothingWhateverTheBlockSize) {
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> use{output};
    Voice voice(PcmFormat{11025, 1, 16}, 40000);
    ASSERT_TRUE(voice.Fill(0, voice.Size(), 0x10));
    voice.Play(true);
    // Growing blocks: a buffer sized by the first call would have to grow.
    for (const size_t frames : {64u, 512u, 4096u, 20000u}) {
        std::vector<int16_t> out(frames * 2, 0x7777);
        audio_test::StartCountingAllocations();
        output.Pull(out.data(), frames);
        EXPECT_EQ(audio_test::StopCountingAllocations(), 0) << frames << " frames";
        EXPECT_NE(out.back(), 0x7777) << frames << " frames";
        EXPECT_NE(out.back(), 0) << frames << " frames";
    }
}

TEST(MixAllocation, WakingAStreamsFeederAllocatesNothing) {
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> use{output};
    Voice stream(PcmFormat{}, 4096 * 4, true);
    const std::vector<int16_t> samples(4096 * 2, 100);
    ASSERT_EQ(stream.Push(samples.data(), 4096 * 4), 4096u * 4);
    stream.Play(false);
    std::atomic<bool> cancel{false};
    std::atomic<int> woken{-1};
    std::thread feeder([&] { woken = stream.WaitUntilQueuedAtMost(2048 * 4, cancel) ? 1 : 0; });
    // The feeder is asleep in its wait before the mix plays the stream
    // down past half and wakes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<int16_t> out(3000 * 2);
    audio_test::StartCountingAllocations();
    output.Pull(out.data(), 3000);
    EXPECT_EQ(audio_test::StopCountingAllocations(), 0);
    for (int i = 0; i < 200 && woken < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Not woken: ended, so that the test fails rather than hangs.
    cancel = true;
    stream.CancelWait();
    feeder.join();
    EXPECT_EQ(woken, 1);
}

}  // namespace
