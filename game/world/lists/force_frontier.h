#pragma once
// The frontier cache: for each top force, one mask per regional building
// telling whether the force owns it, whether it lies on the force's frontier
// and whether it is threatened. A row is computed on the first question
// after something marked it dirty. CForceFrontier is a handle that keeps the
// cache alive while it exists.

#include <cstdint>

#include "game/world/records/data_list.h"

class CForceData;

// Mask bits.
inline constexpr uint32_t kFrontierOwned = 0x1;
inline constexpr uint32_t kFrontierEdge = 0x2;
// An owned frontier building whose first foreign neighbour's realm would,
// taking it, hold at least 2 more buildings than this force holds now.
inline constexpr uint32_t kFrontierThreatened = 0x4;

// At the first reference every row is dirty and every mask 0.
int AcquireFrontierCache(int n);
// At 0 or below the cache is freed.
int ReleaseFrontierCache(int n);
void MarkAllFrontierRowsDirty();
// The row of the force's top force, when that index is 0..49.
void MarkFrontierRowDirty(const CGameData* force);
// Mode 0: the buildings whose mask has any bit of mask; mode 1: all bits;
// other modes select nothing. Valid buildings 0..249 in number order.
int SelectBuildingsByMask(CKeldDataList& list, const uint32_t* masks, uint32_t mask, int mode);

class CForceFrontier {
public:
    CForceFrontier();
    ~CForceFrontier();
    CForceFrontier(const CForceFrontier&) = delete;
    CForceFrontier& operator=(const CForceFrontier&) = delete;

    // 0 unless both are valid and in range; recomputes a dirty row (or any
    // row when recompute is set) first.
    uint32_t GetFrontierMask(const CGameData* force, const CGameData* building, bool recompute);
    bool IsOnFrontier(const CGameData* force, const CGameData* building);
    int SelectByMask(CKeldDataList& list, const CGameData* force, uint32_t mask, int mode,
                     bool recompute);
};
