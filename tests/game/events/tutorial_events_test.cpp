// The tutorial events: their steps, hints and closings as the tutorial
// source plays them, and the reward of the last tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/events/tutorial_event.h"
#include "game/events/tutorial_hints.h"
#include "game/flow/process/event_sources.h"
#include "game/flow/process/game_mode.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/city_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/disk_space.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/events/event_scene.h"
#include "tests/game/world/saving_options.h"

namespace {

using Lines = std::vector<std::string>;

// Start builds the world of a tutorial, Play runs the source once, and Script turns what the
// scene's recorder heard into short strings that a test can compare. Progress lives in
// eventCounter and flagWordB of the global game state, so a test can jump to a step, or repeat
// one, by writing those two before Play.
class TutorialEvents : public ::testing::Test {
protected:
    // A closing tutorial leaves a game mode request that is held outside the scene. Taking it here
    // keeps it from reaching the next test.
    ~TutorialEvents() override { TakeRequestedGameMode(); }

    // Tutorials 0 to 4: p36 rules a force holding city 28, and p39, p1 and p2
    // serve him.
    void Start(int tutorial, int step = 0) {
        GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
        GetScenarioInfo().scenarioNumber = tutorial;
        p36 = scene().Person(36, CPersonData::kStatusRuler);
        // The force has to exist before the city is placed and the helpers join, as both calls
        // take it.
        force = scene().Force(1, p36);
        city = static_cast<CCityData*>(scene().Place(28, force, 10, 10));
        for (int key : {39, 1, 2}) {
            helpers.push_back(scene().Person(key));
            scene().Serve(helpers.back(), force);
        }
        GetGameState().tutorialForce = force;
        // The step is written straight into the counter, so earlier steps are never played.
        // flagWordB is left alone: unless the test sets kTutorialInstructed itself, the step has
        // still to give its instruction.
        GetGameState().eventCounter = step;
    }

    // One run of the tutorial source.
    void Play() {
        // Each run makes a new source object, so whatever one run must remember for the next has
        // to be kept outside it.
        scene().Run([](CProcess* parent) { return new CTutorialEventSource(parent); });
    }

    // Each text as "<id>" (narration), "<id> by <key>" (spoken) or
    // "ask <id>"; anything else as its op.
    Lines Script() const {
        Lines lines;
        for (const fixtures::WorldCall& call : scene().recorder.calls) {
            if (call.op == "ShowNarration") {
                lines.push_back(std::to_string(call.id));
            } else if (call.op == "ShowPersonMessage") {
                // The speaker is the first subject of the call. A null speaker is written as
                // "nobody" instead of being dereferenced, and at() throws if the call recorded no
                // subject at all.
                const auto* speaker = static_cast<const CPersonData*>(call.subjects.at(0));
                lines.push_back(std::to_string(call.id) + " by " +
                                (speaker ? std::to_string(speaker->GetKey()) : "nobody"));
            } else if (call.op == "AskYesNo") {
                lines.push_back("ask " + std::to_string(call.id));
            } else {
                // Keeping the op's name makes an unexpected call show up as an extra line, so an
                // exact comparison fails on it.
                lines.push_back(call.op);
            }
        }
        return lines;
    }

    static bool FlagB(uint16_t bit) { return (GetGameState().flagWordB & bit) != 0; }
    // Only the recorded calls go. Answers already placed in yesNo stay, which is why tests may set
    // them before calling this.
    void Forget() { scene().recorder.calls.clear(); }

    eventtest::EventScene& scene() { return *scene_; }
    const eventtest::EventScene& scene() const { return *scene_; }

