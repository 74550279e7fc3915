// The framework view: scroll state that follows the background, scrolling,
// resizing, and the movie window it shows over its client area.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/game_doc.h"
#include "framework/game_view.h"
#include "framework/movie_ctrl.h"
#include "platform/clock.h"
#include "platform/movie/movie_device.h"
#include "platform/service.h"
#include "platform/window/sdl_window.h"
#include "tests/fixtures/avi/avi_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/vo_fixture.h"

namespace {

// Each channel uses just its top five bits, so the colours survive the turn to RGB555 whole: 0xF8
// >> 3 is 31, the full five-bit value. That lets the tests compare pixels for equality.
constexpr std::uint32_t kMovieRed = 0xF80000, kMovieGreen = 0x00F800, kMovieBlue = 0x0000F8;

// A view that records the movie notifications it hears.
class RecordingView : public CGameView {
public:
    // The command is stored before the base class acts on it, because that handling may stop the
    // movie. Passing it on keeps the view behaving as it would without the recorder.
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override {
        commands.push_back({platform::HighWord(wParam), lParam});
        return CGameView::OnCommand(wParam, lParam);
    }
    struct Command {
        // The high word of wParam, which tells one notification from another.
        std::uint32_t code;
        platform::LPARAM lParam;
    };
    std::vector<Command> commands;
};

class GameViewTest : public VoTest {
protected:
    // The order matters: the base fixture supplies the parent window main_, the movie class must
    // be registered before a movie can be shown, and the view is tied to the document's pane
    // before its window is created.
    void SetUp() override {
        VoTest::SetUp();
        ASSERT_TRUE(RegisterMovieCtrlClass());
        view_ = std::make_unique<RecordingView>();
        doc_.SetView(view_.get(), CGameDoc::kFirstPaneId);
        ASSERT_TRUE(view_->Create(platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, 1024, 768},
                                  main_, CGameDoc::kFirstPaneId));
    }
    // The view goes first, so that a movie window still open is gone before its class is
    // unregistered and before the base fixture takes the parent down.
    void TearDown() override {
        view_.reset();
        UnregisterMovieCtrlClass();
        VoTest::TearDown();
    }

    // Also puts the view at the parent's top left corner, so the view's client points and the
    // points given to Shown agree.
    void Resize(int width, int height) {
        VwMoveWindow(view_->GetSafeHwnd(), 0, 0, width, height, 1);
    }

    // Reads the whole render target back as RGB555 and picks one pixel. The buffer has rows of
    // 1024 pixels, two bytes each, so the target may be no larger than 1024 x 768. The mask drops
    // the top bit, which carries no colour. A failed read is reported, and the zeroed buffer then
    // gives black.
    std::uint16_t Shown(int x, int y) {
        std::vector<std::uint16_t> pixels(1024 * 768);
        EXPECT_EQ(SDL_RenderReadPixels(platform::sys::GetRenderer(real_), nullptr,
                                       SDL_PIXELFORMAT_RGB555, pixels.data(), 1024 * 2),
                  0);
        return pixels[static_cast<std::size_t>(y) * 1024 + x] & 0x7FFF;
    }

    // Frames change in two steps: a test advances the fake clock, then pumps so that the movie can
    // notice the new time.
    void Pump() {
        platform::Msg msg;
        VirtualPumpMessages(&msg);
    }

    // Each call writes the same clip.avi, so a test that plays one clip several times writes it
    // once and keeps the path. A failed write is reported with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    std::string Movie(const fixtures::AviSpec& spec) {
        const auto path = scratch_ / "clip.avi";
        EXPECT_TRUE(fixtures::WriteAvi(path, spec));
        return path.string();
    }

    CGameDoc doc_;
    std::unique_ptr<RecordingView> view_;
    fixtures::ScratchFolder scratch_;
    // Declared before useClock_, which refers to it: members are destroyed in reverse order, so
    // the clock outlives its registration.
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> useClock_{clock_};
};

TEST_F(GameViewTest, TheBackgroundSetsTheScrollState) {
    // The limit is the picture less the view: 2048 - 1024 = 1024 across and 1536 - 768 = 768 down.
    // A line is a tenth of a page, rounded down: 204 gives 20 and 153 gives 15.
    doc_.SetBackground(ColorSprite(2048, 1536, 0x80336699u), CGameDoc::kFirstPaneId);
    EXPECT_EQ(view_->GetScrollLimit(0), 1024);
    EXPECT_EQ(view_->GetScrollLimit(1), 768);
    EXPECT_EQ(view_->GetPageSize().x, 204);
    EXPECT_EQ(view_->GetPageSize().y, 153);
    EXPECT_EQ(view_->GetLineSize().x, 20);
    EXPECT_EQ(view_->GetLineSize().y, 15);
    EXPECT_EQ(view_->fixedBackground_, 0);
    platform::Point most{};
    view_->GetMaxScrollPos(&most);
    EXPECT_EQ(most.x, 1024);
    EXPECT_EQ(most.y, 768);

    // A picture of exactly the view's size leaves nothing to scroll, and the limits of the larger
    // picture must not linger.
    doc_.SetBackground(ColorSprite(1024, 768, 0x80336699u), CGameDoc::kFirstPaneId);
    EXPECT_EQ(view_->GetScrollLimit(0), 0);
    EXPECT_EQ(view_->GetScrollLimit(1), 0);
    EXPECT_EQ(view_->fixedBackground_, 0);
}

