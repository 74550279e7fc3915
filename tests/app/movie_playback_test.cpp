// The media manager's movies over the real movie library in a real window
// on the dummy drivers: the virtual windows' pump runs during the play, a
// timer of the main window runs the test's steps meanwhile, and a clock that
// moves (and plays the mix) each time it is read lets the movie go on.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "Library/VeskMPEG/VeskMPEG.h"
#include "Library/veskwma/veskwma.h"
#include "framework/game_app.h"
#include "framework/virtual_window.h"
#include "platform/window/installed_clock_waits.h"
#include "platform/window/system_window.h"
#include "tests/app/media_fixture.h"
#include "tests/fixtures/mpeg/mpeg_writer.h"

namespace {

using mediatest::MemoryOptions;
using mediatest::TablePath;
using mediatest::WriteEffect;
using mediatest::WriteTrack;
namespace sys = platform::sys;

// Time moves a millisecond each time the test's thread reads it, and what
// passes is played: the movie's picture and sound go on as the play loop
// spins. The music's worker sleeps through its fade on this clock while the
// test's thread reads it: one tick at a time.
class TickingClock : public platform::Clock {
public:
    explicit TickingClock(platform::PulledAudioOutput& output)
        : output_(output), owner_(std::this_thread::get_id()) {}
    uint32_t NowMs() const override {
        if (std::this_thread::get_id() == owner_) {
            Tick(1);
        }
        return now_;
    }
    void SleepMs(uint32_t ms) override {
        if (std::this_thread::get_id() == owner_) {
            if (MPEGMovieIsPlaying() != 0) {
                moviePlayed_ = true;
            } else {
                (moviePlayed_ ? sleptAfterMovie : sleptBeforeMovie) += ms;
            }
        }
        Tick(ms);
    }

    // From now on, what the test's thread sleeps before a movie plays and
    // after it has played.
    void WatchSleeps() {
        moviePlayed_ = false;
        sleptBeforeMovie = 0;
        sleptAfterMovie = 0;
    }
    uint32_t sleptBeforeMovie = 0;
    uint32_t sleptAfterMovie = 0;

private:
    void Tick(uint32_t ms) const {
        std::lock_guard<std::mutex> hold(tick_);
        now_ += ms;
        pending_ += ms * platform::audio::kMixRate;
        const size_t frames = pending_ / 1000;
        pending_ %= 1000;
        buffer_.resize(frames * 2);
        output_.Pull(buffer_.data(), frames);
    }

    platform::PulledAudioOutput& output_;
    std::thread::id owner_;
    mutable std::mutex tick_;
    mutable std::atomic<uint32_t> now_{5000};
    bool moviePlayed_ = false;
    mutable size_t pending_ = 0;
    mutable std::vector<int16_t> buffer_;
};

class MovieTest;
MovieTest* g_test = nullptr;

platform::LRESULT MainProc(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                           platform::LPARAM lParam);

constexpr uint32_t kStepTimer = 7;
constexpr uint32_t kStepMs = 100;
// The movies here last 4 s.
constexpr uint32_t kMovieMs = 4000;

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_test = this;
        ASSERT_EQ(VwInitialize(), 1);
        platform::WndClass wc;
        wc.proc = MainProc;
        wc.className = "VESK_KELDWINDOW";
        ASSERT_NE(VwRegisterClass(&wc), 0u);
        main_ = VwCreateWindowEx(0, wc.className, "Keld", 0, 0, 0, 1024, 768, 0, 0, 0, 0);
        ASSERT_EQ(main_, 2u);
        VwSetMainWindow(main_);
        real_ = VwCreateRealWindow(0, wc.className, "Keld", 0, 0, 0, 1024, 768, 0, 0, 0, 0);
        ASSERT_NE(real_, 0u);
        VwSetRealMainWnd(real_);
        VwShowWindow(main_, platform::SW_SHOW);

        WriteEffect(data_.path(), 0);
        WriteEffect(data_.path(), 1);
        ASSERT_TRUE(WriteTrack(data_.path(), 2, 3000));
        fixtures::MpegSpec spec;
        spec.colors.assign(kMovieMs / 40, 0x3060C0);
        const std::filesystem::path movie = data_ / "movie" / "ending.mpg";
        std::filesystem::create_directories(movie.parent_path());
        ASSERT_TRUE(fixtures::WriteMpeg(movie, spec));

