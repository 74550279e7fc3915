/*
 * Plays search events 57 to 61 on a staged search and checks whether they are met, which messages
 * they show and what they leave in funds, food, standing, abilities and flags. A test builds a
 * SearchStage for one place, adjusts the records the conditions read, queues dialog answers, picks
 * a seed for the coming draws and then calls Run, which returns whether the event was met. Seeding
 * comes last because a draw in between would use up the chosen roll. Flags and funds carry over to
 * a second Run on the same stage, but answers and rolls have to be supplied again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/search_event.h"
#include "game/events/search_places.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/events/search_stage.h"

namespace {

using eventtest::EventScene;
using eventtest::GiveItem;
using eventtest::SearchStage;

// The lookups turn a place number into an index in one table, and for the two kinds of site that
// index also picks the flag: study site i marks flag 21 + i and relic site i marks 33 + i. Study
// site 11 thus has flag 32, and a study site 12 would share flag 33 with relic site 0.
TEST(SearchPlaces, PlacesOutsideEachTableGiveItsNoneIndex) {
    EXPECT_EQ(StudySiteAt(110), 0);
    EXPECT_EQ(StudySiteAt(77), 11);
    EXPECT_EQ(StudySiteAt(111), kNoStudySite);
    EXPECT_EQ(RelicSiteAt(85), 15);
    EXPECT_EQ(RelicSiteAt(-1), kNoRelicSite);
    EXPECT_EQ(TrainingCategoryAt(149), 4);
    EXPECT_EQ(TrainingCategoryAt(141), 8);
    EXPECT_EQ(TrainingCategoryAt(-1), kNoTraining);
    EXPECT_EQ(GoodsAt(0), 3);
    EXPECT_EQ(GoodsAt(186), 7);
    EXPECT_EQ(GoodsAt(187), kNoGoods);
    EXPECT_EQ(BanditFeudAt(91), nullptr);
    // A place without a feud gives a null pointer instead of a none index, so this check must end
    // the test before the next line reads through the pointer.
    ASSERT_NE(BanditFeudAt(122), nullptr);
    EXPECT_EQ(BanditFeudAt(122)->rulerKey, 62);
    EXPECT_EQ(BeastAt(128), 2);
    EXPECT_EQ(BeastAt(129), kNoBeast);
    EXPECT_STREQ(StudySiteName(11), FixedTextOf(FixedTextId::kSiteWuQi));
    EXPECT_STREQ(RelicSiteName(15), FixedTextOf(FixedTextId::kSiteFanLi));
    EXPECT_STREQ(GoodsName(7), FixedTextOf(FixedTextId::kGoodsOrchards));
}

TEST(SearchEvents, AChanceBelowItsDivisorIsZeroAndNeverPasses) {
    // Integer division cuts the chance down: 3 / 4 is 0 and 79 / 4 is 19. A roll passes only when
    // it lies below the chance, so against 0 even a roll of 0 fails.
    EXPECT_EQ(CSearchEvent::ChanceOf(3, 4), 0);
    EXPECT_EQ(CSearchEvent::ChanceOf(79, 4), 19);
    // An officer of intelligence 3 never meets the study journeys, even with
    // the lowest roll.
    SearchStage stage(110);
    stage.SetAbility(CSearchEvent::kIntelligence, 3);
    EventScene::SeedNextRoll(1, true);
    EXPECT_FALSE(stage.Run(58));
}

TEST(SearchEvents, OnlyAPlayerControlledForceMeetsThem) {
    // Event 59 has no chance: an officer holding the relic always meets it
    // at its site while his force is the player's.
    for (bool player : {true, false}) {
        SearchStage stage(30);
        stage.force->SetPlayerControlled(player);
        GiveItem(stage.actor, 28);
        stage.scene.recorder.yesNo = {false};
        EXPECT_EQ(stage.Run(59), player);
        // An event that is not met asks nothing, so the queued answer is still there and is taken
        // out before the stage ends.
        if (!player) {
            stage.scene.recorder.yesNo.clear();
        }
    }
}

TEST(SearchEvents, ThePlayersSearchMeetsTheRelicSiteWheneverNoEarlierIdPlays) {
    // At place 30 (also a study site) the study journey and the bandits are
    // kept out by low abilities; whatever the rolls, the relic site plays and
    // nothing after it.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        SearchStage stage(30);
        // 3 / 4 gives the study journey a chance of 0, so no seed can let it play ahead of the
        // relic site.
        stage.SetAbility(CSearchEvent::kIntelligence, 3);
        stage.SetAbility(CSearchEvent::kLeadership, 20);
        GiveItem(stage.actor, 28);
        stage.scene.recorder.yesNo = {false};
        game_srand(seed);
        // Runs the player's event source instead of a single id, so the order of the ids and the
        // stop after the first event met are tested too.
        stage.scene.Run([&stage](CProcess* parent) {
            return new CPlayerSearchEventSource(parent, stage.actor, stage.place);
        });
        EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7884/165", "ask 7885", "7887/165"}));
    }
}

// --- Event 57 -------------------------------------------------------------------

struct OfficeStage : SearchStage {
    // Builds a search in which event 57 is met: rank index 2, item 81 in the ruler's hands and a
    // searcher who is not the ruler. The event 57 tests start from this state, so a change here
    // alters what their cases prove.
    OfficeStage() : SearchStage(5) {
        force->SetKanshakuIndex(2);
        GiveItem(ruler, 81);
    }
};

TEST(OfficeOfferEvent, IsMetOnlyByAnOfficerOfALowRankedForceWhoseRulerHoldsTheSeal) {
    struct Case {
        const char* what;
        std::function<void(OfficeStage&)> change;
        bool meets;
    };
    // Each row after the first breaks one condition of the staged state, so a refusal points to
    // that condition. The funds row sits on the limit itself: 25000 is refused, while the staged
    // 50000 is enough.
    const std::vector<Case> cases = {
        {"as staged", [](OfficeStage&) {}, true},
        {"the ruler searches", [](OfficeStage& s) { s.actor = s.ruler; }, false},
        {"official rank 3", [](OfficeStage& s) { s.force->SetKanshakuIndex(3); }, false},
        {"funds exactly 25000", [](OfficeStage& s) { s.force->SetFunds(25000); }, false},
        {"the offer was accepted", [](OfficeStage&) { SetGameFlag(20, true); }, false},
        {"another realm's ruler holds the seal",
         [](OfficeStage& s) {
             // The seal is in a ruler's hands here too, but in those of force 1's ruler; it counts
             // only with the ruler the searcher serves.
             CPersonData* other = s.scene.Person(20, CPersonData::kStatusRuler);
             s.scene.Force(1, other);
             GiveItem(other, 81);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfficeStage stage;
        // Applied once the stage is fully built, because the changes overwrite values its
        // constructor has set.
        c.change(stage);
        stage.scene.recorder.yesNo = {false};
        EXPECT_EQ(stage.Run(57), c.meets);
        stage.scene.recorder.yesNo.clear();
    }
}

// The force starts with 50000 funds and a standing of 500. Accepting takes 10000, adds 5 and sets
// flag 20, which the cases above show to stop further offers; declining leaves all three as they
// were.
TEST(OfficeOfferEvent, AcceptingPaysTenThousandForFiveStandingAndIsOfferedOnce) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        OfficeStage stage;
        stage.scene.recorder.yesNo = {yes};
        ASSERT_TRUE(stage.Run(57));
        const std::vector<std::string> accepted = {"7876/165", "ask 7877", "still 0 7878/8",
                                                   "7755/165", "7756/5"};
        const std::vector<std::string> declined = {"7876/165", "ask 7877", "7879/165"};
        EXPECT_EQ(stage.Script(), yes ? accepted : declined);
        EXPECT_EQ(stage.force->GetFunds(), yes ? 40000 : 50000);
        EXPECT_EQ(stage.force->GetBaseStanding(), yes ? 505 : 500);
        EXPECT_EQ(EventScene::Flag(20), yes);
        // The price goes into the question as a number, so it is checked for both answers.
        EXPECT_EQ(stage.scene.CallsOf("AskYesNo")[0].numbers, std::vector<int>{10000});
    }
}

// --- Events 58 and 59 --------------------------------------------------------------

TEST(StudyJourneyEvent, AcceptingTeachesTheGroupsLessonAndAbilityAndMarksTheSite) {
    // Site 7 (place 120) is of group 2: tactics 1, 4, 8, 9, 10 and war.
    SearchStage stage(120);
    // Tactic 1 is already known, so the lesson passes over it and teaches the next one of the
    // group, tactic 4.
    stage.actor->SetTacticKnown(1, true);
    stage.scene.recorder.yesNo = {true};
    // The divisor for the study journey is 4, so 50 / 4 = 12 and the seed must bring a roll from 0
    // to 11.
    EventScene::SeedNextRoll(CSearchEvent::ChanceOf(50, 4), true);
    ASSERT_TRUE(stage.Run(58));
    EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7880/165", "ask 7881", "still 1 7882/8",
                                                        "7756/5", "7138/5", "7139|9730/5"}));
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[0].texts,
              std::vector<std::string>{StudySiteName(7)});
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[2].records[1],
              static_cast<const CGameData*>(GetHeihouData(4)));
    EXPECT_TRUE(stage.actor->KnowsTactic(4));
    EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kWar), 52);
    // The journey costs 1500 and raises the standing from 500 to 502.
    EXPECT_EQ(stage.force->GetFunds(), 50000 - 1500);
    EXPECT_EQ(stage.force->GetBaseStanding(), 502);
    EXPECT_TRUE(EventScene::Flag(21 + 7));
    // The marked site never offers again.
    EventScene::SeedNextRoll(CSearchEvent::ChanceOf(50, 4), true);
    // The roll passes again, and 48500 funds with a standing of 502 are still within the limits,
    // so the refusal comes from flag 28 alone.
    EXPECT_FALSE(stage.Run(58));
}

TEST(StudyJourneyEvent, DecliningLeavesTheSiteOpenAndChangesNothing) {
    SearchStage stage(110);
    stage.scene.recorder.yesNo = {false};
    EventScene::SeedNextRoll(12, true);
    ASSERT_TRUE(stage.Run(58));
    EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7880/165", "ask 7881", "7883/165"}));
    EXPECT_FALSE(EventScene::Flag(21));
    EXPECT_EQ(stage.force->GetFunds(), 50000);
    stage.scene.recorder.yesNo = {false};
    // The first run used up both the answer and the roll, so the repeated offer needs new ones.
    EventScene::SeedNextRoll(12, true);
    EXPECT_TRUE(stage.Run(58));
}

TEST(StudyJourneyEvent, StandingFundsAndSiteBoundTheOffer) {
    struct Case {
        int place;
        int standing;
        int funds;
        bool meets;
    };
    // The rows sit on the limits: a standing of 81 is enough and 80 is not, 1000 is too high, and
    // funds of 4000 fail where 4001 pass. The last row has ample standing and funds, but place 111
    // has no study site.
    for (const Case& c :
         {Case{110, 81, 4001, true}, Case{110, 80, 50000, false}, Case{110, 1000, 50000, false},
          Case{110, 999, 4000, false}, Case{111, 500, 50000, false}}) {
        SCOPED_TRACE(testing::Message() << c.place << " " << c.standing << " " << c.funds);
        SearchStage stage(c.place);
        stage.force->SetBaseStanding(c.standing);
        stage.force->SetFunds(c.funds);
        stage.scene.recorder.yesNo = {false};
        // The roll passes in all rows, so a refusal can only come from the place, the standing or
        // the funds.
        EventScene::SeedNextRoll(12, true);
        EXPECT_EQ(stage.Run(58), c.meets);
        stage.scene.recorder.yesNo.clear();
    }
}

TEST(RelicSiteEvent, AnOfficerWhoKnowsTheWholeLessonStillGainsTheAbility) {
    // Site 13 (place 82, item 55) is of group 3: 21, 23, 24, 16, 29 and
    // intelligence.
    SearchStage stage(82);
    CItemData* item = GiveItem(stage.actor, 55);
    // With all five tactics known there is nothing left to teach, so the script goes from 7756
    // straight to the ability line, without the 7138 that the study journey shows for a new
    // tactic.
    for (int tactic : {21, 23, 24, 16, 29}) {
        stage.actor->SetTacticKnown(tactic, true);
    }
    stage.scene.recorder.yesNo = {true};
    // No seed is set, because event 59 does not depend on a chance.
    ASSERT_TRUE(stage.Run(59));
    EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7884/165", "ask 7885", "still 1 7886/8",
                                                        "7756/5", "7139|9730/5"}));
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[0].records[2], item);
    EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kIntelligence), 52);
    // The relic site takes 1000 and adds 1 to the standing, against 1500 and 2 for the study
    // journey.
    EXPECT_EQ(stage.force->GetFunds(), 49000);
    EXPECT_EQ(stage.force->GetBaseStanding(), 501);
    EXPECT_TRUE(EventScene::Flag(33 + 13));
}

TEST(RelicSiteEvent, NeedsTheSitesOwnItemAndStaysOpenWhenDeclined) {
    SearchStage stage(82);
    // Item 54 is a wrong relic for place 82. The officer keeps it when he gets item 55, so what
    // opens the site is the added item.
    GiveItem(stage.actor, 54);
    EXPECT_FALSE(stage.Run(59));
    GiveItem(stage.actor, 55);
    // The second round shows that declining did not close the site; flag 46 stays unset
    // throughout.
    for (int round = 0; round < 2; ++round) {
        stage.scene.recorder.yesNo = {false};
        EXPECT_TRUE(stage.Run(59));
    }
    EXPECT_FALSE(EventScene::Flag(33 + 13));
}

// --- Event 60 ----------------------------------------------------------------------

TEST(TrainingGroundEvent, TheGainIsAQuarterOfLeadershipAndPicksTheMessage) {
    struct Case {
        int leadership;
        int gain;
        std::string outcome;
    };
    // The gain is leadership / 4, cut down, and the rows sit on both sides of the message limits:
    // 76 gives 19 and message 7891, 75 gives 18 and 7892, 36 gives 9 and still 7892, 35 gives 8
    // and 7893.
    for (const Case& c : {Case{76, 19, "7891/5"}, Case{75, 18, "7892/5"}, Case{36, 9, "7892/5"},
                          Case{35, 8, "7893/5"}}) {
        SCOPED_TRACE(c.leadership);
        SearchStage stage(149);  // the navy's grounds
        // The event needs more than 10000 soldiers in the force, and this unit brings 10001 by
        // itself.
        stage.scene.world.AddUnit(0, stage.force, stage.ruler, 10001, 3, 3);
        stage.SetAbility(CSearchEvent::kLeadership, c.leadership);
        // 599 is one below the 600 at which the event is no longer met. The gain is not cut off
        // there: 599 + 19 ends at 618.
        stage.actor->SetCategoryExp(4, 599);
        // Row 0 accepts the training; row 1, used in the next test, declines it.
        stage.scene.recorder.selectRows = {0};
        // The chance has divisor 5 and the gain divisor 4, so leadership 76 means a chance of 15
        // but a gain of 19.
        EventScene::SeedNextRoll(CSearchEvent::ChanceOf(c.leadership, 5), true);
        ASSERT_TRUE(stage.Run(60));
        EXPECT_EQ(stage.Script(), (std::vector<std::string>{"7888/165", "choose 7889",
                                                            "still 3 7890/8", c.outcome}));
        EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[0].texts,
                  std::vector<std::string>{TacticCategoryName(4)});
        EXPECT_EQ(stage.actor->GetCategoryExp(4), 599 + c.gain);
        EXPECT_EQ(stage.force->GetFunds(), 49500);
    }
}

TEST(TrainingGroundEvent, NeedsSoldiersAndRoomToLearnAndCostsNothingWhenDeclined) {
    struct Case {
        int soldiers;
        int experience;
        bool meets;
    };
    // The force's own soldiers: 1,000 hold its city and 1,000 the place, a
    // unit in the field brings the rest.
    constexpr int kHeld = 2000;
    // The first row fails on soldiers, since exactly 10000 is too few, and the second on
    // experience, since 600 leaves nothing to learn. The third clears both limits and is then
    // declined.
    for (const Case& c : {Case{10000, 0, false}, Case{10001, 600, false}, Case{10001, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.soldiers << " " << c.experience);
        SearchStage stage(62);
        // The 2000 soldiers already on the stage are taken off, so a total of 10001 means a unit
        // of 8001.
        stage.scene.world.AddUnit(0, stage.force, stage.ruler, c.soldiers - kHeld, 3, 3);
        stage.actor->SetCategoryExp(0, c.experience);
        stage.scene.recorder.selectRows = {1};
        EventScene::SeedNextRoll(10, true);
        EXPECT_EQ(stage.Run(60), c.meets);
        if (c.meets) {
            EXPECT_EQ(stage.Script(),
                      (std::vector<std::string>{"7888/165", "choose 7889", "7894/165"}));
            EXPECT_EQ(stage.force->GetFunds(), 50000);
            EXPECT_EQ(stage.actor->GetCategoryExp(0), 0);
        }
        stage.scene.recorder.selectRows.clear();
    }
}

TEST(TrainingGroundEvent, AsksTheDirectForcesFundsButTheRealmPays) {
    SearchStage stage(149);
    CForceData* corps = stage.SearchFromCorps(2501);
    stage.force->SetFunds(2000);
    stage.scene.world.AddUnit(0, corps, stage.actor, 10001, 3, 3);
    stage.scene.recorder.selectRows = {0};
    EventScene::SeedNextRoll(10, true);
    ASSERT_TRUE(stage.Run(60));
    // The 500 comes out of the realm's 2000, although it was the corps with its 2501 that had to
    // have the funds.
    EXPECT_EQ(stage.force->GetFunds(), 1500);
    EXPECT_EQ(corps->GetFunds(), 2501);
}

// --- Event 61 ----------------------------------------------------------------------

// The trigger's chance and then the investment's roll both pass (or the
// second fails).
void SeedInvestment(int politics, bool succeeds) {
    // The condition has to draw in the same order as the event: first the trigger's roll, then the
    // investment's. For politics 60 the first must be below 5 and the second below 60 for a
    // success; a failure still needs the first to pass, or the event would not be met at all.
    EventScene::SeedSoThat([politics, succeeds] {
        return rnd(100) < CSearchEvent::ChanceOf(politics, 12) &&
               (rnd(100) < std::max(politics, 20)) == succeeds;
    });
}

TEST(InvestmentEvent, ASuccessReturnsHalfAgainPlusFourTimesPolitics) {
    // Trade goods at place 0 pay in funds.
    SearchStage stage(0);
    stage.SetAbility(CSearchEvent::kPolitics, 60);
    stage.scene.recorder.selectRows = {0};
    // The first answer is not a confirmation, so its 500 is dropped and the dialog opens again;
    // the 101 confirmed there is invested. That is why the script has two RunCalcDlg entries.
    stage.amounts.answers = {{0, 500}, {kDialogConfirmed, 101}};
    SeedInvestment(60, true);
    ASSERT_TRUE(stage.Run(61));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 7 7895/165", "said 7896/165", "choose 7922",
                                        "7897/165", "RunCalcDlg 0", "RunCalcDlg 0", "said 7898/165",
                                        "7899/165", "said 7900/8", "7075/5"}));
    EXPECT_EQ(stage.scene.CallsOf("RunCalcDlg")[0].values, (std::vector<int>{100, 10000, 100}));
    // Half again of 101 is 151.5, cut down to 151, and 60 * 4 adds 240. The 391 returned less the
    // 101 invested leaves a profit of 290.
    const int returned = 151 + 60 * 4;
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration").back().numbers,
              (std::vector<int>{50000 - 101 + returned, returned - 101}));
    EXPECT_EQ(stage.force->GetFunds(), 50000 - 101 + returned);
}

TEST(InvestmentEvent, FarmlandPaysItsReturnInFoodAtTheMarketRate) {
    // Farmland at place 8; 200 invested at politics 25 returns 400.
    SearchStage stage(8);
    stage.SetAbility(CSearchEvent::kPolitics, 25);
    // The rate is read from the shared game state. The return of 300 + 100 = 400 becomes 400 * 3 =
    // 1200 food.
    GetGameState().marketRate = 3;
    stage.scene.recorder.selectRows = {0};
    stage.amounts.answers = {{kDialogConfirmed, 200}};
    SeedInvestment(25, true);
    ASSERT_TRUE(stage.Run(61));
    EXPECT_EQ(stage.scene.Script().back(), "7077/5");
    EXPECT_EQ(stage.force->GetFood(), 51200);
    // Only the 200 invested touches the funds, since nothing comes back in money.
    EXPECT_EQ(stage.force->GetFunds(), 49800);
}

TEST(InvestmentEvent, ALowPoliticianStillSucceedsOneTimeInFiveAndAFailureLosesTheAmount) {
    EXPECT_EQ(CSearchEvent::ChanceOf(10, 12), 0);  // politics 10 never meets the offer...
    // ... but a politician of 12 meets it with a success chance of 20.
    for (bool succeeds : {true, false}) {
        SearchStage stage(5);
        stage.SetAbility(CSearchEvent::kPolitics, 12);
        stage.scene.recorder.selectRows = {0};
        stage.amounts.answers = {{kDialogConfirmed, 300}};
        // SeedInvestment would accept any second roll on the right side; here it is pinned to 19
        // or 20, the two neighbours of the limit max(12, 20) = 20. The first roll must be 0,
        // because 12 / 12 gives a chance of 1.
        EventScene::SeedSoThat(
            [succeeds] { return rnd(100) < 1 && (rnd(100) == (succeeds ? 19 : 20)); });
        ASSERT_TRUE(stage.Run(61));
        // A success returns 300 * 3 / 2 = 450 plus 12 * 4 = 48 and ends at 50198; a failure ends
        // at 49700.
        EXPECT_EQ(stage.force->GetFunds(), 50000 - 300 + (succeeds ? 450 + 48 : 0));
        if (!succeeds) {
            const std::vector<std::string> script = stage.Script();
            EXPECT_EQ(std::vector<std::string>(script.end() - 2, script.end()),
                      (std::vector<std::string>{"said 7901/9", "7902/6"}));
        }
    }
}

TEST(InvestmentEvent, TheDirectForceInvestsAndReceivesTheReturn) {
    SearchStage stage(0);
    CForceData* corps = stage.SearchFromCorps(5000);
    stage.SetAbility(CSearchEvent::kPolitics, 60);
    stage.scene.recorder.selectRows = {0};
    stage.amounts.answers = {{kDialogConfirmed, 1000}};
    SeedInvestment(60, true);
    ASSERT_TRUE(stage.Run(61));
    // The middle value follows the corps' funds: 1000 is a fifth of its 5000, as 10000 was a fifth
    // of the realm's 50000 before.
    EXPECT_EQ(stage.scene.CallsOf("RunCalcDlg")[0].values, (std::vector<int>{100, 1000, 100}));
    // The corps ends at 5740 and the realm is untouched, unlike the training, which the realm pays
    // for.
    EXPECT_EQ(corps->GetFunds(), 5000 - 1000 + 1500 + 240);
    EXPECT_EQ(stage.force->GetFunds(), 50000);
}

TEST(InvestmentEvent, BeheadingTheMerchantBlocksOnlyThoseGoodsForTheForce) {
    SearchStage stage(8);
    stage.SetAbility(CSearchEvent::kPolitics, 60);
    stage.scene.recorder.selectRows = {2};
    EventScene::SeedNextRoll(5, true);
    ASSERT_TRUE(stage.Run(61));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 10 7895/165", "said 7896/165", "choose 7922",
                                        "said 7905/165", "7757/165", "7906/6"}));
    // The order of these items gives the row numbers used in these tests their meaning: 0
    // promises, 1 refuses and 2 beheads the merchant.
    EXPECT_EQ(stage.scene.recorder.choiceItems[0],
              (std::vector<std::string>{FixedTextOf(FixedTextId::kPromise),
                                        FixedTextOf(FixedTextId::kRefuse),
                                        FixedTextOf(FixedTextId::kBeheadMerchant)}));
    EXPECT_EQ(stage.force->GetBaseStanding(), 495);
    // The block is kept on the force, one bit for each kind of goods at 7 + its index; farmland
    // has index 6 and so uses 13.
    EXPECT_TRUE(stage.force->TestFlagBit16To30(7 + 6));
    EventScene::SeedNextRoll(5, true);
    // The same passing roll is seeded again, so only the block on these goods turns the event
    // away.
    EXPECT_FALSE(stage.Run(61));
    // Salt fields (place 53) are still offered; refusing changes nothing.
    CChiikiBuildingData* salt = stage.scene.Place(53, stage.force, 12, 12);
    // The place is exchanged on the same stage because a new stage would have a force without the
    // block.
    stage.place = salt;
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(5, true);
    ASSERT_TRUE(stage.Run(61));
    EXPECT_EQ(stage.force->GetBaseStanding(), 495);
    EXPECT_EQ(stage.force->GetFunds(), 50000);
}

}  // namespace
