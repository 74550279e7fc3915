// The window system on SDL's dummy video driver: creation, input events as
// messages, the queue, paint, timers, activation and capture.

#include "platform/window/system_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/window/cursors.h"
#include "platform/window/installed_clock_waits.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/x_server.h"

using namespace platform;

namespace {

// One call of the window procedure, with its arguments as they came.
struct Seen {
    Hwnd hwnd;
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
};

// The window procedure is a plain function with no object to write to, so its record is global.
// SetUp empties it, and a test that wants only later messages empties it again.
std::vector<Seen> g_seen;
std::string g_createdClass;

// The message is recorded before the default handling runs. Messages that the default handling
// sends in turn therefore stand after the one that caused them, which the close box test relies
// on.
LRESULT Proc(Hwnd hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back({hwnd, message, wParam, lParam});
    if (message == WM_CREATE) {
        // The name is copied into a string here, while the creation data that lParam points at is
        // at hand.
        g_createdClass = reinterpret_cast<const CreateStruct*>(lParam)->className;
    }
    return sys::DefWindowProc(hwnd, message, wParam, lParam);
}

// Each test gets a visible window of 1024 by 768 whose procedure is Proc. A test pushes SDL
// events, which become window messages when the queue is next peeked, and then looks at the
// messages taken from the queue or at g_seen, which holds what reached the procedure.
class SystemWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        g_seen.clear();
        WndClass wc;
        // Without this style a window class gets no double-click messages, and the LeftDouble case
        // would see a plain press.
        wc.style = CS_DBLCLKS;
        wc.proc = Proc;
        wc.className = "VESK_KELDWINDOW";
        ASSERT_TRUE(sys::RegisterClass(wc));
        window_ = sys::CreateWindowEx(0, "VESK_KELDWINDOW", "Keld", WS_VISIBLE, 0, 0, 1024, 768, 0,
                                      0, 0, 0);
        ASSERT_NE(window_, 0u);
        // Creation and showing leave traces in two places, the queue and the record. Both are
        // emptied, so a test starts from nothing.
        Drain();
        g_seen.clear();
    }
    void TearDown() override { sys::Shutdown(); }

    static void Drain() {
        Msg m;
        // Messages are taken but not dispatched, so Proc does not see them. The loop ends because
        // a paint message that is removed does not come again until something is invalidated.
        while (sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        }
    }

    // Takes every queued message for the window.
    std::vector<Msg> Take() {
        std::vector<Msg> out;
        Msg m;
        while (sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            // A paint can be pending after a resize or an activation, and would upset the exact
            // counts that the tests expect.
            if (m.message != WM_PAINT) {
                out.push_back(m);
            }
        }
        return out;
    }

    // SDL events name their window by SDL's own id, not by the Hwnd, so the helpers below have to
    // translate.
    uint32_t SdlId() const { return SDL_GetWindowID(sys::GetSdlWindow(window_)); }

    // Only queues the event; the message exists after the next peek. A failed ASSERT leaves this
    // helper and not the test that called it.
    void PushButton(uint8_t button, bool down, int32_t x, int32_t y, uint8_t clicks = 1) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SdlId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    void PushMotion(int32_t x, int32_t y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // The event's own button state stays zero, so the held buttons in a move message have to
        // come from the presses seen before it.
        e.motion.windowID = SdlId();
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    void PushKey(SDL_Keycode key, bool down, uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SdlId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    void PushWindowEvent(uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SdlId();
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    Hwnd window_ = 0;
};

TEST_F(SystemWindowTest, CreationRecordsTheClassAndTellsTheWindow) {
    // The fixture has already registered this class and made a window. Shutting down forgets both,
    // so the name can be registered again and FindWindow can only find the new window.
    sys::Shutdown();
    g_seen.clear();
    WndClass wc;
    wc.proc = Proc;
    wc.className = "VESK_KELDWINDOW";
    ASSERT_TRUE(sys::RegisterClass(wc));
    EXPECT_FALSE(sys::RegisterClass(wc)) << "a class name is registered once";
    // The style is 0, without WS_VISIBLE, so no messages of showing or activation join the three
    // that creation sends.
    Hwnd w = sys::CreateWindowEx(0, "VESK_KELDWINDOW", "Keld", 0, 0, 0, 1024, 768, 0, 0, 0, 0);
    ASSERT_NE(w, 0u);
    EXPECT_GE(w, kFirstRealWindow);
    EXPECT_EQ(sys::GetClassName(w), "VESK_KELDWINDOW");
    EXPECT_EQ(sys::FindWindow("VESK_KELDWINDOW", nullptr), w);
    // A null title matches whichever title the window has; a title that is given must match as
    // well as the class.
    EXPECT_EQ(sys::FindWindow("VESK_KELDWINDOW", "Other"), 0u);
    EXPECT_EQ(g_createdClass, "VESK_KELDWINDOW");
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].message, WM_CREATE);
    EXPECT_EQ(g_seen[1].message, WM_SIZE);
    // The width is in the low word and the height in the high word: 1024 and 768 make 0x03000400.
    EXPECT_EQ(g_seen[1].lParam, MakeLParam(1024, 768));
    EXPECT_EQ(g_seen[2].message, WM_MOVE);
    EXPECT_FALSE(sys::IsWindowVisible(w));
    EXPECT_EQ(sys::CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 0, 0), 0u);
    Rect r;
    ASSERT_TRUE(sys::GetClientRect(w, &r));
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.bottom, 768);
    Rect frame{0, 0, 1024, 768};
    ASSERT_TRUE(sys::AdjustWindowRectEx(&frame, 0x80C80000u, false, 0));
    EXPECT_EQ(frame.right - frame.left, 1024) << "no frame inside the window's size";
}

