#pragma once
// A stage for the map-animation requests and the map screen: a small
// application whose first pane is the strategic map over two realms (a 12 x
// 3 map), or over a plain square map wide enough to scroll about, a game
// document whose first pane is that view, made the active
// one, and a process of that document. The fake clock, options in memory and
// a media manager that notes the music it is asked for stand in for the
// program's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/screen.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/process.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/game_state.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_data.h"
#include "map/objects/map_display_table.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_queue.h"
#include "map/view/keld_map_view.h"
#include "map/view/mainmap_view.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/one_view_app.h"
#include "tests/map/display_table_reset.h"

namespace maptest {

// --- The animation queue's records -------------------------------------------------

// A record on the queue: its type id, and a notice's code (-1 for others).
struct Queued {
    int type;
    int code = -1;
    friend bool operator==(const Queued&, const Queued&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Queued& q) {
    return out << "{" << q.type << ", " << q.code << "}";
}

inline constexpr int kMessage = 0;
inline constexpr int kIdou = 1;
inline constexpr int kIkki = 2;
inline constexpr int kKougeki = 3;
inline constexpr int kKousaku = 4;
inline constexpr int kHakai = 5;
inline constexpr int kZoomIn = 6;
inline constexpr int kBuilding = 7;
inline constexpr int kUnit = 8;
inline constexpr int kHideUnit = 9;
inline constexpr int kNotify = 10;
inline constexpr int kLog = 12;
inline constexpr int kMapMessage = 13;
inline constexpr int kMission = 14;
inline constexpr int kPoint = 15;
inline constexpr int kTacticEffect = 16;
inline constexpr int kDamageOrDemo = 17;
inline constexpr int kEncounter = 19;
inline constexpr int kDynamicEffect = 20;
inline constexpr int kHideBuilding = 21;
inline constexpr int kRockAttack = 22;

// Takes every record off the queue.
inline std::vector<Queued> Drain(AnimeQueue& queue) {
    std::vector<Queued> queued;
    while (!queue.IsEmpty()) {
        CAnimeData* record = queue.RemoveHead();
        const auto* notice = dynamic_cast<const CAnimeNotifyData*>(record);
        queued.push_back({record->GetTypeId(), notice != nullptr ? notice->GetCode() : -1});
        record->Delete();
    }
    return queued;
}

class MusicLog : public CNullMediaManager {
public:
    int ChangeBgm(int id, int repeat) override {
        tracks.push_back(id);
        repeats.push_back(repeat);
        return 27;
    }
    std::vector<int> tracks;
    std::vector<int> repeats;
};

using MainMapApp = OneViewApp<CGameDoc, CMainmapView>;

// The game's document as the game flow sees it: its first pane is the view.
class ViewDocument : public IGameDocument {
public:
    CKeldDoc* AsKeldDoc() override { return nullptr; }
    CVOWindow* GetViewById(std::int32_t viewId) const override {
        return viewId == kFirstPaneViewId ? view : nullptr;
    }
    int DispatchNotify(int, int, int) override { return 0; }
    int DispatchMenuCommand(int) override { return 0; }

    CVOWindow* view = nullptr;
};

// A process of the document that takes no steps of its own.
class RequestingProcess : public CProcess {
public:
    explicit RequestingProcess(IGameDocument* document) : CProcess(nullptr, document) {}
    void Step() override {}
};

class MainMapTest : public BankTest {
protected:
    // |side| 0: the two realms; else a plain map of side x side squares.
    explicit MainMapTest(int side = 0)
        : clockUse_(clock_), mediaUse_(media_), optionsUse_(options_) {
        if (side == 0) {
            realms_.emplace();
        } else {
            plain_.emplace(side, side);
        }
    }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
        view_ =
            dynamic_cast<CMainmapView*>(app_->GetDocument()->GetViewById(CGameDoc::kFirstPaneId));
        ASSERT_NE(view_, nullptr);
        document_.view = view_;
        previousDocument_ = GetActiveGameDocument();
        SetActiveGameDocument(&document_);
        view_->OnInitialUpdate();
        view_->OnActivate(1);
    }
    void TearDown() override {
        if (view_ != nullptr) {
            view_->GetAnimeQueue().DeleteAll();
        }
        AnimeArenaReset();
        SetActiveGameDocument(previousDocument_);
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
        ResetDisplayTable();
        CKeldMapView::SetAnimePaused(0);
    }

    CIntPoint ViewCentre() const {
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        return centre;
    }

    platform::FakeClock clock_{100000};
    platform::ScopedService<platform::Clock> clockUse_;
    MusicLog media_;
    platform::ScopedService<IMediaManager> mediaUse_;
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> optionsUse_;
    std::optional<fixtures::TwoRealms> realms_;
    std::optional<fixtures::SmallWorld> plain_;
    std::unique_ptr<MainMapApp> app_ = std::make_unique<MainMapApp>();
    CMainmapView* view_ = nullptr;
    ViewDocument document_;
    IGameDocument* previousDocument_ = nullptr;
    RequestingProcess process_{&document_};
};

}  // namespace maptest
