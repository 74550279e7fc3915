/*
 * Checks the fixed tables that describe how a building is put together. A kind leads to a shape
 * made of pieces, to flag and guard points, and to a style, and the style in turn leads to the
 * offset of the info plate. The first test sweeps the whole range of kinds for consistency, and
 * the others pin down single entries and the height rule of the shape's constructor. Lookups
 * outside the tables answer with null, an empty list or -1.
 */
#include "map/objects/building_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

TEST(BuildingShapesTest, EveryKindHasAShapeWithinTheBuildingArchives) {
    for (int kind = 0; kind < kBuildingKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const CBuildingShape* shape = GetBuildingShape(kind);
        ASSERT_NE(shape, nullptr);
        // These kinds have a shape object but no pieces: the count is 0 and the piece pointer
        // null, so callers must go by the count.
        const bool empty = kind == 0 || kind == 5 || kind == 10 || kind == 15 || kind == 19 ||
                           kind == 24 || kind == 29 || kind == 34;
        EXPECT_EQ(shape->count == 0, empty);
        EXPECT_EQ(shape->pieces == nullptr, empty);
        EXPECT_LE(shape->count, 12);
        // Both extremes start at 0, as ground level counts even when no piece lies there.
        int highest = 0;
        int lowest = 0;
        for (int i = 0; i < shape->count; ++i) {
            const BuildingPiece& piece = shape->pieces[i];
            // Ground pieces are numbered in a different archive range from the others, so the
            // bounds depend on the flag.
            const int first = piece.ground != 0 ? kBuildingAddFirst : kBuildingPictureFirst;
            const int count = piece.ground != 0 ? kBuildingAddCount : kBuildingPictureCount;
            EXPECT_GE(piece.picture, first);
            // A piece that follows the display variant reaches two pictures further.
            EXPECT_LT(piece.picture + 2 * piece.variant, first + count);
            highest = std::max(highest, piece.height);
            lowest = std::min(lowest, piece.height);
        }
        EXPECT_EQ(shape->highest, highest);
        EXPECT_EQ(shape->lowest, lowest);
        // The style must be valid even for an empty kind, since it serves as the index for the
        // plate offset.
        EXPECT_GE(GetBuildingStyle(kind), 0);
        EXPECT_NE(GetInfoOffset(GetBuildingStyle(kind)), nullptr);
        if (empty) {
            EXPECT_TRUE(GetFlagPoints(kind).empty());
            EXPECT_TRUE(GetGuardPoints(kind).empty());
        }
    }
    EXPECT_EQ(GetBuildingShape(-1), nullptr);
    EXPECT_EQ(GetBuildingShape(kBuildingKindCount), nullptr);
    EXPECT_TRUE(GetFlagPoints(91).empty());
    EXPECT_TRUE(GetGuardPoints(-1).empty());
    EXPECT_EQ(GetBuildingStyle(91), -1);
}

TEST(BuildingShapesTest, AFinishedBuildingStandsOnItsGroundTiles) {
    const CBuildingShape* shape = GetBuildingShape(42);
    ASSERT_NE(shape, nullptr);
    // The loop below reads six pieces, so a different count has to end the test here.
    ASSERT_EQ(shape->count, 6);
    const BuildingPiece expected[] = {
        {0, 0, 1, 5947, -2, 6, 0},  {0, 0, 1, 5948, -86, -38, 0}, {0, 0, 1, 5949, -2, -38, 0},
        {0, 0, 1, 5950, -86, 6, 0}, {1, 0, 0, 5866, 0, -3, 52},   {0, 0, 0, 5719, -88, -47, 52},
    };
    for (int i = 0; i < 6; ++i) {
        const BuildingPiece& piece = shape->pieces[i];
        const BuildingPiece& want = expected[i];
        // Pieces are compared by position, so reordering the table fails too. Height is left out
        // here and checked below for the last piece.
        EXPECT_EQ(
            (std::array{piece.overlay, piece.variant, piece.ground, piece.picture, piece.dx,
                        piece.dy}),
            (std::array{want.overlay, want.variant, want.ground, want.picture, want.dx, want.dy}))
            << i;
    }
    EXPECT_EQ(shape->pieces[5].height, 52);
    EXPECT_EQ(shape->highest, 52);
    EXPECT_EQ(shape->lowest, 0);
}

// Heights -6, 30 and 12 give 30 and -6. A lone piece at 8 gives 8 and 0, not 8 and 8, because 0
// takes part in both extremes.
TEST(BuildingShapesTest, ShapeKeepsTheExtremeHeights) {
    const BuildingPiece pieces[] = {
        {0, 0, 1, 1, 0, 0, -6}, {0, 0, 0, 2, 0, 0, 30}, {1, 0, 0, 3, 0, 0, 12}};
    const CBuildingShape shape(pieces, 3);
    EXPECT_EQ(shape.highest, 30);
    EXPECT_EQ(shape.lowest, -6);
    const BuildingPiece flat[] = {{0, 0, 0, 2, 0, 0, 8}};
    const CBuildingShape raised(flat, 1);
    EXPECT_EQ(raised.highest, 8);
    EXPECT_EQ(raised.lowest, 0);
}

// Only styles 0 and 1 have an offset. Kind 3 has style 0 and so gets (12, -128), while kind 42 has
// style 1 and gets (12, -74).
TEST(BuildingShapesTest, InfoPlateOffsetsByStyle) {
    ASSERT_NE(GetInfoOffset(0), nullptr);
    EXPECT_EQ(*GetInfoOffset(0), CIntPoint(12, -128));
    EXPECT_EQ(*GetInfoOffset(1), CIntPoint(12, -74));
    EXPECT_EQ(GetInfoOffset(2), nullptr);
    EXPECT_EQ(GetInfoOffset(-1), nullptr);
    EXPECT_EQ(GetBuildingStyle(3), 0);
    EXPECT_EQ(GetBuildingStyle(42), 1);
}

}  // namespace
