#pragma once
// CDynamicEffectVO: one of the dynamic effects played once in the middle of
// a scene, its pictures one after another in 800 ms, the last fading out
// by 32 levels each 25 ms. It never ends by itself: its owner removes it
// once it no longer runs.

#include <cstdint>

#include "ui/pictures/motion_vo.h"

class CDynamicEffectVO : public CMotionVO {
public:
    static constexpr int kPlayMs = 800;
    static constexpr int kFadeInterval = 25;
    static constexpr int kFadeStep = 32;

    CDynamicEffectVO() : CMotionVO(0, -1) {}

    // Loads |effect| into the slots from |firstSlot| (with the palette
    // registered for that slot) and shows its first picture centred on
    // (x, y). False for an effect without a descriptor or when the sprite
    // cannot be made; a picture that does not load leaves it blank.
    bool Init(int effect, int firstSlot, int x, int y, int layer);
    // Pictures remain, or the last one is still fading.
    bool IsRunning() const;

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetEffect() const { return effect_; }
    int GetCurrent() const { return current_; }
    int GetPictureCount() const { return count_; }

private:
    void ShowCentred(int picture, int* x, int* y);

    std::int32_t effect_ = -1;
    std::int32_t firstSlot_ = 0;
    std::int32_t centreX_ = 0;
    std::int32_t centreY_ = 0;
    std::int32_t count_ = 1;
    std::int32_t current_ = 0;
};
static_assert(kFitsMotionVOBlock<CDynamicEffectVO>);
