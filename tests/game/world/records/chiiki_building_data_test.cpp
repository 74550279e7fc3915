/*
 * Checks the regional building record through its plain and city forms: numbering, the force it
 * answers for, troop caps, stored layouts, names, parameter codes, and the persons, units and
 * tactics gathered from it. The tests work on shared record tables, which the fixture makes fresh
 * and then fills with one force, one city and one building tied together. Storage tests write the
 * building out and load the bytes into another slot under the same index, so that nothing left in
 * the first slot can help the comparison. A derived fixture adds tactic and area records and a
 * message table for the codes that show names.
 */
#include "game/world/records/chiiki_building_data.h"

#include <gtest/gtest.h>

#include "game/world/records/area_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;

using fixtures::kFortType;
using fixtures::kPalisadeType;

// Force 2 is led by person 1 and holds city 4, to which building record 10 belongs. The building
// has no type, durability or garrison force of its own, so it starts as a vacant site and each
// test adds only what it needs.
class BuildingDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshWorld();
        force = GetForceData(2);
        force->SetIndex(2);
        force->SetLeader(MakePerson(1));
        city = GetCityData(4);
        city->SetIndex(4);
        // A garrison keeps an index apart from its building's, so both have to be set; the
        // garrison's number is derived from it.
        city->Garrison().SetIndex(4);
        city->SetGarrisonForce(force);
        building = GetBuildingData(10);
        building->SetIndex(10);
        building->Garrison().SetIndex(10);
        building->SetCity(city);
    }

    // A record with every saved field set to a distinct value.
    void FillEverySavedField() {
        // Four different bytes, so a word stored in the wrong byte order or cut short cannot pass
        // for the right one.
        building->SetParamWord(0x01020304);
        building->Garrison().SetFlags(CUnitData::kFlagUnderAttack, true);
        // More than 65535, so the count survives only if it is stored in four bytes.
        building->SetGarrisonSoldiers(200000, 0);
        building->SetGarrisonReserveSoldiers(1234, 0);
        building->Garrison().SetOrderType(38, false);
        building->Garrison().SetOrderTargetId(0x00030005);
        building->Garrison().SetOrderSecondId(0x00040007);
        building->SetBuildingType(kFortType);
        building->SetDurabilityWord(0x0400);
        building->SetCenterXY(87, 212);
        building->SetPeriodFlags(3);
        building->SetNameNumber(200);
        building->SetSubNameNumber(201);
        building->SetGarrisonState(kUnitConfused);
        building->SetGarrisonStateDays(9);
        building->Garrison().SetMorale(77);
        building->SetGarrisonForce(force);
        // One bit per tactic: tactic 5 must come out as 1 << 5 = 0x20 in the first byte of the
        // stored set.
        building->Tactics().Set(5, true);
    }

    CForceData* force = nullptr;
    CCityData* city = nullptr;
    CBuildingData* building = nullptr;
};

// Cities are numbered by their index and other buildings from 50 on, so record 10 is number 60. A
// garrison has the number of its building.
TEST_F(BuildingDataTest, NumbersOfBuildingsAndCities) {
    GetBuildingData(0)->SetIndex(0);
    GetCityData(0)->SetIndex(0);
    EXPECT_EQ(GetBuildingData(0)->GetNumber(), 50);
    EXPECT_EQ(GetCityData(0)->GetNumber(), 0);
    EXPECT_EQ(building->Garrison().GetNumber(), 60);
    EXPECT_EQ(city->Garrison().GetNumber(), 4);
}

TEST_F(BuildingDataTest, DurabilityWordKeepsTheConstructionBit) {
    building->SetUnderConstruction(true);
    building->SetDurability(40000);
    // Durability has the low 15 bits and the construction mark the top one. 40000 does not fit and
    // is cut to 40000 - 32768 = 7232, without touching the mark.
    EXPECT_EQ(building->GetDurability(), 40000 & 0x7FFF);
    EXPECT_TRUE(building->IsUnderConstruction());
    building->SetDurability(0);
    // Durability 0 alone does not make a site vacant: while it is under construction it counts as
    // taken.
    EXPECT_FALSE(building->IsVacant());
    building->SetUnderConstruction(false);
    EXPECT_TRUE(building->IsVacant());
    // Without a type there is no maximum, so nothing can be added.
    EXPECT_EQ(building->AddDurability(100), 0);
}

