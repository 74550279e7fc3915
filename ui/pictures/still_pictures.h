#pragma once
// Event stills: a cache of eight common picture slots (1302 + i with
// palette slot 300 + i) that still n of "G_Still.qv" (palette record n and
// picture entry n of the pack archive) is loaded into on demand, and the
// still numbers of the menus, events, items and fixed buildings.

#include <memory>

#include "framework/dib.h"

inline constexpr int kFirstStillSlot = 1302;
inline constexpr int kFirstStillPalette = 300;
inline constexpr int kEventStillCount = 27;

// Every key -1, every age 0.
void ClearStillCache();
// The slot that holds still n, loading it on a miss.
int GetStillSlot(int still);
int StillCacheKey(int i);

// Still numbers: the command-menu picture of code 0-44 (any other code
// counts as 0), the event still of code 0-26, the item picture of 0-99 in
// the lists (72 + n, else 72) and in the item window (172 + n, else 172),
// the fixed-building picture of code 6-16; -1 for an event or building
// code without a still.
int CommandStillNumber(int code);
int EventStillNumber(int code);
int ItemStillNumber(int n);
int ItemInfoStillNumber(int n);
int FixedBuildingStillNumber(int code);

int GetCommandStillSlot(int code);
// 0 (not a still slot) for a code outside 0-26.
int GetEventStillSlot(int code);
int GetItemStillSlot(int n);
int GetItemInfoStillSlot(int n);
// -1 for a code without a still.
int GetFixedBuildingStillSlot(int code);

// Drawables over the still's bank picture; null when there is no still.
std::unique_ptr<CDIB> CreateCommandStillSprite(int code);
std::unique_ptr<CDIB> CreateItemStillSprite(int n);
std::unique_ptr<CDIB> CreateItemInfoStillSprite(int n);
std::unique_ptr<CDIB> CreateFixedBuildingStillSprite(int code);
