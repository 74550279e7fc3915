/*
 * Checks CForceData, whose records are either a top force or a corps under one. Realm values set
 * through a corps are stored on its top force, while funds, food, policy and leader stay on the
 * record itself, and most tests lean on that split. The fixture builds a fresh world with top
 * force 3 and its corps 4, led by persons 10 and 11, and the tests then place cities, units and
 * officers around them. They go on to the scenario and save layouts, the collecting and counting
 * queries, the food forecast and the lists offered for commands. Records live in global tables, so
 * the world must be reset before anything is built.
 */
#include "game/world/records/force_data.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::FreshWorld;
using records_test::MakePerson;
using records_test::MakeUnit;

using fixtures::kFortType;

// The two pointers refer to records of the global tables and are not owned. A fixture derived from
// this one must run this SetUp first, since persons 10 and 11 are made here as well.
class ForceDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshWorld();
        top = MakeForce(3, 10);
        corps = MakeForce(4, 11);
        corps->SetTopForce(top);
    }

    static CForceData* MakeForce(int index, int leader) {
        CForceData* force = GetForceData(index);
        // Index and leader are both filled in because a record fetched from the table is not yet a
        // usable force; without a leader it counts as invalid.
        force->SetIndex(index);
        force->SetLeader(MakePerson(leader));
        return force;
    }

    CForceData* top = nullptr;
    CForceData* corps = nullptr;
};

// Writes go through the corps and are read back with the Raw getters, which show what one record
// itself holds without passing on to the top force.
TEST_F(ForceDataTest, CorpsKeepsRealmValuesOnItsTopForce) {
    corps->SetKokugouIndex(5);
    corps->SetKanshakuIndex(2);
    corps->AddBaseStanding(300);
    corps->SetStanding(400);
    corps->SetRelationByte(7, 90);
    corps->SetPlayerControlled(true);
    corps->SetInfoHidden(true);
    corps->SetAlly(GetForceData(9));
    corps->SetAllianceTerm(3);
    corps->SetFlagBit16To30(14, true);

    EXPECT_EQ(top->RawKokugou(), 5);
    EXPECT_EQ(top->RawKanshaku(), 2);
    EXPECT_EQ(top->RawBaseStanding(), 300);
    EXPECT_EQ(top->RawStanding(), 400);
    EXPECT_EQ(top->RawRelation(7), 90);
    EXPECT_EQ(top->RawAlly(), GetForceData(9));
    EXPECT_EQ(top->RawAllianceTerm(), 3);
    EXPECT_TRUE(top->TestFlagBit16To30(14));
    EXPECT_EQ(top->IsPlayerControlled(), 1);
    // The corps' own record holds none of it.
    EXPECT_EQ(corps->RawKokugou(), -1);
    // The 8, the 50 and the reset flags are what an untouched corps holds, so they show that the
    // setters above wrote nothing here.
    EXPECT_EQ(corps->RawKanshaku(), 8);
    EXPECT_EQ(corps->RawRelation(7), 50);
    EXPECT_EQ(corps->RawFlags(), CForceData::kResetFlags);
    EXPECT_EQ(corps->IsPlayerControlled(), 0);  // bit 0 is read on the record itself
    // Unlike IsPlayerControlled, this question is answered for the realm, so a corps of the
    // player's ruler says yes while its own bit is clear.
    EXPECT_EQ(corps->IsPlayerForce(), 1);
    EXPECT_EQ(corps->IsInfoHidden(), 1);
    EXPECT_EQ(corps->GetKokugouIndex(), 5);
    EXPECT_EQ(corps->GetEmblemValue(), 176);

    corps->SetFunds(1234);
    corps->SetFood(55);
    // Stores are kept per force: the corps has its 1234 and the top force still has nothing.
    EXPECT_EQ(top->GetFunds(), 0);
    EXPECT_EQ(corps->GetFunds(), 1234);
    EXPECT_EQ(corps->GetLeader(), GetPersonData(11));
    // The leader is the corps' own commander, while the ruler is the leader of its top force.
    EXPECT_EQ(corps->GetRuler(), GetPersonData(10));
    EXPECT_TRUE(corps->HasSameRuler(top));
}

