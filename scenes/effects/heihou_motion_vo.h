#pragma once
// The tactic effects over a map object: CHeihouMotionVO plays one pass of
// the tactic's picture over the object, with the tactic's sound.

#include "scenes/figures/map_object_display.h"
#include "ui/pictures/motion_vo.h"

class IMapVOController;

class CHeihouMotionVO : public CMotionVO {
public:
    explicit CHeihouMotionVO(int startOffsetMs = 0, int cycles = 1)
        : CMotionVO(startOffsetMs, cycles) {}

    void SetTarget(const IMapObjectDisplay* target) { target_ = target; }
    const IMapObjectDisplay* GetTarget() const { return target_; }

private:
    const IMapObjectDisplay* target_ = nullptr;
};
static_assert(kFitsMotionVOBlock<CHeihouMotionVO>);

// One row of the tactic effects' table.
struct TacticEffectLook {
    int picture;
    int patterns;
    bool additive;
    int yOffset;  // from the object's point to the picture's top
    int sound;
};
inline constexpr int kTacticEffectCount = 17;
// Null outside 0-16.
const TacticEffectLook* GetTacticEffectLook(int type);

// The effect of tactic effect |type| (0-16; others make nothing) over the
// record, and its sound at the record's point. 1 when the effect was added.
int SpawnTacticEffect(IMapVOController& map, int type, const IMapObjectDisplay& record);