        options_.Put(GameOption::kPlayBGM, 1);
        options_.Put(GameOption::kPlaySound, 1);
        options_.Put(GameOption::kPlayMovie, 1);
        ASSERT_TRUE(manager_.Attach(main_));
        ASSERT_TRUE(manager_.ApplySettings(false));
        ASSERT_TRUE(manager_.GetDevice().IsMusicReady());
    }
    void TearDown() override {
        manager_.Shutdown();
        MPEGMovieSetKeldMsgLoop(nullptr);
        sys::Shutdown();
        g_test = nullptr;
    }

    // Plays movie 3 with the steps run one per timer tick of the main
    // window while it plays; the milliseconds it took.
    uint32_t Play(int abortable, std::vector<std::function<void()>> steps, bool* result = nullptr) {
        steps_.assign(steps.begin(), steps.end());
        VwSetTimer(main_, kStepTimer, kStepMs, nullptr);
        const uint32_t start = clock_.NowMs();
        const bool played = manager_.PlayMovie(3, abortable, 0);
        VwKillTimer(main_, kStepTimer);
        if (result != nullptr) {
            *result = played;
        }
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps did not run";
        return clock_.NowMs() - start;
    }
    void Post(uint32_t message, platform::WPARAM wParam = 0) {
        ASSERT_TRUE(sys::PostMessage(real_, message, wParam, 0));
    }

public:
    platform::LRESULT OnMessage(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) {
        if (message == platform::WM_TIMER && wParam == kStepTimer) {
            // The steps are for the time the movie plays.
            if (!steps_.empty() && MPEGMovieIsPlaying() != 0) {
                std::function<void()> step = std::move(steps_.front());
                steps_.pop_front();
                step();
            }
            return 0;
        }
        seen_.push_back(message);
        if (manager_.OnWindowMessage(message, wParam, lParam)) {
            return 0;
        }
        return VwDefWindowProc(window, message, wParam, lParam);
    }

protected:
    bool Seen(uint32_t message) const {
        return std::find(seen_.begin(), seen_.end(), message) != seen_.end();
    }

    fixtures::ScratchFolder data_;
    platform::PulledAudioOutput output_;
    platform::ScopedService<platform::IAudioOutput> useOutput_{output_};
    TickingClock clock_{output_};
    platform::ScopedService<platform::Clock> useClock_{clock_};
    MemoryOptions options_;
    platform::ScopedService<IGameOptions> useOptions_{options_};
    CGameApp app_;
    platform::Hwnd main_ = 0;
    platform::Hwnd real_ = 0;
    std::deque<std::function<void()>> steps_;
    std::vector<uint32_t> seen_;
    CMediaManager manager_{data_.path(), [](const char*, uint32_t) { return 1; }};
};

platform::LRESULT MainProc(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                           platform::LPARAM lParam) {
    if (g_test == nullptr) {
        return VwDefWindowProc(window, message, wParam, lParam);
    }
    return g_test->OnMessage(window, message, wParam, lParam);
}

TEST_F(MovieTest, NumbersWithoutAMovieAndMissingFilesPlayNothing) {
    ASSERT_TRUE(manager_.PlayBgm(2, 1));
    manager_.PlaySoundOnChannel(0, 1, 1);
    for (const int movie : {38, -1, 39, 4}) {
        EXPECT_FALSE(manager_.PlayMovie(movie, 1, 0)) << movie;
    }
    EXPECT_TRUE(manager_.IsBgmPlaying()) << "the music is untouched";
    EXPECT_EQ(manager_.GetMusicId(), 2);
    EXPECT_TRUE(manager_.IsChannelPlaying(0)) << "the sounds too";

    // Switched off, a movie counts as played and nothing is touched.
    options_.Put(GameOption::kPlayMovie, 0);
    EXPECT_TRUE(manager_.PlayMovie(3, 1, 0));
    EXPECT_TRUE(manager_.IsBgmPlaying());
    EXPECT_TRUE(manager_.IsChannelPlaying(0));

    // No window: no movie.
    options_.Put(GameOption::kPlayMovie, 1);
    CMediaManager detached(data_.path());
    EXPECT_FALSE(detached.PlayMovie(3, 1, 0));
}

TEST_F(MovieTest, TheEndingIsFoundIgnoringCase) {
    std::string path;
    ASSERT_TRUE(FindOnCdRom(data_.path(), &path, MovieFileName(3)));
    EXPECT_EQ(path, (data_ / "movie" / "ending.mpg").string());
    EXPECT_FALSE(FindOnCdRom(data_.path(), &path, MovieFileName(2)));
    EXPECT_FALSE(FindOnCdRom(data_.path(), &path, "MOVIE"));
    EXPECT_FALSE(FindOnCdRom(data_.path(), &path, nullptr));
    // A name in code page 950 finds the file its characters name on disk:
    // 許 (0xB3 0x5C, whose second byte is a backslash).
    fixtures::WriteText(data_ / "movie" / "\xE8\xA8\xB1.mpg", "x");
    ASSERT_TRUE(FindOnCdRom(data_.path(), &path, "MOVIE\\\xB3\x5C.MPG"));
    EXPECT_EQ(path, (data_ / "movie" / "\xE8\xA8\xB1.mpg").string());
}

