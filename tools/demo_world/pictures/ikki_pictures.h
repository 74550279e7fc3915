#pragma once
// The demo pictures of the duel scene: "G_Ikki.qv", an indexed archive of
// 80 pictures (the nine fields, the gauges, the speech-window pieces, the
// panel frames, the troops' three actions of six types, the reaction marks,
// and the duelists' ten actions of each side, on foot and in the second
// set), and "P_Ikki.qv", 19 palettes (one for each field, then one for each
// group of the others, in the order the scene loads them).

#include <filesystem>
#include <string>

namespace demo {

inline constexpr int kIkkiPictureCount = 80;
inline constexpr int kIkkiPaletteCount = 19;
inline constexpr int kIkkiFieldCount = 9;
inline constexpr int kIkkiFieldWidth = 976;
inline constexpr int kIkkiFieldHeight = 560;
// Figures, marks and duelists: eight cells in a row.
inline constexpr int kIkkiCells = 8;

struct IkkiPictureSize {
    int width;
    int height;
};

// The size of picture n of "G_Ikki.qv" (0 x 0 outside 0..79).
IkkiPictureSize IkkiPictureSizeOf(int n);

[[nodiscard]] bool WriteIkkiPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
