#pragma once
// A stage for the map's object controller: a picture bank with the soldier
// figures of kinds 0 and 16 in every direction (standing, working and
// fallen), the fake clock, the game's random stream seeded, a media manager
// that notes the sounds played at points, and the map view's stand-in.

#include <cstdint>

#include "Library/KelCalc/KelCalc.h"
#include "map/objects/building_shapes.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_snapshots.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tests/framework/bank_fixture.h"
#include "tests/map/map_view_double.h"
#include "tests/scenes/effect_fixture.h"

namespace maptest {

class MapVOTest : public BankTest {
public:
    MapVOTest() : clockUse_(clock_), mediaUse_(media_), seed_(game_grand()) {
        game_srand(4321);
        // Poses 0 (standing), 1 (working) and 2 (fallen) of kinds 0 and 16:
        // eight cells of 16 x 16.
        for (const std::int32_t first : {5000, 5016, 5024, 5504, 5520}) {
            for (int direction = 0; direction < 8; ++direction) {
                EXPECT_NE(AddPicture(first + direction, 16, 128, 16), nullptr);
            }
        }
        // The dust, puffs and wakes the figures leave.
        for (const std::int32_t id : {5635, 5639, 5640, 5643, 5644, 5645}) {
            EXPECT_NE(AddPicture(id, 16, 64, 8), nullptr);
        }
    }
    ~MapVOTest() override { game_srand(seed_); }

    // A shown building of kind 1 whose type holds 100 at most.
    static MapBuildingSnapshot ShownBuildingSnapshot(int number) {
        MapBuildingSnapshot snapshot;
        snapshot.number = number;
        snapshot.position = CIntPoint(300, 240);
        snapshot.soldiers = 1000;
        snapshot.morale = 80;
        snapshot.durability = 100;
        snapshot.maxDurability = 100;
        snapshot.forceColour = 2;
        snapshot.leaderFace = -1;
        snapshot.displayFlags = kDisplayShown;
        snapshot.buildingKind = 1;
        snapshot.state = 1;
        return snapshot;
    }
    // Loads the pieces of the picture the building shows, in its three
    // variants.
    void AddBuildingPieces(const CKeldMapBuildingData& record) {
        const CBuildingShape* shape = GetBuildingShape(record.BuildingPicture());
        if (shape == nullptr || shape->pieces == nullptr) {
            return;
        }
        for (int i = 0; i < shape->count; ++i) {
            for (int variant = 0; variant < 3; ++variant) {
                AddPicture(shape->pieces[i].picture + variant, 16, 24, 16);
            }
        }
    }

    platform::FakeClock clock_{50000};
    platform::ScopedService<platform::Clock> clockUse_;
    scenetest::SoundLog media_;
    platform::ScopedService<IMediaManager> mediaUse_;
    MapViewDouble view_;
    int seed_;
};

}  // namespace maptest
