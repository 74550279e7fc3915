#pragma once
// The one lookup of the game's data files: a name of the game's data
// ("G_Common.qv", "Sub\\File.EXT") in the installed data folder, its case
// ignored. The fonts, the picture archives and the shell find their files
// through it.

#include <filesystem>
#include <optional>
#include <string_view>

// nullopt when the folder holds no such file.
std::optional<std::filesystem::path> GetDataFilePath(std::string_view name);
