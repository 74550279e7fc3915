/*
 * Checks how the map's ground becomes an ordered list of picture records and how that list is
 * cached on disk. The fixture paints a small world by patching scenario bytes, and
 * CollectLandOverlays takes no arguments but reads the current map, so a test calls MakeMap before
 * it paints or collects. Expected lists are collected and then sorted, the order the cache keeps.
 * Cache tests run BuildLandCache on a scratch folder, and its result tells whether the records
 * were built, read from the file or left unsaved. Sorting tests compare SortLandOverlays with a
 * plain list insertion that serves as the model.
 */
#include "map/land/land_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/geometry.h"
#include "game/world/records/square_data.h"
#include "map/objects/map_geometry.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"

namespace {

namespace fs = std::filesystem;

// Offsets of the map bytes in a square's scenario record.
constexpr size_t kCornerByte = 6;
constexpr size_t kBleedByte = 7;
constexpr size_t kStyleByte = 10;

class LandOverlayTest : public ::testing::Test {
protected:
    // A width x height map of grass at ground level.
    void MakeMap(int width, int height) {
        // make_unique runs before the assignment frees the old world, so a test that calls MakeMap
        // again has two worlds for a moment. Nothing painted earlier carries over to the new map.
        world_ = std::make_unique<fixtures::SmallWorld>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                world_->SetSquare(x, y, fixtures::kGrassTerrain, 1);
            }
        }
    }

    // The square's terrain and height, and the map bytes the world keeps as
    // picture values: corner flags (A), bleed flags (C) and land style (B).
    void SetLand(int x, int y, int terrain, int height, int corners = 0, int bleeds = 0,
                 int style = 0) {
        CSquareData* square = world_->SetSquare(x, y, terrain, height);
        // The record is written out after SetSquare, so it already holds the new terrain and
        // height. Patching it first and setting the square afterwards would not give the load the
        // right values to restore.
        std::vector<uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
        // The casts keep the low eight bits, so all eight bleed flags fit as 0xFF and larger
        // arguments would wrap.
        bytes[kCornerByte] = static_cast<uint8_t>(corners);
        bytes[kBleedByte] = static_cast<uint8_t>(bleeds);
        bytes[kStyleByte] = static_cast<uint8_t>(style);
        CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
        square->LoadScenario(reader, square->GetIndex());
    }

    // A map whose squares differ in terrain, height, corners and style and
    // spill onto their neighbours, so that pictures repeat and differ.
    void MakeVariedMap() {
        MakeMap(6, 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The multipliers differ so that the fields do not change in step. Square (1, 1),
                // for example, gets terrain 10, height 3, corners 6, bleeds 48 (0x30, two flags)
                // and style 3. Terrain stays within 0 to 16 and height within 1 to 3.
                SetLand(x, y, (x * 7 + y * 3) % 17, 1 + (x + y) % 3, (x * 5 + y) % 16,
                        (x * 37 + y * 11) % 256, (x + 2 * y) % 6);
            }
        }
    }

    fs::path CacheFile(int mapNumber = 7) const {
        return scratch_.path() / LandCacheFileName(mapNumber);
    }

    // A file that cannot be opened gives an empty vector rather than an error, so tests that care
    // whether the file exists check that separately.
    std::vector<uint8_t> FileBytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Truncating matters when a shorter file replaces a longer one: leftover bytes would change
    // the length that the cache reader checks.
    void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
    fixtures::ScratchFolder scratch_;
};

