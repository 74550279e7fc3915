/*
 * Derives the pieces of ground painted on the map's squares, sorts them into drawing order and
 * keeps the result in a binary file. BuildLandCache drives this: it collects and sorts the records
 * first, judges an existing file against them, and writes them out when the file is absent or
 * refused. ReadLandCache runs the same record checks on bytes already in memory. Sizes and squares
 * are taken from the current map, so that map must be in place before a call and unchanged during
 * it. LandOverlay::Write and Read fix the byte layout and have to change together.
 */
#include "map/land/land_overlay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>

#include "game/storage/byte_cursor.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/map_geometry.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"

namespace {

constexpr std::string_view kCategory = "landcache";
constexpr uint8_t kEndMark = 0xFF;
constexpr int kCornerBits = 0x0F;
constexpr int kTerrainCount = 17;
// One height level spans 17 * 16 numbers. With style steps up to 3 the largest offset inside it is
// 15 * 16 + 4 * 3 + 3 = 255, so a higher level sorts after every terrain, slope and style of the
// level below.
constexpr int kPicturesPerHeight = 272;
constexpr int kPicturesPerTerrain = 16;

// Ordering rank of each terrain's ground.
constexpr std::array<int, kTerrainCount> kTerrainRank = {12, 14, 7, 9, 8,  11, 5, 6, 10,
                                                         4,  3,  4, 4, 15, 13, 2, 1};

// A neighbour whose ground may spill onto a square: its bleed flag, where it
// lies and the record's direction. The order is the order of the records.
struct Bleed {
    int flag;
    int dx;
    int dy;
    int direction;
};
// Reordering the rows changes more than the collection order: records of one square with the same
// picture have equal order keys, and SortLandOverlays settles those by arrival.
constexpr std::array<Bleed, 8> kBleeds = {{
    {0x10, 1, 0, kLandFromRight},
    {0x20, -1, 0, kLandFromLeft},
    {0x40, 0, 1, kLandFromBelow},
    {0x80, 0, -1, kLandFromAbove},
    {0x01, -1, -1, kLandFromAboveLeft},
    {0x02, 1, -1, kLandFromAboveRight},
    {0x04, 1, 1, kLandFromBelowRight},
    {0x08, -1, 1, kLandFromBelowLeft},
}};

// Terrains outside this set keep slope step 0, so their corner flags do not influence the picture
// number.
bool HasSlopePictures(int terrain) {
    return (terrain >= 0 && terrain <= 5) || terrain == 13 || terrain == 14;
}

// Slope step of the corner flags: none or all four raised 0, one or three
// 1, the top corner with the left or the right one 3, any other two 2.
int SlopeStep(int corners) {
    corners &= kCornerBits;
    switch (std::popcount(static_cast<unsigned>(corners))) {
        case 1:
        case 3:
            return 1;
        case 2:
            return corners == 5 || corners == 9 ? 3 : 2;
        default:
            return 0;
    }
}

// Water and shallows number their styles differently.
int StyleStep(int terrain, int style) {
    // Styles 0 and 3 trade places and 4 and 5 fold onto 1 and 2, which keeps the step within the
    // four numbers between two slope steps. A style outside 0..5 passes through unchanged.
    static constexpr std::array<int, 6> kWaterStyles = {3, 1, 2, 0, 1, 2};
    const bool water = terrain == 9 || terrain == 10 || terrain == 15 || terrain == 16;
    if (water && style >= 0 && style < static_cast<int>(kWaterStyles.size())) {
        return kWaterStyles[static_cast<size_t>(style)];
    }
    return style;
}

// Squares whose spilled ground takes the onto-water mask. The set is wider than the one in
// StyleStep: 11 and 12 count here but keep their style number.
bool IsWaterLike(int terrain) {
    switch (terrain) {
        case 9:
        case 10:
        case 11:
        case 12:
        case 15:
        case 16:
            return true;
        default:
            return false;
    }
}

// The record that the source square's ground gives on square (x, y).
LandOverlay RecordFrom(const CSquareData& source, int x, int y, int direction) {
    // Position and centre belong to the square painted on, while height, terrain, corners and
    // style belong to the source. The order key mixes both, so spilled ground is layered by the
    // picture of the ground it comes from. The mask flags stay 0 here; CollectLandOverlays sets
    // them for spills.
    LandOverlay record;
    record.x = x;
    record.y = y;
    record.height = source.GetHeight();
    record.terrain = source.GetTerrain();
    record.cornerFlags = source.GetPictureA();
    record.landStyle = source.GetPictureB();
    record.picture =
        LandPictureOf(record.terrain, record.height, record.cornerFlags, record.landStyle);
    record.direction = direction;
    record.orderKey = LandOrderKey(x, y, record.picture);
    record.centre = SquareXYToScreenCenter(x, y);
    return record;
}

// The record as the file gives it back: byte fields reduced to their low
// byte and read unsigned.
LandOverlay AsStored(const LandOverlay& record) {
    // A fresh record may hold values a byte cannot, such as height -1, which comes back as 255.
    // Sending it through Write and Read gives both sides of the comparison in ReadAgainst the same
    // loss.
    std::array<uint8_t, kLandOverlayFileSize> bytes{};
    CByteCursor writer(bytes.data(), bytes.size());
    record.Write(&writer);
    CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    LandOverlay stored;
    stored.Read(&reader);
    // Read leaves the order key at its default, and the defaulted equality compares that field
    // too.
    stored.orderKey = LandOrderKey(stored.x, stored.y, stored.picture);
    return stored;
}

void Refuse(const std::string& text) {
    platform::ReportError(kCategory, text);
}

// The checks of ReadLandCache against the records the squares give, in
// drawing order.
bool ReadAgainst(const std::vector<uint8_t>& bytes, const std::vector<LandOverlay>& expected,
                 std::vector<LandOverlay>& records) {
    // The head must be complete before its two words are read.
    if (bytes.size() < kLandCacheHeadSize) {
        Refuse("file of " + std::to_string(bytes.size()) + " bytes is shorter than its head");
        return false;
    }
    CByteCursor cursor(bytes.data(), bytes.size());
    const uint32_t count = ReadU32(cursor);
    const uint32_t invalid = ReadU32(cursor);
    if (invalid != 0) {
        Refuse("invalid flag " + std::to_string(invalid));
        return false;
    }
    // Comparing the count before it is used bounds the size computed from it and the vector
    // allocated below by what the map really gives.
    if (count != expected.size()) {
        Refuse("count " + std::to_string(count) + ", the map gives " +
               std::to_string(expected.size()));
        return false;
    }
    const size_t wanted = kLandCacheHeadSize + kLandOverlayFileSize * count;
    if (bytes.size() != wanted) {
        Refuse("file of " + std::to_string(bytes.size()) + " bytes, count " +
               std::to_string(count) + " needs " + std::to_string(wanted));
        return false;
    }
    const int width = GetMapWidth();
    const int height = GetMapHeight();
    // A square takes at most one record from each direction, so the slot
    // (square, direction) names the one record the squares give there.
    auto slotOf = [width](const LandOverlay& record) {
        // Nine consecutive slots per square, with directions 1..9 mapped to 0..8. On a map 100
        // wide, square (3, 2) with direction 9 gets (2 * 100 + 3) * 9 + 8 = 1835.
        return (static_cast<size_t>(record.y) * width + record.x) * kLandOwnGround +
               static_cast<size_t>(record.direction - 1);
    };
    std::vector<const LandOverlay*> given(static_cast<size_t>(width) * height * kLandOwnGround,
                                          nullptr);
    for (const LandOverlay& record : expected) {
        // These are pointers into the expected list, so it must not be resized while they are
        // used. Their addresses also serve below to tell a record's place in that list.
        given[slotOf(record)] = &record;
    }
    std::vector<bool> seen(given.size(), false);
    std::vector<LandOverlay> read(count);
    for (uint32_t i = 0; i < count; ++i) {
        LandOverlay& record = read[i];
        record.Read(&cursor);
        // The texts of a refusal, made only when one is needed.
        const auto where = [&] { return "record " + std::to_string(i) + ": "; };
        const auto square = [&] {
            return "square (" + std::to_string(record.x) + ", " + std::to_string(record.y) + ")";
        };
        const auto ground = [&] {
            return square() + " from direction " + std::to_string(record.direction);
        };
        // Both coordinates were read as unsigned bytes, so only the upper limits need testing.
        // This check and the direction check must precede slotOf, whose result indexes the vectors
        // without a bounds check.
        if (record.x >= width || record.y >= height) {
            Refuse(where() + square() + " is off the map");
            return false;
        }
        if (record.direction < kLandFromAbove || record.direction > kLandOwnGround) {
            Refuse(where() + "direction " + std::to_string(record.direction));
            return false;
        }
        // The key is not stored in the file. It is recomputed here for the comparison below and
        // for the caller.
        record.orderKey = LandOrderKey(record.x, record.y, record.picture);
        const size_t slot = slotOf(record);
        if (given[slot] == nullptr) {
            Refuse(where() + "the map gives no ground on " + ground());
            return false;
        }
        if (seen[slot]) {
            Refuse(where() + "second ground on " + ground());
            return false;
        }
        // With equal counts and no slot used twice, the file can neither repeat one piece of
        // ground nor leave another out.
        seen[slot] = true;
        // The equality covers every field, including the recomputed centre and order key, so a
        // single differing byte in a stored field refuses the whole file.
        if (record != AsStored(*given[slot])) {
            Refuse(where() + "ground on " + ground() + " differs from the map's");
            return false;
        }
        // The file's order is the drawing order: ground stored elsewhere
        // would lie over or under the wrong neighbours.
        if (given[slot] != &expected[i]) {
            Refuse(where() + "ground on " + ground() + " is out of drawing order");
            return false;
        }
    }
    // The caller's list is replaced only after the last record has passed; every earlier return
    // leaves it untouched.
    records = std::move(read);
    return true;
}

// The file's bytes when it is as long as the map's records need; nothing
// is read from a file of any other size.
bool ReadCacheFile(const std::filesystem::path& file, size_t expectedCount,
                   std::vector<uint8_t>& bytes) {
    std::error_code error;
    // The overload with an error code reports a missing or unreadable file through the result
    // instead of throwing.
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        Refuse("cannot read " + file.string() + ": " + error.message());
        return false;
    }
    const uintmax_t wanted = kLandCacheHeadSize + kLandOverlayFileSize * expectedCount;
    // Testing the size on disk first keeps an oversized file from being loaded into memory.
    // ReadAgainst tests the size again because ReadLandCache passes it bytes that never went
    // through here.
    if (size != wanted) {
        Refuse(file.string() + " has " + std::to_string(size) + " bytes, the map's " +
               std::to_string(expectedCount) + " records need " + std::to_string(wanted));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // A read that ends early, for instance because the file shrank after its size was taken, fails
    // the stream and is refused.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Refuse("cannot read " + file.string());
        return false;
    }
    return true;
}

}  // namespace

