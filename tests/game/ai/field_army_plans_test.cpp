/*
 * Checks the plans that send or redirect field armies: interception of marching units,
 * reinforcement for an ally, transport between the force's own buildings, and new orders for units
 * whose attack has lost its target. The fixtures build on one another, each adding to the scene or
 * clearing what it does not need. A plan is taken through Start, CanContinue and MakeProcess in
 * that order, and the order held by the resulting process is inspected without being run. Ranking,
 * balances and retargeting are also called directly. Policy and wanted soldiers are kept in a word
 * stored per force or building, which the tests rewrite between calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/ai/butai_plan.h"
#include "game/ai/engun_plan.h"
#include "game/ai/geigeki_plan.h"
#include "game/ai/sortie_values.h"
#include "game/ai/unit_transport_plan.h"
#include "game/flow/execution/transport_retreat.h"
#include "game/flow/execution/unit_order_process.h"
#include "game/world/records/order_data.h"
#include "tests/game/ai/sortie_scene.h"

namespace {

using armytest::RatePercent;

// B's units march on A's building 50 (x 1) in a slow formation (27): one
// close by on row 1, one from the far end of row 2.
class FieldArmyTest : public ::testing::Test, public armytest::SortieScene {
protected:
    // The slow formation is entered before the units that use it. Its mobility stretches the
    // marches so that the two units fall on either side of the five-day limit.
    FieldArmyTest() {
        fixtures::FormationValues slow;
        slow.mobility = 4;
        world.SetFormation(kSlowFormation, slow);
        near = MarchOn(0, b, 2, 1, b50, 8000);
        far = MarchOn(1, b, 7, 2, b50, 8000);
        SetSoldiers(b50, 30000);
        // Six officers, numbers 10 to 15, more than any army in these tests takes, so the size of
        // an army is not limited by who is at hand.
        for (int n = 10; n < 16; ++n) {
            Station(b50, n);
        }
    }
    // Puts a unit on the map with an attack order already under way against the building, which
    // makes it a threat that interception can find.
    CUnitData* MarchOn(int i, CForceData* force, int x, int y, CChiikiBuildingData* target,
                       int soldiers) {
        CUnitData* unit = world.AddUnit(i, force, nullptr, soldiers, x, y);
        CKougekiOrder order(target);
        order.SetType(CUnitData::kCommandAttack);
        unit->SetCurrentOrder(order);
        unit->SetFormationIndex(kSlowFormation);
        return unit;
    }

    static constexpr int kSlowFormation = 27;
    CUnitData* near = nullptr;
    CUnitData* far = nullptr;
};

TEST_F(FieldArmyTest, InterceptionMeetsNearUnitsAndAnyUnitOfThePolicyTarget) {
    // These two checks guard the scene: if both units were on the same side of five days, the test
    // could not tell nearness from policy.
    ASSERT_LE(near->MarchDaysTo(b50), 5);
    ASSERT_GT(far->MarchDaysTo(b50), 5);
    {
        // With B as the policy target Start succeeds without a roll, and the far unit counts
        // although it is more than five days away.
        SetPolicyWarOn(a, b);
        CAIGeigekiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_EQ(plan.GetTargets().GetCount(), 2);
        EXPECT_EQ(plan.GetTargets().GetHead(), near) << "the closer is the more dangerous";
        EXPECT_EQ(plan.GetSources().GetHead(), b50);
    }
    // An empty word removes the policy target. Now only the near unit qualifies, and Start itself
    // succeeds in about half of the tries, with 44 to 56 percent accepted.
    AIStoreWord(a, CParamWord());
    const int rate = RatePercent(21, 600, [&] {
        CAIGeigekiPlan plan(nullptr, a);
        const bool started = plan.Start() != 0;
        if (started) {
            EXPECT_EQ(plan.GetTargets().GetCount(), 1);
            EXPECT_EQ(plan.GetTargets().GetHead(), near);
        }
        return started;
    });
    EXPECT_NEAR(rate, 50, 6) << "without a policy target one time in two";
}

TEST_F(FieldArmyTest, InterceptionTakesOnGroupBUpToFiveTimesOthersUpToThree) {
    // A unit between three and five times as strong as building 50.
    CPersonData* general = world.AddPerson(40, kStatusCommander, 100);
    near->AddOfficer(general);
    near->SetSoldiers(60000, kMaxUnitSoldiers);
    CPersonData* captain = world.AddPerson(41, kStatusCommander, 20);
    b50->Garrison().AddOfficer(captain);
    // The strength ratio in percent, so 300 stands for three times as strong. Outside 300 to 500
    // the first two cases would not differ, which the checks below rule out.
    const int ratio = AICombatPower(near) * 100 / AICombatPower(b50);
    ASSERT_GT(ratio, 300);
    ASSERT_LE(ratio, 500);
    struct Case {
        const char* name;
        int formation;
        bool hidden;
        bool served;
    } cases[] = {
        {"group B", 8, false, true},
        {"other formations", 0, false, false},
        {"a hidden realm takes on anything", 0, true, true},
    };
    // The sources are listed by hand and RankCandidates is called without Start, so neither the
    // policy nor the roll of one in two plays a part.
    CChiikiBuildingList ready;
    ready.AddTail(b50);
    for (const Case& c : cases) {
        near->SetFormationIndex(c.formation);
        a->SetInfoHidden(c.hidden);
        CAIGeigekiPlan plan(nullptr, a);
        CChiikiBuildingList out;
        EXPECT_EQ(plan.RankCandidates(out, ready, near, 0) != 0, c.served) << c.name;
    }
}

TEST_F(FieldArmyTest, InterceptionSourcesNeedOnlyOneOfThemNear) {
    SetSoldiers(b53, 30000);
    CChiikiBuildingList ready;
    ready.AddTail(b53);
    CAIGeigekiPlan plan(nullptr, a);
    CChiikiBuildingList out;
    ASSERT_GT(near->MarchDaysTo(b53), 5);
    EXPECT_EQ(plan.RankCandidates(out, ready, near, 0), 0) << "none within five days";
    ready.AddTail(b50);
    // The five-day limit applies to the list as a whole. Once building 50 is in it, building 53
    // passes too and even comes out first, because the sources keep their order and are not sorted
    // by distance.
    ASSERT_EQ(plan.RankCandidates(out, ready, near, 0), 1);
    EXPECT_EQ(out.GetHead(), b53) << "the far one goes first, in source order";
}

TEST_F(FieldArmyTest, AnInterceptionArmyHasOneToThreeOfficers) {
    SetPolicyWarOn(a, b);
    std::set<int> counts;
    // Each run makes a new plan and goes on with the same random sequence, so the counts vary. The
    // set at the end must hold 1, 2 and 3 and nothing else.
    for (int run = 0; run < 60; ++run) {
        CAIGeigekiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_TRUE(plan.CanContinue());
        // The caller owns the process that MakeProcess returns. It is not run here, so the
        // garrison stays at 30,000 for the next round.
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        auto* sortie = dynamic_cast<CShutsujinProcess*>(process.get());
        ASSERT_NE(sortie, nullptr);
        EXPECT_EQ(sortie->GetOrder().target, near);
        EXPECT_EQ(sortie->GetOrder().soldiers, 10000);
        counts.insert(sortie->GetOrder().officers.GetCount());
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

// A's ally C named B's building 51, on A's frontier, in the alliance.
class ReinforcementTest : public FieldArmyTest {
protected:
    // An alliance with the best relation and a target held by a hostile force, so that Start
    // succeeds each time. A test lowers one of these to see it refuse.
    ReinforcementTest() {
        c = world.AddForce(2, world.AddPerson(2, kStatusRuler));
        a->SetAlly(c);
        fixtures::SmallWorld::SetRelation(a, c, 100);
        a->SetAllianceTarget(b51->GetTypedId());
        SetSoldiers(b50, 20000);
        // Makes one of the six officers a commander. Five ordinary officers remain, numbers 11 to
        // 15, which is just enough for the largest army.
        GetPersonData(10)->SetStatus(kStatusCommander);
    }
    CForceData* c = nullptr;
};

TEST_F(ReinforcementTest, ExactlyTenThousandWithOneToFiveOrdinaryOfficers) {
    std::set<int> counts;
    for (int run = 0; run < 60; ++run) {
        CAIEngunPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_TRUE(plan.CanContinue());
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        auto* sortie = dynamic_cast<CShutsujinProcess*>(process.get());
        ASSERT_NE(sortie, nullptr);
        const CUnitDispatchOrder& order = sortie->GetOrder();
        EXPECT_EQ(order.target, b51);
        EXPECT_EQ(order.soldiers, 10000);
        for (const CGameData* officer : order.officers) {
            EXPECT_EQ(static_cast<const CPersonData*>(officer)->GetStatus(), kStatusOfficer);
        }
        counts.insert(order.officers.GetCount());
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4, 5}));

    // 20,000 covers the 10,000 sent and a reserve of 10,000. One soldier less would leave 9,999,
    // so no army may come out.
    SetSoldiers(b50, 19999);
    CAIEngunPlan plan(nullptr, a);
    // The plan may refuse at any of its three steps. Only if the first two let it through must
    // MakeProcess return null.
    if (plan.Start() != 0 && plan.CanContinue()) {
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        EXPECT_EQ(process, nullptr) << "19,999 keep their reserve";
    }
}

TEST_F(ReinforcementTest, NeverToAFriendlyHolderNorWhenTheRelationRollFails) {
    struct Case {
        const char* name;
        int allyRelation;
        int holderRelation;
        int percent;
    } cases[] = {
        {"the best relation", 100, 10, 100},
        {"a relation of 40", 40, 10, 40},
        {"no relation", 0, 10, 0},
        {"a holder the force is not hostile to", 100, 80, 0},
    };
    // While the holder's relation is low, the relation with the ally is itself the chance in
    // percent: 40 starts about 40 times in 100. A holder at 80 rules the plan out, even with the
    // best ally.
    for (const Case& k : cases) {
        fixtures::SmallWorld::SetRelation(a, c, k.allyRelation);
        fixtures::SmallWorld::SetRelation(a, b, k.holderRelation);
        const int rate = RatePercent(25, 600, [&] {
            CAIEngunPlan plan(nullptr, a);
            return plan.Start() != 0;
        });
        EXPECT_NEAR(rate, k.percent, 6) << k.name;
    }
}

// Wants: building 50 wants 15,000 and holds 5,000; 54 holds 30,000 and
// wants nothing; 53 holds exactly 10,000 more than it wants.
class TransportTest : public FieldArmyTest {
protected:
    // The two marching units are removed so that only garrisons enter the balances until a test
    // adds a unit of its own.
    TransportTest() {
        near->Clear();
        far->Clear();
        SetSoldiers(b50, 5000);
        Want(b50, 15000);
        SetSoldiers(b53, 10000);
        SetSoldiers(b54, 30000);
        // The officer with the lowest value stands in the middle, so neither the first nor the
        // last of the garrison would pass for the weakest.
        Station(b54, 20)->SetAbility(3, 90);
        Station(b54, 21)->SetAbility(3, 10);
        Station(b54, 22)->SetAbility(3, 50);
    }
    // Only the amount changes; the rest of the building's word is read first and stored back with
    // it.
    static void Want(CChiikiBuildingData* building, int soldiers) {
        CParamWord word = AIWordOf(building);
        word.SetAmount(soldiers);
        AIStoreWord(building, word);
    }
};

TEST_F(TransportTest, SurplusGoesToTheFrontierShortfallUnderTheWeakestOfficer) {
    CAIUnitTransportPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    // A balance is the soldiers held less those wanted: 5,000 - 15,000 = -10,000 here, and 10,000
    // - 0 for building 53. A surplus has to be more than 10,000, so building 53 is neither source
    // nor destination.
    EXPECT_EQ(plan.GetBalance(b50->GetNumber()), -10000);
    EXPECT_EQ(plan.GetBalance(b53->GetNumber()), 10000);
    EXPECT_EQ(plan.GetSources().Contains(b53), 0) << "10,000 is no surplus";
    EXPECT_EQ(plan.GetDestinations().Contains(b53), 0) << "nor a shortfall";
    EXPECT_EQ(plan.GetBalance(b51->GetNumber()), 0) << "another ruler's building";
    ASSERT_TRUE(plan.CanContinue());
    EXPECT_EQ(plan.GetSources().GetHead(), b54);
    EXPECT_EQ(plan.GetDestinations().GetHead(), b50);

    std::unique_ptr<CProcess> process(plan.MakeProcess());
    auto* transport = dynamic_cast<CYusouProcess*>(process.get());
    ASSERT_NE(transport, nullptr);
    const CUnitDispatchOrder& order = transport->GetOrder();
    EXPECT_EQ(order.soldiers, 10000);
    EXPECT_EQ(order.target, b50);
    ASSERT_EQ(order.officers.GetCount(), 1);
    EXPECT_EQ(order.officers.GetHead(), GetPersonData(21)) << "the weakest";
    EXPECT_EQ(order.positions[0], 4);
    EXPECT_EQ(order.landFormation, nullptr);
    // MakeProcess books the transfer in the plan's own balances at once: 30,000 - 10,000 and
    // -10,000 + 10,000. A later round of the same plan therefore does not serve the same shortfall
    // twice.
    EXPECT_EQ(plan.GetBalance(b54->GetNumber()), 20000);
    EXPECT_EQ(plan.GetBalance(b50->GetNumber()), 0);

    // A source keeps 3,000.
    SetSoldiers(b54, 12000);
    // The first transport never ran, so building 50 still lacks 10,000. The source can give only
    // 12,000 - 3,000 = 9,000, and the smaller number is sent.
    CAIUnitTransportPlan smaller(nullptr, a);
    ASSERT_EQ(smaller.Start(), 1);
    ASSERT_TRUE(smaller.CanContinue());
    // This destroys the first process, so the earlier transport pointer and the order reference
    // taken from it must not be read any more; the pointer is set anew below.
    process.reset(smaller.MakeProcess());
    transport = dynamic_cast<CYusouProcess*>(process.get());
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->GetOrder().soldiers, 9000);
}

TEST_F(TransportTest, UnitsCountTowardTheBuildingTheyServeOrNone) {
    struct Case {
        const char* name;
        int x, y;
        int order;  // 0 none, 51 transport to 50, 52 transport to a unit
        int toB50;
        int toB53;
    } cases[] = {
        {"on the way to 50", 4, 1, 51, 6000, 0},
        {"standing on 53: half", 6, 0, 0, 0, 3000},
        {"standing on no building", 4, 1, 0, 0, 0},
        {"bound for no building", 4, 1, 52, 0, 0},
    };
    // Taken before any unit is added, this is the base that each case is compared with.
    CAIUnitTransportPlan before(nullptr, a);
    before.ComputeBalances();
    for (const Case& c : cases) {
        CUnitData* unit = world.AddUnit(5, a, nullptr, 6000, c.x, c.y);
        if (c.order == 51) {
            CYusouOrder order(b50);
            order.SetType(CUnitData::kCommandTransport);
            unit->SetCurrentOrder(order);
        } else if (c.order == 52) {
            unit->SetOrderType(CUnitData::kCommandTransport, false);
            // The target is a unit and not a building, so the 6,000 soldiers have no building to
            // count for.
            unit->SetOrderTargetId(far->GetTypedId());
        }
        CAIUnitTransportPlan plan(nullptr, a);
        plan.ComputeBalances();
        // All buildings are compared, not just 50 and 53, so soldiers credited to a wrong place
        // show up as well.
        for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
            const int expected = before.GetBalance(i) + (i == b50->GetNumber() ? c.toB50 : 0) +
                                 (i == b53->GetNumber() ? c.toB53 : 0);
            EXPECT_EQ(plan.GetBalance(i), expected) << c.name << ", building " << i;
        }
        // Frees slot 5, so the next case starts without this unit's order or position.
        unit->Clear();
    }
}

TEST_F(TransportTest, ACorpsCountsTheRealmsUnitsAsItsBuildings) {
    // A's corps D: the realm's transport on its way to 50 counts for it as
    // the realm's buildings do.
    CForceData* d = world.AddForce(3, world.AddPerson(3, kStatusCommander));
    d->SetTopForce(a);
    CUnitData* unit = world.AddUnit(5, a, nullptr, 6000, 4, 1);
    CYusouOrder order(b50);
    order.SetType(CUnitData::kCommandTransport);
    unit->SetCurrentOrder(order);
    CAIUnitTransportPlan realm(nullptr, a);
    realm.ComputeBalances();
    CAIUnitTransportPlan corps(nullptr, d);
    corps.ComputeBalances();
    // The shortfall of 10,000 less the 6,000 on the way. The corps arrives at the same number
    // although both unit and building belong to the realm above it.
    EXPECT_EQ(realm.GetBalance(b50->GetNumber()), -4000);
    EXPECT_EQ(corps.GetBalance(b50->GetNumber()), -4000);
}

TEST_F(FieldArmyTest, OnlyAHiddenRealmsLostAttacksAreRetargeted) {
    // A's unit stands on building 50, engaged in an attack on B's unit.
    CUnitData* unit = world.AddUnit(6, a, nullptr, 8000, 1, 0);
    CKougekiOrder order(near);
    order.SetType(CUnitData::kCommandAttack);
    unit->SetCurrentOrder(order);
    unit->SetEngaged(1);
    SetPolicyWarOn(a, b);
    SetSoldiers(city1, 20000);
    {
        CAIButaiPlan plan(nullptr, a);
        std::unique_ptr<CProcess> process(plan.Retarget(unit));
        EXPECT_EQ(process, nullptr) << "the target lives: the attack goes on";
    }
    // From here on the attack has lost its target, so the remaining calls differ only in the
    // hidden flag, the policy and the engagement.
    near->Clear();
    {
        CAIButaiPlan plan(nullptr, a);
        std::unique_ptr<CProcess> process(plan.Retarget(unit));
        EXPECT_EQ(process, nullptr) << "a shown realm never";
    }
    a->SetInfoHidden(true);
    CAIButaiPlan plan(nullptr, a);
    std::unique_ptr<CProcess> process(plan.Retarget(unit));
    ASSERT_NE(dynamic_cast<CAttackProcess*>(process.get()), nullptr)
        << "on to the weakest policy target near";

    // The same plan object is used again: Retarget reads the word at each call, so removing the
    // policy target changes its answer at once.
    AIStoreWord(a, CParamWord());
    process.reset(plan.Retarget(unit));
    ASSERT_NE(dynamic_cast<CShingunProcess*>(process.get()), nullptr)
        << "without one, into the building it stands on";

    // Being engaged is required even for a hidden realm; without it the unit gets no new process,
    // although its target is still gone.
    unit->SetEngaged(0);
    process.reset(plan.Retarget(unit));
    EXPECT_EQ(process, nullptr) << "not engaged";
}

}  // namespace
