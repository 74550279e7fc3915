#pragma once
// An event that wakes one waiter and resets itself: the command and answer
// signals between the player's caller and its worker. A Set with no one
// waiting is kept for the next Wait.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace veskwma {

class AutoResetEvent {
public:
    void Set() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            signalled_ = true;
        }
        wake_.notify_one();
    }
    void Wait() {
        std::unique_lock<std::mutex> hold(lock_);
        wake_.wait(hold, [this] { return signalled_; });
        signalled_ = false;
    }
    // False when |timeout| passed without a Set.
    bool WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> hold(lock_);
        if (!wake_.wait_for(hold, timeout, [this] { return signalled_; })) {
            return false;
        }
        signalled_ = false;
        return true;
    }
    void Reset() {
        std::lock_guard<std::mutex> hold(lock_);
        signalled_ = false;
    }

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool signalled_ = false;
};

}  // namespace veskwma
