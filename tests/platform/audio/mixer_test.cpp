/*
 * Plays voices through a mixer whose output the tests pull by hand, and compares the samples with
 * worked values for gain, pan, formats, looping, resampling, clipping and streams. Pulled blocks
 * are interleaved, so frame f lies at 2 * f (left) and 2 * f + 1 (right). The mixer is one shared
 * instance that a voice leaves when it is destroyed; a voice still playing in a test therefore
 * adds to later pulls until it is stopped or gone. Streams are also filled from a second thread,
 * which may sleep until the mix has played enough of the queue.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"

namespace {

using platform::audio::GainOfLevel;
using platform::audio::PcmFormat;
using platform::audio::Voice;

class MixerTest : public ::testing::Test {
protected:
    // The block starts out as 0x7777, so a frame the mixer leaves unwritten shows up instead of
    // passing for silence.
    std::vector<int16_t> Pull(size_t frames) {
        std::vector<int16_t> out(frames * 2, 0x7777);
        output_.Pull(out.data(), frames);
        return out;
    }

    platform::PulledAudioOutput output_;
    // Declared after output_, so it is destroyed first and the service is withdrawn while the
    // output still exists.
    platform::ScopedService<platform::IAudioOutput> use_{output_};
};

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::unique_ptr<Voice> LoadedVoice(const PcmFormat& format, const std::vector<uint8_t>& bytes) {
    // The buffer is exactly as long as the data, so a one-shot ends right after the last sample
    // given.
    auto voice = std::make_unique<Voice>(format, bytes.size());
    EXPECT_TRUE(voice->Write(0, bytes.data(), bytes.size()));
    return voice;
}

TEST(MixerGain, LevelsInHundredthsOfADecibel) {
    const struct {
        int32_t level;
        // The gain is 10^(level / 2000): -600 gives 10^-0.3 = 0.501187. Levels above 0 are held at
        // 1. At -10000 the formula would give 0.00001, which the tolerance of 1e-6 tells apart
        // from the true zero wanted here.
        double gain;
    } cases[] = {{0, 1.0},   {-2000, 0.1},  {-4000, 0.01}, {-600, 0.501187},
                 {500, 1.0}, {-10000, 0.0}, {-20000, 0.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(GainOfLevel(c.level), c.gain, 1e-6) << c.level;
    }
}

TEST_F(MixerTest, NothingPlayingIsSilence) {
    Voice idle(PcmFormat{}, 400);
    for (int16_t s : Pull(64)) {
        ASSERT_EQ(s, 0);
    }
}

TEST_F(MixerTest, StereoAtTheMixRateComesThroughUnchanged) {
    // Six samples are three stereo frames. The fourth frame pulled is therefore silent, and
    // reaching the end stops the voice.
    auto voice = LoadedVoice(PcmFormat{}, Pcm16({100, -200, 3000, -32768, 32767, 7}));
    voice->Play(false);
    const std::vector<int16_t> out = Pull(4);
    EXPECT_EQ(out, (std::vector<int16_t>{100, -200, 3000, -32768, 32767, 7, 0, 0}));
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(MixerTest, VolumeAndPanScaleEachSide) {
    const struct {
        int32_t volume;
        int32_t pan;
        int16_t left;
        int16_t right;
    } cases[] = {
        {0, 0, 10000, 10000}, {-2000, 0, 1000, 1000}, {0, -10000, 10000, 0},
        {0, 10000, 0, 10000}, {0, 2000, 1000, 10000}, {-2000, -2000, 1000, 100},
        {-10000, 0, 0, 0},    {-12000, 20000, 0, 0},
    };
    // Pan lowers the side it moves away from, by the same scale as volume, and adds to it: volume
    // -2000 with pan -2000 gives 10000 * 0.1 = 1000 on the left and 10000 * 0.1 * 0.1 = 100 on the
    // right. Each voice dies with its round, so the next case hears only its own.
    for (const auto& c : cases) {
        auto voice = LoadedVoice(PcmFormat{22050, 1, 16}, Pcm16({10000, 10000}));
        voice->SetVolume(c.volume);
        voice->SetPan(c.pan);
        voice->Play(false);
        const std::vector<int16_t> out = Pull(1);
        EXPECT_NEAR(out[0], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.volume << " " << c.pan;
    }
}

TEST_F(MixerTest, SilenceOfEightAndSixteenBitsMixesToZero) {
    Voice eight(PcmFormat{22050, 1, 8}, 100);
    // 0x80 is the middle of the unsigned 8-bit range, hence silence. The 16-bit voice is not
    // filled at all: a new buffer has to hold zeros.
    ASSERT_TRUE(eight.Fill(0, 100, 0x80));
    Voice sixteen(PcmFormat{11025, 2, 16}, 400);
    eight.Play(true);
    sixteen.Play(true);
    for (int16_t s : Pull(300)) {
        ASSERT_EQ(s, 0);
    }
}

TEST_F(MixerTest, EightBitSamplesAreUnsigned) {
    const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x80, 0x90};
    auto voice = LoadedVoice(PcmFormat{22050, 2, 8}, bytes);
    voice->Play(false);
    // Each byte becomes (byte - 128) * 256, so 0x90 gives 16 * 256 and 0x00 gives -32768.
    EXPECT_EQ(Pull(2), (std::vector<int16_t>{-32768, 127 * 256, 0, 16 * 256}));
}

TEST_F(MixerTest, LoopingWrapsAndOneShotStopsAtTheEnd) {
    auto looping = LoadedVoice(PcmFormat{22050, 1, 16}, Pcm16({1, 2, 3}));
    looping->Play(true);
    std::vector<int16_t> out = Pull(7);
    for (size_t f = 0; f < 7; ++f) {
        EXPECT_EQ(out[2 * f], static_cast<int16_t>(f % 3 + 1));
    }
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(looping->Position(), 2u);  // frame 1 of 3, 2 bytes a frame

    // Several times round a short buffer in one output frame.
    auto tiny = LoadedVoice(PcmFormat{192000, 2, 16}, Pcm16({50, 50, 50, 50}));
    // Stopped so that its samples do not add to those of the next voice.
    looping->Stop();
    tiny->Play(true);
    // 192000 / 22050 is about 8.7 source frames for each output frame, while the buffer holds two.
    // Every sample is 50, so any mix of neighbours must give 50 too, and another value means a
    // read outside the buffer.
    out = Pull(100);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], 50) << i;
    }
    EXPECT_TRUE(tiny->IsPlaying());
}

TEST_F(MixerTest, StopKeepsThePositionAndPlayGoesOn) {
    auto voice = LoadedVoice(PcmFormat{22050, 1, 16}, Pcm16({1, 2, 3, 4, 5, 6}));
    voice->Play(false);
    Pull(2);
    voice->Stop();
    // Positions are in bytes: two mono 16-bit frames played make 4.
    EXPECT_EQ(voice->Position(), 4u);
    EXPECT_EQ(Pull(1)[0], 0);
    voice->Play(false);
    EXPECT_EQ(Pull(1)[0], 3);
    // Byte 10 is frame 5, the last one, so the voice plays the 6 once and then falls silent.
    voice->SetPosition(10);
    EXPECT_EQ(Pull(2), (std::vector<int16_t>{6, 6, 0, 0}));
}

TEST_F(MixerTest, OtherRatesAreResampled) {
    // A ramp at twice the mix rate plays in half the frames, every second
    // frame; at half the rate each step is met halfway. The right channel
    // of the stereo ramp runs the other way.
    for (uint16_t channels : {1, 2}) {
        std::vector<int16_t> ramp;
        for (int i = 0; i < 202; ++i) {
            // With 202 steps the ramps reach 20100 and -30150, both within 16 bits.
            ramp.push_back(static_cast<int16_t>(i * 100));
            if (channels == 2) {
                ramp.push_back(static_cast<int16_t>(-i * 150));
            }
        }
        auto right = [&](size_t frame) { return channels == 2 ? -150.0 * frame : 100.0 * frame; };
        auto fast = LoadedVoice(PcmFormat{44100, channels, 16}, Pcm16(ramp));
        fast->Play(false);
        // At two source frames for each output frame, 202 frames last 101. The frame pulled beyond
        // them, at out[202], must be silent.
        std::vector<int16_t> out = Pull(102);
        for (size_t f = 0; f < 101; ++f) {
            EXPECT_NEAR(out[2 * f], 200.0 * f, 2) << channels << " " << f;
            EXPECT_NEAR(out[2 * f + 1], right(2 * f), 2) << channels << " " << f;
        }
        EXPECT_EQ(out[202], 0);
        EXPECT_FALSE(fast->IsPlaying());

        auto slow = LoadedVoice(PcmFormat{11025, channels, 16}, Pcm16(ramp));
        slow->Play(false);
        // Output frame f falls on source frame f / 2, so odd frames lie midway between two steps:
        // frame 3 is 150, between 100 and 200.
        out = Pull(40);
        for (size_t f = 0; f < 40; ++f) {
            EXPECT_NEAR(out[2 * f], 50.0 * f, 2) << channels << " " << f;
            EXPECT_NEAR(out[2 * f + 1], right(f) / 2, 2) << channels << " " << f;
        }
    }
}

// A playing voice moved to its very end reads nothing past its buffer: a
// one-shot ends there, a looping one goes on from its start.
TEST_F(MixerTest, AResampledVoiceMovedToItsEndReadsNoFurther) {
    for (uint16_t channels : {1, 2}) {
        for (bool loop : {false, true}) {
            std::vector<int16_t> samples(8 * channels, 3000);
            // Only the first sample differs, so hearing 1000 proves that the loop went on from the
            // very start.
            samples[0] = 1000;
            auto voice = LoadedVoice(PcmFormat{11025, channels, 16}, Pcm16(samples));
            voice->Play(loop);
            voice->SetPosition(voice->Size());
            const std::vector<int16_t> out = Pull(2);
            EXPECT_EQ(out[0], loop ? 1000 : 0) << channels << loop;
            EXPECT_EQ(voice->IsPlaying(), loop) << channels << loop;
        }
    }
}

TEST_F(MixerTest, LoudVoicesClipInsteadOfWrapping) {
    auto a = LoadedVoice(PcmFormat{}, Pcm16({30000, -30000}));
    auto b = LoadedVoice(PcmFormat{}, Pcm16({30000, -30000}));
    a->Play(false);
    b->Play(false);
    // The sums are 60000 and -60000. Wrapped to 16 bits the first would come out as -5536.
    EXPECT_EQ(Pull(1), (std::vector<int16_t>{32767, -32768}));
}

TEST_F(MixerTest, StreamVoicePlaysWhatAnotherThreadFeedsInOrder) {
    Voice stream(PcmFormat{22050, 1, 16}, 64, true);
    stream.Play(false);
    constexpr int kSamples = 5000;
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        // Starts at 1 because the loop below takes a zero for a gap in which the stream had run
        // dry.
        int16_t next = 1;
        while (next <= kSamples) {
            // The 64-byte queue holds 32 samples. A push that finds no room leaves next as it is,
            // so the same sample is offered again and none is skipped.
            if (stream.Push(&next, sizeof next) == sizeof next) {
                ++next;
            } else {
                std::this_thread::yield();
            }
        }
        done = true;
    });
    std::vector<int16_t> heard;
    // The order of the two tests matters. Once done is seen set, nothing more can be pushed, so an
    // empty queue then means all was played. Asked the other way round, a last sample could slip
    // in between the two.
    while (!done || stream.Queued() > 0) {
        const std::vector<int16_t> out = Pull(8);
        for (size_t f = 0; f < 8; ++f) {
            if (out[2 * f] != 0) {
                heard.push_back(out[2 * f]);
            }
        }
    }
    feeder.join();
    ASSERT_EQ(heard.size(), static_cast<size_t>(kSamples));
    for (int i = 0; i < kSamples; ++i) {
        ASSERT_EQ(heard[i], i + 1);
    }
}

TEST_F(MixerTest, ClearDropsWhatAStreamHasQueued) {
    // Resampled too: a cleared stream keeps no fraction of its old place.
    for (const uint32_t rate : {22050u, 11025u}) {
        Voice stream(PcmFormat{rate, 1, 16}, 64, true);
        const std::vector<int16_t> old(20, 1000);
        const std::vector<int16_t> fresh(20, -2000);
        ASSERT_EQ(stream.Push(old.data(), 40), 40u);
        stream.Play(false);
        // At 11025 three output frames end one and a half source frames in. If that half outlived
        // Clear, the first new frame could be blended instead of being exactly -2000.
        Pull(3);
        stream.Clear();
        EXPECT_EQ(stream.Queued(), 0u);
        EXPECT_EQ(Pull(4), std::vector<int16_t>(8, 0)) << rate;
        ASSERT_EQ(stream.Push(fresh.data(), 40), 40u);
        EXPECT_EQ(Pull(1), (std::vector<int16_t>{-2000, -2000})) << rate;
    }
}

// A feeder waiting on another thread for |voice| to hold no more than
// |bytes|. It is given time to reach its wait, so that what the test does
// next must wake it.
class WaitingFeeder {
public:
    WaitingFeeder(Voice& voice, size_t bytes)
        : voice_(voice), answer_(std::async(std::launch::async, [this, bytes] {
              return voice_.WaitUntilQueuedAtMost(bytes, cancel_);
          })) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    bool IsWaiting() const {
        return answer_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    void Cancel() {
        // The flag goes first: a waiter woken before it is set could find nothing changed and
        // sleep again.
        cancel_ = true;
        voice_.CancelWait();
    }
    // The wait's answer; none when it did not end within two seconds (it is
    // then ended, so that the test fails rather than hangs).
    std::optional<bool> Answer() {
        if (answer_.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            Cancel();
            voice_.Clear();
            answer_.wait();
            return std::nullopt;
        }
        // Taking the result leaves the future without one, so Answer may be called once, and
        // IsWaiting not after it.
        return answer_.get();
    }

private:
    Voice& voice_;
    std::atomic<bool> cancel_{false};
    // Declared last, as the task started by its initialiser uses voice_ and cancel_, which must
    // exist by then. It is also destroyed first, and the future of std::async waits there for its
    // task, so the task cannot outlive them.
    std::future<bool> answer_;
};

TEST_F(MixerTest, AFeederWaitsUntilTheMixPlaysItsStreamDownOrItIsCancelled) {
    // Mono 16-bit: 2 bytes a frame; 32 frames queued.
    Voice stream(PcmFormat{22050, 1, 16}, 64, true);
    const std::vector<int16_t> samples(32, 100);
    ASSERT_EQ(stream.Push(samples.data(), 64), 64u);
    const std::atomic<bool> never{false};
    // 64 bytes queued already satisfy "at most 64", so this returns without sleeping.
    EXPECT_TRUE(stream.WaitUntilQueuedAtMost(64, never));

    stream.Play(false);
    {
        WaitingFeeder feeder(stream, 20);
        // 16 frames take 32 of the 64 bytes, which is still above 20. The six frames pulled below
        // take 12 more and reach 20 exactly.
        Pull(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(feeder.IsWaiting()) << "woken with 32 bytes still queued";
        Pull(6);
        EXPECT_EQ(feeder.Answer(), std::optional<bool>(true));
        EXPECT_EQ(stream.Queued(), 20u);
    }
    // While nothing plays, only a cancel or Clear wakes it.
    stream.Stop();
    {
        // 20 bytes are still queued, so a limit of 0 does make it wait.
        WaitingFeeder feeder(stream, 0);
        feeder.Cancel();
        EXPECT_EQ(feeder.Answer(), std::optional<bool>(false));
    }
    {
        WaitingFeeder feeder(stream, 0);
        stream.Clear();
        // Clear meets the limit by emptying the queue, so the answer is true, where a cancelled
        // wait gives false.
        EXPECT_EQ(feeder.Answer(), std::optional<bool>(true));
    }
}

TEST_F(MixerTest, VoicesComeAndGoWhileAnotherThreadMixes) {
    std::atomic<bool> stop{false};
    std::thread puller([&] {
        std::vector<int16_t> out(512);
        while (!stop) {
            output_.Pull(out.data(), 256);
        }
    });
    for (int i = 0; i < 300; ++i) {
        // Made and destroyed in each round while the other thread may be mixing it, looping and
        // one-shot by turns, at changing rates.
        auto voice = std::make_unique<Voice>(
            PcmFormat{static_cast<uint32_t>(8000 + 97 * (i % 50)), 2, 16}, 4096);
        voice->Play(i % 2 == 0);
        voice->SetVolume(-i);
    }
    stop = true;
    puller.join();
    EXPECT_EQ(platform::audio::Mixer::Instance().VoiceCount(), 0u);
}

}  // namespace
