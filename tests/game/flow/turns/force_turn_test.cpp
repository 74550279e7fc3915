#include "game/flow/turns/force_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/process/game_mode.h"
#include "game/world/files/save_file.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/recording_messages.h"

namespace {

using fixtures::ScopedEnv;
using fixtures::ScratchFolder;
using fixtures::SmallWorld;
using flowtest::Host;

// Realms 0 (standing 300), 1 (100), 2 (900) and 3 (0), with a corps 4 of
// realm 3; their rulers and the corps' leader are persons 0..4. No force is
// player-controlled; the turn list is empty.
class ForceTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The requested mode outlives a single test, so it is cleared before and after each one; a
        // request left over would otherwise satisfy or spoil a later check for a pending mode.
        SetGameMode(kGameModeNone);
        const int standings[] = {300, 100, 900, 0};
        for (int f = 0; f < 4; ++f) {
            CForceData* realm = world.AddForce(f, world.AddPerson(f, kStatusRuler));
            realm->SetStanding(standings[f]);
        }
        // Having a top force is what makes force 4 a corps: it gets no realm bonus in its turn
        // key, so it plays after the computer realms, and it is not among the realms offered for a
        // take-over.
        CForceData* corps = world.AddForce(4, world.AddPerson(4, kStatusCommander));
        corps->SetTopForce(GetForceData(3));
        GetGameState().currentDay = CGameState::DayOf(200, 3, 11);
    }
    void TearDown() override { SetGameMode(kGameModeNone); }

    static CForceData* Force(int i) { return GetForceData(i); }
    // Fills the saved turn list in the given order. A list that is not empty makes the next run a
    // resumed cycle, which skips the sorting by key, the preparation and the automatic save.
    static void SetTurnList(const std::vector<int>& forces) {
        CKeldDataList list;
        for (int f : forces) {
            list.AddTail(Force(f));
        }
        GetGameState().SetPlayerForces(list);
    }
    // Runs one force turn until control is back with its parent.
    static int RunForceTurn() {
        Host host([](CProcess* parent) { return new CForceTurnProcess(parent); });
        host.RunUntilBack();
        // One return exactly: the process must hand control back once for the whole cycle, not
        // once for each force.
        EXPECT_EQ(host.returns, 1);
        return host.returns;
    }
    // The stand-ins' lines for the forces' turns, in order.
    std::vector<std::string> Turns() const {
        std::vector<std::string> turns;
        for (const std::string& line : standIns.log) {
            // Keeps the two kinds of line that stand for a force's turn and drops others such as
            // "preparation", so that tests can compare the bare playing order.
            if (line.rfind("thinker", 0) == 0 || line.rfind("command phase", 0) == 0) {
                turns.push_back(line);
            }
        }
        return turns;
    }
    bool AutoSaveWritten() const {
        // The slot follows the ten-day turn: elapsed days 20 to 29 all give 2 before the remainder
        // by the slot count picks the file. The check therefore has to be made on the same turn as
        // the save.
        return std::filesystem::exists(AutoSavePath(GetDaysElapsed() / 10 % kAutoSaveSlotCount));
    }

    fixtures::ScratchSaves scratch;
    SmallWorld world{10, 10};
    fixtures::WorldRecorder recorder;
    flowtest::RecordingMessages messages;
    // Declared after the recorder it refers to, so that it is destroyed first and the service
    // never points at a dead object.
    platform::ScopedService<IFlowMessages> useMessages{messages};
    flowtest::MapScreenRecorder screen;
    flowtest::FlowStandIns standIns;
};

TEST_F(ForceTurnTest, KeyPutsPlayersFirstThenRealmsThenTheLowerStanding) {
    Force(0)->SetPlayerControlled(true);
    // The key is 1000 less the standing, not below 0, plus 2000 for a realm and 4000 for a
    // player's force. Force 0 gets 700 + 2000 + 4000 = 6700, force 1 gets 900 + 2000 = 2900, and
    // the corps, with neither bonus, stays at 1000.
    EXPECT_EQ(ForceTurnKey(Force(0)), 6700);
    EXPECT_EQ(ForceTurnKey(Force(1)), 2900);
    EXPECT_EQ(ForceTurnKey(Force(2)), 2100);
    EXPECT_EQ(ForceTurnKey(Force(3)), 3000);
    EXPECT_EQ(ForceTurnKey(Force(4)), 1000);
    Force(2)->SetStanding(1200);
    EXPECT_EQ(ForceTurnKey(Force(2)), 2000) << "the base is never below 0";

    RunForceTurn();
    // The highest key plays first: 6700, 3000, 2900, 2000, 1000. Even a realm whose base has
    // dropped to 0 still comes before the corps.
    EXPECT_EQ(Turns(), (std::vector<std::string>{"command phase 0", "thinker 3", "thinker 1",
                                                 "thinker 2", "thinker 4"}));
    EXPECT_TRUE(GetGameState().GetPlayerForces().empty());
    for (int f = 0; f < 5; ++f) {
        // Bit 2 of the flags marks a force that has ended its turn.
        EXPECT_NE(Force(f)->GetFlags() & 2u, 0u) << "force " << f << " ended its turn";
    }
}

