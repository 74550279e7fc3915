#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& file, std::string* error) {
    const auto fail = [&](const char* what) -> std::optional<MappedFile> {
        if (error != nullptr) {
            *error = file.string() + ": " + what + ": " + std::strerror(errno);
        }
        return std::nullopt;
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail("cannot be opened");
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return fail("cannot be examined");
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return fail("is not a file");
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
        ::close(fd);
        return MappedFile(nullptr, 0);
    }
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int reason = errno;
    // The mapping keeps the file; the descriptor is not needed any more.
    ::close(fd);
    if (bytes == MAP_FAILED) {
        errno = reason;
        return fail("cannot be mapped");
    }
    return MappedFile(static_cast<const std::uint8_t*>(bytes), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // The other takes the old mapping and ends it.
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
}

void MappedFile::ReleaseResidentPages() const {
    if (data_ != nullptr) {
        // Nothing is ever written into the mapping, so its pages are the
        // file's own and come back unchanged.
        ::madvise(const_cast<std::uint8_t*>(data_), size_, MADV_DONTNEED);
    }
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    }
}

}  // namespace platform
