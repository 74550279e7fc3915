/*
 * Checks the numbers computed from a person's values: affinity distance, experience, leader order,
 * capture chance, defection, loyalty and the learning of tactics. The plain tests build bare
 * records with FreshWorld and MakePerson; those that need forces and units use a fixture with two
 * opposing sides. Most expectations are worked out by hand from the rule under test, with cases at
 * its limits and with null or foreign arguments. Learning a tactic is random, so it is tested by
 * counting successes after a fixed seed, and its announcement is read from a recorder.
 */
#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"

#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::FreshWorld;
using records_test::LoadNobleRank;
using records_test::MakePerson;
using records_test::Words;

// The circle has 150 steps and the shorter way counts, but never more than 50. From 10 to 140 is
// 130 one way and 150 - 130 = 20 the other; from 0 to 76 the shorter way is 74, cut to 50.
TEST(PersonValues, AffinityDistanceWrapsAroundTheCircle) {
    FreshWorld();
    CPersonData* p = MakePerson(1);
    CPersonData* q = MakePerson(2);
    struct Case {
        int a;
        int b;
        int distance;
    };
    const Case cases[] = {{10, 140, 20}, {0, 75, 50}, {0, 76, 50}, {30, 40, 10}, {0, 120, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        p->SetAffinity(c.a);
        q->SetAffinity(c.b);
        // Checked in both directions, since the distance must not depend on who asks.
        EXPECT_EQ(p->AffinityDistance(q), c.distance);
        EXPECT_EQ(q->AffinityDistance(p), c.distance);
    }
    // A missing person counts as being as far away as possible.
    EXPECT_EQ(p->AffinityDistance(nullptr), 50);
}

TEST(PersonValues, CategoryExperienceTriplesWithTalent) {
    FreshWorld();
    CPersonData* p = MakePerson(1);
    // Talent belongs to one category: 10 points become 30 in category 2 but stay 10 in category 3.
    p->SetCategoryTalent(2, true);
    EXPECT_EQ(p->AddCategoryExpScaled(2, 10), 30);
    EXPECT_EQ(p->AddCategoryExpScaled(3, 10), 10);
    // A category number outside the range adds nothing and returns 0.
    EXPECT_EQ(p->AddCategoryExpScaled(9, 10), 0);
    EXPECT_EQ(p->AddCategoryExpScaled(-1, 10), 0);
}

TEST(PersonValues, UnitLeaderKeyOrdersRulerCommanderThenLeadership) {
    FreshWorld();
    CPersonData* p = MakePerson(1);
    p->SetAbility(0, 70);
    // No noble rank: order value 10,000 gives 10 in bits 16..23.
    EXPECT_EQ(p->UnitLeaderKey(), (10 << 16) | 70);
    // Commander is bit 24 and ruler bit 25, above everything the noble rank and leadership can
    // fill here, so status decides first and the lower parts only break ties.
    p->SetStatus(CPersonData::kStatusCommander);
    EXPECT_EQ(p->UnitLeaderKey(), (1 << 24) | (10 << 16) | 70);
    p->SetStatus(CPersonData::kStatusRuler);
    EXPECT_EQ(p->UnitLeaderKey(), (1 << 25) | (10 << 16) | 70);
}

TEST(PersonValues, UnitLeaderKeyCarriesTheNobleRankAboveOrder10000) {
    FreshWorld();
    LoadNobleRank(0, 40000, 50);
    LoadNobleRank(4, 15000, 30);
    LoadNobleRank(6, 9000, 5);
    CPersonData* p = MakePerson(1);
    p->SetBaseAbility(0, 60);
    p->SetAbility(0, 60);
    struct Case {
        int rank;
        int key;
    };
    // Rank 0 gives 77 in bits 8..15, one less per rank; an order value of
    // 10,000 or less leaves those bits empty.
    const Case cases[] = {
        {0, (40 << 16) | (77 << 8) | 60}, {4, (15 << 16) | (73 << 8) | 60}, {6, (9 << 16) | 60}};
    // Rank 4 as an example: order value 15,000 / 1,000 gives 15 in the upper part, 77 - 4 gives 73
    // in the middle and leadership 60 stays at the bottom. Rank 6 has 9,000, so it keeps the 9 but
    // leaves the middle part empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        p->SetShakui(c.rank, true);
        EXPECT_EQ(p->UnitLeaderKey(), c.key);
    }
}

