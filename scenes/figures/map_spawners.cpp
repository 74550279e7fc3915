/*
 * Scatters short effects over figures and buildings, choosing pictures, offsets and chances by the
 * figure's or building's kind. Figure effects are built here as motion objects, placed on the
 * figure and given to the map. Building effects start from the building's screen point and an
 * offset list: chimney smoke and fire go through DrawRandomEffects and repeat with the building's
 * seed, while command bursts and puffs play a sound and go through SpawnCommandSmoke for one
 * cycle. A sprite whose picture fails to load is deleted before the map gets it.
 */
#include "scenes/figures/map_spawners.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "framework/draw_flags.h"
#include "game/world/files/media_manager_service.h"
#include "platform/service.h"
#include "scenes/figures/map_for_effects.h"
#include "scenes/figures/map_smoke_motion_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "scenes/figures/taiki_nami_vo.h"

namespace {

constexpr std::uint32_t kPuffFlags = 0x20000100;

// Walking dust: the big figures' additive clouds, the others' small puffs.
constexpr std::int32_t kBigDustFirst = 5643;
constexpr int kBigDustPatterns = 8;
constexpr std::int32_t kSmallDust = 5635;
constexpr int kSmallDustPatterns = 4;
constexpr int kDustInterval = 125;

// A figure's puff: palette-alpha, or for the big figures an additive glow.
constexpr std::int32_t kFigurePuff = 5639;
constexpr int kFigurePuffPatterns = 4;
constexpr std::int32_t kBigFigurePuffFirst = 5640;
constexpr int kBigFigurePuffPatterns = 8;
constexpr std::uint32_t kPuffGlow = 128u << 8 | kDrawAdditive;

constexpr int kCommandLayer = 40000;
constexpr int kBurstSound = 28;
constexpr int kPuffSound = 29;

constexpr int kChimneyChance = 25;
constexpr int kFireChance = 50;
constexpr int kFireLevel1From = 301;
constexpr int kFireLevel2From = 601;

// Chimney smoke offsets from a building's point, by building kind.
constexpr EffectOffset kCitySmoke[] = {{-70, -40}, {-52, -58}, {-34, -70}, {-14, -78}, {8, -80},
                                       {28, -74},  {48, -62},  {66, -46},  {-58, -22}, {-38, -36},
                                       {-18, -48}, {4, -52},   {24, -46},  {44, -34},  {60, -20},
                                       {-40, -8},  {-20, -20}, {0, -26},   {22, -18},  {40, -6}};
constexpr EffectOffset kGateSmoke[] = {{-36, -44}, {-22, -54}, {-6, -60},  {10, -58},
                                       {26, -50},  {38, -38},  {-14, -34}, {14, -32}};
constexpr EffectOffset kKeepSmoke[] = {{-46, -50}, {-30, -64}, {-12, -74}, {8, -76}, {26, -68},
                                       {42, -54},  {-38, -30}, {-20, -42}, {0, -48}, {20, -42},
                                       {36, -28},  {-10, -20}, {12, -18}};
constexpr EffectOffset kTownSmoke[] = {{-42, -36}, {-28, -48}, {-12, -56}, {6, -58}, {22, -52},
                                       {38, -40},  {-34, -20}, {-18, -30}, {0, -34}, {18, -30},
                                       {32, -18},  {-8, -12},  {10, -10}};
constexpr EffectOffset kCampSmoke[] = {{-26, -30}, {-14, -40}, {0, -44}, {14, -40},
                                       {26, -30},  {-16, -18}, {2, -22}, {18, -16}};
constexpr EffectOffset kPortSmoke[] = {{-34, -34}, {-20, -46}, {-4, -50}, {12, -46}, {28, -36},
                                       {-24, -18}, {-6, -26},  {12, -22}, {26, -12}};
// The kinds with a second roof: their first five offsets smoke again
// behind the upper roof.
constexpr EffectOffset kManorSmoke[] = {{-30, -62}, {-12, -72}, {8, -74},   {26, -64},
                                        {-20, -52}, {-50, -40}, {-34, -30}, {-14, -36},
                                        {8, -38},   {30, -30},  {48, -38}};
constexpr EffectOffset kPalaceSmoke[] = {{-36, -78}, {-16, -90}, {6, -92},   {26, -82}, {-6, -70},
                                         {-64, -46}, {-46, -36}, {-26, -44}, {-4, -48}, {18, -44},
                                         {40, -36},  {60, -46},  {0, -24}};
constexpr EffectOffset kTempleSmoke[] = {{-26, -68}, {-8, -78},  {10, -78},  {28, -68},
                                         {2, -58},   {-46, -36}, {-28, -28}, {-8, -34},
                                         {14, -34},  {34, -26},  {50, -34}};
// DrawRandomEffects gets a bare pointer and this count, with no bounds check, so each list marked
// twoLayers must hold at least five entries, those for the upper roof first.
constexpr int kUpperSmokeCount = 5;

struct SmokeSet {
    std::span<const EffectOffset> items;
    bool twoLayers;
};

// The spans refer to the file-level arrays, so they stay valid after the return. A kind outside
// 0-16 gets an empty span, which SpawnBuildingSmoke takes as no chimney.
SmokeSet ChimneySmokeOf(int kind) {
    switch (kind) {
        case 0:
            return {kCitySmoke, false};
        case 1:
        case 16:
            return {kManorSmoke, true};
        case 2:
        case 3:
            return {kGateSmoke, false};
        case 4:
        case 7:
        case 9:
            return {kTownSmoke, false};
        case 5:
            return {kKeepSmoke, false};
        case 6:
            return {kPalaceSmoke, true};
        case 8:
            return {kTempleSmoke, true};
        case 10:
        case 11:
            return {kCampSmoke, false};
        case 12:
        case 13:
        case 14:
        case 15:
            return {kPortSmoke, false};
        default:
            return {{}, false};
    }
}

// Fire offsets by building kind 0-18: 1-4 for the smoke, 1-4 for the flames.
struct FireSet {
    // Shorter lists are filled up with {0, 0}, which would be a real offset if drawn, so the
    // counts must match the entries given. Kind 10 has one flame at {0, -22} and flameCount 1; the
    // other three slots are filler.
    std::array<EffectOffset, 4> smoke;
    int smokeCount;
    std::array<EffectOffset, 4> flames;
    int flameCount;
};
// Kinds 17 and 18 can burn although ChimneySmokeOf gives them no smoke.
constexpr int kFireKindCount = 19;
constexpr std::array<FireSet, kFireKindCount> kFireSets = {{
    {{{{-40, -60}, {-8, -74}, {26, -66}, {52, -44}}},
     4,
     {{{-30, -40}, {0, -50}, {30, -40}, {10, -24}}},
     4},
    {{{{-20, -56}, {10, -62}, {34, -44}}}, 3, {{{-14, -36}, {16, -40}, {-30, -24}}}, 3},
    {{{{-14, -48}, {16, -50}}}, 2, {{{-8, -30}, {14, -32}}}, 2},
    {{{{-14, -48}, {16, -50}}}, 2, {{{-8, -30}, {14, -32}}}, 2},
    {{{{-22, -44}, {4, -52}, {28, -40}}}, 3, {{{-14, -26}, {10, -30}}}, 2},
    {{{{-26, -58}, {0, -66}, {26, -56}}}, 3, {{{-16, -38}, {14, -40}, {0, -22}}}, 3},
    {{{{-40, -70}, {-6, -84}, {28, -74}, {50, -52}}},
     4,
     {{{-30, -46}, {0, -56}, {30, -46}, {4, -30}}},
     4},
    {{{{-22, -44}, {4, -52}, {28, -40}}}, 3, {{{-14, -26}, {10, -30}}}, 2},
    {{{{-20, -60}, {10, -66}, {32, -50}}}, 3, {{{-12, -40}, {18, -42}, {-28, -26}}}, 3},
    {{{{-22, -44}, {4, -52}, {28, -40}}}, 3, {{{-14, -26}, {10, -30}}}, 2},
    {{{{-10, -36}, {12, -38}}}, 2, {{{0, -22}}}, 1},
    {{{{-10, -36}, {12, -38}}}, 2, {{{0, -22}}}, 1},
    {{{{-16, -40}, {14, -42}}}, 2, {{{-6, -24}, {12, -22}}}, 2},
    {{{{-16, -40}, {14, -42}}}, 2, {{{-6, -24}, {12, -22}}}, 2},
    {{{{-16, -40}, {14, -42}}}, 2, {{{-6, -24}, {12, -22}}}, 2},
    {{{{-16, -40}, {14, -42}}}, 2, {{{-6, -24}, {12, -22}}}, 2},
    {{{{-20, -56}, {10, -62}, {34, -44}}}, 3, {{{-14, -36}, {16, -40}, {-30, -24}}}, 3},
    {{{{0, -30}}}, 1, {{{0, -18}}}, 1},
    {{{{0, -30}}}, 1, {{{0, -18}}}, 1},
}};

// The command burst's offsets by building kind.
constexpr EffectOffset kBurstLarge[] = {{-60, -30}, {-30, -50}, {0, -60}, {30, -50},
                                        {60, -30},  {-20, -20}, {20, -20}};
constexpr EffectOffset kBurstMedium[] = {{-36, -30}, {-14, -44}, {10, -46}, {32, -32}, {0, -18}};
constexpr EffectOffset kBurstGate[] = {{-16, -36}, {16, -36}};
constexpr EffectOffset kBurstTown[] = {{-24, -30}, {0, -42}, {24, -30}};

// Kinds 10 and above, and negative ones, get an empty span, and SpawnSmokeBurst then returns
// before it plays its sound.
std::span<const EffectOffset> BurstOf(int kind) {
    switch (kind) {
        case 0:
            return kBurstLarge;
        case 1:
        case 6:
        case 7:
        case 8:
        case 9:
            return kBurstMedium;
        case 2:
        case 3:
            return kBurstGate;
        case 4:
        case 5:
            return kBurstTown;
        default:
            return {};
    }
}

// The puff's offset by building kind; the others take the last entry.
constexpr EffectOffset kPuffOffsets[] = {{0, -70}, {0, -52}, {0, -40}, {0, -40}, {0, -46}, {0, -56},
                                         {0, -74}, {0, -46}, {0, -56}, {0, -46}, {0, -30}};

// Centres |object| on the rectangle of |over|.
void CentreOn(CMotionVO& object, const CMotionVO& over) {
    // The object needs its picture first, since its own size enters the sum. With edges 100 and
    // 140 and a width of 20, x is (100 + 140 - 20) / 2 = 110, leaving 10 pixels on either side.
    DibRect rect;
    over.GetRect(&rect);
    int width = 0;
    int height = 0;
    object.GetSize(&width, &height);
    object.SetPosition((rect.left + rect.right - width) / 2, (rect.top + rect.bottom - height) / 2);
}

// One-shot smokes, one for each offset without a chance roll. They share one layer taken from the
// building's point, not from the offset: a point at y 300 gives layer 40300 for all of them.
int SpawnCommandSmoke(IMapVOController& map, const IMapObjectDisplay& building, int type,
                      std::span<const EffectOffset> items) {
    const platform::Point point = building.GetScreenPoint();
    int added = 0;
    for (const EffectOffset& item : items) {
        auto* smoke = new CMapSmokeMotionVO(true);
        if (smoke == nullptr) {
            break;
        }
        if (smoke->SetUpMapSmoke(type, point.x + item.dx, point.y + item.dy,
                                 point.y + kCommandLayer) == 0) {
            delete smoke;
            // The items share one type and so one picture; once that fails the rest are given up,
            // where DrawRandomEffects goes on to the next offset.
            break;
        }
        // The sum takes what AddVisibleVO returns, so the result can be lower than the number of
        // smokes made. The smoke belongs to the map from here on and is not touched again.
        added += map.AddVisibleVO(smoke, kPuffFlags);
    }
    return added;
}

}  // namespace

