/*
 * Plays historical events 26 and 27, which form a coalition against an overly strong realm and
 * dissolve it again. CoalitionWorld sets up the target, its neighbours, the dates and the random
 * seed so that event 26 can happen, and each test then changes the one condition it is about.
 * Answers for player realms are queued in the recorder before the event is played. Afterwards the
 * tests read the coalition flags, the relations and the counter in the scenario info, and compare
 * the recorded questions and messages with the expected script.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/city_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/game/events/event_scene.h"

namespace {

using eventtest::EventScene;

// A realm too strong for its neighbours (force 0, a computer's, 400,000
// to conscript) and, for each entry, a realm in the same area with that
// relation toward it; player realms where the entry says so.
struct CoalitionWorld {
    struct Side {
        int relation;
        bool player;
    };
    // The realms come from the scene and are kept here as plain pointers, so the scene must be
    // declared first and outlive this object.
    CoalitionWorld(EventScene& scene, const std::vector<Side>& sides) {
        target = scene.Force(0, scene.Person(100, CPersonData::kStatusRuler));
        GetCityData(0)->SetConscriptable(400000);
        GetCityData(0)->SetAreaIndex(0);
        // Force 0 is the target, so entry i becomes force i + 1 with city i + 1 and ruler 101 + i.
        // Tests find it again as others[i].
        for (size_t i = 0; i < sides.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            CForceData* force = scene.Force(n, scene.Person(100 + n, CPersonData::kStatusRuler));
            GetCityData(n)->SetAreaIndex(0);
            force->SetPlayerControlled(sides[i].player);
            fixtures::SmallWorld::SetRelation(force, target, sides[i].relation);
            others.push_back(force);
        }
        // Visits each pair of neighbours once, the lower index first. The common value of 30 is
        // what the first test later sees rise to 60.
        for (size_t i = 0; i < others.size(); ++i) {
            for (size_t j = i + 1; j < others.size(); ++j) {
                fixtures::SmallWorld::SetRelation(others[i], others[j], 30);
            }
        }
        // A full year lies between the two dates, which event 26 requires; with 30 December 190 as
        // the second date it does not play.
        EventScene::SetDates(190, 1, 1, 191, 1, 1);
        GetScenarioInfo().coalitionCounter = 0;
        // Picks a seed whose next rnd(4) is 0. This stays the last step, because a random draw
        // between here and the event would use up that result.
        EventScene::SeedSoThat([] { return rnd(4) == 0; });
    }
    CForceData* target;
    std::vector<CForceData*> others;
};

TEST(Coalition, MembersTurnAgainstTheTargetEndingNoHigherThan35AndDrawTogether) {
    EventScene scene;
    // The player's realm is friendly (80) toward the target yet says yes.
    CoalitionWorld world(scene, {{80, true}, {50, false}, {40, false}, {50, false}});
    scene.recorder.yesNo = {true};
    ASSERT_TRUE(scene.PlayHistorical(26));
    EXPECT_EQ(GetScenarioInfo().coalitionCounter, 36);
    EXPECT_TRUE(world.target->IsCoalitionTarget());
    int leaders = 0;
    for (CForceData* member : world.others) {
        EXPECT_TRUE(member->IsCoalitionMember());
        leaders += member->IsCoalitionLeader() ? 1 : 0;
    }
    EXPECT_EQ(leaders, 1);
    // Relations fall by 20 and are then held to 35 at most: 80 would become 60 and ends at 35, 50
    // becomes 30, and 40 becomes 20.
    const std::vector<std::pair<int, int>> relations = {{0, 35}, {1, 30}, {2, 20}, {3, 30}};
    for (const auto& [i, expected] : relations) {
        EXPECT_EQ(world.others[static_cast<size_t>(i)]->GetRelationWith(world.target), expected)
            << i;
    }
    // Members at 30 toward each other rise to 60.
    EXPECT_EQ(world.others[0]->GetRelationWith(world.others[1]), 60);
    EXPECT_EQ(world.others[2]->GetRelationWith(world.others[3]), 60);
    // Only the player's realm is asked, so one question appears for four members.
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"ask 9119", "still 21 9120/165",
                                                        "said 9121/165", "9122/165", "9124/165"}));
}

// A realm's might is its soldiers wherever they stand and its people to
// conscript: a realm of no standing whose soldiers all hold its city is
// the target once they number more than 200,000.
TEST(Coalition, AimsAtARealmWhoseSoldiersHoldItsCities) {
    // The two values sit on either side of the limit: exactly 200,000 is not enough, one soldier
    // more is. Each pass builds a fresh scene, so the second does not inherit anything from the
    // first.
    for (const auto& [soldiers, forms] : {std::pair{200000, false}, std::pair{200001, true}}) {
        SCOPED_TRACE(soldiers);
        EventScene scene;
        CoalitionWorld world(scene, {{50, false}, {50, false}, {50, false}});
        // Clears the 400,000 set by CoalitionWorld, which alone would exceed the limit and hide
        // the effect of the soldiers.
        GetCityData(0)->SetConscriptable(0);
        GetCityData(0)->SetGarrisonSoldiers(soldiers, 0);
        ASSERT_EQ(world.target->GetBaseStanding(), 0);
        EXPECT_EQ(scene.PlayHistorical(26), forms);
        EXPECT_EQ(world.target->IsCoalitionTarget(), forms);
    }
}

TEST(Coalition, TwoComputerRealmsFormItWhenThePlayerSaysNo) {
    EventScene scene;
    CoalitionWorld world(scene, {{50, true}, {50, false}, {50, false}});
    scene.recorder.yesNo = {false};
    ASSERT_TRUE(scene.PlayHistorical(26));
    EXPECT_FALSE(world.others[0]->IsCoalitionMember());
    // A refusal costs nothing: the relation stays at 50 instead of dropping to 30 as a member's
    // would.
    EXPECT_EQ(world.others[0]->GetRelationWith(world.target), 50);
    EXPECT_TRUE(world.others[1]->IsCoalitionMember());
    EXPECT_TRUE(world.others[2]->IsCoalitionMember());
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"ask 9119", "still 21 9120/165",
                                                        "said 9121/165", "9122/165", "9124/165"}));
}

TEST(Coalition, APlayerWhoRefusesItsTermsIsAskedAgain) {
    EventScene scene;
    CoalitionWorld world(scene, {{50, true}, {50, false}, {50, false}});
    CForceData* player = world.others[0];
    // The alliance is recorded on both realms, so both sides are set.
    player->SetAlly(world.target);
    world.target->SetAlly(player);
    ASSERT_TRUE(player->IsAlliedWith(world.target));
    // Yes, but not at the price of the alliance; then no.
    scene.recorder.yesNo = {true, false, false};
    ASSERT_TRUE(scene.PlayHistorical(26));
    EXPECT_FALSE(player->IsCoalitionMember());
    EXPECT_TRUE(player->IsAlliedWith(world.target));
    // The three answers match the three questions in order: yes to 9119, no to the terms in 6000,
    // then no when 9119 is put again. The two computer realms are enough for the coalition to form
    // without the player.
    EXPECT_EQ(scene.Script(),
              (std::vector<std::string>{"ask 9119", "ask 6000", "ask 9119", "still 21 9120/165",
                                        "said 9121/165", "9122/165", "9124/165"}));
}

TEST(Coalition, FailsAndChangesNothingWithFewerThanTwoMembers) {
    EventScene scene;
    CoalitionWorld world(scene, {{50, true}, {50, true}, {50, true}});
    scene.recorder.yesNo = {false, false, false};
    // True means that the event took place, not that a coalition came of it. All three realms are
    // players who refuse, so it closes with 9125 and the counter stays at 0.
    ASSERT_TRUE(scene.PlayHistorical(26));
    EXPECT_EQ(GetScenarioInfo().coalitionCounter, 0);
    EXPECT_FALSE(world.target->IsCoalitionTarget());
    EXPECT_EQ(scene.Script(),
              (std::vector<std::string>{"ask 9119", "ask 9119", "ask 9119", "9125/165"}));
}

TEST(Coalition, NeedsAYearOfPlayAndNoCoalitionRunning) {
    EventScene scene;
    CoalitionWorld world(scene, {{50, false}, {50, false}, {50, false}});
    // The two conditions are tested one at a time: first a running coalition with a full year
    // played, then no coalition but a date just short of the year.
    GetScenarioInfo().coalitionCounter = 5;
    EXPECT_FALSE(scene.PlayHistorical(26));
    GetScenarioInfo().coalitionCounter = 0;
    EventScene::SetDates(190, 1, 1, 190, 12, 30);
    // Seeded again because the attempt above may have used up random numbers. Without this, the
    // event could fail to play by chance and not because of the date.
    EventScene::SeedSoThat([] { return rnd(4) == 0; });
    EXPECT_FALSE(scene.PlayHistorical(26));
    EXPECT_TRUE(scene.recorder.calls.empty());
}

TEST(Coalition, EndsWhenItsFlagsOutliveItsTurns) {
    EventScene scene;
    CoalitionWorld world(scene, {{50, false}});
    world.target->SetCoalitionTarget(true);
    world.others[0]->SetCoalitionLeader(true);
    // The flags are set by hand, without playing event 26. While a turn remains on the counter
    // event 27 must not play; at 0 with flags still set it plays and clears those of target and
    // leader.
    GetScenarioInfo().coalitionCounter = 1;
    EXPECT_FALSE(scene.PlayHistorical(27));
    GetScenarioInfo().coalitionCounter = 0;
    ASSERT_TRUE(scene.PlayHistorical(27));
    EXPECT_FALSE(world.target->IsCoalitionTarget());
    EXPECT_FALSE(world.others[0]->IsCoalitionLeader());
}

}  // namespace
