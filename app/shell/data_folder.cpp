/*
 * Picks the data folder from the first source that is not empty, without checking that the folder
 * exists.
 */
#include "app/shell/data_folder.h"

#include <cstdlib>

std::filesystem::path BuiltDemoDataFolder() {
    return KELD_DEMO_DATA_DIR;
}

std::filesystem::path FindDataFolder(std::string_view option) {
    if (!option.empty()) {
        return std::filesystem::path(option);
    }
    const char* variable = std::getenv("KELD_DATA");
    if (variable != nullptr && *variable != '\0') {
        return variable;
    }
    return BuiltDemoDataFolder();
}
