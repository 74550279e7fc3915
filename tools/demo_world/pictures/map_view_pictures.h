#pragma once
// The demo pictures of the map base: "G_UnitS.qv" (palettes 0-20, slots
// 5000-5610: the soldier figures of the 20 figure kinds, eight facings of
// each pose, each facing a strip of 8 frames; then the stone, the falling
// rock and the arrow), "G_Effect.qv" (palettes 21-32, slots 5611-5662:
// smoke and fire, the tactic effects, dust, puffs, auras, wakes, the
// territory markers, the live messages' frames and the rising numbers'
// strip), "G_Main.qv" (palettes 60-61, slots 5975-6072: the text buttons'
// parts, the two menu frames, the menu separator and the main panel's
// pictures) and "G_LocalM.qv" (palettes 81-82, slots 6073-6076: the turn
// banners). All are pack archives: a palette section, then a picture
// section. Every picture is drawn so that its cells and frames differ.

#include <array>
#include <filesystem>
#include <string>

namespace demo {

inline constexpr int kUnitPictureFirst = 5000;
inline constexpr int kUnitPictureCount = 611;
inline constexpr int kUnitPaletteCount = 21;
inline constexpr int kEffectPictureFirst = 5611;
inline constexpr int kEffectPictureCount = 52;
inline constexpr int kEffectPaletteCount = 12;
inline constexpr int kMainPictureFirst = 5975;
inline constexpr int kMainPictureCount = 98;
inline constexpr int kMainPaletteCount = 2;
inline constexpr int kLocalPictureFirst = 6073;
inline constexpr int kLocalPictureCount = 4;
inline constexpr int kLocalPaletteCount = 2;

// The shape of the map base's picture in |slot| (5000-5662, 5975-6076):
// the size of one cell and the cells across and down. {0, 0, 0, 0} for
// another slot.
struct MapPictureShape {
    int cellWidth;
    int cellHeight;
    int columns;
    int rows;
};
MapPictureShape MapViewPictureShape(int slot);

[[nodiscard]] bool WriteMapViewPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
