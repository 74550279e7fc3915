/*
 * Checks the ability classes of AIMainAbility and the plans that appoint a strategist, reward
 * officers, grant and confiscate items and hand out noble ranks. The fixture gives realm A one
 * city with its ruler, and each test adds officers, items or ranks. Start says whether there is
 * work and fills the candidates, and MakeProcess then chooses among them. Tests of the lasting
 * effect run a new plan in a flow host until it returns. Ranks and items are global records, so
 * they are cleared before each test.
 */
#include "game/ai/personnel_plans.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/world/reference_messages.h"

namespace {

using fixtures::kIntelligence;
using fixtures::kLeadership;
using fixtures::kPolitics;
using fixtures::kWar;

// Realm A (force 0, ruler 0) holds city 0 at x 0; realm B (force 1) city 1
// at x 3. Every personnel type is due on day 180 for force 0.
class PersonnelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kShakuiCount; ++i) {
            GetShakuiData(i)->Clear();
        }
        for (int i = 0; i < kItemCount; ++i) {
            GetItemData(i)->Clear();
        }
        ruler = world.AddPerson(0, kStatusRuler);
        a = world.AddForce(0, ruler);
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        city = world.AddBuilding(0, a, -1, 0, 0, 1000);
        // The ruler is placed in the garrison, so the city holds one person who must not be
        // mistaken for a candidate.
        city->Garrison().AddOfficer(ruler, true);
        other = world.AddBuilding(1, b, -1, 3, 0, 1000);
        aitest::SetDays(0, 180);
        // The seed is fixed, so plans that draw at random behave alike on each run.
        game_srand(3);
    }
    void TearDown() override {
        // Ranks are emptied once more afterwards, so those loaded here do not reach the tests of
        // other fixtures.
        for (int i = 0; i < kShakuiCount; ++i) {
            GetShakuiData(i)->Clear();
        }
    }

    // An officer of the status in the garrison with the loyalty and the
    // four abilities.
    CPersonData* Officer(int loyalty, int leadership, int war, int intelligence, int politics,
                         int status = kStatusOfficer) {
        // Takes the next free person number and puts him in A's city. Loyalty is set last, when he
        // already serves there.
        CPersonData* p = world.AddPerson(next++, status, leadership);
        p->SetAbility(kWar, war);
        p->SetAbility(kIntelligence, intelligence);
        p->SetAbility(kPolitics, politics);
        city->Garrison().AddOfficer(p);
        p->SetLoyalty(loyalty);
        return p;
    }
    // Item i with the worth, handed to the person.
    static CItemData* Give(int i, int worth, CPersonData* holder) {
        CItemData* item = GetItemData(i);
        // Clearing first lets a test reuse an item number without keeping an old holder or worth,
        // but it also wipes the index, which is therefore set again.
        item->Clear();
        item->SetIndex(i);
        item->SetState(CItemData::kStateAtPlace);
        item->SetValues(7, worth, 0, -1);
        item->GiveTo(holder);
        return item;
    }
    // Noble rank i: order value, ability mask, granted from official rank 8
    // up.
    static CShakuiData* Rank(int i, uint32_t order, int mask) {
        // The record is filled through its own Load from built bytes. A higher order value is the
        // better rank: the best officer of the rank test gets 300 before the next one gets 200.
        records_test::LoadRecord(
            *GetShakuiData(i), &CShakuiData::Load,
            records_test::RankBytes(
                order, {static_cast<uint16_t>(i), 0, 0, 8, 0, static_cast<uint16_t>(mask), 5}),
            i);
        return GetShakuiData(i);
    }

    fixtures::SmallWorld world{6, 1};
    CPersonData* ruler = nullptr;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CChiikiBuildingData* city = nullptr;
    CChiikiBuildingData* other = nullptr;
    // Officer counts up from 10. Persons 30 and 40 are placed by hand in some tests, so a test
    // that uses them must not create so many officers that the numbers meet.
    int next = 10;
};

