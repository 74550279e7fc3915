#include "tools/demo_world/demo_reference_tables.h"

#include <cstdint>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/world_tables.h"

namespace demo {
namespace {

constexpr uint32_t kNone16 = 0xFFFF;

// A rank's order value is the number of soldiers its holder may lead. The
// lowest official rank (the last) leads what a ruler without one leads, and
// each rank above it leads 5,000 more; the noble ranks start at what an
// officer without a rank leads and rise by 500 a step.
constexpr int kLowestOfficialRankOrder = 20000;
constexpr int kOfficialRankOrderStep = 5000;
constexpr int kLowestNobleRankOrder = 10000;
constexpr int kNobleRankOrderStep = 500;

constexpr int OfficialRankOrderValue(int index) {
    return kLowestOfficialRankOrder + kOfficialRankOrderStep * (kKanshakuCount - 1 - index);
}

constexpr int NobleRankOrderValue(int index) {
    return kLowestNobleRankOrder + kNobleRankOrderStep * (kShakuiCount - 1 - index);
}

// The bytes of one record in its scenario layout: an optional leading
// 32-bit word, then 16-bit words, zero-filled to the record's size.
class RecordBytes {
public:
    explicit RecordBytes(size_t size) : bytes_(size) {}
    RecordBytes& U32(uint32_t v) {
        for (int k = 0; k < 4; ++k) {
            Put(static_cast<uint8_t>(v >> (8 * k)));
        }
        return *this;
    }
    RecordBytes& U16(uint32_t v) {
        Put(static_cast<uint8_t>(v));
        Put(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    RecordBytes& U8(uint32_t v) {
        Put(static_cast<uint8_t>(v));
        return *this;
    }
    // A cursor over the whole record, for the record's own loader.
    CByteCursor Cursor() { return CByteCursor(bytes_.data(), bytes_.size()); }

private:
    void Put(uint8_t b) {
        if (used_ < bytes_.size()) {
            bytes_[used_++] = b;
        }
    }
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
};

// Fixed building types by index: maximum durability, construction cost,
// width and height. Index 0 is the city; then the port, four passes, the
// camp and the works.
struct BuildingType {
    int durability;
    int cost;
    int side;
};
constexpr BuildingType kBuildingTypes[kFixedBuildingCount] = {
    {1000, 0, 3},  {600, 1500, 1}, {800, 2000, 1}, {800, 2000, 1}, {800, 2000, 1}, {800, 2000, 1},
    {400, 800, 1}, {500, 1200, 1}, {300, 600, 1},  {900, 3000, 1}, {200, 300, 1},  {200, 300, 1},
    {100, 200, 1}, {100, 200, 1},  {700, 2500, 1}, {700, 2500, 1}, {150, 400, 1}};

// Terrain value of each of the 17 terrain types (what a square costs to
// cross); water and rock the most.
constexpr int kTerrainValues[kChikeiCount] = {3, 8, 1, 2, 1, 2, 4, 1, 2, 2, 9, 1, 3, 8, 8, 9, 9};

constexpr int kTacticCategoryCount = 9;
constexpr int kTargetKinds = 4;

constexpr int kWorksCategory = 6;

}  // namespace

int DemoTacticCategory(int tactic) {
    if (tactic == kCheaperWorksTactic || tactic == kStoneSentinelTactic) {
        return kWorksCategory;
    }
    return tactic % kTacticCategoryCount;
}

void FillReferenceTables(int areas) {
    for (int i = 0; i < kAreaCount; ++i) {
        RecordBytes r(CAreaData::kScenarioRecordSize);
        // The areas the world uses have values; the rest stay as the table
        // leaves them.
        r.U16(static_cast<uint32_t>(i)).U16(i < areas ? 100 + 10 * i : 0).U16(i < areas ? 1 : 0);
        CByteCursor c = r.Cursor();
        GetAreaData(i)->LoadScenario(c, i);
    }
    for (int i = 0; i < kChikeiCount; ++i) {
        RecordBytes r(CChikeiData::kScenarioRecordSize);
        r.U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(kTerrainValues[i]));
        CByteCursor c = r.Cursor();
        GetChikeiData(i)->LoadScenario(c, i);
    }
    for (int i = 0; i < kFixedBuildingCount; ++i) {
        const BuildingType& type = kBuildingTypes[i];
        RecordBytes r(CFixedBuildingData::kScenarioRecordSize);
        r.U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(i))
            .U16(10)
            .U16(static_cast<uint32_t>(type.cost))
            .U16(static_cast<uint32_t>(type.durability))
            .U16(5)
            .U16(static_cast<uint32_t>(type.side))
            .U16(static_cast<uint32_t>(type.side))
            .U16(0)
            .U16(0)
            .U16(kNone16);
        CByteCursor c = r.Cursor();
        GetFixedBuildingData(i)->LoadScenario(c, i);
    }
    for (int i = 0; i < kHeihouCount; ++i) {
        RecordBytes r(CHeihouData::kScenarioRecordSize);
        r.U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(10 + i % 7))
            .U16(static_cast<uint32_t>(5 + i % 5))
            .U16(static_cast<uint32_t>(i % 3))
            .U16(static_cast<uint32_t>(DemoTacticCategory(i)))
            .U16(static_cast<uint32_t>(100 + 50 * (i % 6)))
            .U16(static_cast<uint32_t>(i % kTargetKinds))
            .U16(static_cast<uint32_t>(i % 4))
            .U16(static_cast<uint32_t>(20 + i));
        for (int n = 9; n <= 13; ++n) {
            r.U16(static_cast<uint32_t>(n + i % 5));
        }
        r.U16(static_cast<uint32_t>(2 + i % 3)).U16(1).U16(1);
        CByteCursor c = r.Cursor();
        GetHeihouData(i)->Load(c, i);
    }
    for (int i = 0; i < kKanshakuCount; ++i) {
        RecordBytes r(CKanshakuData::kScenarioRecordSize);
        r.U32(static_cast<uint32_t>(OfficialRankOrderValue(i)))
            .U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(10 * i))
            .U16(static_cast<uint32_t>(5 * i))
            .U16(static_cast<uint32_t>(2 * i))
            .U16(static_cast<uint32_t>(i));
        CByteCursor c = r.Cursor();
        GetKanshakuData(i)->Load(c, i);
    }
    for (int i = 0; i < kShakuiCount; ++i) {
        RecordBytes r(CShakuiData::kScenarioRecordSize);
        r.U32(static_cast<uint32_t>(NobleRankOrderValue(i)))
            .U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(i % 11))
            .U16(static_cast<uint32_t>(i / 11))
            .U16(static_cast<uint32_t>(i / 11))
            .U16(static_cast<uint32_t>(10 + 5 * i))
            .U16(0)
            .U16(0);
        CByteCursor c = r.Cursor();
        GetShakuiData(i)->Load(c, i);
    }
    for (int i = 0; i < kSakuryakuCount; ++i) {
        RecordBytes r(CSakuryakuData::kScenarioRecordSize);
        r.U16(static_cast<uint32_t>(i));
        for (int k = 0; k < CSakuryakuData::kValueCount; ++k) {
            r.U16(static_cast<uint32_t>(20 + 10 * k + i));
        }
        CByteCursor c = r.Cursor();
        GetSakuryakuData(i)->Load(c, i);
    }
    for (int i = 0; i < kKokugouCount; ++i) {
        RecordBytes r(CKokugouData::kScenarioRecordSize);
        r.U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(i))
            .U16(static_cast<uint32_t>(20 - i))
            .U16(kNone16)
            .U16(i < areas ? static_cast<uint32_t>(i) : kNone16)
            .U16(kNone16);
        CByteCursor c = r.Cursor();
        GetKokugouData(i)->Load(c, i);
    }
}

}  // namespace demo
