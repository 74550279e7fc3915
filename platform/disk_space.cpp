#include "platform/disk_space.h"

#include <sys/statvfs.h>

#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileSystemSpace : public IDiskSpace {
public:
    uint64_t FreeBytes(const fs::path& path) override {
        if (path.empty()) {
            return 0;
        }
        // A file about to be written does not exist yet: ask its folder.
        std::error_code ec;
        fs::path folder = fs::absolute(path, ec);
        if (ec) {
            return 0;
        }
        while (!fs::is_directory(folder, ec)) {
            if (!folder.has_relative_path()) {
                return 0;
            }
            folder = folder.parent_path();
        }
        struct statvfs info {};
        if (::statvfs(folder.c_str(), &info) != 0) {
            return 0;
        }
        return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    }
};

}  // namespace

template <>
IDiskSpace& Service<IDiskSpace>::Null() {
    static FileSystemSpace space;
    return space;
}

// The one instance of the service's installed pointer in the process.
template class Service<IDiskSpace>;

}  // namespace platform