TEST(MainAbility, EachClassMustBeatTheLowerOnes) {
    // The expected class is 0 for leadership, 1 for war, 2 for intelligence and 3 for politics. A
    // higher class wins only when strictly better, so four equal abilities give 0. In 50, 70, 60,
    // 60 politics ties with intelligence, intelligence loses to war, and war beats leadership,
    // which gives 1.
    struct Case {
        int leadership, war, intelligence, politics, expected;
    } cases[] = {
        {50, 50, 60, 60, 2},  // politics equal to intelligence: counts by intelligence
        {50, 70, 60, 60, 1},  // ... unless intelligence does not beat war
        {50, 50, 50, 60, 3}, {60, 60, 60, 60, 0}, {60, 61, 0, 0, 1}, {70, 60, 80, 90, 3},
    };
    fixtures::SmallWorld world{1, 1};
    CPersonData* p = world.AddPerson(5, kStatusOfficer);
    for (const Case& c : cases) {
        // One person serves for all rows, so all four abilities are written each time.
        p->SetAbility(kLeadership, c.leadership);
        p->SetAbility(kWar, c.war);
        p->SetAbility(kIntelligence, c.intelligence);
        p->SetAbility(kPolitics, c.politics);
        EXPECT_EQ(AIMainAbility(p), c.expected)
            << c.leadership << " " << c.war << " " << c.intelligence << " " << c.politics;
    }
}

TEST_F(PersonnelTest, StrategistNeedsFiveOfficersAndOneWiserThanThePresentOne) {
    struct Case {
        const char* name;
        int officers;
        int intelligence;  // of the officers
        int strategist;    // his intelligence, 0 for none
        bool starts;
    } cases[] = {
        {"four plain officers appoint nobody", 4, 90, 0, false},
        {"five do", 5, 90, 0, true},
        {"below 80 nobody qualifies", 5, 79, 0, false},
        {"an equal does not replace him", 5, 90, 90, false},
        {"a wiser one may", 5, 91, 90, true},
        {"115 is never replaced", 5, 115, 115, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is kept between the cases. Numbering, garrison and strategist are therefore
        // reset by hand, or officers of an earlier row would count towards the five.
        next = 10;
        city->Garrison().ClearOfficers();
        city->Garrison().AddOfficer(ruler, true);
        a->SetStrategist(nullptr);
        for (int i = 0; i < c.officers; ++i) {
            Officer(100, 50, 50, c.intelligence, 50);
        }
        if (c.strategist > 0) {
            // The strategist joins in addition to the officers of the row, with the same full
            // loyalty.
            a->SetStrategist(Officer(100, 50, 50, c.strategist, 50, kStatusStrategist));
        }
        CAIGunshiPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), c.starts ? 1 : 0);
    }
}

