// The movie library through its exports: tiny MPEG movies played modally in
// a real window on the dummy drivers, time driven by a fake clock whose
// sleeps pull the mixer as a sound device would. Frames are read back from
// the renderer and compared with a tolerance (the codec is lossy).

#include "Library/VeskMPEG/VeskMPEG.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Library/VeskMPEG/mpeg_player.h"
#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/movie/media_decoder.h"
#include "platform/service.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/mpeg/mpeg_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using namespace platform;

// Channels off the 5-5-5 steps: a 5-5-5 pass on the way would be 6 off.
constexpr std::uint32_t kRed = 0xD82727, kGreen = 0x27D827, kBlue = 0x2727D8;
// The host's picture under the video: 5-5-5 grey.
constexpr std::uint16_t kGrey555 = 0x4210;
constexpr std::uint32_t kGrey = 0x848484;
// Per channel, of 255: what the codec's fine quantiser changes in a flat
// frame.
constexpr int kTolerance = 4;

// A clock whose sleeps pull the mixer for as long as they last, as the
// sound device does meanwhile; the tests' own steps do the same.
class SoundClock : public FakeClock {
public:
    explicit SoundClock(PulledAudioOutput& output) : FakeClock(10000), output_(output) {}
    void SleepMs(uint32_t ms) override { Tick(ms); }
    void Tick(uint32_t ms) {
        Advance(ms);
        const std::size_t frames = std::size_t{ms} * audio::kMixRate / 1000;
        std::vector<std::int16_t> out(frames * 2);
        output_.Pull(out.data(), frames);
        pulled.insert(pulled.end(), out.begin(), out.end());
    }
    // Every sample pulled, stereo interleaved.
    std::vector<std::int16_t> pulled;

private:
    PulledAudioOutput& output_;
};

// The host's window procedure and loop function call into the test.
std::function<LRESULT(std::uint32_t, WPARAM, LPARAM)> g_onMessage;
std::function<void()> g_onLoop;

LRESULT HostProc(Hwnd window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (g_onMessage) {
        return g_onMessage(message, wParam, lParam);
    }
    return sys::DefWindowProc(window, message, wParam, lParam);
}

void HostLoop() {
    g_onLoop();
}

// 600 ms: a fifth of a second each of red, green and blue at 25 frames a
// second, with a tone when asked.
fixtures::MpegSpec ThreeColours(bool sound = true) {
    fixtures::MpegSpec spec;
    spec.withSound = sound;
    for (const std::uint32_t colour : {kRed, kGreen, kBlue}) {
        spec.colors.insert(spec.colors.end(), 5, colour);
    }
    return spec;
}

int PeakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(int{samples[i]}));
    }
    return peak;
}

class MpegPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WndClass wc{};
        wc.proc = HostProc;
        wc.className = "MpegHost";
        ASSERT_TRUE(sys::RegisterClass(wc));
        MakeHost(1024, 768);
        file_ = scratch_ / "MOVIE" / "CLIP.MPG";
        std::filesystem::create_directories(file_.parent_path());
        ASSERT_TRUE(fixtures::WriteMpeg(file_, ThreeColours()));
        g_onLoop = [this] { Round(); };
        g_onMessage = [this](std::uint32_t message, WPARAM wParam, LPARAM lParam) {
            if (message == veskmpeg::kNotifyMessage) {
                ++notifications_;
                MPEGMovieCheckFinish();
                return LRESULT{0};
            }
            return sys::DefWindowProc(host_, message, wParam, lParam);
        };
    }
    void TearDown() override {
        MPEGMovieSetKeldMsgLoop(nullptr);
        MPEGMovieSetSoundVolume(0);
        g_onLoop = nullptr;
        g_onMessage = nullptr;
        sys::Shutdown();
    }

    void MakeHost(int width, int height) {
        if (host_ != 0) {
            sys::DestroyWindow(host_);
        }
        host_ =
            sys::CreateWindowEx(0, "MpegHost", "Host", WS_VISIBLE, 0, 0, width, height, 0, 0, 0, 0);
        ASSERT_NE(host_, 0u);
        std::vector<std::uint16_t> grey(static_cast<std::size_t>(width) * height, kGrey555);
        ASSERT_TRUE(sys::PresentPicture(
            host_, {reinterpret_cast<const std::uint8_t*>(grey.data()), width * 2, width, height},
            {0, 0, width, height}));
    }

    // What the game's loop function does each round, as time goes by: 10 ms
    // pass and are played, and the window's messages are dispatched.
    void Round() {
        clock_.Tick(10);
        PumpHost();
    }
    static void PumpHost() {
        Msg msg;
        while (sys::PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            sys::DispatchMessage(&msg);
        }
    }

    void Play(bool abortable = false, bool sound = true) {
        MPEGMoviePlay(host_, file_.c_str(), abortable ? 1 : 0, sound ? 1 : 0);
    }

    // The colour shown at (x, y), as 0xRRGGBB.
    std::uint32_t Shown(int x, int y) {
        std::uint32_t pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        EXPECT_EQ(
            SDL_RenderReadPixels(sys::GetRenderer(host_), &one, SDL_PIXELFORMAT_RGB888, &pixel, 4),
            0)
            << SDL_GetError();
        return pixel & 0xFFFFFF;
    }
    static bool Near(std::uint32_t shown, std::uint32_t expected) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>((shown >> shift) & 0xFF) -
                         static_cast<int>((expected >> shift) & 0xFF)) > kTolerance) {
                return false;
            }
        }
        return true;
    }
    int FramesShown() const {
        const veskmpeg::CMovieGraph* graph = veskmpeg::Player().GetGraph();
        return graph == nullptr ? -1 : graph->GetFramesShown();
    }

    fixtures::ScratchFolder scratch_;
    PulledAudioOutput output_;
    ScopedService<IAudioOutput> useOutput_{output_};
    SoundClock clock_{output_};
    ScopedService<Clock> useClock_{clock_};
    Hwnd host_ = 0;
    std::filesystem::path file_;
    int notifications_ = 0;
};

TEST_F(MpegPlayerTest, VersionAndStoredVolume) {
    EXPECT_EQ(MPEGMovieGetVersion(), 1000);
    struct Case {
        int set;
        int stored;
    };
    for (const Case& c : {Case{100, 0}, Case{-20000, -10000}, Case{-1234, -1234}, Case{0, 0},
                          Case{-10000, -10000}, Case{-10001, -10000}}) {
        MPEGMovieSetSoundVolume(c.set);
        EXPECT_EQ(MPEGMovieGetSoundVolume(), c.stored) << c.set;
    }
}

TEST_F(MpegPlayerTest, FilesThatCannotBeRenderedReturnAtOnce) {
    const std::filesystem::path text = scratch_ / "notes.mpg";
    fixtures::WriteText(text, std::string(4096, 'x'));
    const std::string tooLong(300, 'a');
    const std::string missing = (scratch_ / "none.mpg").string();
    struct Case {
        const char* what;
        const char* name;
        bool noWindow;
    };
    for (const Case& c :
         {Case{"missing", missing.c_str(), false}, Case{"not a movie", text.c_str(), false},
          Case{"empty name", "", false}, Case{"no name", nullptr, false},
          Case{"too long", tooLong.c_str(), false}, Case{"no host window", file_.c_str(), true}}) {
        bool looped = false;
        MPEGMovieSetKeldMsgLoop(HostLoop);
        g_onLoop = [&] { looped = true; };
        const std::uint32_t before = clock_.NowMs();
        MPEGMoviePlay(c.noWindow ? 0 : host_, c.name, 1, 1);
        EXPECT_FALSE(looped) << c.what;
        EXPECT_EQ(MPEGMovieIsPlaying(), 0) << c.what;
        EXPECT_EQ(clock_.NowMs(), before) << c.what << ": no wait";
    }
}

TEST_F(MpegPlayerTest, NamesAreFoundWithBackslashesAndAnyCase) {
    // A code page 950 name is found under its UTF-8 spelling on disk: 許
    // (0xB3 0x5C, whose second byte is a backslash) is "\xE8\xA8\xB1".
    const std::filesystem::path big5 = scratch_ / "\xE8\xA8\xB1" / "Clip.mpg";
    std::filesystem::create_directories(big5.parent_path());
    std::filesystem::copy_file(file_, big5);
    const std::string names[] = {
        (scratch_.path() / "movie").string() + "\\clip.mpg",  // MOVIE/CLIP.MPG on disk
        scratch_.path().string() + "\\\xB3\x5C\\CLIP.MPG",
    };
    for (const std::string& name : names) {
        MPEGMovieSetKeldMsgLoop(HostLoop);
        int rounds = 0;
        g_onLoop = [&] {
            ++rounds;
            MPEGMovieExit();
        };
        MPEGMoviePlay(host_, name.c_str(), 0, 0);
        EXPECT_EQ(rounds, 1) << name;
    }
}

