#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, ElapsedIsRightAcrossTheWrap) {
    platform::FakeClock clock(0xFFFFFFF0u);
    platform::ScopedClock scope(clock);
    uint32_t start = platform::timeGetTime();
    platform::Sleep(0x20);
    EXPECT_EQ(platform::timeGetTime(), 0x10u);
    EXPECT_EQ(platform::ElapsedMs(start, platform::timeGetTime()), 0x20u);
}

TEST(Clock, SystemClockIsBackAfterTheScope) {
    {
        platform::FakeClock clock(5);
        platform::ScopedClock scope(clock);
        EXPECT_EQ(platform::GetTickCount(), 5u);
    }
    uint32_t a = platform::timeGetTime();
    platform::Sleep(2);
    EXPECT_GE(platform::ElapsedMs(a, platform::timeGetTime()), 1u);
}

}  // namespace
