/*
 * Checks the functions that change a person's or unit's record and report it: morale, loyalty and
 * injury, together with a nearness test and a diplomacy threshold. The fixture builds one ruler,
 * his player-controlled force and one unit, while a recorder turns each message the functions send
 * into a call with ids, records and numbers. A test therefore compares two results, the value left
 * in the record and the call that was recorded. Table tests go on using the same records, so a row
 * empties the recorder and sets its starting value before it acts.
 */
#include "game/flow/execution/record_changes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using Numbers = std::vector<int>;
using Records = std::vector<const CGameData*>;

class RecordChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the force needs its ruler, and the unit needs both. The force is
        // player-controlled because computer forces change in silence, and the message checks
        // would then find nothing.
        leader = world.AddPerson(1, kStatusRuler, 60);
        force = world.AddForce(0, leader);
        unit = world.AddUnit(0, force, leader, 2000, 5, 5);
        force->SetPlayerControlled(true);
    }

    fixtures::SmallWorld world;
    // Collects calls for the whole length of a test, so a test that expects one message per step
    // has to clear it between steps.
    fixtures::WorldRecorder messages;
    CPersonData* leader = nullptr;
    CForceData* force = nullptr;
    CUnitData* unit = nullptr;
};

TEST_F(RecordChangesTest, MoraleStaysWithinOneAndAHundred) {
    struct Case {
        int morale;
        int amount;
        int after;
        uint32_t told;  // the queued message, 0 for none
        // The new morale, then the change that really took place, not the one asked for: 95 + 10
        // stops at 100 and is told as {100, 5}, and 3 - 10 stops at 1 and is told as {1, 2}.
        Numbers numbers;
    };
    const Case cases[] = {
        {95, 10, 100, 9684, {100, 5}}, {3, -10, 1, 9686, {1, 2}}, {50, -20, 30, 9686, {30, 20}},
        {100, 5, 100, 0, {}},          {1, -5, 1, 0, {}},         {50, 0, 50, 0, {}},
    };
    for (const Case& c : cases) {
        messages.calls.clear();
        unit->SetMorale(c.morale);
        ChangeUnitMorale(nullptr, unit, c.amount, true);
        EXPECT_EQ(unit->GetMorale(), c.after) << c.morale << " " << c.amount;
        // A morale already at its limit, or a change of 0, leaves the record as it was and sends
        // nothing. The row ends here because the checks below need a first call to look at.
        if (c.told == 0) {
            EXPECT_TRUE(messages.calls.empty()) << c.morale << " " << c.amount;
            continue;
        }
        ASSERT_EQ(messages.calls.size(), 1u);
        const fixtures::WorldCall& call = messages.calls[0];
        EXPECT_EQ(call.op, "QueueMapMessageInListMode");
        EXPECT_EQ(call.id, c.told);
        EXPECT_EQ(call.records, Records{unit});
        EXPECT_EQ(call.numbers, c.numbers);
        EXPECT_EQ(call.values, Numbers{kNewsEntry});
        EXPECT_EQ(call.subjects, (Records{unit->GetSquare(), unit}));
    }
}

TEST_F(RecordChangesTest, MoraleOfAComputerUnitChangesSilentlyAndAForcelessUnitKeepsIt) {
    force->SetPlayerControlled(false);
    unit->SetMorale(50);
    // With no reported force and a computer-controlled unit there is no player to tell, yet the
    // morale still rises from 50 to 60.
    ChangeUnitMorale(nullptr, unit, 10, true);
    EXPECT_EQ(unit->GetMorale(), 60);
    EXPECT_TRUE(messages.calls.empty());
    // The reported force alone makes it told.
    CForceData* player = world.AddForce(1, world.AddPerson(2, kStatusRuler));
    player->SetPlayerControlled(true);
    ChangeUnitMorale(player, unit, 10, true);
    EXPECT_EQ(messages.calls.size(), 1u);

    // A unit without a force is left alone before the morale is touched: it stays at 50 even
    // though a player's force is passed as the one to report to.
    CUnitData* stray = world.AddUnit(1, nullptr, nullptr, 100, 8, 8);
    stray->SetMorale(50);
    ChangeUnitMorale(player, stray, 10, true);
    EXPECT_EQ(stray->GetMorale(), 50);
}

