#include "platform/window/display_modes.h"

#include <SDL.h>

#include <string>

#include "platform/diagnostics.h"

namespace platform::sys {

namespace {

// Holds the video subsystem for one question; the count SDL keeps per
// subsystem leaves a window system already running untouched.
class VideoForQuestion {
public:
    VideoForQuestion() {
        // As the window system starts it: an interrupt from the terminal
        // still ends the program at once.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!ready_) {
            ReportWarning("display",
                          std::string("no video for the display modes: ") + SDL_GetError());
        }
    }
    ~VideoForQuestion() {
        if (ready_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    VideoForQuestion(const VideoForQuestion&) = delete;
    VideoForQuestion& operator=(const VideoForQuestion&) = delete;

    bool Ready() const { return ready_; }

private:
    bool ready_ = false;
};

DisplayMode FromSdl(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))};
}

}  // namespace

std::vector<DisplayMode> ListDisplayModes() {
    std::vector<DisplayMode> modes;
    VideoForQuestion video;
    if (!video.Ready()) {
        return modes;
    }
    SDL_DisplayMode mode;
    for (int i = 0; SDL_GetDisplayMode(0, i, &mode) == 0; ++i) {
        modes.push_back(FromSdl(mode));
    }
    return modes;
}

std::optional<DisplayMode> CurrentDisplayMode() {
    VideoForQuestion video;
    SDL_DisplayMode mode;
    if (!video.Ready() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return std::nullopt;
    }
    return FromSdl(mode);
}

}  // namespace platform::sys
