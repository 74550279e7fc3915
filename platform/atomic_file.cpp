/*
 * Replaces a file's content through a temporary sibling that is written, flushed, closed and then
 * renamed over the target, before the folder is flushed in turn. A step runs only when the ones
 * before it worked. The helpers report failure through errno, so the code saves it before cleanup
 * calls that could overwrite it.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/error_out.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// write may take fewer bytes than asked: if 4096 of 10000 go out, the next turn resumes at 4096. A
// signal's interruption is retried, and other failures leave errno to the caller.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which open would refuse, so "." stands for the
    // working folder.
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

}  // namespace

bool CreateParentFolder(const fs::path& file, std::string* error) {
    std::error_code ec;
    if (!file.parent_path().empty()) {
        fs::create_directories(file.parent_path(), ec);
    }
    if (ec) {
        SetError(error,
                 "cannot create folder " + file.parent_path().string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
    if (!CreateParentFolder(file, error)) {
        return false;
    }
    // A crash before the rename leaves this name.XXXXXX file behind (the old
    // file stays whole); nothing removes such leftovers later.
    std::string temp = file.string() + ".XXXXXX";
    // mkstemp fills in the X's in place, so from here on temp holds the real name for the rename
    // and the unlink.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, "cannot write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close can still report a failed write. Its errno counts only when nothing failed earlier, so
    // the first cause reaches the message.
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        if (written) {
            savedErrno = errno;
        }
        ::unlink(temp.c_str());
        SetError(error, "cannot write " + file.string() + ": " + std::strerror(savedErrno));
        return false;
    }
    // The rename lives in the folder: until the folder itself is flushed, a
    // power loss may bring back the old file, or none.
    if (!SyncFolder(file.parent_path())) {
        SetError(error,
                 "cannot flush the folder of " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
