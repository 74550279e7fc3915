// The audio callback must not allocate: a heap lock taken there can stall
// the device.
#include <gtest/gtest.h>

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

}  // namespace