TEST_F(ForceDataTest, StrategistAndCorpsPolicyBelongToTheirKindOfForce) {
    // A corps refuses a strategist and returns 0, yet reading one through the corps gives the top
    // force's.
    EXPECT_EQ(corps->SetStrategist(GetPersonData(12)), 0);
    EXPECT_EQ(top->SetStrategist(GetPersonData(12)), 1);
    EXPECT_EQ(corps->GetStrategist(), GetPersonData(12));
    // A policy set on a top force is ignored and stays 0; only the corps takes one.
    top->SetCorpsPolicy(2);
    corps->SetCorpsPolicy(3);
    EXPECT_EQ(top->GetCorpsPolicy(), 0);
    EXPECT_EQ(corps->GetCorpsPolicy(), 3);
    EXPECT_EQ(corps->CorpsPolicyText(), records_test::Big5("攻略設施"));
}

TEST_F(ForceDataTest, ClearingThePlayerFlagDropsThePlayerNumber) {
    top->SetPlayerNumber(2);
    top->SetPlayerControlled(true);
    EXPECT_EQ(top->GetPlayerNumber(), 2);
    // Turning the flag off also overwrites the number 2 with 15, so a caller who wants to keep the
    // number must save it first.
    top->SetPlayerControlled(false);
    EXPECT_EQ(top->GetPlayerNumber(), 15);
}

TEST_F(ForceDataTest, FundsAndFoodStayWithinTheirBounds) {
    top->SetFunds(2000000);
    EXPECT_EQ(top->GetFunds(), 1000000);
    top->SetFunds(-5);
    EXPECT_EQ(top->GetFunds(), 0);
    top->SetFunds(100);
    // A negative amount is ignored rather than subtracted.
    EXPECT_EQ(top->AddFunds(-5), 100);
    // The optional second argument is a tighter ceiling for this one call: 100 and 50 would make
    // 150, but the result stops at 120.
    EXPECT_EQ(top->AddFunds(50, 120), 120);
    EXPECT_EQ(top->SubFunds(500), 0);
    // Taking away a negative amount must not become a way of adding: the funds stay at 0.
    EXPECT_EQ(top->SubFunds(-5), 0);
    top->SetFood(999990);
    EXPECT_EQ(top->AddFood(100), 1000000);
    EXPECT_EQ(top->SubFood(1), 999999);
}

TEST_F(ForceDataTest, ResetKeepsPolicyTargetColourAndParameterWord) {
    top->SetPolicyTarget(0x00010002);
    top->SetColour(17);
    top->SetParamWord(0x1234);
    top->SetFunds(10);
    // Policy target, colour and parameter word survive the reset, so a record used again carries
    // the old ones until they are set anew. Funds and leader are cleared, and without its leader
    // the force is no longer valid.
    top->ResetFields();
    EXPECT_EQ(top->GetPolicyTarget(), 0x00010002);
    EXPECT_EQ(top->RawColour(), 17);
    EXPECT_EQ(top->GetParamWord(), 0x1234u);
    EXPECT_EQ(top->GetFunds(), 0);
    EXPECT_EQ(top->GetLeader(), nullptr);
    EXPECT_FALSE(top->IsValid());
}

TEST(ForceEmblems, SecondEmblemSetColours) {
    // The set is not one unbroken range: 3 and 6 belong to it, but 5, which lies between them,
    // does not.
    for (int colour : {3, 7, 50, 6, 49}) {
        EXPECT_TRUE(UsesSecondEmblemSet(colour)) << colour;
    }
    for (int colour : {0, 2, 5, 51, -1}) {
        EXPECT_FALSE(UsesSecondEmblemSet(colour)) << colour;
    }
}

TEST_F(ForceDataTest, FoodNeedCountsFieldTroopsOnMilitaryOrders) {
    EXPECT_EQ(top->GetFoodNeed(30), 0);
    CUnitData* unit = MakeUnit(5);
    unit->SetForce(top);
    // A single soldier is enough to make a need of 30 over 30 days, so the figure cannot come from
    // anything but this unit.
    unit->SetSoldiers(1, kMaxUnitSoldiers);
    unit->SetOrderType(38, false);
    EXPECT_EQ(top->GetFoodNeed(30), 30);
    // The soldiers stay and only the order goes, which shows that the order decides whether the
    // unit is counted.
    unit->SetOrderType(-1, false);
    EXPECT_EQ(top->GetFoodNeed(30), 0);
}

