/*
 * Checks three calculations on a person: affinity distance, experience scaled by talent, and the
 * key that ranks unit leaders. Each test calls FreshWorld before making its persons, so values
 * from an earlier test don't count.
 */
#include <gtest/gtest.h>

#include "game/world/person_data.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using records_test::FreshWorld;
using records_test::MakePerson;

TEST(PersonValues, AffinityDistanceWrapsAroundTheCircle) {
    FreshWorld();
    CPersonData* p = MakePerson(1);
    CPersonData* q = MakePerson(2);
    struct Case {
        int a;
        int b;
        int distance;
    };
    // The circle has 150 steps and the distance is capped at 50. 10 and 140 are 130 apart one way
    // and 20 the other; 0 and 75 would give 75 but stop at 50.
    const Case cases[] = {{10, 140, 20}, {0, 75, 50}, {0, 76, 50}, {30, 40, 10}, {0, 120, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        p->SetAffinity(c.a);
        q->SetAffinity(c.b);
        EXPECT_EQ(p->AffinityDistance(q), c.distance);
        EXPECT_EQ(q->AffinityDistance(p), c.distance);
    }
    EXPECT_EQ(p->AffinityDistance(nullptr), 50);
}

TEST(PersonValues, CategoryExperienceTriplesWithTalent) {
    FreshWorld();
    CPersonData* p = MakePerson(1);
    p->SetCategoryTalent(2, true);
    EXPECT_EQ(p->AddCategoryExpScaled(2, 10), 30);
    EXPECT_EQ(p->AddCategoryExpScaled(3, 10), 10);
    EXPECT_EQ(p->AddCategoryExpScaled(9, 10), 0);
    EXPECT_EQ(p->AddCategoryExpScaled(-1, 10), 0);
}

TEST(PersonValues, UnitLeaderKeyOrdersRulerCommanderThenLeadership) {
    FreshWorld();
    CPersonData* p = MakePerson(1);
    p->SetAbility(0, 70);
    // No noble rank: order value 10,000 gives 10 in bits 16..23.
    EXPECT_EQ(p->UnitLeaderKey(), (10 << 16) | 70);
    p->SetStatus(CPersonData::kStatusCommander);
    EXPECT_EQ(p->UnitLeaderKey(), (1 << 24) | (10 << 16) | 70);
    p->SetStatus(CPersonData::kStatusRuler);
    // Bit 25 outweighs the commander's bit 24, which goes when the status changes.
    EXPECT_EQ(p->UnitLeaderKey(), (1 << 25) | (10 << 16) | 70);
}

}  // namespace
