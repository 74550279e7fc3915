#pragma once
// CMapInfoVO: the info plate that floats over a map object: a unit's plate
// rides above its flag anchor, a building's at its kind's plate offset. The
// plate is a drawable of its own (CMapInfoDIB family) built from the
// object's display record; it runs its gauges' pulse every frame and
// stands higher while its object is highlighted.

#include <cstdint>

#include "scenes/figures/map_motion_vo.h"

class CKeldMapData;
class CMapInfoDIB;

class CMapInfoVO : public CMapMotionVO {
public:
    static constexpr int kInterval = 125;
    // A unit's plate stands this far above its plate point, at its screen
    // point's y + kLayerOffset.
    static constexpr int kUnitRise = -44;
    static constexpr int kLayerOffset = 80000;
    // A highlighted plate stands this much higher; at kHighlightTop or
    // above a plate counts as raised.
    static constexpr int kHighlightStep = 10000;
    static constexpr int kHighlightTop = 90000;

    // A running plate object of the record (attached), without a plate yet.
    explicit CMapInfoVO(const CKeldMapData* record);

    // Makes the plate of the record's kind anew (a unit's, a barrier's for
    // a building of kind above 9, else a building's) with the highlight,
    // in place of the one shown. 0, and no plate, when it cannot be made.
    int Build();
    // Tells the plate and moves the object up (on) or down (off) by
    // kHighlightStep; nothing when the highlight does not change.
    void SetHighlight(bool on);
    bool IsHighlighted() const { return highlight_ != 0; }

    // The plate's gauges run one step; 1.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // A unit's plate goes to the plate point + (0, kUnitRise), a building's
    // as any anchored object; a highlighted plate stays raised. With
    // |rebuild| the plate is built again. 0 without a record.
    int FollowAnchor(int rebuild) override;

    const CKeldMapData* GetData() const { return data_; }
    CMapInfoDIB* GetPlate() const;

private:
    const CKeldMapData* data_;
    std::int32_t highlight_ = 0;
};
static_assert(kFitsMotionVOBlock<CMapInfoVO>);
