/*
 * Fades a solid rectangle by writing a clamped opacity level into the draw flags at each advance.
 */
#include "scenes/duel/shade_vo.h"

#include <algorithm>

#include "framework/draw_flags.h"

void CShadeVO::Init(const DibRect& rect, int layer) {
    picture_.SetColorRect(rect.right - rect.left, rect.bottom - rect.top, kColor);
    // The object shares the member, which a release never deletes.
    InitSprite(&picture_, 1, 1, rect.left, rect.top);
    layer_ = layer;
    userFlags_ = 0;
    SetRunning(1);
    ApplyLevel(0);
}

void CShadeVO::SetStep(int step, bool apply) {
    step_ = step;
    if (apply) {
        // A step of -15 starts at 240 and one of 15 at 15, so neither start counts as done and
        // Advance goes on moving the level.
        ApplyLevel(std::clamp(step > 0 ? step : 255 + step, 0, 255));
    }
}

void CShadeVO::ApplyLevel(int level) {
    level_ = level;
    SetDrawFlags((static_cast<std::uint32_t>(level) << 8) | kDrawAlpha);
}

int CShadeVO::Advance(int*, int*, int*, int*, int steps) {
    if (!IsDone()) {
        ApplyLevel(std::clamp(level_ + step_ * steps, 0, 255));
    }
    return 1;
}
