/*
 * Checks the computer's four envoy plans: gifts, urges to surrender, requests for help against an
 * enemy, and the return of prisoners. A test sets relations, ranks or funds between small realms
 * and calls Start, which fills the plan's lists. It then tries RankCandidates, or MakeProcess,
 * which takes entries from those lists and leaves the mission's terms and goods in shared state,
 * read back through Terms and DiplomacyGoods. The last fixture plays whole return missions and
 * compares their outcome with the answer foretold for them.
 */
#include "game/ai/diplomacy_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/ai/plan_factory.h"
#include "game/flow/execution/diplomacy.h"
#include "game/flow/execution/missions.h"
#include "game/flow/missions/diplomacy_values.h"
#include "game/flow/process/goods_bundle.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/diplomacy_missions.h"
#include "tests/game/flow/flow_host.h"

namespace {

using fixtures::kFortressType;
using fixtures::kPolitics;

// Copies the pointers in list order, so one equality check covers both the members and their
// ranking.
std::vector<CGameData*> Items(const CKeldDataList& list) {
    return {list.begin(), list.end()};
}

// A 200 x 3 map of cities, one square each. Realm A (force 0, rank 20)
// holds city 0 at (1, 1); its neighbours are the realms of the cities at
// (0, 1), (2, 1), (1, 0) and (1, 2). Every diplomacy type is due on day 180.
class DiplomacyPlansTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = Realm(0, 1, 1, 20);
        aitest::SetDays(0, 180);
        game_srand(7);
    }

    // Realm i (ruler person i in his city, city i at (x, y), rank priority).
    CForceData* Realm(int i, int x, int y, int rank) {
        CPersonData* ruler = world.AddPerson(i, kStatusRuler);
        CForceData* force = world.AddForce(i, ruler);
        CChiikiBuildingData* city = world.AddBuilding(i, force, 0, x, y, 20000);
        city->Garrison().AddOfficer(ruler, true);
        force->SetFood(50000);
        // The word is a copy: the rank takes effect only once AIStoreWord writes it back, and the
        // other parts of the word stay as they were.
        CParamWord word = AIWordOf(force);
        word.SetLowValue(rank);
        AIStoreWord(force, word);
        InvalidateAllAdjacency();
        return force;
    }
    static CChiikiBuildingData* CityOf(int i) { return GetChiikiBuildingByIndex(i); }
    // Person n, a free officer of the force in its city i with the politics.
    CPersonData* Envoy(int n, CForceData* force, int city, int politics) {
        CPersonData* p = world.AddPerson(n, kStatusOfficer);
        p->SetHomeForce(force);
        p->SetAbility(kPolitics, politics);
        p->SetAbility(2, 60);
        CityOf(city)->Garrison().AddOfficer(p);
        return p;
    }
    static void SetGroups(CForceData* force, bool upper, bool lower) {
        CParamWord word = AIWordOf(force);
        word.SetFlag7(upper);
        word.SetFlag8(lower);
        AIStoreWord(force, word);
    }
    void SetPolicyWarOn(CForceData* target) {
        CParamWord word = AIWordOf(a);
        word.SetForceRef(target);
        AIStoreWord(a, word);
    }

    fixtures::SmallWorld world{200, 3};
    CForceData* a = nullptr;
    int next = 20;
};

// The pool is half of what lies above 3,000 gold and 30,000 food, each store on its own: 10,000
// gold gives (10,000 - 3,000) / 2 = 3,500, and 40,000 food gives 5,000. A store under its reserve
// gives zero, not a negative share, and Start returns 0 when both halves are zero, as at exactly
// 3,000 and 30,000.
TEST_F(DiplomacyPlansTest, GiftPoolIsHalfTheStoreBeyondTheReserve) {
    CForceData* big = Realm(1, 0, 1, 60);
    fixtures::SmallWorld::SetRelation(a, big, 30);
    Envoy(20, a, 0, 50);
    struct Case {
        int funds, food, started, gold, poolFood;
    } cases[] = {
        {2000, 20000, 0, 0, 0}, {10000, 10000, 1, 3500, 0}, {3000, 30000, 0, 0, 0},
        {3002, 30000, 1, 1, 0}, {0, 40000, 1, 0, 5000},     {50000, 500000, 1, 23500, 235000},
    };
    for (const Case& c : cases) {
        a->SetFunds(c.funds);
        a->SetFood(c.food);
        CAIZouteiPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), c.started) << c.funds << " " << c.food;
        EXPECT_EQ(plan.GetPool().GetGold(), c.gold) << c.funds;
        EXPECT_EQ(plan.GetPool().GetFood(), c.poolFood) << c.food;
    }
}

