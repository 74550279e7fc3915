/*
 * Converts the name's separators before searching the installed data folder for the file.
 */
#include "ui/data_files.h"

#include "game/world/scenario_file.h"
#include "platform/file_lookup.h"

std::optional<std::filesystem::path> GetDataFilePath(std::string_view name) {
    return platform::FindFileNoCase(GetInstalledDataFolder(), platform::ToFolderSeparators(name));
}
