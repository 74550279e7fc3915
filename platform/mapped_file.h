#pragma once
// A data file read where it lies: its bytes mapped read-only into the
// process, so that a large file the game reads from here and there (the
// glyphs of its fonts) costs no copy and no reading at start-up. Pages come
// in from the system's file cache when first read, are shared with it and
// with every other process that maps the file, and go again under memory
// pressure without being written anywhere.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class MappedFile {
public:
    // The whole file, or nothing (the reason in |error| when given) when it
    // cannot be opened or mapped or is no plain file; an empty file maps to
    // no bytes.
    static std::optional<MappedFile> Open(const std::filesystem::path& file,
                                          std::string* error = nullptr);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Lets the pages read so far leave the process: they stay in the
    // system's file cache, and a later read maps them in again. For a
    // reader that walks tables all over a file before it keeps a few parts
    // of it, so that only the parts in use stay resident.
    void ReleaseResidentPages() const;

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace platform
