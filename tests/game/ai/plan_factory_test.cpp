/*
 * Checks that the plan factory turns a numeric type code into a plan object of the matching class.
 * A small world supplies one ruling force as the actor, and plans are built without a parent
 * process. The first test compares the class, kind and actor of known codes, and the second calls
 * the part factories directly and then the combined one.
 */
#include "game/ai/plan_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/ai/ai_plan.h"
#include "game/ai/domestic_plans.h"
#include "game/ai/idou_plan.h"
#include "game/ai/inin_plan.h"
#include "game/ai/kanjin_plan.h"
#include "game/ai/personnel_plans.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/small_world.h"

namespace {

// The pointer form of dynamic_cast gives null for another class instead of throwing, so a wrong
// plan becomes a plain false.
template <class Plan>
bool Is(const CAIPlan& plan) {
    return dynamic_cast<const Plan*>(&plan) != nullptr;
}

TEST(PlanFactory, MakesTheCivilPlansOfTheirTypes) {
    fixtures::SmallWorld world{1, 1};
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    struct Row {
        int type;
        std::function<bool(const CAIPlan&)> is;
    } rows[] = {
        {0, Is<CAIJunsatsuPlan>}, {1, Is<CAIShougyouPlan>}, {2, Is<CAIKaikonPlan>},
        {3, Is<CAIKaishuuPlan>},  {4, Is<CAIChouheiPlan>},  {5, Is<CAIKunrenPlan>},
        {12, Is<CAIIninPlan>},    {13, Is<CAIGunshiPlan>},  {14, Is<CAIShakuiPlan>},
        {15, Is<CAIHoubiPlan>},   {16, Is<CAIJuyoPlan>},    {17, Is<CAIBosshuuPlan>},
        {22, Is<CAIIdouPlan>},    {63, Is<CAIKanjinPlan>},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(row.type, nullptr, force));
        // Must stop the test here on null, because the next lines dereference the plan.
        ASSERT_NE(plan, nullptr) << row.type;
        EXPECT_TRUE(row.is(*plan)) << row.type;
        EXPECT_EQ(plan->GetKind(), row.type);
        EXPECT_EQ(plan->GetActor(), force);
    }
    // Codes without a plan give null rather than a default one; -1 and 71 lie just outside the
    // table of codes 0 to 70.
    for (int type : {-1, 6, 64, 70, 71}) {
        EXPECT_EQ(CreateAIPlan(type, nullptr, force), nullptr) << type;
    }
}

// The factory asks its parts in turn and takes the first plan made, so a
// type two parts both made would hide one of them.
TEST(PlanFactory, EachTypeHasAtMostOneMakerAndItsPlanIsOfThatType) {
    fixtures::SmallWorld world{1, 1};
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    using Maker = CAIPlan* (*)(int32_t, CProcess*, CGameData*);
    const Maker parts[] = {&CreateArmyPlan, &CreateCivilPlan, &CreateMissionPlan,
                           &CreateStratagemPlan};
    for (int type = -1; type <= 71; ++type) {
        int makers = 0;
        for (Maker make : parts) {
            std::unique_ptr<CAIPlan> plan(make(type, nullptr, force));
            makers += plan != nullptr ? 1 : 0;
        }
        // Zero makers is allowed, since some codes, such as 6, have no plan.
        EXPECT_LE(makers, 1) << type;
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(type, nullptr, force));
        if (plan != nullptr) {
            EXPECT_EQ(plan->GetKind(), type);
        }
    }
}

}  // namespace
