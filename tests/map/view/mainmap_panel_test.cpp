// The strategic map and its main screen panel: the view makes the panel
// when it is shown and takes it down with it, and the view's steps, the
// animation records, the map screen of the game flow and the toolkit's map
// service reach the panel through it.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/phased_sprite.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/map_geometry.h"
#include "map/view/anime_log_data.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_panel_records.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/main_map_screen.h"
#include "platform/window/messages.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/map/main_map_fixture.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/main_map_view.h"
#include "ui/pictures/motion_vo.h"

namespace maptest {
namespace {

constexpr std::uint32_t kHoverPaneFlag = 1024;
constexpr std::uint32_t kGaugeGroup = 32;
// The gauge's pictures, as the fixture gives them.
constexpr std::int32_t kGaugeBackPicture = 6064;
constexpr std::int32_t kGaugeBarPicture = 6065;
constexpr int kTerrainPalette = 106;
constexpr int kGaugeWidth = 88;

std::uint32_t DateWord(int year, int month, int day) {
    return static_cast<std::uint32_t>(year << 16 | month << 8 | day);
}

class MainmapPanelTest : public MainMapTest {
protected:
    explicit MainmapPanelTest(int side = 0) : MainMapTest(side) {}

    // The small map's terrain colours and the gauge's pictures, which the
    // panel reads when the view makes it.
    void SetUp() override {
        PaletteRecord* terrain = GetPaletteRecord(kTerrainPalette);
        for (int k = 1; k <= 8; ++k) {
            terrain->colors[k] = {static_cast<std::uint8_t>(0x20 * k), 0x80, 0x40, 128};
        }
        ASSERT_NE(AddPicture(kGaugeBackPicture, 8, kGaugeWidth, 8), nullptr);
        ASSERT_NE(AddPicture(kGaugeBarPicture, 8, kGaugeWidth, 8), nullptr);
        MainMapTest::SetUp();
    }

    // The client point of a square's diamond centre.
    CIntPoint ClientOf(const CIntPoint& square) {
        DibRect view{};
        view_->GetViewRect(&view);
        const CIntPoint centre = SquareToScreenCenter(square);
        return CIntPoint(centre.x - view.left, centre.y - view.top);
    }

    CKeldMainDlg& Panel() { return *view_->GetMainDlg(); }

    // The panel's objects whose flags share a bit with |flags|.
    std::vector<CVisualObject*> PanelObjects(std::uint32_t flags) {
        std::vector<CVisualObject*> found;
        for (CVisualObject* object : Panel().GetVisualObjectList()->GetObjects()) {
            if ((object->userFlags_ & flags) != 0) {
                found.push_back(object);
            }
        }
        return found;
    }

    // The pointer moved to the client point through the program's input
    // (the view's window lies at the screen's origin).
    static void RestPointerAt(const CIntPoint& client) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(platform::sys::GetSdlWindow(VwGetRealMainWnd()));
        e.motion.x = client.x;
        e.motion.y = client.y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        platform::Msg msg{};
        for (int pass = 0; pass < 8; ++pass) {
            VirtualPumpMessages(&msg);
        }
        const platform::Point at = platform::sys::GetCursorPos();
        ASSERT_EQ(CIntPoint(at.x, at.y), client);
    }

    // A record played as the view plays it.
    static int Play(CAnimeData& record, CMainmapView& view) {
        return record.Execute(nullptr, &view);
    }

    // A pickable object of realm A's city under the client point, as the
    // map's object controller makes it (the fixture loads no pictures).
    void PlaceCityAt(const CIntPoint& client) {
        constexpr int kSide = 16;
        auto* dib = new CMemDIB;
        ASSERT_TRUE(dib->Create(16, kSide, kSide, nullptr, true));
        dib->Fill(0x1234);
        dib->AddRef();
        auto* sprite = new CSprite;
        sprite->AddRef();
        sprite->SetMemDIB(dib);
        auto* object = new CVisualObject;
        object->SetSprite(sprite);
        DibRect view{};
        view_->GetViewRect(&view);
        object->x_ = view.left + client.x - kSide / 2;
        object->y_ = view.top + client.y - kSide / 2;
        object->layer_ = 30000;
        object->tag_ = IMapObjectDisplay::kBuildingDisplay;
        object->userFlags_ = 0x200000;
        object->userData_ = MapDisplayTable::GetBuildingData(realms_->cityA->GetIndex());
        view_->GetMotionList()->Add(object);
    }

