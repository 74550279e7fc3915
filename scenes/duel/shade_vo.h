#pragma once
// CShadeVO: a dark colour rectangle over the scene whose opacity moves by a
// fixed step each interval until it is full or clear; the scene fades in
// and out with it. It never ends by itself.

#include <cstdint>

#include "framework/dib.h"
#include "ui/pictures/motion_vo.h"

class CShadeVO : public CMotionVO {
public:
    static constexpr std::uint32_t kColor = 0x80080808u;

    CShadeVO() : CMotionVO(0, -1) {}
    // The picture is a member: the object lets go of it first.
    ~CShadeVO() override { DetachSprite(); }

    // The rectangle's size and corner, the layer; clear (level 0).
    void Init(const DibRect& rect, int layer);
    // With |apply| the level becomes the step when it is above 0, else 255
    // plus the step (a shade about to clear), cut to 0..255.
    void SetStep(int step, bool apply);
    // Full (above 254) or clear (0 or below).
    bool IsDone() const { return level_ > 254 || level_ <= 0; }
    int GetLevel() const { return level_; }
    int GetStep() const { return step_; }

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

private:
    void ApplyLevel(int level);

    CDIB picture_;
    std::int32_t level_ = 0;
    std::int32_t step_ = 0;
};
static_assert(kFitsMotionVOBlock<CShadeVO>);
