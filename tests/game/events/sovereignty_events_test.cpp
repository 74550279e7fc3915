/*
 * Plays the historical events about the sovereign, the court and the throne, ids 20 to 25, in
 * small worlds built by hand. Each test fills an EventScene with rulers and forces and, where the
 * event turns on him, a sovereign in a city's garrison; it then fixes dates, flags or scenario
 * settings before PlayHistorical runs one id. The return value tells whether the event played,
 * while ranks, standing, flags and the recorder's calls show what it did. Flag 0 marks the end of
 * the dynasty and parts the events that need it to last from those that follow it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/city_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "platform/codepage950.h"
#include "tests/game/events/demo_texts.h"
#include "tests/game/events/event_scene.h"
#include "tests/game/world/reference_messages.h"

namespace {

using eventtest::EventScene;

constexpr int kDead = CPersonData::kStatusDead;

// The sovereign of the key stays in the city's garrison.
CPersonData* Sovereign(EventScene& scene, int key, int city) {
    // The city is an argument because it decides whose sovereign he is: Abdication passes 1 to
    // lodge him with the second force, the promotions pass 0 for the first.
    CPersonData* person = scene.Person(key, CPersonData::kStatusOutside);
    person->SetLocation(&GetCityData(city)->Garrison());
    return person;
}

// One row of the death table. Start date and current date are separate because the event judges
// both: the game must have begun before the fixed month, and that month must have come. Each of
// the three switches blocks the event when true.
struct DeathCase {
    const char* name;
    int id;
    int startYear;
    int startMonth;
    int year;
    int month;
    bool rollBelow60;
    bool dynastyEnded;
    bool tutorial;
    bool plays;
};

// Ids 24 and 25 share one body, and the limits are tried from both sides. For id 25 a game begun
// in 189-07 plays at 197-04, while a start in 189-08 or a current date of 197-03 does not.
TEST(SovereignDeath, FallsInGamesStartedBeforeItsDateOnceTheDayHasComeByTheRoll) {
    const std::vector<DeathCase> cases = {
        {"the first sovereign dies", 24, 189, 3, 189, 4, false, false, false, true},
        {"not in a game started on his day", 24, 189, 4, 190, 1, false, false, false, false},
        {"not before his day", 24, 188, 1, 189, 3, false, false, false, false},
        {"not when the roll falls below 60", 24, 189, 3, 189, 4, true, false, false, false},
        {"not after the dynasty's end", 24, 189, 3, 189, 4, false, true, false, false},
        {"not in a tutorial", 24, 189, 3, 189, 4, false, false, true, false},
        {"the second dies from 197-04", 25, 189, 7, 197, 4, false, false, false, true},
        {"not in a game started on 189-08-01", 25, 189, 8, 197, 4, false, false, false, false},
        {"not before 197-04", 25, 189, 7, 197, 3, false, false, false, false},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        CForceData* force = scene.Force(0, scene.Person(100, CPersonData::kStatusRuler));
        // The force's index doubles as the city number, so the sovereign stays in the ruler's own
        // city.
        CPersonData* sovereign = Sovereign(scene, c.id == 24 ? 563 : 564, force->GetIndex());
        EventScene::SetDates(c.startYear, c.startMonth, 1, c.year, c.month, 1);
        SetGameFlag(0, c.dynastyEnded);
        GetScenarioInfo().scenarioKind = c.tutorial ? CScenarioInfo::kKindTutorial : 0;
        // Seeded last, right before the event runs, so that no setup step can use up the prepared
        // roll. The flag picks the side of 60 on which it falls.
        EventScene::SeedNextRoll(60, c.rollBelow60);
        EXPECT_EQ(scene.PlayHistorical(c.id), c.plays);
        // Comparing with c.plays tests both directions: a row that does not play must also leave
        // him alive and where he was.
        EXPECT_EQ(sovereign->GetStatus() == kDead, c.plays);
        // The dead stand nowhere: no link to the garrison he stayed in.
        EXPECT_EQ(sovereign->GetLocation() == nullptr, c.plays);
        if (c.plays) {
            // A wrong count has to stop the test here, since calls[0] would read past the end of
            // an empty list.
            ASSERT_EQ(scene.recorder.calls.size(), 1u);
            const fixtures::WorldCall& call = scene.recorder.calls[0];
            EXPECT_EQ(call.op, "ShowStillNarrationEventStill");
            EXPECT_EQ(call.id, c.id == 24 ? 9075u : 9076u);
            EXPECT_EQ(call.values, (std::vector<int>{23, 2, 27}));
        } else {
            EXPECT_TRUE(scene.recorder.calls.empty());
        }
    }
}

// A smaller index is a higher rank. The first force goes from 6 to 5, which asks 100 * (9 - 5) =
// 400; the second from 5 to 4, which asks 500. The third has 1000, more than the 900 of rank 0,
// and still stays at 1.
TEST(Promotion, AtCourtRaisesEveryDueForceInTableOrderButNeverToTheHighestRank) {
    EventScene scene;
    // Rank i asks 100 * (9 - i) standing.
    CForceData* first = scene.Force(0, scene.Person(100, CPersonData::kStatusRuler), 6, 400);
    CForceData* second = scene.Force(1, scene.Person(101, CPersonData::kStatusRuler), 5, 500);
    CForceData* atOne = scene.Force(2, scene.Person(102, CPersonData::kStatusRuler), 1, 1000);
    CForceData* hidden = scene.Force(3, scene.Person(103, CPersonData::kStatusRuler), 5, 900);
    // Its 900 standing would be ample for rank 4, which asks 500, so the hidden info is what holds
    // this force at rank 5.
    hidden->SetInfoHidden(true);
    scene.Serve(scene.Person(110), second);
    first->SetBaseStanding(30);
    // Rank 5 keeps its usual demand of 400, so the first force still rises. The 7 matters for the
    // officer's loyalty, checked after the event.
    EventScene::SetRank(5, 7, 400);
    CPersonData* officer = scene.Person(111);
    scene.Serve(officer, first);
    Sovereign(scene, 563, 0);

    ASSERT_TRUE(scene.PlayHistorical(22));
    EXPECT_EQ(first->GetKanshakuIndex(), 5);
    EXPECT_EQ(second->GetKanshakuIndex(), 4);
    EXPECT_EQ(atOne->GetKanshakuIndex(), 1);
    EXPECT_EQ(hidden->GetKanshakuIndex(), 5);
    EXPECT_EQ(first->GetBaseStanding(), 40);
    // The first force's officer gains the loyalty of its new rank.
    EXPECT_EQ(officer->GetLoyalty(), 57);
    // Each promoted force has its own texts; the first has an officer.
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"9071/2", "9053/5", "9054/5", "9071/2",
                                                        "9053/5", "9054/5"}));
    // Each promoted force makes three calls, so the court's notice for the second one is call 3.
    EXPECT_EQ(scene.recorder.calls[0].records, (std::vector<const CGameData*>{first}));
    EXPECT_EQ(scene.recorder.calls[3].records, (std::vector<const CGameData*>{second}));
}

TEST(Promotion, APlayersForceHearsTheCourtWithItsMusic) {
    EventScene scene;
    CPersonData* ruler = scene.Person(100, CPersonData::kStatusRuler);
    CForceData* force = scene.Force(0, ruler, 6, 400);
    force->SetPlayerControlled(true);
    CPersonData* speaker = scene.Person(669, CPersonData::kStatusOutside);
    CPersonData* sovereign = Sovereign(scene, 563, 0);
    // Set before the event so that the script can show it again: music 20 plays for the court,
    // then 12 returns.
    scene.screen.music = 12;

    ASSERT_TRUE(scene.PlayHistorical(22));
    // The ruler is the realm's one serving person: the list of them is not
    // empty, so 9054 follows.
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"9069/165", "music 20", "scene 5 9070/9142",
                                                        "music 12", "9071/2", "9053/5", "9054/5"}));
    const auto& calls = scene.recorder.calls;
    EXPECT_EQ(calls[0].records, (std::vector<const CGameData*>{force, sovereign}));
    EXPECT_EQ(calls[2].subjects, (std::vector<const CGameData*>{force, speaker, ruler}));
}

// Events 22 and 23 divide on flag 0. Here 900 standing meets 100 * (9 - 0), and the force goes
// from rank 1 to 0, the step that event 22 refuses even at 1000.
TEST(Promotion, AfterTheDynastyEveryDueForceRisesAndTheCourtIsSilent) {
    EventScene scene;
    CForceData* force = scene.Force(0, scene.Person(100, CPersonData::kStatusRuler), 1, 900);
    SetGameFlag(0, true);
    EXPECT_FALSE(scene.PlayHistorical(22));
    ASSERT_TRUE(scene.PlayHistorical(23));
    EXPECT_EQ(force->GetKanshakuIndex(), 0);
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"9074/2", "9053/5", "9054/5"}));
}

// Both rulers have the same rank and standing, so the sovereign's stay in city 1 is what singles
// out force 1. Its base standing goes from 50 to 150, and the other force keeps its rank.
TEST(Abdication, TheSovereignHandsTheThroneToTheForceHoldingHisCity) {
    // No state title is free in this world, so none is chosen (no 9065).
    for (bool player : {false, true}) {
        SCOPED_TRACE(player);
        EventScene scene;
        CForceData* other = scene.Force(0, scene.Person(100, CPersonData::kStatusRuler), 1, 1000);
        CForceData* holder = scene.Force(1, scene.Person(101, CPersonData::kStatusRuler), 1, 1000);
        holder->SetPlayerControlled(player);
        holder->SetBaseStanding(50);
        Sovereign(scene, 563, 1);
        ASSERT_TRUE(scene.PlayHistorical(20));
        EXPECT_EQ(holder->GetKanshakuIndex(), 0);
        EXPECT_EQ(other->GetKanshakuIndex(), 1);
        EXPECT_EQ(holder->GetBaseStanding(), 150);
        EXPECT_TRUE(EventScene::Flag(0));
        EXPECT_TRUE(EventScene::Flag(9));
        std::vector<std::string> script = {"9053/5", "9054/5", "refresh"};
        // A player's force sees the court scene before the effects that both kinds share, hence
        // the insertion at the front.
        if (player) {
            script.insert(script.begin(), {"9062/165", "music 20", "scene 4 9063/9064", "music 3"});
        }
        EXPECT_EQ(scene.Script(), script);
    }
    // Under the fictional setting it never happens.
    EventScene fictional;
    fictional.Force(1, fictional.Person(101, CPersonData::kStatusRuler), 1, 1000);
    Sovereign(fictional, 563, 1);
    GetGameState().scenarioMode = 1;
    EXPECT_FALSE(fictional.PlayHistorical(20));
}

// A player's realm raised to the throne picks its state title, and the
// question that founds the state names the title picked, in the demo's
// words.
TEST(Abdication, TheQuestionThatFoundsTheStateNamesItsTitle) {
    EventScene scene;
    eventtest::DemoTexts texts;
    // Title 0, open and free, named from the archive.
    constexpr uint16_t kNoArea = 15;
    records_test::LoadRecord(*GetKokugouData(0), &CKokugouData::Load,
                             records_test::Words({0, 0, 0, 0xFFFF, kNoArea, kNoArea}), 0);
    scene.Force(0, scene.Person(100, CPersonData::kStatusRuler), 1, 1000);
    CForceData* holder = scene.Force(1, scene.Person(101, CPersonData::kStatusRuler), 1, 1000);
    holder->SetPlayerControlled(true);
    holder->SetBaseStanding(50);
    Sovereign(scene, 563, 1);
    // Both answers are queued before the run, because the dialogs take them while the event plays:
    // title 0 is confirmed, then the founding question gets a yes.
    scene.recorder.kokugou = {{kDialogConfirmed, {0}}};
    scene.recorder.yesNo = {true};
    ASSERT_TRUE(scene.PlayHistorical(20));
    EXPECT_EQ(holder->GetKokugouIndex(), 0);
    const std::vector<fixtures::WorldCall> questions = scene.recorder.CallsOf("AskYesNo");
    ASSERT_EQ(questions.size(), 1u);
    // The record's name is in code page 950 and the question is compared in UTF-8. An empty title
    // has to stop the test, as the search would then look for a bare pair of brackets.
    const std::string title = platform::Cp950ToUtf8(GetKokugouData(0)->Name()).value_or("?");
    ASSERT_FALSE(title.empty());
    const std::string question = eventtest::DemoTexts::Of(questions[0]);
    // The corner brackets belong to the search, so the title must stand as the quoted name and not
    // just occur within a longer word.
    EXPECT_NE(question.find("「" + title + "」"), std::string::npos) << question;
}

// Each refusing row alters one gate of the first row: the dynasty's flag, standing 999 instead of
// 1000, or scenarioMode 1. A refusal must leave the force at rank 1.
TEST(Proclamation, AfterTheDynastyAFullStandingRulerAtTheSecondRankTakesTheFirst) {
    struct Case {
        const char* name;
        bool dynastyEnded;
        int standing;
        int setting;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"after the dynasty at full standing", true, 1000, 0, true},
        {"while the dynasty lasts", false, 1000, 0, false},
        {"below full standing", true, 999, 0, false},
        {"under the fictional setting", true, 1000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        CPersonData* ruler = scene.Person(100, CPersonData::kStatusRuler);
        CForceData* force = scene.Force(0, ruler, 1, c.standing);
        force->SetPlayerControlled(true);
        SetGameFlag(0, c.dynastyEnded);
        GetGameState().scenarioMode = c.setting;
        EXPECT_EQ(scene.PlayHistorical(21), c.plays);
        EXPECT_EQ(force->GetKanshakuIndex(), c.plays ? 0 : 1);
        if (c.plays) {
            EXPECT_EQ(scene.Script(), (std::vector<std::string>{"9066/165", "said 9067/165",
                                                                "9053/5", "9054/5", "refresh"}));
            EXPECT_EQ(scene.recorder.calls[1].subjects, (std::vector<const CGameData*>{ruler}));
            EXPECT_EQ(scene.Ops().back(), "RefreshMainMap");
            // No flag: the next realm to get there may do the same.
            EXPECT_FALSE(EventScene::Flag(9));
        }
    }
}

}  // namespace
