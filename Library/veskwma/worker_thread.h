#pragma once
// The player's worker: one thread and the player's lock. The thread counts
// as active from its start until its body returns.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace veskwma {

class CWorkerThread {
public:
    CWorkerThread() = default;
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Starts |body| on a new thread; false when no thread could be made.
    bool Start(std::function<void()> body);
    // A thread was started and not joined yet.
    bool Exists() const { return thread_.joinable(); }
    // The thread runs its body (the stand-in for an exit code still active).
    bool IsActive() const { return active_; }
    // Waits for the thread to end.
    void Join();

    std::recursive_mutex& Lock() { return lock_; }

private:
    std::thread thread_;
    std::atomic<bool> active_{false};
    std::recursive_mutex lock_;
};

}  // namespace veskwma
