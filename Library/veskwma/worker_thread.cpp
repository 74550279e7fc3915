/*
 * Runs one body on a thread and joins it at destruction, so that body must be able to end.
 */
#include "Library/veskwma/worker_thread.h"

#include <system_error>
#include <utility>

namespace veskwma {

CWorkerThread::~CWorkerThread() {
    Join();
}

bool CWorkerThread::Start(std::function<void()> body) {
    // Set before the thread exists, so that a body that returns at once does not have its false
    // overwritten.
    active_ = true;
    try {
        thread_ = std::thread([this, run = std::move(body)] {
            run();
            active_ = false;
        });
    } catch (const std::system_error&) {
        active_ = false;
        return false;
    }
    return true;
}

// Must come before another Start, as assigning over a joinable std::thread ends the program.
void CWorkerThread::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace veskwma
