#include "framework/scene_shot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "platform/diagnostics.h"
#include "platform/user_folders.h"

namespace {

// Creates the file only when it does not exist yet. 1: made; 0: it exists;
// -1: it cannot be made.
int CreateExclusive(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return 1;
    }
    return errno == EEXIST ? 0 : -1;
}

}  // namespace

std::optional<std::filesystem::path> SceneFolder() {
    std::optional<std::filesystem::path> data = platform::UserDataFolder();
    if (!data) {
        return std::nullopt;
    }
    return *data / kSceneFolder;
}

std::optional<std::filesystem::path> SaveScene() {
    std::optional<std::filesystem::path> folder = SceneFolder();
    if (!folder) {
        platform::ReportError("scene", "no user data folder");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    CMemDIB* screen = GetBackBuffer();
    if (screen == nullptr) {
        return std::nullopt;
    }
    CMemDIB shot;
    if (!shot.Create(24, screen->GetWidth(), screen->GetHeight(), nullptr, true)) {
        ShowMemDibMessage("Failed to save file");
        return std::nullopt;
    }
    // A plain copy; the back buffer's own flags are its users' and stay.
    const std::uint32_t flags = screen->GetDrawFlags();
    screen->SetDrawFlags(0);
    screen->BlitTo(shot, 0, 0, screen->GetWidth(), screen->GetHeight(), 0, 0, -1);
    screen->SetDrawFlags(flags);
    // The first free number, taken by creating its file, so that a file of
    // the player's is never overwritten.
    for (int i = 0; i < kSceneFileCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Scene%03d.bmp", i);
        const std::filesystem::path path = *folder / name;
        const int made = CreateExclusive(path);
        if (made == 0) {
            continue;
        }
        if (made < 0) {
            break;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        bool ok = out && shot.Write(out);
        out.close();
        if (!ok || out.fail()) {
            std::filesystem::remove(path, ec);
            ShowMemDibMessage("Failed to save file");
            return std::nullopt;
        }
        return path;
    }
    ShowMemDibMessage("Failed to open file");
    return std::nullopt;
}
