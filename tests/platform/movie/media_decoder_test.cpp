// The media decoder: a music-format tone comes out in the mixer's format at
// its level and length, from a sought place on, and files without the
// streams asked for are refused with a reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/movie/media_decoder.h"
#include "tests/fixtures/avi/avi_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/tone/tone_writer.h"

namespace {

using platform::movie::kMediaTimePerSecond;
using platform::movie::MediaDecoder;
using platform::movie::MediaStreams;

struct Decoded {
    std::vector<std::int16_t> samples;  // stereo
    std::int64_t firstTime = -1;
};

Decoded DecodeAll(MediaDecoder& decoder) {
    Decoded out;
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    while (decoder.NextSound(&pcm, &time)) {
        if (out.firstTime < 0) {
            out.firstTime = time;
        }
        const std::size_t at = out.samples.size();
        out.samples.resize(at + pcm.size() / 2);
        std::memcpy(out.samples.data() + at, pcm.data(), pcm.size());
    }
    return out;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(int{s}));
    }
    return peak;
}

class MediaDecoderTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder scratch_;
};

TEST_F(MediaDecoderTest, ToneComesOutInTheMixersFormatAtItsLevelAndLength) {
    struct Case {
        int rate;
        int channels;
        double amplitude;
    };
    for (const Case c : {Case{22050, 2, 0.5}, Case{44100, 1, 0.25}, Case{32000, 2, 0.75}}) {
        const auto file = scratch_ / "tone.wma";
        ASSERT_TRUE(fixtures::WriteTone(file, {1000, 441.0, c.amplitude, c.rate, c.channels}));
        std::string reason;
        auto decoder = MediaDecoder::Open(file, MediaStreams::kSound, &reason);
        ASSERT_NE(decoder, nullptr) << reason;
        EXPECT_FALSE(decoder->HasVideo());
        EXPECT_NEAR(static_cast<double>(decoder->GetDuration()), kMediaTimePerSecond,
                    kMediaTimePerSecond / 5)
            << c.rate;
        const Decoded all = DecodeAll(*decoder);
        EXPECT_EQ(decoder->GetError(), 0);
        const double seconds =
            static_cast<double>(all.samples.size()) / 2 / platform::audio::kMixRate;
        EXPECT_NEAR(seconds, 1.0, 0.2) << c.rate;
        EXPECT_NEAR(Peak(all.samples), c.amplitude * 32767, 32767 * 0.08) << c.rate;
        EXPECT_EQ(all.firstTime, 0);
    }
}

TEST_F(MediaDecoderTest, SeekStartsTheSoundAtTheTarget) {
    const auto file = scratch_ / "tone.wma";
    ASSERT_TRUE(fixtures::WriteTone(file, {2000}));
    std::string reason;
    auto decoder = MediaDecoder::Open(file, MediaStreams::kSound, &reason);
    ASSERT_NE(decoder, nullptr) << reason;
    const std::size_t whole = DecodeAll(*decoder).samples.size();
    ASSERT_TRUE(decoder->Seek(kMediaTimePerSecond / 2));
    const Decoded rest = DecodeAll(*decoder);
    EXPECT_NEAR(static_cast<double>(rest.firstTime), kMediaTimePerSecond / 2,
                kMediaTimePerSecond / 100);
    EXPECT_NEAR(static_cast<double>(rest.samples.size()), whole * 0.75, whole * 0.02);
    // Back at the start, everything again.
    ASSERT_TRUE(decoder->Seek(0));
    EXPECT_EQ(DecodeAll(*decoder).samples.size(), whole);
}

TEST_F(MediaDecoderTest, FilesWithoutTheStreamsAskedForAreRefused) {
    const auto silent = scratch_ / "silent.avi";
    const auto noisy = scratch_ / "noisy.avi";
    const auto tone = scratch_ / "tone.wma";
    ASSERT_TRUE(fixtures::WriteAvi(silent, {64, 48, 10, {0xF80000}, false}));
    ASSERT_TRUE(fixtures::WriteAvi(noisy, {64, 48, 10, {0xF80000}, true}));
    ASSERT_TRUE(fixtures::WriteTone(tone, {200}));
    fixtures::WriteText(scratch_ / "text.wma", "not a music file");
    struct Case {
        std::string name;
        MediaStreams streams;
        bool opens;
        bool sound;
    };
    for (const Case& c : {Case{"silent.avi", MediaStreams::kSound, false, false},
                          Case{"silent.avi", MediaStreams::kVideo, true, false},
                          Case{"noisy.avi", MediaStreams::kSound, true, true},
                          Case{"noisy.avi", MediaStreams::kVideo, true, true},
                          Case{"tone.wma", MediaStreams::kVideo, false, false},
                          Case{"text.wma", MediaStreams::kSound, false, false},
                          Case{"missing.wma", MediaStreams::kSound, false, false}}) {
        std::string reason;
        auto decoder = MediaDecoder::Open(scratch_ / c.name, c.streams, &reason);
        EXPECT_EQ(decoder != nullptr, c.opens) << c.name;
        EXPECT_EQ(reason.empty(), c.opens) << c.name << ": " << reason;
        if (decoder != nullptr) {
            EXPECT_EQ(decoder->HasSound(), c.sound) << c.name;
        }
    }
}

}  // namespace