TEST_F(PersonnelTest, TheStrategistIsTheWisestByIntelligenceAndYears) {
    // These four only bring the number of officers up to what the plan needs. With intelligence 60
    // they cannot qualify themselves.
    for (int i = 0; i < 4; ++i) {
        Officer(100, 50, 50, 60, 50);
    }
    // He is the wisest of all, so his absence from the candidates can only be due to his loyalty.
    CPersonData* disloyal = Officer(79, 50, 50, 110, 50);
    CPersonData* young = Officer(100, 50, 50, 100, 50);
    CPersonData* veteran = Officer(100, 50, 50, 95, 50);
    // The status year counts as seniority, one point a year, and so must be set relative to the
    // present game year.
    veteran->SetStatusYear(GetGameState().GetYear() - 8);
    young->SetStatusYear(GetGameState().GetYear());
    {
        CAIGunshiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        EXPECT_EQ(plan.GetCandidates().Contains(disloyal), 0) << "loyalty 79";
        std::unique_ptr<CProcess> made(plan.MakeProcess());
        EXPECT_NE(made, nullptr);
        // The head is read after MakeProcess, which puts the candidates in order. The veteran has
        // 95 + 8 = 103 against 100.
        EXPECT_EQ(plan.GetCandidates().GetHead(), veteran) << "95 + 8 years before 100 + 0";
    }
    // A present strategist who ranks first keeps his post: no process,
    // although a wiser but newer officer qualifies.
    CPersonData* present = Officer(100, 50, 50, 100, 50, kStatusStrategist);
    // Twenty years in the post give the strategist 100 + 20 = 120 points, more than the 105 of the
    // newer but wiser officer.
    present->SetStatusYear(GetGameState().GetYear() - 20);
    a->SetStrategist(present);
    CPersonData* sharp = Officer(100, 50, 50, 105, 50);
    sharp->SetStatusYear(GetGameState().GetYear());
    CAIGunshiPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    // Only the officer with 105 is wiser than the strategist's 100. The strategist himself is not
    // yet in the list and joins it when MakeProcess compares them.
    EXPECT_EQ(plan.GetCandidates().GetCount(), 1);
    std::unique_ptr<CProcess> made(plan.MakeProcess());
    // Start returning 1 does not promise a process, so a caller has to accept null here.
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(plan.GetCandidates().GetHead(), present);
}

TEST_F(PersonnelTest, RewardsOnePersonPerHundredFundsBeyondTwoThousandAtMostTwenty) {
    struct Case {
        int funds;
        int count;
    } cases[] = {{2099, 0}, {2100, 1}, {2500, 5}, {4000, 20}, {9000, 20}};
    // The count is (funds - 2000) / 100 rounded down and held at 20: 2,099 gives 0, 2,500 gives 5,
    // and 9,000 would give 70 but stays at 20.
    for (const Case& c : cases) {
        a->SetFunds(c.funds);
        CAIHoubiPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), c.count > 0 ? 1 : 0) << c.funds;
        EXPECT_EQ(plan.GetRewardCount(), c.count) << c.funds;
    }
}

TEST_F(PersonnelTest, RewardGoesToTheMostLoyalNotYetRewardedBelowAHundred) {
    CPersonData* full = Officer(100, 50, 50, 50, 50);
    CPersonData* rewarded = Officer(99, 50, 50, 50, 50);
    rewarded->SetFlagMask(CPersonData::kFlagRewarded, true);
    CPersonData* high = Officer(90, 50, 50, 50, 50);
    CPersonData* mid = Officer(60, 50, 50, 50, 50);
    CPersonData* low = Officer(30, 50, 50, 50, 50);
    // Funds of 2,200 allow (2200 - 2000) / 100 = 2 rewards for the three officers who qualify.
    a->SetFunds(2200);
    flowtest::Host host([this](CProcess* parent) { return new CAIHoubiPlan(parent, a); });
    host.RunUntilBack();
    ASSERT_EQ(host.returns, 1);
    EXPECT_GT(high->GetLoyalty(), 90);
    EXPECT_GT(mid->GetLoyalty(), 60);
    // The rewards go from the top down, to 90 and then 60, so the officer most likely to leave is
    // the one passed over.
    EXPECT_EQ(low->GetLoyalty(), 30) << "only two are rewarded";
    EXPECT_EQ(full->GetLoyalty(), 100);
    EXPECT_EQ(rewarded->GetLoyalty(), 99);
    // Each reward costs 100, so the two bring the funds down to the 2,000 that the plan does not
    // touch.
    EXPECT_EQ(a->GetFunds(), 2000);
}