int FireLevel(const IMapObjectDisplay& building) {
    // The worse of the two damage values decides: 100 and 650 give level 2. The limits are the
    // first values of their level, so 300 is still 0, 301 is 1 and 601 is 2.
    const int damage = std::max(building.GetDamage(0), building.GetDamage(1));
    if (damage >= kFireLevel2From) {
        return 2;
    }
    return damage >= kFireLevel1From ? 1 : 0;
}

int SpawnWalkDust(IMapVOController& map, const CMapUnitMotionVO& figure) {
    // A negative size means a small figure; zero or more is also the index of the big figure's
    // picture, so size 2 takes 5643 + 2 = 5645.
    const int dust = WaveSizeOfFigureKind(figure.GetKind());
    CMapMotionVO* cloud = nullptr;
    if (dust >= 0) {
        auto* glow = new CMapAddAlphaMotionVO(0, 1);
        if (glow == nullptr) {
            return 0;
        }
        // The base pointer lets both branches share the interval and the adding at the end; glow
        // keeps the derived type that StartPulse is called on.
        cloud = glow;
        if (glow->SetPicture(kBigDustFirst + dust, kBigDustPatterns) == 0) {
            delete glow;
            return 0;
        }
        glow->StartPulse(16, 0, 83, 4);
        int width = 0;
        int height = 0;
        glow->GetSpriteSize(&width, &height);
        const platform::Point foot = figure.GetFootPoint();
        // Half the sprite's size is taken off so that the cloud's middle lies on the foot point:
        // foot x 200 with a width of 32 gives 168 + 16 = 184. The size can be read only once the
        // picture is set.
        glow->SetPosition(foot.x - width / 2, foot.y - height / 2);
        // One layer under the figure, while the small dust below shares the figure's own layer.
        glow->SetLayer(figure.layer_ - 1);
    } else {
        cloud = new CMapMotionVO(0, 1);
        if (cloud == nullptr) {
            return 0;
        }
        if (cloud->SetPicture(kSmallDust, kSmallDustPatterns) == 0) {
            delete cloud;
            return 0;
        }
        CentreOn(*cloud, figure);
        cloud->SetLayer(figure.layer_);
    }
    cloud->SetInterval(kDustInterval);
    map.AddVO(cloud, kPuffFlags);
    return 1;
}

