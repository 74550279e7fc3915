#pragma once
// Dust clouds: CDustMotionVO runs all cells of its phased sprite, half
// translucent, until its owner removes it; CFadeoutDustMotionVO rises and
// fades while it runs and ends when it has faded out.

#include "framework/phased_sprite.h"
#include "ui/pictures/motion_vo.h"

class CDustMotionVO : public CMotionVO {
public:
    static constexpr std::uint32_t kDrawFlags = 0x8002;  // alpha 128
    static constexpr int kInterval = 100;

    explicit CDustMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CMotionVO(startOffsetMs, cycles) {}

    // Shows |sprite| (taking over the caller's reference) at alpha 128 with
    // its cells as the patterns, at (x, y) in layer z. 0 without a sprite.
    int SetUpDust(CPhasedSprite* sprite, int x, int y, int z);
};
static_assert(kFitsMotionVOBlock<CDustMotionVO>);

class CFadeoutDustMotionVO : public CDustMotionVO {
public:
    static constexpr int kRise = 2;
    static constexpr int kFadeStep = 4;

    explicit CFadeoutDustMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CDustMotionVO(startOffsetMs, cycles) {}

    // The level drops by |step| a step (kFadeStep after construction).
    void SetFadeStep(int step) { fadeStep_ = step; }

    // The cells run on; the cloud rises 2 pixels and its level drops by the
    // fade step, and it ends when the level reaches 0.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

private:
    int fadeStep_ = kFadeStep;
};
static_assert(kFitsMotionVOBlock<CFadeoutDustMotionVO>);
