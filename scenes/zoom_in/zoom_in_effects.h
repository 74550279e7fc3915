#pragma once
// The short effects of the zoom-in battle scene: hit bursts, impact
// flashes, smoke and sparks; the ships' wakes, waves and sinking splashes;
// the figures' after-images; and the spawners that put them into the scene's
// object list. Every object comes from the motion-object pool; a spawner
// whose object or sprite cannot be made adds nothing.

#include <cstdint>

#include "ui/pictures/motion_vo.h"

class CVisualObjectList;
class CZoomInUnitMotionVO;

// Whether the left or the right mouse button is held: the scene runs three
// times as fast while it is.
bool IsZoomInHeld();
// Draw-flag words.
std::uint32_t ZoomInAlpha(int level);
std::uint32_t ZoomInAdditive(int level);

class CZoomInEffectMotionVOBase : public CMotionVO {
public:
    explicit CZoomInEffectMotionVOBase(int cycles) : CMotionVO(0, cycles) {}
};

// Kinds 0 hit burst, 1 impact flash, 2 impact smoke, 3 impact spark.
class CZoomInEffectMotionVO : public CZoomInEffectMotionVOBase {
public:
    explicit CZoomInEffectMotionVO(int cycles = -1) : CZoomInEffectMotionVOBase(cycles) {}

    // Each false (and the object unchanged but for its kind) without a sprite.
    bool InitBurst(int x, int y, int layer, bool centred);
    bool InitFlash(int x, int y, int layer);
    bool InitSmoke(int x, int y, int layer);
    bool InitSpark(int x, int y, int layer);

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetKind() const { return kind_; }

private:
    std::int32_t kind_ = 4;
};
static_assert(kFitsMotionVOBlock<CZoomInEffectMotionVO>);

// Kinds 0, 1, 2 a ship figure's wake by size; 3 and 4 fading wakes; 5 a
// drifting wave; 6 a sinking splash.
class CZoomInWaveMotionVO : public CZoomInEffectMotionVOBase {
public:
    explicit CZoomInWaveMotionVO(int cycles = -1) : CZoomInEffectMotionVOBase(cycles) {}

    // Shows |slot|'s sprite with |patterns| patterns; false without a sprite.
    bool Init(int kind, int slot, int patterns, int x, int y, int layer, int interval,
              std::uint32_t drawFlags);
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetKind() const { return kind_; }
    std::int32_t figureKind_ = -1;
    std::int32_t direction_ = 0;

private:
    std::int32_t kind_ = 7;
};
static_assert(kFitsMotionVOBlock<CZoomInWaveMotionVO>);

// An after-image: fades by its step each step and ends at its floor.
class CZoomInZanzouMotionVO : public CMotionVO {
public:
    CZoomInZanzouMotionVO() : CMotionVO(0, -1) {}

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    std::int32_t floor_ = 0;
    std::int32_t fadeStep_ = 0;
    std::int32_t additive_ = 0;
};
static_assert(kFitsMotionVOBlock<CZoomInZanzouMotionVO>);

// Spawners; |list| is the scene's object list.
void SpawnWave(CVisualObjectList* list, int x, int y, int layer, int direction);
void SpawnWake(CVisualObjectList* list, int kind, int x, int y, int layer);
void SpawnSplash(CVisualObjectList* list, int x, int y, int layer);
// The splash of a sinking ship figure (kinds 19..22) at its offset from the
// figure, one layer above it; nothing for other kinds.
void SpawnSinkingSplash(CVisualObjectList* list, int figureKind, int x, int y, int layer);
// An after-image of the figure's current sprite and pattern, one layer
// below it.
void SpawnAfterImage(CVisualObjectList* list, const CZoomInUnitMotionVO& figure);
// Impact flash, smoke and spark of a figure of the front rank (layer 305);
// the smoke also plays its sound. Figures of other ranks spawn nothing.
void SpawnImpactFlash(CVisualObjectList* list, const CZoomInUnitMotionVO& figure);
void SpawnImpactSmoke(CVisualObjectList* list, const CZoomInUnitMotionVO& figure);
void SpawnImpactSpark(CVisualObjectList* list, const CZoomInUnitMotionVO& figure);