    // Optional so that a test can drop the scene and build a fresh one for each case. Afterwards
    // p36, force and city still refer to the old scene until Start sets them again.
    std::optional<eventtest::EventScene> scene_{std::in_place};
    CPersonData* p36 = nullptr;
    CForceData* force = nullptr;
    CCityData* city = nullptr;
    std::vector<CPersonData*> helpers;
    world_test::SavingOptions options;
    // Must be declared after options, which it refers to: members are built in this order and
    // destroyed in reverse, so the service ends before its object does.
    platform::ScopedService<IGameOptions> useOptions{options};
};

TEST_F(TutorialEvents, NoTutorialPlaysOutsideItsOwnGame) {
    Start(1);
    // The scenario number stays 1 throughout, so the kind alone has to keep the tutorial silent.
    for (int kind : {0, 1}) {
        GetScenarioInfo().scenarioKind = kind;
        Play();
    }
    // Nothing is forgotten between the two runs, so this one check covers both kinds.
    EXPECT_TRUE(Script().empty());

    // Tutorial 1's game plays its event alone, which begins with its
    // instruction and waits.
    GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
    Play();
    EXPECT_EQ(Script(),
              (Lines{"9618", "9613", "9158", "9161 by 36", "9162 by 39", "9163 by 36", "9160"}));
    EXPECT_TRUE(FlagB(kTutorialInstructed));
    // The instruction has been given, but the step is not finished: the bit is set while the
    // counter stays at 0.
    EXPECT_EQ(GetGameState().eventCounter, 0);
}

TEST_F(TutorialEvents, CityValueHintsOfTutorial1) {
    struct Case {
        int value;
        Lines script;
        int counter;
    };
    // The cases pin the edges: 482 still gets the mild hint, 481 gets the question 9153, and 500
    // meets the goal. Text 9169 follows the question because the answer is yes.
    const Case cases[] = {
        {490, {"9176 by 39", "9177 by 1"}, 1},
        {482, {"9176 by 39", "9177 by 1"}, 1},
        {481, {"9178 by 39", "ask 9153", "9169"}, 1},
        // Reached: praise, then the next step's instruction in the same run.
        {500, {"9522", "9172 by 36", "9173 by 39", "9179", "9184 by 36", "9185 by 39", "9181"}, 2},
    };
    Start(1, 1);
    for (const Case& c : cases) {
        // Set again for each case, because reaching 500 moves the counter on to 2. With the
        // instructed bit set as well, the step goes straight to judging the value.
        GetGameState().eventCounter = 1;
        GetGameState().flagWordB = kTutorialInstructed;
        city->SetPublicOrder(c.value);
        // Only the case of 481 asks. Assigning the list replaces an answer that an earlier case
        // left unused.
        scene().recorder.yesNo = {true};
        Forget();
        Play();
        EXPECT_EQ(Script(), c.script) << c.value;
        EXPECT_EQ(GetGameState().eventCounter, c.counter) << c.value;
    }
}

TEST_F(TutorialEvents, TradeAndFarmingHintsOfTutorial1) {
    struct Case {
        int commerce;
        int farming;
        Lines script;
    };
    // The question needs both values to be low. 182/0 is spared by commerce alone and 181/176 by
    // farming alone, while 181/175 falls below both limits. When just one value misses 200, the
    // hint names that one.
    const Case cases[] = {
        {199, 200, {"9188 by 39", "9189 by 36", "9182"}},
        {200, 199, {"9190 by 39", "9191 by 36", "9183"}},
        {182, 0, {"9192 by 39"}},
        {181, 176, {"9192 by 39"}},
        {181, 175, {"9193 by 39", "ask 9153"}},
        {200,
         200,
         {"9523", "9186 by 36", "9187 by 39", "9206", "9210 by 36", "9211 by 39", "9208"}},
    };
    Start(1, 2);
    for (const Case& c : cases) {
        GetGameState().eventCounter = 2;
        GetGameState().flagWordB = kTutorialInstructed;
        city->SetCommerce(c.commerce);
        city->SetFarming(c.farming);
        // The answer is no here, so nothing follows the question, unlike in the test of the city
        // value above.
        scene().recorder.yesNo = {false};
        Forget();
        Play();
        EXPECT_EQ(Script(), c.script) << c.commerce << "/" << c.farming;
    }
}

TEST_F(TutorialEvents, RelationHintsOfTutorial2) {
    Start(2, 3);
    CPersonData* p74 = scene().Person(74, CPersonData::kStatusRuler);
    CForceData* neighbour = scene().Force(2, p74);
    // The tutorial changed the message speed; its end reads the options again.
    options.saved[static_cast<size_t>(GameOption::kMessageSpeed)] = 1;
    // The current value has to differ from the saved 1. Otherwise the last check would pass even
    // if the options were never read again.
    options.Put(GameOption::kMessageSpeed, 2);
    struct Case {
        int relation;
        Lines script;
    };
    // The question belongs to 78 alone among these values: 77 and 79, one on either side, both get
    // the plain hint. 80 meets the goal and ends the tutorial.
    const Case cases[] = {
        {77, {"9394 by 39"}},
        {78, {"9395 by 39", "ask 9153"}},
        {79, {"9394 by 39"}},
        {80, {"9527", "9392 by 36", "9393 by 39", "9386", "9623 by 1"}},
    };
    for (const Case& c : cases) {
        // The counter is not reset in this loop, so the cases below the goal must leave it at 3
        // and the case that reaches 80 has to come last.
        GetGameState().flagWordB = kTutorialInstructed;
        neighbour->SetRelationBoth(force, c.relation);
        scene().recorder.yesNo = {false};
        Forget();
        Play();
        EXPECT_EQ(Script(), c.script) << c.relation;
    }
    EXPECT_TRUE(FlagB(kTutorialOver));
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeStartupReentered);
    EXPECT_EQ(options.Get(GameOption::kMessageSpeed), 1);
}