void LandOverlay::Write(CByteCursor* cursor) const {
    if (cursor == nullptr) {
        return;
    }
    WriteU32(*cursor, picture);
    // The order of this list is the file format and must match the reads in Read. Four picture
    // bytes, these eight and the end mark make the 13 of kLandOverlayFileSize.
    for (const int value :
         {x, y, height, direction, terrain, cornerFlags, landStyle, static_cast<int>(maskFlags)}) {
        WriteU8(*cursor, static_cast<uint32_t>(value) & 0xFFu);
    }
    WriteU8(*cursor, kEndMark);
}

void LandOverlay::Read(CByteCursor* cursor) {
    if (cursor == nullptr) {
        return;
    }
    picture = ReadU32(*cursor);
    x = ReadU8(*cursor);
    y = ReadU8(*cursor);
    height = ReadU8(*cursor);
    direction = ReadU8(*cursor);
    terrain = ReadU8(*cursor);
    cornerFlags = ReadU8(*cursor);
    landStyle = ReadU8(*cursor);
    maskFlags = ReadU8(*cursor);
    // The mark is stepped over without being compared; skipping it keeps the cursor aligned on the
    // next record.
    cursor->Skip(1);  // the end mark
    // The centre is not stored, so it is derived again from the coordinates just read.
    centre = SquareXYToScreenCenter(x, y);
}

