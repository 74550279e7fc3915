/*
 * Finds the user's home, configuration, documents and runtime folders from the environment, with
 * fallbacks, and creates the program's folder tree inside documents. The lookups build on one
 * another: documents needs home and configuration, the user data folder needs documents, and
 * creation needs the user data folder. Nothing is cached, so a changed environment shows in the
 * next call. CreateUserDataFolders alone writes to the disk; the lookups return a path without
 * making it.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/error_out.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The value of an environment variable when it names an absolute path.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset, an empty and a relative value count alike as not given, so the callers go on to
    // their fallback.
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return fs::path(value);
}

// The XDG_DOCUMENTS_DIR line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/..."
// or an absolute path in quotes. Anything else is not used.
std::optional<fs::path> DocumentsFromUserDirs(const fs::path& file, const fs::path& home) {
    constexpr std::streamsize kMaxSize = 64 * 1024;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    std::string line;
    std::streamsize seen = 0;
    while (std::getline(in, line)) {
        // The line feed that getline strips is counted too. Passing 64 KiB in total ends the
        // search without an answer, even when the line just read holds the key.
        seen += static_cast<std::streamsize>(line.size()) + 1;
        if (seen > kMaxSize) {
            return std::nullopt;
        }
        if (!line.starts_with(kKey)) {
            continue;
        }
        std::string value = line.substr(kKey.size());
        size_t close = value.find('"');
        if (close == std::string::npos) {
            return std::nullopt;
        }
        value.resize(close);
        if (value.starts_with(kHome) &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            // "$HOME/Docs" leaves "/Docs", which relative_path turns into "Docs"; joined with its
            // slash it would replace home instead of extending it. A bare $HOME leaves nothing and
            // means home itself.
            fs::path rest = fs::path(value.substr(kHome.size())).relative_path();
            return rest.empty() ? home : home / rest;
        }
        if (value.starts_with('/')) {
            return fs::path(value);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when there is no fixed limit, hence the 16384. The strings of the entry
    // lie in this buffer, so the path is copied out before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    return std::nullopt;
}

std::optional<fs::path> ConfigFolder() {
    if (auto config = AbsoluteFromEnvironment("XDG_CONFIG_HOME")) {
        return config;
    }
    if (auto home = HomeFolder()) {
        return *home / ".config";
    }
    return std::nullopt;
}

std::optional<fs::path> DocumentsFolder() {
    if (auto documents = AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR")) {
        return documents;
    }
    // Home is required even when the configuration folder is known, since both a $HOME entry and
    // the last fallback are built on it.
    auto home = HomeFolder();
    if (!home) {
        return std::nullopt;
    }
    if (auto config = ConfigFolder()) {
        if (auto documents = DocumentsFromUserDirs(*config / "user-dirs.dirs", *home)) {
            return documents;
        }
    }
    return *home / "Documents";
}

std::optional<fs::path> RuntimeFolder() {
    if (auto runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR")) {
        return runtime;
    }
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec || temp.empty()) {
        return std::nullopt;
    }
    return temp;
}

std::optional<fs::path> UserDataFolder() {
    auto documents = DocumentsFolder();
    if (!documents) {
        return std::nullopt;
    }
    return *documents / "Vesk" / "Keld Rm";
}

bool CreateUserDataFolders(std::string* error) {
    auto root = UserDataFolder();
    if (!root) {
        SetError(error, "no documents folder: neither XDG_DOCUMENTS_DIR nor a home folder is set");
        return false;
    }
    std::vector<fs::path> folders{*root};
    for (std::string_view name : kUserDataSubfolders) {
        folders.push_back(*root / name);
    }
    // The root comes first, then its subfolders. Folders that exist already pass, so a repeated
    // call does no harm; a failure stops the loop and leaves those already made in place.
    for (const fs::path& folder : folders) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
        if (!fs::is_directory(folder, ec)) {
            SetError(error, "not a folder: " + folder.string());
            return false;
        }
    }
    return true;
}

}  // namespace platform
