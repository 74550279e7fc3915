/*
 * Checks how a map square is decoded from its scenario record and what it answers about its place,
 * closed sides, terrain and building. The tests build record bytes, load them into the global
 * square table and query the record found there, so loading a number again overwrites what earlier
 * references to it show. Positions follow from the record number and the map width, which is why
 * the map size is set before a square is loaded. The last test writes a square back and expects
 * the same bytes.
 */
#include "game/world/records/square_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::LoadRecord;
using records_test::Words;

// The 14-byte scenario record: flags, building, then the byte fields.
std::vector<uint8_t> SquareBytes(int index, uint16_t flags, uint8_t height, uint8_t terrain,
                                 uint8_t pictureA = 3) {
    // Three 16-bit words and eight bytes make up the 14 bytes. The building word 0xFFFF means that
    // no building is set.
    return Words({static_cast<uint16_t>(index), flags, 0xFFFF},
                 {pictureA, 4, height, terrain, 0xFF, 0xFF, 0xFF, 0x21});
}

class SquareRecord : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        // Set after the reset and needed for the expected positions: with width 200, square 401 is
        // 2 * 200 + 1, at column 1 and row 2.
        SetMapSize(200, 200);
    }
    // Returns the record in the table and not a copy, so a second load of the same number changes
    // the square seen through the first reference.
    CSquareData& Load(int index, uint16_t flags = 0, uint8_t height = 2, uint8_t terrain = 3,
                      uint8_t pictureA = 3) {
        CSquareData& square = *GetSquareData(index);
        LoadRecord(square, &CSquareData::LoadScenario,
                   SquareBytes(index, flags, height, terrain, pictureA), index);
        return square;
    }
};

TEST_F(SquareRecord, PlaceOnAWideMap) {
    const CSquareData& square = Load(401);
    EXPECT_EQ(square.GetPoint(), CIntPoint(1, 2));
    // A square covers 5 x 5 fine cells. Column 1 starts at 5 and row 2 at 10, and the centre lies
    // 2 cells further in: (7, 12).
    EXPECT_EQ(square.GetSubGridCentre(), CIntPoint(7, 12));
    CIntRect rect;
    square.GetSubGridRect(rect);
    EXPECT_EQ(rect, CIntRect(5, 10, 10, 15));
    std::string text;
    EXPECT_EQ(square.GetParamText(text, 0), 7);
    EXPECT_EQ(text, "001,002");

    const CSquareData& origin = Load(0);
    const CSquareData& far = Load(4 * 200 + 3);
    // The far square is at (3, 4), so the straight-line distance is 5, the root of 9 + 16. In fine
    // cells it is 5 * 5 = 25.
    EXPECT_EQ(origin.DistanceTo(&far), 5);
    EXPECT_EQ(origin.FineDistanceTo(&far), 25);
    EXPECT_EQ(origin.DistanceTo(nullptr), -1);
    // Direction 2 steps one column right and direction 6 one column left, which from column 0
    // leaves the map and gives null.
    EXPECT_EQ(origin.GetNeighbourInDirection(2, 1), GetSquareData(1));
    EXPECT_EQ(origin.GetNeighbourInDirection(6, 1), nullptr);  // off the map
    // Square 201 is at (1, 1), so diagonal squares count as neighbours.
    EXPECT_TRUE(Load(201).IsNeighbourOf(&origin));
    EXPECT_FALSE(origin.IsNeighbourOf(&origin));
}

