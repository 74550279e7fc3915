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

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using platform::movie::kMediaTimePerSecond;
using platform::movie::MediaDecoder;
using platform::movie::MediaStreams;

// The sound of one run of DecodeAll. The samples are interleaved, so their count is twice the
// number of stereo frames, and a firstTime of -1 means that no sound came out.
struct Decoded {
    std::vector<std::int16_t> samples;  // stereo
    std::int64_t firstTime = -1;
};

// Reads from wherever the decoder stands until NextSound returns false, joining the chunks into
// one run. The decoder is left at its end, so a caller must Seek before it can decode the same
// sound again.
Decoded DecodeAll(MediaDecoder& decoder) {
    Decoded out;
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    while (decoder.NextSound(&pcm, &time)) {
        // The start value of -1 doubles as the "not yet set" mark, so the time of the first chunk
        // is kept and later ones leave it alone.
        if (out.firstTime < 0) {
            out.firstTime = time;
        }
        const std::size_t at = out.samples.size();
        // The chunk is counted in bytes and the vector in 16-bit samples: 4096 bytes add 2048
        // samples, or 1024 stereo frames. The old size is taken before the resize because it is
        // where the new chunk goes.
        out.samples.resize(at + pcm.size() / 2);
        std::memcpy(out.samples.data() + at, pcm.data(), pcm.size());
    }
    return out;
}

// Gives the largest distance from zero, or 0 for no samples. Each sample is widened to int first,
// so that -32768 yields 32768, which 16 bits could not hold.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(int{s}));
    }
    return peak;
}

// Copies the packets of |source| into a Matroska file (which keeps 64-bit times)
// with every time moved on by |shift| media time; false when FFmpeg cannot.
bool WriteShifted(const std::filesystem::path& source, const std::filesystem::path& target,
                  std::int64_t shift) {
    AVFormatContext* in = nullptr;
    // On failure avformat_open_input frees the context itself and nothing else is allocated yet,
    // so this early return has nothing to release. Later failures go through |written| down to the
    // common cleanup instead.
    if (avformat_open_input(&in, source.c_str(), nullptr, nullptr) < 0) {
        return false;
    }
    AVFormatContext* out = nullptr;
    AVPacket* packet = av_packet_alloc();
    // The conditions run in order and stop at the first failure, so |out| stays null unless the
    // input is a readable file of exactly one stream. The cleanup below relies on that null.
    bool written = avformat_find_stream_info(in, nullptr) >= 0 && in->nb_streams == 1 &&
                   packet != nullptr &&
                   avformat_alloc_output_context2(&out, nullptr, "matroska", target.c_str()) >= 0;
    AVStream* stream = written ? avformat_new_stream(out, nullptr) : nullptr;
    written = stream != nullptr &&
              avcodec_parameters_copy(stream->codecpar, in->streams[0]->codecpar) >= 0;
    if (written) {
        // This is only a wish: avformat_write_header may replace the time base with one the
        // container supports. That is why the shift is converted after the header is written and
        // not here.
        stream->time_base = in->streams[0]->time_base;
        written = avio_open(&out->pb, target.c_str(), AVIO_FLAG_WRITE) >= 0 &&
                  avformat_write_header(out, nullptr) >= 0;
    }
    const std::int64_t moved =
        written ? av_rescale_q(shift, AVRational{1, static_cast<int>(kMediaTimePerSecond)},
                               stream->time_base)
                : 0;
    while (written && av_read_frame(in, packet) >= 0) {
        // The packet's times go into the output's time base before the shift is added, since
        // |moved| is counted in output units. In a time base of 1/1000, a shift of one second adds
        // 1000.
        av_packet_rescale_ts(packet, in->streams[0]->time_base, stream->time_base);
        packet->pts += moved;
        packet->dts += moved;
        packet->stream_index = 0;
        written = av_interleaved_write_frame(out, packet) >= 0;
        // av_interleaved_write_frame has already taken over the packet's data and left it blank,
        // so this leaves the packet ready for the next read whether or not the write succeeded.
        av_packet_unref(packet);
    }
    written = written && av_write_trailer(out) >= 0;
    // Reached on success and on failure alike. The file is closed before the context that holds
    // its pointer is freed, and the stream goes with the context. avio_closep accepts a file that
    // was never opened.
    if (out != nullptr) {
        avio_closep(&out->pb);
        avformat_free_context(out);
    }
    av_packet_free(&packet);
    avformat_close_input(&in);
    return written;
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
    // The rates and channel counts differ from case to case while the checks stay the same, so
    // resampling and the spreading of mono to stereo are both covered. Each decoder is gone before
    // the next case overwrites the file.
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
        // DecodeAll stops at whatever makes NextSound return false, so the error code is what
        // shows that this was the end of the sound and not a failure.
        EXPECT_EQ(decoder->GetError(), 0);
        const double seconds =
            static_cast<double>(all.samples.size()) / 2 / platform::audio::kMixRate;
        EXPECT_NEAR(seconds, 1.0, 0.2) << c.rate;
        // The encoding is lossy, so the peak may be off by 8% of full scale: at amplitude 0.5
        // about 16384 is expected, give or take 2621.
        EXPECT_NEAR(Peak(all.samples), c.amplitude * 32767, 32767 * 0.08) << c.rate;
        EXPECT_EQ(all.firstTime, 0);
    }
}