TEST_F(TutorialEvents, TrainingAlreadyFullMovesTutorial2OnWithoutInstruction) {
    Start(2, 1);
    // Both goals are met before the first run, and the instructed bit is not set. The source
    // therefore passes steps 1 and 2 without a word, and the texts expected below are those of
    // step 3 alone.
    city->Garrison().SetMorale(100);
    city->SetDurability(500);
    Play();
    // Training and walls are both done: straight on to the relations step.
    EXPECT_EQ(Script(), (Lines{"9387", "9390 by 1", "9391 by 39", "9389"}));
    EXPECT_EQ(GetGameState().eventCounter, 3);
}

// Whatever ends a tutorial early, it closes as a failure and the game goes
// back to the start-up scene().
TEST_F(TutorialEvents, AbortedTutorialsCloseAsFailures) {
    struct Case {
        int tutorial;
        int step;
        Lines script;
    };
    // Tutorial 0 has its own abort line, 9520, and the others share 9519. All of them close with
    // 9157, the failure text.
    const Case cases[] = {
        {0, 2, {"9520 by 36", "9157"}}, {1, 2, {"9519 by 36", "9157"}},
        {2, 1, {"9519 by 36", "9157"}}, {3, 2, {"9519 by 36", "9157"}},
        {4, 1, {"9519 by 36", "9157"}},
    };
    for (const Case& c : cases) {
        // A new world for each case, since the case before it has taken a helper out of the
        // ruler's service.
        scene_.reset();
        scene_.emplace();
        Start(c.tutorial, c.step);
        // Tutorial 4 also needs its enemy.
        scene().Force(2, scene().Person(74, CPersonData::kStatusRuler));
        // p39 leaves (and with tutorial 0, whose script does not need him,
        // p1 leaves).
        helpers[c.tutorial == 0 ? 1 : 0]->SetStatus(CPersonData::kStatusFree, nullptr);
        // Cleared after the set-up, so that Script holds only what Play records.
        Forget();
        Play();
        EXPECT_EQ(Script(), c.script) << c.tutorial;
        EXPECT_TRUE(FlagB(kTutorialOver)) << c.tutorial;
        // Taking the request checks it and also empties it, so the next case can only see a
        // request of its own.
        EXPECT_EQ(TakeRequestedGameMode(), kGameModeStartupReentered) << c.tutorial;
        // Start writes the counter but not flagWordB, so the bit that marks the tutorial as over
        // is cleared by hand.
        GetGameState().flagWordB = 0;
    }
}

TEST_F(TutorialEvents, Tutorial3MovesOnAtTheSecondVisitWithoutAnArmy) {
    Start(3);
    GetGameState().flagWordB = kTutorialInstructed;
    scene().recorder.yesNo = {false};
    Play();
    EXPECT_EQ(Script(), (Lines{"9237 by 39", "ask 9153"}));
    EXPECT_EQ(GetGameState().eventCounter, 0);

    Forget();
    // Nothing in the world has changed since the first run. The step gives way only because it has
    // been visited before, and this single run then carries the counter from 0 past step 1 to 2.
    Play();
    // Step 1 finds no attacker and moves on to bringing the armies home.
    EXPECT_EQ(Script(), (Lines{"9238 by 39", "9629", "9239 by 36", "9240 by 39", "9245",
                               "9248 by 36", "9249 by 39", "9247"}));
    EXPECT_EQ(GetGameState().eventCounter, 2);
}

