/*
 * Attaches a phased sprite as a dust cloud and steps the fading kind, whose remaining level is
 * kept in the sprite's draw flags.
 */
#include "scenes/effects/dust_motion_vo.h"

#include <algorithm>

#include "framework/draw_flags.h"

int CDustMotionVO::SetUpDust(CPhasedSprite* sprite, int x, int y, int z) {
    if (sprite == nullptr) {
        return 0;
    }
    sprite->SetDrawFlags(kDrawFlags);
    InitSprite(sprite, sprite->GetColumnCount(), sprite->GetRowCount(), x, y);
    layer_ = z;
    SetInterval(kInterval);
    return 1;
}

int CFadeoutDustMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    if (CDustMotionVO::Advance(pattern, x, y, z, steps) == 0) {
        return 0;
    }
    *y -= kRise;
    const CDIB* sprite = GetSprite();
    const int level =
        sprite != nullptr ? static_cast<int>(DecodeDrawFlags(sprite->GetDrawFlags()).level) : 0;
    const int next = std::max(level - fadeStep_, 0);
    // One drop per call, whatever |steps| is: from 128 by 4, the 31st call leaves 4 and the 32nd
    // ends the cloud.
    if (next == 0) {
        return 0;
    }
    SetDrawFlags(static_cast<std::uint32_t>(next) << 8 | kDrawAlpha);
    return 1;
}