TEST_F(BuildingDataTest, ObstaclesAndVacantSitesTakeTheirCitysForce) {
    CForceData* other = GetForceData(7);
    other->SetIndex(7);
    other->SetLeader(MakePerson(3));
    // The garrison keeps this force throughout the test; only the type and durability decide
    // whether the building answers with it or with the city's force.
    building->SetGarrisonForce(other);
    building->SetBuildingType(kPalisadeType);
    building->SetDurability(10);
    EXPECT_TRUE(building->IsObstacle());
    EXPECT_EQ(building->GetForce(), force);
    building->SetBuildingType(kFortType);
    EXPECT_EQ(building->GetForce(), other);
    building->SetDurability(0);  // vacant fort site
    EXPECT_EQ(building->GetForce(), force);
    // A city answers through its garrison even before it has its type.
    EXPECT_EQ(city->GetForce(), force);
}

TEST_F(BuildingDataTest, GarrisonSoldiersAreCappedByClass) {
    city->SetBuildingType(0);
    // The setter returns the number really kept, not the one asked for: a city stops at 500000, a
    // fort at 250000, and the reserve has the same limit by itself.
    EXPECT_EQ(city->SetGarrisonSoldiers(600000, 0), 500000);
    building->SetBuildingType(kFortType);
    EXPECT_EQ(building->SetGarrisonSoldiers(600000, 0), 250000);
    EXPECT_EQ(building->SetGarrisonReserveSoldiers(600000, 0), 250000);
    // Soldiers joining a garrison stop at the same cap.
    building->SetGarrisonSoldiers(249500, 0);
    // 249500 + 1200 would be 250700, so the sum is cut to the cap and the surplus of 700 is not
    // kept.
    EXPECT_EQ(building->AddGarrisonSoldiers(1200), 250000);
    building->SetGarrisonReserveSoldiers(249500, 0);
    EXPECT_EQ(building->AddGarrisonReserveSoldiers(1200), 250000);
    city->SetGarrisonSoldiers(499500, 0);
    EXPECT_EQ(city->AddGarrisonSoldiers(1200), 500000);
}

// Pairs of neighbouring fields get different values, such as names 33 and 34 or square 17, 42, so
// that a swap on loading would show.
TEST_F(BuildingDataTest, ScenarioRecordRoundTripsByteExact) {
    building->SetGarrisonSoldiers(12345, 0);
    building->SetBuildingType(kFortType);
    building->SetNameNumber(33);
    building->SetSubNameNumber(34);
    building->SetGarrisonForce(force);
    // Sets the construction bit together with a durability of 0x123, so the whole word has to pass
    // through, not just the durability.
    building->SetDurabilityWord(0x8123);
    building->SetCenterSquare(17, 42);
    building->Tactics().Set(39, true);
    const std::vector<uint8_t> bytes = fixtures::BuildingScenarioRecord(*building);
    ASSERT_EQ(bytes.size(), 28u);
    CBuildingData& loaded = *GetBuildingData(11);
    // Slot 11 is loaded as if it were record 10, so it should write the same bytes as the source.
    records_test::LoadScenarioForm(loaded, bytes, 10);
    EXPECT_EQ(fixtures::BuildingScenarioRecord(loaded), bytes);
    EXPECT_EQ(loaded.CenterSquare(), CIntPoint(17, 42));
    EXPECT_EQ(loaded.GetCity(), city);
    EXPECT_TRUE(loaded.IsValid());
}

TEST_F(BuildingDataTest, BuildingsAbove136StartEmpty) {
    building->SetBuildingType(kFortType);
    building->SetDurability(10);
    const std::vector<uint8_t> bytes = fixtures::BuildingScenarioRecord(*building);
    // 136 is the last index that takes its record; the others stand just above that limit and
    // further up. They all get the same well-filled bytes, so only the index can make the
    // difference.
    for (int index : {136, 137, 150, 199}) {
        CBuildingData& loaded = *GetBuildingData(index);
        records_test::LoadScenarioForm(loaded, bytes, index);
        EXPECT_EQ(loaded.IsEmpty(), index > 136) << index;
        EXPECT_EQ(loaded.IsValid(), index <= 136) << index;
    }
}

