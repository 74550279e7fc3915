/*
 * Plays encounters of a searching officer, such as flood relief, volunteers, quarrels, bribes,
 * bandits, a tiger and a beast, and checks their price and reward. The stage starts with a
 * standing of 60 and a chosen season, since the standing and the time of year decide whether an
 * encounter can happen. A test sets the abilities that enter the sums, queues the row to choose,
 * seeds the draws and runs the event by its number. Afterwards it compares the script with funds,
 * food, soldiers, standing, wounds and flags. The seeded draws must follow the order in which the
 * event makes them, or the rolls land on the wrong decision.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/search_event.h"
#include "game/events/search_places.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_tables.h"
#include "tests/game/events/search_stage.h"

namespace {

using eventtest::EventScene;
using eventtest::SearchStage;

// The stage with low standing (every encounter asks for less than 70), in
// the season's first month.
struct RoadStage : SearchStage {
    // The season runs from 0 to 3 and becomes month 1, 4, 7 or 10 by 1 + 3 * season; a season of 4
    // would give month 13. Standing and date are set in the body, after the base has built the
    // world they belong to.
    explicit RoadStage(int place = 60, int season = 0, int area = -1)
        : SearchStage(place, true, area) {
        force->SetBaseStanding(60);
        EventScene::SetDates(190, 1, 1, 200, 1 + 3 * season, 1);
    }
    // Seeds so that the trigger's chance passes and the draws after it give
    // the rolls (each true: below its percent).
    static void SeedRolls(int chance, std::vector<std::pair<int, bool>> rolls) {
        // Describes the draws a fitting seed must produce: first the trigger, then one draw of 100
        // for each roll, in order. The lambda holds its own copies of the chance and the rolls.
        EventScene::SeedSoThat([chance, rolls] {
            if (rnd(100) >= chance) {
                return false;
            }
            // One comparison serves both wishes. With {50, true} a draw of 49 fits and 50 does
            // not; with {50, false} it is the other way round.
            for (const auto& [percent, below] : rolls) {
                if ((rnd(100) < percent) != below) {
                    return false;
                }
            }
            return true;
        });
    }
};

// Money relief costs 4 for each point of politics missing from 120: politics 100 pays 20 * 4 = 80
// and leaves 49,920, politics 120 pays nothing. Row 1 gives food instead, 70 * 6 = 420. The
// standing rises by 2 in all three cases.
TEST(ReliefEvent, AnAbleOfficerOffersNothingAndStillGainsStanding) {
    struct Case {
        int row;
        int basePolitics;
        int funds;
        int food;
    };
    for (const Case& c : {Case{0, 120, 50000, 50000}, Case{0, 100, 49920, 50000},
                          Case{1, 100, 50000, 50000 - 70 * 6}}) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.basePolitics);
        RoadStage stage(60, 1);  // summer: a flood
        stage.SetAbility(CSearchEvent::kPolitics, c.basePolitics);
        stage.scene.recorder.selectRows = {c.row};
        // Politics also enters the trigger's chance, so the seed is sought with the same ChanceOf
        // and the case's own value.
        EventScene::SeedNextRoll(CSearchEvent::ChanceOf(c.basePolitics, 20), true);
        ASSERT_TRUE(stage.Run(44));
        // The limit at 0 keeps the offer from turning negative for politics above 120.
        EXPECT_EQ(stage.scene.recorder.choiceItems[0][0],
                  "\xac\x49\xbb\x50\xaa\xf7\xbf\xfa" +
                      std::to_string(std::max(0, 120 - c.basePolitics) * 4));
        // The food price does not follow politics: it is 420 in each case, also for the officer
        // whose money offer is 0.
        EXPECT_EQ(stage.scene.recorder.choiceItems[0][1],
                  "\xac\x49\xbb\x50\xa7\x4c\xc2\xb3" + std::to_string((120 - 50) * 6));
        EXPECT_EQ(stage.Script(),
                  (std::vector<std::string>{"7821/165", "said 7822/165", "choose 7911",
                                            "said 7746/165", "7756/5"}));
        // The season picks the disaster named in the text; season 1 gives the flood.
        EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[0].texts,
                  std::vector<std::string>{FixedTextOf(FixedTextId::kFlood)});
        EXPECT_EQ(stage.force->GetFunds(), c.funds);
        EXPECT_EQ(stage.force->GetFood(), c.food);
        EXPECT_EQ(stage.force->GetBaseStanding(), 62);
    }
}

// Each event is run in a season that suits it and in one that does not. Volunteers (45) come in
// seasons 0 and 2, the quarrel of event 46 in 1 and 3.
TEST(RoadEvents, MeetTheirSeasonsOnly) {
    struct Case {
        int id;
        int season;
        bool meets;
    };
    const std::vector<Case> cases = {{45, 0, true}, {45, 1, false}, {45, 2, true}, {45, 3, false},
                                     {49, 2, true}, {49, 3, false}, {46, 1, true}, {46, 0, false},
                                     {46, 3, true}, {50, 3, true},  {50, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " in season " << c.season);
        RoadStage stage(60, c.season);
        // Volunteers are turned away with row 1; the other events here get row 2.
        stage.scene.recorder.selectRows = {c.id == 45 ? 1 : 2};
        // A draw below 1 passes a trigger of 1 percent or more, so one seed rule serves events
        // with different chances.
        EventScene::SeedSoThat([] { return rnd(100) < 1; });
        EXPECT_EQ(stage.Run(c.id), c.meets);
        // Out of season no choice is shown and the row stays queued, so it is taken away.
        stage.scene.recorder.selectRows.clear();
    }
}

// Volunteers come only to a realm of fewer than 20,000 soldiers, those
// holding its places counted with those in the field; leadership x 20 of
// them join the place's garrison.
TEST(VolunteersEvent, LeadershipTimesTwentyJoinTheGarrisonOfARealmUnderTwentyThousand) {
    struct Case {
        int placeSoldiers;  // the force's city holds 1,000 more
        bool meets;
    };
    // With the 1,000 in the city the totals are 19,999 and exactly 20,000, which shows that the
    // limit itself already keeps the volunteers away.
    for (const Case& c : {Case{18999, true}, Case{19000, false}}) {
        SCOPED_TRACE(c.placeSoldiers);
        RoadStage stage;
        // Leadership 60 gives 60 * 20 = 1,200 men, the number expected in the narration and in the
        // garrison.
        stage.SetAbility(CSearchEvent::kLeadership, 60);
        stage.place->SetGarrisonSoldiers(c.placeSoldiers, 0);
        stage.scene.recorder.selectRows = {0};
        EventScene::SeedNextRoll(10, true);
        ASSERT_EQ(stage.Run(45), c.meets);
        if (c.meets) {
            EXPECT_EQ(stage.Script(),
                      (std::vector<std::string>{"7745/165", "said 7824/165", "choose 7912",
                                                "said 7826/165", "7825/5"}));
            EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[1].numbers, std::vector<int>{1200});
            EXPECT_EQ(stage.place->GetSoldiers(), c.placeSoldiers + 1200);
        }
        stage.scene.recorder.selectRows.clear();
    }
}

// War 30 alone would suggest poor odds, yet a roll of 49 settles the quarrel and 50 does not: the
// chance does not drop below 50 percent here.
TEST(QuarrelEvents, AWeakOfficerStillHasAnEvenChanceByForce) {
    struct Case {
        int id;
        int roll;
        bool settles;
    };
    for (const Case& c :
         {Case{46, 49, true}, Case{46, 50, false}, Case{50, 49, true}, Case{50, 50, false}}) {
        SCOPED_TRACE(testing::Message() << c.id << " roll " << c.roll);
        RoadStage stage(60, 1);
        stage.SetAbility(CSearchEvent::kWar, 30);
        stage.scene.recorder.selectRows = {0};
        EventScene::SeedSoThat([&c] {
            if (rnd(100) >= 1) {
                return false;
            }
            // Event 46 makes a draw of one in two before the contest, and event 50 does not. The
            // draw has to be made here as well, though its value is ignored, or the contest would
            // read a different number than the one checked.
            if (c.id == 46) {
                rnd(2);
            }
            return rnd(100) == c.roll;
        });
        ASSERT_TRUE(stage.Run(c.id));
        EXPECT_EQ(stage.force->GetBaseStanding(), c.settles ? 62 : 58);
        if (c.id == 50) {
            // Event 50 also pays 200 for a success and wounds the officer in a defeat.
            EXPECT_EQ(stage.force->GetFunds(), c.settles ? 50200 : 50000);
            EXPECT_EQ(stage.actor->GetInjury(), c.settles ? 0 : 7);
            const std::vector<std::string> settled = {"7745/165", "said 7850/165", "choose 7917",
                                                      "7851/8",   "said 7749/165", "said 7746/165",
                                                      "7075/5",   "7756/5"};
            if (c.settles) {
                EXPECT_EQ(stage.Script(), settled);
            } else {
                // A lost quarrel is compared from the fourth to the sixth line, the part in which
                // it differs from the settled one.
                const std::vector<std::string> script = stage.Script();
                EXPECT_EQ(std::vector<std::string>(script.begin() + 3, script.begin() + 6),
                          (std::vector<std::string>{"7852/9", "said 7747/165", "7757/6"}));
            }
        }
    }
}

// Row 0 takes the 50 offered. Row 1 asks for more and gets 2 * 60 + 50 = 170 with politics 60.
// Both cost 2 standing, while refusing with row 2 gains 2 and leaves the funds alone.
TEST(BribeEvent, AskingMoreGainsTwicePoliticsAndFiftyAndCostsStanding) {
    struct Case {
        int row;
        int funds;
        int standing;
    };
    for (const Case& c : {Case{0, 50050, 58}, Case{1, 50170, 58}, Case{2, 50000, 62}}) {
        SCOPED_TRACE(c.row);
        RoadStage stage;
        stage.SetAbility(CSearchEvent::kPolitics, 60);
        stage.scene.recorder.selectRows = {c.row};
        EventScene::SeedNextRoll(3, true);
        ASSERT_TRUE(stage.Run(47));
        EXPECT_EQ(stage.force->GetFunds(), c.funds);
        EXPECT_EQ(stage.force->GetBaseStanding(), c.standing);
        if (c.row == 1) {
            EXPECT_EQ(stage.Script(),
                      (std::vector<std::string>{"7833/165", "said 7834/165", "choose 7914",
                                                "said 7836/165", "7075/5", "7757/6"}));
            // The second message has to name the same 170 that reaches the funds.
            EXPECT_EQ(stage.scene.CallsOf("ShowPersonMessage")[1].numbers, std::vector<int>{170});
        }
    }
}

// In event 48 taking money with row 1 and choosing row 2 both lower the standing by 2. In event 49
// the rows move it by +2, 0 and -4 and leave the funds alone.
TEST(GoodsOfferAndPetitionEvents, MoveStandingByTheirRows) {
    struct Case {
        int id;
        int row;
        int funds;
        int standing;
    };
    const std::vector<Case> cases = {{48, 0, 50000, 62}, {48, 1, 50000 + 110, 58},
                                     {48, 2, 50000, 58}, {49, 0, 50000, 62},
                                     {49, 1, 50000, 60}, {49, 2, 50000, 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " row " << c.row);
        RoadStage stage;
        stage.scene.recorder.selectRows = {c.row};
        EventScene::SeedNextRoll(1, true);
        ASSERT_TRUE(stage.Run(c.id));
        EXPECT_EQ(stage.force->GetFunds(), c.funds);
        EXPECT_EQ(stage.force->GetBaseStanding(), c.standing);
    }
}

// Politics 100 lacks 20 of 120, so the price is 20 * 6 = 120; that it equals the limit of 120 is
// chance. The payment buys 1 point of standing, less than the 2 a victory brings.
TEST(BanditEvents, TheAppeasementCostsSixTimesWhatPoliticsLacksOfOneHundredTwenty) {
    RoadStage stage(7, 0, 3);  // a city of area 3: the sea bandits, still 14
    stage.SetAbility(CSearchEvent::kPolitics, 100);
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(2, true);
    ASSERT_TRUE(stage.Run(51));
    // The digits are kept in a literal of their own, because a hexadecimal escape takes in every
    // hex digit after it: written directly behind \xfa they would be read as part of that escape.
    EXPECT_EQ(stage.scene.recorder.choiceItems[0][1],
              std::string("\xa5\x48\xaa\xf7\xbf\xfa") + "120" + "\xc3\x68\xac\x58");
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 14 7750/165", "said 7751/165", "choose 7918",
                                        "7853/8", "said 7746/165", "7756/5"}));
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[0].numbers, std::vector<int>{120});
    EXPECT_EQ(stage.force->GetFunds(), 50000 - 120);
    EXPECT_EQ(stage.force->GetBaseStanding(), 61);
}

// A draw below 50 wins 130 funds and leaves the standing at 60; one of 50 or more wounds the
// officer and costs 2 standing, without touching the funds.
TEST(BanditEvents, ASubduedBandReportsItsRewardAndADefeatWounds) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        RoadStage stage;
        stage.SetAbility(CSearchEvent::kIntelligence, 40);
        stage.scene.recorder.selectRows = {0};
        RoadStage::SeedRolls(1, {{50, succeeds}});
        ASSERT_TRUE(stage.Run(52));
        EXPECT_EQ(stage.force->GetFunds(), succeeds ? 50130 : 50000);
        EXPECT_EQ(stage.force->GetBaseStanding(), succeeds ? 60 : 58);
        EXPECT_EQ(stage.actor->GetInjury(), succeeds ? 0 : 7);
        if (succeeds) {
            EXPECT_EQ(stage.Script(),
                      (std::vector<std::string>{"still 13 7854/165", "said 7751/165", "choose 7919",
                                                "7752/8", "said 7749/165", "7855/5"}));
            EXPECT_EQ(stage.scene.CallsOf("ShowNarration").back().numbers, std::vector<int>{130});
        }
    }
}

// Adds person 668, whom the feud of event 53 involves, and fixes war at 40. That value sets the
// number of soldiers gained, 40 * 15 = 600, which the tests below count on.
struct FeudStage : RoadStage {
    explicit FeudStage(int place = 70) : RoadStage(place) {
        chief = scene.Person(668, CPersonData::kStatusFree);
        SetAbility(CSearchEvent::kWar, 40);
    }
    CPersonData* chief;
};

TEST(BanditFeudEvent, TheBandsOwnFriendsAlwaysSettleIt) {
    // The actor is the person of key 3, at place 70, whose feud owes a
    // favour to key 3 as ruler: the ruler here is key 10, so no favour.
    FeudStage stage;
    stage.actor->SetKey(3);
    stage.scene.recorder.selectRows = {1};
    // The roll is seeded to miss, so the peaceful end comes from who the officer is and not from
    // the draw.
    RoadStage::SeedRolls(10, {{50, false}});
    ASSERT_TRUE(stage.Run(53));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 13 7856/165", "said 7857/165", "choose 7920",
                                        "7858/8", "said 7859/165", "7754/5", "7756/5"}));
    // The second narration reports the men who join: 600, on top of the 1,000 already in the
    // place.
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[1].numbers, std::vector<int>{40 * 15});
    EXPECT_EQ(stage.place->GetSoldiers(), 1000 + 600);
    EXPECT_EQ(stage.force->GetBaseStanding(), 62);
}

TEST(BanditFeudEvent, TheRulerOwedAFavourGainsFundsAndAFullGarrisonTakesNoOne) {
    FeudStage stage(122);  // the river band owes key 62
    stage.ruler->SetKey(62);
    stage.place->SetGarrisonSoldiers(stage.place->GetSoldierCap(), 0);
    stage.scene.recorder.selectRows = {0};
    RoadStage::SeedRolls(10, {{50, true}});
    ASSERT_TRUE(stage.Run(53));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 14 7856/165", "said 7857/165", "choose 7920",
                                        "7858/8", "said 7859/165", "7075/5", "7756/5"}));
    EXPECT_EQ(stage.place->GetSoldiers(), stage.place->GetSoldierCap());
    EXPECT_EQ(stage.force->GetFunds(), 51000);
    EXPECT_EQ(stage.force->GetBaseStanding(), 62);
}

// 600 men would come, but there is room for 100. The message has to give the number that really
// joined, and the garrison ends exactly at its cap.
TEST(BanditFeudEvent, TheSoldiersMessageCountsOnlyTheRoomLeftInTheGarrison) {
    FeudStage stage;
    stage.place->SetGarrisonSoldiers(stage.place->GetSoldierCap() - 100, 0);
    stage.scene.recorder.selectRows = {1};
    RoadStage::SeedRolls(10, {{50, true}});
    ASSERT_TRUE(stage.Run(53));
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[1].id, 7754u);
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[1].numbers, std::vector<int>{100});
    EXPECT_EQ(stage.place->GetSoldiers(), stage.place->GetSoldierCap());
}

// The total counts the city, the place and units in the field. 60,000 already rules the feud out
// and 59,999 still allows it. The last case has few soldiers but lies at place 71, so there the
// place decides.
TEST(BanditFeudEvent, NeverComesToAForceOfExactlySixtyThousandOwnSoldiersNorElsewhere) {
    struct Case {
        int place;
        int soldiers;
        bool meets;
    };
    // The force's own soldiers: 1,000 hold its city and 9,000 the place,
    // a unit in the field brings the rest.
    constexpr int kHeld = 10000;
    for (const Case& c : {Case{70, 60000, false}, Case{70, 59999, true}, Case{71, kHeld, false}}) {
        SCOPED_TRACE(testing::Message() << c.place << " " << c.soldiers);
        FeudStage stage(c.place);
        stage.place->SetGarrisonSoldiers(kHeld - 1000, 0);
        // The unit makes up the difference to the case's total, 50,000 or 49,999 men. For 10,000
        // there is none left to bring, so no unit is made.
        if (c.soldiers > kHeld) {
            stage.scene.world.AddUnit(0, stage.force, stage.ruler, c.soldiers - kHeld, 3, 3);
        }
        stage.scene.recorder.selectRows = {2};
        EventScene::SeedNextRoll(10, true);
        EXPECT_EQ(stage.Run(53), c.meets);
        stage.scene.recorder.selectRows.clear();
    }
}

// Areas 0 and 13 have tigers, 3 and 14 do not, and -1 stands for a place without an area, which
// must not meet one either.
TEST(TigerEvent, RoamsOnlyTheAreasOfItsTable) {
    struct Case {
        int area;
        bool meets;
    };
    for (const Case& c :
         {Case{0, true}, Case{13, true}, Case{3, false}, Case{14, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.area);
        RoadStage stage(7, 0, c.area);
        stage.scene.recorder.selectRows = {1};
        EventScene::SeedNextRoll(2, true);
        EXPECT_EQ(stage.Run(55), c.meets);
        stage.scene.recorder.selectRows.clear();
    }
    // Asked of the lookup directly: area 15 has to give 0 and not a table entry.
    EXPECT_EQ(TigerEntryOfArea(15), 0);
}

// Killing the tiger raises base war from 50 to 51 and the standing by 1. A defeat leaves war
// alone, wounds the officer and costs 2 standing.
TEST(TigerEvent, ASlainTigerRaisesWarAndALostFightWounds) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        RoadStage stage(7, 0, 1);
        stage.scene.recorder.selectRows = {0};
        RoadStage::SeedRolls(2, {{50, succeeds}});
        ASSERT_TRUE(stage.Run(55));
        EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kWar), succeeds ? 51 : 50);
        EXPECT_EQ(stage.actor->GetInjury(), succeeds ? 0 : 7);
        EXPECT_EQ(stage.force->GetBaseStanding(), succeeds ? 61 : 58);
    }
}

TEST(BeastEvent, WithoutTacticOneOrTwentyEightTheFightIsLostYetTheBeastIsGone) {
    RoadStage stage(178);
    stage.actor->SetGrade(3);
    stage.scene.recorder.selectRows = {0};
    // A limit of 100 accepts whatever is drawn, so the defeat comes from the missing tactics and
    // not from the roll.
    RoadStage::SeedRolls(6, {{100, true}});
    ASSERT_TRUE(stage.Run(56));
    EXPECT_EQ(stage.actor->GetInjury(), 7);
    EXPECT_EQ(stage.actor->GetGrade(), 2);
    // The beasts are marked by game flags, one for each site: 17 for place 73, 18 for 178 and 19
    // for 128. Once the flag is set the beast does not return, even after a lost fight.
    EXPECT_TRUE(EventScene::Flag(18));
    EXPECT_EQ(stage.scene.CallsOf("ShowNarration")[0].id, 7874u);
    EventScene::SeedNextRoll(6, true);
    EXPECT_FALSE(stage.Run(56));
}

// Two stages. In the first the officer flees, which sets the flag but costs no standing. In the
// second he loses a fight in a scenario of kind 1: he is wounded, yet his grade stays at 3, where
// the test above went from 3 to 2.
TEST(BeastEvent, FleeingMarksTheBeastAndAFreeScenarioKeepsTheGrade) {
    RoadStage stage(128);
    stage.scene.recorder.selectRows = {1};
    EventScene::SeedNextRoll(6, true);
    ASSERT_TRUE(stage.Run(56));
    EXPECT_EQ(stage.Script(),
              (std::vector<std::string>{"still 15 7871/165", "choose 7872", "7875/9"}));
    EXPECT_TRUE(EventScene::Flag(19));
    EXPECT_EQ(stage.force->GetBaseStanding(), 60);

    RoadStage lost(128);
    GetScenarioInfo().scenarioKind = 1;
    lost.actor->SetGrade(3);
    // Tactic 28 makes the fight one that can be won, so the seeded miss is what loses it.
    lost.actor->SetTacticKnown(28, true);
    lost.scene.recorder.selectRows = {0};
    RoadStage::SeedRolls(6, {{10, false}});
    ASSERT_TRUE(lost.Run(56));
    EXPECT_EQ(lost.actor->GetGrade(), 3);
    EXPECT_EQ(lost.actor->GetInjury(), 7);
}

// Tactic 1 is known in each case, because without it or 28 the fight could not be won. The lesson
// passes over what the officer knows: with nothing of it learned he gets 11, with 11 and 24 he
// gets 22, and with all of it there is no teaching line.
TEST(BeastEvent, AWonFightTeachesTheFirstUnknownTacticOfTheLesson) {
    struct Case {
        std::vector<int> known;
        int taught;
    };
    const std::vector<Case> cases = {{{1}, 11},
                                     {{1, 11, 24}, 22},
                                     {{1, 11, 24, 22, 30}, 26},
                                     {{1, 11, 24, 22, 30, 26}, CSearchEvent::kNoTacticToTeach}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taught);
        RoadStage stage(73);
        stage.SetAbility(CSearchEvent::kWar, 80);
        for (int tactic : c.known) {
            stage.actor->SetTacticKnown(tactic, true);
        }
        stage.scene.recorder.selectRows = {0};
        RoadStage::SeedRolls(10, {{16, true}});
        ASSERT_TRUE(stage.Run(56));
        std::vector<std::string> script = {"still 15 7871/165", "choose 7872", "7873/8", "7756/5",
                                           "7139|9730/5"};
        // The constant for an exhausted lesson is not a tactic, so it must not be handed to
        // KnowsTactic. In that case the script ends with the gain in war.
        if (c.taught != CSearchEvent::kNoTacticToTeach) {
            script.push_back("7138/5");
            EXPECT_TRUE(stage.actor->KnowsTactic(c.taught));
        }
        EXPECT_EQ(stage.Script(), script);
        EXPECT_EQ(stage.actor->GetBaseAbility(CSearchEvent::kWar), 82);
        EXPECT_EQ(stage.force->GetBaseStanding(), 62);
        EXPECT_TRUE(EventScene::Flag(17));
    }
}

// One setup serves all the rows: persons 296 and 668 are there for events 41 and 53, and area 0 is
// one where the tiger of event 55 roams. A new row can rely on these, but needs a place its event
// accepts.
TEST(RoadEvents, EachRowMovesStandingAndALostFightWoundsTheOfficer) {
    struct Case {
        // Shown in the trace when a row fails; it has no effect on the run.
        const char* what;
        int id;
        int place;
        int row;
        bool succeeds;
        int standing;
        int injury;
    };
    // Standing starts at 60; the rolls after the trigger's chance pass or
    // fail as `succeeds` says.
    const std::vector<Case> cases = {
        {"relief ignored", 44, 60, 2, true, 58, 0},
        {"volunteers refused", 45, 60, 1, true, 60, 0},
        {"bandits subdued", 51, 60, 0, true, 62, 0},
        {"bandits won", 51, 60, 0, false, 58, 7},
        {"bandits refused", 51, 60, 2, true, 58, 0},
        {"feud settled in peace", 53, 70, 1, true, 62, 0},
        {"feud lost", 53, 70, 0, false, 58, 7},
        {"feud ignored", 53, 70, 2, true, 58, 0},
        {"tiger refused", 55, 7, 1, true, 58, 0},
        {"intruder slain", 41, 60, 1, true, 58, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadStage stage(c.place, 0, 0);
        stage.scene.Person(296, CPersonData::kStatusOutside);
        stage.scene.Person(668, CPersonData::kStatusFree);
        stage.SetAbility(CSearchEvent::kWar, 60);
        stage.SetAbility(CSearchEvent::kLeadership, 60);
        stage.scene.recorder.selectRows = {c.row};
        // The trigger's draw is below 1, so it passes whatever the event's own chance is. The
        // second draw falls below 60 or not, as `succeeds` asks. Killing the intruder wounds the
        // officer even with a passing roll.
        RoadStage::SeedRolls(1, {{60, c.succeeds}});
        ASSERT_TRUE(stage.Run(c.id));
        EXPECT_EQ(stage.force->GetBaseStanding(), c.standing);
        EXPECT_EQ(stage.actor->GetInjury(), c.injury);
        // A wound has to be reported once, not left out and not repeated.
        if (c.injury != 0) {
            EXPECT_EQ(stage.scene.CallsOf("ShowNarrationOrQueue").size(), 1u);
        }
    }
}

}  // namespace
