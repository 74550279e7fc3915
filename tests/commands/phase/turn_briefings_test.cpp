// The turn-start briefings by what the officers say: the greeting of the
// first turn, the strategist's threat reports with the garrison's advice,
// the tutorial hint's step and the story event.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "commands/phase/command_phase.h"
#include "game/events/tutorial_event.h"
#include "game/flow/execution/record_changes.h"
#include "game/world/files/game_options.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::SmallWorld;

class TurnBriefingsTest : public ::testing::Test {
protected:
    // Kind 0 is the ordinary game; later cases use 1 for a special game and 2 for a tutorial. The
    // relation of 50 is a starting point that the greeting test lowers to 30.
    void SetUp() override {
        GetScenarioInfo().scenarioKind = 0;
        force_->SetPlayerControlled(true);
        SmallWorld::SetRelation(force_, enemy_, 50);
    }
    // The scenario record is global and outlives the fixture. Resetting it here also works when a
    // test ends early on a failed ASSERT.
    void TearDown() override { GetScenarioInfo().scenarioKind = 0; }

    // An enemy unit of the soldiers and formation attacking the building.
    CUnitData* Attack(int i, CChiikiBuildingData* target, int soldiers, int formation = 0) {
        // The unit stands at column 10 + i, so units 0 and 1 take different cells. It has no
        // commander. Order, target and deployed flag are all set, since together they make it an
        // attacker on the map.
        CUnitData* unit = world_.AddUnit(i, enemy_, nullptr, soldiers, 10 + i, 15);
        unit->SetFormationIndex(formation);
        unit->SetOrderType(38, false);
        unit->SetOrderTargetId(target->GetTypedId());
        unit->SetFlags(CUnitData::kFlagDeployed, true);
        return unit;
    }

    // Keeps the order of the calls and passes over every other kind of recorded call, so tests can
    // compare the whole conversation with a list of ids.
    std::vector<uint32_t> Said() const {
        std::vector<uint32_t> ids;
        for (const auto& call : recorder_.CallsOf("ShowPersonMessage")) {
            ids.push_back(call.id);
        }
        return ids;
    }

    // The fixture's members are initialised in the order they are declared, and the later ones use
    // the earlier: the ruler needs the world, the force needs the ruler, the city and the phase
    // need the force. Moving one up would read a pointer that is not set yet.
    fixtures::WorldRecorder recorder_;
    SmallWorld world_{30, 30};
    CPersonData* ruler_ = world_.AddPerson(0, CPersonData::kStatusOfficer);
    CForceData* force_ = world_.AddForce(0, ruler_);
    CForceData* enemy_ = world_.AddForce(1, world_.AddPerson(1, CPersonData::kStatusOfficer));
    CChiikiBuildingData* city_ = world_.AddBuilding(0, force_, -1, 5, 5, 4000);
    CCommandPhase phase_{nullptr, force_, false};
};

TEST_F(TurnBriefingsTest, TheGreetingSpeaksOfEnemiesFriendsAndTheRealmInOrder) {
    // This makes the other force count as an enemy: message 6004 then carries the number 1 and
    // names that force, while 6005 counts 0 friends and names the own force.
    SmallWorld::SetRelation(force_, enemy_, 30);
    // Enough funds and food for the season: no warning.
    force_->SetFunds(100000);
    force_->SetFood(500000);
    phase_.GiveFirstTurnGreeting(force_);
    // Message 6007 belongs between 6006 and 6008 when food is short; its absence here is the check
    // that no warning is given.
    EXPECT_EQ(Said(), (std::vector<uint32_t>{6001, 6004, 6005, 6006, 6008}));
    const auto calls = recorder_.CallsOf("ShowPersonMessage");
    ASSERT_EQ(calls.size(), 5u);
    // The ruler alone speaks to himself; one enemy, no friend.
    EXPECT_EQ(calls[0].subjects, (std::vector<const CGameData*>{ruler_}));
    EXPECT_EQ(calls[1].numbers, (std::vector<int>{1}));
    // Index 2 is the first record after the speaker and the listener, as the full lists in the
    // coalition cases show.
    EXPECT_EQ(calls[1].records.at(2), enemy_);
    EXPECT_EQ(calls[2].numbers, (std::vector<int>{0}));
    EXPECT_EQ(calls[2].records.at(2), force_);
}

