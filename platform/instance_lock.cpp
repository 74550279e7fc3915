#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/error_out.h"
#include "platform/user_folders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kForwardRequest[] = "forward";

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

// <lock file without ".lock">.sock, as a socket address.
std::optional<sockaddr_un> SocketAddress(const fs::path& lockFile, fs::path* socketPath) {
    fs::path path = lockFile;
    path.replace_extension(".sock");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    if (socketPath != nullptr) {
        *socketPath = path;
    }
    return address;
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
    // An open-file-description lock: a probe only asks about it (F_OFD_GETLK)
    // and never takes it, so no probe can make a starting holder fail.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &whole);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EAGAIN || reason == EACCES) {
            return Result::HeldByAnother;
        }
        SetError(error, "cannot lock " + path->string() + ": " + std::strerror(reason));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (socket_ >= 0) {
        // Still holding the lock: no other holder can have bound the name.
        ::unlink(socketPath_.c_str());
        ::close(socket_);
        socket_ = -1;
    }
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
    // Only a question: the probe takes no lock, so it cannot disturb a holder
    // or another probe.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_GETLK, &whole);
    } while (result != 0 && errno == EINTR);
    const bool held = result == 0 && whole.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool InstanceLock::Listen(std::string* error) {
    if (!held()) {
        SetError(error, "only the holder of a lock listens");
        return false;
    }
    if (socket_ >= 0) {
        return true;
    }
    auto lockFile = LockFilePath(name_, error);
    if (!lockFile) {
        return false;
    }
    fs::path path;
    auto address = SocketAddress(*lockFile, &path);
    if (!address) {
        SetError(error, "the socket path is too long: " + lockFile->string());
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetError(error, std::string("cannot open a socket: ") + std::strerror(errno));
        return false;
    }
    // A socket left by a holder that died; the lock says no one uses it now.
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        SetError(error, "cannot bind " + path.string() + ": " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    socket_ = fd;
    socketPath_ = path;
    return true;
}

bool InstanceLock::TakeForwardRequest() {
    if (socket_ < 0) {
        return false;
    }
    bool requested = false;
    char buffer[32];
    ssize_t size;
    while ((size = ::recv(socket_, buffer, sizeof buffer, 0)) >= 0) {
        // Anyone may write to the socket: only the request itself counts.
        if (size == sizeof kForwardRequest - 1 &&
            std::memcmp(buffer, kForwardRequest, sizeof kForwardRequest - 1) == 0) {
            requested = true;
        }
    }
    return requested;
}

bool InstanceLock::RequestForward(std::string_view name) {
    auto lockFile = LockFilePath(name);
    if (!lockFile) {
        return false;
    }
    auto address = SocketAddress(*lockFile, nullptr);
    if (!address) {
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const ssize_t sent = ::sendto(fd, kForwardRequest, sizeof kForwardRequest - 1, MSG_DONTWAIT,
                                  reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    ::close(fd);
    return sent >= 0;
}

}  // namespace platform
