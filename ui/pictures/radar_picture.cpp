#include "ui/pictures/radar_picture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/world/files/scenario_file.h"
#include "platform/diagnostics.h"

namespace {

struct RadarKind {
    const char* file;
    int radius;
};
constexpr RadarKind kRadarKinds[kRadarKindCount] = {
    {"G_Radar.qv", 25}, {"G_RadarL.qv", 80}, {"G_RadarM.qv", 41}};

// round(n / d) with halves upward, for n >= 0 and d > 0.
int RoundedQuotient(long long n, long long d) {
    return static_cast<int>((2 * n + d) / (2 * d));
}

// In the top-left quadrant's own terms (row y from the top, 0..R; the
// horizontal length a and the vertical length v): where the chart's edge
// lies on the row. The row is blackened from the diamond's edge R - y up
// to, not including, this column.
int ChartEdge(int radius, int a, int v, int y) {
    if (y < radius - v) {
        return radius + 1;
    }
    if (y == radius) {
        return radius - a;
    }
    const long long k = y - (radius - v);
    return std::min(radius, RoundedQuotient(static_cast<long long>(radius) * v - a * k, v));
}

void Blacken(CMemDIB& dib, int x, int y) {
    if (std::uint8_t* p = dib.GetPixelAddress(x, y)) {
        std::memset(p, 0, 3);
    }
}

// Cuts one quadrant: a the length along x, v along y; mirrorX and mirrorY
// turn the top-left rule into the quadrant's.
void CutQuadrant(CMemDIB& dib, int radius, int a, int v, bool mirrorX, bool mirrorY) {
    if (a == radius && v == radius) {
        return;
    }
    for (int y = 0; y <= radius; ++y) {
        const int edge = ChartEdge(radius, a, v, y);
        const int row = mirrorY ? 2 * radius - y : y;
        for (int x = radius - y; x < edge; ++x) {
            Blacken(dib, mirrorX ? 2 * radius - x : x, row);
        }
    }
}

}  // namespace

int RadarRadius(int kind) {
    return kind >= 0 && kind < kRadarKindCount ? kRadarKinds[kind].radius : 0;
}

int StatToRadarLength(int value, int kind) {
    return (RadarRadius(kind) * (value - 1) + 115) / 115;
}

std::unique_ptr<CMemDIB> BuildRadarPicture(int left, int top, int right, int bottom, int kind) {
    auto dib = std::make_unique<CMemDIB>();
    const int radius = RadarRadius(kind);
    if (radius == 0) {
        return dib;
    }
    const char* name = kRadarKinds[kind].file;
    const std::optional<std::filesystem::path> path = GetDataFilePath(name);
    const int side = 2 * radius + 1;
    if (!path || !dib->LoadFromFile(*path)) {
        platform::ReportError("pictures", std::string(name) + ": cannot be read");
        return dib;
    }
    if (dib->GetDepth() != 24 || dib->GetWidth() != side || dib->GetHeight() != side) {
        platform::ReportError("pictures", std::string(name) + ": a " +
                                              std::to_string(dib->GetDepth()) + "-bit picture of " +
                                              std::to_string(dib->GetWidth()) + " x " +
                                              std::to_string(dib->GetHeight()) + ", not 24-bit " +
                                              std::to_string(side) + " x " + std::to_string(side));
        dib->Clear();
        return dib;
    }
    const auto clamp = [radius](int length) { return std::clamp(length, 0, radius); };
    left = clamp(left);
    top = clamp(top);
    right = clamp(right);
    bottom = clamp(bottom);
    CutQuadrant(*dib, radius, left, top, false, false);
    CutQuadrant(*dib, radius, right, top, true, false);
    CutQuadrant(*dib, radius, left, bottom, false, true);
    CutQuadrant(*dib, radius, right, bottom, true, true);
    return dib;
}
