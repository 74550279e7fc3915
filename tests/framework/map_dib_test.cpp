// Tiled map backgrounds: the stored tile each cell shows, the tile cache,
// the diamond mask, and the map shapes and tile numbers that are refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "framework/bitmap_info.h"
#include "framework/dib_rect.h"
#include "framework/map_dib.h"
#include "platform/diagnostics.h"
#include "platform/service.h"
#include "tests/framework/map_file.h"

namespace {

using maptest::MapFile;
using maptest::TilePixel;

// Keeps a copy of each report, so a test can count them after the map has been read.
class DiagnosticRecorder : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic& d) override { reports.push_back(d); }
    std::vector<platform::Diagnostic> reports;
};

// A string stream whose reads can be made to fail.
class FlakyBuffer : public std::stringbuf {
public:
    explicit FlakyBuffer(const std::string& bytes) : std::stringbuf(bytes, std::ios::in) {}
    // Can be switched in the middle of a test, so one read fails and later ones succeed.
    bool broken = false;

protected:
    // Both ways of reading are overridden because the string is already in the stream's buffer:
    // block reads go through xsgetn and would succeed without ever asking for more through
    // underflow.
    int_type underflow() override {
        return broken ? traits_type::eof() : std::stringbuf::underflow();
    }
    // Delivering no bytes makes the stream set its fail state. A later read works only after that
    // state is cleared, even once broken is false again.
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        return broken ? 0 : std::stringbuf::xsgetn(s, n);
    }
};

// A point with no address in the buffer gives 0xFFFF instead of a read through null.
std::uint16_t At(CMapDIB& map, int x, int y) {
    const std::uint8_t* p = map.GetPixelAddress(x, y);
    return p != nullptr ? LoadU16(p) : 0xFFFF;
}

