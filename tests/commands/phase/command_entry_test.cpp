// The command entry base: who may give a command, which refusal ids an
// entry turns into text, the garrison test, and the issue of the execution
// process under the command phase.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "commands/phase/command_entry.h"
#include "commands/phase/command_phase.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/two_realms.h"
#include "tests/game/flow/probe.h"

namespace {

using commandstest::NumberedMessages;
using commandstest::PhaseTest;

// An entry whose process is the test's.
class TestEntry : public CCommandEntry {
public:
    // The kind doubles as the command code that picks the refusal filter, and the actor is the
    // force whose right to command is tested.
    TestEntry(CCommandPhase* phase, int32_t kind, CForceData* actor)
        : CCommandEntry(phase, kind, actor) {}
    // Counts the request before looking at make. An entry left without a make answers null, as an
    // order dialog does that ends without a process.
    CProcess* MakeProcess() override {
        ++asked;
        return make ? make(this) : nullptr;
    }

    // Receives the entry itself, so that the process it makes can take the entry as its parent.
    std::function<CProcess*(CProcess*)> make;
    int asked = 0;

private:
    // Lives as long as the entry, so the g_live checks also notice an entry that was not deleted.
    flowtest::LiveCount live_;
};

// A process that its own availability test refuses.
class RefusedProcess : public flowtest::Probe {
public:
    using Probe::Probe;
    // Zero refuses the process after it has been made, which is a later point than an entry that
    // makes none.
    int IsAvailable() override { return 0; }
};

class CommandEntryTest : public ::testing::Test {
protected:
    // Realm A becomes the player's; the tests use realm B as the computer's.
    void SetUp() override { realms.a->SetPlayerControlled(true); }
    // Whatever a test creates must be gone by now, so a process returned to the test has to be
    // owned and deleted by it.
    void TearDown() override { EXPECT_EQ(flowtest::g_live, 0); }

    // Starts from an empty string, so an expected "" means that the process gave no reason.
    std::string Reason(CProcess& process) {
        std::string text;
        process.GetReasonText(text);
        return text;
    }