TEST_F(ForceTurnTest, EqualKeysPlayInTableOrder) {
    // Forces 1 and 2 now both have the key 2900. Force 0 follows with 2700, which shows that only
    // the tie is settled by table order.
    Force(2)->SetStanding(100);
    RunForceTurn();
    EXPECT_EQ(Turns(), (std::vector<std::string>{"thinker 3", "thinker 1", "thinker 2", "thinker 0",
                                                 "thinker 4"}));
}

TEST_F(ForceTurnTest, NewCycleSavesPreparesAndPlaysTheSeasonForTheFirstPlayer) {
    struct Case {
        const char* name;
        int player;  // -1 none
        std::string bgm;
    };
    // The tune belongs to the force that heads the turn order. As a player's force, 2 rises to
    // 6100 and leads; without a player, force 3 leads with 3000.
    const Case cases[] = {{"a player force", 2, "bgm " + std::to_string(Force(2)->GetTypedId())},
                          {"no player force", -1, "bgm " + std::to_string(Force(3)->GetTypedId())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int f = 0; f < 5; ++f) {
            Force(f)->SetPlayerControlled(f == c.player);
        }
        // Without this, a save left by the first case could pass for one written by the second.
        std::filesystem::remove_all(scratch.path());
        standIns.log.clear();
        screen.calls.clear();
        RunForceTurn();
        EXPECT_TRUE(AutoSaveWritten());
        ASSERT_FALSE(standIns.log.empty());
        EXPECT_EQ(standIns.log.front(), "preparation");
        EXPECT_EQ(screen.CallsStartingWith("bgm"), std::vector<std::string>{c.bgm});
        EXPECT_EQ(screen.CallsStartingWith("slide show").size(), 1u);
    }
}

TEST_F(ForceTurnTest, RefusedAutoSaveIsReportedAndTheTurnGoesOn) {
    // No free space at all makes the save fail, while the turns themselves need none.
    fixtures::FixedDiskSpace fullDisk(0);
    platform::ScopedService<platform::IDiskSpace> useDisk(fullDisk);
    fixtures::DiagnosticRecorder diagnostics;
    RunForceTurn();
    EXPECT_FALSE(AutoSaveWritten());
    EXPECT_EQ(Turns().size(), 5u);
    const auto turnReports =
        std::count_if(diagnostics.seen.begin(), diagnostics.seen.end(),
                      [](const platform::Diagnostic& d) { return d.category == "turn"; });
    EXPECT_EQ(turnReports, 1);
}

TEST_F(ForceTurnTest, ResumedCyclePlaysOnFromTheSavedHead) {
    Force(1)->SetPlayerControlled(true);
    SetTurnList({1, 2, 4});
    // The unit belongs to force 2, second in the list. Its acted flag must survive the turn of the
    // resumed force 1 and be cleared before force 2 starts, or the unit could not act in its own
    // realm's turn.
    CUnitData* unit = world.AddUnit(0, Force(2), nullptr, 100, 1, 1);
    unit->SetFlags(CUnitData::kFlagActed, true);
    std::vector<bool> actedAtTurn;
    // Samples the flag at each force's step, because after the run only the final state could be
    // seen.
    standIns.onStep = [&](const std::string&) {
        actedAtTurn.push_back((unit->GetFlags() & CUnitData::kFlagActed) != 0);
    };
    RunForceTurn();
    EXPECT_EQ(actedAtTurn, (std::vector<bool>{true, false, false}))
        << "the saved flags hold for the resumed force's turn only";
    EXPECT_EQ(Turns(),
              (std::vector<std::string>{"command phase 1 resumed", "thinker 2", "thinker 4"}));
    EXPECT_EQ(standIns.log.front(), "command phase 1 resumed") << "no preparation";
    EXPECT_FALSE(AutoSaveWritten());
    EXPECT_TRUE(screen.CallsStartingWith("slide show").empty());
}