uint32_t LandPictureOf(int terrain, int height, int corners, int style) {
    const bool known = terrain >= 0 && terrain < kTerrainCount;
    // Real ranks start at 1, so an unknown terrain sorts below all known ones of its height.
    const int64_t rank = known ? kTerrainRank[static_cast<size_t>(terrain)] : 0;
    const int64_t slope = HasSlopePictures(terrain) ? SlopeStep(corners) : 0;
    // Height weighs most, then terrain rank, slope and style. Terrain 0 at height 1 with corners 5
    // and style 2 gives 272 + 12 * 16 + 4 * 3 + 2 = 478.
    const int64_t picture = int64_t{height} * kPicturesPerHeight + rank * kPicturesPerTerrain +
                            4 * slope + StyleStep(terrain, style);
    return static_cast<uint32_t>(picture);
}

int64_t LandOrderKey(int x, int y, uint32_t picture) {
    const int64_t width = GetMapWidth();
    const int64_t height = GetMapHeight();
    // The picture is the leading digit, then the row, then the column. On a map of 100 by 80,
    // picture 478 at (3, 2) gives 3 + (2 + 478 * 80) * 100 = 3824203. For squares on the map, two
    // keys are equal only when both square and picture agree.
    return x + (y + int64_t{picture} * height) * width;
}

