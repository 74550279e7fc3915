#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell/keld_doc.h"
#include "framework/dib.h"
#include "framework/game_view.h"
#include "game/events/ending_process.h"
#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/turns/play_process.h"
#include "game/flow/turns/root_process.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/clock.h"
#include "tests/app/scripted_modes.h"
#include "tests/fixtures/small_world.h"

namespace {

// Notes what the flow would have shown: views and movies, as one log.
class ShowLog : public IFlowFrontEnd, public CNullMediaManager {
public:
    explicit ShowLog(std::vector<std::string>& log) : log_(log) {}
    void SwitchView(FlowView view) override {
        log_.push_back(view == FlowView::Movie    ? "movie view"
                       : view == FlowView::Ending ? "ending view"
                                                  : "main map view");
    }
    bool PlayMovie(int movie, int, int) override {
        log_.push_back("movie " + std::to_string(movie));
        return true;
    }
    bool IsMoviePlaying() override { return false; }
    int SetMessageListMode(int mode) override { return std::exchange(listMode_, mode); }
    void ClearProgressLog() override {}

private:
    std::vector<std::string>& log_;
    int listMode_ = kMessageListModal;
};

class HeadlessFlow : public ::testing::Test {
protected:
    // An empty world: a play process finds no force and asks for the
    // start-up scene again.
    void SetUp() override {
        SetGameMode(kGameModeNone);
        ResetWorld();
    }
    void TearDown() override { SetGameMode(kGameModeNone); }

    // Steps the document until `count` mode processes of the script have been
    // made; each one is written into the log when it is made.
    void StepUntilMade(CKeldDoc& doc, size_t count) {
        for (int guard = 0; guard < 1000 && modes_.GetMade().size() < count; ++guard) {
            const size_t before = modes_.GetMade().size();
            doc.StepProcess();
            if (modes_.GetMade().size() != before) {
                log_.push_back(modes_.GetMade().back());
            }
        }
    }

    std::vector<std::string> log_;
    ShowLog frontEnd_{log_};
    // Installed over the document's own mode makers by the tests that step
    // through the modes by script.
    CModeScript script_;
    CScriptedModes modes_{script_};
    platform::ScopedService<IFlowFrontEnd> useFrontEnd_{frontEnd_};
    platform::ScopedService<IMediaManager> useMedia_{frontEnd_};
};

TEST_F(HeadlessFlow, RootStepsThroughEveryModeFromScriptedRequests) {
    // start-up -> new game; play (no force) -> the start-up scene again,
    // which asks for the ending; ending -> logo; logo -> nothing; start-up
    // -> load; play -> the start-up scene again, which asks for nothing; play
    // follows and leads back to the start-up scene once more.
    for (int32_t mode : {4, 6, 7, -1, 5, -1}) {
        script_.Push(mode);
    }
    CKeldDoc doc;
    platform::ScopedService<IModeProcesses> useScript(modes_);
    StepUntilMade(doc, 7);
    const std::vector<std::string> movies = {"movie view", "movie 0", "movie 1", "movie 2"};
    std::vector<std::string> expected = movies;
    for (const char* s : {"startup", "main map view", "startup re-entered", "ending", "logo"}) {
        expected.push_back(s);
    }
    expected.insert(expected.end(), movies.begin(), movies.end());
    for (const char* s : {"startup", "main map view", "startup re-entered", "main map view",
                          "startup re-entered"}) {
        expected.push_back(s);
    }
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(script_.IsUsedUp());

    // With the script used up, the start-up scene asks for nothing, and each
    // play leads back to it.
    log_.clear();
    StepUntilMade(doc, 8);
    EXPECT_EQ(log_, (std::vector<std::string>{"main map view", "startup re-entered"}));
}

// A mode process that notes what the document hands it.
class Listener : public CSubProcess {
public:
    explicit Listener(CProcess* parent) : CSubProcess(parent) {}
    void Step() override { ++steps; }
    int OnMenuCommand(int id) override { return id == 11003 ? 5 : 0; }
    void OnNotify(int code, int value, int) override { notified = {code, value}; }
    int steps = 0;
    std::vector<int> notified;
};

class ListeningModes : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess* parent, bool) override {
        return last = new Listener(parent);
    }
    CProcess* NewEndingProcess(CProcess*) override { return nullptr; }
    CProcess* NewLogoProcess(CProcess*) override { return nullptr; }
    Listener* last = nullptr;
};

