// What the game program installs for its run: the system report written
// while the game starts, the maker's logo as the last screen of a close,
// the epilogue's screen over the ending view, and the toolkit's message
// services over the application's progress log, the save-and-load
// screen as the system menu's save and load, and the front end's lists'
// small map.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/front/save_load_menu.h"
#include "app/shell/ending_view.h"
#include "app/shell/vesk_logo_view.h"
#include "game/events/ending_screen_service.h"
#include "game/flow/process/flow_messages.h"
#include "game/world/records/world_messages.h"
#include "map/objects/small_map_panel.h"
#include "platform/user_folders.h"
#include "tests/app/keld_app_fixture.h"
#include "ui/dialogs/progress_log.h"
#include "ui/dialogs/save_load_service.h"
#include "ui/pictures/main_map_view.h"

namespace apptest {
namespace {

// Gives the position of the first entry equal to the whole string, or -1 when there is none: in
// {"a", "b"}, "b" gives 1 and "c" gives -1. As -1 is below every real position, a check of order
// has to rule it out first.
int IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

TEST_F(KeldAppTest, TheSystemReportIsWrittenAsTheGameStartsBeforeTheScreen) {
    ASSERT_TRUE(Start());
    const int written = IndexOf(log_, "system report written");
    // Needed before the comparison, where a missing report's -1 would pass as earlier. With it at
    // 0 or more, a missing window entry (-1) fails the comparison as well.
    ASSERT_GE(written, 0);
    EXPECT_LT(written, IndexOf(log_, "screen, window shown"));
    const auto user = platform::UserDataFolder();
    ASSERT_TRUE(user.has_value());
    const std::string report = fixtures::ReadText(*user / "Support" / "kelduser.txt");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // report begins and ignores the rest.
    EXPECT_EQ(report.rfind("Keld System Check\r\n\r\n", 0), 0u) << report;
}

TEST_F(KeldAppTest, YesToTheCloseBoxShowsTheMakersLogoForTwoSecondsBeforeTheRunEnds) {
    ASSERT_TRUE(Start());
    // Has to be set before the close message is sent, because the results are read as soon as the
    // send returns.
    app_->answer = platform::IDYES;
    TickingClock ticking;
    // Declared after the clock it installs, so it is destroyed first and the service never refers
    // to a clock that is gone.
    platform::ScopedService<platform::Clock> useTicking(ticking);
    const std::uint32_t before = ticking.NowMs();

    VwSendMessage(app_->Frame()->GetSafeHwnd(), platform::WM_CLOSE, 0, 0);
    EXPECT_NE(dynamic_cast<CVeskLogoView*>(app_->FirstPane()), nullptr);
    EXPECT_GE(ticking.NowMs() - before, CLogoProcess::kShowMs + 1);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(KeldAppTest, TheEpiloguesScreenDrawsOnTheEndingViewOnlyWhileItIsShown) {
    ASSERT_TRUE(Start());
    IEndingScreen& screen = platform::Service<IEndingScreen>::Get();
    // The same call is repeated below with the view shown, so the view is the only difference
    // between the two outcomes.
    screen.PlacePicture(3001, 5, 6, false);
    EXPECT_TRUE(screen.TakeClick()) << "no ending view: every page counts as clicked";

    ASSERT_TRUE(app_->Frame()->SwitchView<CEndingView>());
    auto* view = dynamic_cast<CEndingView*>(app_->FirstPane());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScene().FindPicture(3001), nullptr) << "placed before the view was shown";
    screen.PlacePicture(3001, 5, 6, false);
    EXPECT_NE(view->GetScene().FindPicture(3001), nullptr);
    EXPECT_FALSE(screen.TakeClick());
}

TEST_F(KeldAppTest, TheToolkitsMessagesGoThroughTheApplicationsBoxesAndLogForItsRun) {
    ASSERT_TRUE(Start());
    // With nothing installed, Get returns the Null object, so comparing addresses tells whether
    // the application's own service is in place.
    EXPECT_NE(&platform::Service<IWorldMessages>::Get(),
              &platform::Service<IWorldMessages>::Null());
    app_->answer = platform::IDYES;
    EXPECT_TRUE(platform::Service<IFlowMessages>::Get().AskYesNo("march?"));
    EXPECT_GE(IndexOf(log_, "asked: march?"), 0);

    ProgressLog().AddProgressLogEntry("first", 1, 2);
    ProgressLog().AddProgressLogEntry("second", 2, -1);
    app_->AddProgressLogEntry("third", 0, -1);
    std::vector<const CProgressLogEntry*> kept;
    // The limit of 1 keeps "first" (1) and "third" (0) and leaves out "second" (2). "third" was
    // added through the application directly, which shows that both ways reach one log.
    ASSERT_EQ(app_->CollectProgressLog(kept, 1), 2);
    EXPECT_EQ(kept[0]->text, "first");
    EXPECT_EQ(kept[1]->text, "third");

    app_->ExitInstance();
    started_ = false;
    // A limit of 2 would let all three entries through, so a count of 0 means the log is empty,
    // not filtered.
    EXPECT_EQ(app_->CollectProgressLog(kept, 2), 0) << "the exit empties the log";
    // The application is still asked for its log above, so it can be destroyed only now; the
    // checks below need it gone.
    app_.reset();
    EXPECT_EQ(&platform::Service<IWorldMessages>::Get(),
              &platform::Service<IWorldMessages>::Null());
    EXPECT_EQ(ProgressLog().AddProgressLogEntry("after", 0, -1), nullptr);
}

TEST_F(KeldAppTest, TheSystemMenuSavesAndLoadsOnTheSaveAndLoadScreenForTheRun) {
    ASSERT_TRUE(Start());
    // The pointer form of the cast gives null for another type, so this checks which class serves
    // the calls, not just that one is installed.
    EXPECT_NE(dynamic_cast<CSaveLoadMenu*>(&platform::Service<ISaveLoadService>::Get()), nullptr);
    app_->ExitInstance();
    started_ = false;
    app_.reset();
    EXPECT_EQ(&platform::Service<ISaveLoadService>::Get(),
              &platform::Service<ISaveLoadService>::Null());
}

TEST_F(KeldAppTest, TheFrontEndsListsGetTheirSmallMapOutsideTheStrategicMap) {
    ASSERT_TRUE(Start());
    IMainMapView& map = platform::Service<IMainMapView>::Get();
    // The precondition for the rest: both small maps below are asked for while no main map is on
    // screen.
    EXPECT_FALSE(map.IsShownView());
    const std::unique_ptr<ISmallMapPanel> frontEnd = map.CreateSmallMap(true);
    EXPECT_NE(dynamic_cast<CSmallMapPanel*>(frontEnd.get()), nullptr);
    EXPECT_NE(dynamic_cast<CListOverviewMap*>(&static_cast<CSmallMapPanel&>(*frontEnd).GetMap()),
              nullptr)
        << "the front end's look";
    EXPECT_EQ(map.CreateSmallMap(false), nullptr) << "the main panel's look needs the map screen";
    app_->ExitInstance();
    started_ = false;
    app_.reset();
    // Asks for the service afresh, since the reference taken at the top still names the one
    // installed during the run.
    EXPECT_EQ(&platform::Service<IMainMapView>::Get(), &platform::Service<IMainMapView>::Null());
}

}  // namespace
}  // namespace apptest