// Answering -1 to WM_CREATE refuses the window, as in the Windows API.
LRESULT RefuseCreate(Hwnd, uint32_t message, WPARAM, LPARAM) {
    return message == WM_CREATE ? -1 : 0;
}

TEST_F(SystemWindowTest, RefusedCreationLeavesNoWindow) {
    WndClass wc;
    wc.proc = RefuseCreate;
    wc.className = "Refuses";
    ASSERT_TRUE(sys::RegisterClass(wc));
    EXPECT_EQ(sys::CreateWindowEx(0, "Refuses", "", 0, 0, 0, 10, 10, 0, 0, 0, 0), 0u);
    // The window must be gone from the lookup as well, since it already existed when WM_CREATE was
    // sent.
    EXPECT_EQ(sys::FindWindow("Refuses", nullptr), 0u);
}

// One button event and the message it must become. The field clicks is SDL's count of clicks in a
// row, and keys is the expected wParam, the buttons held after the event.
struct ButtonCase {
    const char* name;
    uint8_t button;
    bool down;
    uint8_t clicks;
    uint32_t message;
    uint32_t keys;
};

class ButtonTest : public SystemWindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, ButtonsBecomeMouseMessages) {
    const ButtonCase& c = GetParam();
    // A release is tested on a button that is held, so a press goes first, at another position.
    // Two messages then come out, and the checks below use the last.
    if (!c.down) {
        PushButton(c.button, true, 5, 6);
    }
    PushButton(c.button, c.down, 300, 200, c.clicks);
    auto got = Take();
    ASSERT_FALSE(got.empty());
    const Msg& m = got.back();
    EXPECT_EQ(m.hwnd, window_);
    EXPECT_EQ(m.message, c.message);
    // The mask shows the state after the event: a press already includes its own button, a release
    // no longer does.
    EXPECT_EQ(m.wParam, c.keys);
    EXPECT_EQ(LParamX(m.lParam), 300);
    EXPECT_EQ(LParamY(m.lParam), 200);
}

// Only the second click in a row becomes a double click. With three clicks the message is a plain
// WM_LBUTTONDOWN again, as the LeftThird case shows.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTest,
    ::testing::Values(
        ButtonCase{"LeftDown", SDL_BUTTON_LEFT, true, 1, WM_LBUTTONDOWN, MK_LBUTTON},
        ButtonCase{"LeftUp", SDL_BUTTON_LEFT, false, 1, WM_LBUTTONUP, 0},
        ButtonCase{"LeftDouble", SDL_BUTTON_LEFT, true, 2, WM_LBUTTONDBLCLK, MK_LBUTTON},
        ButtonCase{"LeftThird", SDL_BUTTON_LEFT, true, 3, WM_LBUTTONDOWN, MK_LBUTTON},
        ButtonCase{"RightDown", SDL_BUTTON_RIGHT, true, 1, WM_RBUTTONDOWN, MK_RBUTTON},
        ButtonCase{"RightUp", SDL_BUTTON_RIGHT, false, 1, WM_RBUTTONUP, 0},
        ButtonCase{"MiddleDown", SDL_BUTTON_MIDDLE, true, 1, WM_MBUTTONDOWN, MK_MBUTTON}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(SystemWindowTest, MouseMovesCarryTheHeldButtons) {
    PushButton(SDL_BUTTON_LEFT, true, 1, 1);
    // The position lies left of the window. As a 16-bit value -5 is 0xFFFB, and it must be read
    // back with its sign, not as 65531.
    PushMotion(-5, 40);
    auto got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[1].wParam, MK_LBUTTON);
    EXPECT_EQ(LParamX(got[1].lParam), -5) << "coordinates are signed 16-bit values";
    EXPECT_EQ(LParamY(got[1].lParam), 40);
}

TEST_F(SystemWindowTest, EitherMainButtonCountsAsHeld) {
    EXPECT_FALSE(sys::IsMouseButtonDown());
    PushButton(SDL_BUTTON_MIDDLE, true, 1, 1);
    // The press changes the state only when its event is taken from SDL, so each push is drained
    // before the question.
    Drain();
    EXPECT_FALSE(sys::IsMouseButtonDown());
    for (uint8_t button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        PushButton(button, true, 1, 1);
        Drain();
        EXPECT_TRUE(sys::IsMouseButtonDown()) << int{button};
        PushButton(button, false, 1, 1);
        Drain();
        EXPECT_FALSE(sys::IsMouseButtonDown()) << int{button};
    }
}

// A size for the SDL window and a point in it; in every case the point must come out as 100, 150
// in the picture.
struct ScaleCase {
    const char* name;
    int32_t windowW;
    int32_t windowH;
    int32_t atX;
    int32_t atY;
};

