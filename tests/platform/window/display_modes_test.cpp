// The display modes under the dummy video driver: the desktop's mode is one
// of those listed, and asking leaves the video subsystem as it was.

#include "platform/window/display_modes.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(DisplayModes, TheDesktopModeIsListedAndTheVideoIsLeftAsItWas) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const Uint32 before = SDL_WasInit(SDL_INIT_VIDEO);
    const auto modes = platform::sys::ListDisplayModes();
    const auto current = platform::sys::CurrentDisplayMode();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), before) << "a question starts no video for good";
    ASSERT_FALSE(modes.empty());
    ASSERT_TRUE(current.has_value());
    EXPECT_GT(current->width, 0);
    EXPECT_GT(current->bitsPerPixel, 0);
    EXPECT_NE(std::find(modes.begin(), modes.end(), *current), modes.end());

    // Video that is already running stays running after the question.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_EQ(platform::sys::ListDisplayModes(), modes);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
