#include "map/view/map_anime_requests.h"

#include <gtest/gtest.h>

#include "framework/mem_dib.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/map_geometry.h"
#include "map/view/main_map_screen.h"
#include "tests/fixtures/two_realms.h"
#include "tests/map/main_map_fixture.h"
#include "ui/pictures/main_map_view.h"

namespace maptest {
namespace {

// A day of the season: 0 spring .. 3 winter.
int DayOfSeason(int season) {
    return season * 90 + 5;
}

TEST(MapScroll, AKeptPointStaysInViewOnlyNearTheCentreAndOutOfThePanelsCorner) {
    const CIntPoint centre(1000, 2000);
    struct Case {
        int dx;
        int dy;
        bool stays;
        int answer;
    };
    for (const Case& c : {
             Case{200, -200, false, 0},          // right and high: toward the corner
             Case{100, -200, true, 2000},        // not right enough for the corner
             Case{200, -160, true, 2000 - 160},  // not high enough for the corner
             Case{0, 0, true, 2000},             // the centre itself
             Case{-448, 320, true, 2000},        // the band's far corner
             Case{-449, 0, false, 0},            // left of the band
             Case{304, 0, true, 2000 - 160},     // the band's right edge
             Case{305, 0, false, 0},             // right of the band
             Case{0, -257, false, 0},            // above the band
             Case{0, 321, false, 0},             // below the band
         }) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        int answer = -1;
        EXPECT_EQ(MapScrollStays(centre, CIntPoint(centre.x + c.dx, centre.y + c.dy), &answer),
                  c.stays);
        if (c.stays) {
            EXPECT_EQ(answer, c.answer);
        }
    }
}

class SeasonMusicTest : public ::testing::Test {
protected:
    ~SeasonMusicTest() override { GetGameState().currentDay = 0; }

