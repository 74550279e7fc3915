#pragma once
// Where the program keeps the user's files: the documents, configuration and
// runtime folders of the desktop, and the user data folder inside documents.
// Every folder can be moved by the environment (tests point them at a
// scratch folder):
//   documents: XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR entry of
//              <config>/user-dirs.dirs, else ~/Documents;
//   config:    XDG_CONFIG_HOME, else ~/.config;
//   runtime:   XDG_RUNTIME_DIR, else the temporary folder.
// Relative paths in these variables are ignored, as the desktop rules say.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The home folder: HOME, else the password database; nullopt when neither
// names an absolute path.
std::optional<std::filesystem::path> HomeFolder();

std::optional<std::filesystem::path> DocumentsFolder();
std::optional<std::filesystem::path> ConfigFolder();
std::optional<std::filesystem::path> RuntimeFolder();

// The subfolders of the user data folder.
inline constexpr std::string_view kSaveDataFolder = "Savedata";
inline constexpr std::string_view kScenarioDataFolder = "Scedata";
inline constexpr std::string_view kRegisteredPersonFolder = "TPrsn";
inline constexpr std::string_view kRegisteredItemFolder = "TItem";
inline constexpr std::string_view kFaceFolder = "Face";
inline constexpr std::string_view kSupportFolder = "Support";
inline constexpr std::array<std::string_view, 6> kUserDataSubfolders = {
    kSaveDataFolder,       kScenarioDataFolder, kRegisteredPersonFolder,
    kRegisteredItemFolder, kFaceFolder,         kSupportFolder};

// <documents>/Vesk/Keld Rm
std::optional<std::filesystem::path> UserDataFolder();

// Creates the user data folder and all its subfolders where missing. False,
// with the reason in `error` when given, when a folder cannot be made (or a
// file stands where a folder should be).
[[nodiscard]] bool CreateUserDataFolders(std::string* error = nullptr);

}  // namespace platform
