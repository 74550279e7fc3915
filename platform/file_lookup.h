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

// The path of the file or folder that `name` names inside `folder`, each
// component matched ignoring ASCII case (an exact match wins). Bytes of
// two-byte characters are compared exactly. nullopt, with the reason in
// `error` when given, when the folder or a component is missing, or when the
// name would leave the folder ("..").
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name,
                                                    std::string* error = nullptr);

// Appends a slash unless the (non-empty) path ends in a slash or backslash.
void EnsureTrailingSlash(std::string& path);
// Turns every slash of the path into a backslash.
void SlashesToBackslashes(std::string& path);

}  // namespace platform