// Step 3 of tutorial 3: an invader (p24's unit, attacking) against city 28.
TEST_F(TutorialEvents, Tutorial3HoldsTheCityOrLosesIt) {
    struct Case {
        int step;
        bool attacking;
        bool lost;
        Lines script;
    };
    const Case cases[] = {
        // A strong invader before a weak garrison.
        {3, true, false, {"9264 by 36", "9265 by 39"}},
        // Losing the city at this step fails the tutorial...
        {3, true, true, {"9157"}},
        // ...and at another step aborts it, silently.
        {2, false, true, {"9157"}},
        // Repelled: praise, then the captives' step finds none and ends.
        {3, false, false, {"9631", "9260 by 36", "9261 by 39", "9280", "9624 by 24"}},
    };
    for (const Case& c : cases) {
        scene_.reset();
        scene_.emplace();
        Start(3, c.step);
        // The key matters: this ruler speaks the closing line "9624 by 24" when his attack is
        // repelled.
        CPersonData* p24 = scene().Person(24, CPersonData::kStatusRuler);
        CForceData* enemy = scene().Force(2, p24);
        CUnitData* invader = scene().world.AddUnit(300, enemy, p24, 6000, 5, 5);
        // The invader stays on the map in every case. Only its order decides whether the city
        // counts as under attack: 38 when attacking, 0 when not.
        invader->SetOrderType(c.attacking ? 38 : 0, false);
        if (c.lost) {
            city->ChangeGarrisonForce(enemy, false);
        }
        GetGameState().flagWordB = kTutorialInstructed;
        Forget();
        Play();
        EXPECT_EQ(Script(), c.script) << c.step << c.attacking << c.lost;
        // The first case alone goes on, with the city held and the attack still running. The two
        // losses and the repelled attack all end the tutorial.
        EXPECT_EQ(FlagB(kTutorialOver), c.lost || !c.attacking) << c.step << c.lost;
        // The value is not checked here; it is taken so that it is not still pending in the next
        // case.
        TakeRequestedGameMode();
    }
}

TEST_F(TutorialEvents, Tutorial4CountsOnlyFinishedSitesOfThePlayer) {
    Start(4);
    scene().Force(2, scene().Person(74, CPersonData::kStatusRuler));
    CForceData* other = GetForceData(2);
    // The site stands from the start but belongs to the enemy, so the first run treats the goal as
    // unmet and asks.
    CChiikiBuildingData* site = scene().Place(136, other, 20, 20);
    GetGameState().flagWordB = kTutorialInstructed;
    scene().recorder.yesNo = {false};
    Play();
    EXPECT_EQ(Script(), (Lines{"9405 by 39", "ask 9153"}));

    // The owner is the only thing that changes between the two runs, so the praise can only come
    // from that.
    site->ChangeGarrisonForce(force, false);
    Forget();
    Play();
    // Stops the test before Script()[0] could read from an empty list. The lines after the praise
    // belong to the next step and are not compared.
    ASSERT_GE(Script().size(), 2u);
    EXPECT_EQ(Script()[0], "9539");
    EXPECT_EQ(GetGameState().eventCounter, 1);
}

// Step 3 of tutorial 4: taking city 27 before the deadline.
TEST_F(TutorialEvents, Tutorial4TakesCity27OrRunsOutOfTime) {
    struct Case {
        bool ownAttack;
        bool otherAttack;
        bool late;
        int durability;
        Lines script;
    };
    // 151 and 150 lie on either side of the limit at which the hint about the city's durability
    // changes. With both forces attacking at 50, a third hint is given instead.
    const Case cases[] = {
        {true, false, false, 151, {"9428 by 39", "9419"}},
        {true, false, false, 150, {"9429 by 39"}},
        {true, true, false, 50, {"9431 by 39"}},
        // Only another force attacks: the tutorial fails.
        {false, true, false, 300, {"9157"}},
        // The deadline passes while the player attacks: a success all the same.
        {true, false, true, 300, {"9156"}},
    };
    for (const Case& c : cases) {
        scene_.reset();
        scene_.emplace();
        Start(4, 3);
        CForceData* enemy = scene().Force(2, scene().Person(74, CPersonData::kStatusRuler));
        CChiikiBuildingData* target = scene().Place(27, enemy, 15, 15);
        target->SetDurability(c.durability);
        // Both units are present in every case and only their orders differ, so the outcome
        // depends on who attacks and not on who is there.
        CUnitData* own = scene().world.AddUnit(300, force, nullptr, 5000, 14, 14);
        own->SetOrderType(c.ownAttack ? 38 : 0, false);
        CUnitData* other = scene().world.AddUnit(301, enemy, nullptr, 5000, 16, 16);
        other->SetOrderType(c.otherAttack ? 38 : 0, false);
        if (c.late) {
            // The last three numbers are today's date, here the first of July 207, which lies past
            // the deadline. The other cases keep the dates they started with.
            eventtest::EventScene::SetDates(200, 1, 1, 207, 7, 1);
        }
        GetGameState().flagWordB = kTutorialInstructed;
        Forget();
        Play();
        EXPECT_EQ(Script(), c.script) << c.durability << c.otherAttack << c.late;
        TakeRequestedGameMode();
    }
}

