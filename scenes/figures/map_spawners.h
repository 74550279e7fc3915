#pragma once
// The small effects the map scatters over its figures and buildings: the
// dust a marching figure kicks up, the puff over a figure that acts, the
// chimney smoke and the fire over a building, and the puffs of a command
// shown on a building. Each lands on the map view that asks for it; a full
// pool or a missing picture simply shows nothing.

#include "scenes/figures/map_object_display.h"

class CMapMotionVO;
class CMapUnitMotionVO;
class IMapVOController;

// The fire a building's damage shows: 0 up to 300, 1 up to 600, 2 above.
int FireLevel(const IMapObjectDisplay& building);

// A one-shot dust cloud at a marching figure's feet. 1 when added.
int SpawnWalkDust(IMapVOController& map, const CMapUnitMotionVO& figure);
// The one-shot puff over the figure, after |delayMs|, made but not added;
// null for a full pool or a missing picture.
CMapMotionVO* MakeFigureEffect(const CMapUnitMotionVO& figure, int delayMs);
// A one-shot puff over the figure, after |delayMs|. 1 when added.
int SpawnFigureEffect(IMapVOController& map, const CMapUnitMotionVO& figure, int delayMs);

// The chimney smoke of a building of kinds 0-16, at layer z1 + 1 (and, on
// the kinds with a second roof, some again at z2 - 1). The number added.
int SpawnBuildingSmoke(IMapVOController& map, const IMapObjectDisplay& building, int z1, int z2);
// The smoke and flames of a damaged building, at layer z. The number added.
int SpawnBuildingFire(IMapVOController& map, const IMapObjectDisplay& building, int z);

// A command shown on a building: a burst of glowing smoke with sound 28,
// or one puff with sound 29; only where the player can see it. The number
// added.
int SpawnSmokeBurst(IMapVOController& map, const IMapObjectDisplay& building);
int SpawnBuildingPuff(IMapVOController& map, const IMapObjectDisplay& building);
