/*
 * Checks the helpers that put command results into effect: making units, setting travel time,
 * raising injuries and announcing store changes. The tests start from one small world with a
 * single city, and the message service is replaced by a recorder, so announcements are judged by
 * the calls it collected. Unit helpers are checked on both sides, in what the new unit holds and
 * in what the garrison keeps. The injury and store helpers only work out or announce a result, so
 * the tests also check that the stored values stay as they were.
 */
#include "game/flow/execution_support.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/command_process.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/flow/numbered_messages.h"
#include "tests/game/flow/recording_messages.h"

namespace {

using flowtest::RecordingMessages;

class ExecutionSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ruler = world.AddPerson(1, kStatusRuler, 60);
        officer = world.AddPerson(2, kStatusOfficer, 50);
        force = world.AddForce(0, ruler);
        city = world.AddBuilding(0, force, -1, 10, 10, 5000);
        city->Garrison().AddOfficer(ruler);
        city->Garrison().AddOfficer(officer);
        city->Garrison().SetHome(city);
        city->Garrison().SetForce(force);
        // Only the officer goes on the list, though the ruler sits in the same garrison; a
        // dispatch that took everyone would therefore show up.
        officers.AddTail(officer);
    }
    // Every unit record is in use.
    static void UseEveryUnitRecord() {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            unit->SetIndex(i);
            unit->SetState(kUnitNormal);
        }
    }

    fixtures::SmallWorld world;
    // Expected strings show these ids with their arguments in parentheses, while unlisted ones
    // such as 9668 appear bare.
    flowtest::NumberedMessages texts{7080, 7075, 7078};
    RecordingMessages messages;
    // Must stay below `messages`: members are destroyed in reverse order, so the service is
    // released before the recorder it refers to.
    platform::ScopedService<IFlowMessages> installed{messages};
    CPersonData* ruler = nullptr;
    CPersonData* officer = nullptr;
    CForceData* force = nullptr;
    CChiikiBuildingData* city = nullptr;
    CPersonList officers;
};

TEST_F(ExecutionSupportTest, ADispatchedUnitTakesItsOfficersAndSoldiersFromTheSource) {
    CUnitData* unit =
        CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 13, 1200, true, false);
    ASSERT_TRUE(IsValidData(unit));
    EXPECT_EQ(unit->GetForce(), force);
    EXPECT_EQ(unit->GetHome(), city);
    EXPECT_EQ(unit->GetFormationIndex(), 13);
    EXPECT_EQ(unit->GetSoldiers(), 1200);
    // 5000 from the set-up less the 1200 sent leaves 3800.
    EXPECT_EQ(city->Garrison().GetSoldiers(), 3800);
    EXPECT_NE(unit->GetFlags() & 0x100000u, 0u);
    EXPECT_EQ(unit->GetFlags() & 0x200000u, 0u);
    ASSERT_EQ(unit->Officers().size(), 1u);
    EXPECT_EQ(unit->GetLeader(), officer);
    EXPECT_EQ(officer->GetLocation(), unit);
    // He left the garrison; the ruler stayed.
    ASSERT_EQ(city->Garrison().Officers().size(), 1u);
    EXPECT_EQ(city->Garrison().Officers()[0], ruler);
}

TEST_F(ExecutionSupportTest, WithoutAFreeUnitRecordNothingIsDispatchedOrTaken) {
    UseEveryUnitRecord();
    EXPECT_EQ(
        CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 0, 1200, false, false),
        nullptr);
    // A failed dispatch must leave the source whole: no soldiers deducted and the officer still in
    // the garrison.
    EXPECT_EQ(city->Garrison().GetSoldiers(), 5000);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());

    CCommandProcess issue(nullptr, 23, officer, kCommandModeIssue);
    EXPECT_EQ(CreateMissionUnit(), nullptr);
    EXPECT_EQ(CreateMissionUnitFor(officers), nullptr);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
}

