#pragma once
// The radar chart's picture: a diamond of radius R read from a 24-bit
// bitmap of (2R + 1) x (2R + 1) pixels ("G_Radar.qv" R 25, "G_RadarL.qv"
// R 80, "G_RadarM.qv" R 41), cut to the four-cornered shape whose corners
// lie at the given distances from the centre along the four axes.

#include <memory>

#include "framework/mem_dib.h"

inline constexpr int kRadarKindCount = 3;

// The radius of the kind's picture; 0 for another kind.
int RadarRadius(int kind);
// A value 1..115 as a length 1..R: (R x (value - 1) + 115) / 115.
int StatToRadarLength(int value, int kind);
// The kind's picture with every pixel outside the chart blackened; lengths
// are clamped to 0..R. A radar file that is missing or not a 24-bit
// picture of the kind's size gives an empty DIB.
std::unique_ptr<CMemDIB> BuildRadarPicture(int left, int top, int right, int bottom, int kind);