TEST_F(TurnBriefingsTest, TheGreetingFollowsTheCoalitionTheStoresAndTheSpeaker) {
    CPersonData* otherRuler = world_.AddPerson(4, CPersonData::kStatusOfficer);
    CForceData* other = world_.AddForce(2, otherRuler);
    CPersonData* dull = world_.AddPerson(5, CPersonData::kStatusOfficer);
    dull->SetAbility(2, 40);
    CPersonData* wise = world_.AddPerson(6, CPersonData::kStatusOfficer);
    // Without a strategist the wisest officer other than the ruler speaks. Here 90 must beat 40,
    // and the ruler's 100 must not win.
    wise->SetAbility(2, 90);
    CPersonData* strategist = world_.AddPerson(7, CPersonData::kStatusOfficer);
    // The ruler is the wisest of all: he never speaks to himself here.
    ruler_->SetAbility(2, 100);
    for (CPersonData* person : {dull, wise, strategist}) {
        person->SetStatusAt(city_, CPersonData::kStatusOfficer);
    }
    // The search for a speaker rests on this: being placed in the force's city is what brought the
    // officers into the force.
    ASSERT_TRUE(dull->BelongsToForce(force_));
    force_->SetFunds(100000);
    struct Case {
        const char* name;
        // 1 a member, 2 the target of the coalition that the other force
        // leads against the enemy or against the force.
        int coalition;
        bool hungry;
        bool withStrategist;
        std::vector<uint32_t> said;
    };
    // The second message depends on the coalition: 6002 for a member, 6003 for its target, 6004
    // when there is none. Funds stay ample in all rows, so 6007 in the hungry row comes from the
    // food alone.
    for (const Case& c : {
             Case{"a member", 1, false, true, {6001, 6002, 6005, 6006, 6008}},
             Case{"the target", 2, false, true, {6001, 6003, 6005, 6006, 6008}},
             Case{"hungry", 0, true, true, {6001, 6004, 6005, 6006, 6007, 6008}},
             Case{"no strategist", 0, false, false, {6001, 6004, 6005, 6006, 6008}},
         }) {
        SCOPED_TRACE(c.name);
        // Every coalition flag is written in each pass, true or false, so none is left over from
        // the row before. With 1 the enemy is the target, with 2 the force itself is, and with 0
        // nobody leads a coalition.
        force_->SetCoalitionMember(c.coalition == 1);
        force_->SetCoalitionTarget(c.coalition == 2);
        enemy_->SetCoalitionTarget(c.coalition == 1);
        other->SetCoalitionLeader(c.coalition != 0);
        force_->SetFood(c.hungry ? 0 : 10000000);
        force_->SetStrategist(c.withStrategist ? strategist : nullptr);
        // Must come before the greeting, or the calls of the previous row would be counted again.
        recorder_.calls.clear();
        phase_.GiveFirstTurnGreeting(force_);
        EXPECT_EQ(Said(), c.said);
        const auto calls = recorder_.CallsOf("ShowPersonMessage");
        ASSERT_EQ(calls.size(), c.said.size());
        EXPECT_EQ(calls[0].subjects,
                  (std::vector<const CGameData*>{c.withStrategist ? strategist : wise}));
        // A member hears of two rulers, the target's and then the leader's. The target hears only
        // of the leader's ruler, so its list is one record shorter.
        if (c.coalition == 1) {
            EXPECT_EQ(calls[1].records, (std::vector<const CGameData*>{
                                            strategist, ruler_, enemy_->GetRuler(), otherRuler}));
        } else if (c.coalition == 2) {
            EXPECT_EQ(calls[1].records,
                      (std::vector<const CGameData*>{strategist, ruler_, otherRuler}));
        }
    }
}

TEST_F(TurnBriefingsTest, AForceWithoutStrategistHearsNoReports) {
    // An attack of this size brings a report once a strategist is in office, as the next test
    // shows, so the silence is due to the empty office.
    Attack(0, city_, 9000);
    phase_.GiveStrategistReports(force_);
    EXPECT_TRUE(Said().empty());
}