// A damaged file whose sound changes its format in mid-stream (stereo, then
// mono at another rate): the sound before the change comes out, and what
// follows is dropped rather than read as the first format.
TEST_F(MediaDecoderTest, SoundThatChangesItsFormatMidStreamEndsAtTheChange) {
    const auto file = scratch_ / "changing.mka";
    ASSERT_TRUE(fixtures::WriteToneChangingFormat(file, {400, 441.0, 0.5, 22050, 2},
                                                  {400, 441.0, 0.5, 44100, 1}));
    std::string reason;
    auto decoder = MediaDecoder::Open(file, MediaStreams::kSound, &reason);
    ASSERT_NE(decoder, nullptr) << reason;
    const Decoded all = DecodeAll(*decoder);
    const double seconds = static_cast<double>(all.samples.size()) / 2 / platform::audio::kMixRate;
    // Accepts 0.38 to 0.62 seconds. The first tone lasts 0.4 seconds; with the second one added
    // the result would be near 0.8 and fail.
    EXPECT_NEAR(seconds, 0.5, 0.12);
    EXPECT_NEAR(Peak(all.samples), 0.5 * 32767, 32767 * 0.1);
}

TEST_F(MediaDecoderTest, SeekStartsTheSoundAtTheTarget) {
    const auto file = scratch_ / "tone.wma";
    ASSERT_TRUE(fixtures::WriteTone(file, {2000}));
    std::string reason;
    auto decoder = MediaDecoder::Open(file, MediaStreams::kSound, &reason);
    ASSERT_NE(decoder, nullptr) << reason;
    const std::size_t whole = DecodeAll(*decoder).samples.size();
    // The decoder has just run to its end, so this seek must also bring it back to life. Half a
    // second into a two-second tone leaves three quarters of the samples, hence the 0.75 below.
    ASSERT_TRUE(decoder->Seek(kMediaTimePerSecond / 2));
    const Decoded rest = DecodeAll(*decoder);
    EXPECT_NEAR(static_cast<double>(rest.firstTime), kMediaTimePerSecond / 2,
                kMediaTimePerSecond / 100);
    EXPECT_NEAR(static_cast<double>(rest.samples.size()), whole * 0.75, whole * 0.02);
    // Back at the start, everything again.
    ASSERT_TRUE(decoder->Seek(0));
    EXPECT_EQ(DecodeAll(*decoder).samples.size(), whole);
}

// A seek to where the decoder already stands, with nothing read since, is
// passed over; once sound was read, the same target seeks again.
TEST_F(MediaDecoderTest, ARepeatedSeekGivesTheSameSound) {
    const auto file = scratch_ / "tone.wma";
    ASSERT_TRUE(fixtures::WriteTone(file, {1000}));
    std::string reason;
    auto decoder = MediaDecoder::Open(file, MediaStreams::kSound, &reason);
    ASSERT_NE(decoder, nullptr) << reason;
    ASSERT_TRUE(decoder->Seek(0));
    const Decoded first = DecodeAll(*decoder);
    ASSERT_FALSE(first.samples.empty());
    const std::int64_t half = kMediaTimePerSecond / 2;
    ASSERT_TRUE(decoder->Seek(half));
    const Decoded second = DecodeAll(*decoder);
    // The first of these seeks follows a full decode and has to move; the second finds the decoder
    // already there. The sound after the pair must equal that after the single seek above, sample
    // for sample.
    ASSERT_TRUE(decoder->Seek(half));
    ASSERT_TRUE(decoder->Seek(half));
    const Decoded third = DecodeAll(*decoder);
    EXPECT_EQ(third.firstTime, second.firstTime);
    EXPECT_EQ(third.samples, second.samples);
    // Part of the sound read, then the same target again.
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    ASSERT_TRUE(decoder->Seek(0));
    // One chunk is taken, so the decoder no longer stands at 0 although 0 was the last target. If
    // the next seek were passed over on the target alone, |again| would lack this chunk.
    ASSERT_TRUE(decoder->NextSound(&pcm, &time));
    ASSERT_TRUE(decoder->Seek(0));
    const Decoded again = DecodeAll(*decoder);
    EXPECT_EQ(again.firstTime, first.firstTime);
    EXPECT_EQ(again.samples, first.samples);
}

