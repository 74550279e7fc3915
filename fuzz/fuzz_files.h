#pragma once
// Files for the fuzz targets whose readers take a path: one scratch folder
// per process, removed at exit, and nothing written outside it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixtures/scratch_folder.h"

namespace fuzz {

inline const fixtures::ScratchFolder& Scratch() {
    static const fixtures::ScratchFolder folder;
    return folder;
}

// Writes the bytes to `name` inside the scratch folder and returns its path.
inline std::filesystem::path WriteScratchFile(const std::string& name, const uint8_t* data,
                                              size_t size) {
    std::filesystem::path path = Scratch() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
