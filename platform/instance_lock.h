#pragma once
// One-instance locks, standing in for named mutexes: an exclusive flock on a
// file "<name>.lock" in the runtime folder. The lock lasts while the holder
// keeps the file open, so it goes away with the process however it ends.
// Holding the game's lock is what "the game is running" means to the
// settings program.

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

    // Takes the lock without waiting. Acquired also when this object holds
    // it already; HeldByAnother when another process (or another lock object
    // of this process) holds it; Failed, with the reason in `error`, when the
    // lock file cannot be opened.
    Result Acquire(std::string* error = nullptr);
    // Gives the lock up; nothing when it is not held.
    void Release();
    bool held() const { return fd_ >= 0; }

    // Whether someone holds the lock of `name` now. A missing lock file or
    // folder means no one does.
    static bool IsHeld(std::string_view name);

private:
    std::string name_;
    int fd_ = -1;
};

}  // namespace platform
