#pragma once
// A stage for the map view base: a small application whose first pane is a
// test view deriving CKeldMapView, over two realms, with the fake clock, the
// game's random stream seeded, options in memory and a media manager that
// notes what the view asks of it. Display records and the pause flag are
// put back when the test ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/screen.h"
#include "game/world/files/media_manager_service.h"
#include "map/objects/map_display_table.h"
#include "map/view/keld_map_view.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/two_realms.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/one_view_app.h"
#include "tests/map/display_table_reset.h"
#include "ui/pictures/motion_vo.h"

namespace maptest {

// One call the view made of the media manager.
struct MediaCall {
    std::string op;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    int e = 0;
};

class MediaLog : public CNullMediaManager {
public:
    int PlaySoundAt(int id, int x, int y, int owner, int loop) override {
        calls.push_back({"PlaySoundAt", id, x, y, owner, loop});
        return 0;
    }
    void UpdatePositionalSounds(int owner) override {
        calls.push_back({"UpdatePositionalSounds", owner});
    }
    void StopSoundsOfOwner(int owner, int steps) override {
        calls.push_back({"StopSoundsOfOwner", owner, steps});
    }
    void PlayAmbientLoop(int id, int loop) override {
        calls.push_back({"PlayAmbientLoop", id, loop});
    }
    void StopAmbientLoop(int steps) override { calls.push_back({"StopAmbientLoop", steps}); }
    bool SetAmbientVolume(int percent) override {
        calls.push_back({"SetAmbientVolume", percent});
        return true;
    }
    void StopAllSounds() override { calls.push_back({"StopAllSounds"}); }
    void SetVoiceVolume(int percent) override {
        voicePercent = percent;
        calls.push_back({"SetVoiceVolume", percent});
    }
    void SetMarchVolume(int percent) override { calls.push_back({"SetMarchVolume", percent}); }
    int GetVoiceVolume() override { return voicePercent; }
    int ChangeBgm(int id, int repeat) override {
        calls.push_back({"ChangeBgm", id, repeat});
        return kBgmCount;
    }

    // The calls named |op|.
    std::vector<MediaCall> Of(const std::string& op) const {
        std::vector<MediaCall> found;
        for (const MediaCall& call : calls) {
            if (call.op == op) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<MediaCall> calls;
    int voicePercent = 0;
};

// The view under test, with the view's inner steps within reach.
class TestMapView : public CKeldMapView {
public:
    using CKeldMapView::GetMainMapService;
    using CKeldMapView::PlayAnimeQueue;
};

using MapViewApp = OneViewApp<CGameDoc, TestMapView>;

class KeldMapViewTest : public BankTest {
protected:
    KeldMapViewTest()
        : clockUse_(clock_), mediaUse_(media_), optionsUse_(options_), seed_(game_grand()) {
        game_srand(2468);
    }
    ~KeldMapViewTest() override { game_srand(seed_); }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
        view_ =
            dynamic_cast<TestMapView*>(app_->GetDocument()->GetViewById(CGameDoc::kFirstPaneId));
        ASSERT_NE(view_, nullptr);
        view_->OnInitialUpdate();
        media_.calls.clear();
    }
    void TearDown() override {
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
        ResetDisplayTable();
        CKeldMapView::SetAnimePaused(0);
    }

    // A shown unit record |i| at map pixel (x, y), engaged or not, of
    // figure kind |kind| in every part.
    CKeldMapUnitData* PlaceUnit(int i, int x, int y, bool engaged, int kind = 0) {
        CKeldMapUnitData* record = MapDisplayTable::GetUnitData(i);
        record->SetPosition(CIntPoint(x, y));
        record->SetSettledPosition(CIntPoint(x, y));
        const int kinds[5] = {kind, kind, kind, kind, kind};
        record->SetFigureKinds(kinds, 1);
        record->SetDisplayFlags(kDisplayShown | (engaged ? kDisplayEngaged : 0));
        return record;
    }

    platform::FakeClock clock_{100000};
    platform::ScopedService<platform::Clock> clockUse_;
    MediaLog media_;
    platform::ScopedService<IMediaManager> mediaUse_;
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> optionsUse_;
    int seed_;
    fixtures::TwoRealms realms_;
    std::unique_ptr<MapViewApp> app_ = std::make_unique<MapViewApp>();
    TestMapView* view_ = nullptr;
};

}  // namespace maptest