TEST_F(DiplomacyPlansTest, GiftIsFiveHundredToThirtyNineHundredGoldAndNeverNothing) {
    CForceData* big = Realm(1, 0, 1, 60);
    fixtures::SmallWorld::SetRelation(a, big, 30);
    Envoy(20, a, 0, 50);
    a->SetFunds(1000000);
    a->SetFood(1000000);
    CAIZouteiPlan rich(nullptr, a);
    ASSERT_EQ(rich.Start(), 1);
    int minGold = 1 << 30, maxGold = 0, minFood = 1 << 30, maxFood = 0;
    // The pool, 498,500 gold and 485,000 food, is far above the largest gift, so it does not limit
    // the draws; two thousand of them have to meet both ends of the range.
    for (int i = 0; i < 2000; ++i) {
        const CGoodsBundle gift = rich.DrawGift();
        EXPECT_EQ(gift.GetGold() % 100, 0);
        EXPECT_EQ(gift.GetFood() % 1000, 0);
        minGold = std::min(minGold, gift.GetGold());
        maxGold = std::max(maxGold, gift.GetGold());
        minFood = std::min(minFood, gift.GetFood());
        maxFood = std::max(maxFood, gift.GetFood());
    }
    EXPECT_EQ(minGold, 500);
    EXPECT_EQ(maxGold, 3900);
    EXPECT_EQ(minFood, 5000);
    EXPECT_EQ(maxFood, 39000);

    // Two above each reserve leaves a pool of 1 gold and 1 food, yet the gift is still 500 and
    // 5,000: the least gift holds even when the pool is smaller.
    a->SetFunds(3002);
    a->SetFood(30002);
    CAIZouteiPlan poor(nullptr, a);
    ASSERT_EQ(poor.Start(), 1);
    const CGoodsBundle least = poor.DrawGift();
    EXPECT_EQ(least.GetGold(), 500);
    EXPECT_EQ(least.GetFood(), 5000);
}

TEST_F(DiplomacyPlansTest, AGiftFromAGoldOnlyPoolCarriesGoldOnly) {
    // The coalition's leader, a close friend: a gift of the least worth
    // still scores 33 without a strategist.
    CForceData* big = Realm(1, 0, 1, 60);
    fixtures::SmallWorld::SetRelation(a, big, 100);
    big->SetCoalitionLeader(true);
    a->SetCoalitionMember(true);
    CPersonData* envoy = Envoy(20, a, 0, 100);
    // This gives a gold pool of 3,500; the 10,000 food set next is under the 30,000 reserve, so
    // the food pool is empty and the gift must carry none.
    a->SetFunds(10000);
    a->SetFood(10000);
    flowtest::Probe root(nullptr, "root");
    CAIZouteiPlan plan(&root, a);
    ASSERT_EQ(plan.Start(), 1);
    std::unique_ptr<CProcess> made(plan.MakeProcess());
    ASSERT_NE(dynamic_cast<CZouteiProcess*>(made.get()), nullptr)
        << "the envoy's gift value must pass 33";
    // The target and the goods are read from shared state rather than from the process, so they
    // are checked before another mission is made.
    EXPECT_EQ(CGaikouProcess::Terms().target, big);
    EXPECT_EQ(static_cast<CZouteiProcess*>(made.get())->GetLeader(), envoy);
    const CGoodsBundle& goods = DiplomacyGoods();
    EXPECT_EQ(goods.GetFood(), 0);
    EXPECT_GE(goods.GetGold(), 500);
    EXPECT_LE(goods.GetGold(), 3900);
    // Making the process takes the one target off the list, which leaves the plan nothing more to
    // do.
    EXPECT_TRUE(plan.GetTargets().IsEmpty());
    EXPECT_FALSE(plan.HasMore());
}