TEST(LandPictureTest, OrderPictureFollowsTerrainHeightSlopeAndStyle) {
    struct Case {
        int terrain, height, corners, style;
        uint32_t picture;
    };
    // Each row changes few inputs so that one rule shows. Terrain 2 at height 1 gives 392, 388,
    // 396 and 384 for corners 3, 7, 9 and 15, while corners 0x15 gives the same 396 as corners 9.
    // Terrain 3 with style 2 gives 418, two above the 416 that style 0 gives in the flat map test.
    const Case cases[] = {
        {3, 1, 0, 2, 418},  {0, 2, 5, 1, 749},  {10, 1, 0, 0, 323},   {2, 1, 9, 0, 396},
        {2, 1, 3, 0, 392},  {2, 1, 15, 0, 384}, {2, 1, 7, 0, 388},    {6, 1, 5, 1, 353},
        {15, 1, 5, 4, 305}, {16, 1, 0, 7, 295}, {2, 1, 0x15, 0, 396}, {20, 1, 0, 0, 272},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LandPictureOf(c.terrain, c.height, c.corners, c.style), c.picture)
            << c.terrain << " " << c.height << " " << c.corners << " " << c.style;
    }
}

TEST_F(LandOverlayTest, FlatMapWithoutBleedsGivesOneRecordPerSquareByPictureRowColumn) {
    MakeMap(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The diagonal stripes mix the two terrains in every row, so the sort has to regroup
            // them. Terrain 10 falls on (0, 0), (3, 0), (1, 1), (4, 1), (2, 2), (0, 3) and (3, 3),
            // which makes 7 records of one picture ahead of 13 of the other.
            SetLand(x, y, (x + 2 * y) % 3 == 0 ? 10 : 3, 1);
        }
    }
    std::vector<LandOverlay> records = CollectLandOverlays();
    SortLandOverlays(records);
    ASSERT_EQ(records.size(), 20u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].direction, kLandOwnGround);
        EXPECT_EQ(records[i].maskFlags, 0);
        EXPECT_EQ(records[i].centre, SquareXYToScreenCenter(records[i].x, records[i].y));
        if (i > 0) {
            const LandOverlay& a = records[i - 1];
            const LandOverlay& b = records[i];
            // Strictly less also proves that no square appears twice, since two records of one
            // square would tie on picture, row and column here.
            EXPECT_LT(std::tie(a.picture, a.y, a.x), std::tie(b.picture, b.y, b.x)) << i;
        }
    }
    EXPECT_EQ(records.front().picture, 323u);  // water orders before grass
    EXPECT_EQ(records.back().picture, 416u);
}

// The records of one square: spilled ground first, in the order of the
// bleed flags, each flag whose neighbour lies off the map adding nothing,
// then the square's own ground.
TEST_F(LandOverlayTest, SquareGivesItsBleedsInFlagOrderAndSkipsThoseFromOffTheMap) {
    struct Case {
        int x, y;
        std::vector<int> directions;
    };
    // On a 3 x 3 map the middle square has all eight neighbours, so all eight flags give a record.
    // Square (2, 0) has neighbours only to the left, below and below left, which leaves directions
    // 2, 4 and 7. Direction 9 closes each list because it is the square's own ground.
    const Case cases[] = {
        {1, 1, {3, 2, 4, 1, 5, 6, 8, 7, 9}},
        {0, 1, {3, 4, 1, 6, 8, 9}},
        {0, 0, {3, 4, 8, 9}},
        {2, 2, {2, 1, 5, 9}},
        {2, 0, {2, 4, 7, 9}},
    };
    for (const Case& c : cases) {
        MakeMap(3, 3);
        // Only this square has flags set. All eight are on, so whatever is absent from its records
        // was dropped for want of a neighbour.
        SetLand(c.x, c.y, 3, 1, 0, 0xFF);
        std::vector<int> directions;
        for (const LandOverlay& record : CollectLandOverlays()) {
            // The collection covers the whole map, so the own ground of the other eight squares
            // has to be filtered out.
            if (record.x == c.x && record.y == c.y) {
                directions.push_back(record.direction);
            }
        }
        EXPECT_EQ(directions, c.directions) << c.x << "," << c.y;
    }
}

