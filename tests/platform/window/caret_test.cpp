// The drawn caret (created, moved, shown and hidden, blinking over the
// shown picture) and the composition's place scaled into the SDL window.

#include "platform/window/caret.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

using namespace platform;

namespace {

// Leaves all messages to the default handling, as the caret tests need a window but no behaviour
// of its own.
LRESULT CaretWindowProc(Hwnd hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return sys::DefWindowProc(hwnd, message, wParam, lParam);
}

class CaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; dummy is only the
        // default.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WndClass wc;
        wc.proc = CaretWindowProc;
        wc.className = "CaretWindow";
        ASSERT_TRUE(sys::RegisterClass(wc));
        window_ = sys::CreateWindowEx(0, "CaretWindow", "", WS_VISIBLE, 0, 0, 64, 48, 0, 0, 0, 0);
        ASSERT_NE(window_, 0u);
    }
    // Runs before the fixture's members are destroyed, so the fake clock is still installed while
    // the caret and the windows go.
    void TearDown() override {
        sys::DestroyCaret();
        sys::Shutdown();
    }

    // Shows a black picture and reads the pixel at (x, y) back (RGB888).
    uint32_t ShownPixel(int x, int y) {
        // This only reads what the renderer holds, so ShowBlack must have been called before.
        SDL_Renderer* renderer = sys::GetRenderer(window_);
        uint32_t pixel = 0;
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0)
            << SDL_GetError();
        // RGB888 uses four bytes a pixel and the top one carries no colour, so it is masked off
        // before comparing with black.
        return pixel & 0xFFFFFF;
    }
    void ShowBlack() {
        // Two bytes a pixel make a row of 64 pixels 128 bytes long, which matches the size of
        // black_.
        sys::PictureRows rows{black_.data(), 64 * 2, 64, 48, 16};
        ASSERT_TRUE(sys::PresentPicture(window_, rows, {0, 0, 64, 48}));
    }

    FakeClock clock_{5000};
    // Declared after clock_ so that it is destroyed first: the service never points at a clock
    // that is gone.
    ScopedService<Clock> useClock_{clock_};
    Hwnd window_ = 0;
    std::vector<uint8_t> black_ = std::vector<uint8_t>(64 * 48 * 2, 0);
};

TEST_F(CaretTest, ShownCaretBlinksAndHidesCount) {
    ASSERT_TRUE(sys::CreateCaret(window_, 1, 16));
    EXPECT_FALSE(sys::IsCaretDrawn()) << "a new caret is hidden";
    ASSERT_TRUE(sys::ShowCaret(window_));
    EXPECT_TRUE(sys::IsCaretDrawn());
    // One blink time turns the caret off and a second turns it on again. The fake clock moves only
    // when told to, so no real waiting is involved.
    clock_.Advance(sys::kCaretBlinkMs);
    EXPECT_FALSE(sys::IsCaretDrawn());
    clock_.Advance(sys::kCaretBlinkMs);
    EXPECT_TRUE(sys::IsCaretDrawn());
    // Moving starts the blink on again.
    clock_.Advance(sys::kCaretBlinkMs);
    // Another blink time has just passed, so the caret would be off by now. Seeing it drawn shows
    // that the move restarted the blink.
    ASSERT_TRUE(sys::SetCaretPos(3, 4));
    EXPECT_TRUE(sys::IsCaretDrawn());

    sys::HideCaret(window_);
    sys::HideCaret(window_);
    // Two hides and one show leave one hide open, so the caret stays hidden until the next show.
    sys::ShowCaret(window_);
    EXPECT_FALSE(sys::IsCaretDrawn()) << "two hides need two shows";
    sys::ShowCaret(window_);
    EXPECT_TRUE(sys::IsCaretDrawn());

    EXPECT_TRUE(sys::DestroyCaret());
    EXPECT_FALSE(sys::IsCaretDrawn());
    // The caret is already gone, so a second destroy reports false.
    EXPECT_FALSE(sys::DestroyCaret());
    EXPECT_FALSE(sys::CreateCaret(0, 1, 16)) << "no window";
    EXPECT_FALSE(sys::CreateCaret(window_, 0, 16)) << "no size";
}