// Equal bytes after a second save show that no stored field is lost, and the three getters show
// that the loaded values are also usable, with the force found again from its stored number.
TEST_F(BuildingDataTest, SaveRecordRoundTripsByteExact) {
    FillEverySavedField();
    const std::vector<uint8_t> bytes = records_test::SaveForm(*building, 48);
    CBuildingData& reloaded = *GetBuildingData(12);
    records_test::LoadSaveForm(reloaded, bytes, 10);
    EXPECT_EQ(records_test::SaveForm(reloaded, 48), bytes);
    EXPECT_EQ(reloaded.CenterPoint(), CIntPoint(87, 212));
    EXPECT_EQ(reloaded.GetForce(), force);
    EXPECT_EQ(reloaded.GetGarrisonReserveSoldiers(), 1234);
}

// A round trip would still pass if saving and loading shared the same wrong layout. This test
// fixes the layout itself, so existing saves stay readable.
TEST_F(BuildingDataTest, SaveRecordPutsEachFieldAtItsOffset) {
    FillEverySavedField();
    const std::vector<uint8_t> bytes = records_test::SaveForm(*building, 48);
    // Each entry is an offset, a size in bytes and a value. The garrison flag is expected although
    // no test code sets it, and the city and force are stored as their indices, 4 and 2.
    records_test::ExpectStoredFields(
        bytes, {
                   {0, 4, 0x01020304},  // parameter word
                   {4, 4, CUnitData::kFlagGarrison | CUnitData::kFlagUnderAttack},
                   {8, 4, 200000},       // garrison soldiers
                   {12, 4, 1234},        // garrison reserve soldiers
                   {16, 4, 0x00030005},  // garrison order target
                   {20, 4, 0x00040007},  // garrison order second id
                   {24, 2, 0x0400},      // durability word
                   {26, 2, 87},          // centre x in fifths
                   {28, 2, 212},         // centre y in fifths
                   {30, 2, 3},           // period flags
                   {32, 1, 200},         // name number
                   {33, 1, 201},         // sub-name number
                   {34, 1, 4},           // city
                   {35, 1, kFortType},   // type
                   {36, 1, kUnitConfused},
                   {37, 1, 9},   // garrison state days
                   {38, 1, 77},  // garrison morale
                   {39, 1, 38},  // garrison order type
                   {40, 1, 0},
                   {41, 1, 2},     // force
                   {42, 1, 0x20},  // tactic 5
               });
}

// A centre of -1 fills both 16-bit fields with ones. Loading has to read them as signed numbers,
// or the centre would come back as 65535.
TEST_F(BuildingDataTest, CentreOffTheMapRoundTripsAsFFFF) {
    building->SetCenterXY(-1, -1);
    const std::vector<uint8_t> bytes = records_test::SaveForm(*building, 48);
    EXPECT_EQ(bytes[26], 0xFF);
    EXPECT_EQ(bytes[27], 0xFF);
    EXPECT_EQ(bytes[28], 0xFF);
    EXPECT_EQ(bytes[29], 0xFF);
    CBuildingData& reloaded = *GetBuildingData(12);
    records_test::LoadSaveForm(reloaded, bytes, 10);
    EXPECT_EQ(reloaded.CenterPoint(), CIntPoint(-1, -1));
    EXPECT_EQ(records_test::SaveForm(reloaded, 48), bytes);
}

TEST_F(BuildingDataTest, OlderSavesHoldNoParameterWord) {
    building->SetParamWord(0xAABBCCDD);
    const std::vector<uint8_t> bytes = records_test::SaveForm(*building, 48);
    // Changed only after the bytes are taken, so they do hold the word in their first four bytes.
    // The loader must go by the version and leave the word at 0.
    GetGameState().dataVersion = 0x39030124;
    CBuildingData& reloaded = *GetBuildingData(12);
    records_test::LoadSaveForm(reloaded, bytes, 10);
    EXPECT_EQ(reloaded.GetParamWord(), 0u);
}