TEST_F(LandOverlayTest, SpilledGroundTakesItsSourcesFieldsAndTheMaskOfBothSquares) {
    struct Case {
        int terrain;        // of the square painted on
        int sourceTerrain;  // of the neighbour (x + 1, y)
        int sourceHeight;
        uint16_t mask;
    };
    // The first row meets both conditions, low source ground and water beneath, and shows that the
    // water mask wins. Terrain 0 onto terrain 3 gets the lowland mask at source height 1 but none
    // at height 2, and source terrains 3 and 16 get none even at height 1.
    const Case cases[] = {
        {10, 0, 1, kLandMaskOntoWater},
        {11, 3, 2, kLandMaskOntoWater},
        {9, 5, 1, kLandMaskOntoWater},
        {3, 0, 1, kLandMaskFromLowland},
        {3, 5, 1, kLandMaskFromLowland},
        {3, 0, 2, 0},
        {3, 3, 1, 0},
        {4, 16, 1, 0},
    };
    for (const Case& c : cases) {
        MakeMap(2, 1);
        // Flag 0x10 asks for ground from the right-hand neighbour. The painted square has height 3
        // and no corners or style, unlike its source, so a field copied from the wrong square
        // shows up.
        SetLand(0, 0, c.terrain, 3, 0, 0x10);
        SetLand(1, 0, c.sourceTerrain, c.sourceHeight, 6, 0, 2);
        const std::vector<LandOverlay> records = CollectLandOverlays();
        // One spilled record and the own ground of two squares. The spill comes first because a
        // square's bleeds precede its own ground.
        ASSERT_EQ(records.size(), 3u);
        const LandOverlay& bleed = records[0];
        EXPECT_EQ(bleed.direction, kLandFromRight);
        EXPECT_EQ(std::tie(bleed.x, bleed.y), std::make_tuple(0, 0));
        EXPECT_EQ(bleed.terrain, c.sourceTerrain);
        EXPECT_EQ(bleed.height, c.sourceHeight);
        EXPECT_EQ(bleed.cornerFlags, 6);
        EXPECT_EQ(bleed.landStyle, 2);
        EXPECT_EQ(bleed.picture, LandPictureOf(c.sourceTerrain, c.sourceHeight, 6, 2));
        EXPECT_EQ(bleed.orderKey, LandOrderKey(0, 0, bleed.picture));
        EXPECT_EQ(bleed.maskFlags, c.mask) << c.terrain << " " << c.sourceTerrain;
        EXPECT_EQ(records[1].maskFlags, 0);  // own ground carries no mask
        EXPECT_EQ(records[1].terrain, c.terrain);
    }
}

TEST(LandOverlayRecordTest, ThirteenBytesRoundTripAsUnsignedBytes) {
    LandOverlay record;
    record.picture = 0x01020304;
    record.x = 200;
    record.y = 7;
    record.height = -1;
    record.direction = 4;
    record.terrain = -1;
    record.cornerFlags = 9;
    record.landStyle = 300;
    record.maskFlags = 2;
    // The spare byte past the record holds 0xAB as a guard: it must still be there after the
    // write.
    std::vector<uint8_t> bytes(kLandOverlayFileSize + 1, 0xAB);
    CByteCursor writer(bytes.data(), bytes.size());
    record.Write(&writer);
    EXPECT_EQ(writer.Position(), kLandOverlayFileSize);
    // The picture takes four bytes, lowest first, followed by x, y, height, direction, terrain,
    // corners, style and mask in one byte each, and a closing 0xFF. A height or terrain of -1
    // becomes 255, and style 300 becomes 300 - 256 = 44. The cache tests patch records at these
    // same offsets.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 3, 2, 1, 200, 7, 255, 4, 255, 9, 44, 2, 0xFF, 0xAB}));

    LandOverlay back;
    // The order key is not in the file, so Read must leave this value alone. The centre is not
    // stored either, but Read works it out again from x and y.
    back.orderKey = 99;
    CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    back.Read(&reader);
    EXPECT_EQ(reader.Position(), kLandOverlayFileSize);
    EXPECT_EQ(back.picture, record.picture);
    EXPECT_EQ(std::tie(back.x, back.y, back.direction), std::make_tuple(200, 7, 4));
    EXPECT_EQ(back.height, 255);
    EXPECT_EQ(back.terrain, 255);
    EXPECT_EQ(back.landStyle, 44);
    EXPECT_EQ(back.maskFlags, 2);
    EXPECT_EQ(back.centre, SquareXYToScreenCenter(200, 7));
    EXPECT_EQ(back.orderKey, 99);

    const LandOverlay untouched = back;
    // A null cursor is accepted by both calls and does nothing, so the record keeps its earlier
    // values.
    back.Read(nullptr);
    record.Write(nullptr);
    EXPECT_EQ(back, untouched);
}

