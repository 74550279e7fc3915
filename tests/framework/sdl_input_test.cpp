// Input from the real SDL window (dummy driver, synthetic events) reaching
// the window procedures of the virtual windows.

#include <SDL.h>

#include <cstring>

#include "platform/window/sdl_window.h"
#include "tests/framework/vw_fixture.h"

using namespace platform;
using vwtest::Rec;
using vwtest::VwTest;

namespace {

// A click is mapped in three steps: window to picture (scale and bars), picture to panel, panel to
// button. For ButtonScaledTwice, 450, 274 halves to 225, 137; taking off the panel's 200, 100 and
// the button's 20, 30 leaves 5, 7. PanelLetterboxed has scale 1 and a 512 pixel bar on the left,
// so 722 becomes 210 and then 10.
struct ClickCase {
    const char* name;
    int32_t windowW;  // size of the SDL window the 1024 x 768 picture is scaled to
    int32_t windowH;
    int32_t atX;  // where the click lands in the SDL window
    int32_t atY;
    int target;  // 0 main window, 1 panel, 2 button
    int32_t clientX;
    int32_t clientY;
};

class SdlClickTest : public VwTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SdlClickTest, ClickReachesTheVirtualWindowUnderIt) {
    const ClickCase& c = GetParam();
    // The panel covers picture x 200..500, y 100..300; the button, inside
    // it, x 220..270, y 130..170.
    Hwnd panel = Create(WS_CHILD | WS_VISIBLE, main_, 200, 100, 300, 200);
    // A child's position is relative to its parent, so 20, 30 in the panel is 220, 130 in the
    // picture.
    Hwnd button = Create(WS_CHILD | WS_VISIBLE, panel, 20, 30, 50, 40);
    Hwnd targets[] = {main_, panel, button};
    SDL_Window* sdl = sys::GetSdlWindow(real_);
    ASSERT_NE(sdl, nullptr);
    SDL_SetWindowSize(sdl, c.windowW, c.windowH);
    // Creating and resizing windows may leave messages behind; both the queue and the record are
    // emptied so that the counts below belong to the click alone.
    DrainQueue();
    Rec().seen.clear();

    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(sdl);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = c.atX;
        e.button.y = c.atY;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    Msg buffer;
    EXPECT_EQ(VirtualPumpMessages(&buffer), 1);

    Hwnd expected = targets[c.target];
    for (uint32_t message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        SCOPED_TRACE(message);
        auto got = Rec().Of(message);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].hwnd, expected);
        // The position in lParam is relative to the window that received the message, not to the
        // picture.
        EXPECT_EQ(LParamX(got[0].lParam), c.clientX);
        EXPECT_EQ(LParamY(got[0].lParam), c.clientY);
    }
    EXPECT_EQ(Rec().Of(WM_LBUTTONDOWN)[0].wParam, MK_LBUTTON);
}

// ButtonRightEdge clicks at 50, 40 in a 50 x 40 button, so the far edges count as inside. The
// names become part of the test names, which must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SdlClickTest,
    ::testing::Values(ClickCase{"Button", 1024, 768, 225, 137, 2, 5, 7},
                      ClickCase{"ButtonRightEdge", 1024, 768, 270, 170, 2, 50, 40},
                      ClickCase{"Panel", 1024, 768, 210, 290, 1, 10, 190},
                      ClickCase{"MainWindow", 1024, 768, 700, 500, 0, 700, 500},
                      ClickCase{"ButtonScaledTwice", 2048, 1536, 450, 274, 2, 5, 7},
                      ClickCase{"PanelLetterboxed", 2048, 768, 512 + 210, 290, 1, 10, 190}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(VwTest, TypedKeysReachTheFocusWindow) {
    Hwnd edit = Create(WS_CHILD | WS_VISIBLE, main_);
    // No click is made here: the new child must already hold the focus, or the keys below would go
    // elsewhere.
    ASSERT_EQ(VwGetFocus(), edit);
    SDL_Window* sdl = sys::GetSdlWindow(real_);
    DrainQueue();
    Rec().seen.clear();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(sdl);
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_RETURN;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(sdl);
    // These three UTF-8 bytes are one character whose code page 950 form is A4 A4. It arrives as
    // two WM_CHAR messages, one per byte, after the 0x0D that the Return key yields, hence three
    // in all.
    std::strcpy(text.text.text, "\xE4\xB8\xAD");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    VirtualPumpMessages(nullptr);
    ASSERT_EQ(Rec().Of(edit, WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Rec().Of(edit, WM_KEYDOWN)[0].wParam, VK_RETURN);
    auto chars = Rec().Of(edit, WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, 0x0Du);
    EXPECT_EQ(chars[1].wParam, 0xA4u);
    EXPECT_EQ(chars[2].wParam, 0xA4u);
}

TEST_F(VwTest, WheelStaysWithTheMainWindow) {
    // The child covers the whole picture, so a wheel message routed by position would land on it
    // and fail the test.
    Create(WS_CHILD | WS_VISIBLE, main_, 0, 0, 1024, 768);
    SDL_Window* sdl = sys::GetSdlWindow(real_);
    DrainQueue();
    Rec().seen.clear();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(sdl);
    e.wheel.y = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    VirtualPumpMessages(nullptr);
    auto wheel = Rec().Of(WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].hwnd, main_);
    // The high word of wParam is a signed distance, so it is cast before the comparison; one step
    // of wheel.y gives one WHEEL_DELTA.
    EXPECT_EQ(static_cast<int16_t>(HighWord(wheel[0].wParam)), WHEEL_DELTA);
}

}  // namespace