// The first half asks a vacant site, the second the same building once it is a fort with troops,
// so the codes must follow the record's present state.
TEST_F(BuildingDataTest, ParameterValuesAndTexts) {
    struct Case {
        int code;
        int value;
        std::string text;
    };
    // A vacant site: no soldiers, state or durability to show.
    for (const Case& c : {Case{2, -1, "------"}, Case{3, -1, "------"}, Case{55, -1, "----"},
                          Case{14, -1, ""}, Case{46, 0, ""}}) {
        std::string text;
        EXPECT_EQ(building->GetParam(c.code), c.value) << c.code;
        building->GetParamText(text, c.code);
        EXPECT_EQ(text, c.text) << c.code;
    }
    building->SetBuildingType(kFortType);
    building->SetDurability(5);
    building->SetGarrisonSoldiers(300, 0);
    building->Tactics().Set(3, true);
    std::string text;
    EXPECT_EQ(building->GetParam(2), 300);
    EXPECT_EQ(building->GetParam(10), 60);
    EXPECT_EQ(building->GetParam(11), 4);
    // Code 13 counts the number down from 250: 250 - 60 = 190.
    EXPECT_EQ(building->GetParam(13), 190);
    EXPECT_EQ(building->GetParam(26), 4);
    // Tactic codes start at 57, so tactic 3 is code 60, and code 61 asks for tactic 4, which is
    // not set.
    EXPECT_EQ(building->GetParam(60), 1);
    building->GetParamText(text, 60);
    EXPECT_EQ(text, Big5("○"));
    EXPECT_EQ(building->GetParam(61), 0);
    // A plain building has no training and no city values.
    EXPECT_EQ(building->GetParam(124), -2);
    EXPECT_EQ(building->GetParam(31), -1);
}

TEST_F(BuildingDataTest, DescriptorTables) {
    ParamDesc desc;
    building->GetParamDesc(99, desc);
    EXPECT_EQ(desc.code, 99);
    EXPECT_EQ(desc.label, 601);
    EXPECT_EQ(desc.width, 40);
    EXPECT_EQ(desc.align, 0);
    // A city describes some codes differently from a plain building: its number takes two columns
    // where a building, whose number can reach 100 and more, takes three.
    city->GetParamDesc(10, desc);
    EXPECT_EQ(desc.label, 765);
    EXPECT_EQ(desc.width, 2);
    EXPECT_EQ(desc.align, 1);
    building->GetParamDesc(10, desc);
    EXPECT_EQ(desc.width, 3);
    EXPECT_EQ(building->GetParamWidth(136), 0);
    EXPECT_EQ(building->GetParamWidth(128), 60);
}

TEST_F(BuildingDataTest, NamesWithTheirType) {
    building->SetNameText(Big5("虎牢").c_str());
    city->SetNameText(Big5("洛陽").c_str());
    city->SetIndex(4);
    building->SetBuildingType(kFortType);
    // The type's name follows the building's name, and the full name adds the city in angle
    // brackets. A pass is the exception that shows no type.
    EXPECT_EQ(building->NameWithTypeText(), Big5("虎牢砦"));
    EXPECT_EQ(building->FullNameText(), Big5("虎牢砦〈洛陽〉"));
    building->SetBuildingType(2);  // a pass shows its bare name
    EXPECT_EQ(building->NameWithTypeText(), Big5("虎牢"));
    // Name fields keep at most six bytes.
    building->SetNameText(Big5("一二三四").c_str());
    // A Big5 character takes two bytes, so four of them need eight; the six that are kept hold
    // exactly three whole characters.
    EXPECT_EQ(std::string(building->Name()), Big5("一二三"));
}

}  // namespace

