#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, ElapsedIsRightAcrossTheWrap) {
    platform::FakeClock clock(0xFFFFFFF0u);
    platform::ScopedService<platform::Clock> scope(clock);
    uint32_t start = platform::timeGetTime();
    platform::Sleep(0x20);
    EXPECT_EQ(platform::timeGetTime(), 0x10u);
    EXPECT_EQ(platform::ElapsedMs(start, platform::timeGetTime()), 0x20u);
}

TEST(Clock, SystemClockIsBackAfterTheScope) {
    {
        platform::FakeClock clock(5);
        platform::ScopedService<platform::Clock> scope(clock);
        EXPECT_EQ(platform::GetTickCount(), 5u);
    }
    uint32_t a = platform::timeGetTime();
    platform::Sleep(2);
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
    EXPECT_EQ(watch.Elapsed(), clock.NowMs() + 1);
}

}  // namespace