TEST_F(HeadlessFlow, DocumentHandsNotificationsAndCommandsToTheDeepestProcess) {
    ListeningModes listening;
    SetGameMode(kGameModeStartup);
    CKeldDoc doc;
    platform::ScopedService<IModeProcesses> useListening(listening);
    doc.StepProcess();
    doc.StepProcess();
    ASSERT_NE(listening.last, nullptr);
    ASSERT_EQ(doc.GetRootProcess().GetDeepest(), listening.last);
    EXPECT_EQ(listening.last->GetDoc(), &doc);
    EXPECT_EQ(listening.last->GetView(), nullptr);
    // The process finds the view registered in the first pane, and only that
    // one.
    CGameView hidden;
    hidden.viewId_ = CGameDoc::kFirstPaneId + 1;
    CGameView pane;
    doc.SetView(&hidden, hidden.viewId_);
    EXPECT_EQ(listening.last->GetView(), nullptr);
    doc.SetView(&pane, CGameDoc::kFirstPaneId);
    EXPECT_EQ(listening.last->GetView(), &pane);
    EXPECT_EQ(doc.GetViewById(CGameDoc::kFirstPaneId), &pane);
    doc.RemoveViewById(CGameDoc::kFirstPaneId);
    EXPECT_EQ(listening.last->GetView(), nullptr);

    EXPECT_EQ(doc.DispatchNotify(2001, (12 << 16) | 34, 0), 1);
    EXPECT_EQ(listening.last->notified, (std::vector<int>{2001, (12 << 16) | 34}));
    EXPECT_EQ(doc.DispatchMenuCommand(11003), 5);
    EXPECT_EQ(doc.DispatchMenuCommand(11004), 0);
    // The map's clicks and the panel's codes come the game flow's way.
    IGameDocument& asTheFlowSeesIt = doc;
    EXPECT_EQ(asTheFlowSeesIt.DispatchNotify(2003, 7, 12345), 1);
    EXPECT_EQ(listening.last->notified, (std::vector<int>{2003, 7}));
    EXPECT_EQ(asTheFlowSeesIt.DispatchMenuCommand(11003), 5);
}

TEST_F(HeadlessFlow, AWonGamePlaysTheEndingAndItsEpilogueThenAsksForTheLogo) {
    // Realm 0 is the player's; realm 1 falls to it, and realm 0 is the only
    // one left.
    fixtures::SmallWorld world;
    CForceData* winner = world.AddForce(0, world.AddPerson(0, CPersonData::kStatusRuler));
    winner->SetPlayerControlled(true);
    CForceData* loser = world.AddForce(1, world.AddPerson(1, CPersonData::kStatusRuler));
    world.AddBuilding(0, winner, -1, 0, 0, 100);
    world.AddBuilding(1, loser, -1, 1, 0, 100);
    loser->DestroyForce(winner, nullptr);
    ASSERT_EQ(FindVictorForce(), winner);
    // The epilogue's pages are timed; sleeping moves this clock on.
    platform::FakeClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);

    SetGameMode(kGameModeNewGame);
    CKeldDoc doc;
    std::vector<int32_t> endingStates;
    for (int guard = 0; guard < 100000; ++guard) {
        doc.StepProcess();
        const auto* ending =
            dynamic_cast<const CEndingProcess*>(doc.GetRootProcess().GetActiveChild());
        if (ending != nullptr) {
            endingStates.push_back(ending->GetState());
        } else if (!endingStates.empty() || log_.size() > 8) {
            break;
        }
        if (!endingStates.empty() && HasPendingGameMode()) {
            break;
        }
    }
    ASSERT_FALSE(endingStates.empty()) << "no ending was made";
    EXPECT_EQ(endingStates.back(), kStateFinish1) << "the ending ran to its end";
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeLogo);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"main map view", "ending view", "movie view",
                                        "movie " + std::to_string(CEndingProcess::kEndingMovie)}))
        << "no opening movie after the play";
}

TEST_F(HeadlessFlow, DocumentIsTheActiveOneWhileItLives) {
    {
        CKeldDoc doc;
        EXPECT_EQ(GetActiveGameDocument(), &doc);
        // A root made without a document, as the quit confirmation makes one.
        struct StackRoot : CProcess {
            void Step() override {}
        } stackRoot;
        EXPECT_EQ(stackRoot.GetDoc(), &doc);
    }
    EXPECT_EQ(GetActiveGameDocument(), nullptr);
}

}  // namespace

namespace {

TEST_F(HeadlessFlow, TheGameDocumentKeepsViewResourcesAndHasNoTiledMaps) {
    CKeldDoc doc;
    CGameDoc& base = doc;
    MapInfoRecord record;
    EXPECT_FALSE(base.GetMapInfo(&record, "Map.bmp", CGameDoc::kFirstPaneId));
    auto* sprite = new CDIB;
    sprite->SetColorRect(4, 4, 0x80FF0000u);
    sprite->AddRef();
    EXPECT_EQ(base.SetBackground(sprite, CGameDoc::kFirstPaneId), 1);
    EXPECT_EQ(base.GetBackground(CGameDoc::kFirstPaneId), sprite);
    EXPECT_NE(base.GetObjectList(CGameDoc::kFirstPaneId), nullptr);
    EXPECT_EQ(static_cast<IGameDocument&>(doc).GetViewById(CGameDoc::kFirstPaneId), nullptr);
}

}  // namespace
