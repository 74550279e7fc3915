/*
 * Covers two missions: asking for the return of a prisoner and urging a realm to submit. A
 * prisoner comes home freely, for a ransom or not at all, and the checks follow his status, the
 * funds of both realms and the holder's standing. A submission hands over places, people, armies
 * and stores, each by its own rule, so its tests first build a world with one example of each. As
 * with other missions, queued terms and decisions must be in place before `Arrive`, and
 * `ReadyEnvoy` comes between two journeys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/execution/diplomacy.h"
#include "game/flow/missions/diplomacy_values.h"
#include "tests/game/flow/diplomacy_missions.h"

namespace {

using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;
using flowtest::DiplomacyMissions;
using flowtest::kAcceptingRoll;
using flowtest::kRefusingRoll;

// With a relation of 85 the computer lets the man go even on a refusing roll, and its standing
// rises by 2, from 100 to 102.
TEST_F(DiplomacyMissions, AFriendReturnsAPrisonerFreelyAndGainsStanding) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    fixtures::SmallWorld::SetRelation(w.a, w.b, 85);
    w.b->SetBaseStanding(100);
    CUnitData* party = IssueReturn(prisoner);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetOrder().GetSecondPerson(), prisoner);
    Arrive<CHenkanProcess>(party, kRefusingRoll);
    flowtest::ExpectSentHome(prisoner, w.a);
    EXPECT_EQ(w.b->GetBaseStanding(), 102);
}

TEST_F(DiplomacyMissions, APrisonerComesBackForGoldOrNotAtAll) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    flowtest::DiplomacyWorld::SetEveryAbility(prisoner, 100);
    // The price is worked out by the game's own function, after the abilities are set and before
    // the journey. The test thus checks that exactly this sum changes hands, without fixing the
    // amount itself.
    const int ransom = Ransom(w.envoy, w.b, prisoner);
    CUnitData* party = IssueReturn(prisoner);
    ASSERT_NE(party, nullptr);
    Arrive<CHenkanProcess>(party, kRefusingRoll);
    flowtest::ExpectSentHome(prisoner, w.a);
    EXPECT_EQ(w.a->GetFunds(), 10000 - ransom);
    EXPECT_EQ(w.b->GetFunds(), 10000 + ransom);

    // Without the means to pay, the prisoner stays and the relation cools.
    CPersonData* another = w.AddCaptive(31, w.a, w.cityB);
    ReadyEnvoy();
    // Leaves the asking realm with less than the ransom, so the second journey fails at the
    // payment.
    w.a->SetFunds(100);
    party = IssueReturn(another);
    ASSERT_NE(party, nullptr);
    Arrive<CHenkanProcess>(party, kRefusingRoll);
    EXPECT_EQ(another->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
}

TEST_F(DiplomacyMissions, APlayerDeclinesTheRansomOfHisMan) {
    w.a->SetPlayerControlled(true);
    // B's strategist has nothing to say of a player's decision.
    w.b->SetStrategist(w.world.AddPerson(9, kStatusStrategist));
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    flowtest::DiplomacyWorld::SetEveryAbility(prisoner, 100);
    const int ransom = Ransom(w.envoy, w.b, prisoner);
    CUnitData* party = IssueReturn(prisoner);
    ASSERT_NE(party, nullptr);
    // A decision of 0 declines the price. The accepting roll has no say, because the decision
    // falls to the player who rules the asking side.
    talks.decisions.push_back(0);
    Arrive<CHenkanProcess>(party, kAcceptingRoll);
    const std::vector<fixtures::WorldCall> asked = messages.CallsOf("RunHoryoHenkanDlg");
    ASSERT_EQ(asked.size(), 1u);
    // The dialog shows the player the same ransom that the function gives, and refusing it leaves
    // his funds at 10000.
    EXPECT_EQ(asked[0].values, std::vector<int>{ransom});
    EXPECT_EQ(prisoner->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
    const std::vector<uint32_t> lines = IdsOf("TalkLine");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(lines.end() - 3, lines.end()), (Ids{6428, 7227, 6303}));
    const std::vector<uint32_t> news = IdsOf("ShowNarration");
    EXPECT_NE(std::find(news.begin(), news.end(), 6467u), news.end());
}

// The figures fit the lower of 39 and the old relation less 10: 45 gives 35, 50 would give 40 but
// ends at 39, and 70 also falls to 39. A warm relation therefore loses far more than a cool one.
TEST_F(DiplomacyMissions, ADefiantRealmCoolsTowardTheUrgingOne) {
    struct Case {
        int relation;
        int after;
    } cases[] = {{50, 39}, {45, 35}, {70, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        CUnitData* party = IssueSurrender();
        ASSERT_NE(party, nullptr);
        Arrive<CKankokuProcess>(party, kRefusingRoll);
        EXPECT_EQ(w.a->GetRelationWith(w.b), c.after);
        EXPECT_EQ(party->GetOrderType(), kRecallCode);
        ReadyEnvoy();
    }
}

TEST_F(DiplomacyMissions, ARealmThatSubmitsHandsOverItsPlacesAndHalfItsStores) {
    w.b->SetPlayerControlled(true);
    CPersonData* loyal = w.AddOfficer(20, w.cityB, 40);
    loyal->SetLoyalty(100);
    // The ruler is subject to the loyalty test like his officers; at 100 he stays and can be
    // followed into the new realm.
    w.rulerB->SetLoyalty(100);
    CPersonData* fickle = w.AddOfficer(21, w.cityB, 40);
    fickle->SetLoyalty(0);
    // A second loyalty, toward the urging realm, which is checked after he has left: it falls from
    // 60 to 55.
    fickle->SetLoyaltyTo(60, w.a);
    // A field army of B led by a loyal officer, one of B's men held by X, and
    // X's alliance with B.
    CPersonData* general = w.world.AddPerson(22, kStatusOfficer);
    CUnitData* army = w.world.AddUnit(10, w.b, general, 3000, 4, 0);
    army->SetHome(w.cityB);
    general->SetLoyalty(100);
    // Another army whose only officer deserts: it is dissolved, its soldiers
    // going back to the people of the city where it stands.
    CPersonData* deserter = w.world.AddPerson(24, kStatusOfficer);
    CUnitData* deserted = w.world.AddUnit(11, w.b, deserter, 2000, 4, 1);
    deserted->SetHome(w.cityB);
    deserter->SetLoyalty(0);
    // A known starting figure, so that the 2000 soldiers of the dissolved army can be seen to
    // arrive: 1000 becomes 3000.
    w.cityB->SetConscriptable(1000);
    CPersonData* held = w.AddCaptive(23, w.b, w.cityX);
    w.x->SetAlly(w.b);
    w.x->SetAllianceTerm(5);
    CUnitData* party = IssueSurrender();
    ASSERT_NE(party, nullptr);
    // The urged realm is a player's, so this consent decides and the refusing roll does not.
    talks.decisions.push_back(1);
    Arrive<CKankokuProcess>(party, kRefusingRoll);

    EXPECT_EQ(messages.CallsOf("RunHanteiKankokuDlg").size(), 1u);
    EXPECT_EQ(w.cityB->GetTopForce(), w.a);
    // Half of the 10000 in gold is added to the winner's own 10000, and half of the 5000 in food
    // to his 5000.
    EXPECT_EQ(w.a->GetFunds(), 15000);
    EXPECT_EQ(w.a->GetFood(), 7500);
    EXPECT_EQ(loyal->GetTopForce(), w.a);
    // Loyalty to the new lord depends on the affinity distance to his ruler: a distance of 0 gives
    // 100, a distance of 50 gives 75. The distance is computed here because it is not fixed by the
    // test.
    EXPECT_EQ(loyal->GetLoyaltyTo(w.a), (50 - loyal->AffinityDistance(w.rulerA)) / 2 + 75);
    EXPECT_EQ(fickle->GetStatus(), kStatusFree);
    EXPECT_EQ(fickle->GetLoyaltyByte(w.a->GetIndex()), 55);
    EXPECT_EQ(army->GetTopForce(), w.a);
    EXPECT_EQ(general->GetTopForce(), w.a);
    // B's ruler, loyal, follows into A's service as an officer: A keeps one
    // ruler.
    EXPECT_EQ(w.rulerB->GetStatus(), kStatusOfficer);
    EXPECT_EQ(w.rulerB->GetTopForce(), w.a);
    EXPECT_EQ(w.a->GetRuler(), w.rulerA);
    EXPECT_EQ(deserter->GetStatus(), kStatusFree);
    EXPECT_EQ(deserted->GetForce(), nullptr);
    EXPECT_EQ(deserted->GetSoldiers(), 0);
    EXPECT_EQ(w.cityB->GetConscriptable(), 3000);
    // A captive held by a third realm has no home to return to once his realm is gone, so the link
    // is cleared and not passed to the winner.
    EXPECT_EQ(held->GetHomeForce(), nullptr);
    EXPECT_EQ(w.x->GetAlly(), nullptr);
    // The envoy went home before the realm changed hands.
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    const std::vector<uint32_t> news = IdsOf("ShowStillNarrationEventStill");
    EXPECT_EQ(news, Ids{7100});
}

TEST_F(DiplomacyMissions, ASubmissionIsToldToAllAndHandsOverOnlyWhatTheRealmHolds) {
    // Most of B's funds lie with a corps: half of all is more than B itself
    // holds, and only what B holds is handed over. A computer's gain is news
    // to all; A's player is told what he gained and what B held.
    struct Case {
        bool player;
        uint32_t news;
        std::vector<int> numbers;
    } cases[] = {{false, 6549, {}}, {true, 7075, {11000, 1000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // The previous pass gave the city away, so the second case needs a new world with the
        // realm intact.
        Rebuild();
        w.a->SetPlayerControlled(c.player);
        w.rulerB->SetLoyalty(100);
        // A's armies make B's ruler think of submitting.
        for (int i = 0; i < 3; ++i) {
            // The offsets give each army a unit record and a leader of its own; together they
            // field 120000 soldiers.
            w.world.AddUnit(10 + i, w.a, w.world.AddPerson(20 + i, kStatusOfficer), 40000, 1, 0);
        }
        // Checks that the armies are enough for the ruler to consider submission at all. Without
        // it a later failure could not be told from a wrong handover.
        ASSERT_GT(SurrenderValue(w.envoy, w.b), 0);
        CUnitData* party = IssueSurrender();
        ASSERT_NE(party, nullptr);
        CForceData* corps = w.world.AddForce(6, w.world.AddPerson(40, kStatusCommander));
        corps->SetTopForce(w.b);
        corps->SetFunds(9000);
        // With 9000 in the corps and 1000 here, half of the total is 5000. The handover is capped
        // at the 1000 the realm itself holds, so the winner goes from 10000 to 11000.
        w.b->SetFunds(1000);
        messages.calls.clear();
        Arrive<CKankokuProcess>(party, kAcceptingRoll);
        EXPECT_EQ(w.cityB->GetTopForce(), w.a);
        EXPECT_EQ(w.a->GetFunds(), 11000);
        // Only a player's side talks it over in the scene.
        EXPECT_EQ(messages.CallsOf("RunGaikouTalk").size(), c.player ? 1u : 0u);
        const std::vector<fixtures::WorldCall> told = messages.CallsOf("ShowNarration");
        const auto news =
            std::find_if(told.begin(), told.end(),
                         [&c](const fixtures::WorldCall& call) { return call.id == c.news; });
        // Stops before the iterator is used if the expected message was not told.
        ASSERT_NE(news, told.end());
        EXPECT_EQ(news->numbers, c.numbers);
    }
}

TEST_F(DiplomacyMissions, TheHoldersStrategistSaysWhatHeThinksOfTheEnvoysDecision) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    flowtest::DiplomacyWorld::SetEveryAbility(prisoner, 100);
    // Computed once and used for every case, because the cases differ by a single coin: the ransom
    // itself counts as fair, one more as too dear.
    const int ransom = Ransom(w.envoy, w.b, prisoner);
    w.b->SetPlayerControlled(true);
    struct Case {
        const char* name;
        bool strategist;
        int gold;
        std::vector<uint32_t> lines;
    } cases[] = {
        {"a fair price", true, ransom, {6428, 7239, 6294}},
        {"too dear", true, ransom + 1, {6428, 7243, 6303}},
        {"nobody to comment", false, ransom, {6428, 6294}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each pass, so the last case really removes the strategist and his line drops out
        // of the talk.
        w.b->SetStrategist(c.strategist ? w.world.AddPerson(9, kStatusStrategist) : nullptr);
        ReadyEnvoy();
        CUnitData* party = IssueReturn(prisoner);
        ASSERT_NE(party, nullptr);
        DiplomacyTerms price;
        price.kind = kAnswerGold;
        price.gold = c.gold;
        talks.terms.push_back(price);
        messages.calls.clear();
        Arrive<CHenkanProcess>(party, kAcceptingRoll);
        const std::vector<uint32_t> lines = IdsOf("TalkLine");
        ASSERT_GE(lines.size(), c.lines.size());
        EXPECT_EQ(
            std::vector<uint32_t>(lines.end() - static_cast<long>(c.lines.size()), lines.end()),
            c.lines);
        // After a paid return the man is free, so he is captured again for the next case with his
        // home realm restored. When the price was too dear he is still a captive and nothing needs
        // to be done.
        if (prisoner->GetStatus() != kStatusCaptive) {
            prisoner->Capture(w.cityB, true);
            prisoner->SetHomeForce(w.a);
        }
    }
}

TEST_F(DiplomacyMissions, APlayerWhoReturnsAPrisonerFreelyHearsOfHisStanding) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    w.b->SetPlayerControlled(true);
    w.b->SetBaseStanding(100);
    CUnitData* party = IssueReturn(prisoner);
    ASSERT_NE(party, nullptr);
    DiplomacyTerms free;
    // Acceptance without a price: a player gains the same 2 points of standing as a computer that
    // returns a man freely.
    free.kind = kAnswerAccept;
    talks.terms.push_back(free);
    Arrive<CHenkanProcess>(party, kAcceptingRoll);
    flowtest::ExpectSentHome(prisoner, w.a);
    EXPECT_EQ(w.b->GetBaseStanding(), 102);
    const std::vector<fixtures::WorldCall> told = messages.CallsOf("ShowNarration");
    const auto standing = std::find_if(told.begin(), told.end(),
                                       [](const fixtures::WorldCall& c) { return c.id == 7297u; });
    ASSERT_NE(standing, told.end());
    // The message names the holder's ruler alone, as the standing is told as his.
    EXPECT_EQ(standing->records, (Records{w.rulerB}));
}

}  // namespace
