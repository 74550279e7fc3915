#pragma once
// Finding a file named by the game's data (a code page 950 name in the
// style "Sub\\File.EXT") in a folder of this file system, where names are
// case-sensitive and the separator is '/'.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name with each backslash turned into '/'. A 0x5C byte that is the
// second byte of a two-byte character is part of the name and stays.
std::string ToFolderSeparators(std::string_view name);

// The one lookup of a file the game's data names (code page 950 bytes in the
// style "Sub\\File.EXT", backslashes or slashes) inside `folder`. The name is
// converted to UTF-8 here, at the file system's edge, and each component
// matched ignoring ASCII case (an exact match wins, else the first spelling
// in byte order). nullopt, with the reason in `error` when given, for a name
// that is not code page 950 text, when the folder or a component is missing,
// or when the name would leave the folder ("..").
std::optional<std::filesystem::path> FindDataFileIn(const std::filesystem::path& folder,
                                                    std::string_view name,
                                                    std::string* error = nullptr);

// The same for a name of the game's media libraries and controls (music,
// sounds, movies), absolute or relative to the working folder.
std::optional<std::filesystem::path> FindDataFile(std::string_view name,
                                                  std::string* error = nullptr);

// Appends a slash unless the (non-empty) path ends in a slash or backslash.
void EnsureTrailingSlash(std::string& path);
// Turns every slash of the path into a backslash.
void SlashesToBackslashes(std::string& path);

}  // namespace platform