// Two rulers on a small map: blue (force 0) and red (force 1), each with an
// officer in a field unit.
class PersonValuesWorld : public ::testing::Test {
protected:
    // The scenario record is global, so it is cleared here; a coalition counter set by one test
    // would otherwise reach the next. Rulers come before forces and forces before units, because
    // each call takes the earlier record.
    void SetUp() override {
        GetScenarioInfo().Clear();
        blueRuler = world.AddPerson(0, kStatusRuler);
        redRuler = world.AddPerson(1, kStatusRuler);
        blue = world.AddForce(0, blueRuler);
        red = world.AddForce(1, redRuler);
        blueUnit = world.AddUnit(0, blue, blueRuler, 3000, 5, 5);
        redUnit = world.AddUnit(1, red, redRuler, 3000, 12, 5);
        officer = world.AddPerson(10, kStatusOfficer);
        blueUnit->AddOfficer(officer);
        enemy = world.AddPerson(11, kStatusOfficer);
        redUnit->AddOfficer(enemy);
    }

    fixtures::SmallWorld world{20, 20};
    CPersonData* blueRuler = nullptr;
    CPersonData* redRuler = nullptr;
    CForceData* blue = nullptr;
    CForceData* red = nullptr;
    CUnitData* blueUnit = nullptr;
    CUnitData* redUnit = nullptr;
    CPersonData* officer = nullptr;
    CPersonData* enemy = nullptr;
};

// The chance falls with the war curve that gives 30 at 60, 50 at 80 and 70
// at 90, doubles against a holder in formation 1, and the row scales it.
TEST_F(PersonValuesWorld, CaptureChanceFollowsWarFormationAndRow) {
    blueUnit->SetOrderType(CUnitData::kCommandAttack, true);
    struct Case {
        int war;
        int position;  // 0..2 vanguard, 3..5 centre, 6..8 rear
        int holderFormation;
        int chance;
    };
    // The expected values fit (120 - curve) / 3 rounded down, times the base of 4: a curve of 50
    // gives 23, one of 70 gives 16. The vanguard then takes one and a half times the centre's
    // chance and the rear half of it, so 120 becomes 180 or 60, and formation 1 doubles each.
    const Case cases[] = {
        {60, 4, 0, 4 * 30}, {80, 4, 0, 4 * 23}, {90, 4, 0, 4 * 16},
        {100, 4, 0, 4 * 6}, {60, 1, 0, 180},    {60, 7, 0, 60},
        {60, 4, 1, 240},    {60, 1, 1, 360},    {60, 7, 1, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.war << " row " << c.position / 3 << " formation " << c.holderFormation);
        officer->SetAbility(1, c.war);
        officer->SetUnitPosition(c.position);
        redUnit->SetFormationIndex(c.holderFormation);
        EXPECT_EQ(officer->CaptureChance(4, redUnit), c.chance);
    }
    officer->SetAbility(1, 60);
    officer->SetUnitPosition(4);
    // Without a holder there is no formation to double the chance, so the plain 120 remains.
    EXPECT_EQ(officer->CaptureChance(4, nullptr), 120);
    // A base of zero or less gives 0 and never a negative chance.
    EXPECT_EQ(officer->CaptureChance(0, redUnit), 0);
    EXPECT_EQ(officer->CaptureChance(-3, redUnit), 0);
}

TEST_F(PersonValuesWorld, DefectionPull) {
    blue->SetStanding(300);
    red->SetStanding(800);
    officer->SetLoyaltyByte(0, 60);
    officer->SetHonour(7);
    // ((800 - 300) / 50 - 60 + 100) * 9 / 2
    EXPECT_EQ(officer->DefectionPull(red), 225);
    // The standing difference divides toward zero: -120 / 50 is -2.
    red->SetStanding(180);
    // Gives 38 * 9 / 2 = 171. Rounding the quotient down to -3 would give 166, so the case tells
    // the two roundings apart.
    EXPECT_EQ(officer->DefectionPull(red), (-2 - 60 + 100) * 9 / 2);
    // Neither his own force nor a missing one can pull him away.
    EXPECT_EQ(officer->DefectionPull(blue), 0);
    EXPECT_EQ(officer->DefectionPull(nullptr), 0);
    officer->SetLoyaltyByte(0, 99);
    // The result may be negative: -1 * 9 / 2 is -4 in integer division, and it is not raised to 0.
    EXPECT_EQ(officer->DefectionPull(red), (-2 - 99 + 100) * 9 / 2);
    officer->SetLoyaltyByte(0, 100);
    // Loyalty 100 ends the pull outright; the formula alone would give -9 here.
    EXPECT_EQ(officer->DefectionPull(red), 0);
}