TEST_F(PersonnelTest, GrantGoesToTheLeastLoyalOfTheLoyalWhileTheRulerHasThreeItems) {
    Officer(90, 50, 50, 50, 50);
    // Loyalty 70 is the lowest that still counts as loyal. The officer with 69 falls just below
    // and the one with 90 ranks behind.
    CPersonData* wavering = Officer(70, 50, 50, 50, 50);
    Officer(69, 50, 50, 50, 50);
    CItemData* kept = Give(21, 10, ruler);
    Give(22, 5, ruler);
    {
        CAIJuyoPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), 0) << "the ruler keeps two";
    }
    // The third item is the one that can be spared. Items 22 and 23 are worth 5 each and item 21
    // is worth 10, so either of the cheaper two may go.
    Give(23, 5, ruler);
    CAIJuyoPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetRecipient(), wavering);
    EXPECT_NE(plan.GetItem(), kept) << "the most worth stays with the ruler";
    // With honour 5, ambition 11 stops the plan and 10 lets it run. The same plan object is
    // started again each time, so Start must judge the present state afresh.
    ruler->SetHonour(5);
    ruler->SetAmbition(11);
    EXPECT_EQ(plan.Start(), 0) << "a grasping ruler gives nothing away";
    ruler->SetAmbition(10);
    ASSERT_EQ(plan.Start(), 1);
    for (int i = 0; i < 5; ++i) {
        Give(30 + i, 1, wavering);
    }
    // The officer with loyalty 90 could still take an item, but the plan does not turn to him when
    // its first choice is full.
    EXPECT_EQ(plan.Start(), 0) << "five items: no second choice";
}

TEST_F(PersonnelTest, ConfiscationNeedsTwoItemsAndPutsCaptivesFirst) {
    // The least loyal officer holds a single item, so he is left out by the number of his items
    // and not by his loyalty.
    CPersonData* one = Officer(10, 50, 50, 50, 50);
    Give(20, 5, one);
    CPersonData* two = Officer(40, 50, 50, 50, 50);
    Give(21, 5, two);
    Give(22, 5, two);
    // He has two items like the candidate with loyalty 40, but 51 is too loyal for confiscation.
    CPersonData* loyal = Officer(51, 50, 50, 50, 50);
    Give(23, 5, loyal);
    Give(24, 5, loyal);
    // A captive of B held in A's city, B at war with A.
    CPersonData* captive = world.AddPerson(40, kStatusOfficer);
    captive->SetHomeForce(b);
    captive->SetStatusAt(city, kStatusCaptive);
    // Loyalty is kept separately for each force. The captive is true to B with 90 but has only 20
    // towards A, the force that is judging him.
    captive->SetLoyaltyTo(90, b);
    captive->SetLoyaltyTo(20, a);
    Give(25, 5, captive);
    Give(26, 5, captive);
    fixtures::SmallWorld::SetRelation(a, b, 0);
    CAIBosshuuPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_EQ(plan.GetCandidates().GetCount(), 2);
    EXPECT_EQ(plan.GetCandidates().GetHead(), captive);
    EXPECT_EQ(plan.GetCandidates().GetTail(), two);
    // Raising the relation from 0 to 50 ends the state of war. The captive drops out, and the
    // officer with loyalty 40 remains.
    fixtures::SmallWorld::SetRelation(a, b, 50);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetCandidates().GetCount(), 1) << "the captive's realm is no enemy";
}

