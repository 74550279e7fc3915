#include "scenes/figures/map_unit_flag_motion_vo.h"

#include "ui/pictures/flag_phased_sprite.h"

namespace {

// The unit's flags are the plain kind.
constexpr int kUnitFlagKind = 0;

}  // namespace

int CMapUnitFlagMotionVO::SetUp(const IMapObjectDisplay* record, int part) {
    if (record == nullptr) {
        return 0;
    }
    int colour = 0;
    int letter = 0;
    record->GetFlagLook(&colour, &letter);
    if (SetUpFlag(record->GetFacing(), kUnitFlagKind, colour, letter, true) == 0) {
        return 0;
    }
    record_ = record;
    part_ = part;
    // The map finds a unit's objects by data pointer and tag; it never
    // writes through the pointer.
    userData_ = const_cast<void*>(static_cast<const void*>(record));
    tag_ = IMapObjectDisplay::kUnitDisplay;
    Place();
    return 1;
}

void CMapUnitFlagMotionVO::Place() {
    platform::Point point = record_->GetScreenPoint();
    int layer = point.y + kLayerBase;
    record_->PlaceFlag(&point, &layer, part_);
    SetPosition(point.x, point.y);
    SetLayer(layer);
}

int CMapUnitFlagMotionVO::FollowUnit() {
    if (record_ == nullptr) {
        return 0;
    }
    Place();
    const int direction = record_->GetFacing();
    if (direction >= 0 && direction < CFlagPhasedSprite::kDirections) {
        SetFrame(direction * CFlagPhasedSprite::kWaveFrames);
    }
    return 1;
}
