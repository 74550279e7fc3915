/*
 * Keeps a fan-shaped range sprite in step with a unit's record. formation_ and direction_ hold
 * what the sprite was last built from; FollowAnchor compares them with the record, rebuilds on a
 * difference and then moves the sprite to the unit.
 */
#include "scenes/effects/jinkei_shikai_vo.h"

#include "framework/draw_flags.h"
#include "framework/sprite.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/world_tables.h"
#include "scenes/effects/range_sprite.h"

bool CJinkeiShikaiVO::Init(const IMapObjectDisplay* record) {
    Attach(record);
    unit_ = record;
    tag_ = IMapObjectDisplay::kUnitDisplay;
    if (!RebuildFormationPicture()) {
        return false;
    }
    SetInterval(kInterval);
    // Comes after the picture is built, because centring needs its size.
    FollowAnchor(0);
    return true;
}

bool CJinkeiShikaiVO::RebuildFormationPicture() {
    // The old picture goes first, so each failure below leaves none shown.
    if (CDIB* old = DetachSprite()) {
        old->Release();
    }
    const IMapObjectDisplay* record = unit_;
    if (record == nullptr) {
        return false;
    }
    // Stored before the checks, so a formation without a range is not tried again on each call,
    // only after the next change.
    formation_ = record->GetFormation();
    direction_ = record->GetFacing();
    const CJinkeiData* formation =
        formation_ >= 0 && formation_ < kJinkeiCount ? GetJinkeiData(formation_) : nullptr;
    if (formation == nullptr || formation->GetConeWidth() <= 0) {
        return false;
    }
    CSprite* sprite = BuildViewArcSprite(formation->GetConeWidth(), direction_);
    if (sprite == nullptr) {
        return false;
    }
    sprite->SetDrawFlags(kDrawAdditive | static_cast<std::uint32_t>(kLevel) << 8);
    return InitSprite(sprite, 1, 1, x_, y_) != 0;
}

int CJinkeiShikaiVO::FollowAnchor(int) {
    const IMapObjectDisplay* record = unit_;
    if (record == nullptr) {
        return 0;
    }
    if (record->GetFormation() != formation_ || record->GetFacing() != direction_) {
        RebuildFormationPicture();
    }
    int width = 0;
    int height = 0;
    GetSpriteSize(&width, &height);
    const platform::Point point = record->GetScreenPoint();
    // A 200 by 120 picture at (500, 300) goes to (400, 240) in layer 20300.
    SetPosition(point.x - width / 2, point.y - height / 2);
    SetLayer(point.y + kLayerOffset);
    return 1;
}
