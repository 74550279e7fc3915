#pragma once
// The demo pictures of the dynamic effects: "G_DynEff.qv", an indexed
// archive of 28 effects of 4 pictures each (a burst that grows from one
// picture to the next), and "P_DynEff.qv", one palette per effect.

#include <filesystem>
#include <string>

namespace demo {

inline constexpr int kDynEffEffectCount = 28;
inline constexpr int kDynEffPicturesPerEffect = 4;
inline constexpr int kDynEffPictureWidth = 160;
inline constexpr int kDynEffPictureHeight = 120;

[[nodiscard]] bool WriteDynEffPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