// Sets up its own world in place of Start, with p60 as ruler and p43 as adviser. p36 and city
// therefore stay null and helpers stays empty, so tests built on this class must not use them.
class Tutorial5 : public TutorialEvents {
protected:
    Tutorial5() {
        GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
        GetScenarioInfo().scenarioNumber = 5;
        p60 = scene().Person(60, CPersonData::kStatusRuler);
        force = scene().Force(1, p60);
        p43 = scene().Person(43);
        scene().Serve(p43, force);
        scene().Force(11, scene().Person(61, CPersonData::kStatusRuler));
        GetGameState().tutorialForce = force;
        Today(198, 6);
        // Empties the table of registered officers, so that the counts in these tests begin at
        // zero. The members below are built before this body runs, so the documents folder already
        // points to the scratch folder.
        ResetTourokuPersons();
    }

    static void Today(int year, int month) {
        // The start stays at 198-01-01 and only the current date moves, to the first day of the
        // month: Today(199, 6) gives 199-06-01.
        eventtest::EventScene::SetDates(198, 1, 1, year, month, 1);
    }

    // City 11 falls to the player.
    void Win() {
        // Only prepares the victory. The source notices it at the next Play.
        GetCityData(11)->ChangeGarrisonForce(force, false);
        GetGameState().eventCounter = 4;
    }

    static std::filesystem::path OfficerFile() { return GetTPrsnFilePath("D_TPrsn.QV"); }

    CPersonData* p60 = nullptr;
    CPersonData* p43 = nullptr;
    // Has to come before documents_, which takes its path. Because destruction runs in reverse,
    // the redirection ends before the folder goes.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    // 1u << 30 is 1,073,741,824 bytes, enough room for the officer file. A test that needs a
    // failing save lowers it.
    fixtures::FixedDiskSpace disk_{1u << 30};
    platform::ScopedService<platform::IDiskSpace> useDisk_{disk_};
};

TEST_F(Tutorial5, ExtensionIsAskedOnce) {
    GetGameState().eventCounter = 2;
    GetGameState().flagWordB = kTutorialInstructed;
    Today(198, 12);
    scene().recorder.yesNo = {false};
    Play();
    EXPECT_EQ(Script(), (Lines{"ask 9516", "9156"}));
    EXPECT_TRUE(FlagB(kTutorialOver));
    TakeRequestedGameMode();

    // Yes moves the deadline to 199-06-01 and the tutorial goes on.
    GetGameState().flagWordB = kTutorialInstructed;
    // The over bit from the first answer is gone, because flagWordB was assigned and not added to.
    // The same December date can therefore be played again with the other answer.
    scene().recorder.yesNo = {true};
    Forget();
    Play();
    EXPECT_EQ(Script().front(), "ask 9516");
    EXPECT_FALSE(FlagB(kTutorialOver));
    EXPECT_TRUE(FlagB(kTutorialExtended));
    EXPECT_EQ(GetGameState().eventCounter, 3);
    // This holds only because the request of the first closing was taken above. A tutorial that
    // goes on must make none.
    EXPECT_FALSE(HasPendingGameMode());

    // Both months lie before the new deadline. kTutorialExtended stays set through these runs, and
    // that is what keeps the question from coming back in June.
    for (int month : {3, 5}) {
        Today(199, month);
        Forget();
        Play();
        EXPECT_FALSE(FlagB(kTutorialOver)) << month;
    }
    // At the new deadline the tutorial closes without asking again.
    Today(199, 6);
    Forget();
    Play();
    EXPECT_EQ(Script(), (Lines{"9156"}));
}