TEST_F(PersonValuesWorld, RulerOfRankAndCoalitionRulers) {
    // A force without a rank holds -1, so asking for rank -1 would match by plain comparison. It
    // must still be false.
    red->SetKanshakuIndex(-1);
    EXPECT_FALSE(redRuler->IsRulerOfRank(-1));
    blue->SetKanshakuIndex(0);
    EXPECT_TRUE(blueRuler->IsRulerOfRank(0));
    EXPECT_TRUE(blueRuler->IsRulerOfTopRank());
    EXPECT_FALSE(blueRuler->IsRulerOfRank(1));
    // The officer serves the force of that rank but is not its ruler.
    EXPECT_FALSE(officer->IsRulerOfRank(0));

    blue->SetCoalitionLeader(true);
    red->SetCoalitionTarget(true);
    // Without a running coalition term nobody leads or is its target.
    EXPECT_FALSE(blueRuler->IsCoalitionLeaderRuler());
    EXPECT_FALSE(redRuler->IsCoalitionTargetRuler());
    // The marks on the forces start to count once the counter is above zero; the same calls gave
    // false just before.
    GetScenarioInfo().coalitionCounter = 1;
    EXPECT_TRUE(blueRuler->IsCoalitionLeaderRuler());
    EXPECT_FALSE(blueRuler->IsCoalitionTargetRuler());
    EXPECT_TRUE(redRuler->IsCoalitionTargetRuler());
    EXPECT_FALSE(redRuler->IsCoalitionLeaderRuler());
    EXPECT_FALSE(officer->IsCoalitionLeaderRuler());

    // A ruler held captive still counts, by the force he came from.
    blueRuler->SetHomeForce(blue);
    blueRuler->SetFlagMask(CPersonData::kFlagCapturedRuler, true);
    blueRuler->SetStatus(kStatusCaptive);
    ASSERT_TRUE(blueRuler->IsCapturedRuler());
    EXPECT_TRUE(blueRuler->IsRulerOfRank(0));
    EXPECT_TRUE(blueRuler->IsCoalitionLeaderRuler());
    // A captive who was no ruler does not.
    enemy->SetHomeForce(red);
    enemy->SetStatus(kStatusCaptive);
    EXPECT_FALSE(enemy->IsCoalitionTargetRuler());
}

TEST_F(PersonValuesWorld, LoyaltyTowardForcesStaysWithinAByte) {
    // Toward the own top force when no force is given, and through a
    // corps toward its top force.
    EXPECT_EQ(officer->SetLoyaltyTo(300, nullptr), 255);
    EXPECT_EQ(officer->GetLoyaltyByte(0), 255);
    EXPECT_EQ(officer->SetLoyaltyTo(-5, red), 0);
    EXPECT_EQ(officer->GetLoyaltyByte(1), 0);
    EXPECT_EQ(officer->AddLoyaltyTo(250, red), 250);
    // 250 + 10 stops at 255 instead of wrapping round to 4, and further down 5 - 10 stops at 0.
    EXPECT_EQ(officer->AddLoyaltyTo(10, red), 255);
    EXPECT_EQ(officer->SubLoyaltyTo(250, red), 5);
    EXPECT_EQ(officer->SubLoyaltyTo(10, red), 0);
    // Force 7 becomes a corps under red. A change aimed at it must land in red's byte, index 1,
    // where the last subtraction left 0.
    CForceData* corps = GetForceData(7);
    corps->SetIndex(7);
    corps->SetLeader(world.AddPerson(20, kStatusCommander));
    corps->SetTopForce(red);
    // Kept to show that the byte with the corps' own number is not touched.
    const int corpsByte = officer->GetLoyaltyByte(7);
    EXPECT_EQ(officer->AddLoyaltyTo(40, corps), 40);
    EXPECT_EQ(officer->GetLoyaltyByte(1), 40);
    EXPECT_EQ(officer->GetLoyaltyByte(7), corpsByte);
    EXPECT_EQ(officer->GetLoyaltyTo(corps), 40);

    // A free person without a top force has no loyalty to change.
    CPersonData* loner = world.AddPerson(30, kStatusFree);
    // With no force given and none of his own there is no byte to write, so all three calls return
    // 0.
    EXPECT_EQ(loner->SetLoyaltyTo(70, nullptr), 0);
    EXPECT_EQ(loner->AddLoyaltyTo(5, nullptr), 0);
    EXPECT_EQ(loner->GetLoyaltyTo(nullptr), 0);
}

