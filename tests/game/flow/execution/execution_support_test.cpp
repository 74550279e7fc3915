/*
 * Checks the helpers that carry out commands: making dispatched and mission units, travel times,
 * injury levels, messages about lost or gained stores, and the end of empty forces. The shared
 * scene is one realm whose ruler and officer sit in a city with 5000 soldiers; a test calls a
 * helper directly and then compares its result, the records or the recorded calls. Message and map
 * recorders live as long as the scene, so a test can also show that nothing was told or drawn. The
 * unit makers move officers and soldiers between records, while the announcing helpers and the
 * injury helper only report and leave the records unchanged.
 */
#include "game/flow/execution/execution_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/execution/command_process.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/recording_messages.h"

namespace {

using Numbers = std::vector<int>;
using Records = std::vector<const CGameData*>;

// The world is declared before the recorders and the officer list, so it is built first and
// destroyed last, and the record pointers stay usable throughout a test.
class ExecutionSupportTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the force needs its ruler, the city needs the force, and
    // the garrison needs the city. No player controls the force unless a test says so, and several
    // tests rely on that silence.
    void SetUp() override {
        ruler = world.AddPerson(1, kStatusRuler, 60);
        officer = world.AddPerson(2, kStatusOfficer, 50);
        force = world.AddForce(0, ruler);
        city = world.AddBuilding(0, force, -1, 10, 10, 5000);
        city->Garrison().AddOfficer(ruler);
        city->Garrison().AddOfficer(officer);
        city->Garrison().SetHome(city);
        city->Garrison().SetForce(force);
        // Only the officer is on the list, though two persons are in the garrison. A dispatch with
        // this list must therefore leave the ruler behind.
        officers.AddTail(officer);
    }
    // Every unit record is in use.
    static void UseEveryUnitRecord() {
        // The loop must reach the last record, since a single one left free would be found and the
        // tests for a full table would get a unit after all.
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            unit->SetIndex(i);
            unit->SetState(kUnitNormal);
        }
    }

    fixtures::SmallWorld world;
    fixtures::WorldRecorder messages;
    fixtures::MapRecorder map;
    CPersonData* ruler = nullptr;
    CPersonData* officer = nullptr;
    CForceData* force = nullptr;
    CChiikiBuildingData* city = nullptr;
    CPersonList officers;
};

TEST_F(ExecutionSupportTest, ADispatchedUnitTakesItsOfficersAndSoldiersFromTheSource) {
    // The null first argument means that no slot is offered, so the helper looks for a free record
    // itself.
    CUnitData* unit =
        CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 13, 1200, true, false);
    ASSERT_TRUE(IsValidData(unit));
    EXPECT_EQ(unit->GetForce(), force);
    EXPECT_EQ(unit->GetHome(), city);
    EXPECT_EQ(unit->GetFormationIndex(), 13);
    EXPECT_EQ(unit->GetSoldiers(), 1200);
    // 5000 - 1200 = 3800: the soldiers are moved out of the garrison, not created beside it.
    EXPECT_EQ(city->Garrison().GetSoldiers(), 3800);
    // With true and false as the last two arguments, bit 0x100000 is set and bit 0x200000 stays
    // clear.
    EXPECT_NE(unit->GetFlags() & 0x100000u, 0u);
    EXPECT_EQ(unit->GetFlags() & 0x200000u, 0u);
    ASSERT_EQ(unit->Officers().size(), 1u);
    EXPECT_EQ(unit->GetLeader(), officer);
    // The link is kept on both sides: the unit lists the officer, and his location is the unit.
    // Code that moves a person has to change both.
    EXPECT_EQ(officer->GetLocation(), unit);
    // He left the garrison; the ruler stayed.
    ASSERT_EQ(city->Garrison().Officers().size(), 1u);
    EXPECT_EQ(city->Garrison().Officers()[0], ruler);
}