TEST_F(ForceDataTest, ScenarioRecordRoundTripsByteExact) {
    corps->SetFunds(123456);
    corps->SetFood(7890);
    // Writes the flag word of the corps itself, unlike the single flag setters, which land on the
    // top force.
    corps->SetRawFlags(0x00450F31);
    corps->SetLinkedForce(GetForceData(8));
    corps->SetColour(23);
    corps->Tactics().Set(40, true);
    corps->Tactics().Set(3, true);
    corps->SetRelationByte(1, 7);  // lands on the top force
    top->SetKokugouIndex(19);
    top->SetKanshakuIndex(0);
    top->SetBaseStanding(999);
    top->SetStanding(500);

    // Both kinds are tried, since a corps and a top force fill different parts of the record.
    for (CForceData* force : {top, corps}) {
        const int index = force->GetIndex();
        const std::vector<uint8_t> bytes = fixtures::ForceScenarioRecord(*force);
        ASSERT_EQ(bytes.size(), 86u);
        // The bytes are read into a separate, cleared record and written out again, so a field
        // lost in either direction shows up as a difference. The source record is not touched.
        CForceData loaded;
        loaded.Clear();
        records_test::LoadScenarioForm(loaded, bytes, index);
        EXPECT_EQ(fixtures::ForceScenarioRecord(loaded), bytes) << index;
    }
}

TEST_F(ForceDataTest, ScenarioNumbersOutsideTheirTablesReadAsNone) {
    std::vector<uint8_t> bytes = fixtures::ForceScenarioRecord(*corps);
    // The force number lies outside the table, so the link is dropped and the record ends up as a
    // top force of its own.
    bytes[14] = 50;    // top force
    // The round trip above still carries title 19, so 20 is the first number that reads as none.
    bytes[16] = 20;    // state title
    bytes[26] = 9;     // official rank
    // Numbers are stored low byte first: 0x20 and then 0x03 make 0x0320, which is 800.
    bytes[18] = 0x20;  // leader 800: no person
    bytes[19] = 0x03;
    CForceData& force = *GetForceData(6);
    records_test::LoadScenarioForm(force, bytes, 6);
    EXPECT_TRUE(force.IsTopForce());
    EXPECT_EQ(force.RawKokugou(), -1);
    EXPECT_EQ(force.RawKanshaku(), -1);
    EXPECT_EQ(force.GetLeader(), nullptr);
    EXPECT_FALSE(force.IsValid());
}

TEST_F(ForceDataTest, SaveRecordRoundTripsByteExact) {
    corps->SetFunds(77);
    corps->SetFood(88);
    corps->SetPolicyTarget(0x00040005);
    corps->SetCorpsPolicy(3);
    corps->SetRawFlags(0x7FFF0F15);
    corps->SetLinkedForce(GetForceData(9));
    corps->SetParamWord(0xDEADBEEF);
    top->SetAlly(GetForceData(9));
    GetForceData(9)->SetIndex(9);
    GetForceData(9)->SetLeader(MakePerson(13));
    top->SetAllianceTarget(0x00030010);
    top->SetAllianceTerm(6);
    top->SetKokugouIndex(4);
    top->SetKanshakuIndex(7);
    top->SetRelationByte(49, 100);
    top->Tactics().Set(17, true);

    for (CForceData* force : {top, corps}) {
        const int index = force->GetIndex();
        const std::vector<uint8_t> bytes = records_test::SaveForm(*force, 92);
        // Slots 23 and 24 are spare, so the originals stay as they were. The record is loaded
        // under the original's index, because the number of a top force appears in its own bytes.
        CForceData& reloaded = *GetForceData(20 + index);
        reloaded.Clear();
        records_test::LoadSaveForm(reloaded, bytes, index);
        EXPECT_EQ(records_test::SaveForm(reloaded, 92), bytes) << index;
    }
    const std::vector<uint8_t> corpsBytes = records_test::SaveForm(*corps, 92);
    // Each row gives offset, width in bytes and expected value. Byte 28 holds two numbers, the
    // rank in the low four bits and the policy in the high four: policy 3 and rank 8 make 0x38.
    records_test::ExpectStoredFields(corpsBytes, {
                                                     {0, 4, 0xDEADBEEF},   // parameter word
                                                     {4, 4, 77},           // funds
                                                     {8, 4, 88},           // food
                                                     {12, 4, 0x00040005},  // policy target
                                                     {16, 4, 0x7FFF0F15},  // flags
                                                     {26, 2, 11},          // leader
                                                     {28, 1, 0x30 | 8},    // rank 8, policy 3
                                                     {31, 1, 3},           // top force
                                                     {32, 1, 9},           // linked force
                                                     {33, 1, 0xFF},        // no ally of its own
                                                 });
    // Set only after the round trip, so the top force has to be saved again before its fields are
    // compared.
    top->SetBaseStanding(1000);
    top->SetColour(46);
    const std::vector<uint8_t> topBytes = records_test::SaveForm(*top, 92);
    // The relations start at offset 36 with one byte per force, so force 49 is at 85. The tactic
    // bits follow from 86: tactic 17 is bit 1 of the third byte, which gives 0x02.
    records_test::ExpectStoredFields(topBytes, {
                                                   {20, 4, 0x00030010},  // alliance target
                                                   {24, 2, 1000},        // standing base
                                                   {26, 2, 10},          // leader
                                                   {28, 1, 7},           // rank 7, policy 0
                                                   {29, 1, 4},           // state title
                                                   {30, 1, 46},          // colour
                                                   {31, 1, 3},           // its own top force
                                                   {33, 1, 9},           // ally
                                                   {34, 1, 6},           // alliance term
                                                   {35, 1, 0},           // reserved
                                                   {36 + 49, 1, 100},    // relation to force 49
                                                   {86 + 2, 1, 0x02},    // tactic 17
                                               });
}

