// The dynamic-effect record over a running application: with its target in
// view it runs the full-screen show modally (its first slide sounds the
// effect's voice and the show holds its whole time); out of view it shows
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world/files/media_manager_service.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_effect_records.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_snapshots.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/effects/dynamic_effect_show.h"
#include "scenes/effects/dynamic_effects.h"
#include "tests/fixtures/small_world.h"
#include "tests/map/map_view_double.h"
#include "tests/ui/keld_dlg_fixture.h"

namespace {

class VoiceLog : public CNullMediaManager {
public:
    bool PlayVoice(int id) override {
        voices.push_back(id);
        return true;
    }
    std::vector<int> voices;
};

class AnimeDynamicEffectTest : public keldtest::KeldDlgTest {
protected:
    static constexpr int kUnitIndex = 4;

    void SetUp() override {
        KeldDlgTest::SetUp();
        AnimeArenaReset();
        MapUnitSnapshot snapshot;
        snapshot.index = kUnitIndex;
        snapshot.position = CIntPoint(400, 300);
        snapshot.countClass = 1;
        snapshot.displayFlags = kDisplayShown;
        snapshot.figureKinds = {0, 0, 0, 0, 0};
        CopyUnitSnapshot(*MapDisplayTable::GetUnitData(kUnitIndex), snapshot);
    }
    void TearDown() override {
        if (record_ != nullptr) {
            record_->Delete();
        }
        AnimeArenaReset();
        MapDisplayTable::GetUnitData(kUnitIndex)->Reset();
        KeldDlgTest::TearDown();
    }

    // Plays a record of effect |effect| aimed at the unit; the fake
    // milliseconds it held the player.
    std::uint32_t Play(int effect) {
        record_ = new CAnimeDynamicEffect;
        EXPECT_NE(record_, nullptr);
        record_->SetActorNumbers(-1, 250 + kUnitIndex);
        record_->SetEffectNumber(effect);
        MapDisplayTable table;
        const std::uint32_t start = clock_.NowMs();
        EXPECT_EQ(record_->Execute(&table, &view_), 0);
        return clock_.NowMs() - start;
    }

    fixtures::SmallWorld world_{20, 20};
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    VoiceLog media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
    maptest::MapViewDouble view_;
    CAnimeDynamicEffect* record_ = nullptr;
};

TEST_F(AnimeDynamicEffectTest, ATargetInViewRunsTheShowOfItsEffect) {
    for (const int effect : {26, 3}) {
        media_.voices.clear();
        const std::uint32_t held = Play(effect);
        record_->Delete();
        record_ = nullptr;
        // Three slides of 500 ms and eight of 125 ms.
        EXPECT_GE(held, 2500u) << effect;
        const DynEffEntry* entry = GetDynEffEntry(DynamicEffectOfKind(effect));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(media_.voices, std::vector<int>{entry->sound}) << effect;
    }
}

TEST_F(AnimeDynamicEffectTest, ATargetOutOfViewShowsNothing) {
    view_.view = {3000, 3000, 4024, 3768};
    EXPECT_EQ(Play(26), 0u);
    EXPECT_TRUE(media_.voices.empty());
}

}  // namespace
