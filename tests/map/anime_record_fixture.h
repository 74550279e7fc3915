#pragma once
// A stage for playing animation records: the map's object controller
// stand-in over a small world, the display table's records put back after
// each test, a fresh arena, the pictures the unit and building objects and
// the speech plates draw, and a media manager that notes every call a
// record makes of it as one line.

#include <cstdint>
#include <string>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/world_tables.h"
#include "map/anime/anime_arena.h"
#include "map/objects/building_shapes.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_snapshots.h"
#include "platform/service.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"
#include "tests/map/map_vo_fixture.h"

namespace maptest {

class RecordMedia : public CNullMediaManager {
public:
    int PlaySoundAt(int id, int x, int y, int owner, int loop) override {
        Note("PlaySoundAt", {id, x, y, owner, loop});
        return 0;
    }
    void StopSoundsOfOwner(int owner, int steps) override {
        Note("StopSoundsOfOwner", {owner, steps});
    }
    int SaveMediaState(bool stop) override {
        Note("SaveMediaState", {stop ? 1 : 0});
        return 1;
    }
    int RestoreMediaState() override {
        Note("RestoreMediaState", {});
        return 1;
    }
    int ChangeBgm(int id, int repeat) override {
        Note("ChangeBgm", {id, repeat});
        return kBgmCount;
    }
    bool PlayMovie(int movie, int, int) override {
        Note("PlayMovie", {movie});
        return true;
    }

    // The calls whose line starts with |op|.
    std::vector<std::string> Of(const std::string& op) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.rfind(op, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<std::string> calls;

private:
    void Note(const char* op, std::initializer_list<int> values) {
        std::string line = op;
        for (const int value : values) {
            line.append(" ").append(std::to_string(value));
        }
        calls.push_back(line);
    }
};

class AnimeRecordTest : public MapVOTest {
public:
    static constexpr int kUnitIndex = 7;
    static constexpr int kBuildingNumber = 60;

    AnimeRecordTest()
        : world_(20, 20), step_(MapDisplayTable::GetStepCounter()), recordMediaUse_(media) {
        MapDisplayTable::SetStepCounter(MapDisplayTable::kStepFrames);
        AnimeArenaReset();
        ResetTable();
        // The flag's pole and cloths, the state markers, the territory marks
        // and the speech plates' frames.
        EXPECT_NE(AddPicture(491, 16, 4, 40), nullptr);
        for (int colour = 0; colour < 8; ++colour) {
            EXPECT_NE(AddPicture(492 + colour, 16, 4 * 20, 8 * 12), nullptr);
        }
        for (std::int32_t id = 1246; id <= 1250; ++id) {
            EXPECT_NE(AddPicture(id, 16, 8 * 10, 10), nullptr);
        }
        for (std::int32_t id = 5646; id <= 5661; ++id) {
            EXPECT_NE(AddPicture(id, 16, 8 * 20, 108), nullptr);
        }
    }
    ~AnimeRecordTest() override {
        view_.list.RemoveAll(true);
        ResetTable();
        AnimeArenaReset();
        MapDisplayTable::SetStepCounter(step_);
    }

    static void ResetTable() {
        for (int n = 0; n < MapDisplayTable::kRecordCount; ++n) {
            MapDisplayTable::GetData(n)->Reset();
        }
    }

    // A shown unit of kind 0 in all five parts, count class 1, facing 2.
    static MapUnitSnapshot UnitSnapshot() {
        MapUnitSnapshot snapshot;
        snapshot.index = kUnitIndex;
        snapshot.position = CIntPoint(400, 300);
        snapshot.countClass = 1;
        snapshot.soldiers = 3000;
        snapshot.morale = 60;
        snapshot.forceColour = 3;
        snapshot.leaderFace = -1;
        snapshot.facing = 2;
        snapshot.displayFlags = kDisplayShown;
        snapshot.figureKinds = {0, 0, 0, 0, 0};
        snapshot.partActions = {0, 0, 0, 0, 0};
        snapshot.state = kDisplayStateNormal;
        return snapshot;
    }
    // The unit's display record loaded from the snapshot and shown.
    CKeldMapUnitData& ShowUnit(const MapUnitSnapshot& snapshot) {
        CKeldMapUnitData& record = *MapDisplayTable::GetUnitData(snapshot.index);
        CopyUnitSnapshot(record, snapshot);
        EXPECT_EQ(view_.ShowUnit(&record, true), 1);
        return record;
    }

    // A shown building of kind 1 whose type holds 100 at most.
    static MapBuildingSnapshot BuildingSnapshot() { return ShownBuildingSnapshot(kBuildingNumber); }
    // Loads the pieces of the picture a building of the snapshot shows.
    void AddBuildingPictures(const MapBuildingSnapshot& snapshot) {
        CKeldMapBuildingData record;
        CopyBuildingSnapshot(record, snapshot);
        AddBuildingPieces(record);
    }

    MapDisplayTable table_;
    fixtures::SmallWorld world_;
    int step_;
    RecordMedia media;
    platform::ScopedService<IMediaManager> recordMediaUse_;
};

// Puts a building type's scenario values back when it goes.
class ScopedBuildingMaximum {
public:
    ScopedBuildingMaximum(int kind, int maximum) : type_(GetFixedBuildingData(kind)) {
        if (type_ == nullptr) {
            return;
        }
        original_ = fixtures::FixedBuildingScenarioRecord(*type_);
        std::vector<std::uint8_t> bytes = original_;
        constexpr std::size_t kMaxDurabilityAt = 8;
        bytes[kMaxDurabilityAt] = static_cast<std::uint8_t>(maximum & 0xFF);
        bytes[kMaxDurabilityAt + 1] = static_cast<std::uint8_t>(maximum >> 8);
        CByteCursor cursor(bytes.data(), bytes.size());
        type_->LoadScenario(cursor, type_->GetIndex());
    }
    ~ScopedBuildingMaximum() {
        if (type_ != nullptr) {
            CByteCursor cursor(original_.data(), original_.size());
            type_->LoadScenario(cursor, type_->GetIndex());
        }
    }

private:
    CFixedBuildingData* type_;
    std::vector<std::uint8_t> original_;
};

}  // namespace maptest
