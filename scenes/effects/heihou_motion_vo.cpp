/*
 * Looks up a tactic's row and puts a one-pass animation of its picture on the map, with its sound
 * at the same point. An unknown type or a sprite that cannot be made ends the call before the map
 * or the sound is touched.
 */
#include "scenes/effects/heihou_motion_vo.h"

#include <array>
#include <memory>

#include "framework/phased_sprite.h"
#include "game/world/files/media_manager_service.h"
#include "scenes/figures/map_for_effects.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

// The row number is the effect type, so the order of the rows matters.
constexpr std::array<TacticEffectLook, kTacticEffectCount> kLooks = {{
    {5619, 8, true, -112, 97},
    {5632, 8, true, -94, 98},
    {5629, 8, false, -54, 99},
    {5630, 8, false, -105, 100},
    {5631, 8, true, -98, 101},
    {5623, 8, true, -90, 102},
    {5626, 8, true, -120, 103},
    {5622, 8, true, -66, 104},
    {5624, 8, true, -84, 105},
    {5621, 8, true, -32, 106},
    {5620, 8, true, -78, 107},
    {5618, 8, true, -82, 108},
    {5628, 8, true, -64, 109},
    {5627, 8, true, -84, 110},
    {5616, 8, true, -100, 111},
    {5617, 8, true, -101, 112},
    {5625, 4, true, -86, 121},
}};

// The effect that lies under the figures; the others above them.
constexpr int kLowEffect = 2;
// The point's y is added to these, so within a band objects further down get a higher layer: at y
// 300, type 2 lies in layer 20300 and the others in 40300.
constexpr int kLowLayer = 20000;
constexpr int kHighLayer = 40000;
constexpr int kInterval = 100;
constexpr std::uint32_t kAdditiveFlags = 0xB204;  // additive 178
constexpr std::uint32_t kTacticEffectFlags = 0x21000100;

}  // namespace

const TacticEffectLook* GetTacticEffectLook(int type) {
    return type >= 0 && type < kTacticEffectCount ? &kLooks[static_cast<std::size_t>(type)]
                                                  : nullptr;
}

int SpawnTacticEffect(IMapVOController& map, int type, const IMapObjectDisplay& record) {
    const TacticEffectLook* look = GetTacticEffectLook(type);
    if (look == nullptr) {
        return 0;
    }
    auto* effect = new CHeihouMotionVO(0, 1);
    if (effect == nullptr) {
        return 0;
    }
    std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(look->picture, look->patterns);
    if (sprite == nullptr) {
        delete effect;
        return 0;
    }
    // The reference is taken while the unique_ptr still owns the sprite; release() below then
    // hands the sprite to the effect.
    sprite->AddRef();
    const int width = sprite->GetWidth();
    const platform::Point point = record.GetScreenPoint();
    effect->SetTarget(&record);
    // Centred across the point, with the top moved by the row's offset: type 0, 100 pixels wide,
    // at (400, 300) starts at (350, 188).
    effect->InitSprite(sprite.release(), look->patterns, 1, point.x - width / 2,
                       point.y + look->yOffset);
    effect->layer_ = (type == kLowEffect ? kLowLayer : kHighLayer) + point.y;
    effect->SetInterval(kInterval);
    if (look->additive) {
        effect->SetDrawFlags(kAdditiveFlags);
    }
    const int added = map.AddVisibleVO(effect, kTacticEffectFlags);
    platform::Service<IMediaManager>::Get().PlaySoundAt(look->sound, point.x, point.y, -1, 0);
    return added;
}
