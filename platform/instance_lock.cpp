#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/user_folders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

bool PlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The shared temporary folder is open to every user: keep the locks in a
// folder that only this user owns, so no one else can take or plant them.
std::optional<fs::path> PrivateFolderIn(const fs::path& temp, std::string* error) {
    fs::path folder = temp / ("keld-" + std::to_string(getuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        SetError(error, "cannot create " + folder.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        SetError(error, folder.string() + " is not a private folder of this user");
        return std::nullopt;
    }
    return folder;
}

}  // namespace

std::optional<fs::path> LockFilePath(std::string_view name, std::string* error) {
    if (!PlainFileName(name)) {
        SetError(error, "a lock name must be a plain file name");
        return std::nullopt;
    }
    std::optional<fs::path> folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = fs::path(runtime);
    } else if (auto temp = RuntimeFolder()) {
        folder = PrivateFolderIn(*temp, error);
    } else {
        SetError(error, "no runtime or temporary folder");
    }
    if (!folder) {
        return std::nullopt;
    }
    return *folder / (std::string(name) + ".lock");
}

InstanceLock::Result InstanceLock::Acquire(std::string* error) {
    if (held()) {
        return Result::Acquired;
    }
    auto path = LockFilePath(name_, error);
    if (!path) {
        return Result::Failed;
    }
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetError(error, "cannot open " + path->string() + ": " + std::strerror(errno));
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        if (reason == EINTR) {
            continue;
        }
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            return Result::HeldByAnother;
        }
        SetError(error, "cannot lock " + path->string() + ": " + std::strerror(reason));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        // Closing the only descriptor of the open file drops the lock. The
        // file stays: removing it could let two processes lock different files.
        ::close(fd_);
        fd_ = -1;
    }
}

bool InstanceLock::IsHeld(std::string_view name) {
    auto path = LockFilePath(name);
    if (!path) {
        return false;
    }
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    bool held = result != 0 && errno == EWOULDBLOCK;
    // The probe holds the lock for a moment only; it goes with the descriptor.
    ::close(fd);
    return held;
}

}  // namespace platform