TEST_F(ExecutionSupportTest, TheGarrisonLosesExactlyWhatTheUnitReceives) {
    // Each row gives the garrison before the call, the soldiers asked for, and the number that
    // should really move.
    struct Case {
        int garrison;
        int asked;
        int received;
    };
    const Case cases[] = {
        {5000, 1200, 1200},     // all that was asked
        {800, 1200, 800},       // no more than the garrison has
        {65000, 62000, 60000},  // no more than a unit holds
        {5000, -300, 0},        // a negative number takes nothing
    };
    for (const Case& c : cases) {
        city->Garrison().SetSoldiers(c.garrison, 100000);
        CUnitData* unit = CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 0,
                                               c.asked, false, false);
        ASSERT_TRUE(IsValidData(unit)) << c.garrison << " " << c.asked;
        EXPECT_EQ(unit->GetSoldiers(), c.received) << c.garrison << " " << c.asked;
        // The garrison loses what moved, not what was asked. In the third row 65000 - 60000 leaves
        // 5000, where subtracting the 62000 asked would leave 3000; in the last row the negative
        // request must not add soldiers.
        EXPECT_EQ(city->Garrison().GetSoldiers(), c.garrison - c.received)
            << c.garrison << " " << c.asked;
        // The same officer is sent out in the next row, so the unit that holds him now is cleared
        // first.
        unit->Clear();
    }
}

TEST_F(ExecutionSupportTest, AGivenSlotIsUsedOnlyWhenItIsFree) {
    CUnitData* slot = FindFreeUnitData();
    ASSERT_NE(slot, nullptr);
    // The record passed in is the one filled and returned, so a caller that already holds a
    // pointer to the slot can go on using it.
    EXPECT_EQ(
        CreateDispatchedUnit(slot, city, officers, world.Square(10, 10), 0, 1000, false, false),
        slot);
    EXPECT_EQ(slot->GetSoldiers(), 1000);
    EXPECT_EQ(city->Garrison().GetSoldiers(), 4000);

    // The slot is now a unit in use: it is not taken over.
    CPersonList rulerOnly;
    // The officer has left with the first unit, so the second attempt uses the ruler, who is still
    // in the garrison. The refusal can then only come from the slot being in use.
    rulerOnly.AddTail(ruler);
    EXPECT_EQ(
        CreateDispatchedUnit(slot, city, rulerOnly, world.Square(10, 10), 0, 500, false, false),
        nullptr);
    // A refused call must change neither side: the slot keeps its 1000 soldiers and its leader,
    // the garrison stays at 4000 instead of dropping to 3500, and the ruler stays where he was.
    EXPECT_EQ(slot->GetSoldiers(), 1000);
    EXPECT_EQ(slot->GetLeader(), officer);
    EXPECT_EQ(city->Garrison().GetSoldiers(), 4000);
    EXPECT_EQ(ruler->GetLocation(), &city->Garrison());
}

TEST_F(ExecutionSupportTest, APlayersDispatchIsShownOnTheMap) {
    CUnitData* unit =
        CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 0, 100, false, false);
    // The force is not a player's yet, so the same dispatch leaves no trace on the map.
    EXPECT_TRUE(map.calls.empty());
    unit->Clear();
    force->SetPlayerControlled(true);
    unit =
        CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 0, 100, false, false);
    // Comparing the whole list fixes the order, unit first and then the city it left, and also
    // rules out further map calls, including one from clearing the first unit.
    EXPECT_EQ(map.calls, (std::vector<std::string>{"update " + fixtures::MapRecorder::Id(unit),
                                                   "update " + fixtures::MapRecorder::Id(city)}));
}

TEST_F(ExecutionSupportTest, WithoutAFreeUnitRecordNothingIsDispatchedOrTaken) {
    UseEveryUnitRecord();
    EXPECT_EQ(
        CreateDispatchedUnit(nullptr, city, officers, world.Square(10, 10), 0, 1200, false, false),
        nullptr);
    EXPECT_EQ(city->Garrison().GetSoldiers(), 5000);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());

    // CreateMissionUnit takes no arguments and learns its officers from the command being
    // executed. That is why this object is built, although nothing below names it.
    CCommandProcess issue(nullptr, 23, officer, kCommandModeIssue);
    EXPECT_EQ(CreateMissionUnit(), nullptr);
    EXPECT_EQ(CreateMissionUnitFor(officers), nullptr);
    // The lack of a record must be noticed before anybody is moved, or the officer would be left
    // without a place.
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
}

TEST_F(ExecutionSupportTest, AMissionPartyIsMadeOfTheExecutingOfficers) {
    CCommandProcess issue(nullptr, 23, officer, kCommandModeIssue);
    CUnitData* unit = CreateMissionUnit();
    ASSERT_TRUE(IsValidData(unit));
    EXPECT_NE(unit->GetFlags() & CUnitData::kFlagMission, 0u);
    // Neither a source nor a force is passed in: both come out as those of the garrison where the
    // executing officer was stationed.
    EXPECT_EQ(unit->GetHome(), city);
    EXPECT_EQ(unit->GetForce(), force);
    EXPECT_EQ(unit->GetLeader(), officer);

    CPersonList none;
    // Free records remain here, so the null result comes from the empty list alone: a party
    // without officers is not made.
    EXPECT_EQ(CreateMissionUnitFor(none), nullptr);
}

