#pragma once
// CMapUpDownNumberVO: a signed number that rises (a gain) or sinks (a loss)
// over a map object for a second, after an optional start delay, then goes:
// the changes an attack made, shown on the map. Its digits are cut from the
// number strip of the picture bank, one pair of rows for each colour set.

#include <cstdint>
#include <string_view>

#include "platform/window/messages.h"
#include "scenes/figures/map_motion_vo.h"

class CMemDIB;

// The strip: cells of 12 x 20, digit d at x = 12 d, "+" at 120, "-" at
// 132; row 2 k holds colour set k for a number that begins with "+", row
// 2 k + 1 for any other.
inline constexpr std::int32_t kNumberStripPicture = 5662;
inline constexpr int kNumberCellWidth = 12;
inline constexpr int kNumberCellHeight = 20;

// An 8-bit picture (one reference for the caller) of 12 x length by 20
// pixels with the strip's palette: the first character's cell is the sign
// ("+", else "-"), the others are digits (a character that is not a digit
// stays clear). Null for an empty text, a strip that is missing or not
// 8-bit, or when memory fails.
CMemDIB* BuildNumberPicture(int colourSet, std::string_view text);

class CMapUpDownNumberVO : public CMapMotionVO {
public:
    static constexpr int kInterval = 125;
    static constexpr int kSteps = 8;
    static constexpr int kStepPixels = 4;

    CMapUpDownNumberVO() : CMapMotionVO(0, -1) {}

    // Shows |text| in colour set |colourSet| centred on |point|, rising for
    // a direction above 0, sinking below 0, still at 0, after |delayMs|.
    // False when the picture cannot be made.
    [[nodiscard]] bool Init(int colourSet, std::string_view text, platform::Point point, int layer,
                            int direction, int delayMs);
    // After the delay: the step each tick; 0 once the eighth is made.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetStepsLeft() const { return stepsLeft_; }

private:
    std::int32_t step_ = 0;
    std::int32_t stepsLeft_ = 0;
};
static_assert(kFitsMotionVOBlock<CMapUpDownNumberVO>);
