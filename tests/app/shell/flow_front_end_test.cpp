// The game flow's front end and the events' screen in the game program: the
// flow's views on the main frame, the message-list mode and the progress log
// of the message API, the events' narrations in a window or on the main
// map's list, and the dialogs of the player's decisions it runs.

#include "app/shell/flow_front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/ending_view.h"
#include "app/shell/movie_view.h"
#include "commands/decisions/order_shoguu_dlg.h"
#include "game/events/event_screen.h"
#include "game/flow/process/front_end.h"
#include "game/world/forces/order_dialogs.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "map/view/main_map_screen.h"
#include "map/view/mainmap_view.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/ui/message_recorders.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/progress_log.h"
#include "ui/pictures/main_map_view.h"

namespace apptest {
namespace {

IFlowFrontEnd& FrontEnd() {
    return platform::Service<IFlowFrontEnd>::Get();
}

TEST_F(KeldAppTest, TheFlowsMovieAndEndingRequestsSwitchTheMainFramesView) {
    ASSERT_TRUE(Start());
    ASSERT_NE(&FrontEnd(), &platform::Service<IFlowFrontEnd>::Null());

    FrontEnd().SwitchView(FlowView::Movie);
    EXPECT_NE(dynamic_cast<CMovieView*>(app_->FirstPane()), nullptr);
    FrontEnd().SwitchView(FlowView::Ending);
    EXPECT_NE(dynamic_cast<CEndingView*>(app_->FirstPane()), nullptr);
    FrontEnd().SwitchView(FlowView::Movie);
    EXPECT_NE(dynamic_cast<CMovieView*>(app_->FirstPane()), nullptr) << "and back to the movie";
    EXPECT_FALSE(FrontEnd().IsMoviePlaying()) << "no movie was started";
}

TEST_F(KeldAppTest, TheFlowsListModeAndLogAreTheMessageApisForTheApplicationsRun) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(GetMessageListMode(), kMessageListModal);
    {
        CMessageListModeGuard queued(kMessageListQueued);
        EXPECT_EQ(GetMessageListMode(), kMessageListQueued);
        EXPECT_EQ(FrontEnd().SetMessageListMode(kMessageListQueued), kMessageListQueued);
    }
    EXPECT_EQ(GetMessageListMode(), kMessageListModal) << "the guard restores the mode";

    ProgressLog().AddProgressLogEntry("a battle", 0, -1);
    FrontEnd().ClearProgressLog();
    std::vector<const CProgressLogEntry*> kept;
    EXPECT_EQ(app_->CollectProgressLog(kept, 9), 0);

    app_->ExitInstance();
    started_ = false;
    app_.reset();
    EXPECT_EQ(&FrontEnd(), &platform::Service<IFlowFrontEnd>::Null());
}

TEST_F(KeldAppTest, ASwitchToTheMainMapShowsTheStrategicMapWithItsMapScreenUntilTheNext) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(&MapScreen(), &platform::Service<IMapScreen>::Null());
    FrontEnd().SwitchView(FlowView::MainMap);
    EXPECT_FALSE(QuitPosted());
    ASSERT_NE(dynamic_cast<CMainmapView*>(app_->FirstPane()), nullptr);
    EXPECT_NE(dynamic_cast<CMainMapScreen*>(&MapScreen()), nullptr);
    EXPECT_TRUE(IsMainMapShown()) << "the message API sees the main map";
    EXPECT_TRUE(platform::Service<IMainMapView>::Get().IsShownView());

    FrontEnd().SwitchView(FlowView::Ending);
    EXPECT_NE(dynamic_cast<CEndingView*>(app_->FirstPane()), nullptr);
    EXPECT_EQ(&MapScreen(), &platform::Service<IMapScreen>::Null());
    EXPECT_FALSE(IsMainMapShown());
    EXPECT_FALSE(platform::Service<IMainMapView>::Get().IsShownView());
}

// A narration over a person's face: a window while the main map is not in
// list mode, a record on the map's list when it is.
TEST_F(KeldAppTest, AnEventsFaceNarrationGoesToTheWindowOrTheMapsListAsTheModeSays) {
    ASSERT_TRUE(Start());
    ASSERT_NE(&EventScreen(), &platform::Service<IEventScreen>::Null());
    CPersonData person;
    person.SetFace(17);
    msgtest::CallList calls;
    msgtest::DialogRecorder windows(calls);
    {
        msgtest::MapScreenRecorder map(calls);
        EventScreen().ShowStillNarrationFaceA(&person, {7931}, 8, 27);
        CMessageListModeGuard queued(kMessageListQueued);
        EventScreen().ShowStillNarrationFaceA(&person, {7930}, 5, 27);
        ASSERT_EQ(map.messages.size(), 1u);
        EXPECT_EQ(map.messages[0].text, kLeaveChangedGameText);
        EXPECT_EQ(map.messages[0].face, 17);
        EXPECT_EQ(map.messages[0].pictureKind, 0);
        EXPECT_EQ(map.messages[0].values[0], 5);
    }
    ASSERT_EQ(windows.windows.size(), 1u) << "the queued narration opened no window";
    EXPECT_EQ(windows.windows[0].text, kQuitText);
    EXPECT_EQ(windows.windows[0].values, (std::vector<int>{17, 0, 8, 27}));
}

// An item's narration stands over the item's own still (its value C).
TEST_F(KeldAppTest, AnEventsItemNarrationShowsTheItemsStill) {
    ASSERT_TRUE(Start());
    CItemData item;
    msgtest::CallList calls;
    msgtest::DialogRecorder windows(calls);
    EventScreen().ShowStillNarrationItem(&item, {7931}, 8, 27);
    ASSERT_EQ(windows.windows.size(), 1u);
    EXPECT_EQ(windows.windows[0].values, (std::vector<int>{item.GetValueC(), 3, 8, 27}));
}

// The events' recruiting question is the player's recruiting dialog, and
// the world's treatment dialogs are installed with the application.
TEST_F(KeldAppTest, TheRecruitingAndTreatmentDialogsAreThePlayers) {
    ASSERT_TRUE(Start());
    EXPECT_NE(&OrderDialogs(), &platform::Service<IOrderDialogs>::Null());
    CPersonData person;
    ordertest::OrderScript script;
    script.Click<COrderZaiyaTouyouDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(EventScreen().RunZaiyaTouyouDlg(&person), 1) << "1 recruits";
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace apptest
