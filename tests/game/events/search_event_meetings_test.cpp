/*
 * Plays the search events numbered 31 to 43 on a small staged world and checks both what the
 * player is shown and what changes in the records. A test places the persons and items an event
 * needs, queues the answers for its choices, seeds the random numbers and then calls Run with the
 * event's number. Run's result says whether the event took place; the recorder behind the stage
 * keeps the calls that Script turns into lines. Seeding comes right before each Run, because an
 * earlier event has already used up draws. Several events are linked through flags on the force or
 * the game, so the order of runs within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/search_event.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "tests/game/events/search_stage.h"

namespace {

using eventtest::EventScene;
using eventtest::GiveItem;
using eventtest::SearchStage;

constexpr int kOutside = CPersonData::kStatusOutside;

// Copies the script from index `from` to its end, so a test can leave out the opening lines.
// `from` must not exceed the script's size: the iterator is moved without a check, and going past
// the end is undefined behaviour.
std::vector<std::string> Tail(const std::vector<std::string>& script, size_t from) {
    return {script.begin() + static_cast<std::ptrdiff_t>(from), script.end()};
}

// The opening shared by the hermit (event 31) and the sage who teaches at place 15 (event 34). The
// tests copy it and append the lines of the outcome.
const std::vector<std::string> kMeeting = {"still 12 7758/165", "said 7759/165", "7763/165",
                                           "said 7764/165"};

// The limit applies to the loyalty before the raise, not to the result: 80 still gains 3 and
// becomes 83, while 81 is left as it is.
TEST(HermitEvent, RaisesTheLoyaltyOfHisOldFriendsUpToEighty) {
    SearchStage stage(29);
    stage.scene.Person(501, kOutside);
    CPersonData* low = stage.scene.Person(45);
    CPersonData* atEighty = stage.scene.Person(114);
    CPersonData* above = stage.scene.Person(243);
    atEighty->SetLoyaltyTo(80, stage.force);
    above->SetLoyaltyTo(81, stage.force);
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(31));
    std::vector<std::string> script = kMeeting;
    script.push_back("7768/5");
    EXPECT_EQ(stage.Script(), script);
    EXPECT_EQ(low->GetLoyaltyTo(stage.force), 53);
    EXPECT_EQ(atEighty->GetLoyaltyTo(stage.force), 83);
    EXPECT_EQ(above->GetLoyaltyTo(stage.force), 81);
}

// Event 32, the meeting at place 65, sets flag 1 on the force, and event 37, the treatment at
// place 34, looks for it. The runs therefore build on one another: treatment refused, meeting,
// meeting not repeated, treatment given.
TEST(PhysicianEvents, TheTreatmentComesOnlyAfterThePhysicianWasMetByTheSameForce) {
    SearchStage stage(65);
    CPersonData* physician = stage.scene.Person(498, kOutside);
    stage.scene.Person(666, kOutside);
    stage.scene.Person(667, kOutside);
    CChiikiBuildingData* clinic = stage.scene.Place(34, stage.force, 12, 12);
    // At the clinic before meeting him: nothing.
    stage.place = clinic;
    // The roll is seeded to pass, so that a refusal points to the event's own conditions and not
    // to bad luck. The other runs expected to return false are seeded the same way.
    EventScene::SeedNextRoll(16, true);
    EXPECT_FALSE(stage.Run(37));
    // Meeting him at place 65 opens the treatment...
    stage.place = stage.scene.Place(65, stage.force, 13, 13);
    EventScene::SeedNextRoll(16, true);
    ASSERT_TRUE(stage.Run(32));
    EXPECT_TRUE(stage.force->TestFlagBit16To30(1));
    EventScene::SeedNextRoll(16, true);
    EXPECT_FALSE(stage.Run(32));
    // ... which restores the grade for 500.
    stage.place = clinic;
    // The grade is lowered so that the restoration to 7 can be seen. The recorded calls are
    // cleared because the script would otherwise still begin with the meeting at place 65.
    stage.actor->SetGrade(2);
    stage.scene.recorder.calls.clear();
    stage.scene.recorder.yesNo = {true};
    EventScene::SeedNextRoll(16, true);
    ASSERT_TRUE(stage.Run(37));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 17 7777/165", "said 7778/165", "said 7779/165",
                                        "ask 7780", "said 7781/165", "said 7782/165", "7081/5"}));
    EXPECT_EQ(stage.actor->GetGrade(), 7);
    EXPECT_EQ(stage.force->GetFunds(), 49500);
    // Not while he serves a realm, nor in a game of kind 1.
    physician->SetStatus(CPersonData::kStatusOfficer, nullptr);
    EventScene::SeedNextRoll(16, true);
    EXPECT_FALSE(stage.Run(37));
    physician->SetStatus(kOutside, nullptr);
    GetScenarioInfo().scenarioKind = 1;
    EventScene::SeedNextRoll(16, true);
    EXPECT_FALSE(stage.Run(37));
}

// Event 33 moves item 74 from person 497 to the searching officer. Both sides of the move are
// checked, the item's holder and the former owner's own list, since they have to agree.
TEST(RelicGiftEvent, TheHolderHandsHisRelicToTheOfficer) {
    SearchStage stage(125);
    CPersonData* holder = stage.scene.Person(497, kOutside);
    CItemData* relic = GiveItem(holder, 74);
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(33));
    // The first four lines, the opening of the scene, are left out; what remains is the gift
    // itself.
    EXPECT_EQ(Tail(stage.Script(), 4), (std::vector<std::string>{"said 7770/165", "7084/5"}));
    EXPECT_EQ(relic->GetHolder(), stage.actor);
    EXPECT_FALSE(holder->HasItemIndex(74));
    // The relic has moved: the gift is not offered again.
    EventScene::SeedNextRoll(8, true);
    EXPECT_FALSE(stage.Run(33));
}

// Place 15 with person 569 outside any realm, as event 34 needs him there. The base is built
// first, so `scene` is ready when the constructor's body adds the person.
struct SageStage : SearchStage {
    SageStage() : SearchStage(15) { sage = scene.Person(569, kOutside); }
    CPersonData* sage;
};

// Three separate worlds: without the force's flag 6 nobody comes, with it he teaches tactic 23,
// and in 209 he stays away from an officer who already knows his whole lesson.
TEST(SageEvent, TheFourthSageComesBefore208OnlyAfterTheJourneyOfStudy) {
    {
        SageStage stage;
        EventScene::SeedNextRoll(6, true);
        EXPECT_FALSE(stage.Run(34));
    }
    {
        SageStage stage;
        // Flag 6 is the one event 43 leaves on a force whose officer accepts the journey; here it
        // is set directly instead of playing that event first.
        stage.force->SetFlagBit16To30(6, true);
        EventScene::SeedNextRoll(6, true);
        ASSERT_TRUE(stage.Run(34));
        std::vector<std::string> script = kMeeting;
        script.insert(script.end(), {"said 7771/165", "7138/5"});
        EXPECT_EQ(stage.Script(), script);
        EXPECT_TRUE(stage.actor->KnowsTactic(23));
    }
    {
        SageStage stage;
        EventScene::SetDates(208, 1, 1, 209, 1, 1);
        // These four make up the lesson. An officer who knows none of them is taught 23, as the
        // block above shows.
        for (int tactic : {23, 10, 24, 17}) {
            stage.actor->SetTacticKnown(tactic, true);
        }
        // Nothing left to teach: he does not come.
        EventScene::SeedNextRoll(6, true);
        EXPECT_FALSE(stage.Run(34));
    }
}

// The first two cases meet him; each of the others breaks a single condition: a ruler of another
// key, game flag 12 unset, or a start in 199. The start year 200 is thus the first that counts,
// while the current date stays in 205 throughout.
TEST(SageEvent, TheFirstTwoSagesNeedTheirRulersAFlagAndALateStart) {
    struct Case {
        int rulerKey;
        bool flag;
        int startYear;
        bool meets;
    };
    for (const Case& c :
         {Case{63, true, 200, true}, Case{64, true, 201, true}, Case{10, true, 200, false},
          Case{63, false, 200, false}, Case{63, true, 199, false}}) {
        SCOPED_TRACE(testing::Message() << c.rulerKey << " " << c.flag << " " << c.startYear);
        SearchStage stage(26);
        stage.scene.Person(568, kOutside);
        // Key 10 is the one the stage's ruler already has, so that case leaves him as he was made.
        if (c.rulerKey != 10) {
            stage.ruler->SetKey(c.rulerKey);
        }
        SetGameFlag(12, c.flag);
        EventScene::SetDates(c.startYear, 1, 1, 205, 1, 1);
        EventScene::SeedNextRoll(6, true);
        EXPECT_EQ(stage.Run(34), c.meets);
    }
}

// The searcher and his ruler are both wounded, which shows that the cure reaches beyond the
// officer who meets the healer. It also uses up the reason for the visit, so a second run finds
// nobody to heal.
TEST(HealerEvent, HealsEveryWoundedPersonOfTheRuler) {
    SearchStage stage(60);
    stage.scene.Person(497, kOutside);
    stage.actor->SetInjury(5, true);
    stage.ruler->SetInjury(2, true);
    // The wound lowers the searcher's war, and with it the chance.
    EventScene::SeedNextRoll(CSearchEvent::ChanceOf(stage.actor->GetAbility(CSearchEvent::kWar), 6),
                             true);
    ASSERT_TRUE(stage.Run(36));
    EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7772/165", "said 7773/165", "7774/165",
                                                        "said 7775/165", "7776/5"}));
    EXPECT_EQ(stage.actor->GetInjury(), 0);
    EXPECT_EQ(stage.ruler->GetInjury(), 0);
    // Nobody left wounded: he does not come.
    EventScene::SeedNextRoll(8, true);
    EXPECT_FALSE(stage.Run(36));
}

TEST(VisitorEvent, AVisitorPutToTheSwordLeavesTheGameAndHisSiteStaysEmpty) {
    SearchStage stage(13);
    CPersonData* visitor = stage.scene.Person(296, kOutside);
    // Row 1 of the choice draws the sword; row 0, used in the welcome test below, receives the
    // visitor.
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(38));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"7785/165", "said 7786/165", "choose 7787", "said 7789/165",
                                        "said 7790/165", "7080|9668/165", "7757/6"}));
    // A visitor without a realm is taken out of the records altogether, so his pointer must not be
    // used as a person afterwards. One who rules a realm keeps his record with the status of the
    // dead, as a later test shows.
    EXPECT_FALSE(IsValidData(visitor));
    EXPECT_EQ(stage.actor->GetInjury(), 7);
    EXPECT_EQ(stage.actor->GetGrade(), 1);
    EXPECT_EQ(stage.force->GetBaseStanding(), 498);
    // The visits have a flag on the force for each site, counted from 2: place 23 uses flag 2 and
    // place 13 uses 2 + 2 = 4. Killing the visitor sets it just as welcoming him does.
    EXPECT_TRUE(stage.force->TestFlagBit16To30(2 + 2));
    EventScene::SeedNextRoll(8, true);
    EXPECT_FALSE(stage.Run(38));
}

// The search runs at place 40 while the visitor is in the garrison of place 61. The relic has to
// end at 61, which shows that his own whereabouts decide, and not the place being searched.
TEST(VisitorEvent, ASlainVisitorsRelicIsLeftWhereHeStayedNotLostWithHisRecord) {
    SearchStage stage(40);
    CPersonData* visitor = stage.scene.Person(500, kOutside);
    CChiikiBuildingData* inn = stage.scene.Place(61, nullptr, 14, 14);
    inn->Garrison().AddOfficer(visitor);
    CItemData* relic = GiveItem(visitor, 76);
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(38));
    EXPECT_FALSE(IsValidData(visitor));
    EXPECT_EQ(relic->GetHolder(), nullptr);
    EXPECT_EQ(relic->GetState(), CItemData::kStateAtPlace);
    EXPECT_EQ(relic->GetLocationNumber(), 61);
}

// The realm needs a serving officer who can follow him. Person 30 is given to it before the run,
// and afterwards the realm must point to him as a valid ruler.
TEST(VisitorEvent, ASlainVisitorWhoRulesARealmDiesAndHisRealmPassesOn) {
    SearchStage stage(13);
    CPersonData* visitor = stage.scene.Person(296, CPersonData::kStatusRuler);
    CForceData* realm = stage.scene.Force(3, visitor);
    CPersonData* successor = stage.scene.Person(30);
    stage.scene.Serve(successor, realm);
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(38));
    EXPECT_EQ(visitor->GetStatus(), CPersonData::kStatusDead);
    EXPECT_EQ(realm->GetRuler(), successor);
    EXPECT_TRUE(IsValidData(realm->GetRuler()));
    EXPECT_TRUE(stage.force->TestFlagBit16To30(2 + 2));
}

TEST(VisitorEvent, AWelcomedVisitorTeachesAndComesOncePerForce) {
    SearchStage stage(23);
    stage.scene.Person(496, kOutside);
    stage.scene.recorder.selectRows = {0};
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(38));
    EXPECT_EQ(Tail(stage.Script(), 3),
              (std::vector<std::string>{"said 7788/165", "7756/5", "7138/5"}));
    EXPECT_TRUE(stage.actor->KnowsTactic(23));
    EXPECT_EQ(stage.force->GetBaseStanding(), 503);
    EXPECT_TRUE(stage.force->TestFlagBit16To30(2));
    EventScene::SeedNextRoll(8, true);
    EXPECT_FALSE(stage.Run(38));
}

// Event 39 offers the relic and event 40 asks for it back, which takes an officer who holds it.
// Funds run from 50,000 to 49,900 after the refusal and to 49,400 after the purchase.
TEST(WandererRelicEvents, TheRelicIsSoldAndAskedBack) {
    SearchStage stage(172);
    CPersonData* wanderer = stage.scene.Person(500, kOutside);
    CItemData* relic = GiveItem(wanderer, 76);
    // Refusing still costs 100; the relic stays with him.
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(16, true);
    ASSERT_TRUE(stage.Run(39));
    EXPECT_EQ(stage.force->GetFunds(), 49900);
    EXPECT_EQ(relic->GetHolder(), wanderer);
    // The relic is still with the wanderer, so there is nothing to ask back.
    EventScene::SeedNextRoll(8, true);
    EXPECT_FALSE(stage.Run(40));
    // Buying it for 500...
    stage.scene.recorder.selectRows = {0};
    EventScene::SeedNextRoll(16, true);
    ASSERT_TRUE(stage.Run(39));
    EXPECT_EQ(stage.force->GetFunds(), 49400);
    EXPECT_EQ(relic->GetHolder(), stage.actor);
    // ... lets him ask it back: refused, he teaches instead ...
    stage.scene.recorder.calls.clear();
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(40));
    EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7797/165", "said 7798/165", "choose 7908",
                                                        "said 7801/165", "7138/5"}));
    EXPECT_TRUE(stage.actor->KnowsTactic(26));
    // ... given, it goes back to him.
    stage.scene.recorder.selectRows = {0};
    // The refusal did not close the matter: the officer still holds the relic, so the same event
    // can be played again.
    EventScene::SeedNextRoll(8, true);
    ASSERT_TRUE(stage.Run(40));
    EXPECT_EQ(relic->GetHolder(), wanderer);
    EXPECT_FALSE(stage.actor->HasItemIndex(76));
}

// Base intelligence decides the reward: 50 rises to 52, 100 and 114 bring nothing, and 115 stays
// but lifts the standing from 60 to 62.
TEST(IntruderEvent, IgnoringHimTeachesOrRaisesStandingByBaseIntelligence) {
    struct Case {
        int baseIntelligence;
        std::vector<std::string> after;
        int newIntelligence;
        int standing;
    };
    const std::vector<Case> cases = {
        {50, {"7139|9730/5"}, 52, 60},
        {100, {}, 100, 60},
        {114, {}, 114, 60},
        {115, {"7756/5"}, 115, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseIntelligence);
        SearchStage stage(60);
        stage.force->SetBaseStanding(60);
        stage.scene.Person(296, kOutside);
        stage.SetAbility(CSearchEvent::kIntelligence, c.baseIntelligence);
        stage.scene.recorder.selectRows = {0};
        // The trigger's chance depends on intelligence, so it is worked out after SetAbility and
        // from the value the officer then has.
        EventScene::SeedNextRoll(
            CSearchEvent::ChanceOf(stage.actor->GetAbility(CSearchEvent::kIntelligence), 30), true);
        ASSERT_TRUE(stage.Run(41));
        std::vector<std::string> script = {"7802/165", "said 7803/165", "choose 7909",
                                           "said 7804/165"};
        script.insert(script.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(stage.Script(), script);
        EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kIntelligence), c.newIntelligence);
        EXPECT_EQ(stage.force->GetBaseStanding(), c.standing);
    }
}

// Politics 99 pays 200 and leaves 49,800; 100 is the first value to pay 100, leaving 49,900.
// Higher politics lowers the fee no further.
TEST(WandererFeeEvent, TheFeeDropsToOneHundredFromPoliticsOneHundred) {
    struct Case {
        int politics;
        int fee;
    };
    for (const Case& c : {Case{99, 200}, Case{100, 100}, Case{150, 100}, Case{199, 100}}) {
        SCOPED_TRACE(c.politics);
        SearchStage stage(60);
        stage.force->SetBaseStanding(60);
        stage.scene.Person(500, kOutside);
        stage.SetAbility(CSearchEvent::kPolitics, c.politics);
        stage.scene.recorder.selectRows = {0};
        EventScene::SeedNextRoll(2, true);
        ASSERT_TRUE(stage.Run(42));
        // The fee named in the first message has to be the sum taken from the funds.
        EXPECT_EQ(stage.scene.CallsOf("ShowPersonMessage")[0].numbers, std::vector<int>{c.fee});
        EXPECT_EQ(stage.force->GetFunds(), 50000 - c.fee);
        EXPECT_EQ(stage.force->GetBaseStanding(), 62);
    }
}

TEST(WandererFeeEvent, BothWanderersAliveArePickedByADrawAndSlayingWounds) {
    for (int draw : {0, 1}) {
        SCOPED_TRACE(draw);
        SearchStage stage(60);
        stage.force->SetBaseStanding(60);
        CPersonData* first = stage.scene.Person(296, kOutside);
        CPersonData* second = stage.scene.Person(500, kOutside);
        stage.scene.recorder.selectRows = {1};
        // Repeats the event's draws in their order: the trigger below 2, then one of two for the
        // person. A draw of 1 picks person 296 and a draw of 0 picks person 500.
        EventScene::SeedSoThat([draw] { return rnd(100) < 2 && rnd(2) == draw; });
        ASSERT_TRUE(stage.Run(42));
        EXPECT_EQ(stage.scene.CallsOf("ShowPersonMessage")[0].subjects[0],
                  draw == 1 ? first : second);
        EXPECT_EQ(stage.actor->GetInjury(), 7);
        EXPECT_EQ(stage.force->GetBaseStanding(), 58);
        EXPECT_EQ(stage.force->GetFunds(), 50000);
    }
}

// Sets the date to 200, inside the years 195 to 207 in which event 43 can happen. The test of
// those limits sets its own dates over it.
struct JourneyStage : SearchStage {
    JourneyStage() : SearchStage(96) {
        scene.Person(569, kOutside);
        EventScene::SetDates(190, 1, 1, 200, 1, 1);
    }
};

// Game flag 16 is set by the offer itself, whatever the answer. The force's flag 6 needs a yes, so
// declining does not open the sage's visit of event 34.
TEST(StudyWithSageEvent, IsOfferedOnceAGameEvenWhenDeclined) {
    JourneyStage stage;
    stage.scene.recorder.yesNo = {false};
    EventScene::SeedNextRoll(16, true);
    ASSERT_TRUE(stage.Run(43));
    EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7816/165", "ask 7817", "7820/9"}));
    EXPECT_TRUE(EventScene::Flag(16));
    EXPECT_FALSE(stage.force->TestFlagBit16To30(6));
    EventScene::SeedNextRoll(16, true);
    EXPECT_FALSE(stage.Run(43));
}

// Both officers gain 2 intelligence. Whoever lacks part of the lesson learns tactic 10; whoever
// knows all four gets politics 50 + 2 = 52 instead, so the ability line appears twice in his
// script.
TEST(StudyWithSageEvent, AnOfficerWhoKnowsTheLessonGainsPoliticsInstead) {
    for (bool knowsAll : {false, true}) {
        SCOPED_TRACE(knowsAll);
        JourneyStage stage;
        if (knowsAll) {
            for (int tactic : {10, 25, 22, 29}) {
                stage.actor->SetTacticKnown(tactic, true);
            }
        }
        stage.scene.recorder.yesNo = {true};
        EventScene::SeedNextRoll(16, true);
        ASSERT_TRUE(stage.Run(43));
        EXPECT_EQ(Tail(stage.Script(), 2),
                  (std::vector<std::string>{"7818/8", "said 7819/165", "7756/5", "7139|9730/5",
                                            knowsAll ? "7139|9730/5" : "7138/5"}));
        EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kIntelligence), 52);
        EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kPolitics), knowsAll ? 52 : 50);
        EXPECT_EQ(stage.actor->KnowsTactic(10), true);
        EXPECT_TRUE(stage.force->TestFlagBit16To30(6));
        EXPECT_EQ(stage.force->GetBaseStanding(), 502);
    }
}

// Both ends are tried on the days next to them: the last day used in 194 fails and the first of
// 195 passes, the last used in 207 passes and the first of 208 fails.
TEST(StudyWithSageEvent, HappensOnlyBetween195And207) {
    struct Case {
        int year;
        int month;
        int day;
        bool meets;
    };
    for (const Case& c : {Case{194, 12, 30, false}, Case{195, 1, 1, true}, Case{207, 12, 30, true},
                          Case{208, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        JourneyStage stage;
        EventScene::SetDates(190, 1, 1, c.year, c.month, c.day);
        stage.scene.recorder.yesNo = {false};
        EventScene::SeedNextRoll(16, true);
        EXPECT_EQ(stage.Run(43), c.meets);
        // Where the event did not happen, nothing took the queued answer, so it is removed here.
        stage.scene.recorder.yesNo.clear();
    }
}

}  // namespace