TEST_F(GameViewTest, ScrollingOutsideTheRangeOnlyInvalidates) {
    doc_.SetBackground(ColorSprite(2048, 1536, 0x80336699u), CGameDoc::kFirstPaneId);
    view_->ScrollTo({300, 200});
    EXPECT_EQ(view_->GetViewRect(), (DibRect{300, 200, 1324, 968}));
    EXPECT_EQ(view_->GetScrollPos(0), 300);
    // Clears what the accepted scroll marked, so the count below comes from the refused one alone.
    view_->ResetDirty();
    // 2000 is past the limit of 1024. The target is neither clamped to 1024 nor taken in part: y =
    // 0 would be in range, yet the view stays at (300, 200).
    view_->ScrollTo({2000, 0});
    EXPECT_EQ(view_->GetViewRect(), (DibRect{300, 200, 1324, 968}));
    EXPECT_EQ(view_->GetScrollPos(0), 300);
    EXPECT_EQ(view_->GetDirtyCount(), -1) << "the whole view is invalidated";
}

TEST_F(GameViewTest, AMovieIsCentredAndItsFramesAppearInTurn) {
    Resize(640, 480);
    PresentAll();
    ASSERT_TRUE(view_->PlayMovie(Movie({320, 240, 10, {kMovieRed, kMovieGreen, kMovieBlue}, true}),
                                 0, 0, nullptr, 1000));
    CMovieCtrl* movie = view_->GetMovie();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(view_->GetMovieFlags(), CGameView::kMoviePlaying);
    // The 320 x 240 video sits in the middle of 640 x 480: left is (640 - 320) / 2 = 160 and top
    // is (480 - 240) / 2 = 120.
    const platform::Rect& video = movie->GetPlaybackRect();
    EXPECT_EQ(video.left, 160);
    EXPECT_EQ(video.top, 120);
    EXPECT_EQ(video.right, 480);
    EXPECT_EQ(video.bottom, 360);
    // No pump has run yet, so starting the movie must itself show the first frame.
    EXPECT_EQ(Shown(160, 120), fixtures::Rgb555(kMovieRed));
    EXPECT_EQ(Shown(159, 120), Shown(10, 10)) << "the picture around the video";
    // At ten frames a second one frame lasts 100 ms, so each advance moves on by exactly one
    // colour.
    clock_.Advance(100);
    Pump();
    EXPECT_EQ(Shown(300, 200), fixtures::Rgb555(kMovieGreen));
    clock_.Advance(100);
    Pump();
    // Right and bottom are exclusive, which makes (479, 359) the last pixel of the video.
    EXPECT_EQ(Shown(479, 359), fixtures::Rgb555(kMovieBlue));
}

TEST_F(GameViewTest, PressesAreReportedAndStopTheMovieWhenFlagged) {
    Resize(640, 480);
    const std::string file = Movie({320, 240, 10, {kMovieRed, kMovieGreen}, false});
    ASSERT_TRUE(view_->PlayMovie(file, 0, 0, nullptr, 1000));
    const platform::Hwnd movie = view_->GetMovie()->GetSafeHwnd();
    // The video starts at (160, 120), so this press at (5, 5) falls on the border around it, while
    // the next one at (200, 200) falls on the picture.
    VwSendMessage(movie, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                  platform::MakeLParam(5, 5));
    VwSendMessage(movie, platform::WM_RBUTTONDOWN, 0, platform::MakeLParam(200, 200));
    ASSERT_EQ(view_->commands.size(), 2u);
    EXPECT_EQ(view_->commands[0].code, 1u);
    EXPECT_EQ(view_->commands[0].lParam, 0);
    EXPECT_EQ(view_->commands[1].code, 3u);
    EXPECT_EQ(view_->commands[1].lParam, 1);
    EXPECT_NE(view_->GetMovie(), nullptr) << "no stop flags";

    for (const auto& [flags, message] :
         {std::pair{CGameView::kMovieStopOnLeft, platform::WM_LBUTTONDOWN},
          std::pair{CGameView::kMovieStopOnRight, platform::WM_RBUTTONDOWN}}) {
        // Each round needs a new movie, since the press ends it. The first round also replaces the
        // unflagged movie that is still playing.
        ASSERT_TRUE(view_->PlayMovie(file, flags, 0, nullptr, 1000));
        // The movie window ends inside its own handler.
        VwSendMessage(view_->GetMovie()->GetSafeHwnd(), message, 0, platform::MakeLParam(200, 200));
        EXPECT_EQ(view_->GetMovie(), nullptr);
        EXPECT_EQ(view_->GetMovieFlags(), 0u);
        // Finding no window of the class shows that the replaced movie's window is gone as well.
        EXPECT_EQ(VwFindWindow(kMovieCtrlClass, nullptr), 0u);
    }
}