// The insertion into a list, step by step as the ordering rule reads.
std::vector<int> ReferenceOrder(const std::vector<int64_t>& keys) {
    std::list<int> list;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const int64_t key = keys[static_cast<size_t>(i)];
        if (list.empty()) {
            list.push_back(i);
            continue;
        }
        // The mean uses only the first and last keys and is taken anew for each insertion, with
        // integer division. For keys 1, 0, 0, 0 the second goes in from the front as 0 < 1, but
        // then the mean is (0 + 1) / 2 = 0, so the later zeros go in from the back and keep their
        // order.
        const int64_t mean =
            (keys[static_cast<size_t>(list.front())] + keys[static_cast<size_t>(list.back())]) / 2;
        if (key < mean) {
            auto it = list.begin();
            // Stops at the first key that is not smaller, so a new record lands ahead of its
            // equals and a run of them comes out reversed.
            while (it != list.end() && keys[static_cast<size_t>(*it)] < key) {
                ++it;
            }
            list.insert(it, i);
        } else {
            auto it = list.end();
            // Stops just after the last key that is not greater, so a new record lands behind its
            // equals. A key equal to the mean takes this branch too.
            while (it != list.begin() && keys[static_cast<size_t>(*std::prev(it))] > key) {
                --it;
            }
            list.insert(it, i);
        }
    }
    return {list.begin(), list.end()};
}

std::vector<int> SortedOrder(const std::vector<int64_t>& keys) {
    std::vector<LandOverlay> records(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        records[i].orderKey = keys[i];
        // The column carries the input position through the sort, so the resulting order can be
        // read back even where keys are equal.
        records[i].x = static_cast<int>(i);
    }
    SortLandOverlays(records);
    std::vector<int> order;
    for (const LandOverlay& record : records) {
        order.push_back(record.x);
    }
    return order;
}

TEST(LandOverlaySortTest, EqualKeysKeepTheirOrderInTheBackHalfAndReverseInTheFront) {
    struct Case {
        std::vector<int64_t> keys;
        std::vector<int> order;
    };
    // In {0, 10, 3, 3, 3} the mean is 5, so each 3 enters from the front and the threes end up as
    // 4, 3, 2. In {0, 10, 7, 7} the sevens enter from the back and stay as 2, 3.
    const Case cases[] = {
        {{}, {}},
        {{5}, {0}},
        {{5, 5, 5}, {0, 1, 2}},
        {{0, 10, 3, 3, 3}, {0, 4, 3, 2, 1}},
        {{0, 10, 7, 7}, {0, 2, 3, 1}},
        // The third 4 comes after 20 has moved the mean to 10: it still
        // walks in from the front and goes before the other two.
        {{0, 10, 4, 4, 20, 4}, {0, 5, 3, 2, 1, 4}},
        {{10, 0, 5, 5}, {1, 2, 3, 0}},
        {{9, 9, 0, 9, 0}, {4, 2, 0, 1, 3}},
        {{1, 0, 0, 0}, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReferenceOrder(c.keys), c.order);
        EXPECT_EQ(SortedOrder(c.keys), c.order);
    }
}

