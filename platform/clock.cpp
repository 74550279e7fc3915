/*
 * Supplies the monotonic system clock used while no other is installed, and a stopwatch that reads
 * time through whichever clock is current.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

class SystemClock : public Clock {
public:
    uint32_t NowMs() const override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
        // Keeps the low 32 bits, so 4294967296 ms reads as 0 again.
        return static_cast<uint32_t>(ms);
    }
    void SleepMs(uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

}  // namespace

template <>
Clock& Service<Clock>::Null() {
    static SystemClock clock;
    return clock;
}

// The one instance of the service's installed pointer in the process.
template class Service<Clock>;

TickStopwatch& TickStopwatch::Reset() {
    // Elapsed before the next Start gives now + 1: at tick 500 it returns 501.
    start_ = 0xFFFFFFFFu;
    return *this;
}

void TickStopwatch::Start() {
    start_ = GetTickCount();
}

uint32_t TickStopwatch::Elapsed() const {
    return ElapsedMs(start_, GetTickCount());
}

}  // namespace platform