std::vector<LandOverlay> CollectLandOverlays() {
    const int width = GetMapWidth();
    const int height = GetMapHeight();
    std::vector<LandOverlay> records;
    // One own-ground record per square is the usual minimum; spills make the vector grow beyond
    // this.
    records.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const CSquareData* square = GetSquareAtXY(x, y);
            if (square == nullptr) {
                continue;
            }
            // The flags sit on the receiving square, not on the neighbour the ground comes from.
            const int bleeds = square->GetPictureC();
            for (const Bleed& bleed : kBleeds) {
                if ((bleeds & bleed.flag) == 0) {
                    continue;
                }
                const int sx = x + bleed.dx;
                const int sy = y + bleed.dy;
                if (sx < 0 || sx >= width || sy < 0 || sy >= height) {
                    continue;  // ground from off the map spills nothing
                }
                const CSquareData* source = GetSquareAtXY(sx, sy);
                if (source == nullptr) {
                    continue;
                }
                LandOverlay record = RecordFrom(*source, x, y, bleed.direction);
                // Water under the spill is tested first, so low ground spilling onto water gets
                // only the onto-water flag. A record never carries both.
                if (IsWaterLike(square->GetTerrain())) {
                    record.maskFlags = kLandMaskOntoWater;
                } else if (source->GetHeight() == 1 &&
                           (source->GetTerrain() == 0 || source->GetTerrain() == 5)) {
                    record.maskFlags = kLandMaskFromLowland;
                }
                records.push_back(record);
            }
            records.push_back(RecordFrom(*square, x, y, kLandOwnGround));
        }
    }
    return records;
}