    fixtures::TwoRealms realms_;
    MusicLog media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
};

TEST_F(SeasonMusicTest, TheSeasonsTrackIsTheHighRanksOnlyForAPlayersForceOfTheThreeHighest) {
    struct Case {
        int season;
        bool player;
        int rank;
        int track;
    };
    for (const Case& c : {
             Case{3, false, 0, 6},  // winter, a computer's force even of the highest rank
             Case{0, false, 5, 3}, Case{3, true, 0, 10}, Case{1, true, 2, 8},
             Case{2, true, 3, 5},   // the fourth rank is an ordinary one
             Case{2, true, -1, 5},  // no rank at all
         }) {
        SCOPED_TRACE(testing::Message() << c.season << " " << c.player << " " << c.rank);
        GetGameState().currentDay = DayOfSeason(c.season);
        realms_.a->SetPlayerControlled(c.player);
        realms_.a->SetKanshakuIndex(c.rank);
        EXPECT_EQ(GetSeasonBgmId(realms_.a), c.track);
    }
    GetGameState().currentDay = DayOfSeason(3);
    EXPECT_EQ(GetSeasonBgmId(nullptr), 6) << "no force: the ordinary music";
}

TEST_F(SeasonMusicTest, TheSeasonsMusicPlaysAtOnceRepeating) {
    GetGameState().currentDay = DayOfSeason(1);
    realms_.b->SetPlayerControlled(false);
    PlaySeasonBgm(realms_.b);
    ASSERT_EQ(media_.tracks.size(), 1u);
    EXPECT_EQ(media_.tracks[0], 4);
    EXPECT_EQ(media_.repeats[0], 1);
}

// --- Over the strategic map ------------------------------------------------------------

using MapRequestsTest = MainMapTest;

// A 40 x 40 map: its middle lies about (1280, 656) and every point below
// lies well on it.
class MapScrollRequestsTest : public MainMapTest {
protected:
    MapScrollRequestsTest() : MainMapTest(40) {}
};

TEST_F(MapRequestsTest, TheProcesssViewIsTheStrategicMapOnlyWhenItIsTheFirstPane) {
    EXPECT_EQ(GetMainMapView(&process_), view_);
    EXPECT_EQ(GetMainMapView(nullptr), nullptr);
    ViewDocument other;
    RequestingProcess elsewhere(&other);
    EXPECT_EQ(GetMainMapView(&elsewhere), nullptr);
    // Without the map nothing is shown: no point is kept.
    EXPECT_EQ(KeepMapScroll(&elsewhere), CIntPoint(-1, -1));
    EXPECT_EQ(RestoreMapScroll(&elsewhere, false), 0);
}

TEST_F(MapRequestsTest, TheCommandPhasesRequestsActOnTheViewNow) {
    CSquareData* square = GetSquareAt(CIntPoint(5, 1));
    ASSERT_NE(square, nullptr);
    ScrollViewToObject(view_, square, false);
    EXPECT_EQ(ViewCentre(), SquareToScreenCenter(CIntPoint(5, 1)));
    ScrollMapToPersonHome(&process_, realms_->rulerA, true);
    const CIntPoint home = SquareToScreenCenter(realms_->cityA->GetSquare()->GetPoint());
    EXPECT_EQ(ViewCentre(), home);
    CIntPoint focus;
    view_->GetFocusPoint(&focus);
    EXPECT_EQ(focus, home) << "remembered";
    ScrollViewToObject(view_, realms_->cityB, false);
    view_->GetFocusPoint(&focus);
    EXPECT_EQ(focus, home) << "a scroll without remembering keeps the focus";
}

TEST_F(MapScrollRequestsTest, RestoreMapScrollGoesBackToTheKeptPointOnlyWhenTheViewMovedFar) {
    // Where the command began, and where its dialogs left the view: the
    // kept point lies (dx, dy) from the view's centre then.
    const CIntPoint kept(1280, 500);
    struct Case {
        int dx;
        int dy;
        bool scrolls;
    };
    for (const Case& c : {Case{200, -200, true}, Case{100, -200, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        view_->ScrollToPixel(kept, 0, 0);
        ASSERT_EQ(ViewCentre(), kept);
        EXPECT_EQ(KeepMapScroll(&process_), kept);
        const CIntPoint moved(kept.x - c.dx, kept.y - c.dy);
        view_->ScrollToPixel(moved, 0, 0);
        ASSERT_EQ(ViewCentre(), moved);
        const int answer = RestoreMapScroll(&process_, false);
        if (c.scrolls) {
            EXPECT_EQ(ViewCentre(), kept);
            EXPECT_EQ(answer, 1) << "the kept point is remembered as the focus";
            CIntPoint focus;
            view_->GetFocusPoint(&focus);
            EXPECT_EQ(focus, kept);
        } else {
            EXPECT_EQ(ViewCentre(), moved);
            EXPECT_EQ(answer, moved.y);
        }
    }
}

TEST_F(MapScrollRequestsTest, RestoreMapScrollWithTheFocusGoesBackWithoutRememberingAgain) {
    const CIntPoint focus(1280, 500);
    view_->ScrollToPixel(focus, 1, 0);
    view_->ScrollToPixel(CIntPoint(focus.x - 200, focus.y + 200), 0, 0);
    EXPECT_EQ(RestoreMapScroll(&process_, true), 0);
    EXPECT_EQ(ViewCentre(), focus);
}

TEST_F(MapRequestsTest, TheViewAnswersTheToolkitsMainMapWhileItIsShown) {
    IMainMapView& shown = platform::Service<IMainMapView>::Get();
    EXPECT_TRUE(shown.IsShownView());
    const CIntPoint centre = SquareToScreenCenter(CIntPoint(5, 1));
    view_->ScrollToPixel(centre, 0, 0);
    const platform::Rect visible = shown.GetVisibleRect();
    EXPECT_EQ(visible.left, centre.x - 512);
    EXPECT_EQ(visible.top, centre.y - 384);
    EXPECT_EQ(visible.right, centre.x + 512);
    EXPECT_EQ(visible.bottom, centre.y + 384);
    EXPECT_EQ(shown.GetInputWindow(), view_->GetSafeHwnd());
    // A city's display record is shown where the media manager hears it.
    platform::Point owner{};
    EXPECT_TRUE(shown.GetOwnerPosition(20 << 16 | realms_->cityB->GetIndex(), &owner));
    EXPECT_FALSE(shown.GetOwnerPosition(21 << 16 | 799, &owner)) << "no such unit shown";
    // A picture of the map around a square, for an information window.
    CMemDIB* picture = shown.TakeMapPicture({5, 1}, 120, 80);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 120);
    EXPECT_EQ(picture->GetHeight(), 80);
    picture->Release();
    view_->OnActivate(0);
    EXPECT_FALSE(platform::Service<IMainMapView>::Get().IsShownView());
}

TEST_F(MapRequestsTest, TheMapScreenIsInstalledForItsLifeAndActsOnTheShownMap) {
    IMapScreen* before = &MapScreen();
    {
        CMainMapScreen screen;
        EXPECT_EQ(&MapScreen(), &screen);
        EXPECT_EQ(CMainMapScreen::ShownView(), view_);
        EXPECT_TRUE(screen.IsMainmapAnimeDone());
        // Without the main screen panel nobody asks to stop watching.
        screen.ArmInterrupt(true);
        EXPECT_FALSE(screen.IsInterruptRequested());
        CSquareData* square = GetSquareAt(CIntPoint(5, 1));
        ASSERT_NE(square, nullptr);
        screen.ScrollToSquare(square, true, 0);
        EXPECT_EQ(ViewCentre(), SquareToScreenCenter(CIntPoint(5, 1)));
    }
    EXPECT_EQ(&MapScreen(), before);
}

}  // namespace
}  // namespace maptest