TEST_F(ForceDataTest, SavedRankNineAndNoTopForceReadAsNone) {
    std::vector<uint8_t> bytes = records_test::SaveForm(*corps, 92);
    // The low half, 9, is no rank and must become none without spoiling the policy in the high
    // half.
    bytes[28] = 0x19;  // rank 9, policy 1
    bytes[31] = 0xFF;
    CForceData& force = *GetForceData(6);
    records_test::LoadSaveForm(force, bytes, 6);
    EXPECT_EQ(force.RawKanshaku(), -1);
    EXPECT_EQ(force.GetCorpsPolicy(), 1);
    EXPECT_TRUE(force.IsTopForce());
}

}  // namespace

namespace {

TEST_F(ForceDataTest, MembershipOfTheRulerAndOfTheForceItself) {
    // A third force under a ruler of its own; the counts below would be too high if its city or
    // leader were mixed in.
    CForceData* stranger = GetForceData(9);
    stranger->SetIndex(9);
    stranger->SetLeader(MakePerson(19));
    CCityData* own = GetCityData(1);
    own->SetIndex(1);
    own->SetGarrisonForce(top);
    CCityData* corpsCity = GetCityData(2);
    corpsCity->SetIndex(2);
    corpsCity->SetGarrisonForce(corps);
    CCityData* foreign = GetCityData(3);
    foreign->SetIndex(3);
    foreign->SetGarrisonForce(stranger);
    CUnitData* corpsUnit = MakeUnit(7);
    corpsUnit->SetForce(corps);
    corpsUnit->SetSoldiers(100, kMaxUnitSoldiers);
    // Reserves are counted apart: they appear in GetTotalSecondSoldiers and not in the 1100 of
    // GetTotalSoldiers.
    corpsUnit->SetReserveSoldiers(5, kMaxUnitSoldiers);
    corpsUnit->SetFlags(CUnitData::kFlagDeployed, true);
    CUnitData* topUnit = MakeUnit(8);
    topUnit->SetForce(top);
    topUnit->SetSoldiers(1000, kMaxUnitSoldiers);
    corpsUnit->AddOfficer(GetPersonData(11));
    topUnit->AddOfficer(GetPersonData(10));

    CKeldDataList list;
    // The Ruler calls cover the top force with its corps and give the same answer from either,
    // while the Own calls stop at the one record.
    EXPECT_EQ(top->CollectRulerForces(list), 2);
    EXPECT_EQ(corps->CollectRulerCities(list), 2);
    EXPECT_EQ(top->CollectOwnCities(list), 1);
    EXPECT_EQ(list.GetHead(), own);
    // No filter and append: the city already in the list is added a second time, so the size is 2.
    EXPECT_EQ(top->CollectOwnCities(list, nullptr, true), 2);
    EXPECT_EQ(corps->CollectRulerUnits(list), 2);
    EXPECT_EQ(corps->CollectOwnUnits(list), 1);
    EXPECT_EQ(top->CountServingPersons(), 2);
    EXPECT_EQ(corps->CountOwnServingPersons(), 1);
    EXPECT_EQ(top->GetTotalSoldiers(), 1100);
    EXPECT_EQ(corps->GetOwnSoldiers(), 100);
    EXPECT_EQ(top->GetTotalSecondSoldiers(), 5);
    // Only the corps' unit is marked as deployed, so the realm counts one and the top force by
    // itself none.
    EXPECT_EQ(top->SumRulerUnitsFlag3(), 1);
    EXPECT_EQ(top->CountOwnUnitsFlag3(), 0);
    EXPECT_EQ(stranger->CountRulerCities(), 1);
}

}  // namespace

