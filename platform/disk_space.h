#pragma once
// Free space on the file system that would hold a file, asked before a save
// so that a nearly full disk refuses it up front. It is a service so that
// tests can give a disk of any size.

#include <cstdint>
#include <filesystem>

#include "platform/service.h"

namespace platform {

class IDiskSpace {
public:
    virtual ~IDiskSpace() = default;
    // Bytes an unprivileged user may still write on the file system that
    // holds `path` (a file or a folder, which need not exist yet: its
    // nearest existing folder is asked); 0 when that cannot be found out.
    virtual uint64_t FreeBytes(const std::filesystem::path& path) = 0;
};

// The file system itself (statvfs) answers while no other is installed.
template <>
IDiskSpace& Service<IDiskSpace>::Null();
extern template class Service<IDiskSpace>;

inline uint64_t FreeBytes(const std::filesystem::path& path) {
    return Service<IDiskSpace>::Get().FreeBytes(path);
}

}  // namespace platform
