#pragma once
// CMapSmokeMotionVO: smoke and fire over the map's buildings, and the puffs
// of a command shown on a building. Smoke that decorates a building is
// scattered from the game's random stream under the building's own seed
// (DrawRandomEffects), so a building shows the same smoke each time it is
// drawn within a month and the game's random sequence does not change.

#include <cstdint>

#include "scenes/figures/map_motion_vo.h"

class IMapVOController;

// The kinds of map smoke.
enum MapSmokeType : int {
    kChimneySmoke = 0,
    kFireSmoke = 1,
    kFireFlames = 2,
    kSmokeBurst = 3,
    kBuildingPuff = 4,
};
inline constexpr int kMapSmokeTypeCount = 5;

class CMapSmokeMotionVO : public CMapMotionVO {
public:
    static constexpr int kPatterns = 8;

    // |once|: one cycle of the patterns, else endless.
    explicit CMapSmokeMotionVO(bool once = false) : CMapMotionVO(0, once ? 1 : -1) {}

    // The smoke of |type| from a random pattern at (x, y) in layer z. 0 for
    // another type or when the picture is not loaded.
    int SetUpMapSmoke(int type, int x, int y, int z);
};
static_assert(kFitsMotionVOBlock<CMapSmokeMotionVO>);

// A pixel offset from a building's point.
struct EffectOffset {
    int dx;
    int dy;
};

// With |percent| % chance for each of |count| offsets, an endless smoke of
// |type| at (x, y) + the offset in layer z, attached to |record|; drawn
// under the record's effect seed, the game's seed put back afterwards. The
// number added.
int DrawRandomEffects(int type, IMapVOController& map, const IMapObjectDisplay& record, int x,
                      int y, int z, const EffectOffset* items, int count, int percent);
