/*
 * Swaps a fake clock in for the system one to check 32-bit millisecond arithmetic, steps made by
 * two threads at once, and the system clock's return when the scope ends. Sleep moves the fake
 * clock by its full length, so the readings expected are exact.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(Clock, ElapsedIsRightAcrossTheWrap) {
    platform::FakeClock clock(0xFFFFFFF0u);
    platform::ScopedService<platform::Clock> scope(clock);
    uint32_t start = platform::timeGetTime();
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, and 0x10 - 0xFFFFFFF0 in 32 bits is 0x20 again.
    platform::Sleep(0x20);
    EXPECT_EQ(platform::timeGetTime(), 0x10u);
    EXPECT_EQ(platform::ElapsedMs(start, platform::timeGetTime()), 0x20u);
}

// The music's worker sleeps through a fade while the game's thread reads
// and moves the same clock: not one millisecond of either is lost.
TEST(Clock, FakeClockKeepsEveryMillisecondOfTwoThreads) {
    constexpr uint32_t kSteps = 200000;
    platform::FakeClock clock(7);
    platform::ScopedService<platform::Clock> scope(clock);
    // Both start together, so their steps overlap.
    std::atomic<int> ready{0};
    const auto meet = [&ready] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
            std::this_thread::yield();
        }
    };
    std::thread worker([&meet] {
        meet();
        for (uint32_t k = 0; k < kSteps; ++k) {
            platform::Sleep(1);
        }
    });
    meet();
    uint32_t last = platform::timeGetTime();
    uint32_t wentBack = 0;
    for (uint32_t k = 0; k < kSteps; ++k) {
        clock.Advance(1);
        const uint32_t now = platform::timeGetTime();
        // The other thread only moves the clock forward too, so after this thread's own step a
        // reading must exceed the one before.
        wentBack += now <= last ? 1 : 0;
        last = now;
    }
    worker.join();
    EXPECT_EQ(wentBack, 0u) << "readings that did not move forward";
    EXPECT_EQ(platform::timeGetTime(), 7u + 2u * kSteps);
}

TEST(Clock, SystemClockIsBackAfterTheScope) {
    {
        platform::FakeClock clock(5);
        platform::ScopedService<platform::Clock> scope(clock);
        EXPECT_EQ(platform::GetTickCount(), 5u);
    }
    uint32_t a = platform::timeGetTime();
    platform::Sleep(2);
    // Asks for 1 of the 2 ms slept, as readings are whole milliseconds.
    EXPECT_GE(platform::ElapsedMs(a, platform::timeGetTime()), 1u);
}

TEST(Clock, StopwatchAcrossTheWrap) {
    platform::FakeClock clock(0xFFFFFA00u);
    platform::ScopedService<platform::Clock> scoped(clock);
    platform::TickStopwatch watch;
    watch.Start();
    clock.Advance(1500);  // crosses the wrap of the counter
    EXPECT_EQ(watch.Elapsed(), 1500u);
    watch.Reset();
    EXPECT_EQ(watch.StartTick(), 0xFFFFFFFFu);
    // The reset start is -1 in 32 bits, and subtracting it adds one.
    EXPECT_EQ(watch.Elapsed(), clock.NowMs() + 1);
}

}  // namespace
