#pragma once
// The small markers of map objects: the state marker over a unit or a
// building, and the aura of glints around a soldier figure.

#include "platform/window/messages.h"
#include "scenes/figures/map_motion_vo.h"
#include "scenes/figures/map_object_display.h"

class IMapVOController;

// The state marker's offset from the object's point: by the figure kind of
// a unit's first part, or by a building's kind.
platform::Point GetStatusMarkerOffset(const IMapObjectDisplay& record);
// A new endless marker of |index| (0-4), not placed and not added; null for
// -1, any other index, a full pool or a missing picture.
CMapMotionVO* CreateStatusMarker(int index);

// The glints around a soldier figure of |figureKind|, each attached to the
// figure's record (they follow it at their offset) and added to the map.
// The number added.
int SpawnFigureAura(IMapVOController& map, const CMapMotionVO& figure, int figureKind);