TEST_F(TurnBriefingsTest, TwoUnitsOfOneForceOnOneBuildingGiveOneReport) {
    CPersonData* strategist = world_.AddPerson(2, CPersonData::kStatusOfficer);
    strategist->SetStatusAt(city_, CPersonData::kStatusOfficer);
    // Listing him means the garrison is not empty, so the missing advice comes from his being the
    // strategist and not from a lack of officers.
    city_->Garrison().Officers().push_back(strategist);
    force_->SetStrategist(strategist);
    CUnitData* first = Attack(0, city_, 9000);
    CUnitData* second = Attack(1, city_, 8000);
    phase_.GiveStrategistReports(force_);
    // The garrison's only officer is the strategist: no advice.
    EXPECT_EQ(Said(), (std::vector<uint32_t>{7199}));
    // Both units carry the mark, though only one message was given for them. With both marked, the
    // second call below has nothing left to report.
    EXPECT_NE(first->GetFlags() & 0x20000, 0u);
    EXPECT_NE(second->GetFlags() & 0x20000, 0u);
    // Reported once a turn.
    recorder_.calls.clear();
    phase_.GiveStrategistReports(force_);
    EXPECT_EQ(Said(), std::vector<uint32_t>{});
}

TEST_F(TurnBriefingsTest, TheGarrisonsAdviceFollowsTheFirstRuleThatFindsASpeaker) {
    // Building types: -1 a city, 1 a port, 2 a gate.
    constexpr int kCity = -1;
    constexpr int kPort = 1;
    constexpr int kGate = 2;
    struct Case {
        const char* name;
        int type;
        int garrison;
        int attackers;
        int formation;
        int personality;
        // The officer's navy experience and his seaman's flag.
        int navy;
        bool seaman;
        uint32_t advice;
    };
    // Neighbouring rows change few fields. With a garrison of 1000, an attack of 6000 brings
    // advice, while 4900 brings none. With 800 against 2000 the officer speaks at personality 3
    // and stays silent at personality 1.
    for (const Case& c : {
             Case{"weak and cautious", kCity, 800, 2000, 0, 3, 0, false, 7356},
             Case{"a port against ships", kPort, 4000, 5000, 20, 0, 400, true, 7361},
             Case{"a port, a bold landsman", kPort, 4000, 5000, 20, 0, 400, false, 7388},
             Case{"a port, little navy", kPort, 4000, 5000, 20, 1, 300, true, 7388},
             Case{"against cavalry", kCity, 4000, 5000, 9, 0, 0, false, 7380},
             Case{"overrun, a gate holds", kGate, 1000, 6000, 0, 2, 0, false, 7369},
             Case{"overrun, open city", kCity, 1000, 6000, 0, 2, 0, false, 7376},
             Case{"overrun by fewer than 5000", kCity, 1000, 4900, 0, 2, 0, false, 0},
             Case{"holding, bold", kCity, 4000, 5000, 0, 1, 0, false, 7388},
             Case{"weak, nobody cautious", kCity, 800, 2000, 0, 1, 0, false, 0},
         }) {
        SCOPED_TRACE(c.name);
        recorder_.calls.clear();
        // Each pass adds the building, both persons and the unit again under the same numbers. A
        // city takes number 0 and a port or gate 60, so the attack always aims at the building
        // made for this row.
        CChiikiBuildingData* building =
            world_.AddBuilding(c.type == kCity ? 0 : 60, force_, c.type, 5, 5, c.garrison);
        CPersonData* strategist = world_.AddPerson(2, CPersonData::kStatusOfficer);
        strategist->SetStatusAt(building, CPersonData::kStatusOfficer);
        // He sits in the same garrison as the other officer, so the check of the speaker below
        // also shows that the strategist is passed over as adviser.
        building->Garrison().Officers().push_back(strategist);
        force_->SetStrategist(strategist);
        CPersonData* officer = world_.AddPerson(3, CPersonData::kStatusOfficer);
        officer->SetPersonality(c.personality);
        // Category 4 is the navy experience, and 0x40 in the next line is the seaman's flag.
        officer->SetCategoryExp(4, c.navy);
        officer->SetFlags(c.seaman ? 0x40 : 0);
        officer->SetStatusAt(building, CPersonData::kStatusOfficer);
        building->Garrison().Officers().push_back(officer);
        Attack(0, building, c.attackers, c.formation);
        phase_.GiveStrategistReports(force_);
        // The strategist's own report always comes first: 7199 for a city, 7342 for a port or a
        // gate. The garrison's advice, if there is any, follows as the second message.
        std::vector<uint32_t> expected{c.type == kCity ? 7199u : 7342u};
        if (c.advice != 0) {
            expected.push_back(c.advice);
        }
        EXPECT_EQ(Said(), expected);
        // The officer speaks; the port's and the cavalry's advice names no
        // building.
        if (c.advice != 0) {
            // Index 1 skips the strategist's report. The comparison of ids above has failed
            // already if there is no second message.
            const auto advice = recorder_.CallsOf("ShowPersonMessage").at(1);
            EXPECT_EQ(advice.subjects, (std::vector<const CGameData*>{officer}));
            // The || binds tighter than the ?:, so both ids lead to 2 records and every other
            // advice to 3.
            EXPECT_EQ(advice.records.size(), c.advice == 7361 || c.advice == 7380 ? 2u : 3u);
        }
    }
}

