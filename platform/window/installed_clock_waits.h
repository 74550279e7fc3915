#pragma once
// How the loops' waits for input go while a clock is installed in the
// system's place (a test's clock). Such a clock cannot be woken by input, so
// a wait takes a nap of one millisecond on it, as the loops took at every
// pass before they slept: a test that scripts its input and moves its clock
// pass by pass sees the passes it always saw. Whole waits sleep the whole
// time a wait works out on the clock instead, a millisecond at a time, and
// end at the millisecond input comes, as the system's wait does: for a
// test of the waiting itself.

namespace platform::sys {

void SetWholeWaitsOnInstalledClock(bool whole);

// Whole waits while it lives.
class ScopedWholeWaits {
public:
    ScopedWholeWaits() { SetWholeWaitsOnInstalledClock(true); }
    ~ScopedWholeWaits() { SetWholeWaitsOnInstalledClock(false); }
    ScopedWholeWaits(const ScopedWholeWaits&) = delete;
    ScopedWholeWaits& operator=(const ScopedWholeWaits&) = delete;
};

}  // namespace platform::sys
