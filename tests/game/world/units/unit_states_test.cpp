// States thrown on a unit and its recovery.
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

// Checks how a state is thrown on a unit by InflictState and lifted by RecoverState. The tests
// inflict a state, then read the unit's state, days, order and flags and the messages that were
// recorded. The shared unit has a home and an attack order whose second id names its attacker,
// since both bear on the result: without a home several states do not take, and a rout drops that
// second id. Garrisons follow stricter rules than field units.
class UnitStates : public ::testing::Test {
protected:
    void SetUp() override {
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        red_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        home_ = world_.AddBuilding(51, blue_, 3, 2, 2, 500);
        unit_ = world_.AddUnit(0, blue_, world_.AddPerson(10, kStatusOfficer), 3000, 6, 6);
        unit_->SetHome(home_);
        unit_->SetOrderType(CUnitData::kCommandAttack, true);
        attacker_ = world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer), 3000, 8, 6);
        unit_->SetOrderSecondId(attacker_->GetTypedId());
    }

    fixtures::SmallWorld world_;
    CForceData* blue_ = nullptr;
    CForceData* red_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CUnitData* unit_ = nullptr;
    CUnitData* attacker_ = nullptr;
};

TEST_F(UnitStates, ARoutedUnitDropsItsAimAndRecoversLater) {
    fixtures::WorldRecorder recorder;
    unit_->SetTargetSquareIndex(40);
    unit_->InflictState(attacker_, kUnitRouted, 3);
    EXPECT_EQ(unit_->GetState(), kUnitRouted);
    EXPECT_EQ(unit_->GetStateDays(), 3);
    EXPECT_EQ(unit_->GetOrderSecondId(), kNoTypedId);
    EXPECT_NE(unit_->GetFlags() & CUnitData::kFlagReturning, 0u);
    EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{9774}));

    // Throwing the state it already has changes nothing: the 9 days do not replace the 3.
    unit_->InflictState(attacker_, kUnitRouted, 9);
    EXPECT_EQ(unit_->GetStateDays(), 3);

    // The square is set again so that the -1 below is the work of RecoverState and not of the
    // rout.
    unit_->SetTargetSquareIndex(40);
    unit_->RecoverState();
    EXPECT_EQ(unit_->GetState(), kUnitNormal);
    EXPECT_EQ(unit_->GetStateDays(), 0);
    EXPECT_EQ(unit_->GetTargetSquareIndex(), -1);
}

// A different state replaces the old one but keeps the larger count: max(5, 2) = 5 days. This
// differs from repeating the same state, which leaves the days alone.
TEST_F(UnitStates, ANewStateKeepsTheLongerOfTheTwoSpells) {
    unit_->InflictState(attacker_, kUnitDeceived, 5);
    unit_->InflictState(attacker_, kUnitRouted, 2);
    EXPECT_EQ(unit_->GetState(), kUnitRouted);
    EXPECT_EQ(unit_->GetStateDays(), 5);
}

TEST_F(UnitStates, ARoutedBuilderGivesUpItsUnfinishedSite) {
    fixtures::WorldRecorder recorder;
    blue_->SetPlayerControlled(true);
    CChiikiBuildingData* site = world_.AddBuilding(70, blue_, 12, 12, 12, 0);
    site->SetUnderConstruction(true);
    unit_->SetOrderType(45, true);
    unit_->SetOrderTargetId(world_.Square(12, 12)->GetTypedId());
    unit_->SetFlags(CUnitData::kFlagOccupiesSite, true);
    // The later checks mean nothing unless the unit really holds the site, so the test stops here
    // if it does not.
    ASSERT_EQ(unit_->GetOccupiedSite(), site);

    unit_->InflictState(attacker_, kUnitRouted, 2);

    EXPECT_TRUE(site->IsVacant());
    EXPECT_EQ(unit_->GetFlags() & CUnitData::kFlagOccupiesSite, 0u);
    // The whole list is compared, so order counts: the message on the state comes first, then the
    // one on the site. Stopping on a mismatch also keeps calls[1] from being read when it is not
    // there.
    ASSERT_EQ(recorder.Ids(), (std::vector<uint32_t>{9729, 9761}));
    EXPECT_EQ(recorder.calls[1].records, (std::vector<const CGameData*>{site}));
}

TEST_F(UnitStates, AUnitWithoutHomeIsNeitherDeceivedNorRoutedNorBroken) {
    unit_->SetHome(nullptr);
    for (int state : {kUnitDeceived, kUnitBroken, kUnitRouted}) {
        unit_->InflictState(attacker_, state, 2);
        EXPECT_EQ(unit_->GetState(), kUnitNormal) << state;
    }
    // Confusion needs no home, which shows that the missing home, and not the attacker or the
    // days, kept the other three off.
    unit_->InflictState(attacker_, kUnitConfused, 2);
    EXPECT_EQ(unit_->GetState(), kUnitConfused);
}

TEST_F(UnitStates, AGarrisonIsOnlyConfusedAndAPlayerHearsOfIt) {
    fixtures::WorldRecorder recorder;
    blue_->SetPlayerControlled(true);
    CUnitData& garrison = home_->Garrison();
    for (int state : {kUnitDeceived, kUnitBroken, kUnitRouted, kUnitElated}) {
        garrison.InflictState(attacker_, state, 2);
        EXPECT_EQ(garrison.GetState(), kUnitNormal) << state;
    }
    garrison.InflictState(attacker_, kUnitConfused, 2);
    EXPECT_EQ(garrison.GetState(), kUnitConfused);
    ASSERT_EQ(recorder.Ids(), (std::vector<uint32_t>{9728}));
    // The message names the building, not the garrison unit inside it.
    EXPECT_EQ(recorder.calls[0].records, (std::vector<const CGameData*>{home_}));

    // The recorder is not cleared, so recovery adds its 9732 after the earlier 9728.
    garrison.RecoverState();
    EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{9728, 9732}));
}

TEST_F(UnitStates, TheDeceiverIsNamedByWhoseSideThePlayerIsOn) {
    struct Case {
        bool attackerPlayer;
        bool unitPlayer;
        // The text is 9652 when the attacker is the player's, 9653 when the victim is, and 9654
        // when neither is.
        uint32_t text;
    } cases[] = {{true, false, 9652}, {false, true, 9653}, {false, false, 9654}};
    for (const Case& c : cases) {
        fixtures::WorldRecorder recorder;
        red_->SetPlayerControlled(c.attackerPlayer);
        blue_->SetPlayerControlled(c.unitPlayer);
        // The last case left the unit deceived, and repeating a state has no effect, so it has to
        // recover first.
        unit_->RecoverState();
        // Whatever the recovery reported is dropped here, so the list below can be compared in
        // full.
        recorder.calls.clear();
        unit_->InflictState(attacker_, kUnitDeceived, 2);
        ASSERT_EQ(recorder.Ids(), (std::vector<uint32_t>{c.text}));
        // The attacker's leader comes first and the victim's second, whichever text is used.
        EXPECT_EQ(recorder.calls[0].records,
                  (std::vector<const CGameData*>{attacker_->GetLeader(), unit_->GetLeader()}));
    }
}

}  // namespace