TEST(InDiamond, PointsOfTheMaskAndItsSymmetry) {
    // The pair (0, 15) and (1, 15) marks the left edge to the pixel: on that row the mask starts
    // at column 1.
    struct Case {
        int width, height, x, y;
        bool inside;
    } cases[] = {
        {64, 32, 31, 15, true},
        {64, 32, 32, 16, true},
        {64, 32, 0, 0, false},
        {64, 32, 63, 31, false},
        {64, 32, 0, 15, false},
        {64, 32, 1, 15, true},
        {64, 32, 32, 0, true},
        // No size, no inside (and no division by zero).
        {0, 32, 0, 0, false},
        {64, 0, 0, 0, false},
        {-4, 8, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InDiamond(c.width, c.height, c.x, c.y), c.inside)
            << c.width << "x" << c.height << " at (" << c.x << ", " << c.y << ")";
    }
    // The left and right halves must mirror each other, x against w - 1 - x. The size 7 x 5 is
    // included because an odd size has no whole half, where rounding could favour one side.
    for (const auto& [w, h] : {std::pair{64, 32}, std::pair{7, 5}, std::pair{10, 6}}) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(InDiamond(w, h, x, y), InDiamond(w, h, w - 1 - x, y))
                    << w << "x" << h << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(MapInfo, ShapesOfNoSizeAreRefusedAndLeaveNothingToDivideBy) {
    // Columns, rows, tile width and tile height. Each row spoils exactly one of them with a zero
    // or a negative number.
    const int shapes[][4] = {{0, 3, 64, 32}, {4, -1, 64, 32}, {4, 3, 0, 32}, {4, 3, 64, -32}};
    for (const auto& s : shapes) {
        CMapInfo info;
        EXPECT_FALSE(info.SetTiles(s[0], s[1], s[2], s[3], nullptr, false));
        // Finding the tiles under a rectangle divides by the tile size, so this call and the ones
        // after it must cope with the refused shape.
        info.SetPixelRect({0, 0, 100, 100});
        DibRect range{1, 1, 1, 1};
        info.GetTileRange(&range, true);
        EXPECT_TRUE(IsEmptyRect(range));
        std::int32_t n = 0;
        EXPECT_FALSE(info.GetTileNumber(0, 0, &n));
    }
    CMapDIB map;
    EXPECT_FALSE(map.SetMapInfo({4, 3, 0, 32, 0, nullptr}));
}

TEST(MapInfo, TileRangeAndBytes) {
    CMapInfo info;
    ASSERT_TRUE(info.SetTiles(4, 3, 64, 32, nullptr, false));
    // A row of 64 pixels takes 128 bytes at 16 bits and 192 at 24 bits, times 32 rows.
    EXPECT_EQ(info.ComputeTileBytes(16), 64 * 2 * 32);
    EXPECT_EQ(info.ComputeTileBytes(24), 192 * 32);
    // The rectangle covers columns 65 / 64 = 1 up to 128 / 64 = 2 and rows 0 and 1. The ends are
    // exclusive, so the range is {1, 0, 3, 2}. With false the whole 4 x 3 map is returned instead.
    info.SetPixelRect({65, 31, 129, 33});
    DibRect range{};
    info.GetTileRange(&range, true);
    EXPECT_EQ(range, (DibRect{1, 0, 3, 2}));
    info.GetTileRange(&range, false);
    EXPECT_EQ(range, (DibRect{0, 0, 4, 3}));
    // Sizes in 64 bits: a tile number far into a large file.
    ASSERT_TRUE(info.SetTiles(1, 1, 4096, 4096, nullptr, false));
    // Called for the tile size it leaves behind, which GetTileOffset multiplies by. One tile is
    // 50,331,648 bytes, so tile 1000 starts far beyond what 32 bits can hold.
    info.ComputeTileBytes(24);
    EXPECT_EQ(info.GetTileOffset(1000), std::int64_t{1000} * 4096 * 4096 * 3);
}

class MapDibTest : public ::testing::Test {
protected:
    // Opens a 4 x 3 map of 64 x 32 tiles whose buffer holds it whole.
    bool OpenMap(const std::vector<MapTile>& table, int storedTiles, bool masked = false,
                 int cacheSize = 0) {
        file_.str(MapFile(256, 96, 64, 32, storedTiles));
        if (!map_.SetMapInfo(
                {4, 3, 64, 32, masked ? 1 : 0, table.empty() ? nullptr : table.data()})) {
            return false;
        }
        map_.SetCacheSize(cacheSize);
        return map_.Init(256, 96, 16) && map_.Open(file_);
    }

    // Declared before map_ so that it outlives the map that reads from it.
    std::istringstream file_;
    CMapDIB map_;
};

TEST_F(MapDibTest, CellsShowTheirStoredTiles) {
    ASSERT_TRUE(OpenMap({}, 12));
    // Column 1, row 1 is stored tile 5.
    EXPECT_EQ(At(map_, 64 + 5, 32 + 7), TilePixel(5, 5, 7));
    // The last pixel of the last cell: column 3, row 2 is 2 * 4 + 3 = 11.
    EXPECT_EQ(At(map_, 3 * 64 + 63, 2 * 32 + 31), TilePixel(11, 63, 31));
    EXPECT_EQ(At(map_, 0, 0), TilePixel(0, 0, 0));
}

TEST_F(MapDibTest, ATableRepeatsStoredTiles) {
    std::vector<MapTile> table(12, MapTile{1, 0});
    table[0] = {0, 0};
    // Cell 7 is column 3, row 1, so its picture starts at (192, 32). It shares tile 0 with cell 0,
    // and the other ten cells show tile 1.
    table[7] = {0, 0};
    ASSERT_TRUE(OpenMap(table, 2));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(At(map_, x, y), At(map_, 3 * 64 + x, 32 + y));
        }
    }
    // Comparing the two cells is not enough, since both could be wrong in the same way.
    EXPECT_EQ(At(map_, 3 * 64 + 9, 32 + 4), TilePixel(0, 9, 4));
    EXPECT_EQ(At(map_, 64 + 9, 4), TilePixel(1, 9, 4));
}