// The colours in turn as the sound plays them, the end told once, and the
// window procedure's MPEGMovieCheckFinish ending the play.
TEST_F(MpegPlayerTest, FramesFollowTheSoundAndTheEndIsToldOnce) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    std::vector<std::uint32_t> seen;
    // How much sound had been played when each colour showed first.
    std::vector<std::size_t> playedMs;
    g_onLoop = [&] {
        const std::uint32_t colour = Shown(512, 384);
        if (seen.empty() || seen.back() != colour) {
            seen.push_back(colour);
            playedMs.push_back(clock_.pulled.size() / 2 * 1000 / audio::kMixRate);
        }
        Round();
    };
    Play();
    ASSERT_EQ(playedMs.size(), 3u);
    // Green is due 200 ms in, blue 400 ms: each shows within a round of
    // its sound (a round pulls 220 frames, a little under 10 ms).
    EXPECT_NEAR(static_cast<double>(playedMs[1]), 200.0, 12.0);
    EXPECT_NEAR(static_cast<double>(playedMs[2]), 400.0, 12.0);
    EXPECT_EQ(MPEGMovieIsPlaying(), 0);
    EXPECT_EQ(notifications_, 1);
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(seen);
    EXPECT_TRUE(Near(seen[0], kRed)) << std::hex << seen[0];
    EXPECT_TRUE(Near(seen[1], kGreen)) << std::hex << seen[1];
    EXPECT_TRUE(Near(seen[2], kBlue)) << std::hex << seen[2];
    EXPECT_TRUE(Near(Shown(512, 384), kGrey)) << "the video is gone after the play";
}

// A host that goes on after the end's notice (its window procedure leaves the
// play running) hears of the end once, however many rounds follow.
TEST_F(MpegPlayerTest, AHostThatGoesOnHearsOfTheEndOnce) {
    g_onMessage = [this](std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        if (message == veskmpeg::kNotifyMessage) {
            ++notifications_;
            return LRESULT{0};
        }
        return sys::DefWindowProc(host_, message, wParam, lParam);
    };
    MPEGMovieSetKeldMsgLoop(HostLoop);
    int rounds = 0;
    int roundsAfter = 0;
    g_onLoop = [&] {
        Round();
        if ((notifications_ > 0 && ++roundsAfter == 50) || ++rounds == 1000) {
            MPEGMovieExit();
        }
    };
    Play();
    EXPECT_EQ(roundsAfter, 50);
    EXPECT_EQ(notifications_, 1);
}

// The sound starts silent for 100 ms; the pictures and the host's loop do
// not wait for it.
TEST_F(MpegPlayerTest, PicturesRunDuringTheSilentStart) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    const std::uint32_t start = clock_.NowMs();
    int roundsInSilence = 0;
    int shownInSilence = 0;
    g_onLoop = [&] {
        if (clock_.NowMs() - start < 100) {
            ++roundsInSilence;
            shownInSilence = FramesShown();
        }
        Round();
    };
    Play();
    EXPECT_EQ(roundsInSilence, 10) << "a round each 10 ms from the start";
    EXPECT_GE(shownInSilence, 2) << "the frames of 0 and 40 ms at least";
    EXPECT_EQ(notifications_, 1);
}

TEST_F(MpegPlayerTest, FramesWaitForTheSoundToBePlayed) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    int rounds = 0;
    int shownBefore = -1;
    int shownStalled = -1;
    g_onLoop = [&] {
        ++rounds;
        if (rounds == 1) {
            shownBefore = FramesShown();
        }
        // Time passes but the sound device takes nothing for 30 rounds.
        if (rounds <= 30) {
            clock_.Advance(10);
            shownStalled = FramesShown();
            return;
        }
        Round();
    };
    Play();
    EXPECT_EQ(shownStalled, shownBefore) << "no frame while no sound was played";
    EXPECT_EQ(notifications_, 1);
    EXPECT_GT(rounds, 70) << "the whole movie played after the stall";
}