void SortLandOverlays(std::vector<LandOverlay>& records) {
    // Inserting into a sorted list keeps it sorted, so its first and last
    // keys are the least and greatest keys inserted so far. A record that
    // walks in from the front lands before its equals already there, one
    // from the back after them: among equal keys the front-walkers come
    // first, latest first, then the back-walkers, earliest first. The first
    // record, alone in the list, counts as a back-walker.
    struct Place {
        int64_t key;
        bool fromBack;
        // Index into the unsorted records, used both to break ties and to fetch the record
        // afterwards.
        size_t arrival;
    };
    std::vector<Place> places;
    places.reserve(records.size());
    int64_t least = 0;
    int64_t greatest = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const int64_t key = records[i].orderKey;
        bool fromBack = true;
        if (i == 0) {
            least = greatest = key;
        } else {
            // Integer division toward zero, as the keys' own type would.
            const int64_t mean = (least + greatest) / 2;
            // Keys 10, 20, 10, 20 show the effect. The third record lies below the mean 15 and
            // walks from the front, the fourth from the back, so the arrivals end up as 2, 0, 1,
            // 3.
            fromBack = key >= mean;
            // The bounds are widened only after the side is chosen, because the list being
            // imitated does not yet hold this record.
            least = std::min(least, key);
            greatest = std::max(greatest, key);
        }
        places.push_back({key, fromBack, i});
    }
    // std::sort is not stable, so the comparison has to decide every tie itself; the arrival
    // number makes no two places equal.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        if (a.fromBack != b.fromBack) {
            return !a.fromBack;
        }
        return a.fromBack ? a.arrival < b.arrival : a.arrival > b.arrival;
    });
    std::vector<LandOverlay> sorted;
    sorted.reserve(records.size());
    for (const Place& place : places) {
        sorted.push_back(records[place.arrival]);
    }
    records = std::move(sorted);
}

std::string LandCacheFileName(int mapNumber) {
    char name[32];
    // The widths are minimums: map 7 gives "D_Land07.qv", and map 123 gives "D_Land123.qv" because
    // its tens part is 12.
    std::snprintf(name, sizeof name, "D_Land%1d%1d.qv", mapNumber / 10, mapNumber % 10);
    return name;
}

std::vector<uint8_t> LandCacheBytes(const std::vector<LandOverlay>& records) {
    // The buffer is sized exactly for the head and the records, so a change in what Write emits
    // must be matched in kLandOverlayFileSize.
    std::vector<uint8_t> bytes(kLandCacheHeadSize + kLandOverlayFileSize * records.size());
    CByteCursor cursor(bytes.data(), bytes.size());
    WriteU32(cursor, static_cast<uint32_t>(records.size()));
    WriteU32(cursor, 0);
    for (const LandOverlay& record : records) {
        record.Write(&cursor);
    }
    return bytes;
}

bool ReadLandCache(const std::vector<uint8_t>& bytes, std::vector<LandOverlay>& records) {
    std::vector<LandOverlay> expected = CollectLandOverlays();
    SortLandOverlays(expected);
    return ReadAgainst(bytes, expected, records);
}

LandCacheSource BuildLandCache(const std::filesystem::path& folder, int mapNumber,
                               std::vector<LandOverlay>& landList) {
    // The list is needed on every path, either as the measure for the file or as the result
    // itself.
    std::vector<LandOverlay> built = CollectLandOverlays();
    SortLandOverlays(built);
    // A side of 256 still fits, since its coordinates run from 0 to 255.
    const bool cacheable =
        GetMapWidth() <= kLandCacheMaxSide && GetMapHeight() <= kLandCacheMaxSide;
    const std::filesystem::path file = folder / LandCacheFileName(mapNumber);
    if (cacheable) {
        std::error_code error;
        // An error while looking counts as no file and leads to a rebuild.
        if (std::filesystem::exists(file, error)) {
            std::vector<uint8_t> bytes;
            // The size check runs first and short-circuits the record check. If either fails,
            // landList is still as the caller passed it.
            if (ReadCacheFile(file, built.size(), bytes) && ReadAgainst(bytes, built, landList)) {
                return LandCacheSource::kFile;
            }
            Refuse(file.string() + " is rebuilt from the map");
        }
    }
    // From here on the built list lives in landList, so the caller has usable land even when the
    // write below fails.
    landList = std::move(built);
    if (!cacheable) {
        return LandCacheSource::kUnsaved;
    }
    const std::vector<uint8_t> bytes = LandCacheBytes(landList);
    std::string error;
    // The parent folder must exist before the file is written. The first step that fails ends the
    // condition, so the reported error is its own.
    if (!platform::CreateParentFolder(file, &error) ||
        !platform::WriteFileAtomically(
            file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &error)) {
        Refuse("cannot write " + file.string() + ": " + error);
        return LandCacheSource::kUnsaved;
    }
    return LandCacheSource::kBuilt;
}
