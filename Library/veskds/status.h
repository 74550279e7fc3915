#pragma once
// The status each veskds object keeps of its last operation.

#include <cstdint>

namespace veskds {

inline constexpr int kOk = 0;
inline constexpr int kNoMemory = -122;
inline constexpr int kNoSlot = -123;
inline constexpr int kFailed = -124;
inline constexpr int kInvalidCall = -126;
inline constexpr int kInvalidParameter = -127;

inline constexpr int kSlotCount = 32;
// A fade step lasts this long.
inline constexpr uint32_t kFadeStepMs = 33;

}  // namespace veskds
