/*
 * Chooses the pictures, blend levels and positions of things laid over the land, such as range
 * meshes, markers and border marks, and answers which squares a rectangle, an area or a pick
 * concerns. The look-ups work from constant tables and refuse a kind or type outside them. The
 * border, rectangle and area functions read the current map, so it must be in place first. Nothing
 * is kept between calls, and the functions that take a vector append to it without clearing it.
 */
#include "map/land/mainmap_overlays.h"

#include <algorithm>
#include <array>

#include "game/world/records/city_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/map_geometry.h"

namespace {

// The bases lie 16 apart, one picture for each combination of the four corner flags. They do not
// ascend with the kind, so a base cannot be computed from its kind.
constexpr std::array<int, kRangeKindCount> kMeshBase = {10972, 11004, 11036, 11020, 10988, 11052};
constexpr std::array<int, kRangeKindCount> kMeshPercent = {50, 25, 20, 22, 20, 20};

constexpr int kFixedBuildingTypes = 17;
// Offsets of a building's marker from its square's diamond centre, by
// fixed-building type: column A for the first two lists, B for the others.
constexpr std::array<CIntPoint, kFixedBuildingTypes> kMarkerOffsetA = {{
    {-28, -65},
    {-38, -41},
    {-10, -54},
    {-45, -54},
    {-22, -35},
    {-49, -42},
    {-31, -39},
    {-28, -52},
    {-28, -50},
    {-34, -45},
    {-31, -42},
    {-35, -39},
    {-25, -30},
    {-21, -43},
    {-40, -35},
    {-21, -34},
    {-26, -41},
}};
constexpr std::array<CIntPoint, kFixedBuildingTypes> kMarkerOffsetB = {{
    {-16, -58},
    {-20, -38},
    {-4, -34},
    {-30, -34},
    {2, -52},
    {-33, -52},
    {-16, -22},
    {-16, -32},
    {-16, -28},
    {-16, -41},
    {-16, -30},
    {-24, -32},
    {-10, -34},
    {-16, -34},
    {-16, -32},
    {-13, -32},
    {-16, -34},
}};

constexpr std::array<int, 11> kPreviewKinds = {42, 47, 52, 57, 61, 65, 70, 75, 80, 85, 90};

// Corner flags of a square.
constexpr int kTopCorner = 1;
constexpr int kBottomCorner = 2;
constexpr int kLeftCorner = 4;
constexpr int kRightCorner = 8;

// One side of a square's diamond: the neighbour across it, where its mark sits in the square's
// screen box, the corner flags of its upper and lower ends, and whether it climbs to the right on
// screen.
struct BorderEdge {
    CIntPoint neighbour;
    CIntPoint offset;
    int upper;
    int lower;
    bool rising;
};
// The index of an entry has meaning: it selects border bits j and 4 + j, and BorderMarksOfSquare
// treats 0 and 3 as the upper sides.
constexpr std::array<BorderEdge, 4> kBorderEdges = {{
    {{0, -1}, {32, 0}, kTopCorner, kRightCorner, false},
    {{1, 0}, {32, 16}, kRightCorner, kBottomCorner, true},
    {{0, 1}, {0, 16}, kLeftCorner, kBottomCorner, false},
    {{-1, 0}, {0, 0}, kTopCorner, kLeftCorner, true},
}};
// Each run holds three pictures: both ends level, upper end raised, lower end raised.
constexpr int kFirstKindRising = 10794;
constexpr int kFirstKindFalling = 10797;
constexpr int kSecondKindRising = 10800;
constexpr int kSecondKindFalling = 10803;

bool InCityRegion(const CSquareData* square) {
    // The square is tested first because its city is fetched through it.
    return IsValidData(square) && IsValidData(square->GetCity());
}

}  // namespace

int MeshPicture(int kind, int corners) {
    if (kind < 0 || kind >= kRangeKindCount) {
        return -1;
    }
    // Higher bits of the flags are masked off so the result stays in the kind's run: kind 0 with
    // corners 5 gives 10977.
    return kMeshBase[static_cast<size_t>(kind)] + (corners & 15);
}