TEST_F(ForceTurnTest, InvalidForcesInTheTurnListAreTakenOffAndTheRestPlay) {
    struct Case {
        const char* name;
        std::vector<int> list;
        std::vector<std::string> turns;
    };
    // Force 5 and 6 are empty slots: no valid force.
    const Case cases[] = {
        {"at the head", {5, 1, 2}, {"thinker 1", "thinker 2"}},
        {"behind the head", {1, 5, 6, 2}, {"thinker 1", "thinker 2"}},
        {"at the end", {1, 2, 5}, {"thinker 1", "thinker 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTurnList(c.list);
        standIns.log.clear();
        RunForceTurn();
        EXPECT_EQ(Turns(), c.turns);
        EXPECT_TRUE(GetGameState().GetPlayerForces().empty());
        // An invalid entry, even at the head, must not be taken for a world without forces, which
        // would request the startup scene.
        EXPECT_FALSE(HasPendingGameMode());
    }
}

TEST_F(ForceTurnTest, ForceThatDiesOutInItsOwnTurnIsTakenOffWithoutAMark) {
    standIns.onStep = [](const std::string& line) {
        if (line == "thinker 1") {
            // Empties the slot in the middle of the force's own turn, so the process comes back to
            // a force that is no longer valid. The order of the others stays as sorted at the
            // start: 3, 0, 2, 4 with the keys 3000, 2700, 2100 and 1000.
            Force(1)->Clear();
        }
    };
    RunForceTurn();
    EXPECT_EQ(Turns(), (std::vector<std::string>{"thinker 3", "thinker 1", "thinker 0", "thinker 2",
                                                 "thinker 4"}));
    EXPECT_EQ(Force(1)->GetFlags() & 2u, 0u) << "the empty slot is left as it was";
    EXPECT_TRUE(GetGameState().GetPlayerForces().empty());
}

TEST_F(ForceTurnTest, WorldWithoutForcesLeadsBackToTheStartupScene) {
    for (int f = 0; f < 5; ++f) {
        Force(f)->Clear();
    }
    RunForceTurn();
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeStartupReentered);
    // The missing forces are noticed before anything else runs, so not even the preparation is
    // logged.
    EXPECT_TRUE(standIns.log.empty());
}

TEST_F(ForceTurnTest, TakenOverComputerCycleOffersTheShownRealms) {
    Force(1)->SetInfoHidden(true);
    screen.interruptRequested = true;
    screen.takeOverRequested = true;
    // The answer holds row numbers, not force numbers. Rows 2, 0 and 1 of the offered list 2, 0, 3
    // are the forces 3, 2 and 0.
    recorder.forceLists = {{kDialogConfirmed, {2, 0, 1}}};  // of realms 2, 0, 3 by standing
    RunForceTurn();
    const std::vector<fixtures::WorldCall> offers = recorder.CallsOf("RunForceListDlg");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].id, 7971u);
    EXPECT_EQ(offers[0].records, (std::vector<const CGameData*>{Force(2), Force(0), Force(3)}));
    EXPECT_EQ(offers[0].values, (std::vector<int>{3, kListMultipleChoice}))
        << "at most as many picks as candidates, several rows";
    // The picks in the dialog's order become players 0, 1 and 2.
    const int picked[] = {3, 2, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Force(picked[i])->IsPlayerControlled(), 1);
        EXPECT_EQ(Force(picked[i])->GetPlayerNumber(), i);
        EXPECT_EQ(Force(picked[i])->IsInfoHidden(), 0);
    }
    EXPECT_EQ(Force(1)->IsPlayerControlled(), 0);
    // Player numbers do not set the playing order. The keys are worked out with the new player
    // bonus: 7000 for force 3, 6700 for force 0 and 6100 for force 2, then 2900 and 1000 for the
    // computer forces.
    EXPECT_EQ(Turns(), (std::vector<std::string>{"command phase 3", "command phase 0",
                                                 "command phase 2", "thinker 1", "thinker 4"}));
    EXPECT_EQ(screen.CallsStartingWith("arm"), std::vector<std::string>{"arm 0"})
        << "a cycle with player forces is not armed";
}

TEST_F(ForceTurnTest, StopRequestDuringAComputerCycleIsHonouredAtTheNextCycle) {
    standIns.onStep = [this](const std::string& line) {
        if (line == "thinker 1") {
            // Raised while the third force of five is not yet the last to play, so the rest of the
            // cycle shows that nobody reacts early.
            screen.interruptRequested = true;
            screen.takeOverRequested = true;
        }
    };
    RunForceTurn();
    EXPECT_EQ(Turns().size(), 5u) << "the cycle plays on without a pause";
    EXPECT_TRUE(recorder.calls.empty());
    standIns.onStep = nullptr;
    RunForceTurn();
    // No answer is scripted, so the offer counts as cancelled; only its appearance matters here.
    EXPECT_EQ(recorder.CallsOf("RunForceListDlg").size(), 1u);
}