class ScaleTest : public SystemWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, PositionsAreInThePictureAfterScaling) {
    const ScaleCase& c = GetParam();
    // The size is changed on the SDL window behind the window system's back, as a player dragging
    // the frame would. The picture is then scaled to it, while MoveWindow changes the size of the
    // picture itself.
    SDL_SetWindowSize(sys::GetSdlWindow(window_), c.windowW, c.windowH);
    Drain();  // the renderer takes the new size from the resize event
    PushMotion(c.atX, c.atY);
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(LParamX(got[0].lParam), 100);
    EXPECT_EQ(LParamY(got[0].lParam), 150);
    Rect r;
    sys::GetClientRect(window_, &r);
    EXPECT_EQ(r.right, 1024) << "the picture keeps its size";
}

// In the letterbox case the scale is the smaller of 2048/1024 and 768/768, so 1. The picture is
// centred with (2048 - 1024) / 2 = 512 pixels of bar on each side, and 612 - 512 gives 100. In the
// double case 200 and 300 are halved, in the half case 50 and 75 doubled.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaleTest,
                         ::testing::Values(ScaleCase{"Same", 1024, 768, 100, 150},
                                           ScaleCase{"Double", 2048, 1536, 200, 300},
                                           ScaleCase{"WideLetterbox", 2048, 768, 612, 150},
                                           ScaleCase{"Half", 512, 384, 50, 75}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return info.param.name;
                         });

TEST_F(SystemWindowTest, WheelNotchesAreMultiplesOf120WithTheScreenPosition) {
    // The wheel event below is pushed without a position, so the message has to use the one of
    // this move.
    PushMotion(10, 20);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SdlId();
    e.wheel.y = -2;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    auto got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].message, WM_MOUSEWHEEL);
    // Two notches down are -2 * 120 = -240. The high word holds that as 0xFF10, and the cast
    // brings the sign back.
    EXPECT_EQ(static_cast<int16_t>(HighWord(got[1].wParam)), -240);
    // Other mouse messages carry client coordinates, but the wheel message carries screen
    // coordinates, so the expected point is converted first.
    Point screen{10, 20};
    sys::ClientToScreen(window_, &screen);
    EXPECT_EQ(LParamX(got[1].lParam), screen.x);
    EXPECT_EQ(LParamY(got[1].lParam), screen.y);
}

// One key event with its modifiers, and the message and virtual key code that it must become.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    bool down;
    uint16_t mod;
    uint32_t message;
    uint32_t vk;
};

class KeyTest : public SystemWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, KeysBecomeKeyMessagesWithVirtualKeyCodes) {
    const KeyCase& c = GetParam();
    PushKey(c.key, c.down, c.mod);
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, c.message);
    EXPECT_EQ(got[0].wParam, c.vk);
    // The low 16 bits count repeats and bit 31 is set on a release. The value is made unsigned
    // first so that the shift brings in no sign bits.
    uint32_t l = static_cast<uint32_t>(got[0].lParam);
    EXPECT_EQ(l & 0xFFFF, 1u) << "repeat count";
    EXPECT_EQ((l >> 31) & 1, c.down ? 0u : 1u) << "transition bit";
}

// Alt alone turns a key into the WM_SYSKEY messages, but Alt with Ctrl gives the plain ones. F10
// is a system key even without Alt. Letters arrive as capitals, 'A' for SDLK_a, because virtual
// key codes know no case.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"Letter", SDLK_a, true, KMOD_NONE, WM_KEYDOWN, 'A'},
                      KeyCase{"Digit", SDLK_7, true, KMOD_NONE, WM_KEYDOWN, '7'},
                      KeyCase{"F9Up", SDLK_F9, false, KMOD_NONE, WM_KEYUP, VK_F9},
                      KeyCase{"Pause", SDLK_PAUSE, true, KMOD_NONE, WM_KEYDOWN, VK_PAUSE},
                      KeyCase{"PageDown", SDLK_PAGEDOWN, true, KMOD_NONE, WM_KEYDOWN, VK_NEXT},
                      KeyCase{"Arrow", SDLK_UP, false, KMOD_NONE, WM_KEYUP, VK_UP},
                      KeyCase{"Enter", SDLK_RETURN, true, KMOD_NONE, WM_KEYDOWN, VK_RETURN},
                      KeyCase{"AltX", SDLK_x, true, KMOD_LALT, WM_SYSKEYDOWN, 'X'},
                      KeyCase{"AltXUp", SDLK_x, false, KMOD_LALT, WM_SYSKEYUP, 'X'},
                      KeyCase{"CtrlAltX", SDLK_x, true, KMOD_LALT | KMOD_LCTRL, WM_KEYDOWN, 'X'},
                      KeyCase{"F10", SDLK_F10, true, KMOD_NONE, WM_SYSKEYDOWN, VK_F10}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A key that has no virtual key code must vanish, not arrive as a key message with code 0.
