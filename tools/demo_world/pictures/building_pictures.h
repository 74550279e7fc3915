#pragma once
// The demo pictures of the buildings on the strategic map: "G_LBuild.qv",
// a pack archive (no palettes) of the 284 building pieces that the map
// loads into slots 5663-5946 (small towers, the bodies, spires, the upper
// parts), and "G_LBAdd.qv", the 28 ground tiles of slots 5947-5974, with
// their palette files "P_LBuild.qv" and "P_BAdd.qv". The sizes match the map screen's
// building shapes: a body is centred on the building's point.

#include <array>
#include <filesystem>
#include <string>

namespace demo {

inline constexpr int kBuildingPieceCount = 284;
inline constexpr int kBuildingTileCount = 28;
inline constexpr int kBuildingPaletteCount = 1;

// Width and height of picture |index| of "G_LBuild.qv".
std::array<int, 2> BuildingPieceSize(int index);
// The ground tiles' size.
inline constexpr std::array<int, 2> kBuildingTileSize = {84, 44};

[[nodiscard]] bool WriteBuildingPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