TEST(LandOverlaySortTest, AgreesWithListInsertionOnManySmallSequences) {
    // A fixed seed and unsigned wraparound make the sequences the same on each run, so a failing
    // round number can be reproduced.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int round = 0; round < 400; ++round) {
        const size_t length = next(24);
        // Keys lie in 0 to range - 1 with a range of at most 12, while lengths reach 23. Equal
        // keys are therefore frequent, and they are where the two orders could part.
        const uint32_t range = 1 + next(12);
        std::vector<int64_t> keys;
        for (size_t i = 0; i < length; ++i) {
            keys.push_back(next(range));
        }
        ASSERT_EQ(SortedOrder(keys), ReferenceOrder(keys)) << "round " << round;
    }
}

TEST_F(LandOverlayTest, CacheIsWrittenOnceThenReadBackAsBuilt) {
    MakeVariedMap();
    std::vector<LandOverlay> built;
    EXPECT_EQ(BuildLandCache(scratch_.path(), 7, built), LandCacheSource::kBuilt);
    std::vector<LandOverlay> expected = CollectLandOverlays();
    SortLandOverlays(expected);
    EXPECT_EQ(built, expected);
    ASSERT_TRUE(fs::exists(scratch_.path() / "D_Land07.qv"));
    const std::vector<uint8_t> bytes = FileBytes(CacheFile());
    EXPECT_EQ(bytes, LandCacheBytes(built));
    // The file is an 8-byte head followed by 13 bytes per record. The head's first four bytes hold
    // the count, lowest first, and the other four are the invalid flag, zero in a usable file.
    ASSERT_EQ(bytes.size(), 8 + 13 * built.size());
    EXPECT_EQ(bytes[4] | bytes[5] | bytes[6] | bytes[7], 0);

    std::vector<LandOverlay> read;
    EXPECT_EQ(BuildLandCache(scratch_.path(), 7, read), LandCacheSource::kFile);
    EXPECT_EQ(read, built);
}

TEST_F(LandOverlayTest, FileNameCarriesTheMapNumbersDigits) {
    EXPECT_EQ(LandCacheFileName(0), "D_Land00.qv");
    EXPECT_EQ(LandCacheFileName(7), "D_Land07.qv");
    EXPECT_EQ(LandCacheFileName(42), "D_Land42.qv");
}

