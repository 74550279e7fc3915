#pragma once
// Scrolling the strategic map: its scroll limits, the edge cursor for a
// pointer near a view edge, the step an edge scroll takes and where a scroll
// target off the map is brought back to, the repeat pacing of edge scrolling
// and the ten bookmarks. The view (CMainmapView) holds the state and asks
// these; they read only the world's squares.

#include <array>
#include <cstdint>

#include "game/world/geometry.h"

// The view is always this big, in map pixels.
inline constexpr int kMapViewWidth = 1024;
inline constexpr int kMapViewHeight = 768;

// How far the view may go, in map pixels.
struct MapScrollLimits {
    int width = 0;   // 32 x (W + H)
    int height = 0;  // 16 x (W + H)
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
// The limits of the current map: 480 beyond each side, the top and bottom
// moved by the lift of the top and bottom corner squares.
MapScrollLimits ComputeScrollLimits();

// Directions of the edge scroll and of its cursors.
enum EdgeDirection : int {
    kEdgeNone = -1,
    kEdgeUp = 0,
    kEdgeRight = 1,
    kEdgeDown = 2,
    kEdgeLeft = 3,
    kEdgeUpRight = 4,
    kEdgeDownRight = 5,
    kEdgeDownLeft = 6,
    kEdgeUpLeft = 7,
};
inline constexpr int kEdgeDirectionCount = 8;

// The band along the view's edges where the pointer scrolls: 4 pixels in
// full screen while the map scrolls under a resting pointer (edge mode 0),
// else 32.
int EdgeScrollMargin(bool fullScreen, int edgeMode);

// The direction of the edge the client point rests at, kEdgeNone for none;
// an edge counts only while the view may still move that way.
int EdgeDirectionAt(const CIntPoint& client, const CIntRect& view, const MapScrollLimits& limits,
                    int margin);

// The cursor resource of a direction: the scrolling set 12008-12015 or the
// waiting set 12000-12007; 0 (the arrow) for kEdgeNone.
int EdgeCursorId(int direction, bool scrolling);

// One edge-scroll step of 160 pixels on each axis the direction has and may
// still move along. False when no axis may move, when the target ends off
// the map and is not brought back within 999 steps, or when the target
// brought back lies behind the view centre, against the direction; else the
// view centre it scrolls to.
bool EdgeScrollTarget(int direction, const CIntRect& view, const MapScrollLimits& limits,
                      CIntPoint* target);

// The point a scroll centres on: the point itself when the square under it
// is on the map, else the lifted diamond centre of that square pulled into
// the map.
CIntPoint ScrollPointOnMap(const CIntPoint& point);

// The 1024 x 768 view rectangle centred on the point.
CIntRect ViewRectCenteredOn(const CIntPoint& point);

// The pacing of edge scrolling: after the first step (count 1) the map
// pauses 300 ms, then steps every frame. Whether a step is due at |now|,
// given the steps taken so far and the time of the first.
inline constexpr std::uint32_t kEdgeScrollFirstPauseMs = 300;
bool IsEdgeStepDue(int count, std::uint32_t firstStepTime, std::uint32_t now);
