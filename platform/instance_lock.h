#pragma once
// One-instance locks, standing in for named mutexes: an exclusive
// open-file-description lock on a file "<name>.lock" in the runtime folder.
// The lock lasts while the holder keeps the file open, so it goes away with
// the process however it ends. Holding the game's lock is what "the game is
// running" means to the settings program.
//
// A probe (IsHeld) only asks whether the lock is held and takes nothing, so
// a probe never makes a starting holder fail. The holder may listen on a
// datagram socket "<name>.sock" beside the lock file, on which a second
// instance asks it to come forward.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kGameLockName = "Keld Mutex";
inline constexpr std::string_view kConfigLockName = "KELDCONFIG";

// The lock file of `name`: <runtime>/<name>.lock, or, when the runtime folder
// is the shared temporary folder, inside a folder of this user's own
// ("keld-<uid>", created with mode 0700 and refused when another user owns
// it). nullopt, with the reason in `error`, when there is no usable folder or
// the name is not a plain file name.
std::optional<std::filesystem::path> LockFilePath(std::string_view name,
                                                  std::string* error = nullptr);

class InstanceLock {
public:
    enum class Result { Acquired, HeldByAnother, Failed };

    explicit InstanceLock(std::string name) : name_(std::move(name)) {}
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock, waiting about 200 ms at most. Acquired also when this
    // object holds it already; HeldByAnother when another process (or another
    // lock object of this process) keeps it; Failed, with the reason in
    // `error`, when the lock file cannot be opened.
    Result Acquire(std::string* error = nullptr);
    // Gives the lock up (and stops listening); nothing when it is not held.
    void Release();
    bool held() const { return fd_ >= 0; }

    // While held: opens the socket on which others ask this holder to come
    // forward. False, with the reason in `error`, when it cannot.
    bool Listen(std::string* error = nullptr);
    // Whether a request to come forward has arrived since the last call.
    bool TakeForwardRequest();

    // Whether someone holds the lock of `name` now. A missing lock file or
    // folder means no one does.
    static bool IsHeld(std::string_view name);
    // Asks the holder of `name` to come forward; false when no one listens.
    static bool RequestForward(std::string_view name);

private:
    std::string name_;
    int fd_ = -1;
    int socket_ = -1;
    std::filesystem::path socketPath_;
};

}  // namespace platform