TEST_F(SystemWindowTest, KeysWithoutACodeAreNotQueued) {
    PushKey(SDLK_APPLICATION, true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SystemWindowTest, TranslateQueuesControlCharactersNext) {
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_a, true);
    Msg m;
    ASSERT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    // The character for Enter must be placed ahead of the second key, which was pushed before the
    // translation; a program would otherwise see the character after a later key.
    EXPECT_TRUE(sys::TranslateMessage(&m));
    auto got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_CHAR);
    EXPECT_EQ(got[0].wParam, 0x0Du);
    EXPECT_EQ(got[1].message, WM_KEYDOWN);
    Msg a = got[1];
    // Typed text comes in SDL's text events, which the next tests cover. A second WM_CHAR made
    // here would double each letter.
    EXPECT_FALSE(sys::TranslateMessage(&a)) << "printable keys come as typed text instead";
}

// Typed text in UTF-8 and the bytes that the window must receive for it.
struct TextCase {
    const char* name;
    const char* utf8;
    std::vector<uint8_t> bytes;
};

class TextTest : public SystemWindowTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, TypedTextArrivesAsCodePage950Bytes) {
    const TextCase& c = GetParam();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SdlId();
    // The event was zeroed and the copy stops one byte short of the end, so the text always ends
    // in a zero.
    std::strncpy(e.text.text, c.utf8, sizeof e.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    std::vector<uint8_t> bytes;
    // Each byte travels in a message of its own, so a character of two bytes takes two WM_CHAR
    // messages, in the order of the bytes.
    for (const Msg& m : Take()) {
        EXPECT_EQ(m.message, WM_CHAR);
        bytes.push_back(static_cast<uint8_t>(m.wParam));
    }
    EXPECT_EQ(bytes, c.bytes);
}

// A character that the code page lacks is left out, with no substitute between 'a' and 'b'. Its
// literal is split before the b, because a hex escape would otherwise take in the b as one more
// digit.
INSTANTIATE_TEST_SUITE_P(Texts, TextTest,
                         ::testing::Values(TextCase{"Ascii", "a", {'a'}},
                                           TextCase{"Chinese", "\xE4\xB8\xAD", {0xA4, 0xA4}},
                                           TextCase{"Unmappable",
                                                    "a\xF0\x9F\x98\x80"
                                                    "b",
                                                    {'a', 'b'}}),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

TEST_F(SystemWindowTest, CloseBoxAsksThroughTheSystemCommand) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Msg m;
    ASSERT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_SYSCOMMAND);
    EXPECT_EQ(m.wParam, SC_CLOSE);
    sys::DispatchMessage(&m);  // the default turns it into WM_CLOSE, which destroys
    // The dispatched WM_SYSCOMMAND is the first record. WM_CLOSE and WM_DESTROY follow it because
    // they are sent from within the default handling, before DispatchMessage returns.
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[1].message, WM_CLOSE);
    EXPECT_EQ(g_seen[2].message, WM_DESTROY);
    EXPECT_FALSE(sys::IsWindow(window_));
}

// Shuts the whole window system down from inside a window's destruction, and then still calls the
// default handling with a handle that no longer exists.
LRESULT ShutdownOnDestroy(Hwnd hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        sys::Shutdown();
    }
    return sys::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(SystemWindowTest, ShutdownFromAClosingWindowDropsItsTexture) {
    WndClass wc;
    wc.proc = ShutdownOnDestroy;
    wc.className = "ShutdownOnDestroy";
    ASSERT_TRUE(sys::RegisterClass(wc));
    const Hwnd window =
        sys::CreateWindowEx(0, "ShutdownOnDestroy", "Keld", WS_VISIBLE, 0, 0, 64, 32, 0, 0, 0, 0);
    ASSERT_NE(window, 0u);
    // One 16-bit pixel for each point of the 64 by 32 window; 0x7C00 has all five red bits set.
    std::vector<std::uint16_t> pixels(64 * 32, 0x7C00);
    const sys::PictureRows rows{reinterpret_cast<const std::uint8_t*>(pixels.data()), 128, 64, 32};
    // A picture is shown first so that the window owns a renderer and a texture when it is
    // destroyed.
    ASSERT_TRUE(sys::PresentPicture(window, rows, {0, 0, 64, 32}));
    // This sends WM_DESTROY, whose handler runs Shutdown before the call returns, so the rest of
    // the destruction finds the window already removed.
    sys::DestroyWindow(window);
    EXPECT_FALSE(sys::IsWindow(window));
    // Nothing of the window is left: the leak checker sees a renderer or
    // texture that the nested shutdown skipped, and a second drop is
    // harmless.
    sys::DropPresentTexture(window);
}

// What SDL shows for 5-5-5 pixels, and what a window shows, as RGB888.
std::vector<std::uint32_t> AsSdlShows(const std::vector<std::uint16_t>& pixels, int width,
                                      int height) {
    std::vector<std::uint32_t> texels(pixels.size());
    // Both pitches are in bytes: two for each source pixel and four for each result.
    EXPECT_EQ(SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB555, pixels.data(), width * 2,
                                SDL_PIXELFORMAT_RGB888, texels.data(), width * 4),
              0);
    for (std::uint32_t& texel : texels) {
        // The top byte of this format carries no colour and may hold anything, so it is cleared
        // here and in WindowShows before the two are compared.
        texel &= 0xFFFFFFu;
    }
    return texels;
}

