// The clock the plays read: the music's worker reads the time and sleeps on
// it through its fades, and had that moved the time, a play would take
// another course from one run to the next as the two threads met.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "tests/app/shell/end_to_end_player.h"

namespace {

// A reading or a sleep on another thread leaves the time and the probe
// alone; the same on the thread that made the clock moves it.
TEST(ProbeClock, MovesOnTheThreadThatMadeItAlone) {
    apptest::ProbeClock clock;
    int probes = 0;
    clock.probe = [&] { ++probes; };
    const std::uint32_t start = clock.NowMs();
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(clock.NowMs(), start);
        }
        clock.SleepMs(5000);
        EXPECT_EQ(clock.NowMs(), start);
    });
    worker.join();
    EXPECT_EQ(probes, 1);

    EXPECT_EQ(clock.NowMs(), start + 1);
    EXPECT_EQ(probes, 2);
    clock.SleepMs(250);
    EXPECT_EQ(clock.NowMs(), start + 252);
}

}  // namespace
