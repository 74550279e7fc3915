#include "map/objects/map_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/square_data.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"

namespace {

// A map of width x height squares, all at one height level (1 = ground).
class MapGeometryTest : public ::testing::Test {
protected:
    void MakeMap(int width, int height, int level = 1) {
        world_ = std::make_unique<fixtures::SmallWorld>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                world_->SetSquare(x, y, fixtures::kGrassTerrain, level);
            }
        }
    }

    // Rewrites the square's corner flags (its picture value A) through the
    // scenario record writer.
    void SetCorners(int x, int y, int corners) {
        CSquareData* square = world_->Square(x, y);
        std::vector<uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
        bytes[6] = static_cast<uint8_t>(corners);
        CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
        square->LoadScenario(reader, square->GetIndex());
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
};

TEST_F(MapGeometryTest, SquareBoxesAndCentresAgreeWithTheWorldsConversions) {
    MakeMap(10, 10);
    EXPECT_EQ(SquareToScreen(CIntPoint(3, 5)), CIntPoint(224, 128));
    EXPECT_EQ(SquareXYToScreenCenter(3, 5), CIntPoint(256, 144));
    CIntPoint cell(17, 27);
    SubGridToScreen(cell);
    EXPECT_EQ(cell, CIntPoint(256, 144));
    CIntPoint centre(3, 5);
    SquareCenterToScreen(centre);
    EXPECT_EQ(centre, CIntPoint(256, 144));
}

// The centre of every square's box maps back to the square, also when the
// map is wider than high or higher than wide, and when the width and the
// height differ in parity (the across term is the width everywhere).
TEST_F(MapGeometryTest, EveryBoxCentreMapsBackToItsSquare) {
    for (const CIntPoint size : {CIntPoint(10, 10), CIntPoint(12, 8), CIntPoint(8, 12),
                                 CIntPoint(11, 8), CIntPoint(8, 11)}) {
        MakeMap(size.x, size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const CIntPoint square(x, y);
                const CIntPoint centre = SquareToScreenCenter(square);
                EXPECT_EQ(ScreenToSquare(centre), square) << size.x << "x" << size.y;
                EXPECT_EQ(PickSquare(centre), square) << size.x << "x" << size.y;
                CIntPoint fromWorld = square;
                SquareCenterToScreen(fromWorld);
                EXPECT_EQ(fromWorld, centre);
                CIntPoint cell = square;
                SquareToSubGrid(cell);
                SubGridToScreen(cell);
                EXPECT_EQ(cell, centre);
            }
        }
    }
}

TEST_F(MapGeometryTest, UpperHalfOfABoxIsTheSquareAboveFlatButTheSquareItselfPicked) {
    MakeMap(10, 10);
    EXPECT_EQ(ScreenToSquare(CIntPoint(256, 136)), CIntPoint(2, 4));
    EXPECT_EQ(PickSquare(CIntPoint(256, 136)), CIntPoint(3, 5));
}

TEST_F(MapGeometryTest, RaisedLandIsPickedWhereItIsDrawn) {
    MakeMap(10, 10);
    // Square (0, 0)'s flat top corner is (320, 0); a raised top corner is
    // drawn 10 pixels higher.
    EXPECT_FALSE(PickSquare(CIntPoint(320, -9)).IsOnMap());
    SetCorners(0, 0, 1);
    EXPECT_EQ(PickSquare(CIntPoint(320, -9)), CIntPoint(0, 0));
    EXPECT_EQ(PickSquare(CIntPoint(320, -10)), CIntPoint(0, 0));
    EXPECT_FALSE(PickSquare(CIntPoint(320, -11)).IsOnMap());
}

// At level 3 every square is drawn 20 pixels higher: its drawn centre picks
// it, which on flat land lies on another square.
TEST_F(MapGeometryTest, HighLandIsPickedAtItsDrawnCentre) {
    for (const int level : {3, 1}) {
        MakeMap(10, 10, level);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const CIntPoint drawn = MakeOffsetPoint(SquareXYToScreenCenter(x, y), 0, -20);
                EXPECT_EQ(PickSquare(drawn) == CIntPoint(x, y), level == 3) << x << "," << y;
            }
        }
    }
    MakeMap(10, 10, 3);
    const CIntPoint centre = SquareXYToScreenCenter(3, 5);
    EXPECT_EQ(LandHeightAt(centre), 20);
    EXPECT_EQ(LiftByLandHeight(centre), CIntPoint(256, 124));
}

// One square raised to level 3 among flat ones: the lower part of its drawn
// diamond picks it, though the flat answer there is the square behind; its
// upper part, drawn over the flat square behind, picks that one (the walk
// stops at the first diamond that holds the pixel).
TEST_F(MapGeometryTest, ALoneHighSquareIsPickedWhereNothingLiesBehindIt) {
    MakeMap(10, 10);
    world_->SetSquare(5, 5, fixtures::kGrassTerrain, 3);
    ASSERT_EQ(SquareToScreen(CIntPoint(5, 5)), CIntPoint(288, 160));
    EXPECT_EQ(ScreenToSquare(CIntPoint(320, 168)), CIntPoint(4, 4));
    EXPECT_EQ(PickSquare(CIntPoint(320, 168)), CIntPoint(5, 5));
    EXPECT_EQ(PickSquare(CIntPoint(320, 156)), CIntPoint(4, 4));
}

TEST_F(MapGeometryTest, FarFromTheMapThePickIsTheFlatAnswer) {
    MakeMap(10, 10);
    for (const CIntPoint pixel : {CIntPoint(-500, -500), CIntPoint(2000, 900), CIntPoint(0, 0)}) {
        EXPECT_EQ(PickSquare(pixel), ScreenToSquare(pixel));
        EXPECT_FALSE(PickSquare(pixel).IsOnMap());
        EXPECT_EQ(LandHeightAt(pixel), 0);
    }
    EXPECT_EQ(LandHeightAt(SquareToScreenCenter(CIntPoint(4, 4))), 0);
}

}  // namespace
