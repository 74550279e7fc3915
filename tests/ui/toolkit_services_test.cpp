// The toolkit's installer: while it lives the world's message API, the game
// flow's and the map requests are answered by the message API, numbered
// messages formatted through the message engines; the services installed
// before come back when it goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/process/flow_messages.h"
#include "game/messages/message_engine.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/message_recorders.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_windows.h"
#include "ui/dialogs/progress_log.h"
#include "ui/toolkit_services.h"

namespace {

using msgtest::CallList;

// Formats a message as "id records [texts] [numbers]".
class EchoEngines : public IMessageEngines {
public:
    // Texts or numbers passed as null add nothing to the result, and an empty text slot prints as
    // "-". The records themselves are ignored, only their count shows, so a test can tell from the
    // string what the toolkit handed over.
    std::string Format(const char* const* texts, const int* numbers, uint32_t id, int count,
                       const CGameData* const*) override {
        std::string out = std::to_string(id) + " " + std::to_string(count);
        for (int i = 0; texts != nullptr && i < CMessageEngine::kSlotsPerGroup; ++i) {
            out += std::string(" t:") + (texts[i] != nullptr ? texts[i] : "-");
        }
        for (int i = 0; numbers != nullptr && i < CMessageEngine::kSlotsPerGroup; ++i) {
            out += " n:" + std::to_string(numbers[i]);
        }
        return out;
    }
};

// The order of the members matters. The engines and the log exist before the toolkit's services
// are installed, and the dialog recorder comes after them so that it takes the place of the
// toolkit's windows. Destruction runs backwards, so the recorder goes first and the services
// before the log they refer to.
class ToolkitServicesTest : public ::testing::Test {
protected:
    // The list mode is global state that outlives a test, so the mode found here is kept and put
    // back in TearDown.
    void SetUp() override { previousMode_ = SetMessageListMode(0); }
    void TearDown() override { SetMessageListMode(previousMode_); }

