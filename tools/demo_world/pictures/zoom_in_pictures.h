#pragma once
// The demo pictures of the zoom-in battle scene: "G_ZoomIn.qv", an indexed
// archive of pictures 0-144 (backdrop pieces, the figures' pattern strips,
// arrows, dust, wakes, splashes and sparks, the name plates and the two
// digit strips), and "P_ZoomIn.qv", palettes 0-101. Every strip stacks its
// patterns from the top, one column wide, each pattern drawn a little
// differently so that the animation shows.

#include <array>
#include <filesystem>
#include <string>

namespace demo {

inline constexpr int kZoomInPictureCount = 145;
inline constexpr int kZoomInPaletteCount = 102;

struct ZoomInPictureShape {
    int cellWidth;
    int cellHeight;
    int patterns;  // stacked from the top
};

// The shape of picture |index| of "G_ZoomIn.qv".
ZoomInPictureShape ZoomInPictureShapeOf(int index);

[[nodiscard]] bool WriteZoomInPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