TEST_F(DiplomacyPlansTest, TheGiftPartyTakesGoldFromTheGiverAndLeavesItsFood) {
    CForceData* big = Realm(1, 0, 1, 60);
    fixtures::SmallWorld::SetRelation(a, big, 100);
    big->SetCoalitionLeader(true);
    a->SetCoalitionMember(true);
    Envoy(20, a, 0, 100);
    a->SetFunds(10000);
    a->SetFood(10000);
    // Here the plan runs as a process under the host, so the gift is really paid: the drop in
    // funds must lie within the range of one gift, and the food must not move.
    flowtest::Host host([this](CProcess* parent) { return new CAIZouteiPlan(parent, a); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    EXPECT_EQ(a->GetFood(), 10000);
    EXPECT_GE(10000 - a->GetFunds(), 500);
    EXPECT_LE(10000 - a->GetFunds(), 3900);
}

TEST_F(DiplomacyPlansTest, GiftsGoUpTheRanksAndUrgesDownOnBadTerms) {
    struct Case {
        int x, y, rank, relation;
        bool gift, urge;
    } cases[] = {
        {0, 1, 30, 30, true, false},   // above, band 1
        {2, 1, 40, 50, true, false},   // above, band 2
        {1, 0, 50, 70, false, false},  // above, band 3
        {1, 2, 10, 10, false, true},   // below, band 0
    };
    std::vector<CForceData*> forces;
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        forces.push_back(Realm(i + 1, c.x, c.y, c.rank));
        fixtures::SmallWorld::SetRelation(a, forces.back(), c.relation);
    }
    Envoy(20, a, 0, 60);
    a->SetFunds(20000);
    a->SetFood(100000);
    CAIZouteiPlan gift(nullptr, a);
    ASSERT_EQ(gift.Start(), 1);
    // The list runs from rank 40 to rank 30; rank 50 is left out for its relation of 70, and rank
    // 10 for standing below A's 20.
    EXPECT_EQ(Items(gift.GetTargets()), (std::vector<CGameData*>{forces[1], forces[0]}));
    // The coalition's leader receives gifts whatever the terms.
    forces[2]->SetCoalitionLeader(true);
    a->SetCoalitionMember(true);
    // Start builds the list afresh: the same plan now gives three targets, not the old two with
    // three more behind them.
    ASSERT_EQ(gift.Start(), 1);
    EXPECT_EQ(Items(gift.GetTargets()), (std::vector<CGameData*>{forces[2], forces[1], forces[0]}));

    CAIKankokuPlan urge(nullptr, a);
    ASSERT_EQ(urge.Start(), 1);
    EXPECT_EQ(Items(urge.GetTargets()), (std::vector<CGameData*>{forces[3]}));
    SetGroups(a, false, true);
    EXPECT_EQ(urge.Start(), 0) << "a lower-group realm never urges surrender";
}

TEST_F(DiplomacyPlansTest, UrgeEnvoysNeedAChanceOfThirtyThreeOrTheStrategistsWord) {
    CForceData* weak = Realm(1, 0, 1, 10);
    fixtures::SmallWorld::SetRelation(a, weak, 10);
    CPersonList envoys;
    // Politics of 50, 60, 70 and 80 still leave each surrender value under 33, so without a
    // strategist none may be ranked.
    for (int n = 20; n < 24; ++n) {
        envoys.AddTail(Envoy(n, a, 0, 50 + 10 * (n - 20)));
    }
    CAIKankokuPlan plan(nullptr, a);
    for (CGameData* envoy : envoys) {
        ASSERT_LT(SurrenderValue(static_cast<CPersonData*>(envoy), weak), 33);
    }
    CPersonList ranked;
    EXPECT_EQ(plan.RankCandidates(ranked, envoys, weak, 0), 0) << "no strategist, no chance";

    CPersonData* strategist = Envoy(30, a, 0, 50);
    strategist->SetStatus(kStatusStrategist, nullptr);
    strategist->SetAbility(2, 60);
    a->SetStrategist(strategist);
    int sentSome = 0;
    int keptBack = 0;
    // The advice may differ from day to day, so thirty days are tried. The two counters make sure
    // that some days have an envoy foreseen and some have one held back, or the comparison would
    // prove little.
    for (int day = 0; day < 30; ++day) {
        aitest::SetDays(0, 180 + day);
        std::vector<CGameData*> foreseen;
        for (CGameData* envoy : envoys) {
            CPersonList party;
            party.AddTail(envoy);
            // Each envoy is asked about alone, in a mission made just for its advice; the plan
            // must rank the same men in the same order.
            if (CKankokuProcess(nullptr, party, weak).GetAdvice() == kAdviceSuccess) {
                foreseen.push_back(envoy);
            }
        }
        sentSome += foreseen.empty() ? 0 : 1;
        keptBack += foreseen.size() < 4 ? 1 : 0;
        ranked.RemoveAll();
        plan.RankCandidates(ranked, envoys, weak, 0);
        EXPECT_EQ(Items(ranked), foreseen) << day;
    }
    EXPECT_GT(sentSome, 0);
    EXPECT_GT(keptBack, 0);
}

TEST_F(DiplomacyPlansTest, ALowerGroupRealmAsksForHelpHalfTheTime) {
    CForceData* enemy = Realm(1, 2, 1, 30);
    CForceData* partner = Realm(2, 3, 1, 30);
    fixtures::SmallWorld::SetRelation(a, enemy, 10);
    fixtures::SmallWorld::SetRelation(partner, enemy, 10);
    fixtures::SmallWorld::SetRelation(a, partner, 90);
    SetPolicyWarOn(enemy);
    Envoy(20, a, 0, 90);
    CAIYouseiPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    SetGroups(a, false, true);
    int started = 0;
    // About 200 of 400 starts are expected; the standard deviation of an even chance over 400
    // draws is 10, so the bounds of 160 and 240 lie four deviations out. The sum relies on Start
    // returning 0 or 1.
    for (int i = 0; i < 400; ++i) {
        started += plan.Start();
    }
    EXPECT_GT(started, 160);
    EXPECT_LT(started, 240);
}

TEST_F(DiplomacyPlansTest, RequestPicksABuildingBorderingThePartnerAndTheNearestEnvoyGoes) {
    // Row y = 1: A city 0 (x 1), enemy city 1 (x 2), partner city 2 (x 3),
    // and far off A city 3 (x 39). The enemy's fortress at (1, 0) borders A
    // but not the partner.
    CForceData* enemy = Realm(1, 2, 1, 30);
    CForceData* partner = Realm(2, 3, 1, 30);
    CChiikiBuildingData* far = world.AddBuilding(3, a, 0, 39, 1, 20000);
    CChiikiBuildingData* fortress = world.AddBuilding(50, enemy, kFortressType, 1, 0, 20000);
    InvalidateAllAdjacency();
    fixtures::SmallWorld::SetRelation(a, enemy, 10);
    fixtures::SmallWorld::SetRelation(partner, enemy, 10);
    fixtures::SmallWorld::SetRelation(a, partner, 100);
    SetPolicyWarOn(enemy);
    CPersonData* nearEnvoy = Envoy(20, a, 0, 70);
    // The better envoy by politics, 100 against 70, but 38 squares from city 0; he heads the envoy
    // list and still must not be the one sent.
    CPersonData* lead = world.AddPerson(21, kStatusOfficer);
    lead->SetHomeForce(a);
    lead->SetAbility(kPolitics, 100);
    lead->SetAbility(2, 60);
    far->Garrison().AddOfficer(lead);

    flowtest::Probe root(nullptr, "root");
    CAIYouseiPlan plan(&root, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetPartners()), (std::vector<CGameData*>{partner}));
    EXPECT_EQ(Items(plan.GetBuildings()), (std::vector<CGameData*>{CityOf(1), fortress}))
        << "the city ranks above the fortress";
    EXPECT_EQ(plan.GetEnvoys().GetHead(), lead);

    // Tried before MakeProcess, which takes entries off the plan's lists.
    CChiikiBuildingList ranked;
    EXPECT_EQ(plan.RankCandidates(ranked, plan.GetBuildings(), partner, lead->GetNumber()), 1);
    EXPECT_EQ(Items(ranked), (std::vector<CGameData*>{CityOf(1)}))
        << "the fortress does not border the partner";

    std::unique_ptr<CProcess> made(plan.MakeProcess());
    auto* request = dynamic_cast<CYouseiProcess*>(made.get());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->GetLeader(), nearEnvoy) << "the envoy nearest the building travels";
    EXPECT_EQ(CGaikouProcess::Terms().target, partner);
    EXPECT_EQ(CGaikouProcess::Terms().place, CityOf(1));
    // Only the envoy who was sent has left the list; HasMore is false even though another remains.
    EXPECT_EQ(Items(plan.GetEnvoys()), (std::vector<CGameData*>{lead}));
    EXPECT_FALSE(plan.HasMore());
}