TEST_F(ExecutionSupportTest, SearchAndDiplomacyTravelInWholeTurns) {
    CUnitData* unit = world.AddUnit(0, force, nullptr, 0, 1, 1);
    CUnitData* target = world.AddUnit(1, force, nullptr, 0, 1, 1);
    unit->SetCenter(CIntPoint(0, 0));
    target->SetCenter(CIntPoint(740, 0));  // 25 days away
    // Kinds 23, 33 and 36 round the 25 days up to the next multiple of ten, 30, while 22 and 37
    // keep the exact 25.
    for (auto [kind, days] : {std::pair{23, 30}, {22, 25}, {33, 30}, {36, 30}, {37, 25}}) {
        CCommandProcess command(nullptr, kind, officer, kCommandModeIssue);
        SetTravelDays(command, unit, target);
        EXPECT_EQ(unit->GetDaysToArrival(), days) << kind;
    }
    // Even this short way costs a search a full turn of 10 days.
    target->SetCenter(CIntPoint(30, 0));
    CCommandProcess search(nullptr, kSearchCode, officer, kCommandModeIssue);
    SetTravelDays(search, unit, target);
    EXPECT_EQ(unit->GetDaysToArrival(), 10);
}

TEST_F(ExecutionSupportTest, InjuryNamesCoverEveryLevel) {
    const char* good = FixedTextOf(FixedTextId::kHealthGood);
    const char* light = FixedTextOf(FixedTextId::kHealthLightWound);
    const char* heavy = FixedTextOf(FixedTextId::kHealthHeavyWound);
    const char* expected[] = {good, light, light, light, light, heavy, heavy, heavy, heavy, heavy};
    // The level is the index into the table: 0 is good health, 1 to 4 a light wound and 5 to 9 a
    // heavy one.
    for (int level = 0; level <= 9; ++level) {
        EXPECT_STREQ(InjuryLevelName(level), expected[level]) << level;
    }
    // A level below zero gets the same name as level 0.
    EXPECT_STREQ(InjuryLevelName(-1), good);
}