    fixtures::TwoRealms realms;
    NumberedMessages messages;
    // Refers to messages and therefore stands after it: members are destroyed in reverse order,
    // which ends the registration while the service still exists.
    platform::ScopedService<IMessageEngines> useMessages{messages};
};

// Two grounds are kept apart. A missing force and an empty slot give the invalid-actor text, while
// a valid force that is not the player's own realm gives the other one. A corps under the player's
// realm falls in the second group.
TEST_F(CommandEntryTest, OnlyAValidPlayersForceMayGiveACommand) {
    struct Case {
        std::string name;
        CForceData* actor;
        int available;
        std::string reason;
    };
    const Case cases[] = {
        {"the player's realm", realms.a, 1, ""},
        {"a computer's realm", realms.b, 0, kNotPlayerForceText},
        {"a corps of the player's realm", realms.corps, 0, kNotPlayerForceText},
        {"an empty force slot", GetForceData(30), 0, kInvalidActorText},
        {"no force", nullptr, 0, kInvalidActorText},
    };
    for (const Case& c : cases) {
        TestEntry entry(nullptr, 0, c.actor);
        EXPECT_EQ(entry.CheckAvailable(), c.available) << c.name;
        EXPECT_EQ(Reason(entry), c.reason) << c.name;
    }
}

// An id becomes text when it belongs to the common set or to the set of the entry's own code;
// otherwise the reason stays empty. So 5933 reads "M5933" under code 0 but "" under codes 6 and
// 20.
TEST_F(CommandEntryTest, TheRefusalFilterTurnsTheCommonAndTheCodesOwnIdsIntoText) {
    struct Case {
        int code;
        int32_t id;
        std::string text;
    };
    const Case cases[] = {
        {6, 6036, "M6036"},                                      // the ready id of a purchase
        {6, 5818, "M5818"}, {6, 5929, "M5929"},                  // common
        {6, 5930, "M5930"}, {6, 5819, "M5819"},  {6, 5933, ""},  // code 0's
        {0, 5933, "M5933"}, {15, 5960, "M5960"}, {36, 5987, "M5987"},
        {36, 5986, ""},     {20, 5900, "M5900"},  // a code without an entry keeps the common set
        {20, 5933, ""},     {38, 6046, ""},       // the unit orders filter their own
    };
    for (const Case& c : cases) {
        // A new entry for each row keeps an earlier row's reason from passing for this one's.
        TestEntry entry(nullptr, c.code, realms.a);
        entry.SetRefusalReason(c.id);
        EXPECT_EQ(Reason(entry), c.text) << c.code << " " << c.id;
    }
}

TEST_F(CommandEntryTest, ARefusalGivenAsTextIsKeptByTheEntry) {
    TestEntry entry(nullptr, 15, realms.a);
    // Text with a number already filled in cannot be rebuilt from an id, so the entry has to hand
    // it back unchanged: "M5958 1200".
    entry.SetRefusalReasonText(std::string("M5958 ") + std::to_string(1200));
    EXPECT_EQ(Reason(entry), "M5958 1200");
    // An id given later replaces the text.
    entry.SetRefusalReason(5962);
    EXPECT_EQ(Reason(entry), "M5962");
}

TEST_F(CommandEntryTest, TheGarrisonTestRefusesConfusionThenCombatThenNoIdleOfficer) {
    CPersonData* acted = realms.world.AddPerson(10, kStatusOfficer);
    acted->SetFlags(acted->GetFlags() | CPersonData::kFlagActed);
    // City A gets the officer who has acted and city B the idle one. Both rulers are marked as
    // acted below, so neither can count as idle and spoil the expected list.
    realms.cityA->Garrison().AddOfficer(acted);
    CPersonData* idle = realms.world.AddPerson(11, kStatusOfficer);
    realms.cityB->Garrison().AddOfficer(idle);
    realms.rulerB->SetFlags(realms.rulerB->GetFlags() | CPersonData::kFlagActed);
    realms.rulerA->SetFlags(realms.rulerA->GetFlags() | CPersonData::kFlagActed);
    struct Case {
        std::string name;
        CChiikiBuildingData* building;
        int state;
        bool underAttack;
        int32_t refusal;  // -1: passes
    };
    // The first row has two grounds at once and expects 5929, not 5930, which shows that confusion
    // is tested before the attack.
    const Case cases[] = {
        {"confused and under attack", realms.cityB, kUnitConfused, true, 5929},
        {"under attack", realms.cityB, 0, true, 5930},
        {"everyone has acted", realms.cityA, 0, false, 5900},
        {"an idle officer", realms.cityB, 0, false, -1},
    };
    for (const Case& c : cases) {
        // State and flag are written for every row because city B serves three of them and would
        // otherwise carry its confusion into the next.
        c.building->SetGarrisonState(c.state);
        c.building->Garrison().SetFlags(CUnitData::kFlagUnderAttack, c.underAttack);
        TestEntry entry(nullptr, 5, realms.a);
        CPersonList officers;
        // A pass is told in two ways, by the return value and by a refusal id still at -1.
        EXPECT_EQ(entry.CheckGarrison(c.building, officers), c.refusal == -1) << c.name;
        EXPECT_EQ(entry.GetRefusalMessageId(), c.refusal) << c.name;
        if (c.refusal == -1) {
            // The list comes back with the idle officer alone; the ruler who has acted is not in
            // it.
            EXPECT_EQ(officers.GetCount(), 1) << c.name;
            EXPECT_NE(officers.Contains(idle), 0) << c.name;
        }
    }
}

TEST_F(CommandEntryTest, AnOrderDialogMakesTheProcessOnlyWhenExecuted) {
    // An order dialog that ends with a given result.
    struct Dialog {
        int result;
        int DoModal() { return result; }
    };
    // Result 1 is the one that counts as executed. With 0, 2, 3 and -1 the maker is not called and
    // the process is null.
    for (int result : {1, 0, 2, 3, -1}) {
        Dialog dialog{result};
        int made = 0;
        // Owns the probe, so it is deleted at the end of each round and TearDown finds g_live at
        // zero.
        std::unique_ptr<CProcess> process(
            CCommandEntry::RunOrderDialog(dialog, [&made](Dialog& shown) -> CProcess* {
                ++made;
                return new flowtest::Probe(nullptr, "execution " + std::to_string(shown.result));
            }));
        EXPECT_EQ(process != nullptr, result == 1) << result;
        EXPECT_EQ(made, result == 1 ? 1 : 0) << result;
    }
}

// Under the command phase of the player's turn.
class EntryUnderPhaseTest : public PhaseTest {
protected:
    // Links an entry that makes its process with `make` as the waiting
    // phase's next process, as a menu choice does, and runs until the phase
    // waits again.
    TestEntry* Issue(std::function<CProcess*(CProcess*)> make) {
        StartPhase(force, false);
        auto* entry = new TestEntry(phase, 5, force);
        entry->make = std::move(make);
        phase->SetNextProcess(entry, 1);
        // Set by hand since no menu runs here. A phase still in the waiting state would end the
        // loop below before its first step.
        phase->SetState(CCommandPhase::kStateEntryReturned);
        // Ten rounds bound the run: a phase that never waits again fails the caller's state check
        // instead of hanging the test.
        for (int i = 0; i < 10 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        return entry;
    }
};

TEST_F(EntryUnderPhaseTest, AnAcceptedProcessRunsAndThePhaseTakesTheCommandAsGiven) {
    int ran = 0;
    Issue([&ran](CProcess* entry) {
        auto* process = new flowtest::Probe(entry, "execution");
        process->onStep = [&ran](flowtest::Probe& p) {
            ++ran;
            // Hands control back to the entry after a single step, hence the expected count of 1.
            flowtest::FinishToParent(p);
        };
        return process;
    });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_TRUE(document.modified) << "a command was given";
}

TEST_F(EntryUnderPhaseTest, ARefusedOrMissingProcessGivesNoCommand) {
    for (bool refused : {true, false}) {
        // Cleared for each round, so that the check below speaks of this round's issue alone.
        document.modified = false;
        Issue([refused](CProcess* entry) -> CProcess* {
            // The refused process exists and fails its own IsAvailable; the null one was never
            // made. Both must leave the phase waiting and the document untouched.
            return refused ? new RefusedProcess(entry, "refused") : nullptr;
        });
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting) << refused;
        EXPECT_FALSE(document.modified) << refused;
        EXPECT_EQ(flowtest::g_live, 1) << "only the root is left";
    }
}

TEST_F(EntryUnderPhaseTest, AnEntryOfAForceNoLongerThePlayersNeverRuns) {
    StartPhase(force, false);
    int made = 0;
    // The phase belongs to the player's force but the entry to the other one, so the entry's
    // availability test fails and make is not reached.
    auto* entry = new TestEntry(phase, 5, other);
    entry->make = [&made](CProcess*) -> CProcess* {
        ++made;
        return nullptr;
    };
    phase->SetNextProcess(entry, 1);
    phase->SetState(CCommandPhase::kStateEntryReturned);
    for (int i = 0; i < 10 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
        root->Run();
    }
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_EQ(made, 0) << "no dialog, no process";
    EXPECT_FALSE(document.modified);
    EXPECT_EQ(flowtest::g_live, 1) << "only the root is left";
}

TEST_F(PhaseTest, MenuIdsWithoutAnEntryOrFunctionChangeNothing) {
    StartPhase(force, false);
    // Every call must answer 0 and leave no transition behind, which is why one phase can serve
    // the whole list without a restart.
    for (int id : {10020, 10037, 10040, 10050, 10053, 10070, 9999, 10071, 11011, 11039}) {
        EXPECT_EQ(phase->OnMenuCommand(id), 0) << id;
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting) << id;
        EXPECT_FALSE(phase->HasPendingTransition()) << id;
    }
}

}  // namespace