TEST_F(DiplomacyPlansTest, RequestEnvoysComeFromCitiesWithinThirtyDaysOfAPartnersRuler) {
    // Far east: the enemy's city at x 150, the partner's at x 151 (its
    // ruler in its garrison); A's city 3 at x 199 is 8 days away, city 0 at
    // x 1 25 days.
    CForceData* enemy = Realm(1, 150, 1, 30);
    CForceData* partner = Realm(2, 151, 1, 30);
    world.AddBuilding(3, a, 0, 199, 1, 20000);
    InvalidateAllAdjacency();
    fixtures::SmallWorld::SetRelation(a, enemy, 10);
    fixtures::SmallWorld::SetRelation(partner, enemy, 10);
    fixtures::SmallWorld::SetRelation(a, partner, 100);
    SetPolicyWarOn(enemy);
    CPersonData* west = Envoy(20, a, 0, 60);
    CPersonData* east = Envoy(21, a, 3, 70);
    CAIYouseiPlan plan(nullptr, a);
    // Each square counts 5 points and a day covers 30: from x 1 to x 151 is 150 squares, 750
    // points, 25 days, and from x 199 it is 48 squares, 240 points, 8 days. Both are within
    // thirty.
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetEnvoys()), (std::vector<CGameData*>{east, west}));
    // 181 squares (905 points of the sub-grid, 31 days) are too far.
    CityOf(2)->Garrison().RemoveOfficer(partner->GetRuler());
    // The partner keeps his city at x 151, still 25 days from city 0, so losing the western envoy
    // shows that the distance is taken to the ruler and not to the partner's nearest city. 905
    // points fill 30 days and begin a 31st.
    world.AddBuilding(4, partner, 0, 182, 0, 20000)
        ->Garrison()
        .AddOfficer(partner->GetRuler(), true);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetEnvoys()), (std::vector<CGameData*>{east}));
}