TEST_F(RecordChangesTest, LoyaltyChangesAreCutAndToldByTheirSize) {
    CPersonData* ruler = leader;  // he rules his own force
    struct Case {
        int loyalty;
        int delta;
        int after;
        uint32_t window;  // 0: nothing told
        uint32_t list;
        Records records;
        Numbers numbers;
        // Goes into the call's values as the middle one: 5 for a gain, 6 for a loss.
        int position;
    };
    // Loyalty is held between 0 and 255, and the told number is the real change: 20 - 50 stops at
    // 0 and is told as a loss of 20, while 250 + 10 stops at 255.
    const Case cases[] = {
        {80, 10, 90, 9717, 7082, {leader}, {90, 10}, 5},
        {80, -30, 50, 9718, 7083, {leader}, {50, 30}, 6},
        {20, -50, 0, 9718, 7083, {leader}, {0, 20}, 6},
        {250, 10, 255, 0, 0, {}, {}, 0},  // above 100: a gain is not told
        {95, 10, 105, 0, 0, {}, {}, 0},   // nor one that ends above 100
        // A loss there is told as a complaint naming his force's ruler.
        {120, -10, 110, 9679, 7313, {leader, ruler}, {}, 6},
        {0, -5, 0, 0, 0, {}, {}, 0},  // nothing changed
    };
    for (const Case& c : cases) {
        messages.calls.clear();
        leader->SetLoyalty(c.loyalty);
        AdjustLoyaltyAnnounced(force, leader, c.delta, true);
        EXPECT_EQ(leader->GetLoyalty(), c.after) << c.loyalty << " " << c.delta;
        if (c.window == 0) {
            EXPECT_TRUE(messages.calls.empty()) << c.loyalty << " " << c.delta;
            continue;
        }
        ASSERT_EQ(messages.calls.size(), 1u) << c.loyalty << " " << c.delta;
        const fixtures::WorldCall& call = messages.calls[0];
        EXPECT_EQ(call.op, "ShowNarrationOrQueue");
        EXPECT_EQ(call.id, c.window) << c.loyalty << " " << c.delta;
        EXPECT_EQ(call.listId, c.list) << c.loyalty << " " << c.delta;
        EXPECT_EQ(call.records, c.records);
        // The window text and the list text have different ids but are filled from the same
        // records and numbers.
        EXPECT_EQ(call.listRecords, c.records);
        EXPECT_EQ(call.numbers, c.numbers);
        EXPECT_EQ(call.listNumbers, c.numbers);
        EXPECT_EQ(call.values, (Numbers{kNewsEntry, c.position, kDefaultStyle}));
        EXPECT_EQ(call.subjects, (Records{leader->GetMapSquare(), leader}));
    }
}

TEST_F(RecordChangesTest, LoyaltyToldIsTheChangeTheRecordHolds) {
    // Without a force of his own a person holds no loyalty: asking for a
    // change stores none, so none is told.
    CPersonData* drifter = world.AddPerson(5, kStatusOfficer);
    ASSERT_EQ(drifter->GetTopForce(), nullptr);
    AdjustLoyaltyAnnounced(force, drifter, 10, true);
    AdjustLoyaltyAnnounced(force, drifter, -10, true);
    EXPECT_EQ(drifter->GetLoyalty(), 0);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(RecordChangesTest, LoyaltyIsToldOnlyForAPlayerForceWhenAsked) {
    // Both calls store their change, 50 to 60 to 70. The first is silent because telling is
    // switched off, the second because the force is no longer a player's.
    leader->SetLoyalty(50);
    AdjustLoyaltyAnnounced(force, leader, 10, false);
    force->SetPlayerControlled(false);
    AdjustLoyaltyAnnounced(force, leader, 10, true);
    EXPECT_EQ(leader->GetLoyalty(), 70);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(RecordChangesTest, WoundingRaisesTheInjuryAndLowersTheAbilities) {
    leader->SetBaseAbility(1, 80);
    leader->SetInjury(3, true);
    // A wound lighter than the present injury changes nothing: 2 against 3 leaves 3 and sends no
    // message. The later wound of 6 is worse and replaces it.
    WoundPerson(leader, 2, true);
    EXPECT_EQ(leader->GetInjury(), 3);
    EXPECT_TRUE(messages.calls.empty());
    // Read after the injury of 3 is in place, so the comparison below measures just the step from
    // 3 to 6.
    const int before = leader->GetAbility(1);
    WoundPerson(leader, 6, true);
    EXPECT_EQ(leader->GetInjury(), 6);
    EXPECT_LT(leader->GetAbility(1), before);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].id, 7080u);
    EXPECT_EQ(messages.calls[0].listId, 9668u);
}

TEST_F(RecordChangesTest, WithinOneSquareTakesGarrisonsAsTheirBuildings) {
    CUnitData* near = world.AddUnit(1, force, nullptr, 100, 6, 5);
    CUnitData* far = world.AddUnit(2, force, nullptr, 100, 9, 5);
    EXPECT_TRUE(IsWithinOneSquare(unit, near));
    EXPECT_FALSE(IsWithinOneSquare(unit, far));
    // The city stands at column 10, next to the far unit at 9 and five columns from the unit at 5.
    // The garrison is measured from there, whichever side of the call it is passed on.
    CChiikiBuildingData* city = world.AddBuilding(0, force, -1, 10, 5, 1000);
    EXPECT_TRUE(IsWithinOneSquare(&city->Garrison(), far));
    EXPECT_TRUE(IsWithinOneSquare(far, &city->Garrison()));
    EXPECT_FALSE(IsWithinOneSquare(&city->Garrison(), unit));
    EXPECT_FALSE(IsWithinOneSquare(unit, nullptr));
}

TEST(DiplomacyThreshold, GrowsAboveSeventyAndAgainAboveNinety) {
    fixtures::SmallWorld world;
    CPersonData* person = world.AddPerson(1, kStatusOfficer);
    // The values fit 60 plus one point for each point of intelligence above 70 and one more for
    // each above 90: 80 gives 60 + 10 = 70, and 95 gives 60 + 25 + 5 = 90.
    for (auto [intelligence, threshold] : {std::pair{50, 60}, {70, 60}, {80, 70}, {95, 90}}) {
        person->SetAbility(2, intelligence);
        EXPECT_EQ(CalcDiplomacyThreshold(*person), threshold) << intelligence;
    }
}

}  // namespace