    CMainMapScreen screen_;
};

TEST_F(MainmapPanelTest, TheShownMapCarriesItsPanelUntilItIsHiddenOrGone) {
    CKeldMainDlg* panel = view_->GetMainDlg();
    ASSERT_NE(panel, nullptr) << "the activation made it";
    const platform::Hwnd window = panel->GetSafeHwnd();
    ASSERT_NE(window, 0);
    EXPECT_EQ(VwGetParent(window), view_->GetSafeHwnd()) << "a child of the map's window";
    EXPECT_EQ(panel->GetMapView(), view_);

    view_->OnActivate(1);
    EXPECT_EQ(view_->GetMainDlg(), panel) << "shown again, the view keeps its panel";

    view_->OnActivate(0);
    EXPECT_EQ(view_->GetMainDlg(), nullptr);
    EXPECT_EQ(VwIsWindow(window), 0) << "its window went with it";

    view_->OnActivate(1);
    ASSERT_NE(view_->GetMainDlg(), nullptr) << "a new one for the map shown again";
    const platform::Hwnd again = view_->GetMainDlg()->GetSafeHwnd();
    view_->DestroyMainDlg();
    EXPECT_EQ(VwIsWindow(again), 0);
}

// What the flow's map screen asks of the panel: the execution display is
// the report panel, the interrupt the watch mode and its requests.
TEST_F(MainmapPanelTest, TheFlowsMapScreenWorksThePanel) {
    screen_.SetExecutionDisplay(true, false);
    EXPECT_EQ(Panel().IsReportPanelOpen(), 1);
    screen_.SetExecutionDisplay(false, false);
    EXPECT_EQ(Panel().IsReportPanelOpen(), 0);

    screen_.ArmInterrupt(true);
    EXPECT_EQ(Panel().IsWatchMode(), 1);
    EXPECT_FALSE(screen_.IsInterruptRequested()) << "nothing asked yet";
    // The player's right click on the watched map asks to end watching.
    VwSendMessage(Panel().GetSafeHwnd(), platform::WM_RBUTTONUP, 0, platform::MakeLParam(200, 200));
    EXPECT_TRUE(screen_.IsInterruptRequested());
    EXPECT_FALSE(screen_.IsTakeOverRequested()) << "a plain end request takes nothing over";
    // Shift + right clicks in the lower right, upper right, upper left and
    // lower left corners go on to ask for forces to command.
    for (const platform::Point& at : {platform::Point{700, 500}, platform::Point{700, 200},
                                      platform::Point{200, 200}, platform::Point{200, 500}}) {
        VwSendMessage(Panel().GetSafeHwnd(), platform::WM_RBUTTONUP, platform::MK_SHIFT,
                      platform::MakeLParam(at.x, at.y));
    }
    EXPECT_TRUE(screen_.IsInterruptRequested());
    EXPECT_TRUE(screen_.IsTakeOverRequested());
    screen_.ArmInterrupt(false);
    EXPECT_EQ(Panel().IsWatchMode(), 0);
    EXPECT_FALSE(screen_.IsInterruptRequested()) << "disarming drops the requests";
    EXPECT_FALSE(screen_.IsTakeOverRequested());

    screen_.ShowForceRanking(true);
    EXPECT_EQ(Panel().IsRankingShown(), 1);
    screen_.ShowForceRanking(false);
    EXPECT_EQ(Panel().IsRankingShown(), 0);

    view_->DestroyMainDlg();
    screen_.ArmInterrupt(true);
    EXPECT_FALSE(screen_.IsInterruptRequested()) << "without a panel nothing is asked";
    EXPECT_FALSE(screen_.IsTakeOverRequested());
    screen_.SetExecutionDisplay(true, true);
    screen_.RefreshAll();
}

// The date and the current force reach the panel from the view and from the
// records the turn plays.
TEST_F(MainmapPanelTest, TheDateAndTheForceOfTheTurnReachThePanel) {
    view_->ShowPanelDate();
    const CGameState& state = GetGameState();
    EXPECT_EQ(Panel().GetDateWord(), DateWord(state.GetYear(), state.GetMonth(), state.GetDay()));

    struct Case {
        int day;
        bool shown;
    };
    // A turn's first day (1, 11, 21) is left as the turn's start shows it.
    const Case cases[] = {{15, true}, {11, false}, {20, true}, {21, false}, {1, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        Panel().SetDate(DateWord(190, 1, 2), 0);
        CAnimeNotifyData notice;
        notice.Set(kNotifyDate, static_cast<int>(DateWord(190, 4, c.day)));
        EXPECT_EQ(Play(notice, *view_), kAnimeDone);
        EXPECT_EQ(Panel().GetDateWord(), c.shown ? DateWord(190, 4, c.day) : DateWord(190, 1, 2));
    }

    view_->SetCurrentForce(realms_->a);
    EXPECT_EQ(Panel().GetCurrentForce(), realms_->a);
    view_->SetCurrentForce(nullptr);
    EXPECT_EQ(Panel().GetCurrentForce(), nullptr);

    // The map draws in the season of the month the panel shows.
    Panel().SetDate(DateWord(190, 7, 5), 0);
    EXPECT_EQ(view_->GetDisplaySeason(), 2);
    Panel().SetDate(DateWord(190, 12, 5), 0);
    EXPECT_EQ(view_->GetDisplaySeason(), 3);
    view_->DestroyMainDlg();
    EXPECT_EQ(view_->GetDisplaySeason(), state.GetSeason());
}

// The map as the season's scene sees it: the shown map's own service, with
// a note of the seasons the scene turned the map to.
class SeasonSceneLog : public CNullMainMapView {
public:
    explicit SeasonSceneLog(IMainMapView& map) : map_(map) {}
    void FrameTick() override { map_.FrameTick(); }
    void LoadSeasonPalette(int season) override {
        seasons.push_back(season);
        map_.LoadSeasonPalette(season);
    }
    void RedrawMap() override { map_.RedrawMap(); }
    void RefreshDateDisplay() override { map_.RefreshDateDisplay(); }

    std::vector<int> seasons;

private:
    IMainMapView& map_;
};

// The flow's day step, when the turn's days have been played: the panel
// reads the day they reached. On a season's first day the season's scene
// plays over the map from the tenth day after the scenario's start on;
// sooner, the date and the season still come without it.
TEST_F(MainmapPanelTest, TheDayStepShowsTheDayTheTurnsDaysReached) {
    CGameState& state = GetGameState();
    const int today = state.currentDay;
    const int startDay = GetScenarioInfo().startDay;
    struct Case {
        int month;
        int day;
        int elapsed;
        bool scene;
    };
    const Case cases[] = {{3, 11, 30, false}, {5, 21, 30, false}, {4, 1, 5, false},
                          {4, 1, 9, false},   {4, 1, 10, true},   {7, 1, 40, true},
                          {1, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.month << "/" << c.day << ", " << c.elapsed << " days in");
        state.currentDay = CGameState::DayOf(190, c.month, c.day);
        GetScenarioInfo().startDay = state.currentDay - c.elapsed;
        Panel().SetDate(DateWord(190, 2, 2), 0);
        SeasonSceneLog scene(platform::Service<IMainMapView>::Get());
        platform::ScopedService<IMainMapView> sceneUse(scene);
        screen_.RequestSeasonCheck();
        EXPECT_EQ(scene.seasons, c.scene ? std::vector<int>{(c.month - 1) / 3} : std::vector<int>{})
            << "the seasons the scene turned the map to";
        EXPECT_EQ(Panel().GetDateWord(), DateWord(190, c.month, c.day));
        EXPECT_EQ(view_->GetDisplaySeason(), (c.month - 1) / 3);
    }
    state.currentDay = today;
    GetScenarioInfo().startDay = startDay;
}

// While a step of a day plays, the gauge shows the step within the ten
// days of the turn: step 3 of day 15 is 43 of 100.
TEST_F(MainmapPanelTest, TheTurnGaugeFollowsTheStepsOfTheDays) {
    Panel().SetDate(DateWord(190, 3, 15), 0);
    view_->GetAnimeQueue().QueueAnimeNotify(kNotifyStep, 0);
    view_->StartAnime();
    EXPECT_EQ(Panel().IsItemEnabled(CKeldMainDlg::kPauseButton), 0) << "0 of 1 at the start";
    for (int frame = 0; frame < 3; ++frame) {
        view_->OnFrame(0);
    }
    ASSERT_EQ(view_->GetStepCounter(), 3);
    EXPECT_NE(Panel().IsItemEnabled(CKeldMainDlg::kPauseButton), 0) << "0 < done < total";
    std::vector<CVisualObject*> gauge = PanelObjects(kGaugeGroup);
    int barWidth = -1;
    for (CVisualObject* object : gauge) {
        int width = 0;
        int height = 0;
        object->GetSize(&width, &height);
        if (object->x_ == CKeldMainDlg::kGaugeX && object->y_ == CKeldMainDlg::kGaugeY &&
            width < kGaugeWidth) {
            barWidth = width;
        }
    }
    EXPECT_EQ(barWidth, kGaugeWidth * 43 / 100) << "the left 43 hundredths of the bar";
}

// Counts the real window's presents: an overlay is drawn at each one.
class PresentCounter : public platform::sys::IPresentOverlay {
public:
    PresentCounter() : window_(VwGetRealMainWnd()) {
        platform::sys::AddPresentOverlay(window_, this);
    }
    ~PresentCounter() override { platform::sys::RemovePresentOverlay(window_, this); }
    PresentCounter(const PresentCounter&) = delete;
    PresentCounter& operator=(const PresentCounter&) = delete;
    void DrawOverlay(SDL_Renderer*) override { ++presents; }

    int presents = 0;

private:
    platform::Hwnd window_;
};

// A frame of the map while the days play changes the map, the panel's
// report lines, its day gauge and its own motion objects: one present shows
// them all, and nothing of the frame is left for a later one.
TEST_F(MainmapPanelTest, AFrameOfTheMapAndItsPanelIsShownInOnePresent) {
    options_.Put(GameOption::kGameReport, 1);
    constexpr std::int32_t kStripPicture = 3001;
    ASSERT_NE(AddPicture(kStripPicture, 16, 40, 20), nullptr);
    // A strip of two patterns on the panel that turns at every frame.
    const std::uint32_t period = view_->GetFramePeriod();
    ASSERT_GT(period, 0u);
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    ASSERT_TRUE(InitPhasedSprite(sprite, kStripPicture, 1, 2, 0, 0));
    ASSERT_NE(Panel().AddMotionObject(sprite, 2, 1, 400, 20, 9, 0, static_cast<int>(period)),
              nullptr);
    Panel().SetDate(DateWord(190, 3, 15), 0);
    // The first frame writes a report line before its step begins.
    view_->GetAnimeQueue().QueueAnimeLogLine("line", 1, GetSquareAtXY(4, 1), 3);
    view_->GetAnimeQueue().QueueAnimeNotify(kNotifyStep, 0);
    view_->StartAnime();
    PresentScreen();
    ASSERT_NE(VwGetRealMainWnd(), 0u);
    PresentCounter counter;
    for (int frame = 1; frame <= 3; ++frame) {
        counter.presents = 0;
        clock_.Advance(period);
        ASSERT_TRUE(view_->FrameTick());
        ASSERT_EQ(view_->GetStepCounter(), frame) << "the frame plays a step of the day";
        EXPECT_EQ(counter.presents, 1) << "frame " << frame;
    }
    EXPECT_NE(Panel().IsItemShown(CKeldMainDlg::kFirstReportLine), 0) << "the report line";
    EXPECT_TRUE(view_->GetDirtyRects().empty()) << "nothing of the map left for a later present";
    EXPECT_TRUE(Panel().GetDirtyRects().empty()) << "nor of the panel";
}

// The report panel slides open over a few steps, blocking meanwhile. Inside
// a frame of the map, which holds the panel's presents, each step is still
// shown; a bracket of the panel's own around the slide holds them all.
TEST_F(MainmapPanelTest, APanelSlideInAMapFrameShowsItsStepsUnlessThePanelHoldsIt) {
    ASSERT_NE(VwGetRealMainWnd(), 0u);
    for (const bool ownBracket : {false, true}) {
        SCOPED_TRACE(ownBracket ? "in a bracket of the panel's" : "in the frame alone");
        ASSERT_EQ(Panel().IsReportPanelOpen(), 0);
        PresentCounter counter;
        Panel().HoldForMapFrame();
        if (ownBracket) {
            Panel().BeginUpdate();
        }
        Panel().SetReportPanelOpen(1, 1);
        EXPECT_EQ(counter.presents > 1, !ownBracket) << counter.presents << " presents";
        if (ownBracket) {
            Panel().EndUpdate();
        }
        Panel().ReleaseMapFrameHold();
        Panel().SetReportPanelOpen(0, 0);
        PresentScreen();
    }
}

// The log record's line and the mission record's entries show on the
// panel's report and operation lines.
TEST_F(MainmapPanelTest, TheRecordsReportLinesAndOperationsShowOnThePanel) {
    options_.Put(GameOption::kGameReport, 1);
    const CIntPoint square(4, 1);
    struct Case {
        int level;
        bool shown;
    };
    for (const Case c : {Case{2, false}, Case{1, true}, Case{0, true}}) {
        SCOPED_TRACE(c.level);
        Panel().ClearReportLines();
        CAnimeLogData log;
        log.Set("line", c.level, square, 3);
        EXPECT_EQ(Play(log, *view_), kAnimeDone);
        int shown = 0;
        for (int n = 0; n < CKeldMainDlg::kReportLineCount; ++n) {
            shown += Panel().IsItemShown(CKeldMainDlg::kFirstReportLine + n) != 0 ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shown ? 1 : 0);
    }
    // The line keeps the record's square: choosing it scrolls the map there.
    view_->ScrollToSquare(square, 0, 0);
    const CIntPoint atSquare = ViewCentre();
    view_->ScrollToPixel(CIntPoint(0, 0), 0, 0);
    ASSERT_NE(ViewCentre(), atSquare);
    Panel().ScrollToReportLine(0);
    EXPECT_EQ(ViewCentre(), atSquare);

    CAnimeMissionData mission;
    mission.SetCount(2);
    for (int i = 0; i < 2; ++i) {
        mission.GetEntry(i)->square = square;
        mission.GetEntry(i)->remainingDays = 3;
    }
    EXPECT_EQ(Play(mission, *view_), kAnimeDone);
    for (int n = 0; n < CKeldMainDlg::kOperationLineCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Panel().IsItemShown(CKeldMainDlg::kFirstOperationLine + n) != 0, n >= 3)
            << "the lines stand at the bottom";
    }
}

// The pointer over a city: its pane, and the region line; the toolkit's
// map service hides the pane again.
TEST_F(MainmapPanelTest, HoveringACityShowsItsPaneAndTheToolkitHidesIt) {
    const CIntPoint city = realms_->cityA->GetSquare()->GetPoint();
    view_->ScrollToSquare(city, 0, 0);
    const CIntPoint client = ClientOf(city);
    PlaceCityAt(client);
    view_->OnMouseMove(0, client);
    EXPECT_FALSE(PanelObjects(kHoverPaneFlag).empty()) << "the city's pane";
    EXPECT_NE(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0) << "the region line";

    IMainMapView& map = platform::Service<IMainMapView>::Get();
    ASSERT_TRUE(map.IsShownView());
    map.ClearHoverInfo();
    EXPECT_TRUE(PanelObjects(kHoverPaneFlag).empty());

    // Under the ranking pane a scroll that follows the cursor leaves the
    // line hidden.
    Panel().ShowForceRanking(1);
    ASSERT_EQ(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);
    RestPointerAt(client);
    view_->ScrollToSquare(city, 0, 1);
    EXPECT_EQ(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);
    Panel().ShowForceRanking(0);

    // Off the map the region line hides.
    view_->ScrollToPixel(CIntPoint(-4000, -4000), 0, 0);
    view_->OnMouseMove(0, CIntPoint(1, 400));
    EXPECT_EQ(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);

    // The ranking pane closing brings the line back; the pointer moving on
    // off the map hides it again.
    Panel().ShowForceRanking(1);
    Panel().ShowForceRanking(0);
    ASSERT_NE(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);
    view_->OnMouseMove(0, CIntPoint(2, 400));
    EXPECT_EQ(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);

    // A panel made again, its line hidden, shows the region of the city
    // the pointer last stood on.
    view_->ScrollToSquare(city, 0, 0);
    view_->OnMouseMove(0, ClientOf(city));
    ASSERT_NE(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);
    view_->OnActivate(0);
    view_->OnActivate(1);
    ASSERT_NE(view_->GetMainDlg(), nullptr);
    ASSERT_EQ(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);
    view_->OnMouseMove(0, ClientOf(city));
    EXPECT_NE(Panel().IsItemShown(CKeldMainDlg::kRegionNameText), 0);
}

// A square map wide enough to scroll about.
class MainmapPanelWideTest : public MainmapPanelTest {
protected:
    MainmapPanelWideTest() : MainmapPanelTest(40) {}
};

// A click on the small map scrolls the map there, and is no click on the
// map.
TEST_F(MainmapPanelWideTest, AClickOnTheSmallMapScrollsTheMap) {
    const CIntPoint onSmallMap(803, 111);
    ASSERT_TRUE(Panel().HitSmallMap(onSmallMap));
    view_->ScrollToPixel(CIntPoint(0, 0), 0, 0);
    const CIntPoint before = ViewCentre();
    view_->OnLButtonUp(0, onSmallMap);
    EXPECT_NE(ViewCentre(), before);
}

}  // namespace
}  // namespace maptest
