#pragma once
// The demo pictures of the strategic map's land, all pack archives without
// palettes of their own: "G_LMask.qv" (slots 10000-10003: water, six frames
// in one column), "G_LHashi.qv" (10004-10005: the two bridges),
// "G_LLand.qv" (10006-10776: the ground textures, each as wide as its
// repeat period + 64 and as high as its period), "G_LCloud.qv"
// (10777-10793: thin clouds, the outside texture, spares, clouds),
// "G_MapMkr.qv" (10794-10805: the force-border marks), "G_MASK.qv"
// (10806-10967: the land masks, diamonds shaped by the corner flags; the
// bleed masks shade off from the middle), "G_MESH.qv" (10972-11067: the
// range meshes) and "G_MapCov.qv" (10968-10971: the season's covers).
// Their palette files: "P_LndAdd.qv" (83-89), "P_MapEtc.qv" (106-107: the
// small map's colours of the eight terrain classes in entries 1-8, the
// covers), "P_LCloud.qv" (98-101),
// "P_MapMkr.qv" (103), "P_MASK.qv" (104: the first byte of entry i is the
// weight 255 - i, so a higher mask value paints more of the texture),
// "P_MESH.qv" (105), and the season palettes "P_Land_S.qv", "P_Land_N.qv",
// "P_Land_A.qv", "P_Land_W.qv" that give the same ground pictures the
// colours of the season.

#include <filesystem>
#include <string>

namespace demo {

// The ground textures' repeat period.
inline constexpr int kGroundPeriod = 32;
inline constexpr int kGroundTextureWidth = kGroundPeriod + 64;
inline constexpr int kMaskWidth = 64;
inline constexpr int kMaskHeight = 48;
inline constexpr int kMeshWidth = 64;
inline constexpr int kMeshHeight = 44;
inline constexpr int kWaterFrameWidth = 64;
inline constexpr int kWaterFrameHeight = 32;
inline constexpr int kWaterFrames = 6;
inline constexpr int kOutsideTextureWidth = 384;
inline constexpr int kOutsideTextureHeight = 192;

// Width and height of the land picture in |slot| (10000-11067); {0, 0}
// for another slot.
struct LandPictureSize {
    int width;
    int height;
};
LandPictureSize LandPictureSizeOf(int slot);

// The terrain (0-16) whose ground texture slot |slot| holds, or -1.
int GroundTerrainOf(int slot);

[[nodiscard]] bool WriteLandPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
