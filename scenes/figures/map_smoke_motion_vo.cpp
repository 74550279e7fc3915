/*
 * Dresses smoke and fire sprites from a table of picture, interval and draw flags, and scatters
 * them over offsets around a building. DrawRandomEffects opens the seeded scope before its loop,
 * so its chance rolls and the start pattern drawn in SetUpMapSmoke come from one stream. An offset
 * that wins its roll gets a new sprite, which is set up, attached to the record and then handed to
 * the map.
 */
#include "scenes/figures/map_smoke_motion_vo.h"

#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "framework/draw_flags.h"
#include "scenes/figures/map_for_effects.h"
#include "scenes/figures/seeded_random.h"

namespace {

struct SmokeLook {
    std::int32_t picture;
    int interval;
    std::uint32_t drawFlags;
};

// Palette-alpha smoke and additive glows at level 128.
constexpr std::uint32_t kPaletteAlpha = kDrawPaletteAlpha;
constexpr std::uint32_t kGlow = 128u << 8 | kDrawAdditive;

// Indexed by MapSmokeType, so the rows must stay in the enum's order.
constexpr std::array<SmokeLook, kMapSmokeTypeCount> kSmokeLooks = {{
    {5613, 100, kPaletteAlpha},
    {5611, 100, kPaletteAlpha},
    {5612, 100, kPaletteAlpha},
    {5614, 125, kGlow},
    {5615, 125, kGlow},
}};

// The flag words of a building's chimney smoke and of its fire.
constexpr std::uint32_t kChimneyFlags = 0x40000203;
constexpr std::uint32_t kFireFlags = 0x40000204;

}  // namespace

int CMapSmokeMotionVO::SetUpMapSmoke(int type, int x, int y, int z) {
    if (type < 0 || type >= kMapSmokeTypeCount) {
        return 0;
    }
    const SmokeLook& look = kSmokeLooks[static_cast<std::size_t>(type)];
    // The picture comes first: a failure returns before rnd is called, so it uses up no number of
    // the random stream.
    if (SetPicture(look.picture, kPatterns) == 0) {
        return 0;
    }
    SetFrame(rnd(kPatterns));
    SetInterval(look.interval);
    SetDrawFlags(look.drawFlags);
    SetPosition(x, y);
    SetLayer(z);
    return 1;
}

int DrawRandomEffects(int type, IMapVOController& map, const IMapObjectDisplay& record, int x,
                      int y, int z, const EffectOffset* items, int count, int percent) {
    const SeededRandomScope seeded(record.GetEffectSeed());
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (kakuritsu(percent) == 0) {
            continue;
        }
        auto* smoke = new CMapSmokeMotionVO(false);
        if (smoke == nullptr) {
            continue;
        }
        if (smoke->SetUpMapSmoke(type, x + items[i].dx, y + items[i].dy, z) == 0) {
            delete smoke;
            continue;
        }
        smoke->Attach(&record);
        map.AddVO(smoke, type == kChimneySmoke ? kChimneyFlags : kFireFlags);
        ++added;
    }
    return added;
}
