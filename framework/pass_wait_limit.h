#pragma once
// The longest a loop's pass may wait for input (VwSetPumpPassHook's
// script acts at the start of a pass).

#include <cstdint>

// |ms|, or at most a millisecond while a pump pass hook is installed: its
// script may act at any pass, as input could come, and the wait cannot see
// it coming.
std::uint32_t VwPassWaitLimit(std::uint32_t ms);