TEST_F(TurnBriefingsTest, TheFirstTutorialsHintStepsItsCounterAndClearsFlagWordB) {
    GetScenarioInfo().scenarioKind = 2;
    // Tutorials are counted from 0, so this is the first one.
    GetScenarioInfo().scenarioNumber = 0;
    GetGameState().eventCounter = 1;
    GetGameState().flagWordB = 0x55;
    phase_.ShowTutorialHint();
    EXPECT_EQ(GetGameState().eventCounter, 2);
    // The word goes from 0x55 to 0, so the whole of it is cleared and not a single bit.
    EXPECT_EQ(GetGameState().flagWordB, 0);
    // Another tutorial keeps its counter.
    GetScenarioInfo().scenarioNumber = 1;
    phase_.ShowTutorialHint();
    EXPECT_EQ(GetGameState().eventCounter, 2);
    // The game state is global and TearDown resets only the scenario's kind, so the number, the
    // counter and the flag word are put back here.
    GetScenarioInfo().scenarioNumber = 0;
    GetGameState().eventCounter = 0;
    GetGameState().flagWordB = 0;
}

TEST_F(TurnBriefingsTest, TheStoryEventComesOnceForTheFixedPersonsAndMovesTheHiddenOne) {
    world_.AddBuilding(138, force_, -1, 20, 20, 100);
    // The event finds its persons by key and not by their index in the table: the ruler at index 0
    // has key 36, the speaker at index 3 has key 39.
    ruler_->SetKey(36);
    // Status 6 is that of a hidden person. ApplyStoryEvent is expected to change it to 9.
    CPersonData* hidden = world_.AddPerson(2, 6);
    hidden->SetKey(45);
    CPersonData* speaker = world_.AddPerson(3, CPersonData::kStatusOfficer);
    speaker->SetKey(39);
    for (const auto& [index, key] : {std::pair{4, 2}, std::pair{5, 1}}) {
        CPersonData* person = world_.AddPerson(index, CPersonData::kStatusOfficer);
        person->SetKey(key);
        person->SetStatusAt(city_, CPersonData::kStatusOfficer);
    }
    speaker->SetStatusAt(city_, CPersonData::kStatusOfficer);
    struct Case {
        const char* name;
        int loyalty;
        bool flagSet;
        int scenarioKind;
        bool due;
    };
    // The first row fails on loyalty alone, 95 where 96 is enough. The next two have 100, so the
    // flag or the tutorial must be what stops them. The due row comes last because the playing
    // below goes on from its state.
    for (const Case& c :
         {Case{"loyalty 95", 95, false, 0, false}, Case{"already told", 100, true, 0, false},
          Case{"a tutorial", 100, false, 2, false}, Case{"due", 96, false, 0, true}}) {
        SCOPED_TRACE(c.name);
        speaker->SetLoyaltyTo(c.loyalty, force_);
        // The bit is written either way in each row, so the row with the flag set does not spoil
        // the ones after it.
        if (c.flagSet) {
            GetGameState().SetGameFlagBit(3);
        } else {
            GetGameState().ClearGameFlagBit(3);
        }
        GetScenarioInfo().scenarioKind = c.scenarioKind;
        EXPECT_EQ(phase_.IsStoryEventDue(force_), c.due);
    }
    // A day that is easy to recognise: applying the event must copy it into eventDayStamp.
    GetGameState().currentDay = 1234;
    phase_.PlayStoryEventLines();
    phase_.ApplyStoryEvent();
    EXPECT_EQ(Said(), (std::vector<uint32_t>{9081}));
    EXPECT_EQ(recorder_.CallsOf("ShowPersonMessage").at(0).subjects,
              (std::vector<const CGameData*>{speaker}));
    EXPECT_TRUE(GetGameState().TestGameFlag(3));
    EXPECT_EQ(hidden->GetStatus(), 9);
    EXPECT_EQ(GetGameState().eventDayStamp, 1234);
    // The state is otherwise that of the due row, so the event that has just been applied is what
    // keeps it from coming again.
    EXPECT_FALSE(phase_.IsStoryEventDue(force_));
    // The flag is global and would make the event count as told in later tests.
    GetGameState().ClearGameFlagBit(3);
}