TEST_F(MpegPlayerTest, MoviesWithoutSoundPlayOnTheClock) {
    ASSERT_TRUE(fixtures::WriteMpeg(file_, ThreeColours(false)));
    MPEGMovieSetKeldMsgLoop(HostLoop);
    MPEGMovieSetSoundVolume(-300);
    std::vector<std::uint32_t> seen;
    g_onLoop = [&] {
        const std::uint32_t colour = Shown(512, 384);
        if (seen.empty() || seen.back() != colour) {
            seen.push_back(colour);
        }
        clock_.Advance(10);
        PumpHost();
    };
    const std::uint32_t start = clock_.NowMs();
    Play();
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(seen);
    EXPECT_TRUE(Near(seen[0], kRed)) << std::hex << seen[0];
    EXPECT_TRUE(Near(seen[2], kBlue)) << std::hex << seen[2];
    EXPECT_GE(clock_.NowMs() - start, 600u);
    EXPECT_EQ(notifications_, 1);
    EXPECT_EQ(MPEGMovieGetSoundVolume(), -10000)
        << "a movie whose volume cannot be set leaves the volume silent";
}

// A time stamp an hour ahead holds the frame before it ten seconds at most;
// the frames after it follow at their own pace.
TEST_F(MpegPlayerTest, DamagedTimeStampsHoldAFrameTenSecondsAtMost) {
    fixtures::MpegSpec spec = ThreeColours(false);
    spec.jumpAfter = 4;
    spec.jumpSeconds = 3600;
    ASSERT_TRUE(fixtures::WriteMpeg(file_, spec));
    MPEGMovieSetKeldMsgLoop(HostLoop);
    int rounds = 0;
    g_onLoop = [&] {
        clock_.Advance(10);
        PumpHost();
        if (++rounds == 3000) {
            MPEGMovieExit();
        }
    };
    const std::uint32_t start = clock_.NowMs();
    Play();
    EXPECT_EQ(notifications_, 1) << "played to its end";
    // 200 ms of red, ten seconds' hold of the last red, 400 ms of green and
    // blue.
    EXPECT_GE(clock_.NowMs() - start, 10'500u);
    EXPECT_LT(clock_.NowMs() - start, 10'800u);
}

TEST_F(MpegPlayerTest, LibraryPumpWaitsForFramesAndTheWindowProcedureEndsThePlay) {
    const std::uint32_t start = clock_.NowMs();
    Play();
    EXPECT_EQ(MPEGMovieIsPlaying(), 0);
    EXPECT_EQ(notifications_, 1);
    // 600 ms of frames and a little more sound (whole mp2 frames), the
    // first 100 ms during the sound's silent start; the pump waits no
    // longer than the movie needs.
    EXPECT_GE(clock_.NowMs() - start, 600u);
    EXPECT_LT(clock_.NowMs() - start, 800u);
}

TEST_F(MpegPlayerTest, QuitTakenByTheLibraryIsQueuedAgain) {
    bool posted = false;
    g_onMessage = [&](std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT && !posted) {
            posted = true;
            sys::PostQuitMessage(7);
        }
        return sys::DefWindowProc(host_, message, wParam, lParam);
    };
    sys::InvalidateRect(host_, nullptr, false);
    Play();
    EXPECT_TRUE(posted);
    EXPECT_EQ(MPEGMovieIsPlaying(), 0);
    Msg msg;
    ASSERT_TRUE(sys::PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// The host's window procedure runs while the play starts (the window is
// shown and painted) and may end it there; the start goes no further.
TEST_F(MpegPlayerTest, EndingFromThePaintDuringTheStartTouchesNothingAfter) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    bool looped = false;
    g_onLoop = [&] { looped = true; };
    int paints = 0;
    g_onMessage = [&](std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT && paints++ == 0) {
            MPEGMovieExit();
        }
        return sys::DefWindowProc(host_, message, wParam, lParam);
    };
    sys::InvalidateRect(host_, nullptr, false);
    Play();
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(looped);
    EXPECT_EQ(MPEGMovieIsPlaying(), 0);
    EXPECT_EQ(veskmpeg::Player().GetGraph(), nullptr);
    EXPECT_TRUE(Near(Shown(512, 384), kGrey)) << "nothing is left over the host's picture";
}

// The plays run in turn: a request that a play ignored, or one made between
// plays, is dropped when the next play starts.
TEST_F(MpegPlayerTest, AbortIsHonouredOnlyByAnAbortablePlay) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    enum class Request { kNone, kBefore, kDuring };
    struct Case {
        const char* what;
        Request request;
        bool abortable;
        bool ends;
    };
    for (const Case& c : {Case{"not abortable", Request::kDuring, false, false},
                          Case{"the ignored request is gone", Request::kNone, true, false},
                          Case{"request between plays", Request::kBefore, true, false},
                          Case{"abortable", Request::kDuring, true, true}}) {
        int rounds = 0;
        std::uint32_t abortedAt = 0;
        g_onLoop = [&] {
            if (++rounds == 3 && c.request == Request::kDuring) {
                MPEGMovieAbort();
                abortedAt = clock_.NowMs();
            }
            Round();
        };
        if (c.request == Request::kBefore) {
            MPEGMovieAbort();
        }
        notifications_ = 0;
        Play(c.abortable);
        EXPECT_EQ(MPEGMovieIsPlaying(), 0) << c.what;
        if (c.ends) {
            EXPECT_EQ(rounds, 3) << c.what << ": no round after the abort";
            EXPECT_EQ(clock_.NowMs() - abortedAt, 510u) << c.what << ": a round and the hold";
            const std::size_t hold = 500 * audio::kMixRate / 1000 * 2;
            EXPECT_EQ(PeakOf(clock_.pulled, clock_.pulled.size() - hold, clock_.pulled.size()), 0)
                << c.what << ": paused for the hold";
            EXPECT_EQ(notifications_, 0) << c.what;
        } else {
            EXPECT_GT(rounds, 40) << c.what << ": played to its end";
            EXPECT_EQ(notifications_, 1) << c.what;
        }
    }
}