std::vector<std::uint32_t> WindowShows(Hwnd window, int width, int height) {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
    // Reads back what the renderer holds. The null rectangle means the whole target, so width and
    // height must be those of the window or the rows would not fit the buffer.
    EXPECT_EQ(SDL_RenderReadPixels(sys::GetRenderer(window), nullptr, SDL_PIXELFORMAT_RGB888,
                                   texels.data(), width * 4),
              0)
        << SDL_GetError();
    for (std::uint32_t& texel : texels) {
        texel &= 0xFFFFFFu;
    }
    return texels;
}

// The result only points into the vector, which has to stay alive and unchanged in size while the
// rows are used.
sys::PictureRows RowsOf(const std::vector<std::uint16_t>& pixels, int width, int height) {
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), width * 2, width, height};
}

// Windows of exactly the picture's size, so nothing is scaled and what is shown can be compared
// pixel by pixel.
class PresentTest : public SystemWindowTest {
protected:
    Hwnd MakeSmallWindow(int width, int height) {
        WndClass wc;
        // The default procedure is enough here: these tests look at the pixels and not at the
        // messages.
        wc.proc = sys::DefWindowProc;
        wc.className = "SmallPicture";
        sys::RegisterClass(wc);
        return sys::CreateWindowEx(0, "SmallPicture", "Keld", WS_VISIBLE, 0, 0, width, height, 0, 0,
                                   0, 0);
    }
};

// Every colour of the picture shows as SDL itself converts it, whatever
// the pixel's unused bit 15.
TEST_F(PresentTest, EveryColourShowsAsSdlConvertsIt) {
    const Hwnd window = MakeSmallWindow(256, 128);
    ASSERT_NE(window, 0u);
    // 256 times 128 is 32768, so each value of the 15 colour bits appears exactly once.
    std::vector<std::uint16_t> colours(256 * 128);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Every third pixel also gets bit 15: the value 3 becomes 0x8003 and must look the same as
        // 3.
        colours[i] = static_cast<std::uint16_t>(i | (i % 3 == 0 ? 0x8000 : 0));
    }
    ASSERT_TRUE(sys::PresentPicture(window, RowsOf(colours, 256, 128), {0, 0, 256, 128}));
    EXPECT_EQ(WindowShows(window, 256, 128), AsSdlShows(colours, 256, 128));
}

// Uploads between two shows all reach the screen, each only over its own
// area (one a step of eight pixels and three more), whichever way the
// picture's rows run; the rest keeps the picture shown before.
TEST_F(PresentTest, UploadsBetweenShowsReachTheScreenOverTheirAreas) {
    const Hwnd window = MakeSmallWindow(64, 32);
    ASSERT_NE(window, 0u);
    std::vector<std::uint16_t> first(64 * 32, 0x7C00);
    ASSERT_TRUE(sys::PresentPicture(window, RowsOf(first, 64, 32), {0, 0, 64, 32}));
    // The second picture stored bottom-up: row y at the origin minus y rows.
    std::vector<std::uint16_t> second(64 * 32);
    // No two pixels of this pattern are equal, so a row or column taken from the wrong place shows
    // up in the comparison.
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i] = static_cast<std::uint16_t>(i * 37 % 0x8000);
    }
    // The origin is the last stored row, at index 31 * 64 = 1984. The pitch of -128 steps back one
    // row at a time, so row y of the picture is stored row 31 - y.
    const std::uint8_t* lastRow = reinterpret_cast<const std::uint8_t*>(&second[31 * 64]);
    const sys::PictureRows bottomUp{lastRow, -128, 64, 32};
    // Right and bottom are exclusive. The first area is 11 pixels wide, eight and three more; the
    // second is 24 wide, three full steps, and ends in the window's bottom right corner.
    const Rect areas[] = {{2, 3, 13, 7}, {40, 20, 64, 32}};
    for (const Rect& area : areas) {
        // An upload changes only the texture. Both areas go up before the single show, so the
        // second must not undo the first.
        ASSERT_TRUE(sys::UploadPicture(window, bottomUp, area));
    }
    ASSERT_TRUE(sys::ShowPicture(window));

    std::vector<std::uint16_t> expected(64 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool uploaded = false;
            for (const Rect& area : areas) {
                uploaded |= x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            }
            // Uploaded points expect the second picture, with its rows counted from the bottom;
            // the rest expects the first, stored top-down.
            expected[static_cast<std::size_t>(y) * 64 + x] =
                uploaded ? second[static_cast<std::size_t>(31 - y) * 64 + x]
                         : first[static_cast<std::size_t>(y) * 64 + x];
        }
    }
    EXPECT_EQ(WindowShows(window, 64, 32), AsSdlShows(expected, 64, 32));
}

// A window that grows gets a new texture, which takes the whole picture at
// its first upload, however small the area asked for.
TEST_F(PresentTest, AGrownWindowShowsTheWholePictureAfterAnyUpload) {
    const Hwnd window = MakeSmallWindow(64, 32);
    ASSERT_NE(window, 0u);
    std::vector<std::uint16_t> small(64 * 32, 0x001F);
    ASSERT_TRUE(sys::PresentPicture(window, RowsOf(small, 64, 32), {0, 0, 64, 32}));
    // This changes the picture size along with the window, so the texture of 64 by 32 no longer
    // fits.
    ASSERT_TRUE(sys::MoveWindow(window, 0, 0, 96, 48, false));
    std::vector<std::uint16_t> large(96 * 48);
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<std::uint16_t>(i * 11 % 0x8000);
    }
    // Only 8 by 8 pixels are named as changed, but a new texture has no earlier content to keep.
    // Uploading just that area would leave the rest undefined.
    ASSERT_TRUE(sys::PresentPicture(window, RowsOf(large, 96, 48), {0, 0, 8, 8}));
    EXPECT_EQ(WindowShows(window, 96, 48), AsSdlShows(large, 96, 48));
}