TEST_F(Tutorial5, MissingAdviserAbortsOnceAndCloses) {
    p43->SetStatus(CPersonData::kStatusFree, nullptr);
    Play();
    // The ruler speaks the abort line himself, as the adviser who would otherwise talk is the one
    // missing.
    EXPECT_EQ(Script(), (Lines{"9518 by 60", "9157"}));
    EXPECT_TRUE(FlagB(kTutorialOver));
}

TEST_F(Tutorial5, VictoryRegistersTheTwoOfficersOnce) {
    scene().Person(664);
    scene().Person(665);
    scene().Person(4);
    Win();
    // Victory comes first even when the adviser has gone.
    p43->SetStatus(CPersonData::kStatusFree, nullptr);
    Play();
    EXPECT_EQ(Script(), (Lines{"9442", "9517"}));
    EXPECT_TRUE(FlagB(kTutorialOver));
    EXPECT_TRUE(IsTourokuKeyInUse(664));
    EXPECT_TRUE(IsTourokuKeyInUse(665));
    // Exactly the two officers are entered, and since the table was empty, 664 is expected in
    // entry 0 with the first index for registered persons.
    EXPECT_EQ(CountUsedTourokuPersons(), 2);
    const CTourokuPersonData* first = GetTourokuPersonData(0);
    EXPECT_EQ(first->GetStatus(), CPersonData::kStatusWaiting);
    CPersonData* record = first->GetPersonRecord();
    EXPECT_EQ(record->GetKey(), 664);
    EXPECT_EQ(record->GetIndex(), kFirstRegisteredPerson);
    EXPECT_EQ(record->GetStatus(), CPersonData::kStatusWaiting);

    // Saved: the file holds them, and a second victory gives nothing more.
    ResetTourokuPersons();
    // The table was emptied just before, so the two officers counted next can only have come from
    // the file.
    ASSERT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kLoaded);
    EXPECT_EQ(CountUsedTourokuPersons(), 2);
    // Clears the over bit so that the victory plays a second time. A reward given again would
    // raise the count or add 9517 to the script.
    GetGameState().flagWordB = 0;
    Forget();
    Play();
    EXPECT_EQ(Script(), (Lines{"9442"}));
    EXPECT_EQ(CountUsedTourokuPersons(), 2);
}

TEST_F(Tutorial5, ARewardThatCannotBeSavedIsReported) {
    scene().Person(664);
    scene().Person(665);
    Win();
    // Far too little for the file, so the reward is granted but its save fails.
    disk_.SetBytes(100);
    fixtures::DiagnosticRecorder diagnostics;
    Play();
    // No room: the save says so (message 7467) and the lost reward is reported.
    EXPECT_EQ(Script(), (Lines{"9442", "9517", "7467"}));
    ASSERT_EQ(diagnostics.seen.size(), 1u);
    EXPECT_EQ(diagnostics.seen[0].severity, platform::Severity::kWarning);
    // A failed save must not leave even a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(OfficerFile()));
}

TEST_F(Tutorial5, NoRewardWhenEitherOfficerIsRegisteredAlready) {
    scene().Person(664);
    scene().Person(665);
    Win();
    for (int key : {664, 665}) {
        ResetTourokuPersons();
        // Entry 5, not the first one, so the officer is found only if the table is searched beyond
        // its start.
        CTourokuPersonData& officer = *GetTourokuPersonData(5);
        officer.InitAsRegistered(5);
        officer.SetKey(key);
        officer.SetStatus(CPersonData::kStatusWaiting);
        // Saved as well as set in memory, so the reward sees the same officer whether it looks at
        // the table or at the file.
        ASSERT_TRUE(SaveTourokuPersonFile());
        GetGameState().flagWordB = 0;
        Forget();
        Play();
        EXPECT_EQ(Script(), (Lines{"9442"})) << key;
        // The count stays at 1: when one of the pair is registered, the other is not given alone.
        EXPECT_EQ(CountUsedTourokuPersons(), 1) << key;
        TakeRequestedGameMode();
    }
}