namespace {

TEST_F(BuildingDataTest, MenuBuildingAndTravelDays) {
    building->SetBuildingType(kFortType);
    building->SetDurability(1);
    building->SetCenterXY(100, 0);
    city->SetCenterXY(10, 0);
    SetMenuBuilding(nullptr);
    // With no building picked there is nowhere to travel from, and the answer is 0 days, not the
    // -1 of a missing value.
    EXPECT_EQ(building->GetParam(115), 0);
    SetMenuBuilding(city);
    EXPECT_EQ(GetMenuBuilding(), city);
    EXPECT_EQ(building->GetParam(115), 3);  // 90 sub-grid steps, 30 a day
    // Code 119 rounds the days up to the next ten: 3 days become (3 + 9) / 10 * 10 = 10.
    EXPECT_EQ(building->GetParam(119), 10);
    // A picked object that is no valid regional building leaves none.
    SetMenuBuilding(records_test::MakeUnit(3));
    EXPECT_EQ(GetMenuBuilding(), nullptr);
}

TEST_F(BuildingDataTest, GarrisonOrdersAreHiddenFromOtherRulers) {
    building->SetBuildingType(kFortType);
    building->SetDurability(1);
    building->SetGarrisonForce(force);
    building->Garrison().SetOrderType(38, false);
    std::string text;
    // No player force has been pushed yet, so even the building's own ruler counts as another one
    // and the order is hidden.
    EXPECT_EQ(building->GetParam(47), -3);
    building->GetParamText(text, 47);
    EXPECT_EQ(text, Big5("＊＊"));
    GetGameState().PushPlayerForce(force);
    // Once shown, an order is counted down from 71: command 38 gives 71 - 38 = 33. Code 49 gives
    // the command for when the garrison is attacked, which was not set here, so 19 is its starting
    // value.
    EXPECT_EQ(building->GetParam(47), 33);
    EXPECT_EQ(building->GetParam(49), 19);
}

}  // namespace

namespace {

TEST_F(BuildingDataTest, PersonsAndUnitsOfTheBuilding) {
    building->SetBuildingType(kFortType);
    building->SetDurability(1);
    building->SetGarrisonForce(force);
    CPersonData* ruler = GetPersonData(1);
    building->Garrison().AddOfficer(ruler);
    CPersonData* captive = MakePerson(20, false);
    captive->SetStatus(CPersonData::kStatusCaptive);
    building->AddCaptive(captive);
    CKeldDataList list;
    EXPECT_EQ(building->CollectServingPersons(list), 1);
    // Each collect call starts the list over, so the count is 1 and not 2, and the captive is at
    // its head.
    EXPECT_EQ(building->CollectCaptives(list), 1);
    EXPECT_EQ(list.GetHead(), captive);
    EXPECT_EQ(building->CopyOfficerList(list), 1);
    // One officer and one captive: captives count as present though they do not serve.
    EXPECT_EQ(building->CountPresentPersons(), 2);
    EXPECT_EQ(building->GetParam(8), 1);
    EXPECT_EQ(building->GetParam(9), 1);
    EXPECT_TRUE(building->HasRulerInGarrison());
    EXPECT_TRUE(building->IsRulerHome());
    EXPECT_EQ(building->GetLeader(), ruler);

    CUnitData* out = records_test::MakeUnit(4);
    out->SetHome(building);
    // Both units have this building as home and differ in that only this one has an order, which
    // is what makes it count as away.
    out->SetOrderType(39, false);
    CUnitData* in = records_test::MakeUnit(5);
    in->SetHome(building);
    EXPECT_EQ(building->CollectHomeUnits(list), 2);
    EXPECT_EQ(building->CollectAwayUnits(list), 1);
    EXPECT_EQ(list.GetHead(), out);
}

}  // namespace

namespace {

TEST_F(BuildingDataTest, BuildingTactic) {
    // With neither a type nor a tactic set there is nothing to name, so the code answers -1.
    EXPECT_EQ(building->GetParam(98), -1);
    building->Tactics().Set(33, true);
    building->Tactics().Set(7, true);
    // Of several tactics the one with the lowest number is taken, whatever order they were set in:
    // 41 - 7 = 34.
    EXPECT_EQ(building->GetParam(98), 34);
    building->SetBuildingType(8);  // arrow tower
    // An arrow tower and a fortress answer with a tactic fixed by their type, even though 7 and 33
    // are still set: 41 - 40 = 1 and 41 - 39 = 2.
    EXPECT_EQ(building->GetParam(98), 1);
    building->SetBuildingType(9);  // fortress
    EXPECT_EQ(building->GetParam(98), 2);
    EXPECT_EQ(building->GetParam(132), 32);  // its type's tactic 9
}

}  // namespace