struct SoundCase {
    const char* what;
    bool soundFlag;
    int volume;
    // Peak of the tone after the silent start, of its peak at full volume.
    double share;
};

class MpegSoundTest : public MpegPlayerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MpegSoundTest, SilentStartThenTheStoredVolume) {
    const SoundCase& c = GetParam();
    MPEGMovieSetSoundVolume(c.volume);
    MPEGMovieSetKeldMsgLoop(HostLoop);
    g_onLoop = [&] {
        Round();
        // Changes while playing wait for the next play.
        MPEGMovieSetSoundVolume(0);
    };
    Play(false, c.soundFlag);
    // The first 100 ms are the first ten rounds (a round pulls a little
    // under 10 ms).
    const std::size_t start = 10 * (10 * audio::kMixRate / 1000) * 2;
    EXPECT_EQ(PeakOf(clock_.pulled, 0, start), 0) << c.what << ": the first 100 ms";
    const int peak = PeakOf(clock_.pulled, start, clock_.pulled.size());
    const int full = 8000;
    EXPECT_NEAR(peak, c.share * full, 0.12 * full) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Volumes, MpegSoundTest,
                         ::testing::Values(SoundCase{"full", true, 0, 1.0},
                                           SoundCase{"minus 6 dB", true, -600, 0.501},
                                           SoundCase{"flag off", false, 0, 0.0},
                                           SoundCase{"silent volume", true, -10000, 0.0}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(MpegPlayerTest, TwoPausesPauseOnce) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    int rounds = 0;
    int framesPaused = 0;
    int framesLater = 0;
    std::size_t pausedFrom = 0, pausedTo = 0;
    g_onLoop = [&] {
        ++rounds;
        if (rounds == 2) {
            MPEGMoviePause();
            MPEGMoviePause();
            framesPaused = FramesShown();
            pausedFrom = clock_.pulled.size();
        }
        if (rounds == 30) {
            framesLater = FramesShown();
            pausedTo = clock_.pulled.size();
            MPEGMovieReStart();
            MPEGMovieReStart();
        }
        Round();
    };
    Play();
    EXPECT_EQ(framesLater, framesPaused) << "no frame while paused";
    EXPECT_EQ(PeakOf(clock_.pulled, pausedFrom, pausedTo), 0) << "no sound while paused";
    EXPECT_EQ(notifications_, 1) << "one restart ran it to its end";
    EXPECT_GT(rounds, 70);
}

TEST(MpegCentring, VideoIsCentredInTheClientArea) {
    struct Case {
        int width, height, left, top;
    };
    for (const Case& c : {Case{1024, 768, 192, 144}, Case{320, 240, -160, -120},
                          Case{640, 480, 0, 0}, Case{641, 483, 0, 1}}) {
        const platform::Rect r = veskmpeg::CentredVideo(c.width, c.height);
        EXPECT_EQ(r.left, c.left) << c.width;
        EXPECT_EQ(r.top, c.top) << c.height;
        EXPECT_EQ(r.right - r.left, 640);
        EXPECT_EQ(r.bottom - r.top, 480);
    }
}

TEST_F(MpegPlayerTest, VideoSitsCentredOverTheHostsPicture) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> inside, outside;
    };
    const Case cases[] = {
        {1024,
         768,
         {{192, 144}, {831, 623}, {512, 384}},
         {{191, 144}, {192, 143}, {832, 623}, {831, 624}}},
        {320, 240, {{0, 0}, {319, 239}}, {}},
    };
    MPEGMovieSetKeldMsgLoop(HostLoop);
    for (const Case& c : cases) {
        MakeHost(c.width, c.height);
        g_onLoop = [&] {
            for (const auto& [x, y] : c.inside) {
                EXPECT_TRUE(Near(Shown(x, y), kRed)) << c.width << ": " << x << "," << y;
            }
            for (const auto& [x, y] : c.outside) {
                EXPECT_TRUE(Near(Shown(x, y), kGrey)) << c.width << ": " << x << "," << y;
            }
            MPEGMovieExit();
        };
        Play();
    }
}