// Only the officers whose persons the world holds are given; with none, the
// reward is not told and the player's file is left byte for byte as it is
// (or not made at all).
TEST_F(Tutorial5, TheRewardIsToldOnlyWhenAnOfficerIsGiven) {
    struct Case {
        std::vector<int> persons;
        bool withFile;
        Lines script;
        int used;
    };
    // The last number counts the table afterwards. The third case ends with 2: the officer stored
    // beforehand and 665, while 664 is left out because the world has no such person.
    const Case cases[] = {
        {{}, false, {"9442"}, 0},
        {{}, true, {"9442"}, 1},
        {{665}, true, {"9442", "9517"}, 2},
    };
    Win();
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 0, 10 and 11.
        SCOPED_TRACE(c.persons.size() + (c.withFile ? 10 : 0));
        for (int key : {664, 665}) {
            if (CPersonData* held = GetPersonByKey(key)) {
                // Takes the key away from a person left by an earlier case, so that the lookup no
                // longer finds him. 664 becomes 1564 and 665 becomes 1565.
                held->SetKey(900 + key);
            }
        }
        for (int key : c.persons) {
            scene().Person(key);
        }
        // Removing a file that does not exist is no error, so the first case needs no check.
        std::filesystem::remove(OfficerFile());
        ResetTourokuPersons();
        std::string before;
        if (c.withFile) {
            CTourokuPersonData& officer = *GetTourokuPersonData(3);
            officer.InitAsRegistered(3);
            officer.SetKey(901);
            officer.SetStatus(CPersonData::kStatusWaiting);
            ASSERT_TRUE(SaveTourokuPersonFile());
            // Read after the save, so it holds the exact bytes that must still be there when no
            // officer is given.
            before = fixtures::ReadText(OfficerFile());
        }
        GetGameState().flagWordB = 0;
        Forget();
        fixtures::DiagnosticRecorder diagnostics;
        Play();
        EXPECT_EQ(Script(), c.script);
        EXPECT_TRUE(FlagB(kTutorialOver));
        EXPECT_EQ(CountUsedTourokuPersons(), c.used);
        if (c.persons.empty()) {
            EXPECT_EQ(std::filesystem::exists(OfficerFile()), c.withFile);
            if (c.withFile) {
                // The comparison sits inside EXPECT_TRUE, so a mismatch does not print the binary
                // contents.
                EXPECT_TRUE(fixtures::ReadText(OfficerFile()) == before);
            }
        } else {
            // Emptied and loaded again, so the two checks below speak about the file and not about
            // the table in memory.
            ResetTourokuPersons();
            ASSERT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kLoaded);
            EXPECT_TRUE(IsTourokuKeyInUse(665));
            EXPECT_FALSE(IsTourokuKeyInUse(664));
        }
        TakeRequestedGameMode();
    }
}

TEST_F(Tutorial5, NoRewardAfterAnExtensionOrWithADamagedFile) {
    scene().Person(664);
    scene().Person(665);
    Win();
    // Everything else needed for the reward is in place. The extension alone rules it out, and no
    // file is made.
    GetGameState().flagWordB = kTutorialExtended;
    Play();
    EXPECT_EQ(Script(), (Lines{"9442"}));
    EXPECT_FALSE(std::filesystem::exists(OfficerFile()));

    // A file cut short or with a damaged tag is left byte for byte as it is,
    // and nobody is registered.
    CTourokuPersonData& officer = *GetTourokuPersonData(3);
    officer.InitAsRegistered(3);
    officer.SetKey(900);
    officer.SetStatus(CPersonData::kStatusWaiting);
    ASSERT_TRUE(SaveTourokuPersonFile());
    // Both damaged versions are made from this intact file, so each differs from a good one in a
    // single way: its length, or one byte with the length kept.
    const std::string file = fixtures::ReadText(OfficerFile());
    std::string badTag = file;
    badTag[3] = 0x40;
    for (const std::string& damaged : {file.substr(0, 23103), badTag}) {
        fixtures::WriteText(OfficerFile(), damaged);
        // Drops the officer registered above from memory, leaving the damaged file as the only
        // source of officers.
        ResetTourokuPersons();
        GetGameState().flagWordB = 0;
        Forget();
        fixtures::DiagnosticRecorder diagnostics;
        Play();
        // Exactly one error is reported for each file. The size in the message tells the two
        // versions apart, since only one of them was shortened.
        EXPECT_EQ(diagnostics.Errors().size(), 1u) << damaged.size();
        EXPECT_EQ(Script(), (Lines{"9442"})) << damaged.size();
        EXPECT_TRUE(fixtures::ReadText(OfficerFile()) == damaged) << damaged.size();
        EXPECT_FALSE(IsTourokuKeyInUse(664));
        EXPECT_FALSE(IsTourokuKeyInUse(665));
        TakeRequestedGameMode();
    }
}

