// Records that act on the strategic map itself (the scroll notify moves its
// view and makes the point its focus) and on the screen (the execution
// banner of the panel refresh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "map/anime/anime_arena.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_panel_records.h"
#include "map/view/mainmap_view.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "tests/framework/bank_fixture.h"
#include "tests/map/banner_voices.h"
#include "tests/ui/keld_dlg_fixture.h"

namespace {

// With 40 squares a side, the scroll test's target square (23, 18) lies near the middle, well away
// from the map's edges.
constexpr int kMapSide = 40;

// The two halves treat the top bit differently. The high word keeps its sign, so 0xFFFF0005 gives
// y = -1; the low word does not, so 0x0001FFFF gives x = 65535 and not -1.
TEST(ScrollPointTest, XIsTheLowWordUnsignedAndYTheHighWord) {
    const struct {
        int value;
        CIntPoint point;
    } cases[] = {
        {700 << 16 | 1200, {1200, 700}},
        // A point queued with x = 70000 keeps 70000's low 16 bits.
        {700 << 16 | (70000 & 0xFFFF), {4464, 700}},
        {static_cast<int>(0xFFFF0000u) | 5, {5, -1}},
        {0x0001FFFF, {65535, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnpackScrollPoint(c.value), c.point) << c.value;
    }
}

class AnimeMainMapTest : public ::testing::Test {
protected:
    AnimeMainMapTest() : clockUse_(clock_), optionsUse_(options_) {
        // The last argument 0 keeps a video driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        AnimeArenaReset();
        world_ = std::make_unique<fixtures::SmallWorld>(kMapSide, kMapSide);
        for (int y = 0; y < kMapSide; ++y) {
            for (int x = 0; x < kMapSide; ++x) {
                world_->SetSquare(x, y, fixtures::kGrassTerrain, 1);
            }
        }
        view_ = std::make_unique<CMainmapView>();
        view_->OnActivate(1);
    }
    ~AnimeMainMapTest() override {
        // The view goes first, while the world and the arena still stand. Left to the member
        // destructors it would end after this body, and so after the platform shutdown.
        view_.reset();
        AnimeArenaReset();
        platform::sys::Shutdown();
    }

    // Each service object is declared before the ScopedService that refers to it. Members end in
    // reverse order, so the service outlives its registration.
    platform::FakeClock clock_{50000};
    platform::ScopedService<platform::Clock> clockUse_;
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> optionsUse_;
    fixtures::ScratchSaves saves_;
    CFrameBuffer bank_;
    std::unique_ptr<fixtures::SmallWorld> world_;
    MapDisplayTable table_;
    std::unique_ptr<CMainmapView> view_;
};

TEST_F(AnimeMainMapTest, AScrollNotifyCentresTheMapOnItsPointAndMakesItTheFocus) {
    const CIntPoint target = SquareXYToScreenCenter(kMapSide / 2 + 3, kMapSide / 2 - 2);
    auto* notify = new CAnimeNotifyData;
    ASSERT_NE(notify, nullptr);
    // The mask keeps the bits of x above the low word out of y's half of the value.
    notify->Set(kNotifyScrollTo, target.y << 16 | (target.x & 0xFFFF));
    EXPECT_EQ(notify->Execute(&table_, view_.get()), kAnimeDone);
    notify->Delete();

    CIntPoint centre;
    view_->GetViewCenter(&centre);
    EXPECT_EQ(centre, target);
    CIntPoint focus;
    view_->GetFocusPoint(&focus);
    EXPECT_EQ(focus, target);

    // Without the strategic map as controller nothing scrolls.
    auto* elsewhere = new CAnimeNotifyData;
    ASSERT_NE(elsewhere, nullptr);
    // The value 0 unpacks to the point (0, 0), which is not the target, so a scroll made by
    // mistake would show in the centre read below.
    elsewhere->Set(kNotifyScrollTo, 0);
    EXPECT_EQ(elsewhere->Execute(&table_, nullptr), kAnimeDone);
    elsewhere->Delete();
    view_->GetViewCenter(&centre);
    EXPECT_EQ(centre, target);
}

class AnimeBannerTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Banner B's strip of three cells and its closing picture.
        AddNumbered(6074, 3 * 40, 20, 2);
        AddNumbered(6076, 60, 30, 4);
        AnimeArenaReset();
    }
    // Undoes SetUp in reverse: the arena is emptied before the base fixture goes.
    void TearDown() override {
        AnimeArenaReset();
        KeldDlgTest::TearDown();
    }

    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    maptest::BannerVoices media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
};

TEST_F(AnimeBannerTest, ThePanelRefreshNotifyPlaysTheExecutionBanner) {
    auto* notify = new CAnimeNotifyData;
    ASSERT_NE(notify, nullptr);
    notify->Set(kNotifyPanelRefresh, 0);
    MapDisplayTable table;
    // There is no strategic map here, and the notify still plays the banner and is done after a
    // single call.
    EXPECT_EQ(notify->Execute(&table, nullptr), kAnimeDone);
    notify->Delete();
    // Only the banner's first slide speaks: voice 11 is banner B's.
    EXPECT_EQ(media_.voices, std::vector<int>{11});
}

}  // namespace
