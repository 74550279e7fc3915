// The music library through its exports: tones in the music format streamed
// into the mixer (pulled by the test), lead-in and tail, repeat and queued
// tracks, the fading stop on the program's clock, pause and resume, volume,
// position, the worker's end and restart, and the lines of its report.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Library/veskwma/report_texts.h"
#include "Library/veskwma/veskwma.h"
#include "Library/veskwma/veskwma_access.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/clock.h"
#include "platform/movie/media_decoder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/tone/tone_writer.h"

namespace {

using platform::movie::kMediaTimePerSecond;
using veskwma::Player;

constexpr std::int64_t kMs = kMediaTimePerSecond / 1000;

// A clock whose sleeps note the level the music plays at.
class FadeClock : public platform::FakeClock {
public:
    void SleepMs(uint32_t ms) override {
        int level = 1;
        Player().Control().GetGraphVolume(&level);
        levels.push_back(level);
        times.push_back(NowMs());
        FakeClock::SleepMs(ms);
    }
    std::vector<int> levels;
    std::vector<uint32_t> times;
};

class VeskwmaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(WmaAudioInitialize(kWindow), 1);
        ASSERT_EQ(WmaAudioOpen(), 1);
        WmaAudioSetVolume(0);
        WmaAudioSetDelayTime(0, 0, 0, 0);
    }
    void TearDown() override {
        WmaAudioTerminate();
        WmaAudioTermReport();
        if (report_ >= 0) {
            close(report_);
        }
    }

    // A tone file; the name as the game gives it (backslashes, any case).
    std::string Tone(const std::string& file, int milliseconds, double amplitude) {
        EXPECT_TRUE(fixtures::WriteTone(scratch_ / file, {milliseconds, 441.0, amplitude}));
        std::string name = (scratch_ / file).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::transform(name.end() - 4, name.end(), name.end() - 4, ::toupper);
        return name;
    }
    void AttachReport() {
        report_ = open((scratch_ / "report.txt").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
        ASSERT_GE(report_, 0);
        WmaAudioInitReport(report_);
    }
    std::string Reported() const { return fixtures::ReadText(scratch_ / "report.txt"); }

    // The peak of the next |frames| frames the mixer plays; the decoding
    // thread is given a moment to keep the voice fed.
    int PullPeak(size_t frames) {
        std::vector<int16_t> out(frames * 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        output_.Pull(out.data(), frames);
        int peak = 0;
        for (int16_t s : out) {
            peak = std::max(peak, std::abs(int{s}));
        }
        return peak;
    }
    // Plays on (pulling and letting the worker look at its events) until
    // |done| holds; false after ten seconds.
    template <typename Done>
    bool PlayUntil(Done done) {
        for (int i = 0; i < 2000; ++i) {
            lastPeak_ = PullPeak(1024);
            WmaAudioIsPlaying();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    static std::int64_t Position() {
        std::int64_t position = -1;
        EXPECT_EQ(WmaAudioGetCurrentPositionTime(&position), 1);
        return position;
    }

    static constexpr uint32_t kWindow = 0x10001;
    fixtures::ScratchFolder scratch_;
    platform::PulledAudioOutput output_;
    platform::ScopedService<platform::IAudioOutput> useOutput_{output_};
    FadeClock clock_;
    platform::ScopedService<platform::Clock> useClock_{clock_};
    int report_ = -1;
    int lastPeak_ = 0;
};

TEST_F(VeskwmaTest, ATonePlaysAtItsLevelAndVolume) {
    const std::string name = Tone("BGM_00.wma", 1000, 0.5);
    ASSERT_EQ(WmaAudioPlay(name.c_str(), 0), 1);
    EXPECT_EQ(WmaAudioIsPlaying(), 1);
    EXPECT_NEAR(PullPeak(4410), 16384, 16384 * 0.06);
    WmaAudioSetVolume(-600);
    // -6 dB: half the amplitude.
    EXPECT_NEAR(PullPeak(4410), 16384 * 0.501, 16384 * 0.04);
    int volume = 0;
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, -600);
    // The track ends without repeat: the worker lets it go.
    EXPECT_TRUE(PlayUntil([] { return WmaAudioIsPlaying() == 0; }));
}

// The name is code page 950; the file is found under its UTF-8 spelling in
// any case: 許 (0xB3 0x5C, whose second byte is a backslash) is
// "\xE8\xA8\xB1" on disk.
TEST_F(VeskwmaTest, ATrackNamedInCodePage950IsFound) {
    const std::filesystem::path file = scratch_ / "\xE8\xA8\xB1" / "Bgm.wma";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(fixtures::WriteTone(file, {300, 441.0, 0.5}));
    const std::string name = scratch_.path().string() + "\\\xB3\x5C\\BGM.WMA";
    ASSERT_EQ(WmaAudioPlay(name.c_str(), 0), 1);
    EXPECT_GT(PullPeak(4410), 8000);
}

TEST_F(VeskwmaTest, LeadInAndTailPlaceTheStartAndStop) {
    const std::string name = Tone("tone.wma", 1000, 0.5);
    std::string reason;
    const std::int64_t duration =
        platform::movie::MediaDecoder::Open(scratch_ / "tone.wma",
                                            platform::movie::MediaStreams::kSound, &reason)
            ->GetDuration();
    struct Case {
        std::int64_t leadIn;
        std::int64_t tail;
        std::int64_t start;
        std::int64_t stop;
    };
    // A lead-in or tail as long as the file or longer gives way; a negative
    // one counts as 0.
    for (const Case c :
         {Case{300 * kMs, 200 * kMs, 300 * kMs, duration - 200 * kMs},
          Case{duration, duration, 0, duration}, Case{duration + 1, duration + 1, 0, duration},
          Case{-300 * kMs, -200 * kMs, 0, duration}, Case{0, duration - 1, 0, 1}}) {
        WmaAudioSetDelayTime(static_cast<int>(c.leadIn), static_cast<int>(c.leadIn >> 32),
                             static_cast<int>(c.tail), static_cast<int>(c.tail >> 32));
        ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
        EXPECT_NEAR(static_cast<double>(Position()), static_cast<double>(c.start), 20 * kMs)
            << c.leadIn;
        EXPECT_EQ(Player().Control().GetStopPosition(), c.stop) << c.tail;
    }
}

TEST_F(VeskwmaTest, ARepeatRestartsAtTheStartNotAtTheLeadIn) {
    const std::string name = Tone("tone.wma", 600, 0.5);
    const std::int64_t leadIn = 300 * kMs;
    WmaAudioSetDelayTime(static_cast<int>(leadIn), 0, 0, 0);
    ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
    std::int64_t highest = Position();
    EXPECT_NEAR(static_cast<double>(highest), static_cast<double>(leadIn), 20 * kMs);
    bool restarted = false;
    ASSERT_TRUE(PlayUntil([&] {
        const std::int64_t now = Position();
        restarted = now < highest - 200 * kMs;
        highest = std::max(highest, now);
        return restarted;
    }));
    // One chunk of 1024 frames (46 ms) past the start at most.
    EXPECT_LT(Position(), 100 * kMs);
    EXPECT_EQ(WmaAudioIsPlaying(), 1);
}

TEST_F(VeskwmaTest, AQueuedTrackFollowsAtTheGraphsVolumeAndItsOwnRepeatDecides) {
    const std::string quiet = Tone("quiet.wma", 400, 0.2);
    const std::string loud = Tone("loud.wma", 400, 0.8);
    ASSERT_EQ(WmaAudioPlay(quiet.c_str(), 1), 1);
    EXPECT_EQ(WmaAudioNextPlay(loud.c_str(), 0), 1);
    // Only the graph is turned down; the stored volume stays 0.
    Player().Control().SetGraphVolume(-600);
    EXPECT_TRUE(PlayUntil([&] { return lastPeak_ > 16384 * 0.6; }));
    int graph = 0;
    Player().Control().GetGraphVolume(&graph);
    EXPECT_EQ(graph, -600);
    // The loud track does not repeat.
    EXPECT_TRUE(PlayUntil([] { return WmaAudioIsPlaying() == 0; }));
}

TEST_F(VeskwmaTest, NextPlayOfNothingLetsARepeatingTrackEndOnce) {
    const std::string name = Tone("tone.wma", 300, 0.5);
    ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
    EXPECT_EQ(WmaAudioNextPlay(nullptr, 0), 1);
    EXPECT_TRUE(PlayUntil([] { return WmaAudioIsPlaying() == 0; }));
}

TEST_F(VeskwmaTest, StopFadesOnTheClockAlongTheCurve) {
    const std::string name = Tone("tone.wma", 1000, 0.5);
    struct Case {
        int volume;
        int steps;
        int floor;
        std::vector<int> levels;
    };
    const Case cases[] = {
        // At or below the floor, or no steps: silent at once.
        {0, 30, 0, {-10000}},
        {-3000, 30, -3000, {-10000}},
        {0, 0, -10000, {-10000}},
        {0, -5, -10000, {-10000}},
        {-2000, 2, -10000, {-2223, -2916, -10000}},
        // A floor below -10000 counts as -10000.
        {0, 4, -20000, {0, -287, -693, -1386, -10000}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
        WmaAudioSetVolume(c.volume);
        clock_.levels.clear();
        WmaAudioStop(c.steps, c.floor);
        // The next command waits for the fade the worker runs.
        EXPECT_EQ(WmaAudioIsPlaying(), 0);
        EXPECT_EQ(clock_.levels, c.levels) << c.steps << " " << c.floor;
    }
    // Thirty steps from 0, 33 ms apart, and nothing while nothing streams.
    WmaAudioSetVolume(0);
    ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
    clock_.levels.clear();
    clock_.times.clear();
    WmaAudioStop(30, -10000);
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
    ASSERT_EQ(clock_.levels.size(), 31u);
    EXPECT_EQ(clock_.levels[0], 0);
    EXPECT_EQ(clock_.levels[15], -693);
    EXPECT_EQ(clock_.levels[29], -3399);
    EXPECT_EQ(clock_.levels[30], -10000);
    for (size_t i = 1; i < clock_.times.size(); ++i) {
        EXPECT_EQ(clock_.times[i] - clock_.times[i - 1], 33u);
    }
    clock_.levels.clear();
    WmaAudioStop(30, -10000);
    EXPECT_TRUE(clock_.levels.empty());
}

// A clock whose sleeps hold until the test opens its gate (or a generous
// limit passes, after which it stays open): a sleep on the caller's thread
// would hold the caller.
class GateClock : public platform::FakeClock {
public:
    void SleepMs(uint32_t ms) override {
        {
            std::unique_lock<std::mutex> hold(mutex_);
            if (!changed_.wait_for(hold, std::chrono::seconds(5), [this] { return open_; })) {
                open_ = true;
                timedOut_ = true;
            }
            ++sleeps_;
        }
        FakeClock::SleepMs(ms);
    }
    void Open() {
        std::lock_guard<std::mutex> hold(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool TimedOut() {
        std::lock_guard<std::mutex> hold(mutex_);
        return timedOut_;
    }
    int Sleeps() {
        std::lock_guard<std::mutex> hold(mutex_);
        return sleeps_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool timedOut_ = false;
    int sleeps_ = 0;
};

TEST_F(VeskwmaTest, AFadingStopReturnsWhileTheWorkerFades) {
    const std::string name = Tone("tone.wma", 1000, 0.5);
    ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
    GateClock gate;
    platform::ScopedService<platform::Clock> useGate(gate);

    WmaAudioStop(30, -10000);
    EXPECT_FALSE(gate.TimedOut()) << "the caller waited in the fade's first step";
    gate.Open();
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
    EXPECT_EQ(gate.Sleeps(), 31) << "the whole fade ran before the next command";
}

TEST_F(VeskwmaTest, VolumeIsStoredClamped) {
    const struct {
        int set;
        int stored;
    } cases[] = {{500, 0}, {-20000, -10000}, {-1234, -1234}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(WmaAudioSetVolume(c.set), 1);
        int volume = 1;
        ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
        EXPECT_EQ(volume, c.stored) << c.set;
    }
    EXPECT_EQ(WmaAudioGetVolume(nullptr), 0);
    int minimum = 0;
    int maximum = -1;
    EXPECT_EQ(WmaAudioGetMinMaxVolume(&minimum, &maximum), 1);
    EXPECT_EQ(minimum, -10000);
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(WmaAudioGetMinMaxVolume(nullptr, &maximum), 0);
    // A play applies the stored volume.
    WmaAudioSetVolume(-1500);
    ASSERT_EQ(WmaAudioPlay(Tone("tone.wma", 300, 0.5).c_str(), 0), 1);
    int graph = 0;
    Player().Control().GetGraphVolume(&graph);
    EXPECT_EQ(graph, -1500);
}

TEST_F(VeskwmaTest, PauseAndResumeAnswerOnlyFromTheRightState) {
    ASSERT_EQ(WmaAudioPlay(Tone("tone.wma", 1000, 0.5).c_str(), 1), 1);
    EXPECT_EQ(WmaAudioResume(), 0) << "resume while playing";
    EXPECT_EQ(WmaAudioPause(), 1);
    EXPECT_EQ(WmaAudioIsPausing(), 1);
    EXPECT_EQ(WmaAudioIsPlaying(), 1) << "paused still counts as streaming";
    EXPECT_EQ(WmaAudioPause(), 0) << "pause while paused";
    EXPECT_EQ(PullPeak(2205), 0);
    EXPECT_EQ(WmaAudioResume(), 1);
    EXPECT_EQ(WmaAudioIsPausing(), 0);
    EXPECT_GT(PullPeak(2205), 10000);
}

TEST_F(VeskwmaTest, ATrackLongerThanTheVoiceIsRefilledWithoutAGapAndStopsWhilePaused) {
    // The stream voice holds two seconds: past three, the decoding thread has
    // woken to refill it from the file while it played. A gap shows as a run
    // of quiet frames; the tone is quiet only at its zero crossings. The mix
    // here pulls far faster than a sound card would, so before each pull it
    // waits for the decoding thread to refill the half played down, however
    // long a loaded machine makes that; the bound on each wait only keeps a
    // thread that never refills from hanging the test.
    ASSERT_EQ(WmaAudioPlay(Tone("long.wma", 5000, 0.5).c_str(), 0), 1);
    // One second of 16-bit stereo: half the voice.
    const std::size_t halfVoice = platform::audio::kMixRate * 4;
    std::vector<int16_t> out(1024 * 2);
    size_t quietRun = 0;
    size_t longestQuietRun = 0;
    for (int i = 0; i < 2000 && Position() <= 3 * kMediaTimePerSecond; ++i) {
        for (int waits = 0; waits < 30000 && Player().Control().QueuedBytes() <= halfVoice;
             ++waits) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        output_.Pull(out.data(), 1024);
        for (size_t f = 0; f < out.size(); f += 2) {
            quietRun = std::abs(int{out[f]}) < 1000 ? quietRun + 1 : 0;
            longestQuietRun = std::max(longestQuietRun, quietRun);
        }
    }
    EXPECT_GT(Position(), 3 * kMediaTimePerSecond);
    EXPECT_LE(longestQuietRun, 2u) << "a gap in the sound";
    // Paused, nothing plays the voice down to wake the thread; a stop still
    // ends it at once.
    ASSERT_EQ(WmaAudioPause(), 1);
    EXPECT_EQ(PullPeak(2205), 0);
    WmaAudioStop(0, -10000);
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
}

TEST_F(VeskwmaTest, FailedPlaysAnswer0AndStopWithoutFade) {
    AttachReport();
    const std::string name = Tone("tone.wma", 1000, 0.5);
    fixtures::WriteText(scratch_ / "text.wma", "not music");
    const std::string text = (scratch_ / "text.wma").string();
    const struct {
        const char* name;
        const char* line;
        // A null name stops the music playing at once; a failed file has
        // stopped it already, so nothing is faded.
        std::vector<int> levels;
    } cases[] = {
        {nullptr, nullptr, {-10000}},
        {"missing.wma",
         "\x83t\x83@\x83"
         "C\x83\x8b(missing.wma)",
         {}},
        {text.c_str(), "\x83\x8c\x83\x93\x83_\x81[\x8e\xb8\x94s", {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WmaAudioPlay(name.c_str(), 1), 1);
        clock_.levels.clear();
        EXPECT_EQ(WmaAudioPlay(c.name, 0), 0);
        EXPECT_EQ(WmaAudioIsPlaying(), 0);
        EXPECT_EQ(clock_.levels, c.levels);
        if (c.line != nullptr) {
            EXPECT_NE(Reported().find(c.line), std::string::npos) << c.name;
        }
    }
    EXPECT_NE(Reported().find("VESKWMA:ErrorCode:No such file or directory(0xfffffffe)\r\n"),
              std::string::npos);
}

// Sets the play duration (100 ns units) in the file properties of an ASF
// file's bytes; false when they hold none.
bool SetPlayDuration(std::string* bytes, std::uint64_t duration) {
    static const char kFileProperties[] =
        "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11"
        "\x8E\xE4\x00\xC0\x0C\x20\x53\x65";
    const std::size_t at = bytes->find(std::string(kFileProperties, 16));
    // GUID, object size, file id, file size, creation date, packet count.
    const std::size_t field = at + 16 + 8 + 16 + 8 + 8 + 8;
    if (at == std::string::npos || field + 8 > bytes->size()) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        (*bytes)[field + i] = static_cast<char>(duration >> (8 * i));
    }
    return true;
}

TEST_F(VeskwmaTest, AHugeOrUnreadableLengthPlaysTheWholeFileToItsEnd) {
    AttachReport();
    const std::string name = Tone("tone.wma", 600, 0.5);
    const std::string bytes = fixtures::ReadText(scratch_ / "tone.wma");
    const struct {
        std::uint64_t duration;
        // Past half the range of media time the length counts as unreadable.
        bool readable;
    } cases[] = {{std::uint64_t{1} << 60, true}, {std::uint64_t{INT64_MAX}, false}};
    for (const auto& c : cases) {
        std::string patched = bytes;
        ASSERT_TRUE(SetPlayDuration(&patched, c.duration));
        fixtures::WriteText(scratch_ / "tone.wma", patched);
        ASSERT_EQ(WmaAudioPlay(name.c_str(), 0), 1) << c.duration;
        const std::int64_t stop = Player().Control().GetStopPosition();
        if (c.readable) {
            EXPECT_GT(stop, std::int64_t{1} << 59) << c.duration;
        } else {
            EXPECT_EQ(stop, INT64_MAX) << c.duration;
        }
        int loudest = 0;
        EXPECT_TRUE(PlayUntil([&] {
            loudest = std::max(loudest, lastPeak_);
            return WmaAudioIsPlaying() == 0;
        })) << c.duration;
        EXPECT_GT(loudest, 15000) << c.duration;
    }
    EXPECT_NE(Reported().find(veskwma::TextOf(veskwma::Text::kDurationFailed)), std::string::npos);
}

TEST_F(VeskwmaTest, ARepeatThatCannotStartAgainEndsTheStreaming) {
    ASSERT_EQ(WmaAudioPlay(Tone("tone.wma", 300, 0.5).c_str(), 1), 1);
    Player().Control().FailStartsForTesting();
    EXPECT_TRUE(PlayUntil([] { return WmaAudioIsPlaying() == 0; }));
    EXPECT_EQ(Player().Control().GetState(), veskwma::kStateNone);
}

TEST_F(VeskwmaTest, ThePositionIsWrittenToTheCaller) {
    ASSERT_EQ(WmaAudioPlay(Tone("tone.wma", 1000, 0.5).c_str(), 0), 1);
    EXPECT_EQ(WmaAudioGetCurrentPositionTime(nullptr), 0);
    const std::int64_t first = Position();
    EXPECT_LT(first, 20 * kMs);
    PullPeak(11025);
    EXPECT_NEAR(static_cast<double>(Position()), static_cast<double>(first + 500 * kMs), 5 * kMs);
    WmaAudioStop(0, -10000);
    std::int64_t kept = 77;
    EXPECT_EQ(WmaAudioGetCurrentPositionTime(&kept), 0) << "not streaming";
    EXPECT_EQ(kept, 77);
}

TEST_F(VeskwmaTest, AbortsStopTheTrackAndErrorsWithoutRepeatEndIt) {
    const std::string name = Tone("tone.wma", 1000, 0.5);
    for (const int event : {veskwma::kEventUserAbort, veskwma::kEventErrorAbort}) {
        ASSERT_EQ(WmaAudioPlay(name.c_str(), 0), 1);
        Player().Control().PostEvent(event);
        WmaAudioIsPlaying();
        // Stopped: the worker's next look finds no repeat and lets it go.
        EXPECT_EQ(WmaAudioIsPlaying(), 0) << event;
    }
}

TEST_F(VeskwmaTest, AfterTerminateCommandsFailUntilOpen) {
    AttachReport();
    ASSERT_EQ(WmaAudioPlay(Tone("tone.wma", 1000, 0.5).c_str(), 1), 1);
    WmaAudioTerminate();
    EXPECT_EQ(Player().GetWindow(), 0u);
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
    EXPECT_EQ(Player().GetStatus(), veskwma::kStatusFailed);
    EXPECT_NE(Reported().find(veskwma::TextOf(veskwma::Text::kThreadInactive)), std::string::npos);
    EXPECT_EQ(PullPeak(2205), 0) << "the music stopped with the worker";
    ASSERT_EQ(WmaAudioOpen(), 1);
    EXPECT_EQ(WmaAudioPlay(Tone("tone.wma", 1000, 0.5).c_str(), 1), 1);
}

TEST_F(VeskwmaTest, OpenWithAWorkerRunningStopsItFirst) {
    ASSERT_EQ(WmaAudioPlay(Tone("tone.wma", 1000, 0.5).c_str(), 1), 1);
    ASSERT_EQ(WmaAudioOpen(), 1);
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
    EXPECT_EQ(PullPeak(2205), 0);
    EXPECT_EQ(WmaAudioPlay(Tone("tone.wma", 1000, 0.5).c_str(), 1), 1);
    EXPECT_GT(PullPeak(2205), 10000);
}

// An audio output that cannot be opened.
class NoOutput : public platform::IAudioOutput {
public:
    bool Open() override { return false; }
};

TEST_F(VeskwmaTest, WithoutAnAudioOutputNothingInitialisesOrPlays) {
    AttachReport();
    const std::string name = Tone("tone.wma", 300, 0.5);
    NoOutput none;
    platform::ScopedService<platform::IAudioOutput> useNone{none};
    WmaAudioTerminate();
    EXPECT_EQ(WmaAudioInitialize(kWindow), 0);
    EXPECT_EQ(Player().GetWindow(), 0u) << "the window is kept only on success";
    ASSERT_EQ(WmaAudioOpen(), 1);
    EXPECT_EQ(WmaAudioPlay(name.c_str(), 1), 0);
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
    EXPECT_NE(Reported().find(veskwma::TextOf(veskwma::Text::kSoundOutputFailed)),
              std::string::npos);
}

TEST(VeskwmaExports, VersionAndTheCallsThatNeedNoWorker) {
    EXPECT_EQ(WmaAudioGetVersion(), 1000);
    EXPECT_EQ(WmaAudioInitialize(0), 0);
    EXPECT_EQ(WmaAudioInitReport(-1), -1);
    EXPECT_EQ(WmaAudioIsPlaying(), 0);
}

}  // namespace
