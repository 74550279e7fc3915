#pragma once
// The display modes of the first display, as the video driver lists them,
// and the mode the desktop runs in now. The video subsystem is started for
// the question when nothing else has started it, and closed again after.

#include <optional>
#include <vector>

namespace platform::sys {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;

    bool operator==(const DisplayMode&) const = default;
};

// In the driver's order; empty without video.
std::vector<DisplayMode> ListDisplayModes();
// None without video.
std::optional<DisplayMode> CurrentDisplayMode();

}  // namespace platform::sys