TEST_F(CaretTest, CaretIsDrawnOverThePictureAndGoesWithTheBlink) {
    ASSERT_TRUE(sys::CreateCaret(window_, 1, 16));
    sys::SetCaretPos(10, 20);
    sys::ShowCaret(window_);
    ShowBlack();
    // A caret 1 wide and 16 high at (10, 20) covers column 10 and rows 20 to 35. The four checks
    // take its first and last rows, the column beside it and the row below it.
    EXPECT_NE(ShownPixel(10, 20), 0u);
    EXPECT_NE(ShownPixel(10, 35), 0u);
    EXPECT_EQ(ShownPixel(11, 20), 0u) << "one pixel wide";
    EXPECT_EQ(ShownPixel(10, 36), 0u) << "one line high";

    // The blink turns: a look at the queue shows the picture again.
    clock_.Advance(sys::kCaretBlinkMs);
    Msg m;
    // The message itself does not matter here; the call is made because looking at the queue is
    // what redraws the caret when its blink has turned.
    sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE);
    EXPECT_EQ(ShownPixel(10, 20), 0u);
    clock_.Advance(sys::kCaretBlinkMs);
    sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE);
    EXPECT_NE(ShownPixel(10, 20), 0u);
}

struct CompositionScaleCase {
    const char* name;
    int windowW;
    int windowH;
    Point picture;
    Point expected;
};

class CompositionScaleTest : public ::testing::TestWithParam<CompositionScaleCase> {};

TEST_P(CompositionScaleTest, PicturePointsScaleAsTheRendererShowsThem) {
    const CompositionScaleCase& c = GetParam();
    const Point p = sys::PictureToWindow(c.picture, 1024, 768, c.windowW, c.windowH);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
}

// The picture keeps its shape, so the smaller of the two scales counts and the rest is split
// evenly. At 2048 by 768 the scale is 1 and (2048 - 1024) / 2 = 512 lies on the left, so x is 100
// + 512 = 612. At 1024 by 968 the 200 spare rows put 100 above, so y is 200 + 100 = 300.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CompositionScaleTest,
    ::testing::Values(CompositionScaleCase{"SameSize", 1024, 768, {100, 200}, {100, 200}},
                      CompositionScaleCase{"Doubled", 2048, 1536, {100, 200}, {200, 400}},
                      CompositionScaleCase{"Halved", 512, 384, {100, 200}, {50, 100}},
                      CompositionScaleCase{"WiderWindowCentres", 2048, 768, {100, 200}, {612, 200}},
                      CompositionScaleCase{
                          "TallerWindowCentres", 1024, 968, {100, 200}, {100, 300}}),
    [](const ::testing::TestParamInfo<CompositionScaleCase>& info) { return info.param.name; });

TEST_F(CaretTest, CompositionIsPlacedInTheWindowsCoordinates) {
    // The window grows from 64 by 48 to 128 by 96, so everything doubles: (10, 20) becomes (20,
    // 40), and the height 16 becomes 32.
    SDL_SetWindowSize(sys::GetSdlWindow(window_), 128, 96);
    ASSERT_TRUE(sys::SetCompositionPoint(window_, 10, 20, 16));
    Rect r;
    ASSERT_TRUE(sys::GetCompositionRect(&r));
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.bottom, 40 + 32);
    sys::ResetCompositionPoint();
    // After the reset there is no place to report, so the call returns false.
    EXPECT_FALSE(sys::GetCompositionRect(&r));
    EXPECT_FALSE(sys::SetCompositionPoint(0, 10, 20, 16));
}

}  // namespace