TEST_F(DiplomacyPlansTest, ThePrisonerIsAskedOfTheRealmThatHoldsHisBuildingNow) {
    CForceData* first = Realm(1, 2, 1, 30);
    CForceData* now = Realm(2, 3, 1, 30);
    CPersonData* envoy = Envoy(20, a, 0, 80);
    CPersonData* prisoner = world.AddPerson(30, kStatusOfficer);
    prisoner->SetHomeForce(a);
    // He sits in city 1, set up as the first realm's; its garrison then passes to the other realm,
    // which makes that realm the one to ask.
    prisoner->SetStatusAt(CityOf(1), kStatusCaptive);
    CityOf(1)->Garrison().AddCaptive(prisoner);
    CityOf(1)->SetGarrisonForce(now);
    // With nothing to pay and nobody to exchange, no envoy is worth sending.
    a->SetFunds(0);
    ASSERT_FALSE(AIReturnWouldBeAccepted(envoy, now, prisoner));
    {
        CAIHenkanPlan poor(nullptr, a);
        // A captive to ask for is enough for Start; the missing payment shows only when the envoys
        // are ranked and none is kept.
        ASSERT_EQ(poor.Start(), 1);
        CPersonList ranked;
        EXPECT_EQ(poor.RankCandidates(ranked, poor.GetEnvoys(), prisoner, 0), 0);
    }
    // Handed back for a moment to show that AICaptorOf follows the garrison's force, then returned
    // to the present holder for the rest of the test.
    CityOf(1)->SetGarrisonForce(first);
    // A holds one of the new holder's men: the return is an exchange.
    CPersonData* hostage = world.AddPerson(31, kStatusOfficer);
    hostage->SetHomeForce(now);
    hostage->SetStatusAt(CityOf(0), kStatusCaptive);
    CityOf(0)->Garrison().AddCaptive(hostage);
    EXPECT_EQ(AICaptorOf(prisoner), first);
    CityOf(1)->SetGarrisonForce(now);
    ASSERT_EQ(AICaptorOf(prisoner), now);
    // A's funds are still 0, so the captive held in city 0 is what turns the answer from no to
    // yes.
    EXPECT_TRUE(AIReturnWouldBeAccepted(envoy, now, prisoner));

    flowtest::Probe root(nullptr, "root");
    CAIHenkanPlan plan(&root, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetCaptives()), (std::vector<CGameData*>{prisoner}));
    std::unique_ptr<CProcess> made(plan.MakeProcess());
    auto* ask = dynamic_cast<CHenkanProcess*>(made.get());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetLeader(), envoy);
    EXPECT_EQ(CGaikouProcess::Terms().target, now);
    EXPECT_EQ(CGaikouProcess::Terms().prisoner, prisoner);
}

