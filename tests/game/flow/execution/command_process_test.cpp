/*
 * Checks the life of a command process: which hooks each mode calls and in what order, how child
 * processes run in between, and what the command answers about its force, places and advice.
 * ScriptedCommand overrides the hooks to write to a log and give set answers; RunCommand puts one
 * under a root Probe, steps the tree until the root has control again and returns the log. The
 * executing officers are shared by all commands and replaced by the newest, so answers about them
 * depend on which command was built last.
 */
#include "game/flow/execution/command_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::LiveCount;
using flowtest::Probe;

// A command whose hooks note their calls and answer as the test says.
class ScriptedCommand : public CCommandProcess {
public:
    // A template, since the base takes a person, a unit or a list. The log is kept by reference
    // and must outlive the command.
    template <class Officers>
    ScriptedCommand(CProcess* parent, Officers officers, int32_t mode,
                    std::vector<std::string>& log)
        : CCommandProcess(parent, 5, officers, mode), log_(log) {}

    void OnRefused() override { log_.push_back("OnRefused"); }
    void Execute() override {
        log_.push_back("Execute");
        LinkWorkChild();
    }
    void OnFinish() override { log_.push_back("OnFinish"); }
    int CanExecute() override {
        log_.push_back("CanExecute");
        return canExecute;
    }
    // Without a stage the null answer lets the command go straight on to its last hooks. With one,
    // the new process has the command as parent, which gets control back from it before
    // OnStageDone.
    CProcess* CreateStageProcess() override {
        log_.push_back("CreateStageProcess");
        if (!withStage) {
            return nullptr;
        }
        auto* stage = new Probe(this, "stage");
        stage->onStep = [this](Probe& p) {
            log_.push_back("stage");
            p.SetNextProcess(p.GetParent(), 0);
        };
        return stage;
    }
    void OnPrepare() override { log_.push_back("OnPrepare"); }
    void OnStageDone() override { log_.push_back("OnStageDone"); }
    void ExecuteDaily() override {
        log_.push_back("ExecuteDaily");
        LinkWorkChild();
    }
    int IsFinished() override {
        log_.push_back("IsFinished");
        // Counts down before it compares: with waitSteps 2 the values are 1, 0 and -1, so the
        // third question is the first to be answered with yes. With 0 the first one is.
        return --waitSteps < 0 ? 1 : 0;
    }
    int GetSuccessValue() override {
        log_.push_back("GetSuccessValue");
        return 40;
    }
    int Advise(int speak) override {
        log_.push_back("Advise " + std::to_string(speak));
        return 3;
    }

    int canExecute = 1;
    bool withStage = false;
    bool withChild = false;
    int waitSteps = 0;

private:
    // The work links a process of its own, as an order's day may.
    void LinkWorkChild() {
        if (!withChild) {
            return;
        }
        auto* child = new Probe(this, "work");
        child->onStep = [this](Probe& p) {
            log_.push_back("work");
            p.SetNextProcess(p.GetParent(), 0);
        };
        SetNextProcess(child, 1);
    }

    std::vector<std::string>& log_;
    LiveCount live_;
};

class CommandProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ruler = world.AddPerson(1, kStatusRuler, 70);
        officer = world.AddPerson(2, kStatusOfficer, 60);
        force = world.AddForce(0, ruler);
        ruler->SetHomeForce(force);
        officer->SetHomeForce(force);
        unit = world.AddUnit(0, force, officer, 3000, 5, 5);
    }
    // Locals of the test body are gone by now, so what is still counted is a process on the heap
    // that its tree did not delete.
    void TearDown() override { EXPECT_EQ(g_live, 0) << "a process outlived its tree"; }

    // Runs the command as the child of a root until it is gone; the hooks
    // it called in order.
    template <class Officers>
    std::vector<std::string> RunCommand(Officers officers, int32_t mode,
                                        void (*setUp)(ScriptedCommand&) = nullptr) {
        // Declared before the root and thus destroyed after it, because a command still in the
        // tree holds a reference to this log.
        std::vector<std::string> log;
        Probe root;
        // The first step links the command, set up beforehand; a second step comes only when
        // control has returned, so steps reaching 2 marks the end.
        root.onStep = [&](Probe& p) {
            if (p.steps == 1) {
                auto* command = new ScriptedCommand(&p, officers, mode, log);
                if (setUp != nullptr) {
                    setUp(*command);
                }
                p.SetNextProcess(command, 1);
            }
        };
        // The limit of 20 turns a command that never hands back into a failed test instead of an
        // endless loop.
        for (int i = 0; i < 20 && root.steps < 2; ++i) {
            root.Run();
        }
        EXPECT_EQ(root.steps, 2) << "the command did not hand back to its parent";
        return log;
    }

    fixtures::SmallWorld world;
    CPersonData* ruler = nullptr;
    CPersonData* officer = nullptr;
    CForceData* force = nullptr;
    CUnitData* unit = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(CommandProcessTest, EachModeRunsItsHooksInOrder) {
    // Issue and daily mode do their work without asking CanExecute, unlike the staged and wait
    // modes below.
    EXPECT_EQ(RunCommand(officer, kCommandModeIssue), Log({"Execute"}));
    EXPECT_EQ(RunCommand(officer, kCommandModeDaily), Log({"ExecuteDaily"}));
    EXPECT_EQ(RunCommand(officer, kCommandModeStaged),
              Log({"CanExecute", "OnPrepare", "CreateStageProcess", "OnStageDone", "OnFinish"}));
    // A failed check ends the staged run without its stages.
    EXPECT_EQ(RunCommand(officer, kCommandModeStaged, [](ScriptedCommand& c) { c.canExecute = 0; }),
              Log({"CanExecute"}));
    // The wait mode asks until the awaited thing has ended.
    EXPECT_EQ(RunCommand(officer, kCommandModeWait, [](ScriptedCommand& c) { c.waitSteps = 2; }),
              Log({"CanExecute", "IsFinished", "IsFinished", "IsFinished"}));
    EXPECT_EQ(RunCommand(officer, kCommandModeWait, [](ScriptedCommand& c) { c.canExecute = 0; }),
              Log({"CanExecute"}));
    // An unknown mode finishes without work.
    EXPECT_EQ(RunCommand(officer, 9), Log());
}

TEST_F(CommandProcessTest, TheMiddleStageRunsAsAChildBeforeTheLastStages) {
    EXPECT_EQ(
        RunCommand(officer, kCommandModeStaged, [](ScriptedCommand& c) { c.withStage = true; }),
        Log({"CanExecute", "OnPrepare", "CreateStageProcess", "stage", "OnStageDone", "OnFinish"}));
}

TEST_F(CommandProcessTest, AProcessLinkedByTheWorkRunsBeforeTheCommandFinishes) {
    // The log shows the child ran, and RunCommand itself checks that control then passed through
    // the command back to the root.
    EXPECT_EQ(
        RunCommand(officer, kCommandModeIssue, [](ScriptedCommand& c) { c.withChild = true; }),
        Log({"Execute", "work"}));
    EXPECT_EQ(
        RunCommand(officer, kCommandModeDaily, [](ScriptedCommand& c) { c.withChild = true; }),
        Log({"ExecuteDaily", "work"}));
}

TEST_F(CommandProcessTest, TheCommandsPlacesAreThoseOfItsFirstOfficer) {
    CChiikiBuildingData* city = world.AddBuilding(0, force, -1, 10, 10, 1000);
    city->Garrison().SetHome(city);
    // The ruler stands in the garrison while the officer leads a unit whose home is the same city;
    // both thus have a home but reach it by different ways.
    city->Garrison().AddOfficer(ruler);
    unit->SetHome(city);
    std::vector<std::string> log;
    {
        // Has to be asked before the next command is built, which replaces the officers these
        // answers are taken from.
        ScriptedCommand inCity(nullptr, ruler, kCommandModeIssue, log);
        EXPECT_EQ(inCity.GetCommandForce(), force);
        EXPECT_EQ(inCity.GetCommandHome(), city);
        EXPECT_EQ(inCity.GetCommandStationedCity(), city);
    }
    // An officer on a mission belongs to the city but is not stationed there.
    unit->SetFlags(CUnitData::kFlagMission, true);
    ScriptedCommand away(nullptr, officer, kCommandModeIssue, log);
    EXPECT_EQ(away.GetCommandForce(), force);
    EXPECT_EQ(away.GetCommandHome(), city);
    EXPECT_EQ(away.GetCommandStationedCity(), nullptr);
    CPersonList none;
    ScriptedCommand nobody(nullptr, static_cast<const CKeldDataList&>(none), kCommandModeIssue,
                           log);
    EXPECT_EQ(nobody.GetCommandForce(), nullptr);
    EXPECT_EQ(nobody.GetCommandHome(), nullptr);
    EXPECT_EQ(nobody.GetCommandStationedCity(), nullptr);
}