TEST_F(ExecutionSupportTest, ARaisedInjuryIsReturnedNotStoredAndToldForAPlayer) {
    force->SetPlayerControlled(true);
    officer->SetInjury(3);
    // The result is the higher of the present and the given level, here 3 over 2. As nothing
    // rises, nothing is told, although the last argument asks for a message.
    EXPECT_EQ(RaiseInjuryLevel(officer, 2, true), 3);
    EXPECT_TRUE(messages.calls.empty());
    // The level rises from 3 to 5, but the false argument keeps it silent.
    EXPECT_EQ(RaiseInjuryLevel(officer, 5, false), 5);
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(RaiseInjuryLevel(officer, 5, true), 5);
    // The record still holds 3 after two calls that returned 5, so storing the new level is left
    // to the caller.
    EXPECT_EQ(officer->GetInjury(), 3);
    ASSERT_EQ(messages.calls.size(), 1u);
    // The new level's name goes with the person.
    const fixtures::WorldCall& call = messages.calls[0];
    EXPECT_EQ(call.op, "ShowNarrationOrQueue");
    // One call carries two texts: 7080 for the window and 9668 for the message list, each with its
    // own records.
    EXPECT_EQ(call.id, 7080u);
    EXPECT_EQ(call.listId, 9668u);
    EXPECT_EQ(call.records, Records{officer});
    EXPECT_EQ(call.listRecords, Records{officer});
    EXPECT_EQ(call.texts, std::vector<std::string>{FixedTextOf(FixedTextId::kHealthHeavyWound)});
    EXPECT_EQ(call.values, (Numbers{kNewsEntry, kMessagePosition, kDefaultStyle}));
    EXPECT_EQ(call.subjects, (Records{officer->GetMapSquare(), officer}));
    force->SetPlayerControlled(false);
    messages.calls.clear();
    // This rise from 3 to 6 asks for a message too; it stays silent because no player controls the
    // force.
    RaiseInjuryLevel(officer, 6, true);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(ExecutionSupportTest, StoreLossesAreToldWhenSomethingIsLost) {
    CForceData* other = world.AddForce(1, world.AddPerson(3, kStatusRuler));
    // The last three fields are the window text, the list text and the window position: 6 when the
    // player loses, 5 when the player is the acting side.
    struct Case {
        void (*announce)(CForceData*, CForceData*, int);
        int before;
        bool playerLoses;  // else the acting side is the player's
        uint32_t window;   // 0: nothing told
        uint32_t list;
        int position;
    };
    const Case cases[] = {
        {AnnounceFundsLost, 0, true, 0, 0, 0},         {AnnounceFundsLost, 20, true, 7076, 9664, 6},
        {AnnounceFundsLost, 20, false, 7076, 9664, 5}, {AnnounceFoodLost, 0, true, 0, 0, 0},
        {AnnounceFoodLost, 20, true, 7078, 9714, 6},   {AnnounceFoodLost, 20, false, 7078, 9714, 5},
    };
    for (const Case& c : cases) {
        messages.calls.clear();
        force->SetPlayerControlled(c.playerLoses);
        other->SetPlayerControlled(!c.playerLoses);
        force->SetFunds(c.before);
        force->SetFood(c.before);
        // The losing force comes first. 50 is more than the 20 in store, so the message must
        // report 20 taken and 0 left; with an empty store there is nothing to tell.
        c.announce(force, other, 50);
        // Announcing does not take anything. The message works out what is left from the store as
        // it stands, so the call belongs before the deduction.
        EXPECT_EQ(force->GetFunds(), c.before);
        EXPECT_EQ(force->GetFood(), c.before);
        if (c.window == 0) {
            EXPECT_TRUE(messages.calls.empty()) << c.window;
            continue;
        }
        ASSERT_EQ(messages.calls.size(), 1u) << c.window;
        const fixtures::WorldCall& call = messages.calls[0];
        EXPECT_EQ(call.op, "ShowNarrationOrQueue");
        EXPECT_EQ(call.id, c.window);
        EXPECT_EQ(call.listId, c.list);
        // What is left, and what was taken.
        EXPECT_EQ(call.numbers, (Numbers{0, 20}));
        EXPECT_EQ(call.listNumbers, (Numbers{0, 20}));
        EXPECT_EQ(call.records, (Records{force, ruler, force}));
        EXPECT_EQ(call.listRecords, Records{force});
        EXPECT_EQ(call.values, (Numbers{kNewsEntry, c.position, kDefaultStyle}));
        EXPECT_EQ(call.subjects, (Records{ruler->GetMapSquare(), force}));
    }

    messages.calls.clear();
    force->SetPlayerControlled(false);
    other->SetPlayerControlled(false);
    // Both stores still hold 20 from the last row, so something would be lost; the silence comes
    // from neither side being a player's.
    AnnounceFundsLost(force, other, 50);
    AnnounceFoodLost(force, other, 50);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(ExecutionSupportTest, StoreGainsAreShownUpToTheStoreLimit) {
    CForceData* other = world.AddForce(1, world.AddPerson(3, kStatusRuler));
    struct Case {
        void (*announce)(CForceData*, CForceData*, int, int);
        int before;
        uint32_t window;  // 0: nothing shown
        Numbers numbers;
    };
    // The store limit is 1000000. From 999900 a gain of 500 is cut to 100, and the message gives
    // the new total and the real gain; a full store gains 0, so nothing is shown.
    const Case cases[] = {
        {AnnounceFundsGained, 1000000, 0, {}},
        {AnnounceFundsGained, 999900, 7075, {1000000, 100}},
        {AnnounceFundsGained, 2000, 7075, {2500, 500}},
        {AnnounceFoodGained, 1000000, 0, {}},
        {AnnounceFoodGained, 999900, 7077, {1000000, 100}},
        {AnnounceFoodGained, 2000, 7077, {2500, 500}},
    };
    // The player's side is the giving one: a gain of the other side is told too.
    other->SetPlayerControlled(true);
    for (const Case& c : cases) {
        messages.calls.clear();
        force->SetFunds(c.before);
        force->SetFood(c.before);
        c.announce(other, force, 500, 7);
        // As with losses, the store itself is not changed here, and the total in the message is a
        // forecast.
        EXPECT_EQ(force->GetFunds(), c.before);
        EXPECT_EQ(force->GetFood(), c.before);
        if (c.window == 0) {
            EXPECT_TRUE(messages.calls.empty()) << c.before;
            continue;
        }
        ASSERT_EQ(messages.calls.size(), 1u) << c.window;
        const fixtures::WorldCall& call = messages.calls[0];
        // Gains use the call without a list entry, unlike losses, and the last argument, 7, is
        // passed on as the position.
        EXPECT_EQ(call.op, "ShowNarration");
        EXPECT_EQ(call.id, c.window);
        EXPECT_EQ(call.numbers, c.numbers);
        EXPECT_EQ(call.records, (Records{force, ruler, force}));
        EXPECT_EQ(call.values, (Numbers{7, kDefaultStyle}));
    }

    messages.calls.clear();
    other->SetPlayerControlled(false);
    // Funds are 0 and food is 2000 from the last row, so both could grow; only the missing player
    // keeps the calls silent.
    force->SetFunds(0);
    AnnounceFundsGained(other, force, 50, 5);
    AnnounceFoodGained(other, force, 50, 5);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(ExecutionSupportTest, ThePlayersMissionsDueGoToTheMessageList) {
    // The recorder is declared before its installation, so it outlives the time during which it
    // serves as the message list.
    flowtest::RecordingMessages list;
    platform::ScopedService<IFlowMessages> listInstalled{list};
    CForceData* other = world.AddForce(1, world.AddPerson(3, kStatusRuler));
    force->SetPlayerControlled(true);
    struct Mission {
        CForceData* owner;
        int days;
    };
    // Of these four, the second has no days left and the third belongs to another realm, so units
    // 3 and 0 remain, in that order: 10 days before 20.
    const Mission missions[] = {{force, 20}, {force, 0}, {other, 10}, {force, 10}};
    std::vector<CUnitData*> units;
    for (const Mission& m : missions) {
        CUnitData* unit =
            world.AddUnit(static_cast<int>(units.size()) + 1, m.owner, nullptr, 0, 1, 1);
        unit->SetFlags(CUnitData::kFlagMission, true);
        unit->SetDaysToArrival(m.days);
        units.push_back(unit);
    }
    ShowPlayerMissionsDue();
    ASSERT_EQ(list.calls.size(), 1u);
    // The recorder compares plain void pointers, so the expected units are cast to CGameData
    // first: the address of a base part can differ from that of the whole object.
    EXPECT_EQ(list.calls[0].op, "QueueMapRecordList");
    // The player's own parties still on their way, the nearest first.
    EXPECT_EQ(list.calls[0].records,
              (std::vector<const void*>{static_cast<const CGameData*>(units[3]),
                                        static_cast<const CGameData*>(units[0])}));
}

TEST_F(ExecutionSupportTest, AUnitHasATacticWhenAnOfficerHasItAsHisOwn) {
    officer->SetOwnTacticIndex(9);
    // The ruler merely knows tactic 7, which must not be enough for the question asked below.
    ruler->Tactics().Set(7, true);
    EXPECT_TRUE(UnitHasTactic(&city->Garrison(), 9));
    EXPECT_FALSE(UnitHasTactic(&city->Garrison(), 7));  // known, not his own
    EXPECT_FALSE(UnitHasTactic(nullptr, 9));
}

TEST_F(ExecutionSupportTest, PersonsAreMarkedAndTheirLinksCleared) {
    officer->SetLinkWord(7);
    MarkPersonsActed(officers);
    ClearPersonLinks(officers);
    EXPECT_NE(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(officer->GetLinkWord(), 0);
    officer->SetCountdown(4);
    // This helper takes a unit or garrison instead of a person list, and reaches the officer
    // because he is still stationed there.
    ClearOfficerCountdowns(&city->Garrison());
    EXPECT_EQ(officer->GetCountdown(), 0);
}

// A command's realm looks over all its forces once it is done: a corps of
// its ruler left with nobody ends, another ruler's is not its business.
TEST_F(ExecutionSupportTest, TheCommandsRealmChecksWhichOfItsForcesDiedOut) {
    // The commander is put into no garrison or unit, so the corps has nobody from the start and
    // waits only for the check to end it.
    CForceData* ownCorps = world.AddForce(4, world.AddPerson(4, kStatusCommander));
    ownCorps->SetTopForce(force);
    CForceData* other = world.AddForce(5, world.AddPerson(5, kStatusRuler));
    CForceData* otherCorps = world.AddForce(6, world.AddPerson(6, kStatusCommander));
    otherCorps->SetTopForce(other);
    ASSERT_TRUE(ownCorps->IsValid());
    CCommandProcess command(nullptr, 23, officer, kCommandModeIssue);
    // The command's officer serves the first realm, which makes that realm the one checked.
    CheckForceExtinctions(command);
    EXPECT_FALSE(ownCorps->IsValid());
    EXPECT_TRUE(force->IsValid());
    // This corps is just as empty as the one that ended, but its top force is another ruler's, so
    // it must survive.
    EXPECT_TRUE(otherCorps->IsValid());
}

}  // namespace