TEST_F(PersonValuesWorld, CanLearnTacticNeedsTheCategoryExperience) {
    // Tactic 3: category 2, 400 experience required.
    records_test::LoadRecord(
        *GetHeihouData(3), &CHeihouData::Load,
        Words({3, 0, 0, 0, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}), 3);
    const CHeihouData* tactic = GetHeihouData(3);
    // 399 and 400 test the limit from both sides: reaching the required experience is enough.
    officer->SetCategoryExp(2, 399);
    EXPECT_FALSE(officer->CanLearnTactic(tactic));
    officer->SetCategoryExp(2, 400);
    EXPECT_TRUE(officer->CanLearnTactic(tactic));
    // Experience in another category does not count.
    officer->SetCategoryExp(2, 0);
    officer->SetCategoryExp(3, 900);
    EXPECT_FALSE(officer->CanLearnTactic(tactic));
    officer->SetCategoryExp(2, 900);
    // The experience is more than enough here, so the refusal comes from the tactic being known
    // already.
    officer->SetTacticKnown(3, true);
    EXPECT_FALSE(officer->CanLearnTactic(tactic));
    EXPECT_FALSE(officer->CanLearnTactic(nullptr));
    // This test loads no record for tactic 4, and a tactic without one cannot be learned.
    EXPECT_FALSE(officer->CanLearnTactic(GetHeihouData(4)));
}

TEST_F(PersonValuesWorld, TacticIsLearnedByAChanceThatGrowsWithExperience) {
    // Tactic 3: category 2, 400 experience required. The chance is 30 % plus
    // a fifth of the experience beyond that, at most 70 %.
    records_test::LoadRecord(
        *GetHeihouData(3), &CHeihouData::Load,
        Words({3, 0, 0, 0, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}), 3);
    // The chances follow from the rule: 500 gives 30 + 100 / 5 = 50, 600 reaches 70 exactly, and
    // 1000 would give 150 but is held at 70.
    struct Case {
        int experience;
        int percent;
    } cases[] = {{400, 30}, {500, 50}, {600, 70}, {1000, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        officer->SetCategoryExp(2, c.experience);
        // Seeding again for each case makes the counts repeatable and independent of the cases
        // before.
        game_srand(11);
        int learned = 0;
        for (int i = 0; i < 2000; ++i) {
            // A known tactic cannot be learned again, so it is forgotten before each try;
            // otherwise the count would stop at 1.
            officer->SetTacticKnown(3, false);
            learned += officer->TryLearnTacticIndex(3) ? 1 : 0;
        }
        // Out of 2000 tries, percent / 100 * 2000 is 20 * percent. The margin of 100 is more than
        // four standard deviations, which are about 22 at 50 %.
        EXPECT_NEAR(learned, 20 * c.percent, 100);
    }
    // One point short of the requirement the chance is none at all, not the base of 30 %.
    officer->SetCategoryExp(2, 399);
    officer->SetTacticKnown(3, false);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(officer->TryLearnTacticIndex(3));
    }
}

TEST_F(PersonValuesWorld, LearnedTacticIsAnnounced) {
    // The required experience is 0 in this record, so 1000 points put the chance at its upper
    // limit and the loop below ends soon.
    records_test::LoadRecord(
        *GetHeihouData(3), &CHeihouData::Load,
        Words({3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}), 3);
    officer->SetCategoryExp(2, 1000);
    struct Case {
        // The player gets a narration with a second message number for the list; for a computer
        // force the message is queued for the map and has no list number.
        bool player;
        const char* op;
        uint32_t id;
        uint32_t listId;
    } cases[] = {{true, "ShowNarrationOrQueue", 7138, 9726},
                 {false, "QueueMapMessageInListMode", 9727, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        blue->SetPlayerControlled(c.player);
        // A new recorder for each case starts with an empty list of calls, which the count of one
        // below relies on.
        fixtures::WorldRecorder recorder;
        officer->SetTacticKnown(3, false);
        // A chance of at least 30 %: learned within 100 tries.
        bool learned = false;
        // Stops at the first success. Another try could not succeed, and failed tries must not
        // announce anything, so exactly one call is expected.
        for (int i = 0; i < 100 && !learned; ++i) {
            learned = officer->TryLearnTacticIndex(3);
        }
        ASSERT_TRUE(learned);
        ASSERT_EQ(recorder.calls.size(), 1u);
        const fixtures::WorldCall& call = recorder.calls[0];
        EXPECT_EQ(call.op, c.op);
        EXPECT_EQ(call.id, c.id);
        EXPECT_EQ(call.listId, c.listId);
        // The order matters: the person comes first and the tactic second.
        EXPECT_EQ(call.records, (std::vector<const CGameData*>{officer, GetHeihouData(3)}));
        if (c.player) {
            EXPECT_EQ(call.values, (std::vector<int>{1, 5, 27}));
        }
    }
}

}  // namespace