namespace {

TEST_F(ForceDataTest, PolicyAndAllianceTargetsByKind) {
    CCityData* city = GetCityData(6);
    city->SetIndex(6);
    // A typed id carries kind and index together, and each getter answers only for its own kind.
    // City 6 is thus null when asked for as a force, instead of being taken for force 6.
    corps->SetPolicyTarget(MakeTypedId(kKindCity, 6));
    EXPECT_EQ(corps->GetPolicyTargetBuilding(), city);
    EXPECT_EQ(corps->GetPolicyTargetForce(), nullptr);
    corps->SetPolicyTarget(MakeTypedId(kKindForce, 3));
    EXPECT_EQ(corps->GetPolicyTargetForce(), top);
    EXPECT_EQ(corps->GetPolicyTargetBuilding(), nullptr);
    // The alliance target belongs to the realm: it is set through the corps, read from the top
    // force, and gone for both after ClearAlliance.
    corps->SetAllianceTarget(MakeTypedId(kKindUnit, 12));
    EXPECT_EQ(top->GetAllianceTargetUnit(), GetUnitData(12));
    EXPECT_EQ(top->GetAllianceBuilding(), nullptr);
    top->ClearAlliance();
    EXPECT_EQ(corps->GetAllianceTargetUnit(), nullptr);
}

}  // namespace

namespace {

TEST_F(ForceDataTest, StandingScoreComesFromTheTopForce) {
    top->SetStanding(400);
    EXPECT_EQ(top->GetStandingScore(), 60);
    EXPECT_EQ(corps->GetStandingScore(), 60);
    CUnitData* unit = MakeUnit(3);
    // The unit belongs to the corps, whose own standing was never set, so its 60 has to come by
    // way of the corps from the top force.
    unit->SetForce(corps);
    EXPECT_EQ(unit->GetStandingScore(), 60);
}

}  // namespace

namespace {

TEST_F(ForceDataTest, CityAndUnitListsTakeValidRecordsOnly) {
    CCityData* city = GetCityData(1);
    city->SetIndex(1);
    CKeldDataList list;
    list.AddTail(city);
    GetCityData(2)->SetGarrisonState(kUnitUnused);
    list.AddTail(GetCityData(2));  // an empty city
    list.AddTail(MakeUnit(4));     // not a city
    // Both the empty city and the unit in this list are passed over; one city remains, and its
    // force is the corps itself rather than the top force.
    corps->AddCities(list);
    EXPECT_EQ(corps->CopyCities(list), 1);
    EXPECT_EQ(city->GetForce(), corps);
    list.RemoveAll();
    list.AddTail(MakeUnit(5));
    corps->AddUnits(list);
    EXPECT_EQ(corps->CopyUnits(list), 1);
    EXPECT_EQ(GetUnitData(5)->GetForce(), corps);
}

}  // namespace

