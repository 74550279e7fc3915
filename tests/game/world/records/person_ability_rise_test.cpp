// A person's ability rising by practice.
#include <gtest/gtest.h>

#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// The officer stands in a unit of the ruler's force, which gives the announcement its square and
// its force.
class PersonAbilityRise : public ::testing::Test {
protected:
    void SetUp() override {
        force_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        person_ = world_.AddPerson(5, kStatusOfficer);
        world_.AddUnit(0, force_, person_, 1000, 3, 3);
    }

    fixtures::SmallWorld world_;
    CForceData* force_ = nullptr;
    CPersonData* person_ = nullptr;
};

TEST_F(PersonAbilityRise, ForcedRiseIsAnnouncedForAPlayersPerson) {
    struct Case {
        int base;
        bool player;
        bool rises;
        std::vector<uint32_t> ids;
    } cases[] = {
        {50, true, true, {7139}},
        {99, true, true, {7139}},
        {50, false, true, {}},
        {100, true, false, {}},  // at the ceiling: nothing, not even news
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        force_->SetPlayerControlled(c.player);
        person_->SetBaseAbility(1, c.base);
        // Brings the derived ability level with the new base first, so the later check sees the
        // rise's own recalculation.
        person_->RecalcAbilities();
        fixtures::WorldRecorder recorder;
        EXPECT_EQ(person_->TryRaiseAbility(1, true), c.rises);
        const int after = c.rises ? c.base + 1 : c.base;
        EXPECT_EQ(person_->GetBaseAbility(1), after);
        EXPECT_EQ(person_->GetAbility(1), after);  // recalculated
        // Stops the test on a mismatch, since the first call is read below and a missing one would
        // be out of bounds.
        ASSERT_EQ(recorder.Ids(), c.ids);
        if (!c.ids.empty()) {
            const fixtures::WorldCall& call = recorder.calls[0];
            EXPECT_EQ(call.listId, 9730u);
            // The last number is the value after the rise: 51 from a base of 50, 100 from 99.
            EXPECT_EQ(call.numbers, (std::vector<int>{1, 1, after}));
            EXPECT_EQ(call.values, (std::vector<int>{1, 165, 5}));
            EXPECT_EQ(call.subjects,
                      (std::vector<const CGameData*>{person_->GetMapSquare(), force_}));
        }
    }
}

TEST_F(PersonAbilityRise, UnforcedRiseComesByAThreePercentChance) {
    person_->SetBaseAbility(2, 0);
    game_srand(3);
    int rises = 0;
    for (int i = 0; i < 2000; ++i) {
        rises += person_->TryRaiseAbility(2, false) ? 1 : 0;
    }
    // Starting from 0, each rise adds one, so the base counts the successes below the ceiling of
    // 100.
    EXPECT_EQ(person_->GetBaseAbility(2), rises);
    // Three percent of 2000 tries is 60 expected rises with a deviation near 7.6, so the limits
    // lie about four deviations off. The fixed seed makes the count repeatable.
    EXPECT_GT(rises, 30);
    EXPECT_LT(rises, 95);
}

}  // namespace
