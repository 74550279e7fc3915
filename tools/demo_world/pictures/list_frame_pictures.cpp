#include "tools/demo_world/pictures/list_frame_pictures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "tools/demo_world/pictures/demo_pictures.h"

namespace demo {

namespace {

constexpr int kGameFirst = 337;
constexpr int kGameDecoration = 346;
constexpr int kFrontEndFirst = 3814;
constexpr int kFrontEndLast = 3822;
// The button bar's left end, middle and right end, in either look.
constexpr int kGameBar = 382;
constexpr int kFrontEndBar = 3861;
constexpr int kBarPieces = 3;

// How a piece's columns or rows stand against the frame rectangle: from
// its left or top side, from its right or bottom side, or repeated along
// it (an edge's tile), and how far the piece's first column or row lies
// from that side.
enum class Anchor { kNear, kFar, kAlong };
struct Axis {
    Anchor anchor;
    int offset;
};
struct Placing {
    Axis x;
    Axis y;
};
// By slot from the first of a look, where the dialog stands each piece:
// the fill at the rectangle's top-left, the bottom edge 16 above its
// bottom, the left edge 16 left of it, the right edge 8 left of its right,
// the top edge 8 above it, and the corners 56 out to the left, 240 in from
// the right, 16 above the top and 216 above the bottom.
constexpr Placing kPlacings[] = {
    {{Anchor::kNear, 0}, {Anchor::kNear, 0}},      // fill
    {{Anchor::kAlong, 0}, {Anchor::kFar, -16}},    // bottom edge
    {{Anchor::kNear, -16}, {Anchor::kAlong, 0}},   // left edge
    {{Anchor::kFar, -8}, {Anchor::kAlong, 0}},     // right edge
    {{Anchor::kAlong, 0}, {Anchor::kNear, -8}},    // top edge
    {{Anchor::kNear, -56}, {Anchor::kFar, -216}},  // bottom-left corner
    {{Anchor::kNear, -56}, {Anchor::kNear, -16}},  // top-left corner
    {{Anchor::kFar, -240}, {Anchor::kFar, -216}},  // bottom-right corner
    {{Anchor::kFar, -240}, {Anchor::kNear, -16}},  // top-right corner
};
// The button bar stands 64 above the rectangle's bottom, its right end
// ending 24 right of the rectangle's right side; its left end and middle
// lie anywhere along the bottom edge.
constexpr Placing kBarPlacings[kBarPieces] = {
    {{Anchor::kAlong, 0}, {Anchor::kFar, -64}},  // left end
    {{Anchor::kAlong, 0}, {Anchor::kFar, -64}},  // middle
    {{Anchor::kFar, -24}, {Anchor::kFar, -64}},  // right end
};

// The bar's piece |slot| is of, from its left end; -1 for none.
int BarPiece(int slot) {
    for (const int first : {kGameBar, kFrontEndBar}) {
        if (slot >= first && slot < first + kBarPieces) {
            return slot - first;
        }
    }
    return -1;
}

// How far out of the rectangle the outline lies: left and top, right and
// bottom.
constexpr int kOutNear[2] = {16, 8};
constexpr int kOutFar[2] = {16, 16};
// The sunken line's depth inside the outline.
constexpr int kSunken = 8;
// Deeper than any line: a repeated edge's pixels along it.
constexpr int kFarInside = 1 << 20;

// The tones: dark enough that the light texts read on every pixel.
constexpr std::uint8_t kLit = 225;
constexpr std::uint8_t kShade = CubeIndex(0, 0, 0);
struct Tones {
    std::uint8_t band;
    std::uint8_t inside;
};
constexpr Tones kGameTones{CubeIndex(0, 1, 1), CubeIndex(0, 0, 1)};
constexpr Tones kFrontEndTones{CubeIndex(2, 0, 1), CubeIndex(1, 0, 0)};

// How deep inside the outline pixel |p| of a piece placed by |axis| lies,
// from the near side and from the far one.
struct Depths {
    int nearSide;
    int farSide;
};
Depths DepthsOf(const Axis& axis, int p, int out) {
    switch (axis.anchor) {
        case Anchor::kNear:
            return {axis.offset + p + kOutNear[out], kFarInside};
        case Anchor::kFar:
            return {kFarInside, kOutFar[out] - 1 - (axis.offset + p)};
        case Anchor::kAlong:
            break;
    }
    return {kFarInside, kFarInside};
}

// The panel's pixel |depth| inside its outline from its nearest side; on
// a left or top side the rim is lit and the sunken line shaded, on a right
// or bottom side the other way round.
std::uint8_t PanelPixel(int depth, bool nearSide, const Tones& tones) {
    if (depth < 0) {
        return 0;
    }
    if (depth == 0) {
        return nearSide ? kLit : kShade;
    }
    if (depth < kSunken) {
        return tones.band;
    }
    if (depth == kSunken) {
        return nearSide ? kShade : kLit;
    }
    return tones.inside;
}

}  // namespace

bool IsListFramePicture(int slot) {
    return (slot >= kGameFirst && slot <= kGameDecoration) ||
           (slot >= kFrontEndFirst && slot <= kFrontEndLast) || BarPiece(slot) >= 0;
}

fixtures::ArchivePicture ListFramePicture(int slot, int width, int height) {
    fixtures::ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                             static_cast<std::uint32_t>(height), 0);
    if (slot == kGameDecoration) {
        return picture;
    }
    const bool frontEnd = slot >= kFrontEndFirst;
    const int barPiece = BarPiece(slot);
    const Placing& placing = barPiece >= 0
                                 ? kBarPlacings[barPiece]
                                 : kPlacings[slot - (frontEnd ? kFrontEndFirst : kGameFirst)];
    const Tones& tones = frontEnd ? kFrontEndTones : kGameTones;
    for (int y = 0; y < height; ++y) {
        const Depths down = DepthsOf(placing.y, y, 1);
        for (int x = 0; x < width; ++x) {
            const Depths across = DepthsOf(placing.x, x, 0);
            const int nearest =
                std::min({across.nearSide, down.nearSide, across.farSide, down.farSide});
            const bool nearSide = nearest == across.nearSide || nearest == down.nearSide;
            picture.pixels[static_cast<std::size_t>(y * width + x)] =
                PanelPixel(nearest, nearSide, tones);
        }
    }
    return picture;
}

}  // namespace demo
