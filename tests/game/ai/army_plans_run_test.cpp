/*
 * Runs AI plans from start to finish and judges them by the state of the world afterwards. The
 * factory makes a plan from a type number, the plan is run until it is done, and the checks then
 * read units, soldiers, funds and food. The scene supplies the realms and buildings, and each row
 * of the table changes just what its plan needs in order to act. The army rows look for one field
 * unit of realm A and 10,000 soldiers fewer in the building it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/ai/baibai_plan.h"
#include "game/ai/butai_plan.h"
#include "game/ai/engun_plan.h"
#include "game/ai/geigeki_plan.h"
#include "game/ai/kensetsu_plan.h"
#include "game/ai/plan_factory.h"
#include "game/ai/senryou_plan.h"
#include "game/ai/shutsujin_plan.h"
#include "game/ai/unit_transport_plan.h"
#include "game/world/records/game_state.h"
#include "game/world/records/order_data.h"
#include "tests/game/ai/sortie_scene.h"

namespace {

// Each plan, made by the factory as the thinker makes it, runs through the
// execution process it issues, and the world shows the result.
class PlansRunTest : public ::testing::Test, public armytest::SortieScene {
public:
    // Walks the whole unit table, because units are found by slot and not through their realm.
    // Validity is tested first so that an unused slot is not asked for its realm. These members
    // are public because the table's lambdas call them from outside the class.
    int FieldUnitsOf(const CForceData* force) const {
        int n = 0;
        for (int i = 0; i < kUnitCount; ++i) {
            const CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && unit->GetForce() == force) {
                ++n;
            }
        }
        return n;
    }
    void LoadWorkTypes() {
        // Type 6 gets 1000, type 7 gets 2000, and so on up to 11000 for type 16.
        for (int type = 6; type <= 16; ++type) {
            armytest::LoadWorkType(type, 1000 * (type - 5));
        }
    }
};

// Turns a type test into a plain function, so that a table row can hold it as a pointer. The cast
// also accepts classes derived from Plan.
template <class Plan>
bool Is(const CAIPlan* plan) {
    return dynamic_cast<const Plan*>(plan) != nullptr;
}

TEST_F(PlansRunTest, TheFactoryMakesTheArmyAndTradePlansOfTheirTypes) {
    const struct {
        int type;
        bool (*is)(const CAIPlan*);
    } rows[] = {
        {9, Is<CAIShutsujinPlan>}, {10, Is<CAIKensetsuPlan>}, {51, Is<CAIUnitTransportPlan>},
        {57, Is<CAIButaiPlan>},    {58, Is<CAIGeigekiPlan>},  {59, Is<CAIEngunPlan>},
        {60, Is<CAISenryouPlan>},  {61, Is<CAIBaibaiPlan>},
    };
    for (const auto& row : rows) {
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(row.type, nullptr, a));
        ASSERT_NE(plan, nullptr) << row.type;
        EXPECT_TRUE(row.is(plan.get())) << row.type;
        EXPECT_EQ(plan->GetKind(), row.type);
        EXPECT_EQ(plan->GetActor(), a);
    }
}

// The rows are built before any fixture exists, so their lambdas capture nothing and reach the
// world through the fixture passed to them.
struct PlanRun {
    const char* name;
    int type;
    std::function<void(PlansRunTest&)> setup;
    std::function<void(PlansRunTest&)> check;
};

// Each row becomes a test with a fixture of its own, so the changes one setup makes to the scene's
// members do not carry over to the next.
class PlanRunCase : public PlansRunTest, public ::testing::WithParamInterface<PlanRun> {};

TEST_P(PlanRunCase, ThePlansProcessChangesTheWorld) {
    const PlanRun& run = GetParam();
    // The setup comes before the factory call, so the plan finds the finished world whether it
    // reads it when made or when run.
    run.setup(*this);
    std::unique_ptr<CAIPlan> plan(CreateAIPlan(run.type, nullptr, a));
    ASSERT_NE(plan, nullptr) << run.name;
    plan->RunToCompletion();
    run.check(*this);
}

const PlanRun kRuns[] = {
    {"sortie: an army marches on B's building 51", 9,
     [](PlansRunTest& t) {
         t.SetPolicyWarOn(t.a, t.b);
         t.SetSoldiers(t.b50, 40000);
         t.Station(t.b50, 10);
         t.a->SetFunds(1000);
     },
     [](PlansRunTest& t) {
         EXPECT_EQ(t.FieldUnitsOf(t.a), 1);
         // The army took 10,000 of the 40,000 soldiers.
         EXPECT_EQ(t.b50->GetSoldiers(), 30000);
     }},
    {"occupation: 10,000 go for the unowned building 52", 60,
     [](PlansRunTest& t) {
         t.rulerA->SetAmbition(17);
         t.SetSoldiers(t.b53, 20000);
         t.Station(t.b53, 10);
     },
     [](PlansRunTest& t) {
         EXPECT_EQ(t.FieldUnitsOf(t.a), 1);
         EXPECT_EQ(t.b53->GetSoldiers(), 10000);
     }},
    {"construction: 10,000 go to build at the vacant site 52", 10,
     [](PlansRunTest& t) {
         t.LoadWorkTypes();
         t.city0->Garrison().AddOfficer(t.rulerA);
         t.world.AddBuilding(55, t.b, -1, 4, 0, 5000)->SetCity(t.city1);
         t.b52->SetDurabilityWord(0);
         // This follows the adding of building 55 and the change to 52, so that the plan does not
         // work with adjacency found before them.
         InvalidateAllAdjacency();
         t.SetPolicyWarOn(t.a, t.b);
         t.a->SetFunds(3000);
         t.SetSoldiers(t.b53, 20000);
         t.Station(t.b53, 10);
         t.Station(t.b53, 11);
     },
     [](PlansRunTest& t) {
         EXPECT_EQ(t.FieldUnitsOf(t.a), 1);
         EXPECT_EQ(t.b53->GetSoldiers(), 10000);
     }},
    {"trade: food is sold for funds", 61,
     [](PlansRunTest& t) {
         GetGameState().marketRate = 10;
         t.city0->SetCityFlags(CCityData::kFlagTradePermanent, true);
         for (int n = 10; n < 12; ++n) {
             t.Station(t.city0, n)->SetAbility(3, 100);
         }
         t.a->SetFunds(2400);
         t.a->SetFood(30000);
     },
     [](PlansRunTest& t) {
         // Only the direction of the trade is checked, so the row does not depend on how much food
         // is sold or at what price.
         EXPECT_GT(t.a->GetFunds(), 2400);
         EXPECT_LT(t.a->GetFood(), 30000);
     }},
    {"transport: soldiers leave the surplus for the frontier", 51,
     [](PlansRunTest& t) {
         // The word is read, changed in its amount alone and stored back, which keeps its other
         // fields. Changing the local variable would have no effect without the store.
         CParamWord want = AIWordOf(t.b50);
         want.SetAmount(15000);
         AIStoreWord(t.b50, want);
         t.SetSoldiers(t.b54, 30000);
         t.Station(t.b54, 20);
         t.city0->Garrison().AddOfficer(t.rulerA);
     },
     [](PlansRunTest& t) {
         EXPECT_EQ(t.FieldUnitsOf(t.a), 1);
         // One load of 10,000 leaves the 30,000, although building 50 asks for 15,000.
         EXPECT_EQ(t.b54->GetSoldiers(), 20000);
     }},
    {"interception: an army meets B's unit marching on 50", 58,
     [](PlansRunTest& t) {
         CUnitData* unit = t.world.AddUnit(0, t.b, nullptr, 8000, 2, 1);
         CKougekiOrder order(t.b50);
         order.SetType(CUnitData::kCommandAttack);
         unit->SetCurrentOrder(order);
         t.SetPolicyWarOn(t.a, t.b);
         t.SetSoldiers(t.b50, 30000);
         t.Station(t.b50, 10);
         t.Station(t.b50, 11);
     },
     [](PlansRunTest& t) {
         // B's own unit is in the field as well, but the count goes by realm, so 1 means the army
         // that A sent out.
         EXPECT_EQ(t.FieldUnitsOf(t.a), 1);
         EXPECT_EQ(t.b50->GetSoldiers(), 20000);
     }},
    {"reinforcements: 10,000 go to the alliance building 51", 59,
     [](PlansRunTest& t) {
         // The ally is a third realm, 2, made for this row. The alliance, the relation and the
         // common target are three separate settings, and the target is stored as a typed id and
         // not as a pointer.
         CForceData* ally = t.world.AddForce(2, t.world.AddPerson(2, kStatusRuler));
         t.a->SetAlly(ally);
         fixtures::SmallWorld::SetRelation(t.a, ally, 100);
         t.a->SetAllianceTarget(t.b51->GetTypedId());
         t.SetSoldiers(t.b50, 20000);
         t.Station(t.b50, 10);
     },
     [](PlansRunTest& t) {
         EXPECT_EQ(t.FieldUnitsOf(t.a), 1);
         EXPECT_EQ(t.b50->GetSoldiers(), 10000);
     }},
};
// No name generator is given, so gtest numbers the tests by row, and a row inserted in the middle
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Plans, PlanRunCase, ::testing::ValuesIn(kRuns));

}  // namespace
