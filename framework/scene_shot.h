#pragma once
// Screenshots: the whole back buffer saved as a 24-bit BMP "Scene%03d.bmp"
// in the "Scene" folder of the user data folder, under the first number
// whose file does not exist yet.

#include <filesystem>
#include <optional>

inline constexpr const char* kSceneFolder = "Scene";
inline constexpr int kSceneFileCount = 1000;

// <user data>/Scene, or nullopt when there is no user data folder.
std::optional<std::filesystem::path> SceneFolder();
// The file written, or nullopt: no back buffer, or a failure that the
// player is told of ("Failed to open file", "Failed to save file").
std::optional<std::filesystem::path> SaveScene();
