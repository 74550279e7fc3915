#pragma once
// Numbers and small helpers several files of the map screen use alike.

#include <cstdint>

#include "game/world/geometry.h"
#include "platform/window/messages.h"

// A turn is ten days.
inline constexpr int kDaysPerTurn = 10;
// The building class of a city, and a city's kind among the buildings the
// map shows (0 the city, then the other types).
inline constexpr int kCityClass = 0;
inline constexpr int kCityKind = 0;
// The palette record of the forces' colours.
inline constexpr int kForcePalette = 249;
// A square's picture rises this much for each level of its height.
inline constexpr int kLiftPerLevel = 10;
// The flag of a visual object the pointer can pick.
inline constexpr std::uint32_t kVOPickable = 0x200000;
// The main panel's list: the left of its scroll thumb and the font of its
// rows (the panes' rows too).
inline constexpr int kThumbX = 995;
inline constexpr int kRowFont = 1;

inline platform::Point ToPoint(const CIntPoint& point) {
    return {point.x, point.y};
}