// Every present of the host draws the video over its picture; the host's
// paint and activation present it again, other messages do not.
TEST_F(MpegPlayerTest, OwnerPaintAndActivationPresentTheVideoAgain) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    std::vector<std::uint16_t> black(1024 * 768, 0);
    const sys::PictureRows blackRows{reinterpret_cast<const std::uint8_t*>(black.data()), 2048,
                                     1024, 768};
    struct Case {
        const char* what;
        std::uint32_t message;
        bool presents;
    };
    for (const Case& c :
         {Case{"paint", WM_PAINT, true}, Case{"activate", WM_ACTIVATE, true},
          Case{"activate app", WM_ACTIVATEAPP, true}, Case{"mouse move", WM_MOUSEMOVE, false}}) {
        MakeHost(1024, 768);
        g_onLoop = [&] {
            sys::PresentPicture(host_, blackRows, {0, 0, 1024, 768});
            EXPECT_TRUE(Near(Shown(512, 384), kRed)) << "the host's own present";
            // A new picture, not yet presented.
            std::vector<std::uint16_t> white(1024 * 768, 0x7FFF);
            sys::UploadPicture(
                host_, {reinterpret_cast<const std::uint8_t*>(white.data()), 2048, 1024, 768},
                {0, 0, 1024, 768});
            MPEGMovieNotifyOwnerMessage(host_, c.message, 0, 0);
            EXPECT_EQ(Shown(0, 0), c.presents ? 0xFFFFFFu : 0u) << c.what;
            EXPECT_TRUE(Near(Shown(512, 384), kRed)) << c.what;
            MPEGMovieExit();
        };
        Play();
    }
}

// A play started from the loop function of a running one is refused and
// the running one goes on to its end.
TEST_F(MpegPlayerTest, PlayWhilePlayingLeavesTheRunningPlayAlone) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    int rounds = 0;
    int nested = 0;
    g_onLoop = [&] {
        if (++rounds == 2) {
            Play();
            nested = rounds;
            EXPECT_EQ(MPEGMovieIsPlaying(), 1);
        }
        Round();
    };
    Play();
    EXPECT_EQ(nested, 2) << "the second play returned at once";
    EXPECT_EQ(notifications_, 1);
    EXPECT_GT(rounds, 10);
    EXPECT_EQ(MPEGMovieIsPlaying(), 0);
}

// MPEGMovieExit from the loop function and MPEGMovieCheckFinish from the
// window procedure end the play; the sanitizers see nothing of the graph
// touched after.
TEST_F(MpegPlayerTest, EndingFromTheHostTouchesNothingAfter) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    struct Case {
        const char* what;
        std::function<void()> round;
    };
    int rounds = 0;
    const Case cases[] = {
        {"exit from the loop",
         [&] {
             clock_.Tick(10);
             if (++rounds == 5) {
                 MPEGMovieExit();
             }
         }},
        {"finish from the window procedure",
         [&] {
             ++rounds;
             Round();
         }},
    };
    for (const Case& c : cases) {
        rounds = 0;
        g_onLoop = c.round;
        Play();
        EXPECT_EQ(MPEGMovieIsPlaying(), 0) << c.what;
        EXPECT_EQ(veskmpeg::Player().GetGraph(), nullptr) << c.what;
        // Nothing is left over the host's picture.
        EXPECT_TRUE(Near(Shown(512, 384), kGrey)) << c.what;
    }
}

