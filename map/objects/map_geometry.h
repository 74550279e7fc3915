#pragma once
// The isometric geometry of the strategic map: squares, their 64 x 32 boxes
// and diamonds in map pixels, the lift of raised land and the picking of the
// square under a pixel. Square (x, y)'s box has its top-left at
// (32 x (W + x - y) - 32, 16 x (x + y)), W the map width in squares; the
// whole map spans 32 x (W + H) pixels across and 16 x (W + H) down. The
// width is the across term everywhere, here and in game/world's
// SquareCenterToScreen and SubGridToScreen, so that maps whose width and
// height differ convert both ways alike.

#include "game/world/records/geometry.h"

// Top-left of the square's 64 x 32 box.
CIntPoint SquareToScreen(const CIntPoint& square);
// Centre of the square's diamond: its box's top-left + (32, 16).
CIntPoint SquareXYToScreenCenter(int x, int y);
CIntPoint SquareToScreenCenter(const CIntPoint& square);

// The square whose flat diamond holds the map pixel: the diamond placed in
// the square's box moved down by 16 pixels, so that the centre of every
// square's box maps back to the square. The result may lie off the map.
CIntPoint ScreenToSquare(const CIntPoint& pixel);

// The square under the map pixel with raised land and raised corners taken
// into account: from the flat answer it walks, at most six steps, to the
// neighbour whose drawn diamond holds the pixel. It stops at the first
// diamond that holds it. The result may lie off the map.
CIntPoint PickSquare(const CIntPoint& pixel);

// 10 x height level - 10 of the square ScreenToSquare finds; 0 when that
// square is off the map or not a valid record.
int LandHeightAt(const CIntPoint& pixel);
// The pixel lifted by the land height under it.
CIntPoint LiftByLandHeight(const CIntPoint& pixel);

constexpr CIntPoint MakeOffsetPoint(const CIntPoint& point, int dx, int dy) {
    return CIntPoint(point.x + dx, point.y + dy);
}