TEST_F(ExecutionSupportTest, AMissionPartyIsMadeOfTheExecutingOfficers) {
    // CreateMissionUnit takes no arguments, so this command object is what ties the officer to the
    // new party and has to exist before the call.
    CCommandProcess issue(nullptr, 23, officer, kCommandModeIssue);
    CUnitData* unit = CreateMissionUnit();
    ASSERT_TRUE(IsValidData(unit));
    EXPECT_NE(unit->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(unit->GetHome(), city);
    EXPECT_EQ(unit->GetForce(), force);
    EXPECT_EQ(unit->GetLeader(), officer);

    // Unit records are free here, so the null result comes from the empty list alone.
    CPersonList none;
    EXPECT_EQ(CreateMissionUnitFor(none), nullptr);
}

TEST_F(ExecutionSupportTest, SearchAndDiplomacyTravelInWholeTurns) {
    CUnitData* unit = world.AddUnit(0, force, nullptr, 0, 1, 1);
    CUnitData* target = world.AddUnit(1, force, nullptr, 0, 1, 1);
    // Both units were added on the same square; setting the centres by hand makes the distance
    // exactly the difference in x.
    unit->SetCenter(CIntPoint(0, 0));
    target->SetCenter(CIntPoint(740, 0));  // 25 days away
    // Kinds 23, 33 and 36 round 25 days up to the next full ten, giving 30; kinds 22 and 37 keep
    // the plain 25.
    for (auto [kind, days] : {std::pair{23, 30}, {22, 25}, {33, 30}, {36, 30}, {37, 25}}) {
        CCommandProcess command(nullptr, kind, officer, kCommandModeIssue);
        SetTravelDays(command, unit, target);
        EXPECT_EQ(unit->GetDaysToArrival(), days) << kind;
    }
    // Even a short trip costs a search one full turn of ten days.
    target->SetCenter(CIntPoint(30, 0));
    CCommandProcess search(nullptr, kSearchCode, officer, kCommandModeIssue);
    SetTravelDays(search, unit, target);
    EXPECT_EQ(unit->GetDaysToArrival(), 10);
}

TEST_F(ExecutionSupportTest, InjuryNamesCoverEveryLevel) {
    const char* good = FixedTextOf(FixedTextId::kHealthGood);
    const char* light = FixedTextOf(FixedTextId::kHealthLightWound);
    const char* heavy = FixedTextOf(FixedTextId::kHealthHeavyWound);
    // Indexed by level: 0 is good, 1 to 4 light, 5 to 8 heavy. The loop below runs to 8 inclusive,
    // so its bound and this table must change together.
    const char* expected[] = {good, light, light, light, light, heavy, heavy, heavy, heavy};
    for (int level = 0; level <= 8; ++level) {
        EXPECT_STREQ(InjuryLevelName(level), expected[level]) << level;
    }
}

TEST_F(ExecutionSupportTest, ARaisedInjuryIsReturnedNotStoredAndToldForAPlayer) {
    force->SetPlayerControlled(true);
    officer->SetInjury(3);
    // The proposed 2 is below the current 3, so the higher level is returned and nothing is
    // announced, although telling was requested.
    EXPECT_EQ(RaiseInjuryLevel(officer, 2, true), 3);
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(RaiseInjuryLevel(officer, 5, false), 5);
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(RaiseInjuryLevel(officer, 5, true), 5);
    // Storing the result is left to the caller. Because the level is still 3, the second call with
    // 5 counted as a raise again.
    EXPECT_EQ(officer->GetInjury(), 3);
    ASSERT_EQ(messages.calls.size(), 1u);
    // The new level's name goes with the person.
    EXPECT_EQ(messages.calls[0].text,
              "m7080(" + std::string(FixedTextOf(FixedTextId::kHealthHeavyWound)) + ",0,0)|m9668");
    force->SetPlayerControlled(false);
    messages.calls.clear();
    // 6 is above the stored 3 and telling is on, so only the loss of player control keeps this
    // silent.
    RaiseInjuryLevel(officer, 6, true);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(ExecutionSupportTest, StoreChangesAreToldOnlyWhenSomethingMoves) {
    CForceData* other = world.AddForce(1, world.AddPerson(3, kStatusRuler));
    force->SetPlayerControlled(true);
    force->SetFunds(1000000);
    // The gaining force is the second argument here, whereas AnnounceFoodLost takes the losing
    // force first. At 1000000 the store is full, so nothing moves.
    AnnounceFundsGained(other, force, 500, 5);
    EXPECT_TRUE(messages.calls.empty());
    force->SetFunds(999900);
    AnnounceFundsGained(other, force, 500, 5);
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].op, "ShowNarration");
    // Only 100 of the 500 fits under the ceiling: 999900 + 100 = 1000000. The text carries the
    // resulting total and the amount really moved.
    EXPECT_EQ(messages.calls[0].text, "m7075(0,1000000,100)");
    EXPECT_EQ(messages.calls[0].numbers[0], 5);
    EXPECT_EQ(force->GetFunds(), 999900);

    messages.calls.clear();
    force->SetFood(0);
    AnnounceFoodLost(force, other, 50);
    EXPECT_TRUE(messages.calls.empty());
    force->SetFood(20);
    AnnounceFoodLost(force, other, 50);
    ASSERT_EQ(messages.calls.size(), 1u);
    // A loss stops at zero: of the 50 asked only the 20 in store can go, leaving 0.
    EXPECT_EQ(messages.calls[0].text, "m7078(0,0,20)|m9714");
    EXPECT_EQ(messages.calls[0].numbers[1], 6);  // beside the losing side
    EXPECT_EQ(force->GetFood(), 20);

    messages.calls.clear();
    force->SetPlayerControlled(false);
    AnnounceFundsLost(force, other, 50);
    AnnounceFoodGained(other, force, 50, 5);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(ExecutionSupportTest, PersonsAreMarkedAndTheirLinksCleared) {
    // The link word and the countdown start from nonzero values, since otherwise the checks for 0
    // would pass without any clearing.
    officer->SetLinkWord(7);
    MarkPersonsActed(officers);
    ClearPersonLinks(officers);
    EXPECT_NE(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(officer->GetLinkWord(), 0);
    officer->SetCountdown(4);
    ClearOfficerCountdowns(&city->Garrison());
    EXPECT_EQ(officer->GetCountdown(), 0);
}

}  // namespace
