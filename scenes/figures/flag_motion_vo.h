#pragma once
// CFlagMotionVO: a force's flag waving on its pole: the four wave cells of
// one direction, round and round, until its owner removes it.

#include "ui/pictures/motion_vo.h"

class CFlagMotionVO : public CMotionVO {
public:
    static constexpr int kInterval = 142;

    explicit CFlagMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CMotionVO(startOffsetMs, cycles) {}

    // The flag of |kind| in |colour| with letter |letter|, facing
    // |direction| (the row of its eight), from the first wave cell or a
    // random one. 0 when the flag cannot be made.
    int SetUpFlag(int direction, int kind, int colour, int letter, bool randomStart);
    // The next wave cell of the same direction; never ends.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
};
static_assert(kFitsMotionVOBlock<CFlagMotionVO>);