// A request to stop watching without the take-over offers no forces: the
// question comes at once, and "no" watches on.
TEST_F(ForceTurnTest, EndRequestAsksWhetherToLeaveWithoutAnOffer) {
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave);
        screen.interruptRequested = true;
        screen.calls.clear();
        standIns.log.clear();
        recorder.calls.clear();
        recorder.yesNo = {leave};
        RunForceTurn();
        EXPECT_EQ(recorder.Ids(), std::vector<uint32_t>{8197});
        if (leave) {
            // Taking the request also clears it, which the second pass relies on when it expects
            // no pending mode.
            EXPECT_EQ(TakeRequestedGameMode(), kGameModeStartupReentered);
            EXPECT_TRUE(Turns().empty());
        } else {
            EXPECT_FALSE(HasPendingGameMode());
            EXPECT_EQ(Turns().size(), 5u) << "the computer plays the cycle";
            // The panel is disarmed first and armed again only once it is settled that the
            // computer plays the cycle.
            EXPECT_EQ(screen.CallsStartingWith("arm"),
                      (std::vector<std::string>{"arm 0", "arm 1"}));
        }
    }
}

TEST_F(ForceTurnTest, CancelledOfferAsksWhetherToLeave) {
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave);
        screen.interruptRequested = true;
        screen.takeOverRequested = true;
        screen.calls.clear();
        standIns.log.clear();
        recorder.calls.clear();
        recorder.yesNo = {leave};
        RunForceTurn();
        // With no scripted list answer the dialog comes back cancelled, and the question whether
        // to leave follows it.
        EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{7971, 8197})) << "the offer, cancelled";
        if (leave) {
            EXPECT_EQ(TakeRequestedGameMode(), kGameModeStartupReentered);
            EXPECT_TRUE(Turns().empty());
            EXPECT_EQ(screen.CallsStartingWith("arm"), std::vector<std::string>{"arm 0"});
        } else {
            EXPECT_FALSE(HasPendingGameMode());
            EXPECT_EQ(Turns().size(), 5u);
            EXPECT_EQ(screen.CallsStartingWith("arm"),
                      (std::vector<std::string>{"arm 0", "arm 1"}));
        }
    }
}

TEST_F(ForceTurnTest, ComputerCycleIsArmedAndOffersNothingWithoutARequest) {
    RunForceTurn();
    EXPECT_EQ(screen.CallsStartingWith("arm"), (std::vector<std::string>{"arm 0", "arm 1"}));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(Turns().size(), 5u);
    messages.mainMap = false;
    screen.calls.clear();
    RunForceTurn();
    EXPECT_TRUE(screen.CallsStartingWith("arm").empty()) << "no main map, no panel";
}

TEST_F(ForceTurnTest, CommandPhaseStartsOnlyForAValidPlayerControlledForce) {
    // The smallest concrete command phase: it fills in the two overrides so that an object can be
    // made, and leaves IsAvailable as inherited.
    struct Phase : CPlayerTurnProcess {
        using CPlayerTurnProcess::CPlayerTurnProcess;
        void Step() override {}
        CProcess* CreateById(int32_t) override { return nullptr; }
    };
    Force(1)->SetPlayerControlled(true);
    CForceData* corps = Force(4);
    // The corps' realm is made a player's, but the corps itself is not flagged. Availability must
    // go by the force's own flag, not by its top force.
    corps->GetTopForce()->SetPlayerControlled(true);
    EXPECT_EQ(Phase(nullptr, Force(1), false).IsAvailable(), 1);
    EXPECT_EQ(Phase(nullptr, Force(2), false).IsAvailable(), 0) << "a computer force";
    EXPECT_EQ(Phase(nullptr, corps, false).IsAvailable(), 0) << "a corps of a player's realm";
    EXPECT_EQ(Phase(nullptr, GetForceData(7), false).IsAvailable(), 0) << "an empty slot";
}

// Without the neighbouring subsystems nothing is linked for a force: each
// ends its turn at the force turn's next step, and the cycle ends.
TEST(ForceTurnAlone, EveryForceEndsItsTurnWithoutThinkerOrCommandPhase) {
    ScratchFolder scratch;
    // Points the documents folder at the scratch folder, since a new cycle writes an automatic
    // save.
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    SmallWorld world(4, 4);
    // One player force and one computer force, so that both the missing command phase and the
    // missing thinker are met.
    world.AddForce(0, world.AddPerson(0, kStatusRuler))->SetPlayerControlled(true);
    world.AddForce(1, world.AddPerson(1, kStatusRuler));
    Host host([](CProcess* parent) { return new CForceTurnProcess(parent); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    EXPECT_TRUE(GetGameState().GetPlayerForces().empty());
    EXPECT_NE(GetForceData(0)->GetFlags() & 2u, 0u);
    EXPECT_NE(GetForceData(1)->GetFlags() & 2u, 0u);
}

}  // namespace
