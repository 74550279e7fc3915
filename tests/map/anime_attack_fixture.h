#pragma once
// A stage for the attack and effect records: the map's object controller
// over a stand-in view and a small world, a unit and a target unit and a
// building in the display table with their pictures loaded, and a media
// manager that notes every sound played or stopped with its owner and loop.

#include <array>
#include <cstdint>
#include <vector>

#include "game/world/files/media_manager_service.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_snapshots.h"
#include "platform/service.h"
#include "scenes/figures/map_motion_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "tests/fixtures/small_world.h"
#include "tests/map/map_vo_fixture.h"

namespace maptest {

struct PlayedAt {
    int sound;
    platform::Point point;
    int owner;
    int loop;
};

struct StoppedOwner {
    int owner;
    int steps;
};

class OwnedSoundLog : public CNullMediaManager {
public:
    int PlaySoundAt(int id, int x, int y, int owner, int loop) override {
        played.push_back({id, {x, y}, owner, loop});
        return 0;
    }
    void StopSoundsOfOwner(int owner, int steps) override { stopped.push_back({owner, steps}); }

    std::vector<PlayedAt> played;
    std::vector<StoppedOwner> stopped;
};

class AnimeAttackTest : public MapVOTest {
public:
    static constexpr int kActorIndex = 7;
    static constexpr int kTargetIndex = 9;
    static constexpr int kBuildingNumber = 60;

    AnimeAttackTest()
        : world_(20, 20), ownedUse_(owned_), step_(MapDisplayTable::GetStepCounter()) {
        MapDisplayTable::SetStepCounter(0);
        // Standing (pose 0), striking (3) and hit (5) figures of the kinds
        // the tests use, and the stone thrower's throw (7).
        for (const std::int32_t first : {5008, 5032, 5200, 5432, 5440, 5528, 5512}) {
            for (int direction = 0; direction < 8; ++direction) {
                AddPicture(first + direction, 16, 128, 16);
            }
        }
        // The arrow, the stone and the rocks.
        EXPECT_NE(AddPicture(5610, 16, 16 * 8, 8), nullptr);
        EXPECT_NE(AddPicture(5608, 16, 8, 8), nullptr);
        EXPECT_NE(AddPicture(5609, 16, 4 * 8, 8), nullptr);
        LoadActor({0, 0, 0, 0, 0});
        LoadTarget({0, 0, 0, 0, 0});
        LoadBuilding(1, {700, 420});
    }
    ~AnimeAttackTest() override {
        view_.list.RemoveAll(true);
        MapDisplayTable::GetUnitData(kActorIndex)->Reset();
        MapDisplayTable::GetUnitData(kTargetIndex)->Reset();
        MapDisplayTable::GetBuildingData(kBuildingNumber)->Reset();
        MapDisplayTable::SetStepCounter(step_);
    }

    // Loads a shown unit of the five figure kinds, count class 1, at
    // |position|, and shows its figures.
    CKeldMapUnitData* LoadUnit(int index, std::array<int, 5> kinds, CIntPoint position) {
        MapUnitSnapshot snapshot;
        snapshot.index = index;
        snapshot.position = position;
        snapshot.countClass = 1;
        snapshot.soldiers = 3000;
        snapshot.morale = 60;
        snapshot.forceColour = 3;
        snapshot.leaderFace = -1;
        snapshot.displayFlags = kDisplayShown;
        snapshot.figureKinds = kinds;
        snapshot.state = 1;
        CKeldMapUnitData* record = MapDisplayTable::GetUnitData(index);
        view_.RemoveObjectVOs(record);
        CopyUnitSnapshot(*record, snapshot);
        static_cast<void>(view_.CreateUnitFigures(record));
        return record;
    }

    // The actor at (400, 300) and the target east of it at (640, 300).
    CKeldMapUnitData* LoadActor(std::array<int, 5> kinds) {
        return LoadUnit(kActorIndex, kinds, {400, 300});
    }
    CKeldMapUnitData* LoadTarget(std::array<int, 5> kinds) {
        return LoadUnit(kTargetIndex, kinds, {640, 300});
    }
    CKeldMapUnitData* actor() { return MapDisplayTable::GetUnitData(kActorIndex); }
    CKeldMapUnitData* target() { return MapDisplayTable::GetUnitData(kTargetIndex); }
    CKeldMapBuildingData* building() { return MapDisplayTable::GetBuildingData(kBuildingNumber); }

    // A shown building of |kind| at |position|, without objects.
    void LoadBuilding(int kind, CIntPoint position) {
        MapBuildingSnapshot snapshot;
        snapshot.number = kBuildingNumber;
        snapshot.position = position;
        snapshot.soldiers = 1000;
        snapshot.durability = 100;
        snapshot.maxDurability = 100;
        snapshot.forceColour = 2;
        snapshot.leaderFace = -1;
        snapshot.displayFlags = kDisplayShown;
        snapshot.buildingKind = kind;
        snapshot.state = 1;
        CopyBuildingSnapshot(*building(), snapshot);
    }

    // The objects of the list of class T.
    template <class T>
    std::vector<T*> Objects() const {
        std::vector<T*> found;
        for (CVisualObject* object : view_.list.GetObjects()) {
            if (auto* of = dynamic_cast<T*>(object); of != nullptr) {
                found.push_back(of);
            }
        }
        return found;
    }
    // The soldier figures of the record.
    std::vector<CMapUnitMotionVO*> FiguresOf(const IMapObjectDisplay* record) const {
        std::vector<CMapUnitMotionVO*> found;
        for (CMapUnitMotionVO* figure : Objects<CMapUnitMotionVO>()) {
            if (figure->GetRecord() == record) {
                found.push_back(figure);
            }
        }
        return found;
    }

    fixtures::SmallWorld world_;
    OwnedSoundLog owned_;
    platform::ScopedService<IMediaManager> ownedUse_;
    int step_;
};

}  // namespace maptest