// The caller owns the returned puff until it adds it to a map. It is fully prepared here, delay
// included, but the map flags are left to the caller, which must add kMapDelayFlag for a positive
// delay as SpawnFigureEffect does.
CMapMotionVO* MakeFigureEffect(const CMapUnitMotionVO& figure, int delayMs) {
    auto* puff = new CMapMotionVO(0, 1);
    if (puff == nullptr) {
        return nullptr;
    }
    const int dust = WaveSizeOfFigureKind(figure.GetKind());
    const bool big = dust >= 0;
    // Small figures share one picture; the big ones have one for each size, so size 1 takes 5640 +
    // 1 = 5641. Picture and pattern count must switch together.
    if (puff->SetPicture(big ? kBigFigurePuffFirst + dust : kFigurePuff,
                         big ? kBigFigurePuffPatterns : kFigurePuffPatterns) == 0) {
        delete puff;
        return nullptr;
    }
    puff->SetDrawFlags(big ? kPuffGlow : kDrawPaletteAlpha);
    puff->SetInterval(kDustInterval);
    CentreOn(*puff, figure);
    puff->SetLayer(figure.layer_ + 1);
    puff->SetStartDelay(delayMs);
    return puff;
}

int SpawnFigureEffect(IMapVOController& map, const CMapUnitMotionVO& figure, int delayMs) {
    CMapMotionVO* puff = MakeFigureEffect(figure, delayMs);
    if (puff == nullptr) {
        return 0;
    }
    // The conditional binds last, so kPuffFlags is set in both cases and the delay flag joins it
    // for a positive delay alone.
    map.AddVO(puff, delayMs > 0 ? kPuffFlags | kMapDelayFlag : kPuffFlags);
    return 1;
}