TEST_F(GameViewTest, TheEndStopsTheMovieOrPlaysItAgain) {
    Resize(640, 480);
    const std::string file = Movie({64, 48, 10, {kMovieRed, kMovieGreen}, false});
    ASSERT_TRUE(view_->PlayMovie(file, 0, 0, nullptr, 1000));
    CMovieCtrl* movie = view_->GetMovie();
    const std::uint32_t device = movie->GetDeviceId();
    // A notification that names another device is refused and leaves the movie alone.
    EXPECT_FALSE(movie->OnMciNotify(1, device + 1));
    // The end stops it from inside its own notification.
    EXPECT_TRUE(movie->OnMciNotify(1, device));
    EXPECT_EQ(view_->GetMovie(), nullptr);

    ASSERT_TRUE(view_->PlayMovie(file, CGameView::kMovieReplay, 0, nullptr, 1000));
    movie = view_->GetMovie();
    // Two frames last 200 ms, so 300 ms runs past the end. The device stops by itself, but the
    // control stays until the end is notified.
    clock_.Advance(300);
    Pump();
    EXPECT_FALSE(movie->GetDevice()->IsPlaying());
    EXPECT_TRUE(movie->OnMciNotify(1, movie->GetDeviceId()));
    // Replaying restarts the same control rather than making a new one, so the pointer stays good.
    EXPECT_EQ(view_->GetMovie(), movie);
    EXPECT_TRUE(movie->GetDevice()->IsPlaying()) << "played again";
    view_->StopMovie();
    EXPECT_EQ(view_->GetMovie(), nullptr);
}

TEST_F(GameViewTest, AnUnopenableFileLeavesNoMovieWindow) {
    fixtures::WriteText(scratch_ / "bad.avi", "RIFF....AVI nothing");
    // The file begins like an AVI but has no usable content. Neither the flags passed in nor a
    // half-made window may remain after the failure.
    EXPECT_FALSE(view_->PlayMovie((scratch_ / "bad.avi").string(), 4, 0, nullptr, 1000));
    EXPECT_EQ(view_->GetMovie(), nullptr);
    EXPECT_EQ(view_->GetMovieFlags(), 0u);
    EXPECT_EQ(VwFindWindow(kMovieCtrlClass, nullptr), 0u);
}

// The name is code page 950 with backslashes; the file is found under its
// UTF-8 spelling in any case: 許 (0xB3 0x5C, whose second byte is a
// backslash) is "\xE8\xA8\xB1" on disk.
TEST_F(GameViewTest, AMovieNamedInCodePage950IsFound) {
    const auto file = scratch_ / "\xE8\xA8\xB1" / "Clip.avi";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(fixtures::WriteAvi(file, {64, 48, 10, {kMovieRed}, false}));
    // The bytes are a separator, the pair 0xB3 0x5C, and another separator. Splitting at each 0x5C
    // byte would cut the character in two and miss the folder.
    const std::string name = scratch_.path().string() + "\\\xB3\x5C\\CLIP.AVI";
    ASSERT_TRUE(view_->PlayMovie(name, 0, 0, nullptr, 1000));
    EXPECT_NE(view_->GetMovie(), nullptr);
    view_->StopMovie();
}

TEST_F(GameViewTest, AResizeKeepsTheMovieOverTheClientArea) {
    Resize(640, 480);
    ASSERT_TRUE(view_->PlayMovie(Movie({64, 48, 10, {kMovieRed}, false}), 0, 0, nullptr, 1000));
    // The movie began at 640 x 480, so its window and its centring must both be worked out again:
    // (800 - 64) / 2 = 368, which is 400 - 32.
    Resize(800, 600);
    platform::Rect window{};
    VwGetWindowRectInClient(view_->GetMovie()->GetSafeHwnd(), &window);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, 800);
    EXPECT_EQ(window.bottom, 600);
    const platform::Rect& video = view_->GetMovie()->GetPlaybackRect();
    EXPECT_EQ(video.left, 400 - 32);
    EXPECT_EQ(video.top, 300 - 24);
}

}  // namespace