// A window wider than the picture shows it between black bars, whatever
// was drawn there before.
TEST_F(SystemWindowTest, BarsBesideAScaledPictureAreBlack) {
    std::vector<std::uint16_t> white(1024 * 768, 0x7FFF);
    const sys::PictureRows rows{reinterpret_cast<const std::uint8_t*>(white.data()), 2048, 1024,
                                768};
    ASSERT_TRUE(sys::PresentPicture(window_, rows, {0, 0, 1024, 768}));
    // The height still fits at scale 1, so the picture stays 1024 wide with 512 pixels of bar on
    // each side, from 0 to 511 on the left.
    SDL_SetWindowSize(sys::GetSdlWindow(window_), 2048, 768);
    Drain();  // the renderer takes the new size from the resize event
    SDL_Renderer* renderer = sys::GetRenderer(window_);
    // Something left in the bar, drawn in the window's own pixels.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    // The red square lies wholly in the left bar. It can only be drawn there with the logical size
    // off, since the coordinates would otherwise count from the picture's corner.
    const SDL_Rect stain{0, 0, 100, 100};
    SDL_RenderFillRect(renderer, &stain);
    // The logical size is what centres the picture, so it has to be back before the picture is
    // shown.
    SDL_RenderSetLogicalSize(renderer, 1024, 768);

    ASSERT_TRUE(sys::ShowPicture(window_));
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    // Both start with a value that fails the checks at the end, so a read that writes nothing
    // cannot pass.
    std::uint32_t bar = 1;
    std::uint32_t picture = 0;
    // This pixel was inside the red square, while the other is the middle of the window and so
    // inside the picture.
    const SDL_Rect barPixel{10, 10, 1, 1};
    const SDL_Rect picturePixel{1024, 384, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &barPixel, SDL_PIXELFORMAT_RGB888, &bar, 4), 0);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &picturePixel, SDL_PIXELFORMAT_RGB888, &picture, 4),
              0);
    SDL_RenderSetLogicalSize(renderer, 1024, 768);
    EXPECT_EQ(bar & 0xFFFFFFu, 0u);
    EXPECT_EQ(picture & 0xFFFFFFu, 0xFFFFFFu);
}

// Only X is asked whether a window manager runs: another driver's refusal
// would stay behind as SDL's last error, for a later failure to report.
TEST_F(SystemWindowTest, TheWindowManagersCheckOnAnotherDriverLeavesNoError) {
    // SDL keeps one last error for the thread, so it is emptied first; whatever stands there
    // afterwards was left by the check.
    SDL_ClearError();
    EXPECT_FALSE(sys::IsUnmanagedX11Window(sys::GetSdlWindow(window_)));
    EXPECT_STREQ(SDL_GetError(), "");
    // The second half plants an error: the check must neither replace it nor clear it.
    SDL_SetError("an earlier failure");
    EXPECT_FALSE(sys::IsUnmanagedX11Window(sys::GetSdlWindow(window_)));
    EXPECT_STREQ(SDL_GetError(), "an earlier failure");
}

TEST_F(SystemWindowTest, InputFocusOfTheWindowIsActivation) {
    ASSERT_EQ(sys::GetActiveWindow(), window_) << "showing activated it";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    auto got = Take();
    // Losing the focus tells the window first and then the application. Gaining it, below, goes
    // the other way round.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_ACTIVATE);
    EXPECT_EQ(got[0].wParam, WA_INACTIVE);
    EXPECT_EQ(got[1].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[1].wParam, 0u);
    EXPECT_EQ(sys::GetActiveWindow(), 0u);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // SDL may report the same gain twice. The window is already active at the second one, so only
    // the first makes messages.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    got = Take();
    ASSERT_EQ(got.size(), 2u) << "a second gain changes nothing";
    EXPECT_EQ(got[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].message, WM_ACTIVATE);
    EXPECT_EQ(got[1].wParam, WA_ACTIVE);
    EXPECT_EQ(sys::GetActiveWindow(), window_);
}

TEST_F(SystemWindowTest, CaptureKeepsTheMouseOnTheCapturingWindow) {
    Hwnd other =
        sys::CreateWindowEx(0, "VESK_KELDWINDOW", "", WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, 0);
    ASSERT_NE(other, 0u);
    Drain();
    // The return value is the window that held the capture before, here none.
    EXPECT_EQ(sys::SetCapture(other), 0u);
    EXPECT_EQ(sys::GetCapture(), other);
    // The event names the fixture's window. It is the capture alone that sends the move to the
    // other one.
    PushMotion(1, 2);
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, other);
    EXPECT_TRUE(sys::ReleaseCapture());
    PushMotion(1, 2);
    got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, window_);
    sys::SetCapture(other);
    // The capture is not released first, so destroying the window has to clear it; mouse messages
    // would otherwise go on to a handle that is gone.
    sys::DestroyWindow(other);
    EXPECT_EQ(sys::GetCapture(), 0u) << "a destroyed window lets the capture go";
}

