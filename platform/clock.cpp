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
        return static_cast<uint32_t>(ms);
    }
    void SleepMs(uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

SystemClock g_systemClock;
Clock* g_installed = nullptr;

}  // namespace

Clock& CurrentClock() {
    return g_installed ? *g_installed : g_systemClock;
}

void InstallClock(Clock* clock) {
    g_installed = clock;
}

}  // namespace platform