int SpawnBuildingSmoke(IMapVOController& map, const IMapObjectDisplay& building, int z1, int z2) {
    const SmokeSet set = ChimneySmokeOf(building.GetBuildingKind());
    if (set.items.empty()) {
        return 0;
    }
    const platform::Point point = building.GetScreenPoint();
    // The full list goes one layer above z1.
    int added =
        DrawRandomEffects(kChimneySmoke, map, building, point.x, point.y, z1 + 1, set.items.data(),
                          static_cast<int>(set.items.size()), kChimneyChance);
    if (set.twoLayers) {
        // This call starts again from the same building seed, so its rolls repeat those of the
        // first five offsets above: the places that smoke in the lower layer smoke in the upper
        // one too. The layer is one below z2.
        added += DrawRandomEffects(kChimneySmoke, map, building, point.x, point.y, z2 - 1,
                                   set.items.data(), kUpperSmokeCount, kChimneyChance);
    }
    return added;
}

int SpawnBuildingFire(IMapVOController& map, const IMapObjectDisplay& building, int z) {
    const int kind = building.GetBuildingKind();
    // The kind indexes kFireSets directly, so anything outside 0-18 has to leave here.
    if (kind < 0 || kind >= kFireKindCount) {
        return 0;
    }
    const FireSet& set = kFireSets[static_cast<std::size_t>(kind)];
    const platform::Point point = building.GetScreenPoint();
    const int level = FireLevel(building);
    // Level 2 shows both smoke and flames. Below that the lowest bit of the seed picks one, the
    // same one each time while the seed lasts: seed 7 gives smoke, seed 8 flames. Level 0 is
    // handled like level 1, so the caller has to decide whether the building burns at all.
    const bool smoke = level == 2 || (building.GetEffectSeed() & 1) != 0;
    const bool flames = level == 2 || (building.GetEffectSeed() & 1) == 0;
    int added = 0;
    if (smoke) {
        added += DrawRandomEffects(kFireSmoke, map, building, point.x, point.y, z, set.smoke.data(),
                                   set.smokeCount, kFireChance);
    }
    if (flames) {
        added += DrawRandomEffects(kFireFlames, map, building, point.x, point.y, z,
                                   set.flames.data(), set.flameCount, kFireChance);
    }
    return added;
}

