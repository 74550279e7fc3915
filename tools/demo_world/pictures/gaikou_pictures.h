#pragma once
// The demo pictures of the diplomacy scene: "G_Gaikou.qv", an indexed
// archive of pictures 0-50 (the figures and their reflections as strips of
// ten patterns side by side, the hall loops, the halls and their pieces,
// the flames of eight patterns and the title band's caps and middle tile),
// and "P_Gaikou.qv", palettes 0 (the figures) and 1 (the reflections, at
// half alpha).

#include <filesystem>
#include <string>

namespace demo {

inline constexpr int kGaikouPictureCount = 51;
inline constexpr int kGaikouPaletteCount = 2;

struct GaikouPictureShape {
    int cellWidth;
    int cellHeight;
    int patterns;  // side by side from the left
};

// The shape of picture |index| of "G_Gaikou.qv".
GaikouPictureShape GaikouPictureShapeOf(int index);

[[nodiscard]] bool WriteGaikouPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