namespace {

// Passes persons of face 1.
int FaceOne(ListContext* context) {
    // The list hands over its item as a plain record, so this cast holds only for lists of
    // persons. A result of 1 keeps the person, 0 leaves him out.
    return static_cast<const CPersonData*>(context->item)->GetFace() == 1 ? 1 : 0;
}

TEST_F(BuildingDataTest, GarrisonAndPresentPersonsPassTheFilter) {
    CUnitData& garrison = building->Garrison();
    CPersonData* officer = MakePerson(20);
    CPersonData* plainOfficer = MakePerson(21);
    CPersonData* captive = MakePerson(22);
    CPersonData* free = MakePerson(23);
    garrison.AddOfficer(officer);
    garrison.AddOfficer(plainOfficer);
    garrison.Captives().push_back(captive);
    garrison.FreePersons().push_back(free);
    // Three of the four get face 1, one from each group; the plain officer is the one the filter
    // has to drop.
    for (CPersonData* p : {officer, captive, free}) {
        p->SetFace(1);
    }

    CKeldDataList list;
    EXPECT_EQ(building->CollectGarrisonPersonsIf(list), 2);
    EXPECT_EQ(building->CollectGarrisonPersonsIf(list, FaceOne), 1);
    EXPECT_EQ(list.GetHead(), officer);
    EXPECT_EQ(building->CollectAllPresentPersons(list), 4);
    EXPECT_EQ(building->CountPresentPersons(), 4);
    EXPECT_EQ(building->CollectAllPresentPersons(list, FaceOne), 3);
    // Officers come first, then captives, then free persons, so with one officer passed the
    // captive is at index 1 and the free person last.
    EXPECT_EQ(list.GetAtIndex(1), captive);
    EXPECT_EQ(list.GetTail(), free);
    // The last argument appends to the list instead of starting it over: the 3 persons already
    // there and 1 officer make 4.
    EXPECT_EQ(building->CollectGarrisonPersonsIf(list, FaceOne, true), 4);
    // An empty garrison appends nothing and reports the list's count.
    EXPECT_EQ(city->CollectAllPresentPersons(list, FaceOne, true), 4);
    // Without appending, the list is emptied even when the garrison has nobody to put in it.
    EXPECT_EQ(city->CollectAllPresentPersons(list, FaceOne), 0);
}

// A square becomes valid when it gets its index. Square 206 has none and, like a null pointer, is
// passed over without a mark, so one mark remains until Clear drops it.
TEST_F(BuildingDataTest, OnlyValidSquaresAreMarked) {
    CSquareData* square = GetSquareData(205);
    square->SetIndex(205);
    building->AddMarkedSquare(square);
    building->AddMarkedSquare(GetSquareData(206));  // never made valid
    building->AddMarkedSquare(nullptr);
    ASSERT_EQ(building->MarkedSquares().size(), 1u);
    EXPECT_EQ(building->MarkedSquares().front(), square);
    building->Clear();
    EXPECT_TRUE(building->MarkedSquares().empty());
}

}  // namespace

namespace {

TEST_F(BuildingDataTest, LeaderNamesAreEmptyWithoutALeader) {
    EXPECT_EQ(building->LeaderNameText(), "");
    force->GetLeader()->SetFamilyNameText("Ash");
    force->GetLeader()->SetGivenNameText("Elm");
    // The building has no garrison force, so as a vacant site it uses its city's force. Family and
    // given name are joined without a space.
    EXPECT_EQ(building->ForceLeaderNameText(), "AshElm");
    CPersonData* commander = MakePerson(20);
    commander->SetFamilyNameText("Oak");
    commander->SetGivenNameText("Fir");
    building->Garrison().AddOfficer(commander);
    EXPECT_EQ(building->LeaderNameText(), "OakFir");
    // This city has neither a garrison force nor another city to take one from, so there is no
    // leader to name.
    CCityData* lone = GetCityData(9);
    lone->SetIndex(9);
    lone->Garrison().SetIndex(9);
    EXPECT_EQ(lone->ForceLeaderNameText(), "");
}

}  // namespace

