// A narration on the screen of the running program (SDL's dummy video
// driver) with the demo data's fonts: the first page's characters stand in
// the text rectangle, and an Enter pushed into SDL's queue shows the next.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/vo_window.h"
#include "platform/codepage950.h"
#include "platform/window/sdl_window.h"
#include "tests/ui/narration_fixture.h"
#include "ui/text/font_files.h"

using namespace platform;
using narrationtest::NarrationTest;
using narrationtest::ScriptedNarration;

namespace {

constexpr int kLineHeight = 24;

void PushEnter() {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(sys::GetSdlWindow(VwGetRealMainWnd()));
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.sym = SDLK_RETURN;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

std::uint16_t BackBufferPixel(int x, int y) {
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), 2);
    return pixel;
}

// The pixels of each line of the text rectangle that differ from the
// screen's corner, where nothing of the window is drawn.
std::vector<int> InkPerLine(const DibRect& rect) {
    const std::uint16_t paper = BackBufferPixel(2, 2);
    std::vector<int> ink;
    for (int top = rect.top; top < rect.bottom; top += kLineHeight) {
        int count = 0;
        for (int y = top; y < top + kLineHeight; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                count += BackBufferPixel(x, y) != paper ? 1 : 0;
            }
        }
        ink.push_back(count);
    }
    return ink;
}

class NarrationScreenTest : public NarrationTest {
protected:
    void SetUp() override {
        NarrationTest::SetUp();
        // The view under the window gets a plain grey paper, so that what
        // the window stops drawing is painted over.
        for (Hwnd h = 1; h <= kVwMaxWindows; ++h) {
            auto* view =
                VwIsWindow(h) != 0 ? dynamic_cast<CVOWindow*>(CWnd::FromHandle(h)) : nullptr;
            if (view != nullptr) {
                auto* paper = new CDIB;
                paper->AddRef();
                paper->SetColorRect(1024, 768, 0x80606060u);
                view->SetOwnBackground(paper);
                view->InvalidateAll();
            }
        }
        PresentScreen();
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ASSERT_TRUE(LoadFonts());
    }
    void TearDown() override {
        SetInstalledDataFolder(previousFolder_);
        NarrationTest::TearDown();
    }

private:
    std::filesystem::path previousFolder_;
};

TEST_F(NarrationScreenTest, TheFirstPageShowsAndEnterShowsTheSecond) {
    SetSpeed(2);
    const std::string text = *Utf8ToCp950("選擇武將\n選擇\n武將\n武將選擇");
    ScriptedNarration dialog(text, -1);
    // 8 half-width cells by 3 lines, centred.
    const DibRect rect = dialog.GetTextRect();
    ASSERT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{464, 348, 560, 420}));
    std::vector<int> first;
    std::vector<int> second;
    dialog.script.push_back([&](ScriptedNarration&) {
        first = InkPerLine(rect);
        PushEnter();
    });
    // The key arrives in the loop's next pump pass.
    dialog.script.push_back([&](ScriptedNarration& d) {
        EXPECT_EQ(d.GetCurrentPage(), 1);
        second = InkPerLine(rect);
        PushEnter();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    // Four characters, then two and two; then the last line alone.
    EXPECT_GT(first[0], 40);
    EXPECT_GT(first[1], 20);
    EXPECT_GT(first[2], 20);
    EXPECT_GT(first[0], first[1]);
    EXPECT_GT(second[0], 40);
    EXPECT_EQ(second[1], 0);
    EXPECT_EQ(second[2], 0);
}

}  // namespace
