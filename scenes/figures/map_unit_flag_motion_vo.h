#pragma once
// CMapUnitFlagMotionVO: the flag a unit carries on the map, waving over its
// figures and following the unit while a move plays. It reads the unit's
// display record for its colours, facing and place.

#include "scenes/figures/flag_motion_vo.h"
#include "scenes/figures/map_object_display.h"

class CMapUnitFlagMotionVO : public CFlagMotionVO {
public:
    static constexpr int kLayerBase = 30100;

    CMapUnitFlagMotionVO() : CFlagMotionVO(0, -1) {}

    // A waving flag in the unit's colours facing the unit's way, from a
    // random wave cell, where the record places the flag of |part|. 0 when
    // the flag cannot be made.
    int SetUp(const IMapObjectDisplay* record, int part);
    // Places the flag again and shows the first wave cell of the unit's
    // direction; 0 once the flag has no record (the controller removes it).
    int FollowUnit();

    const IMapObjectDisplay* GetRecord() const { return record_; }

private:
    void Place();

    const IMapObjectDisplay* record_ = nullptr;
    int part_ = 0;
};
static_assert(kFitsMotionVOBlock<CMapUnitFlagMotionVO>);
