/*
 * Follows a request for an alliance against a city of a third realm, from issue through the answer
 * to its effects on ally, goal, term, relation and funds. A computer answers by the roll given to
 * `Arrive`, while a player's answer is taken from `talks.terms` or `talks.decisions`, which must
 * be filled before the arrival. An answer may be plain consent, a refusal, or a price in gold or a
 * captive that the envoy's side then weighs. One test runs no journey and asks the process for its
 * advice directly.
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

// The party can be sent although the alliance with the same goal already stands; the matter ends
// on arrival. No talk is held, the accepting roll changes nothing, and the term stays at 5 instead
// of being renewed.
TEST_F(DiplomacyMissions, ARequestOverAnAllianceThatStandsEndsAtOnce) {
    w.a->SetPlayerControlled(true);
    w.b->SetAlly(w.a);
    w.b->SetAllianceTarget(w.cityX->GetTypedId());
    w.b->SetAllianceTerm(5);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetOrder().GetSecondBuilding(), w.cityX);
    // The narration list is compared whole below, so the lines from the issue must be gone first.
    messages.calls.clear();
    Arrive<CYouseiProcess>(party, kAcceptingRoll);
    EXPECT_EQ(IdsOf("ShowNarration"), (Ids{7314, 7317}));
    EXPECT_EQ(messages.CallsOf("ShowNarration")[0].records, (Records{w.envoy, w.cityX, w.b}));
    EXPECT_TRUE(messages.CallsOf("RunGaikouTalk").empty());
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    EXPECT_EQ(w.b->GetAllianceTerm(), 5);
}

// The result is the higher of 40 and the old relation plus 10: 25 and 29 are lifted to 40, 30
// reaches 40 either way, and 70 becomes 80.
TEST_F(DiplomacyMissions, AnAlliedRequestWarmsTheRelationToFortyOrByTen) {
    w.b->SetPlayerControlled(true);
    struct Case {
        int relation;
        int after;
    } cases[] = {{25, 40}, {29, 40}, {30, 40}, {70, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        // Undoes the alliance of the previous pass. Otherwise the next request would meet an
        // alliance that already stands and end without an answer.
        w.b->ClearAlliance();
        w.b->SetAlly(nullptr);
        CUnitData* party = IssueRequest();
        ASSERT_NE(party, nullptr);
        DiplomacyTerms agree;
        agree.kind = kAnswerAccept;
        talks.terms.push_back(agree);
        // The roll would refuse, so the alliance can come from the queued terms alone.
        Arrive<CYouseiProcess>(party, kRefusingRoll);
        EXPECT_EQ(w.a->GetRelationWith(w.b), c.after);
        EXPECT_EQ(w.b->GetAlly(), w.a);
        EXPECT_EQ(w.b->GetAllianceBuilding(), w.cityX);
        EXPECT_EQ(w.b->GetAllianceTerm(), 19);
        EXPECT_EQ(IdsOf("TalkLine").back(), 6285u);
        ReadyEnvoy();
    }
}

TEST_F(DiplomacyMissions, AComputerSetsTermsAndTheEnvoysSideTakesThem) {
    fixtures::SmallWorld::SetRelation(w.a, w.b, 60);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 30);
    CPersonData* held = w.AddCaptive(30, w.b, w.cityA);
    // A precondition of the scenario: the value for naming a captive has to lie above the roll of
    // 50 used below. If the formula changes, this stops the test here with a clear cause.
    ASSERT_GT(RequestCaptiveValue(w.envoy, w.b, w.cityX), 50);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    Arrive<CYouseiProcess>(party, 50);
    // B asked for its man back; A gives him up and B joins against X.
    flowtest::ExpectSentHome(held, w.b);
    EXPECT_EQ(w.b->GetAlly(), w.a);
    // The alliance bought with a captive warms the relation by 10 as a free one does, from 60 to
    // 70.
    EXPECT_EQ(w.a->GetRelationWith(w.b), 70);
}

TEST_F(DiplomacyMissions, ARefusedRequestCoolsTheRelation) {
    w.a->SetPlayerControlled(true);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    // Relation 50: B neither agrees freely nor names a price.
    Arrive<CYouseiProcess>(party, kRefusingRoll);
    // A refusal costs 5 points, from 50 to 45, and leaves the asked realm without an ally.
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
    EXPECT_EQ(w.b->GetAlly(), nullptr);
    const std::vector<uint32_t> news = IdsOf("ShowNarration");
    EXPECT_NE(std::find(news.begin(), news.end(), 6397u), news.end());
    EXPECT_EQ(IdsOf("TalkLine").back(), 6307u);
}

TEST_F(DiplomacyMissions, APlayerAsksGoldForAnAllianceAndTheComputerPays) {
    w.b->SetPlayerControlled(true);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    DiplomacyTerms gold;
    gold.kind = kAnswerGold;
    // The price moves in full from the asking realm to the asked one: 10000 becomes 9000 on one
    // side and 11000 on the other.
    gold.gold = 1000;
    talks.terms.push_back(gold);
    Arrive<CYouseiProcess>(party, kRefusingRoll);
    EXPECT_EQ(w.a->GetFunds(), 9000);
    EXPECT_EQ(w.b->GetFunds(), 11000);
    EXPECT_EQ(w.b->GetAlly(), w.a);
    const std::vector<fixtures::WorldCall> lines = messages.CallsOf("TalkLine");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].id, 6356u);
    // The line before the last carries the price as its number, so the sum told in the talk is the
    // one paid.
    EXPECT_EQ(lines[lines.size() - 2].numbers, std::vector<int>{1000});
    EXPECT_EQ(lines.back().id, 6294u);
}

TEST_F(DiplomacyMissions, AStrategistWhoReadsEveryRollForeseesTheRequestsAnswer) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they receive the
        // world as an argument and so work on the one just rebuilt.
        void (*change)(flowtest::DiplomacyWorld&);
        uint32_t message;
        int result;
    } cases[] = {
        {"B will refuse", [](flowtest::DiplomacyWorld&) {}, 7251, 3},
        {"B will name a price", [](flowtest::DiplomacyWorld& w) { w.rulerB->SetHonour(5); }, 7231,
         2},
        {"B will accept",
         [](flowtest::DiplomacyWorld& w) {
             fixtures::SmallWorld::SetRelation(w.a, w.b, 100);
             fixtures::SmallWorld::SetRelation(w.b, w.x, 10);
             flowtest::DiplomacyWorld::SetPolitics(w.envoy, 100);
         },
         7247, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh world, so that the honour or relations set for one case do
        // not reach the next. The strategist's ability is lost with the old world and has to be
        // set again afterwards.
        Rebuild();
        // Intelligence 100: a threshold of 100, so he reads every roll right.
        w.strategist->SetAbility(2, 100);
        c.change(w);
        messages.calls.clear();
        // Built without a party, since advice is given before anyone is sent, and after the case's
        // changes so that it reads the altered values.
        CYouseiProcess request(nullptr, envoys, w.b, w.cityX);
        EXPECT_EQ(request.GetAdvice(), c.result);
        request.SpeakAdvice();
        ASSERT_EQ(IdsOf("ShowPersonMessage"), Ids{c.message});
        // The message about a price names two records, the other two name three.
        const size_t records = c.result == 2 ? 2u : 3u;
        EXPECT_EQ(messages.CallsOf("ShowPersonMessage")[0].records.size(), records);
    }
}

// The counterpart of the computer's exchange above with the same relations and the same roll of
// 50, but here a player rules the envoy's side and is asked in a dialog before the captive is
// released.
TEST_F(DiplomacyMissions, APlayerGivesUpACaptiveForAnAlliance) {
    w.a->SetPlayerControlled(true);
    fixtures::SmallWorld::SetRelation(w.a, w.b, 60);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 30);
    CPersonData* held = w.AddCaptive(30, w.b, w.cityA);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    talks.decisions.push_back(1);
    Arrive<CYouseiProcess>(party, 50);
    const std::vector<fixtures::WorldCall> asked = messages.CallsOf("RunHanteiYouseiDlg");
    ASSERT_EQ(asked.size(), 1u);
    // The dialog receives the captive's typed id, so the player is asked about the very person who
    // is later sent home.
    EXPECT_EQ(asked[0].values, std::vector<int>{held->GetTypedId()});
    flowtest::ExpectSentHome(held, w.b);
    EXPECT_EQ(w.b->GetAlly(), w.a);
    const std::vector<uint32_t> lines = IdsOf("TalkLine");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(lines.end() - 2, lines.end()), (Ids{6343, 6294}));
}

TEST_F(DiplomacyMissions, TheAskedRealmBreaksWithItsFormerAllyForTheNewOne) {
    w.b->SetPlayerControlled(true);
    // The former alliance points at a city of the asking realm, which shows that even an ally of
    // the enemy can be won over. Ally and goal are both replaced.
    w.b->SetAlly(w.x);
    w.b->SetAllianceTarget(w.cityA->GetTypedId());
    w.b->SetAllianceTerm(4);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    DiplomacyTerms agree;
    agree.kind = kAnswerAccept;
    talks.terms.push_back(agree);
    Arrive<CYouseiProcess>(party, kRefusingRoll);
    EXPECT_EQ(w.b->GetAlly(), w.a);
    EXPECT_EQ(w.b->GetAllianceBuilding(), w.cityX);
    // Breaking the alliance costs B its relation with X.
    EXPECT_EQ(w.b->GetRelationWith(w.x), 30);
}

}  // namespace