// A window that shows an edge cursor for every move, as the map does at its
// edges. The pointer passes its edge and leaves for another window: the
// arrow shows from then on, even after the program sets a cursor again (a
// dialog that ends puts back the one it found), so that nothing goes on as
// if the pointer still rested at the edge. The pointer comes back and the
// program's cursors show again. While the window holds the capture, the
// mouse stays its own.
TEST_F(SystemWindowTest, ThePointerAwayOverAnotherWindowShowsTheArrow) {
    const uintptr_t edge = sys::LoadResourceCursor(kEdgeCursorScrollingFirst);
    ASSERT_NE(edge, 0u);
    // Stands in for the program's message loop, which sets the edge cursor at each mouse move
    // before it dispatches the message.
    const auto dispatchAll = [edge] {
        Msg m;
        while (sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            if (m.message == WM_MOUSEMOVE) {
                sys::SetCursor(edge);
            }
            sys::DispatchMessage(&m);
        }
    };
    // The move and the leave are both waiting before the loop runs. The loop may set the edge
    // cursor when the leave has already been taken in, and the arrow must win all the same.
    PushMotion(3, 765);
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    dispatchAll();
    EXPECT_EQ(sys::GetCursor(), sys::ArrowCursor());
    sys::SetCursor(edge);
    EXPECT_EQ(sys::GetCursor(), sys::ArrowCursor()) << "set while the pointer is away";

    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    PushMotion(3, 765);
    dispatchAll();
    EXPECT_EQ(sys::GetCursor(), edge) << "back in the window";
    sys::SetCapture(window_);
    // The same leave event as above, but with the capture held it must not bring the arrow.
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    dispatchAll();
    EXPECT_EQ(sys::GetCursor(), edge) << "the capture holds the mouse";
    sys::ReleaseCapture();
}

