#include "platform/window/cursors.h"

#include <cmath>

namespace platform {

namespace {

// Unit vectors of the eight directions on the screen (y down).
struct Direction {
    double x;
    double y;
};
constexpr double kDiagonal = 0.70710678118654752;
constexpr Direction kDirections[kEdgeCursorDirections] = {
    {0, -1},
    {1, 0},
    {0, 1},
    {-1, 0},
    {kDiagonal, -kDiagonal},
    {kDiagonal, kDiagonal},
    {-kDiagonal, kDiagonal},
    {-kDiagonal, -kDiagonal},
};

constexpr double kCentre = (kCursorSize - 1) / 2.0;
constexpr double kTipReach = 14.0;    // from the centre to the tip
constexpr double kHeadLength = 10.0;  // the triangle's depth along the arrow
constexpr double kHeadHalfWidth = 9.0;
constexpr double kShaftHalfWidth = 3.0;
constexpr double kTailReach = 12.0;  // from the centre back to the tail

constexpr std::uint32_t kOutline = 0xFF000000u;
constexpr std::uint32_t kSolidFill = 0xFFFFE040u;
constexpr std::uint32_t kHollowFill = 0xFFFFFFFFu;
constexpr std::uint32_t kClear = 0x00000000u;

// Whether the point (u along the arrow from the centre, v across it) lies
// inside the arrow grown by |grow| pixels.
bool InsideArrow(double u, double v, double grow) {
    const double headBase = kTipReach - kHeadLength;
    if (u >= headBase - grow && u <= kTipReach + grow) {
        const double halfWidth = kHeadHalfWidth * (kTipReach - u) / kHeadLength;
        if (std::fabs(v) <= halfWidth + grow) {
            return true;
        }
    }
    return u >= -kTailReach - grow && u <= headBase + grow &&
           std::fabs(v) <= kShaftHalfWidth + grow;
}

}  // namespace

bool DrawResourceCursor(int id, CursorPicture* picture) {
    const bool scrolling =
        id >= kEdgeCursorScrollingFirst && id < kEdgeCursorScrollingFirst + kEdgeCursorDirections;
    const bool waiting =
        id >= kEdgeCursorWaitingFirst && id < kEdgeCursorWaitingFirst + kEdgeCursorDirections;
    if (picture == nullptr || (!scrolling && !waiting)) {
        return false;
    }
    const Direction d =
        kDirections[id - (scrolling ? kEdgeCursorScrollingFirst : kEdgeCursorWaitingFirst)];
    picture->argb.assign(static_cast<size_t>(kCursorSize) * kCursorSize, kClear);
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const double px = x - kCentre;
            const double py = y - kCentre;
            const double u = px * d.x + py * d.y;
            const double v = -px * d.y + py * d.x;
            std::uint32_t colour = kClear;
            if (InsideArrow(u, v, 0.0)) {
                // The waiting arrows are hollow, a rim around a clear middle,
                // so that the two sets tell apart at a glance.
                if (scrolling) {
                    colour = kSolidFill;
                } else if (!InsideArrow(u, v, -1.5)) {
                    colour = kHollowFill;
                }
            } else if (InsideArrow(u, v, 1.0)) {
                colour = kOutline;
            }
            picture->argb[static_cast<size_t>(y) * kCursorSize + x] = colour;
        }
    }
    // The hot spot is the tip, pulled just inside the arrow so that it
    // touches the edge the arrow points at.
    const auto clampToPicture = [](double value) {
        const int rounded = static_cast<int>(std::lround(value));
        return rounded < 0 ? 0 : (rounded >= kCursorSize ? kCursorSize - 1 : rounded);
    };
    picture->hotX = clampToPicture(kCentre + d.x * (kTipReach - 1.0));
    picture->hotY = clampToPicture(kCentre + d.y * (kTipReach - 1.0));
    return true;
}

}  // namespace platform