namespace {

// The codes whose texts name the garrison's state, the area, the garrison's
// orders, the tactics and the garrison's target unit, and the best
// officer's value.
class BuildingNameParams : public BuildingDataTest {
protected:
    void SetUp() override {
        // The base must run first: it makes the world fresh, and records loaded before that would
        // be lost.
        BuildingDataTest::SetUp();
        for (int i = 0; i < kHeihouCount; ++i) {
            records_test::LoadRecord(*GetHeihouData(i), &CHeihouData::Load,
                                     records_test::Words({static_cast<uint16_t>(i), 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                         {0, 0, 0, 0}),
                                     i);
        }
        for (int i : {3, 14}) {
            records_test::LoadRecord(*GetAreaData(i), &CAreaData::LoadScenario,
                                     records_test::Words({0, 0, 0}), i);
        }
        // A type and a durability keep the building from being a vacant site, which would answer
        // -1 for its state.
        building->SetBuildingType(kFortType);
        building->SetDurability(5);
        building->SetGarrisonForce(force);
    }

    records_test::MessageTable messages_{
        {CAreaData::kNameMessage + 2 * 3, "荊北"},
        {CAreaData::kNameMessage + 2 * 14, "外地"},
        {CHeihouData::kNameMessage + 3 * 7, "奇襲"},
        {CHeihouData::kNameMessage + 3 * 9, "落石"},
    };
    // Refers to the table above it, so it has to stay below it: members are destroyed from the
    // last to the first.
    platform::ScopedService<IMessageTextSource> use_{messages_};
};

struct ParamCase {
    int code;
    int value;
    std::string text;  // UTF-8
};

// Checks the value and the text of each code together. The expected text is turned into Big5 here,
// so the cases can be written in plain UTF-8, and the code is named on failure because every case
// fails at the same line.
void ExpectParams(const CChiikiBuildingData& building, std::initializer_list<ParamCase> cases) {
    for (const ParamCase& c : cases) {
        std::string text;
        EXPECT_EQ(building.GetParam(c.code), c.value) << "code " << c.code;
        building.GetParamText(text, c.code);
        EXPECT_EQ(text, Big5(c.text.c_str())) << "code " << c.code;
    }
}

TEST_F(BuildingNameParams, StateAreaTacticsAndTarget) {
    city->SetAreaIndex(3);
    building->Tactics().Set(7, true);
    CPersonData* leader = MakePerson(9);
    // The leader is the only officer, so his ability 2 of 66 must be the best officer's value in
    // code 42.
    leader->SetAbility(2, 66);
    leader->SetFamilyNameText(Big5("田").c_str());
    leader->SetGivenNameText(Big5("野").c_str());
    building->Garrison().AddOfficer(leader);
    CUnitData* target = records_test::MakeUnit(30);
    target->AddOfficer(MakePerson(11));
    GetPersonData(11)->SetFamilyNameText(Big5("李").c_str());
    // Code 129 names the unit behind the second id, not the order's target. The unit is called
    // after its officer, so 李 gives 李隊.
    building->Garrison().SetOrderSecondId(target->GetTypedId());
    building->SetGarrisonState(kUnitConfused);
    ExpectParams(*building, {
                                {4, 3, "混亂"},
                                {44, 3, "混亂"},
                                {18, 3, "荊北"},
                                {19, 12, "荊北"},
                                {114, 12, "\x1b[4b荊北\x1b[b"},
                                {42, 66, "66"},
                                {98, 34, "奇襲"},
                                {129, CGameData::TypedIdSortKey(target->GetTypedId()), "李隊"},
                                {132, 32, "落石"},  // a fort's own tactic
                            });
    // The last area shows dashes; a building whose city has no area shows
    // nothing.
    city->SetAreaIndex(14);
    // Area 14 has a message, 外地, but the codes show dashes in its place; the reversed value is 15
    // - 14 = 1.
    ExpectParams(*building, {{18, 14, "－－"}, {19, 1, "－－"}, {114, 1, "\x1b[4b－－\x1b[b"}});
    city->SetAreaIndex(-1);
    // No area is -1, and codes 19 and 114 still count it down from 15, giving 15 + 1 = 16. That
    // sorts after the real areas; only the text is empty.
    ExpectParams(*building, {{18, -1, ""}, {19, 16, ""}, {114, 16, ""}});
}

TEST_F(BuildingNameParams, WithoutOfficerTacticOrTarget) {
    // The derived fixture starts with a fort, whose type brings tactic 9, so the type has to
    // change before code 132 can answer none.
    building->SetBuildingType(kPalisadeType);  // a type without a tactic of its own
    ExpectParams(*building, {
                                {42, -1, "---"},
                                {98, -1, "----"},
                                {129, -1, ""},
                                {132, -1, ""},
                            });
}

TEST_F(BuildingNameParams, GarrisonOrdersWhenShown) {
    GetGameState().PushPlayerForce(force);
    building->Garrison().SetOrderType(38, false);
    building->Garrison().SetOrderTargetId(city->GetTypedId());
    city->SetNameText(Big5("許昌").c_str());
    std::string target;
    building->Garrison().AppendOrderTargetText(target);
    // An empty target text would make the comparison below pass even if the code showed nothing.
    ASSERT_NE(target, "");
    ExpectParams(*building, {{47, 33, "攻擊"}, {49, 19, "撤退"}});
    std::string text;
    building->GetParamText(text, 48);
    // Compared directly and not through ExpectParams, because the text is already in Big5 and
    // would be converted twice.
    EXPECT_EQ(text, target);
    building->Garrison().SetAttackWhenAttacked(38);
    // The answer changes from 19 to 71 - 38 = 33, so code 49 follows the garrison's own choice for
    // when it is attacked.
    ExpectParams(*building, {{49, 33, "攻擊"}});
}

TEST_F(BuildingNameParams, TacticRecordsAndArea) {
    building->Tactics().Set(33, true);
    building->Tactics().Set(7, true);
    building->Tactics().Set(12, true);
    CKeldDataList list;
    EXPECT_EQ(building->CollectTactics(list), 3);
    // The records come out in the order of their numbers, not in the order they were set, so 7
    // leads although 33 was set first.
    EXPECT_EQ(list.GetHead(), GetHeihouData(7));
    EXPECT_EQ(
        building->CollectTactics(
            list, [](ListContext* context) { return context->item->GetIndex() > 10 ? 1 : 0; }),
        2);
    // The filter passes 12 and 33 only, and the list was started over, so 12 is now at the head.
    EXPECT_EQ(list.GetHead(), GetHeihouData(12));
    EXPECT_EQ(building->GetBuildingTactic(), GetHeihouData(7));
    // The building's own set and its type's tactic are separate: the fort's type gives 9, which is
    // not among the three set above.
    EXPECT_EQ(building->GetTypeTactic(), GetHeihouData(9));
    EXPECT_EQ(building->TypeTacticName(), Big5("落石"));
    building->SetBuildingType(8);  // arrow tower
    EXPECT_EQ(building->GetBuildingTactic(), GetHeihouData(40));
    // A type of -1 is no type at all. The set still holds its tactics, so it must be cleared as
    // well before the building has none.
    building->SetBuildingType(-1);
    EXPECT_EQ(building->GetTypeTactic(), nullptr);
    EXPECT_EQ(building->TypeTacticName(), "");
    building->Tactics().Clear();
    EXPECT_EQ(building->GetBuildingTactic(), nullptr);
    EXPECT_EQ(building->CollectTactics(list), 0);

    // A building has no area of its own and asks its city, so the answer is null while the city
    // has none, when the city's number fits no area, and when there is no city.
    EXPECT_EQ(building->GetArea(), nullptr);
    city->SetAreaIndex(3);
    EXPECT_EQ(building->GetArea(), GetAreaData(3));
    EXPECT_EQ(city->GetArea(), GetAreaData(3));
    city->SetAreaIndex(20);  // no such area
    EXPECT_EQ(city->GetArea(), nullptr);
    building->SetCity(nullptr);
    EXPECT_EQ(building->GetArea(), nullptr);
}

}  // namespace
