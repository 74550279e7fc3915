#pragma once
// The millisecond clock of the program: a monotonic count that wraps at 2^32,
// like the multimedia timer it stands in for. Elapsed time is always taken as
// `now - start` in unsigned arithmetic, which stays right across the wrap.
// Tests install a FakeClock to drive time by hand.
//
// A clock is called from any thread of the process (the music's worker sleeps
// through its fades while the game's thread reads the time), so every clock
// is safe to call from two threads at once.

#include <atomic>
#include <cstdint>

#include "platform/service.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() const = 0;
    virtual void SleepMs(uint32_t ms) = 0;
};

// A clock that stands still until a test moves it; sleeping advances it.
class FakeClock : public Clock {
public:
    explicit FakeClock(uint32_t start = 0) : now_(start) {}
    uint32_t NowMs() const override { return now_.load(); }
    void SleepMs(uint32_t ms) override { now_.fetch_add(ms); }
    void Advance(uint32_t ms) { now_.fetch_add(ms); }
    void Set(uint32_t ms) { now_.store(ms); }

private:
    std::atomic<uint32_t> now_;
};

// The clock is a service: the system's monotonic clock stands in while no
// other is installed (ScopedService<Clock>).
template <>
Clock& Service<Clock>::Null();
extern template class Service<Clock>;

inline Clock& CurrentClock() {
    return Service<Clock>::Get();
}

// The stand-ins for timeGetTime/GetTickCount and Sleep.
inline uint32_t timeGetTime() {
    return CurrentClock().NowMs();
}
inline uint32_t GetTickCount() {
    return CurrentClock().NowMs();
}
inline void Sleep(uint32_t ms) {
    CurrentClock().SleepMs(ms);
}

// Milliseconds from `start` to `now`, right across the wrap of the counter.
inline uint32_t ElapsedMs(uint32_t start, uint32_t now) {
    return now - start;
}

// A stopwatch over the millisecond tick count (platform clock).
class TickStopwatch {
public:
    TickStopwatch() { Reset(); }
    // The start tick becomes -1.
    TickStopwatch& Reset();
    // The start tick becomes the current tick count.
    void Start();
    // Milliseconds since Start.
    uint32_t Elapsed() const;
    uint32_t StartTick() const { return start_; }

private:
    uint32_t start_ = 0xFFFFFFFFu;
};

}  // namespace platform