// A file that does not fit the current map is refused whole: the list
// keeps what it had, the check is reported, and the cache is rebuilt.
TEST_F(LandOverlayTest, FilesThatDoNotFitTheMapAreRefusedAndRebuilt) {
    MakeVariedMap();
    std::vector<LandOverlay> good;
    ASSERT_EQ(BuildLandCache(scratch_.path(), 7, good), LandCacheSource::kBuilt);
    const std::vector<uint8_t> goodBytes = FileBytes(CacheFile());
    size_t ownAt = 0;
    while (good[ownAt].direction != kLandOwnGround) {
        ++ownAt;
    }
    // Byte position of the first own-ground record. Adding a field's offset within the record to
    // it, or to the matching position for a spilled record, picks the byte to damage.
    const size_t own = 8 + 13 * ownAt;
    size_t bleedAt = 0;
    while (good[bleedAt].direction == kLandOwnGround) {
        ++bleedAt;
    }
    const size_t bleed = 8 + 13 * bleedAt;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto with = [&goodBytes](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = goodBytes;
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> oneShort(goodBytes.begin(), goodBytes.end() - 1);
    std::vector<uint8_t> oneLong = goodBytes;
    oneLong.push_back(0);
    // The earlier of the two records stored again in the later one's place.
    std::vector<uint8_t> duplicated = goodBytes;
    // Copying one record over another keeps the count and length right, so the file gets as far as
    // the duplicate check. Which of the two comes first depends on the sort, hence min and max.
    std::copy(goodBytes.begin() + static_cast<long>(std::min(own, bleed)),
              goodBytes.begin() + static_cast<long>(std::min(own, bleed) + 13),
              duplicated.begin() + static_cast<long>(std::max(own, bleed)));
    // Ground spilling onto a square of column 0 from its left.
    std::vector<uint8_t> fromOffTheMap = goodBytes;
    fromOffTheMap[bleed + 4] = 0;
    fromOffTheMap[bleed + 7] = kLandFromLeft;
    // Every record valid, two of them stored in each other's place.
    auto swapped = [&goodBytes](size_t a, size_t b) {
        std::vector<uint8_t> bytes = goodBytes;
        std::swap_ranges(bytes.begin() + static_cast<long>(8 + 13 * a),
                         bytes.begin() + static_cast<long>(8 + 13 * a + 13),
                         bytes.begin() + static_cast<long>(8 + 13 * b));
        return bytes;
    };
    size_t step = 0;
    // Finds the first neighbours whose keys differ. Swapping two with equal keys would leave the
    // keys in ascending order, so the order check could not be expected to name it.
    while (good[step].orderKey == good[step + 1].orderKey) {
        ++step;
    }
    // Each reason must appear in the first reported error, so these rows also fix which check
    // speaks first. A wrong count is reported as such even though the length no longer matches it
    // either. Column 6 is the first one off this 6-wide map, while the moved record wraps with % 6
    // to stay on it.
    const Case cases[] = {
        {"empty", {}, "shorter than its head"},
        {"head only", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 8), "needs"},
        {"one byte short", oneShort, "needs"},
        {"one byte long", oneLong, "needs"},
        {"count one more", with(0, static_cast<uint8_t>(goodBytes[0] + 1)), "the map gives"},
        {"count huge", with(3, 0x80), "the map gives"},
        {"invalid flag", with(4, 1), "invalid flag 1"},
        {"x off the map", with(own + 4, 6), "off the map"},
        {"y off the map", with(bleed + 5, 200), "off the map"},
        {"direction 0", with(bleed + 7, 0), "direction 0"},
        {"direction 10", with(own + 7, 10), "direction 10"},
        {"own terrain", with(own + 8, static_cast<uint8_t>(goodBytes[own + 8] ^ 1)), "differs"},
        {"own picture", with(own, static_cast<uint8_t>(goodBytes[own] + 1)), "differs"},
        {"own moved", with(own + 4, static_cast<uint8_t>((goodBytes[own + 4] + 1) % 6)),
         "ground on square"},
        {"a record twice", duplicated, "second ground"},
        {"bleed terrain", with(bleed + 8, static_cast<uint8_t>(goodBytes[bleed + 8] ^ 1)),
         "differs"},
        {"bleed corners", with(bleed + 9, static_cast<uint8_t>(goodBytes[bleed + 9] ^ 4)),
         "differs"},
        {"bleed mask", with(bleed + 11, static_cast<uint8_t>(goodBytes[bleed + 11] ^ 3)),
         "differs"},
        {"bleed from off the map", fromOffTheMap, "gives no ground"},
        {"first and last swapped", swapped(0, good.size() - 1), "out of drawing order"},
        {"neighbours swapped", swapped(step, step + 1), "out of drawing order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LandOverlay sentinel = good[3];
        // The list starts with one record so that a refused read which cleared or partly filled it
        // would be noticed.
        std::vector<LandOverlay> kept = {sentinel};
        {
            fixtures::DiagnosticRecorder recorder;
            EXPECT_FALSE(ReadLandCache(c.bytes, kept));
            ASSERT_FALSE(recorder.Errors().empty());
            EXPECT_NE(recorder.Errors().front().find(c.reason), std::string::npos)
                << recorder.Errors().front();
        }
        EXPECT_EQ(kept, std::vector<LandOverlay>{sentinel});

        WriteFile(CacheFile(), c.bytes);
        std::vector<LandOverlay> rebuilt;
        {
            // A second recorder keeps the errors of the direct read above from satisfying this
            // check.
            fixtures::DiagnosticRecorder recorder;
            EXPECT_EQ(BuildLandCache(scratch_.path(), 7, rebuilt), LandCacheSource::kBuilt);
            EXPECT_FALSE(recorder.Errors().empty());
        }
        EXPECT_EQ(rebuilt, good);
        EXPECT_EQ(FileBytes(CacheFile()), goodBytes);
    }
}

TEST_F(LandOverlayTest, FileOfAnotherMapIsRebuilt) {
    MakeVariedMap();
    std::vector<LandOverlay> first;
    ASSERT_EQ(BuildLandCache(scratch_.path(), 7, first), LandCacheSource::kBuilt);
    // The map number stays 7, so the file name cannot tell the two maps apart and the contents
    // must. Square (2, 2) had bleeds 96 (0x60, two flags) and now has four, all from neighbours on
    // the map, so the new list is two records longer.
    SetLand(2, 2, 10, 2, 0, 0x0F, 3);  // same count of squares, other land
    std::vector<LandOverlay> second;
    fixtures::DiagnosticRecorder recorder;
    EXPECT_EQ(BuildLandCache(scratch_.path(), 7, second), LandCacheSource::kBuilt);
    std::vector<LandOverlay> expected = CollectLandOverlays();
    SortLandOverlays(expected);
    EXPECT_EQ(second, expected);
    EXPECT_FALSE(recorder.Errors().empty());
}

TEST_F(LandOverlayTest, HeightAndTerrainOfNoneComeBackAs255) {
    MakeMap(2, 2);
    SetLand(1, 0, 255, 255);
    std::vector<LandOverlay> built;
    ASSERT_EQ(BuildLandCache(scratch_.path(), 7, built), LandCacheSource::kBuilt);
    std::vector<LandOverlay> read;
    // The result must be kFile: the bytes read as 255 have to pass the comparison with the map, or
    // the cache would be rebuilt each time.
    ASSERT_EQ(BuildLandCache(scratch_.path(), 7, read), LandCacheSource::kFile);
    ASSERT_EQ(read.size(), 4u);
    bool found = false;
    for (const LandOverlay& record : read) {
        if (record.x == 1 && record.y == 0) {
            EXPECT_EQ(record.height, 255);
            EXPECT_EQ(record.terrain, 255);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(LandOverlayTest, EmptyFileOfAMapWithoutSquaresGivesNoGroundAndIsKept) {
    MakeMap(1, 1);
    SetMapSize(0, 0);
    // Eight zero bytes are a complete file: count 0, invalid flag 0 and no records.
    const std::vector<uint8_t> empty(8, 0);
    WriteFile(CacheFile(), empty);
    // Starts with two records to show that a successful read replaces the list even when it brings
    // nothing.
    std::vector<LandOverlay> list(2);
    EXPECT_EQ(BuildLandCache(scratch_.path(), 7, list), LandCacheSource::kFile);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(FileBytes(CacheFile()), empty);
    // Puts back the size the world was built with before the fixture destroys it.
    SetMapSize(1, 1);
}

TEST_F(LandOverlayTest, MapTooWideForTheRecordsBytesIsNotCached) {
    // Columns run from 0 to 256, and 256 does not fit the single byte a record has for x. The list
    // itself is still complete, at 257 x 2 = 514 records.
    MakeMap(257, 2);
    std::vector<LandOverlay> list;
    EXPECT_EQ(BuildLandCache(scratch_.path(), 7, list), LandCacheSource::kUnsaved);
    EXPECT_EQ(list.size(), 514u);
    EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(LandOverlayTest, UnwritableCacheStillGivesTheRecordsAndIsReported) {
    MakeVariedMap();
    const fs::path blocker = scratch_.path() / "blocker";
    // A plain file stands where the cache folder should be, so no file can be created beneath it.
    WriteFile(blocker, {1});
    std::vector<LandOverlay> list;
    fixtures::DiagnosticRecorder recorder;
    EXPECT_EQ(BuildLandCache(blocker, 7, list), LandCacheSource::kUnsaved);
    std::vector<LandOverlay> expected = CollectLandOverlays();
    SortLandOverlays(expected);
    EXPECT_EQ(list, expected);
    ASSERT_FALSE(recorder.Errors().empty());
    // The last error is checked rather than the first, since writing comes after the attempt to
    // read and other reports may precede it.
    EXPECT_NE(recorder.Errors().back().find("cannot write"), std::string::npos);
}

}  // namespace