TEST_F(MovieTest, CloseIsSwallowedAndAClickStopsOnlyAnAbortableMovie) {
    const auto closeAndClick = [this](bool abortable) {
        return std::vector<std::function<void()>>{
            [this] {
                EXPECT_EQ(MPEGMovieIsPlaying(), 1);
                EXPECT_EQ(app_.GetCloseAllowed(), 0);
                Post(platform::WM_SYSCOMMAND, platform::SC_CLOSE);
                Post(platform::WM_CLOSE);
            },
            [this] {
                EXPECT_TRUE(Seen(platform::WM_CLOSE));
                EXPECT_TRUE(VwIsWindow(main_)) << "the window was not closed";
                EXPECT_EQ(MPEGMovieIsPlaying(), 1);
                Post(platform::WM_LBUTTONUP);
            },
            [abortable] { EXPECT_EQ(MPEGMovieIsPlaying(), abortable ? 0 : 1); },
        };
    };
    bool played = false;
    EXPECT_GE(Play(0, closeAndClick(false), &played), kMovieMs);
    EXPECT_TRUE(played);
    EXPECT_EQ(app_.GetCloseAllowed(), 1) << "the close permission is back";

    std::vector<std::function<void()>> steps = closeAndClick(true);
    steps.pop_back();
    EXPECT_LT(Play(1, steps, &played), kMovieMs / 2);
    EXPECT_TRUE(played);
    EXPECT_EQ(app_.GetCloseAllowed(), 1);
}

TEST_F(MovieTest, DeactivationPausesTheMovieAndSilencesTheMusic) {
    manager_.SetBgmVolume(50);
    ASSERT_TRUE(manager_.PlayBgm(2, 1));
    std::vector<std::function<void()>> steps{[this] { Post(platform::WM_ACTIVATEAPP, 0); },
                                             [] {
                                                 int volume = 0;
                                                 ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
                                                 EXPECT_EQ(volume, -10000);
                                             }};
    // Paused for longer than the movie lasts, and it still plays.
    for (uint32_t ms = 0; ms < kMovieMs + 1000; ms += kStepMs) {
        steps.push_back([] { EXPECT_EQ(MPEGMovieIsPlaying(), 1); });
    }
    steps.push_back([this] { Post(platform::WM_ACTIVATEAPP, 1); });
    steps.push_back([] {
        int volume = 0;
        ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
        EXPECT_EQ(volume, VolumeToDb(50));
    });
    EXPECT_GE(Play(1, steps), 2 * kMovieMs);

    // The music of before starts again from its beginning, repeating.
    EXPECT_TRUE(manager_.IsBgmPlaying());
    EXPECT_EQ(manager_.GetMusicId(), 2);
    EXPECT_EQ(manager_.GetDevice().GetMusicRepeat(), 1);
    int position = -1;
    ASSERT_TRUE(manager_.GetBgmPosition(&position));
    EXPECT_LT(position, 100);
}

// The pump's passes just before and after the play take what is queued and
// go on: the movie starts at once, and the game goes on as soon as it has
// ended, however far off the next frame asked for is.
TEST_F(MovieTest, ThePassesAroundAPlayDoNotWait) {
    sys::ScopedWholeWaits whole;
    sys::WakeBy(clock_.NowMs() + 80);
    clock_.WatchSleeps();
    bool played = false;
    Play(0, {}, &played);
    EXPECT_TRUE(played);
    EXPECT_EQ(clock_.sleptBeforeMovie, 0u);
    // The message that ends the play is still taken as the play's, with the
    // filter's millisecond after it; nothing waits after that.
    EXPECT_EQ(clock_.sleptAfterMovie, 1u);
}

TEST_F(MovieTest, AnInactiveApplicationCountsTheMovieAsPlayed) {
    manager_.OnActivateApp(false);
    const uint32_t took = Play(1, {});
    EXPECT_LT(took, 50u);
    manager_.OnActivateApp(true);
}

TEST_F(MovieTest, QuittingDuringAMovieEndsItAndTheQuitStaysQueued) {
    EXPECT_LT(Play(0, {[] { VwPostQuitMessage(3); }}), kMovieMs);
    platform::Msg message;
    bool quit = false;
    while (sys::PeekMessage(&message, 0, 0, 0, platform::PM_REMOVE)) {
        quit = quit || message.message == platform::WM_QUIT;
        FreeMessageBox(message);
    }
    EXPECT_TRUE(quit);
}

}  // namespace
