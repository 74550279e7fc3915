/*
 * Builds the paths of the user's files on top of the folder that the platform layer names. The
 * folder functions end in MakeFolder, which creates the folder or gives an empty string, and the
 * file functions join a name to that result through FileIn. Failure travels as the empty string,
 * without exceptions from creating folders. File names are joined unchecked, and the files
 * themselves are neither created nor looked for.
 */
#include "game/world/records/user_data_paths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/diagnostics.h"
#include "platform/disk_space.h"
#include "platform/user_folders.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReportCategory = "files";

std::string MakeFolder(const std::optional<fs::path>& folder) {
    if (!folder) {
        platform::ReportError(kReportCategory, "no documents folder for the user data");
        return {};
    }
    std::error_code ec;
    fs::create_directories(*folder, ec);
    // The second test catches a path that exists but is no folder. Both calls take the error code,
    // so a file system error is reported here and not thrown.
    if (ec || !fs::is_directory(*folder, ec)) {
        platform::ReportError(kReportCategory, "cannot create folder " + folder->string());
        return {};
    }
    return folder->string();
}

std::string FileIn(const std::string& folder, std::string_view name) {
    // Without this, a failed folder would give "/name", a path at the root of the file system.
    if (folder.empty()) {
        return {};
    }
    return folder + "/" + std::string(name);
}

}  // namespace

std::string UserDataFolder() {
    return MakeFolder(platform::UserDataFolder());
}

std::string GetUserDataSubfolder(std::string_view name) {
    auto root = platform::UserDataFolder();
    // The root is not made separately: create_directories also makes missing parents, so a failure
    // is reported once. A missing root is handed on as nullopt for MakeFolder to report.
    return MakeFolder(root ? std::optional<fs::path>(*root / name) : std::nullopt);
}

std::string GetSaveFolder() {
    return GetUserDataSubfolder(platform::kSaveDataFolder);
}
std::string GetScenarioFolder() {
    return GetUserDataSubfolder(platform::kScenarioDataFolder);
}
std::string GetRegisteredPersonFolder() {
    return GetUserDataSubfolder(platform::kRegisteredPersonFolder);
}
std::string GetRegisteredItemFolder() {
    return GetUserDataSubfolder(platform::kRegisteredItemFolder);
}
std::string GetFaceFolder() {
    return GetUserDataSubfolder(platform::kFaceFolder);
}
std::string GetSupportFolder() {
    return GetUserDataSubfolder(platform::kSupportFolder);
}

std::string GetSaveFilePath(std::string_view name) {
    return FileIn(GetSaveFolder(), name);
}
std::string GetScenarioFilePath(std::string_view name) {
    return FileIn(GetScenarioFolder(), name);
}
std::string GetTPrsnFilePath(std::string_view name) {
    return FileIn(GetRegisteredPersonFolder(), name);
}
std::string GetTItemFilePath(std::string_view name) {
    return FileIn(GetRegisteredItemFolder(), name);
}
std::string GetFaceFilePath(std::string_view name) {
    return FileIn(GetFaceFolder(), name);
}
std::string GetSupportFilePath(std::string_view name) {
    return FileIn(GetSupportFolder(), name);
}

// The number is padded to at least three digits: slot 7 gives D_Sav007.QV and slot 1234 gives
// D_Sav1234.QV. The buffer has room for any int.
std::string SaveSlotFileName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "D_Sav%03d.QV", slot);
    return name;
}

std::string GetSaveSlotPath(int slot) {
    return GetSaveFilePath(SaveSlotFileName(slot));
}

uint32_t GetPathFreeBytes(const std::string& path) {
    if (path.empty()) {
        return 0;
    }
    uint64_t free = platform::FreeBytes(path);
    // A plain cast would keep the low 32 bits only, so exactly 4 GiB free would read as 0.
    return free > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(free);
}