TEST_F(CommandProcessTest, ACommandWithoutOfficersIsRefusedWithoutAStep) {
    CPersonList none;
    EXPECT_EQ(RunCommand(static_cast<const CKeldDataList&>(none), kCommandModeIssue),
              Log({"OnRefused"}));
    // A unit's process in the wait mode needs no officers and has no actor.
    std::vector<std::string> log;
    ScriptedCommand waiting(nullptr, unit, kCommandModeWait, log);
    EXPECT_TRUE(ExecutingOfficers().IsEmpty());
    EXPECT_EQ(waiting.GetActor(), nullptr);
    // Starting succeeds with the list of officers empty, which in issue mode leads to the refusal
    // above.
    EXPECT_EQ(waiting.Start(), 1);
}

TEST_F(CommandProcessTest, EveryNewCommandReplacesTheExecutingOfficers) {
    std::vector<std::string> log;
    ScriptedCommand first(nullptr, unit, kCommandModeDaily, log);
    // The unit becomes the actor, and its single officer fills the shared list. The command built
    // from a list below has no actor.
    EXPECT_EQ(first.GetActor(), unit);
    ASSERT_EQ(ExecutingOfficers().GetCount(), 1);
    EXPECT_EQ(first.GetFirstOfficer(), officer);

    CPersonList both;
    both.AddTail(ruler);
    both.AddTail(officer);
    ScriptedCommand second(nullptr, static_cast<const CKeldDataList&>(both), kCommandModeIssue,
                           log);
    EXPECT_EQ(ExecutingOfficers().GetCount(), 2);
    // The first command now reads the second one's officers.
    EXPECT_EQ(first.GetFirstOfficer(), ruler);
    EXPECT_EQ(second.GetActor(), nullptr);
}

TEST_F(CommandProcessTest, QuestionsOfAnUnavailableCommandAreNotPutToIt) {
    std::vector<std::string> log;
    CPersonList none;
    ScriptedCommand command(nullptr, static_cast<const CKeldDataList&>(none), kCommandModeIssue,
                            log);
    // -2 and -1 mean that no answer was given. The log stays empty, so the hooks are not asked
    // while there are no officers.
    EXPECT_EQ(command.GetSuccessValueIfAvailable(), -2);
    EXPECT_EQ(command.GetThresholdIfAvailable(), -2);
    EXPECT_EQ(command.GetAdvice(), -1);
    command.SpeakAdvice();
    EXPECT_EQ(command.GetFirstOfficer(), nullptr);
    EXPECT_EQ(command.GetCommandTopForce(), nullptr);
    EXPECT_EQ(command.GetStrategistThreshold(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandProcessTest, TheStrategistJudgesOnlyWhenTheForceHasOne) {
    std::vector<std::string> log;
    ScriptedCommand command(nullptr, officer, kCommandModeIssue, log);
    EXPECT_EQ(command.GetCommandTopForce(), force);
    EXPECT_EQ(command.GetCommandRuler(), ruler);
    EXPECT_EQ(command.GetCommandForceLeader(), ruler);
    EXPECT_EQ(command.GetSuccessValueIfAvailable(), 40);
    // The success value needs no strategist, but the advice does: without one it is -1 and Advise
    // is not called, as the log shows.
    EXPECT_EQ(command.GetAdvice(), -1);
    command.SpeakAdvice();
    EXPECT_EQ(log, Log({"GetSuccessValue"}));

    CPersonData* strategist = world.AddPerson(3, kStatusOfficer, 50);
    strategist->SetHomeForce(force);
    strategist->SetAbility(2, 95);
    force->SetStrategist(strategist);
    log.clear();
    EXPECT_EQ(command.GetAdvice(), 3);
    command.SpeakAdvice();
    // Both ways lead to the same hook: asking passes 0, speaking passes 1.
    EXPECT_EQ(log, Log({"Advise 0", "Advise 1"}));
    // 60 + (95 - 90) + (95 - 70).
    EXPECT_EQ(command.GetStrategistThreshold(), 90);
}

TEST_F(CommandProcessTest, OrdersOutsideTheUnitOrdersMakeNoProcess) {
    Probe root;
    CUnitOrderExecutor* executor = nullptr;
    struct Executor : CUnitOrderExecutor {
        using CUnitOrderExecutor::CUnitOrderExecutor;
        // Empty, since the executor is only asked to make processes and is not run.
        void Step() override {}
    };
    Executor daily(&root, kCommandModeDaily);
    executor = &daily;
    EXPECT_EQ(executor->CreateCommandProcess(nullptr), nullptr);
    // An order code outside the unit orders gives null just as a missing unit does, so the caller
    // has to be ready for it.
    for (int code : {-1, 20, 53, 70}) {
        unit->SetOrderType(code, false);
        EXPECT_EQ(executor->CreateCommandProcess(unit), nullptr) << code;
    }
}

}  // namespace