TEST_F(MediaDecoderTest, ACutFileGivesWhatItHolds) {
    const auto whole = scratch_ / "whole.wma";
    ASSERT_TRUE(fixtures::WriteTone(whole, {2000}));
    std::string reason;
    auto decoder = MediaDecoder::Open(whole, MediaStreams::kSound, &reason);
    ASSERT_NE(decoder, nullptr) << reason;
    const double length = static_cast<double>(DecodeAll(*decoder).samples.size());
    const std::string bytes = fixtures::ReadText(whole);
    for (const double share : {0.3, 0.6, 0.9}) {
        const auto cut = scratch_ / "cut.wma";
        // The cut falls at a byte count, with no regard to packet borders. A share of 0.3 should
        // give about 0.6 seconds of the two, with 0.3 seconds of leeway.
        fixtures::WriteText(cut, bytes.substr(0, static_cast<std::size_t>(bytes.size() * share)));
        auto partial = MediaDecoder::Open(cut, MediaStreams::kSound, &reason);
        ASSERT_NE(partial, nullptr) << share << ": " << reason;
        const Decoded part = DecodeAll(*partial);
        EXPECT_NEAR(static_cast<double>(part.samples.size()), length * share, length * 0.15)
            << share;
        // A length alone could be met by silence, so the peak shows that the tone itself was
        // decoded.
        EXPECT_GT(Peak(part.samples), 10000) << share;
    }
}

TEST_F(MediaDecoderTest, FilesWithoutTheStreamsAskedForAreRefused) {
    const auto silent = scratch_ / "silent.avi";
    const auto noisy = scratch_ / "noisy.avi";
    const auto tone = scratch_ / "tone.wma";
    ASSERT_TRUE(fixtures::WriteAvi(silent, {64, 48, 10, {0xF80000}, false}));
    ASSERT_TRUE(fixtures::WriteAvi(noisy, {64, 48, 10, {0xF80000}, true}));
    ASSERT_TRUE(fixtures::WriteTone(tone, {200}));
    fixtures::WriteText(scratch_ / "text.wma", "not a music file");
    // |streams| is what must be present for Open to succeed, and |sound| is what HasSound then
    // reports. Asking for video does not hide the sound: noisy.avi opened for video still has it,
    // while silent.avi opens without.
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
        // The reason starts empty for each case and must be filled exactly when the open is
        // refused.
        EXPECT_EQ(reason.empty(), c.opens) << c.name << ": " << reason;
        if (decoder != nullptr) {
            EXPECT_EQ(decoder->HasSound(), c.sound) << c.name;
        }
    }
}

TEST_F(MediaDecoderTest, TimesNearTheEndOfTheRangeNeitherOverflowNorLoseSound) {
    const auto tone = scratch_ / "tone.wma";
    ASSERT_TRUE(fixtures::WriteTone(tone, {1000}));
    std::string reason;
    auto plain = MediaDecoder::Open(tone, MediaStreams::kSound, &reason);
    ASSERT_NE(plain, nullptr) << reason;
    const std::size_t whole = DecodeAll(*plain).samples.size();
    // A file's own times far beyond any real length count as unknown: the
    // sound plays from its start. Sought past the end, it is over.
    for (const std::int64_t shift :
         {kMediaTimePerSecond, INT64_MAX / 4, INT64_MAX - 2 * kMediaTimePerSecond}) {
        // One second is an ordinary late start and the other two shifts are extreme. Even at the
        // largest, the tone's one second ends a second short of INT64_MAX, so the shifted times
        // themselves still fit.
        const auto shifted = scratch_ / "shifted.mka";
        ASSERT_TRUE(WriteShifted(tone, shifted, shift)) << shift;
        auto decoder = MediaDecoder::Open(shifted, MediaStreams::kSound, &reason);
        ASSERT_NE(decoder, nullptr) << shift << ": " << reason;
        const Decoded all = DecodeAll(*decoder);
        // Holds for the one-second shift too: times are counted from the start of the sound, not
        // from the file's own clock.
        EXPECT_EQ(all.firstTime, 0) << shift;
        EXPECT_NEAR(static_cast<double>(all.samples.size()), whole, whole * 0.02) << shift;
        // The lower bound catches a sum that wrapped round, which would come out as a large
        // negative number.
        EXPECT_GE(decoder->GetDuration(), -1) << shift;
        for (const std::int64_t target : {INT64_MAX, INT64_MAX - kMediaTimePerSecond}) {
            // Refusing such a target is as good as accepting it. Only an accepted seek must then
            // give no sound.
            if (decoder->Seek(target)) {
                EXPECT_TRUE(DecodeAll(*decoder).samples.empty()) << shift;
            }
        }
        ASSERT_TRUE(decoder->Seek(0)) << shift;
        EXPECT_NEAR(static_cast<double>(DecodeAll(*decoder).samples.size()), whole, whole * 0.02)
            << shift;
    }
}

}  // namespace
