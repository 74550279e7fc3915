#pragma once
// CJinkeiShikaiVO: the translucent range of a unit's formation on the map,
// a fan around the unit's facing that follows the unit and is drawn again
// whenever the unit changes formation or turns.

#include "scenes/figures/map_motion_vo.h"

class CJinkeiShikaiVO : public CMapAddAlphaMotionVO {
public:
    static constexpr int kInterval = 125;
    static constexpr int kLevel = 128;
    static constexpr int kLayerOffset = 20000;

    // Attaches the unit's record, builds the range picture and places it.
    // False when the picture cannot be built.
    [[nodiscard]] bool Init(const IMapObjectDisplay* record);
    // The range picture of the record's formation and facing, additive at
    // level 128, in place of the one shown. False (and no picture) for a
    // formation outside 0-27, one without a range, or when the picture
    // cannot be made.
    bool RebuildFormationPicture();
    // Rebuilds the picture when the formation or the facing changed, then
    // centres it on the unit's map point, layer the point's y + 20000. 0
    // without a record.
    int FollowAnchor(int rebuild) override;

private:
    const IMapObjectDisplay* unit_ = nullptr;
    std::int32_t formation_ = -1;
    std::int32_t direction_ = -1;
};
static_assert(kFitsMotionVOBlock<CJinkeiShikaiVO>);