int MeshBlendLevel(int kind) {
    if (kind < 0 || kind >= kRangeKindCount) {
        return 0;
    }
    // Scales percent to 256 parts, rounding down: 25 becomes 64, and 22 becomes 56.
    return kMeshPercent[static_cast<size_t>(kind)] * 256 / 100;
}

bool UnitMarkerLook(int list, MarkerLook* look) {
    switch (list) {
        case kMarkerListOwn:
            *look = {1221, {-28, -36}};
            return true;
        case kMarkerListOther:
            *look = {1220, {-28, -36}};
            return true;
        case kMarkerListOtherPlain:
            *look = {1238, {-16, -48}};
            return true;
        // The own plain list has no unit marker. On false, look keeps whatever it held.
        default:
            return false;
    }
}

bool BuildingMarkerLook(int list, int fixedType, MarkerLook* look) {
    if (fixedType < 0 || fixedType >= kFixedBuildingTypes) {
        return false;
    }
    const size_t type = static_cast<size_t>(fixedType);
    switch (list) {
        // Both lists share one picture for buildings, whereas units have a separate one for each.
        case kMarkerListOwn:
        case kMarkerListOther:
            *look = {1220, kMarkerOffsetA[type]};
            return true;
        case kMarkerListOtherPlain:
            *look = {1238, kMarkerOffsetB[type]};
            return true;
        case kMarkerListOwnPlain:
            *look = {1252, kMarkerOffsetB[type]};
            return true;
        default:
            return false;
    }
}

int PreviewBuildingKind(int preview) {
    if (preview < 0 || preview >= static_cast<int>(kPreviewKinds.size())) {
        return -1;
    }
    return kPreviewKinds[static_cast<size_t>(preview)];
}

void BorderMarksOfSquare(const CSquareData& square, bool everyEdge,
                         std::vector<BorderMark>* marks) {
    const CIntPoint at = square.GetPoint();
    const int half = (GetMapWidth() + GetMapHeight()) / 2;
    // A square exactly on the middle diagonal belongs to both halves and has all four sides
    // considered. Others get only the two sides facing away from that diagonal: on a 100 by 100
    // map, (10, 10) sums to 20 and gets sides 0 and 3.
    const bool upperHalf = at.x + at.y <= half;
    const bool lowerHalf = at.x + at.y >= half;
    const uint8_t borders = square.GetSideBits();
    const int corners = square.GetPictureA();
    const CIntPoint box = SquareToScreen(at);
    for (size_t j = 0; j < kBorderEdges.size(); ++j) {
        const BorderEdge& edge = kBorderEdges[j];
        const bool considered = (j == 0 || j == 3) ? upperHalf : lowerHalf;
        if (!considered) {
            continue;
        }
        if (!everyEdge) {
            const CIntPoint across(at.x + edge.neighbour.x, at.y + edge.neighbour.y);
            // Both sides of the border must lie in a city region. A side at the map's edge passes
            // on its own square alone, and the map test comes before the neighbour is looked up.
            if (!InCityRegion(&square) ||
                (across.IsOnMap() && !InCityRegion(GetSquareAtXY(across.x, across.y)))) {
                continue;
            }
        }
        // The upper four bits mark the second kind and the lower four the first. When both are set
        // for a side, only the second is drawn.
        const bool second = (borders & (1u << (4 + j))) != 0;
        const bool first = (borders & (1u << j)) != 0;
        if (!second && !first) {
            continue;
        }
        const bool upperRaised = (corners & edge.upper) != 0;
        const bool lowerRaised = (corners & edge.lower) != 0;
        // With only the right corner raised, side 1 has its upper end up: a second-kind mark
        // becomes 10800 + 1 = 10801.
        const int variant = upperRaised == lowerRaised ? 0 : (upperRaised ? 1 : 2);
        int base = 0;
        if (second) {
            base = edge.rising ? kSecondKindRising : kSecondKindFalling;
        } else {
            base = edge.rising ? kFirstKindRising : kFirstKindFalling;
        }
        BorderMark mark;
        mark.picture = base + variant;
        // Height level 1 is the zero line and each level lifts the mark 10 pixels. A raised upper
        // end adds 10 more, so level 3 with it raised moves up 30; a raised lower end changes only
        // the picture.
        mark.position =
            CIntPoint(box.x + edge.offset.x, box.y + edge.offset.y - 10 * (square.GetHeight() - 1) -
                                                 (upperRaised ? 10 : 0));
        marks->push_back(mark);
    }
}