TEST_F(Tutorial5, ClosingLinesFallBackToTheAdviser) {
    scene().Person(168);  // not serving: p43 speaks his line
    CPersonData* p166 = scene().Person(166);
    scene().Serve(p166, force);
    GetGameState().eventCounter = 8;
    Play();
    Play();
    // The two runs are compared together, as nothing is forgotten between them. p166 serves the
    // force and speaks for himself, and the counter goes from 8 to 10.
    EXPECT_EQ(Script(), (Lines{"9503 by 43", "9504 by 166"}));
    EXPECT_EQ(GetGameState().eventCounter, 10);
}

TEST_F(TutorialEvents, PhaseHintsFollowTheCounterAndMoveTutorial0On) {
    struct Case {
        int tutorial;
        int counter;
        Lines script;
        int counterAfter;
    };
    // Tutorial 0 moves the counter on by one each time, even where it shows nothing, as at 0 and
    // 4. The other tutorials leave it as it was, with or without a hint.
    const Case cases[] = {
        {0, 0, {}, 1},       {0, 1, {"9291"}, 2}, {0, 3, {"9324"}, 4}, {0, 4, {}, 5},
        {1, 0, {"9159"}, 0}, {1, 4, {}, 4},       {2, 3, {"9388"}, 3}, {3, 1, {"9227"}, 1},
        {3, 4, {"9267"}, 4}, {4, 3, {"9416"}, 3}, {4, 5, {}, 5},       {5, 17, {"9434"}, 17},
    };
    for (const Case& c : cases) {
        GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
        GetScenarioInfo().scenarioNumber = c.tutorial;
        GetGameState().eventCounter = c.counter;
        GetGameState().flagWordB = kTutorialInstructed;
        Forget();
        ShowTutorialPhaseHint();
        EXPECT_EQ(Script(), c.script) << c.tutorial << "/" << c.counter;
        EXPECT_EQ(GetGameState().eventCounter, c.counterAfter) << c.tutorial << "/" << c.counter;
        // In tutorial 0 the hint also clears the instructed bit, so that the step it moves to can
        // give its own text. The others keep the bit.
        EXPECT_EQ(FlagB(kTutorialInstructed), c.tutorial != 0) << c.tutorial;
    }
    GetScenarioInfo().scenarioKind = 0;
    // Number 0 is the tutorial whose hints move the counter. If the kind were ignored, the 17 left
    // by the last case would change.
    GetScenarioInfo().scenarioNumber = 0;
    Forget();
    ShowTutorialPhaseHint();
    EXPECT_TRUE(Script().empty());
    EXPECT_EQ(GetGameState().eventCounter, 17);
}

// Tutorial 0 from its start: the lesson in the first cycle, then the
// hints of the command phases move it on until it closes as a success.
TEST_F(TutorialEvents, Tutorial0PlaysItsLessonAndClosesAfterTheThirdHint) {
    Start(0);
    Play();
    // Must hold before front() and back() are read, which an empty list would not allow. Of the 19
    // texts only the first and the last are compared.
    ASSERT_EQ(Script().size(), 19u);
    EXPECT_EQ(Script().front(), "9617");
    EXPECT_EQ(Script().back(), "9300");
    EXPECT_EQ(GetGameState().eventCounter, 1);
    Lines shown;
    for (int phase = 0; phase < 3; ++phase) {
        Forget();
        // The hint comes first, as it moves the counter that Play then acts on. From 1, 9291 leads
        // to 2, where Play shows 9306. At 3, 9324 leads to 4. The third hint is silent and leads
        // to 5, where Play closes with 9156.
        ShowTutorialPhaseHint();
        Play();
        const Lines script = Script();
        shown.insert(shown.end(), script.begin(), script.end());
    }
    EXPECT_EQ(shown, (Lines{"9291", "9306", "9324", "9156"}));
    EXPECT_TRUE(FlagB(kTutorialOver));
}

}  // namespace