TEST_F(SystemWindowTest, PostingAndFilteredPeeking) {
    EXPECT_FALSE(sys::PostMessage(window_ + 1, WM_USER, 0, 0)) << "no such window";
    // A message for window 0 belongs to the thread and not to a window.
    EXPECT_TRUE(sys::PostMessage(0, WM_USER + 1, 0, 0));
    EXPECT_TRUE(sys::PostMessage(window_, WM_USER + 2, 0, 0));
    EXPECT_TRUE(sys::PostMessage(window_, WM_USER + 3, 0, 0));
    Msg m;
    // The filter takes the third message out of the middle of the queue and leaves the two before
    // it in their order.
    ASSERT_TRUE(sys::PeekMessage(&m, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 3);
    ASSERT_TRUE(sys::PeekMessage(&m, window_, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2) << "a window filter skips thread messages";
    // PM_NOREMOVE left its message in place, so the thread message and WM_USER + 2 remain.
    EXPECT_EQ(sys::QueuedMessageCount(), 2u);
    // The quit does not overtake: the two queued messages come first, each with a result of 1, and
    // only then does GetMessage return 0 with the exit code 4 in wParam.
    sys::PostQuitMessage(4);
    ASSERT_EQ(sys::GetMessage(&m, 0, 0, 0), 1);
    EXPECT_EQ(m.message, WM_USER + 1);
    ASSERT_EQ(sys::GetMessage(&m, 0, 0, 0), 1);
    ASSERT_EQ(sys::GetMessage(&m, 0, 0, 0), 0);
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(SystemWindowTest, PaintComesAfterQueuedMessagesAndOnce) {
    sys::InvalidateRect(window_, nullptr, true);
    sys::PostMessage(window_, WM_USER, 0, 0);
    Msg m;
    ASSERT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    // Taking the paint message with PM_REMOVE settles it, even though it was never dispatched.
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    sys::InvalidateRect(window_, nullptr, true);
    g_seen.clear();
    // UpdateWindow calls the procedure directly, without the queue, so its messages are looked for
    // in g_seen.
    sys::UpdateWindow(window_);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, WM_PAINT);
    EXPECT_EQ(g_seen[1].message, WM_ERASEBKGND) << "the default paint erases first";
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "painted: nothing pending";
}

// The same window under a clock that moves only when the test advances it. The clock is a member
// and so is installed before SetUp makes the window, and it stays until after TearDown.
class SystemTimerTest : public SystemWindowTest {
protected:
    void SetUp() override { SystemWindowTest::SetUp(); }
    // The start is 16 ms before the wrap, so a timer of 50 ms is due at 0x22, a smaller number
    // than the time at which it was set.
    FakeClock clock_{0xFFFFFFF0u};  // the counter wraps during the tests
    ScopedService<Clock> useClock_{clock_};
};

TEST_F(SystemTimerTest, TimerFiresEachPeriodAcrossTheWrap) {
    ASSERT_EQ(sys::SetTimer(window_, 7, 50), 7u);
    Msg m;
    clock_.Advance(49);
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    clock_.Advance(1);
    ASSERT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.hwnd, window_);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "one per period";
    // Ten periods pass at once, and a single message must stand for all of them.
    clock_.Advance(500);
    ASSERT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "missed periods do not pile up";
    EXPECT_TRUE(sys::KillTimer(window_, 7));
    EXPECT_FALSE(sys::KillTimer(window_, 7));
    clock_.Advance(100);
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(SystemTimerTest, ShortPeriodsAreRaisedAndBadTimersRefused) {
    // A period of 0 is raised to 10 ms: nothing comes after 9 ms, and the timer fires at the
    // tenth.
    EXPECT_EQ(sys::SetTimer(window_, 1, 0), 1u);
    EXPECT_EQ(sys::SetTimer(window_ + 1, 1, 10), 0u);
    // 0 is the result for failure, so it cannot serve as a timer's id.
    EXPECT_EQ(sys::SetTimer(window_, 0, 10), 0u);
    Msg m;
    clock_.Advance(9);
    EXPECT_FALSE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    clock_.Advance(1);
    EXPECT_TRUE(sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

// The loops' wait sleeps until the first thing that is due, and not at all
// while something waits in the queue; input that comes meanwhile ends it at
// once. The clock counts the time slept and may run a hook once it has slept
// a given time.
class CountingClock : public FakeClock {
public:
    // The start is 256 ms before the wrap. The first case sleeps 250 of them, so the second case's
    // time to wake already lies beyond it.
    CountingClock() : FakeClock(0xFFFFFF00u) {}  // the counter wraps during the test
    void SleepMs(uint32_t ms) override {
        slept += ms;
        // The time moves on before the hook is looked at, so whatever the hook does happens at the
        // later time.
        FakeClock::SleepMs(ms);
        if (hook && slept >= hookAt) {
            // The hook is moved out and cleared before it runs, so it runs once only and may set a
            // new one without destroying itself.
            auto run = std::move(hook);
            hook = nullptr;
            run();
        }
    }
    uint32_t slept = 0;
    // Compared with slept and not with the clock's time, so it counts from the last reset of
    // slept.
    uint32_t hookAt = 0;
    std::function<void()> hook;
};

TEST_F(SystemWindowTest, TheWaitSleepsUntilTheFirstThingDueOrTheFirstInput) {
    CountingClock clock;
    ScopedService<Clock> useClock(clock);
    sys::ScopedWholeWaits whole;
    Drain();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        uint32_t limit;
        uint32_t slept;
    };
    // Of frames at 300, 40 and 90 ms the one at 40 counts, whatever the order of asking. A time 5
    // ms in the past must count as due and not, through the unsigned counter, as nearly a full
    // round away. For the events during the wait the sleep must stop exactly at 30 and 12 ms, so
    // it cannot be one long sleep.
    const Case cases[] = {
        {"nothing due: the whole limit", [] {}, 250, 250},
        {"a frame asked for", [&] { sys::WakeBy(clock.NowMs() + 100); }, 250, 100},
        {"the earliest of two frames",
         [&] {
             sys::WakeBy(clock.NowMs() + 300);
             sys::WakeBy(clock.NowMs() + 40);
             sys::WakeBy(clock.NowMs() + 90);
         },
         250, 40},
        {"the limit before the frame", [&] { sys::WakeBy(clock.NowMs() + 100); }, 1, 1},
        {"a frame already due", [&] { sys::WakeBy(clock.NowMs() - 5); }, 250, 0},
        {"a timer", [&] { sys::SetTimer(window_, 3, 70); }, 250, 70},
        {"a posted message", [&] { sys::PostMessage(window_, WM_USER, 0, 0); }, 250, 0},
        {"a pending paint", [&] { sys::InvalidateRect(window_, nullptr, false); }, 250, 0},
        {"a click during the wait",
         [&] {
             clock.hookAt = 30;
             clock.hook = [&] { PushButton(SDL_BUTTON_LEFT, true, 5, 5); };
         },
         250, 30},
        {"a message posted during the wait",
         [&] {
             clock.hookAt = 12;
             clock.hook = [&] { sys::PostMessage(window_, WM_USER, 0, 0); };
         },
         250, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before the case is arranged, because the hooks' times count from here.
        clock.slept = 0;
        c.arrange();
        sys::WaitMessageTimeout(c.limit);
        EXPECT_EQ(clock.slept, c.slept);
        // Runs after every case; where no timer was set it just returns false. Together with the
        // drain it keeps a timer, paint or message of one case from ending the next wait early.
        sys::KillTimer(window_, 3);
        Drain();
    }
    // A frame asked for holds for one wait only.
    sys::WakeBy(clock.NowMs() + 10);
    // This wait uses up the frame at 10 ms. The second wait, with nothing asked for, must then
    // last the whole limit.
    sys::WaitMessageTimeout(250);
    clock.slept = 0;
    sys::WaitMessageTimeout(250);
    EXPECT_EQ(clock.slept, 250u);
    // Nor does one outlive the windows: a frame asked for by a window that
    // closed does not cut the next wait short.
    sys::WakeBy(clock.NowMs() + 10);
    sys::DestroyWindow(window_);
    window_ = 0;
    // Destroying the window can leave messages in the queue, and one of them would end the wait at
    // once for another reason than the one tested.
    Drain();
    clock.slept = 0;
    sys::WaitMessageTimeout(250);
    EXPECT_EQ(clock.slept, 250u);
}

}  // namespace