TEST_F(PersonnelTest, ConfiscationTakesALoneSpareItemButNeverTheBestOfSeveral) {
    CPersonData* holder = Officer(10, 50, 50, 50, 50);
    holder->SetKey(3);  // item 0 is his own
    // His own item helps to make up the two items needed but is not up for taking, so only item 21
    // is spare.
    Give(0, 1, holder);
    CItemData* precious = Give(21, 50, holder);
    {
        CAIBosshuuPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        std::unique_ptr<CProcess> made(plan.MakeProcess());
        ASSERT_NE(made, nullptr);
    }
    flowtest::Host host([this](CProcess* parent) { return new CAIBosshuuPlan(parent, a); });
    host.RunUntilBack();
    EXPECT_EQ(precious->GetHolder(), ruler) << "the one spare item, however precious";
    EXPECT_TRUE(holder->HasItem(GetItemData(0)));

    // Item 21 now belongs to the ruler, so the holder has three spare items worth 40, 30 and 90
    // besides his own.
    Give(22, 40, holder);
    Give(23, 30, holder);
    CItemData* best = Give(24, 90, holder);
    std::set<const CItemData*> taken;
    for (int seed = 0; seed < 30; ++seed) {
        // The item is drawn at random, so the seed changes from run to run to bring out each
        // possible choice.
        game_srand(seed);
        flowtest::Host again([this](CProcess* parent) { return new CAIBosshuuPlan(parent, a); });
        again.RunUntilBack();
        for (int i : {22, 23, 24}) {
            CItemData* item = GetItemData(i);
            if (item->GetHolder() == ruler) {
                taken.insert(item);
                // A taken item goes straight back, so every run chooses from the same three.
                item->MoveTo(holder, false);
            }
        }
    }
    EXPECT_EQ(taken.count(best), 0u);
    // Both cheaper items have to turn up over the runs, which shows a real draw among the rest and
    // not a fixed second choice.
    EXPECT_EQ(taken.size(), 2u);
}

TEST_F(PersonnelTest, NobleRanksGoToTheBestInGarrisonsAndFieldOfficersKeepTheirs) {
    // Masks with one of the two lowest bits set make military ranks. Ranks 0, 1, 2 and 4 are
    // military with order values 400, 300, 200 and 100, and rank 3 is civil.
    Rank(0, 400, 0b0011);
    CShakuiData* first = Rank(1, 300, 0b0011);
    CShakuiData* second = Rank(2, 200, 0b0001);
    CShakuiData* civil = Rank(3, 250, 0b0100);
    Rank(4, 100, 0b1111);
    // A field officer holds rank 0, a weak garrison officer rank 2.
    CPersonData* field = world.AddPerson(30, kStatusOfficer);
    // Person 30 leads an army and is not in a garrison, which takes him and his rank out of the
    // distribution.
    world.AddUnit(0, a, field, 1000, 1, 0);
    field->SetShakuiIndex(0);
    CPersonData* best = Officer(100, 90, 90, 10, 10);
    CPersonData* good = Officer(100, 80, 80, 10, 10);
    CPersonData* weak = Officer(100, 20, 20, 10, 10);
    // He holds a rank that a better officer deserves, so the plan has to take it back before it
    // can give it again.
    weak->SetShakuiIndex(2);
    CPersonData* wise = Officer(100, 10, 10, 80, 90);
    CPersonData* extra = Officer(100, 70, 70, 10, 10);
    (void)first;
    (void)second;
    CAIShakuiPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetRanks().Contains(GetShakuiData(0)), 0) << "held in the field";
    // Rank 2 was held by a garrison officer, so it returns to the pool behind the ranks that were
    // free from the start.
    EXPECT_EQ(plan.GetRanks().GetTail(), second) << "the candidates' ranks come back last";
    flowtest::Host host([this](CProcess* parent) { return new CAIShakuiPlan(parent, a); });
    host.RunUntilBack();
    ASSERT_EQ(host.returns, 1);
    EXPECT_EQ(field->GetShakuiIndex(), 0) << "a field officer keeps his rank";
    EXPECT_EQ(best->GetShakuiIndex(), 1);
    EXPECT_EQ(good->GetShakuiIndex(), 2);
    // With rank 0 held in the field, three military ranks remain for four officers. In order of
    // value 300 goes to the best, 200 to the next and 100 to this one, which leaves none for the
    // weakest.
    EXPECT_EQ(extra->GetShakuiIndex(), 4) << "mask 15 counts as military";
    EXPECT_EQ(weak->GetShakuiIndex(), -1) << "beyond the pool he loses his rank";
    // His politics of 90 exceed his intelligence of 80, yet he gets the one rank with mask 0b0100.
    // Civil officers share one pool, just as the military ones do.
    EXPECT_EQ(wise->GetShakuiIndex(), civil->GetIndex());
}

}  // namespace