namespace {

// Passes persons whose face equals the context's value.
int FaceIs(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    // Reads the wanted face from the context, so it may only be passed together with a
    // ListValueQuery.
    return person->GetFace() == static_cast<ListValueQuery*>(context)->value ? 1 : 0;
}

TEST_F(ForceDataTest, ServingPersonsOfTheRulerPassTheCallersFilterWithItsContext) {
    CUnitData* topUnit = MakeUnit(8);
    topUnit->SetForce(top);
    CUnitData* corpsUnit = MakeUnit(7);
    corpsUnit->SetForce(corps);
    topUnit->AddOfficer(GetPersonData(10));
    corpsUnit->AddOfficer(GetPersonData(11));
    CPersonData* captive = MakePerson(12, false);
    // He is put in the unit first and made a captive afterwards, then given the home force that
    // makes him count among the ruler's persons.
    topUnit->AddOfficer(captive);
    captive->SetStatus(CPersonData::kStatusCaptive);
    captive->SetHomeForce(top);  // a captive belongs to his home force
    GetPersonData(10)->SetFace(5);
    GetPersonData(11)->SetFace(6);
    captive->SetFace(6);

    CKeldDataList list;
    ListValueQuery six(6);
    // The captive has the face asked for but is not serving.
    EXPECT_EQ(top->CollectRulerPersonsIf(list, FaceIs, six), 1);
    EXPECT_EQ(list.GetHead(), GetPersonData(11));
    ListValueQuery five(5);
    // Asked through the corps, the search still finds person 10 in the top force's unit. With
    // append he goes behind person 11, hence the size of 2.
    EXPECT_EQ(corps->CollectRulerPersonsIf(list, FaceIs, five, true), 2);
    EXPECT_EQ(list.GetTail(), GetPersonData(10));
    // A ruler without serving persons appends nothing and reports the count.
    CForceData* stranger = GetForceData(9);
    stranger->SetIndex(9);
    stranger->SetLeader(MakePerson(19));
    EXPECT_EQ(stranger->CollectRulerPersonsIf(list, FaceIs, five, true), 2);
    // The captive is counted here as the third person but left out of the serving ones below.
    EXPECT_EQ(top->CollectRulerPersons(list), 3);
    EXPECT_EQ(top->CollectServingPersons(list), 2);
}

TEST_F(ForceDataTest, FoodOfTheRulerSumsEveryForceOfTheRuler) {
    CForceData* stranger = GetForceData(9);
    stranger->SetIndex(9);
    stranger->SetLeader(MakePerson(19));
    top->SetFood(700);
    corps->SetFood(400);
    stranger->SetFood(5000);
    // 700 and 400 make 1100 from either force of the realm; the stranger's 5000 stays out.
    EXPECT_EQ(top->SumFoodOfRuler(), 1100);
    EXPECT_EQ(corps->SumFoodOfRuler(), 1100);
    EXPECT_EQ(stranger->SumFoodOfRuler(), 5000);
}

TEST_F(ForceDataTest, DirectForceIsTheRecordsOwnForceNotItsTopForce) {
    CUnitData* unit = MakeUnit(7);
    unit->SetForce(corps);
    EXPECT_TRUE(corps->IsDirectForceOf(unit));
    EXPECT_FALSE(top->IsDirectForceOf(unit));
    EXPECT_FALSE(corps->IsDirectForceOf(nullptr));
    unit->Clear();  // no longer valid
    // The force is set again after clearing, so that only the unit's lost validity can explain the
    // refusal.
    unit->SetForce(corps);
    EXPECT_FALSE(corps->IsDirectForceOf(unit));
}

TEST_F(ForceDataTest, RulerCentreIsTheCentreOfWhereTheRulerStands) {
    // Starts away from the origin, so it can be seen that a failed call sets the point to (0, 0)
    // and does not leave the old value.
    CIntPoint centre(9, 9);
    EXPECT_FALSE(corps->GetRulerCentre(centre));
    EXPECT_EQ(centre, CIntPoint(0, 0));
    CUnitData* unit = MakeUnit(8);
    unit->SetForce(top);
    unit->SetRect(CIntRect(100, 200, 110, 220));
    unit->AddOfficer(top->GetLeader());
    EXPECT_TRUE(corps->GetRulerCentre(centre));
    EXPECT_EQ(centre, unit->CenterPoint());

    // A garrison has no point of its own on the map: the ruler sitting in
    // one stands at its city or building.
    CCityData* city = GetCityData(1);
    city->SetIndex(1);
    city->Garrison().SetIndex(1);
    city->SetCenterSquare(3, 4);
    CBuildingData* fort = GetBuildingData(10);
    fort->SetIndex(10);
    fort->Garrison().SetIndex(10);
    fort->SetBuildingType(kFortType);
    fort->SetCenterSquare(20, 30);
    for (CChiikiBuildingData* place :
         {static_cast<CChiikiBuildingData*>(city), static_cast<CChiikiBuildingData*>(fort)}) {
        SCOPED_TRACE(place->GetIndex());
        // Makes sure that the garrison's own centre really is the origin; otherwise a wrong lookup
        // through the garrison could pass unnoticed.
        ASSERT_EQ(place->Garrison().CenterPoint(), CIntPoint(0, 0));
        // The ruler still sits in the place tried before, so he is taken out of it before he joins
        // the next garrison.
        top->GetLeader()->RemoveFromLocation();
        place->Garrison().AddOfficer(top->GetLeader());
        EXPECT_TRUE(corps->GetRulerCentre(centre));
        EXPECT_EQ(centre, place->CenterPoint());
        EXPECT_NE(centre, CIntPoint(0, 0));
    }
}

}  // namespace