void SquaresUnderRect(const CIntRect& rect, std::vector<CIntPoint>* squares) {
    const CIntPoint topLeft = PickSquare(CIntPoint(rect.left, rect.top));
    const CIntPoint topRight = PickSquare(CIntPoint(rect.right, rect.top));
    const CIntPoint bottomLeft = PickSquare(CIntPoint(rect.left, rect.bottom));
    // Across the screen x - y grows, down it x + y: the band is the range of
    // both between the three corners' squares, one square wider each way.
    const int uLow = std::min({topLeft.x - topLeft.y, bottomLeft.x - bottomLeft.y}) - 1;
    const int uHigh = topRight.x - topRight.y + 1;
    const int vLow = std::min(topLeft.x + topLeft.y, topRight.x + topRight.y) - 1;
    const int vHigh = bottomLeft.x + bottomLeft.y + 1;
    const int width = GetMapWidth();
    const int height = GetMapHeight();
    // Row by row, only the columns inside the band.
    for (int y = 0; y < height; ++y) {
        // Both limits are solved for x in this row. With x - y in -3..4 and x + y in 10..20, row 5
        // runs from max(2, 5) = 5 to min(9, 15) = 9. If first exceeds last, the row adds nothing.
        const int first = std::max({0, uLow + y, vLow - y});
        const int last = std::min({width - 1, uHigh + y, vHigh - y});
        for (int x = first; x <= last; ++x) {
            squares->push_back(CIntPoint(x, y));
        }
    }
}

int AreaIndexOfSquare(const CSquareData* square) {
    if (!IsValidData(square) || (square->GetFlags() & CSquareData::kFlagExcluded) != 0) {
        return kNoAreaIndex;
    }
    const int index = square->GetBuildingNumber();
    // kNoAreaIndex is both the "no area" answer and the exclusive upper limit, so any other result
    // can index the lists of BuildAreaSquares.
    return index >= 0 && index < kNoAreaIndex ? index : kNoAreaIndex;
}

// Squares are grouped by area in row order, and areas without squares keep an empty list. The
// lists hold pointers to the map's own squares, so they must be rebuilt when those squares are
// replaced.
std::vector<std::vector<const CSquareData*>> BuildAreaSquares() {
    std::vector<std::vector<const CSquareData*>> areas(kNoAreaIndex);
    for (int y = 0; y < GetMapHeight(); ++y) {
        for (int x = 0; x < GetMapWidth(); ++x) {
            const CSquareData* square = GetSquareAtXY(x, y);
            const int index = AreaIndexOfSquare(square);
            if (index != kNoAreaIndex) {
                areas[static_cast<size_t>(index)].push_back(square);
            }
        }
    }
    return areas;
}

// topIsPlayer decides first: when it is false, ownIsPlayer has no effect. When it is true,
// ownIsPlayer separates own objects from subordinate ones.
bool PickIncludes(bool isUnit, bool topIsPlayer, bool ownIsPlayer, int include) {
    if (!topIsPlayer) {
        return (include & (isUnit ? kPickOtherUnits : kPickOtherBuildings)) != 0;
    }
    if (ownIsPlayer) {
        return (include & (isUnit ? kPickOwnUnits : kPickOwnBuildings)) != 0;
    }
    return (include & (isUnit ? kPickSubordinateUnits : kPickSubordinateBuildings)) != 0;
}