TEST_F(MapDibTest, TheCacheReadsARepeatedTileOnce) {
    // Nine stored tiles are numbered 0 to 8, so 7 and 8 are the last two.
    std::vector<MapTile> table(12, MapTile{7, 0});
    table[1] = {8, 0};
    std::uint8_t* buffer = nullptr;
    ASSERT_TRUE(OpenMap(table, 9, false, 2));
    // Twelve cells, two distinct tiles: two reads.
    EXPECT_EQ(map_.GetTileReads(), 2);
    EXPECT_EQ(At(map_, 64 + 2, 3), TilePixel(8, 2, 3));
    EXPECT_EQ(At(map_, 128 + 2, 3), TilePixel(7, 2, 3));

    CMapDIB fresh;
    ASSERT_TRUE(fresh.SetMapInfo({1, 1, 8, 8, 0, nullptr}));
    fresh.SetCacheSize(2);
    std::istringstream small(MapFile(8, 8, 8, 8, 1));
    ASSERT_TRUE(fresh.Init(8, 8, 16) && fresh.Open(small));
    // False means the tile was not held, and the buffer handed out is now set aside for it. The
    // third call answers true only if making room for tile 8 left tile 7 in place.
    EXPECT_FALSE(fresh.GetTileBuffer(7, &buffer));
    EXPECT_FALSE(fresh.GetTileBuffer(8, &buffer));
    EXPECT_TRUE(fresh.GetTileBuffer(7, &buffer));
}

TEST_F(MapDibTest, TileNumbersOutsideTheFileAreNotRead) {
    DiagnosticRecorder recorder;
    platform::ScopedService<platform::IDiagnosticSink> use(recorder);
    std::vector<MapTile> table(12, MapTile{0, 0});
    // Just below the range, just past its end at 3, and a number so large that its offset would
    // overflow 32 bits.
    table[1] = {-1, 0};
    table[2] = {3, 0};
    table[3] = {0x7FFFFFFF, 0};
    ASSERT_TRUE(OpenMap(table, 3));
    // Twelve cells less three refused. There is no cache here, so tile 0 is read anew for each of
    // the nine.
    EXPECT_EQ(map_.GetTileReads(), 9);
    // The cells keep the buffer's first contents.
    EXPECT_EQ(At(map_, 64 + 4, 4), 0);
    EXPECT_EQ(At(map_, 128 + 4, 4), 0);
    EXPECT_EQ(At(map_, 192 + 4, 4), 0);
    EXPECT_EQ(recorder.reports.size(), 3u);
}

TEST(MapDib, AFailedReadLeavesNoCacheEntryClaimingTheTile) {
    // A 2 x 2 map in a buffer of one tile: moving it reads the next tile.
    FlakyBuffer bytes(MapFile(32, 32, 16, 16, 4));
    std::istream file(&bytes);
    CMapDIB map;
    ASSERT_TRUE(map.SetMapInfo({2, 2, 16, 16, 0, nullptr}));
    map.SetCacheSize(2);
    ASSERT_TRUE(map.Init(16, 16, 16) && map.Open(file));
    bytes.broken = true;
    // The scroll succeeds although tile 1 could not be read. Going back and forth again asks for
    // tile 1 a second time, and a cache entry left by the failed read would count as a hit.
    ASSERT_TRUE(map.ScrollBy(16, 0));
    bytes.broken = false;
    ASSERT_TRUE(map.ScrollBy(-16, 0));
    ASSERT_TRUE(map.ScrollBy(16, 0));
    // Tile 1 is read again and shows, not the failed buffer's leftovers.
    EXPECT_EQ(At(map, 16 + 3, 5), TilePixel(1, 3, 5));
}

TEST_F(MapDibTest, AMaskedTileCopiesWholePixelsInsideTheDiamond) {
    ASSERT_TRUE(OpenMap({}, 12, true));
    for (const auto& [x, y] : {std::pair{31, 15}, std::pair{32, 16}, std::pair{1, 15}}) {
        EXPECT_EQ(At(map_, 64 + x, y), TilePixel(1, x, y)) << x << ", " << y;
    }
    // Pixels outside the diamond are not copied and keep the buffer's zeros. (0, 15) lies right
    // beside (1, 15), which is copied, so the edge has to be exact to the pixel.
    EXPECT_EQ(At(map_, 64 + 0, 0), 0);
    EXPECT_EQ(At(map_, 64 + 0, 15), 0);
    EXPECT_EQ(At(map_, 64 + 63, 31), 0);
}

}  // namespace