namespace {

TEST_F(ForceDataTest, FoodForecastKeepsAYearsHarvestAndStaysBelowTheCeiling) {
    GetGameState().currentDay = 100;
    // The day is fixed first because the number of days left is worked out from it, and the need
    // is taken over the same span as the forecast.
    const int days = GetGameState().DaysToSummerEnd();
    CUnitData* unit = MakeUnit(5);
    unit->SetForce(top);
    unit->SetSoldiers(20000, kMaxUnitSoldiers);
    unit->SetOrderType(38, false);
    const int need = top->GetFoodNeed(days);
    // With a need of 0 the sums below would hold even if the forecast never subtracted anything.
    ASSERT_GT(need, 0);
    EXPECT_EQ(top->GetFoodNeedToSeasonEnd(), need);

    top->SetFood(need + 2000);
    EXPECT_EQ(top->GetFoodForecast(), 2000);  // no harvest
    // Half the need leaves a shortage, which is cut off at 0 instead of being carried on as a
    // debt.
    top->SetFood(need / 2);
    EXPECT_EQ(top->GetFoodForecast(), 0);  // never below the harvest

    CCityData* city = GetCityData(1);
    city->SetIndex(1);
    city->Garrison().SetIndex(1);
    city->SetCivilPopulation(10000);  // sqr = 100
    city->SetFarming(400);
    top->AddCity(city);
    ASSERT_EQ(top->GetFoodIncome(360), 14400);
    // The stores still fall short here, yet the whole harvest of 14400 remains: the shortage is
    // cut off before the harvest is added.
    EXPECT_EQ(top->GetFoodForecast(), 14400);
    top->SetFood(need + 2000);
    // The 2000 left over and the harvest of 14400 make 16400.
    EXPECT_EQ(top->GetFoodForecast(), 16400);
    top->SetFood(kMaxForceStores);
    EXPECT_EQ(top->GetFoodForecast(), kMaxForceStores);
}

TEST_F(ForceDataTest, RulerHomeSquareIsTheSquareOfTheRulersHome) {
    // The ruler is not in any place yet, and the answer is null rather than a default square.
    EXPECT_EQ(corps->GetRulerHomeSquare(), nullptr);
    CCityData* city = GetCityData(1);
    city->SetIndex(1);
    city->Garrison().SetIndex(1);
    city->Garrison().AddOfficer(top->GetLeader());
    CSquareData* square = GetSquareData(205);
    square->SetIndex(205);
    city->Garrison().SetSquare(square);
    // The home must be found before its square means anything, so the test stops here if it is
    // not.
    ASSERT_EQ(corps->GetRulerHome(), city);
    EXPECT_EQ(corps->GetRulerHomeSquare(), square);
}

}  // namespace

namespace {

// The lists the command dialogs offer, from what the ruler's serving
// persons know and what the realm holds.
class ForceCommandLists : public ForceDataTest {
protected:
    void SetUp() override {
        // Runs before the rest because the units below take persons 10 and 11, and the reset of
        // the world would wipe whatever was loaded earlier.
        ForceDataTest::SetUp();
        for (int i = 0; i < kHeihouCount; ++i) {
            // Tactic 5 is of the navy, which the lists never offer.
            const uint16_t category = i == 5 ? 4 : 0;
            records_test::LoadRecord(
                *GetHeihouData(i), &CHeihouData::Load,
                records_test::Words({static_cast<uint16_t>(i), 0, 0, 0, category, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0},
                                    {0, 0, 0, 0}),
                i);
        }
        for (int i = 0; i < kJinkeiCount; ++i) {
            records_test::LoadRecord(*GetJinkeiData(i), &CJinkeiData::Load,
                                     records_test::Words({static_cast<uint16_t>(i), 0, 0, 0, 5, 6,
                                                          7, 8, 9, 3, 2, 100, 0},
                                                         {0, 0, 0, 0, 0, 0}),
                                     i);
        }
        // The ruler serves in a unit of the top force, the commander in one
        // of the corps; a free person at the corps' unit does not serve.
        MakeUnit(7)->SetForce(top);
        GetUnitData(7)->AddOfficer(GetPersonData(10));
        MakeUnit(8)->SetForce(corps);
        GetUnitData(8)->AddOfficer(GetPersonData(11));
        CPersonData* free = MakePerson(12, false);
        free->SetStatus(CPersonData::kStatusFree);
        GetUnitData(8)->AddOfficer(free);
    }

