/*
 * Runs the construction plan over a small war scene and reads the order it makes. The fixture lays
 * out a vacant site, an enemy beside it and a source with just enough men, officers and funds.
 * Each test then builds its own plan, calls Start, and calls MakeProcess only if Start returned
 * nonzero. The refusals tell the two stages apart: some causes stop Start, others let it pass and
 * leave MakeProcess with nothing to send.
 */
#include "game/ai/kensetsu_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/world/records/jinkei_data.h"
#include "tests/game/ai/sortie_scene.h"

namespace {

// B's building 55 on x 4 makes the vacant site 52 (x 5) a site of both
// frontiers; A's 53 (x 6) is the source, its two officers ready to go. A
// is at war with B and has the funds for the cheaper work types.
class ConstructionTest : public ::testing::Test, public armytest::SortieScene {
protected:
    ConstructionTest() {
        // The second argument rises with the type: 6 gets 1000, 7 gets 2000 and 16 gets 11000, so
        // A's 3000 funds limit what can be built.
        for (int type = 6; type <= 16; ++type) {
            armytest::LoadWorkType(type, 1000 * (type - 5));
        }
        b55 = world.AddBuilding(55, b, -1, 4, 0, 5000);
        b55->SetCity(city1);
        b52->SetDurabilityWord(0);
        InvalidateAllAdjacency();
        SetPolicyWarOn(a, b);
        a->SetFunds(3000);
        SetSoldiers(b53, 20000);
        Station(b53, 10);
        Station(b53, 11);
    }
    std::unique_ptr<CProcess> OneArmy(CAIKensetsuPlan& plan) {
        // Null stands for two outcomes, a refused Start and a MakeProcess that gave no army, so a
        // test that must tell them apart calls the plan itself.
        if (plan.Start() == 0) {
            return nullptr;
        }
        return std::unique_ptr<CProcess>(plan.MakeProcess());
    }

public:
    CChiikiBuildingData* b55 = nullptr;
};

TEST_F(ConstructionTest, TenThousandGoToBuildACampOrFortOnTheCommonFrontier) {
    bool camp = false;
    bool fort = false;
    // A new plan each run, because the first army uses up the plan's one square; the work type
    // varies between runs, and the thirty together have to show both.
    for (int run = 0; run < 30; ++run) {
        CAIKensetsuPlan plan(nullptr, a);
        std::unique_ptr<CProcess> process = OneArmy(plan);
        auto* construction = dynamic_cast<CKensetsuProcess*>(process.get());
        ASSERT_NE(construction, nullptr);
        const CUnitDispatchOrder& order = construction->GetOrder();
        EXPECT_EQ(order.soldiers, 10000);
        EXPECT_EQ(order.targetSquare, world.Square(5, 0));
        ASSERT_NE(order.landFormation, nullptr);
        EXPECT_EQ(order.landFormation->GetIndex(), 12);
        EXPECT_EQ(order.waterFormation, nullptr);
        camp = camp || order.workType == 6;
        fort = fort || order.workType == 7;
        EXPECT_TRUE(order.workType == 6 || order.workType == 7) << order.workType;
        EXPECT_TRUE(plan.GetSquares().IsEmpty()) << "the square is taken";
    }
    EXPECT_TRUE(camp && fort);
}

// With starts false the change must make Start return zero; with starts true Start still passes
// and MakeProcess must return null.
struct Refusal {
    const char* name;
    void (*change)(ConstructionTest&);
    bool starts;
};

class ConstructionRefusal : public ConstructionTest,
                            public ::testing::WithParamInterface<Refusal> {};

TEST_P(ConstructionRefusal, NothingWithoutCauseFundsSiteOrArmy) {
    const Refusal& c = GetParam();
    c.change(*this);
    CAIKensetsuPlan plan(nullptr, a);
    EXPECT_EQ(plan.Start() != 0, c.starts) << c.name;
    if (c.starts) {
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        EXPECT_EQ(process, nullptr) << c.name;
    }
}

const Refusal kRefusals[] = {
    {"funds below 3,000", [](ConstructionTest& t) { t.a->SetFunds(2999); }, false},
    {"no hostile policy target", [](ConstructionTest& t) { AIStoreWord(t.a, CParamWord()); },
     false},
    {"a site off the enemy's frontier",
     [](ConstructionTest& t) {
         // At war with C, whose only building stands alone on row 2.
         CForceData* c = t.world.AddForce(2, t.world.AddPerson(2, kStatusRuler));
         // B still stands next to the site, but the policy set below names C, so the frontier with
         // B no longer gives cause to build.
         fixtures::SmallWorld::SetRelation(t.a, c, 10);
         t.world.AddBuilding(56, c, -1, 7, 2, 5000);
         InvalidateAllAdjacency();
         t.SetPolicyWarOn(t.a, c);
     },
     false},
    {"a source with one officer",
     [](ConstructionTest& t) { t.b53->Garrison().RemoveOfficer(GetPersonData(11)); }, false},
    {"19,999 soldiers", [](ConstructionTest& t) { t.SetSoldiers(t.b53, 19999); }, true},
    {"nothing buildable",
     [](ConstructionTest&) {
         // Each type now needs 4000 against A's 3000 funds; this shows in MakeProcess, not in
         // Start.
         for (int type = 6; type <= 16; ++type) {
             armytest::LoadWorkType(type, 4000);
         }
     },
     true},
};
INSTANTIATE_TEST_SUITE_P(Cases, ConstructionRefusal, ::testing::ValuesIn(kRefusals));

TEST_F(ConstructionTest, ATacticNineteenBuilderOutranksUpTo229MoreLeadershipAndWar) {
    // The builder's two abilities sum to 60, the other man's to othersSum: 289 is 229 more and the
    // builder still leads, 290 is 230 more and he does not.
    struct Case {
        int othersSum;
        bool builderFirst;
    } cases[] = {{200, true}, {289, true}, {290, false}};
    for (const Case& c : cases) {
        CPersonData* builder = armytest::AddOfficer(world, 10, 30, 30);
        builder->SetTacticKnown(19, true);
        CPersonData* other = armytest::AddOfficer(world, 11, c.othersSum - 60, 60);
        // Clears out the officers of the constructor or of the case before; the other man is then
        // added first, so the builder's lead cannot come from garrison order.
        b53->Garrison().ClearOfficers();
        b53->Garrison().AddOfficer(other);
        b53->Garrison().AddOfficer(builder);
        CAIKensetsuPlan plan(nullptr, a);
        std::unique_ptr<CProcess> process = OneArmy(plan);
        auto* construction = dynamic_cast<CKensetsuProcess*>(process.get());
        ASSERT_NE(construction, nullptr) << c.othersSum;
        EXPECT_EQ(construction->GetOrder().officers.GetHead(), c.builderFirst ? builder : other)
            << "against " << c.othersSum;
    }
}

}  // namespace