TEST_F(DiplomacyPlansTest, FactoryMakesTheFourEnvoyPlans) {
    for (int type : {kGiftCode, kRequestCode, kReturnCode, kSurrenderCode}) {
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(type, nullptr, a));
        ASSERT_NE(plan, nullptr) << type;
        EXPECT_EQ(plan->GetKind(), type);
    }
    // GetKind alone would not show which class was made, so the gift plan's type is checked too;
    // the temporary plan lives to the end of the expression, long enough for the cast.
    EXPECT_NE(dynamic_cast<CAIZouteiPlan*>(
                  std::unique_ptr<CAIPlan>(CreateAIPlan(kGiftCode, nullptr, a)).get()),
              nullptr);
}

}  // namespace

namespace {

// The plan's reading of a prisoner's return against the talk itself: for a
// computer captor, the prisoner comes home exactly when the plan said the
// return would be accepted.
class ReturnAnswerTest : public flowtest::DiplomacyMissions {};

TEST_F(ReturnAnswerTest, ThePlansReadingMatchesTheTalksOutcome) {
    // Relation 85 needs no payment; at 50 the answer turns on funds, 10,000 against 100, until a
    // hostage makes up for the missing money.
    struct Case {
        const char* what;
        int relation;
        int funds;
        bool hostage;
        bool accepted;
    } cases[] = {
        {"close friends return freely", 85, 10000, false, true},
        {"a ransom the realm can pay", 50, 10000, false, true},
        {"a ransom it cannot pay", 50, 100, false, false},
        {"an exchange of captives", 50, 100, true, true},
    };
    // Runs on across the cases, so each prisoner and hostage gets a person number of his own.
    int n = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        w.a->SetFunds(c.funds);
        CPersonData* prisoner = w.AddCaptive(n++, w.a, w.cityB);
        for (int k = 0; k < 4; ++k) {
            prisoner->SetAbility(k, 100);
        }
        // The case with a hostage comes last, since one of B's men still held in A's city could
        // turn the refused ransom into an exchange.
        if (c.hostage) {
            w.AddCaptive(n++, w.b, w.cityA);
        }
        // The same envoy goes out in each case, so his mark from the mission before is cleared
        // first.
        w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
        EXPECT_EQ(AIReturnWouldBeAccepted(w.envoy, w.b, prisoner), c.accepted);
        CUnitData* party = Issue(
            [&](CProcess* parent) { return new CHenkanProcess(parent, envoys, w.b, prisoner); });
        ASSERT_NE(party, nullptr);
        Arrive<CHenkanProcess>(party, flowtest::kRefusingRoll);
        EXPECT_EQ(prisoner->GetStatus() != kStatusCaptive, c.accepted);
        ComeHome(party);
    }
}

}  // namespace