    static std::vector<int> Indexes(const CKeldDataList& list) {
        std::vector<int> out;
        for (const CGameData* record : list) {
            // Reads each element without a null test, so it is only for lists that hold real
            // records.
            out.push_back(record->GetIndex());
        }
        return out;
    }
};

TEST_F(ForceCommandLists, TacticsOfTheServingPersonsAndTheRealm) {
    GetPersonData(10)->SetTacticKnown(2, true);
    GetPersonData(11)->SetTacticKnown(5, true);   // navy: never offered
    GetPersonData(11)->SetTacticKnown(19, true);  // never selectable
    GetPersonData(11)->SetTacticKnown(31, true);  // above 30
    GetPersonData(12)->SetTacticKnown(4, true);   // not serving
    top->Tactics().Set(9, true);                  // the realm grants it to all
    CKeldDataList list;
    // Two remain: tactic 2, known to the ruler, and 9, granted by the realm. The others are known
    // as well, but each is shut out for the reason beside it.
    EXPECT_EQ(corps->CollectServingUsableTactics(list), 2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{2, 9}));

    EXPECT_TRUE(corps->HasTacticOf(GetHeihouData(9)));
    // Only the realm's own set is asked, so tactic 2 is refused although the ruler knows it and
    // the list above offers it.
    EXPECT_FALSE(corps->HasTacticOf(GetHeihouData(2)));
    EXPECT_FALSE(corps->HasTacticOf(nullptr));
    EXPECT_EQ(corps->FirstTactic(), GetHeihouData(9));
    top->Tactics().Set(3, true);
    // The lowest number wins, not the first one granted: 3 was added after 9 and still comes
    // first.
    EXPECT_EQ(corps->FirstTactic(), GetHeihouData(3));
    top->Tactics().Clear();
    EXPECT_EQ(corps->FirstTactic(), nullptr);
}

TEST_F(ForceCommandLists, FormationsOpenedByTheServingPersonsTactics) {
    // Formations 8..11 need tactics 15..18, 21..23 need 12..14.
    GetPersonData(10)->SetTacticKnown(16, true);
    GetPersonData(11)->SetTacticKnown(13, true);
    GetPersonData(12)->SetTacticKnown(15, true);  // not serving
    CKeldDataList list;
    // Formations 0 to 7 need no tactic, and 16 opens formation 9, which makes nine. Formation 8
    // stays shut, as 15 is known only to the person who does not serve.
    EXPECT_EQ(corps->CollectUsableFormationsA(list), 9);
    EXPECT_EQ(Indexes(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    // Formation 20 is open without a tactic, and 13 opens 22.
    EXPECT_EQ(corps->CollectUsableFormationsB(list), 2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{20, 22}));
}

TEST_F(ForceCommandLists, NobleRanksOpenAtTheRealmsOfficialRank) {
    // Ranks of levels 1, 2, 8 and none; the rank that stands for none is
    // never granted, whatever its level.
    const std::pair<int, uint16_t> ranks[] = {{0, 1}, {1, 2}, {3, 0xFFFF}, {5, 8}, {76, 5}};
    for (const auto& [i, level] : ranks) {
        records_test::LoadRecord(
            *GetShakuiData(i), &CShakuiData::Load,
            records_test::RankBytes(0, {static_cast<uint16_t>(i), 0, 0, level, 0, 0, 0}), i);
    }
    top->SetKanshakuIndex(2);
    CKeldDataList list;
    // The realm's rank 2 admits levels from 2 upward, so ranks 1 and 5 pass and rank 0 with level
    // 1 does not. Rank 3 has no level, and rank 76 is left out in spite of its level 5.
    EXPECT_EQ(corps->CollectGrantableShakui(list), 2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 5}));
    // Setting the realm's rank from 2 to 1 admits level 1 too and brings in rank 0: a smaller
    // number opens more.
    top->SetKanshakuIndex(1);
    EXPECT_EQ(corps->CollectGrantableShakui(list), 3);
}

}  // namespace