    fixtures::SmallWorld world_;
    EchoEngines engines_;
    platform::ScopedService<IMessageEngines> useEngines_{engines_};
    CProgressLog log_;
    CToolkitServices services_{log_};
    // Over the toolkit's windows.
    CallList calls_;
    msgtest::DialogRecorder dialogs_{calls_};
    int previousMode_ = 0;
};

TEST_F(ToolkitServicesTest, WorldMessagesAreFormattedWhenShownOrQueued) {
    CPersonData* person = world_.AddPerson(1, kStatusOfficer);
    WorldMessages().ShowNarration({7, {person, person}}, 165, 27);
    // Six numbers are passed and the sixth is dropped. The first message has neither numbers nor
    // texts, so its string ends after the record count.
    WorldMessages().ShowNarration({8, {}, {1, 2, 3, 4, 5, 6}, {"x"}}, 165, 27);
    ASSERT_EQ(dialogs_.windows.size(), 2u);
    EXPECT_EQ(dialogs_.windows[0].text, "7 2");
    EXPECT_EQ(dialogs_.windows[0].values, (std::vector<int>{165, 27}));
    // At most five numbers and texts; the slots the message leaves are empty.
    EXPECT_EQ(dialogs_.windows[1].text, "8 0 t:x t:- t:- t:- t:- n:1 n:2 n:3 n:4 n:5");

    // From here on a map screen is installed, which together with list mode 1 sends the messages
    // to the map instead of opening windows.
    msgtest::MapScreenRecorder map(calls_);
    SetMessageListMode(1);
    // Of the two messages, the second is the one queued: the map gets 10, and 9 is not shown.
    WorldMessages().ShowNarrationOrQueue({9}, {10, {person}}, 2, person, nullptr, 165, 27);
    WorldMessages().QueueMapPairMessage({11}, person, person, 6, 1);
    ASSERT_EQ(map.logs.size(), 1u);
    EXPECT_EQ(map.logs[0].text, "10 1");
    EXPECT_EQ(map.logs[0].level, 2);
    ASSERT_EQ(map.pairs.size(), 1u);
    EXPECT_EQ(map.pairs[0].text, "11 0");
    EXPECT_EQ(std::vector<int>({map.pairs[0].a, map.pairs[0].b, map.pairs[0].c}),
              (std::vector<int>{6, 1, -1}));
    std::vector<const CProgressLogEntry*> entries;
    // Two messages went to the map, but the progress log collects one entry.
    EXPECT_EQ(log_.CollectProgressLog(entries, 2), 1);
}

TEST_F(ToolkitServicesTest, TheWorldsOperationsReachTheApi) {
    CPersonData* person = world_.AddPerson(1, kStatusOfficer);
    // The recorder answers from these lists, so the values returned below show that an answer
    // travels back through the world's interface.
    dialogs_.yesNoAnswers = {true};
    dialogs_.selectAnswers = {2};
    EXPECT_TRUE(WorldMessages().AskYesNo({3}, 165));
    EXPECT_EQ(WorldMessages().RunSelectDlg({"a", "b", "c"}, {4}, 1), 2);
    WorldMessages().ShowPersonMessage({5}, person, 160, 19, 1);
    WorldMessages().ShowStillNarrationEventStill(12, {6}, 161, 3);
    WorldMessages().ShowStillNarrationFaceB(40, {6}, 161, 3);
    EXPECT_EQ(calls_, (CallList{"AskYesNo", "RunSelectDlg", "RunPersonMessage", "RunStillNarration",
                                "RunStillNarration"}));
    EXPECT_EQ(dialogs_.windows[1].text, "4 0");
    EXPECT_EQ(dialogs_.windows[1].values, (std::vector<int>{0}));
    EXPECT_EQ(dialogs_.windows[1].items, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dialogs_.windows[2].values, (std::vector<int>{160, 19, 1}));
    // Both calls open the same kind of window, and the second value tells them apart: 2 for the
    // event still, 1 for the other.
    EXPECT_EQ(dialogs_.windows[3].values, (std::vector<int>{12, 2, 161, 3}));
    EXPECT_EQ(dialogs_.windows[4].values, (std::vector<int>{40, 1, 161, 3}));
}

TEST_F(ToolkitServicesTest, TheFlowSeesTheMainMapWhileTheMapScreenIsInstalled) {
    CPersonData* person = world_.AddPerson(1, kStatusOfficer);
    EXPECT_FALSE(platform::Service<IFlowMessages>::Get().HasMainMapView());
    // No map screen is installed yet, so this line must leave no trace in the recorded calls.
    QueueMessageWithRecords("gone", 1, person, nullptr);
    {
        msgtest::MapScreenRecorder map(calls_);
        EXPECT_TRUE(platform::Service<IFlowMessages>::Get().HasMainMapView());
        // A log line goes on the map in either mode.
        QueueMessageWithRecords("line", 1, person, nullptr);
        // The mode is still 0 from SetUp, so this opens a window although the map is there. That
        // is why the calls checked below hold one log line and one narration.
        ShowMessage("said", 165, 27);
        ASSERT_EQ(map.logs.size(), 1u);
        EXPECT_EQ(map.logs[0].text, "line");
    }
    // The recorder has left its scope, and the flow sees no map again.
    EXPECT_FALSE(platform::Service<IFlowMessages>::Get().HasMainMapView());
    EXPECT_EQ(calls_, (CallList{"QueueAnimeLog", "RunNarration"}));
    EXPECT_EQ(log_.GetCount(), 1);
}

TEST_F(ToolkitServicesTest, TheMapRequestsReachTheMapScreen) {
    msgtest::MapScreenRecorder map(calls_);
    CForceData* force = world_.AddForce(0, world_.AddPerson(1, kStatusRuler));
    CUnitData* unit = world_.AddUnit(0, force, nullptr, 100, 2, 2);
    CUnitData* rival = world_.AddUnit(1, force, nullptr, 100, 3, 2);
    SetMessageListMode(1);
    MapHideObject(unit);
    MapUpdateObject(unit);
    MapTacticEffect(unit, {unit, rival}, 3);
    MapUnitEncounter(unit, rival);
    PointMapAt(world_.Square(2, 2));
    ScrollMapTo(world_.Square(2, 2), 0);
    RefreshMainPanel();
    // Seven requests make eight calls, in the order they were made: the tactic effect is queued
    // once for each of its two units, with the 3 passed on.
    EXPECT_EQ(calls_,
              (CallList{"QueueHideUnit", "QueueAnimeUnit", "QueueAnimeTacticEffect 3",
                        "QueueAnimeTacticEffect 3", "QueueAnimeUnitEncounter",
                        "QueueAnimePoint 1 2", "QueueAnimeNotify 8", "QueueAnimeNotify 12"}));
}

// Does without the fixture, which has an installer of its own and would hide the services from
// before. Addresses are compared, so the very same objects have to come back and not just similar
// ones.
TEST(ToolkitInstallerTest, TheServicesBeforeComeBackWhenTheInstallerGoes) {
    CProgressLog log;
    IWorldMessages* world = &WorldMessages();
    IFlowMessages* flow = &platform::Service<IFlowMessages>::Get();
    IMapRequests* requests = &platform::Service<IMapRequests>::Get();
    IMessageWindows* windows = &platform::Service<IMessageWindows>::Get();
    {
        CToolkitServices services(log);
        EXPECT_NE(&WorldMessages(), world);
        EXPECT_NE(&platform::Service<IFlowMessages>::Get(), flow);
        EXPECT_NE(&platform::Service<IMapRequests>::Get(), requests);
        EXPECT_NE(&platform::Service<IMessageWindows>::Get(), windows);
        EXPECT_EQ(&ProgressLog(), &log);
    }
    EXPECT_EQ(&platform::Service<IMessageWindows>::Get(), windows);
    EXPECT_EQ(&WorldMessages(), world);
    EXPECT_EQ(&platform::Service<IFlowMessages>::Get(), flow);
    EXPECT_EQ(&platform::Service<IMapRequests>::Get(), requests);
    // The progress log had no service to go back to, so it has to be uninstalled altogether.
    EXPECT_FALSE(platform::Service<IProgressLog>::IsInstalled());
}

}  // namespace