TEST_F(SquareRecord, ClosedSides) {
    struct Case {
        uint16_t flags;
        bool fully;
        int closedDirection;  // the one closed side, -1 for several or none
    };
    // Direction d is stored in flag bit d + 1. 0x01FE sets bits 1 to 8 and closes all eight sides;
    // 0x0004 is bit 2 and closes direction 1.
    const Case cases[] = {{0x01FE, true, -1}, {0x0004, false, 1}, {0x0000, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const CSquareData& square = Load(5, c.flags);
        EXPECT_EQ(square.IsFullyClosed(), c.fully);
        if (c.closedDirection >= 0) {
            for (int d = 0; d < 8; ++d) {
                EXPECT_EQ(square.IsSideClosed(d), d == c.closedDirection) << d;
            }
        }
        // Directions end at 7; number 8 answers false even for the fully closed square.
        EXPECT_FALSE(square.IsSideClosed(8));
        EXPECT_EQ(square.GetParam(11), c.flags != 0 ? 1 : 0);
    }
    std::string text;
    Load(5, 0x0004).GetParamText(text, 11);
    EXPECT_EQ(text, Big5("○"));
}

TEST_F(SquareRecord, StoredNoneBytes) {
    const CSquareData& grass = Load(7, 0, 0xFF, 3, 0xFF);
    // A stored 0xFF is not read alike everywhere: the height becomes -1 while picture A stays 255.
    EXPECT_EQ(grass.GetHeight(), -1);
    EXPECT_EQ(grass.GetPictureA(), 255);
    EXPECT_EQ(grass.GetPictureB(), -1);
    EXPECT_EQ(grass.GetValueE(), 0);
    EXPECT_EQ(grass.GetBuildingNumber(), -1);
    EXPECT_EQ(grass.GetBuilding(), nullptr);
    EXPECT_EQ(grass.GetTerrainClass(), CSquareData::kGrass);
    // A terrain byte of 0xFF falls back to grass, the class that terrain 3 has.
    EXPECT_EQ(Load(8, 0, 1, 0xFF).GetTerrainClass(), CSquareData::kGrass);
    std::string text;
    grass.GetParamText(text, 2);
    EXPECT_EQ(text, Big5("草"));
    // Code 1 shows the raw terrain number in hexadecimal, code 2 the name of its class.
    Load(8, 0, 1, 10).GetParamText(text, 1);
    EXPECT_EQ(text, "0x0000000a");
    EXPECT_EQ(grass.GetParamText(text, 13), 0);
    EXPECT_EQ(text, "");
}

TEST_F(SquareRecord, BuildingOfTheSquare) {
    // Regional building 57 (building record 7) stands on squares (1, 2) .. (2, 3).
    CBuildingData* building = GetBuildingData(7);
    building->Clear();
    building->SetIndex(7);
    building->Garrison().SetState(kUnitNormal);
    building->SetDurability(50);
    // In fine cells: columns 5 to 15 and rows 10 to 20 are squares 1 to 2 and 2 to 3, so square
    // 401 at (1, 2) lies inside.
    building->SetRect(CIntRect(5, 10, 15, 20));
    std::vector<uint8_t> bytes = Words({401, 0, 57}, {0, 0, 0, 3, 0, 0, 0, 0});
    CSquareData& covered = *GetSquareData(401);
    LoadRecord(covered, &CSquareData::LoadScenario, bytes, 401);
    EXPECT_EQ(covered.GetBuilding(), building);
    EXPECT_EQ(covered.GetBuildingCovering(), building);
    EXPECT_FALSE(covered.IsOpenForRocks());

    // In the building's area but outside its rectangle: open for rocks
    // unless water or fully closed.
    bytes[0] = 0x90;  // record number only
    // Square 5 is at (5, 0), outside the rectangle, though it carries the same building number 57.
    CSquareData& open = *GetSquareData(5);
    LoadRecord(open, &CSquareData::LoadScenario, bytes, 5);
    EXPECT_EQ(open.GetBuildingCovering(), nullptr);
    EXPECT_TRUE(open.IsOpenForRocks());
    building->SetDurability(0);  // vacant
    // Covering needs a standing building as well as the right place, so durability 0 ends it
    // without the square being loaded again.
    EXPECT_EQ(covered.GetBuildingCovering(), nullptr);
}

TEST_F(SquareRecord, ScenarioFormRoundTrips) {
    // The flag word has bits set beyond the eight sides, and several bytes are 0xFF; both must
    // come back as stored, even where a getter translates them.
    const std::vector<uint8_t> bytes =
        Words({12, 0xB5A1, 57}, {0xFF, 0x10, 0xFF, 9, 0xFF, 6, 0, 0x3C});
    CSquareData& square = *GetSquareData(12);
    LoadRecord(square, &CSquareData::LoadScenario, bytes, 12);
    EXPECT_EQ(fixtures::SquareScenarioRecord(square), bytes);
    EXPECT_EQ(square.GetBuildingNumber(), 57);
}

}  // namespace