// Damaged files that can be opened play what can be read and end as a whole
// one does, told once, even when the play cannot be aborted.
TEST_F(MpegPlayerTest, DamagedFilesEndOnce) {
    std::string whole;
    {
        std::ifstream in(file_, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(whole.size(), 8000u);
    std::string garbled = whole;
    std::uint32_t seed = 12345;
    for (std::size_t i = garbled.size() / 3; i < garbled.size() / 2; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbled[i] = static_cast<char>(seed >> 24);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    MPEGMovieSetKeldMsgLoop(HostLoop);
    for (const Case& c : {Case{"garbage over the middle", garbled},
                          Case{"cut mid-packet", whole.substr(0, whole.size() / 2 + 1001)}}) {
        fixtures::WriteText(file_, c.bytes);
        int rounds = 0;
        g_onLoop = [&] {
            Round();
            if (++rounds == 1000) {
                MPEGMovieExit();
            }
        };
        notifications_ = 0;
        Play();
        EXPECT_EQ(MPEGMovieIsPlaying(), 0) << c.what;
        EXPECT_EQ(notifications_, 1) << c.what;
        EXPECT_LT(rounds, 1000) << c.what;
    }
}

// The events the window procedure's MPEGMovieCheckFinish takes: the end of
// the stream and a stream stopped by an error end the play (else a movie
// that cannot be aborted would play on forever); others are dropped.
TEST_F(MpegPlayerTest, CheckFinishEndsOnTheEndAndOnAnError) {
    MPEGMovieSetKeldMsgLoop(HostLoop);
    struct Case {
        const char* what;
        int code;
        bool ends;
    };
    for (const Case& c :
         {Case{"complete", veskmpeg::kEventComplete, true},
          Case{"error", veskmpeg::kEventErrorAbort, true}, Case{"repaint", 5, false}}) {
        int rounds = 0;
        g_onLoop = [&] {
            if (++rounds == 3) {
                veskmpeg::Player().GetGraph()->Notify(c.code);
            }
            Round();
        };
        notifications_ = 0;
        Play();
        EXPECT_EQ(MPEGMovieIsPlaying(), 0) << c.what;
        if (c.ends) {
            EXPECT_EQ(rounds, 3) << c.what;
            EXPECT_EQ(notifications_, 1) << c.what;
        } else {
            EXPECT_GT(rounds, 40) << c.what << ": played to its end";
            EXPECT_EQ(notifications_, 2) << c.what;
        }
    }
}

}  // namespace

// Sound at another rate than the mixer's goes through the resampler, which
// holds some back; the frames' path hands out all of it at the end, as the
// sound's own path does.
TEST(MpegDecoding, TheFramesPathHandsOutTheLastOfTheSound) {
    fixtures::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "tone.mpg";
    fixtures::MpegSpec spec = ThreeColours();
    spec.soundRate = 44100;
    ASSERT_TRUE(fixtures::WriteMpeg(file, spec));
    std::string reason;
    auto withFrames = movie::MediaDecoder::Open(file, movie::MediaStreams::kVideo, &reason);
    ASSERT_NE(withFrames, nullptr) << reason;
    std::size_t framesPath = 0;
    movie::FramePtr picture;
    std::int64_t timeMs = 0;
    int frames = 0;
    while (withFrames->NextVideoPicture(
        &picture, &timeMs, [&](const std::uint8_t*, std::size_t size) { framesPath += size; })) {
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    auto soundOnly = movie::MediaDecoder::Open(file, movie::MediaStreams::kSound, &reason);
    ASSERT_NE(soundOnly, nullptr) << reason;
    std::size_t soundPath = 0;
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    while (soundOnly->NextSound(&pcm, &time)) {
        soundPath += pcm.size();
    }
    EXPECT_GT(soundPath, 600u * audio::kMixRate / 1000 * 4);
    EXPECT_EQ(framesPath, soundPath);
}
