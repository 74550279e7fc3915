#pragma once
// A stage for the effect objects: a picture bank with small pictures under
// the effects' numbers, the fake clock, the game's random stream seeded, a
// fake map and a media manager that notes the sounds played at points.

#include <cstdint>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tests/framework/bank_fixture.h"
#include "tests/scenes/map_fakes.h"

namespace scenetest {

struct PlayedSound {
    int id;
    int x;
    int y;
};

class SoundLog : public CNullMediaManager {
public:
    int PlaySoundAt(int id, int x, int y, int, int) override {
        sounds.push_back({id, x, y});
        return 0;
    }
    std::vector<PlayedSound> sounds;
};

class EffectTest : public BankTest {
protected:
    EffectTest() : clockUse_(clock_), mediaUse_(media_), seed_(game_grand()) {
        game_srand(1234);
        // Cells of 8 x 8 pixels, the count each effect cuts its picture into.
        const struct {
            std::int32_t id;
            int cells;
        } pictures[] = {{5608, 1}, {5609, 4}, {5610, 16}, {5616, 8}, {5617, 8}, {5618, 8},
                        {5619, 8}, {5620, 8}, {5621, 8},  {5622, 8}, {5623, 8}, {5624, 8},
                        {5625, 4}, {5626, 8}, {5627, 8},  {5628, 8}, {5629, 8}, {5630, 8},
                        {5631, 8}, {5632, 8}, {5634, 4},  {5636, 4}, {5637, 4}, {5638, 8},
                        {1246, 8}, {1247, 8}, {1248, 8},  {1249, 8}, {1250, 8}};
        for (const auto& p : pictures) {
            EXPECT_NE(AddPicture(p.id, 16, 8 * p.cells, 8), nullptr) << p.id;
        }
    }

    ~EffectTest() override { game_srand(seed_); }

    // Advances the clock and animates the map's list; the number removed.
    int TickAfter(std::uint32_t ms) {
        clock_.Advance(ms);
        return map_.list.Animate();
    }

    platform::FakeClock clock_{20000};
    platform::ScopedService<platform::Clock> clockUse_;
    SoundLog media_;
    platform::ScopedService<IMediaManager> mediaUse_;
    FakeMapVOController map_;
    int seed_;
};

}  // namespace scenetest