int SpawnSmokeBurst(IMapVOController& map, const IMapObjectDisplay& building) {
    const std::span<const EffectOffset> items = BurstOf(building.GetBuildingKind());
    if (items.empty()) {
        return 0;
    }
    const platform::Point point = building.GetScreenPoint();
    // The sound comes before the smokes are made and plays even if none of them is added in the
    // end.
    platform::Service<IMediaManager>::Get().PlaySoundAt(kBurstSound, point.x, point.y, -1, 0);
    return SpawnCommandSmoke(map, building, kSmokeBurst, items);
}

int SpawnBuildingPuff(IMapVOController& map, const IMapObjectDisplay& building) {
    const int kind = building.GetBuildingKind();
    // The table has eleven entries, so last is 10. Kinds 0-9 use their own entry; a negative kind,
    // 10 or 25 takes entry 10, {0, -30}. Unlike the burst, the puff therefore appears for every
    // kind.
    const int last = static_cast<int>(std::size(kPuffOffsets)) - 1;
    const EffectOffset offset =
        kPuffOffsets[static_cast<std::size_t>(kind >= 0 && kind < last ? kind : last)];
    const platform::Point point = building.GetScreenPoint();
    platform::Service<IMediaManager>::Get().PlaySoundAt(kPuffSound, point.x, point.y, -1, 0);
    // The span points at the local offset, which works because SpawnCommandSmoke reads it before
    // returning and keeps no reference to it.
    return SpawnCommandSmoke(map, building, kBuildingPuff, std::span(&offset, 1));
}