// Stands in for the game's options: every option reads as 0, writes are dropped, saving reports
// success, and only the loads are counted.
class CountingOptions : public IGameOptions {
public:
    int32_t Get(GameOption) const override { return 0; }
    void Put(GameOption, int32_t) override {}
    bool Save() override { return true; }
    bool SavePair(GameOption, GameOption) override { return true; }
    void Load() override { ++loads; }
    int loads = 0;
};

TEST_F(TurnBriefingsTest, TheFirstTutorialsScriptsPlayAtStepsTwoAndThreeAndTheSecondEndsIt) {
    // Declared before the scoped service so that it outlives it.
    CountingOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    GetScenarioInfo().scenarioKind = 2;
    struct Case {
        int tutorial;
        int step;
        int ended;
        std::vector<uint32_t> firstIds;
        int loads;
    };
    // The second row has the same step as the third but another tutorial, and no script is
    // expected for it. Only step 3 ends the tutorial, and only there are the options loaded again,
    // exactly once.
    for (const Case& c :
         {Case{0, 1, 0, {}, 0}, Case{1, 2, 0, {}, 0}, Case{0, 2, 0, {9305, 9307, 9316, 9308}, 0},
          Case{0, 3, 1, {9323, 9325, 9330, 9331}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.tutorial << " " << c.step);
        GetScenarioInfo().scenarioNumber = c.tutorial;
        GetGameState().eventCounter = c.step;
        recorder_.calls.clear();
        options.loads = 0;
        // Cleared in each pass, so a mark found after the call was left by this call.
        GetGameState().flagWordB = 0;
        EXPECT_EQ(phase_.RunTutorialTurnStart(), c.ended);
        // The end leaves the mark that brings the lessons' chooser back.
        EXPECT_EQ(GetGameState().flagWordB, c.ended != 0 ? kTutorialOver : 0);
        // Only the opening of a script is compared. If 10 ids were recorded and 4 are expected,
        // the list is cut to 4; if only 3 were recorded it stays at 3 and the comparison fails.
        std::vector<uint32_t> ids = recorder_.Ids();
        ids.resize(std::min(ids.size(), c.firstIds.size()));
        EXPECT_EQ(ids, c.firstIds);
        EXPECT_EQ(options.loads, c.loads);
    }
    GetScenarioInfo().scenarioNumber = 0;
    GetGameState().eventCounter = 0;
}

// Seeds the global stream so that its next draw of 0..99 is the value.
void SeedNextDraw(int draw) {
    // Tries the seeds in turn and looks at the first draw of each. That draw uses up the value, so
    // the seed is set a second time before returning. Any other draw between this call and the
    // tested one would take the value instead.
    for (int seed = 1; seed < 100000; ++seed) {
        game_srand(seed);
        if (rnd(100) == draw) {
            game_srand(seed);
            return;
        }
    }
    // FAIL returns from this helper only; the calling test is marked as failed but runs on.
    FAIL() << "no seed draws " << draw;
}

// Seeds the global stream so that the report's chance (10 % at the least)
// and the even chance after it both pass.
void SeedPassingChances() {
    for (int seed = 1; seed < 100000; ++seed) {
        game_srand(seed);
        const int chance = rnd(100);
        // The first draw has to be below 10, the lowest report chance, so the seed serves a
        // strategist of any intelligence. Draws of 7 and 41 would pass; 7 and 50 would not. The
        // second draw is taken only after the first has passed.
        if (chance < 10 && rnd(100) < 50) {
            game_srand(seed);
            return;
        }
    }
    FAIL() << "no seed passes both chances";
}

TEST_F(TurnBriefingsTest, TheStrategistReportsWithAChanceThatRisesWithHisIntelligence) {
    // This number seeds the stream again at the end, so that the seeds searched for here do not
    // steer the tests that follow.
    const int savedSeed = game_grand();
    CPersonData* strategist = world_.AddPerson(2, CPersonData::kStatusOfficer);
    strategist->SetStatusAt(city_, CPersonData::kStatusOfficer);
    force_->SetStrategist(strategist);
    // The first day of a quarter, the granary empty: the shortage is
    // reported whenever the chance lets him speak.
    GetGameState().currentDay = CGameState::DayOf(200, 4, 1);
    force_->SetFood(0);
    force_->SetFunds(100000);
    // Without any need until the season's end an empty granary would be no shortage, and the
    // silent rows would prove nothing.
    ASSERT_GT(force_->GetFoodNeedToSeasonEnd(), 0);
    struct Case {
        int draw;
        int intelligence;
        bool speaks;
    };
    // The rows come in pairs around each limit. An intelligence of 70 gives 10 %, so draw 9 speaks
    // and draw 10 does not; 80 gives 20 % and 100 gives 50 %, with the same strict comparison.
    for (const Case& c : {Case{9, 70, true}, Case{10, 70, false}, Case{19, 80, true},
                          Case{20, 80, false}, Case{49, 100, true}, Case{50, 100, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "draw " << c.draw << ", intelligence " << c.intelligence);
        strategist->SetAbility(2, c.intelligence);
        recorder_.calls.clear();
        // Done directly before the report, after all the setting up, so that the chosen draw is
        // still the next one.
        SeedNextDraw(c.draw);
        phase_.GiveStrategistReports(force_);
        EXPECT_EQ(Said(), c.speaks ? std::vector<uint32_t>{7404} : std::vector<uint32_t>{});
    }
    game_srand(savedSeed);
}

TEST_F(TurnBriefingsTest, AtAQuartersStartTheStrategistWeighsTheEnemyNextDoorThenSupplies) {
    const int savedSeed = game_grand();
    CPersonData* strategist = world_.AddPerson(2, CPersonData::kStatusOfficer);
    strategist->SetAbility(2, 100);
    strategist->SetStatusAt(city_, CPersonData::kStatusOfficer);
    city_->Garrison().Officers().push_back(strategist);
    force_->SetStrategist(strategist);
    // The enemy's city next to the force's own (4000 soldiers).
    CChiikiBuildingData* next = world_.AddBuilding(1, enemy_, 0, 6, 5, 0);
    // The buildings' adjacency has to be worked out again after one is added, or the new city
    // might not count as a neighbour.
    InvalidateAllAdjacency();
    CUnitData* own = world_.AddUnit(5, force_, ruler_, 1000, 20, 20);
    GetGameState().currentDay = CGameState::DayOf(200, 7, 1);
    // Makes sure that funds of 0 really fall short in the poor row.
    ASSERT_GT(force_->GetUpkeepToSeasonEnd(), 0);
    struct Case {
        const char* name;
        int day;
        int enemySoldiers;
        bool attacked;
        bool hungry;
        bool poor;
        // Nothing at the frontier or in the stores: the strategist goes on
        // to the officers whom old age may take (7180).
        uint32_t said;
    };
    // The own city has 4000 soldiers. A garrison of 1333 is a chance, as 3 times 1333 is 3999;
    // with 1334 the product is 4002 and the chance is gone. The danger and chance rows are hungry
    // and poor too, which shows that the frontier comes before supplies, and the hungry row is
    // also poor, so food comes before funds.
    for (const Case& c : {
             Case{"danger", 1, 20000, false, true, true, 7396},
             Case{"fewer than 20000", 1, 19999, false, false, false, 7180},
             Case{"a chance", 1, 1333, false, true, true, 7400},
             Case{"a chance taken already", 1, 1333, true, false, false, 7180},
             Case{"a chance too strong", 1, 1334, false, false, false, 7180},
             Case{"hungry", 1, 1334, false, true, true, 7404},
             Case{"poor", 1, 1334, false, false, true, 7408},
             Case{"hungry, not a quarter's start", 2, 20000, false, true, true, 0},
         }) {
        SCOPED_TRACE(c.name);
        GetGameState().currentDay = CGameState::DayOf(200, 7, c.day);
        next->SetGarrisonSoldiers(c.enemySoldiers, 0);
        // The target is set in every row, so the order type alone decides whether the chance
        // counts as taken.
        own->SetOrderType(c.attacked ? 38 : 0, false);
        own->SetOrderTargetId(next->GetTypedId());
        force_->SetFood(c.hungry ? 0 : 10000000);
        force_->SetFunds(c.poor ? 0 : 10000000);
        recorder_.calls.clear();
        // The chance lets him speak.
        SeedNextDraw(0);
        phase_.GiveStrategistReports(force_);
        EXPECT_EQ(Said(), c.said != 0 ? std::vector<uint32_t>{c.said} : std::vector<uint32_t>{});
        if (c.said == 7396 || c.said == 7400) {
            // Speaker and listener come first, then the own city, the neighbouring one and its
            // owner.
            EXPECT_EQ(recorder_.CallsOf("ShowPersonMessage").at(0).records,
                      (std::vector<const CGameData*>{strategist, ruler_, city_, next, enemy_}));
        }
    }
    game_srand(savedSeed);
}

TEST_F(TurnBriefingsTest, TheStrategistTellsOfAHiddenPersonOrATreasureAsHisWitsAllow) {
    const int savedSeed = game_grand();
    CPersonData* strategist = world_.AddPerson(2, CPersonData::kStatusOfficer);
    force_->SetStrategist(strategist);
    // The camp belongs to no force and lies away from the city, so the rows can put the secret in
    // a place of either kind.
    CChiikiBuildingData* camp = world_.AddBuilding(60, nullptr, 6, 20, 20, 0);
    // No quarter's start (no frontier, stores or old age), on a day whose
    // rolls of both places let even a strategist of 80 know of them.
    for (int day = 2; day <= 30; ++day) {
        GetGameState().currentDay = CGameState::DayOf(200, 7, day);
        if (RollPercent(70, 0, RandomKeyOfRecords(1, city_)) &&
            RollPercent(70, 0, RandomKeyOfRecords(1, camp))) {
            break;
        }
    }
    CPersonData* hidden = world_.AddPerson(3, 6);
    CItemData* item = GetItemData(0);
    struct Case {
        const char* name;
        bool inCity;
        bool treasure;
        int intelligence;
        uint32_t said;
    };
    // The wording follows the strategist's intelligence in three steps, 100, 90 and 80. For the
    // two upper steps the rows also tell a city from a camp, as in 7145 and 7323 for the same
    // hidden person.
    for (const Case& c : {Case{"a person, wise", true, false, 100, 7145},
                          Case{"a person, wise, in a camp", false, false, 100, 7323},
                          Case{"a person, shrewd", true, false, 90, 7149},
                          Case{"a person, shrewd, in a camp", false, false, 90, 7327},
                          Case{"a person, plain", true, false, 80, 7153},
                          Case{"a treasure, wise", true, true, 100, 7157},
                          Case{"a treasure, wise, in a camp", false, true, 100, 7331},
                          Case{"a treasure, shrewd", true, true, 90, 7164},
                          Case{"a treasure, plain", false, true, 80, 7168}}) {
        SCOPED_TRACE(c.name);
        CChiikiBuildingData* place = c.inCity ? city_ : camp;
        strategist->SetAbility(2, c.intelligence);
        // Both places and the item are emptied first, so that the one secret of this row is the
        // only thing to be told.
        city_->Garrison().UnknownPersons().clear();
        camp->Garrison().UnknownPersons().clear();
        item->Clear();
        if (c.treasure) {
            // Clear has wiped the record, so its index is written again. The treasure lies at the
            // place by that building's number and not through a pointer.
            item->SetIndex(0);
            item->SetState(CItemData::kStateAtPlace);
            item->SetLocation(place->GetNumber());
        } else {
            place->Garrison().UnknownPersons().push_back(hidden);
        }
        // Repeats the roll with the threshold of this row's strategist. If he did not know of the
        // place he would be silent, and a wrong id could not be told from a wrong roll.
        ASSERT_TRUE(
            RollPercent(CalcDiplomacyThreshold(*strategist), 0, RandomKeyOfRecords(1, place)));
        SeedPassingChances();
        recorder_.calls.clear();
        phase_.GiveStrategistReports(force_);
        EXPECT_EQ(Said(), std::vector<uint32_t>{c.said});
    }
    // The item table is shared, so the treasure must not stay for later tests.
    item->Clear();
    game_srand(savedSeed);
}

TEST_F(TurnBriefingsTest, AtAQuartersStartTheStrategistNamesWhomOldAgeMayTake) {
    const int savedSeed = game_grand();
    // Ruler and strategist get their own statuses, 0 and 2, because the message depends on which
    // of the three persons is the old one.
    ruler_->SetStatusAt(city_, 0);
    CPersonData* strategist = world_.AddPerson(2, 2);
    strategist->SetStatusAt(city_, 2);
    force_->SetStrategist(strategist);
    CPersonData* officer = world_.AddPerson(3, CPersonData::kStatusOfficer);
    officer->SetStatusAt(city_, CPersonData::kStatusOfficer);
    // Ample stores, and no enemy city next door, leave old age as the first thing to report.
    force_->SetFood(10000000);
    force_->SetFunds(10000000);
    GetGameState().currentDay = CGameState::DayOf(200, 10, 1);
    struct Case {
        const char* name;
        CPersonData* old;
        int scenarioKind;
        uint32_t said;
        bool namesHim;
    };
    // The last row repeats the old officer in a special game and expects silence, so the
    // scenario's kind alone makes the difference from 7180.
    for (const Case& c :
         {Case{"the ruler", ruler_, 0, 7172, false},
          Case{"the strategist", strategist, 0, 7176, false},
          Case{"an officer", officer, 0, 7180, true}, Case{"nobody", nullptr, 0, 0, false},
          Case{"an officer, a special game", officer, 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        GetScenarioInfo().scenarioKind = c.scenarioKind;
        for (CPersonData* person : {ruler_, strategist, officer}) {
            // The year is 200, so 120 makes a man of 80 and 185 one of 15. In the row without an
            // old person the null pointer matches nobody, and all three are young.
            person->SetBirthYear(person == c.old ? 120 : 185);
        }
        SeedPassingChances();
        recorder_.calls.clear();
        phase_.GiveStrategistReports(force_);
        EXPECT_EQ(Said(), c.said != 0 ? std::vector<uint32_t>{c.said} : std::vector<uint32_t>{});
        // Only the message about an officer is checked for its records, where he follows the
        // speaker and the listener.
        if (c.namesHim) {
            EXPECT_EQ(recorder_.CallsOf("ShowPersonMessage").at(0).records,
                      (std::vector<const CGameData*>{strategist, ruler_, officer}));
        }
    }
    game_srand(savedSeed);
}

// The chance stays at 10 up to an intelligence of 70, then gains 1 a point up to 90 and 2 a point
// after that: 80 gives 20, 90 gives 30, 95 gives 40 and 100 gives 50. The draws in the fixture's
// test rest on these values.
TEST(StrategistReportChance, RisesFromTenPercentAtSeventyToFiftyAtAHundred) {
    for (const auto& [intelligence, chance] :
         {std::pair{40, 10}, std::pair{70, 10}, std::pair{80, 20}, std::pair{90, 30},
          std::pair{95, 40}, std::pair{100, 50}}) {
        EXPECT_EQ(CCommandPhase::ReportChance(intelligence), chance) << intelligence;
    }
}

}  // namespace
