/*
 * Checks city records through the global world: income and harvest arithmetic, clamped setters,
 * numbered parameters and their texts, scenario and save layouts, and queries over attached
 * buildings and officers. The fixture prepares city 5, garrisoned by force 2, in a fresh world,
 * and the tests build on that pair. The layout tests write a city to bytes, load these into
 * another city record and write that again, so a field lost on the way shows as a byte difference.
 * Expected numbers are worked out by hand from the integer formulas, so a change in rounding or
 * order of operations can break them.
 */
#include "game/world/records/city_data.h"

#include <gtest/gtest.h>

#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;

class CityDataTest : public ::testing::Test {
protected:
    // The garrison is a record with an index of its own, so the city's index is set on both. Force
    // index 2 comes back later as the byte the save layout test expects at offset 55.
    void SetUp() override {
        FreshWorld();
        force = GetForceData(2);
        force->SetIndex(2);
        force->SetLeader(MakePerson(1));
        city = GetCityData(5);
        city->SetIndex(5);
        city->Garrison().SetIndex(5);
        city->SetGarrisonForce(force);
    }

    // Both point at records that belong to the world; SetUp fetches them again for each test, and
    // the fixture frees nothing.
    CForceData* force = nullptr;
    CCityData* city = nullptr;
};

TEST_F(CityDataTest, IncomeAndHarvest) {
    city->SetCivilPopulation(6000);
    city->SetConscriptable(4000);  // s = sqr(10000) = 100
    city->SetCommerce(500);
    // ((100 + 600) * 500 * 6 / 1000) = 2100, times (2500 - 500) / 2500 gives 1680 for 90 days; 30
    // days bring a third of it, 560.
    EXPECT_EQ(city->GetIncome(90), 1680);
    EXPECT_EQ(city->GetIncome(30), 560);
    EXPECT_EQ(city->GetHarvest(360), 0);  // no farming, no food
    city->SetFarming(400);
    // ((100 + 300) * 400 / 10) * 3600 / 4000 = 14400
    EXPECT_EQ(city->GetHarvest(360), 14400);
    // Parameter 104 equals the 90-day income and parameter 105 the 360-day harvest, so they move
    // with those formulas.
    EXPECT_EQ(city->GetParam(104), 1680);
    EXPECT_EQ(city->GetParam(105), 14400);

    // A save holding commerce and farming of 65,535 loads them as 1,000, the
    // most a city holds: income and harvest stay those of the best city.
    std::vector<uint8_t> bytes = records_test::SaveForm(*city, CCityData::kSaveRecordSize);
    bytes[42] = bytes[43] = 0xFF;  // commerce
    bytes[44] = bytes[45] = 0xFF;  // farming
    CCityData& loaded = *GetCityData(6);
    records_test::LoadSaveForm(loaded, bytes, 6);
    EXPECT_EQ(loaded.GetCommerce(), 1000);
    EXPECT_EQ(loaded.GetFarming(), 1000);
    // ((100 + 600) * 1000 * 6 / 1000) * (2500 - 1000) / 2500
    EXPECT_EQ(loaded.GetIncome(90), 2520);
    // ((100 + 300) * 1000 / 10) * (4000 - 1000) / 4000 = 30000, over one day
    // of 360
    EXPECT_EQ(loaded.GetHarvest(1), 83);
}

// The civil population alone supplies the 10,000 whose root is 100, so with commerce 500 the city
// earns the same 1680 as in the test above, and the force's sum over its one city must match it.
TEST_F(CityDataTest, ForceIncomeSumsItsCities) {
    city->SetCivilPopulation(10000);
    city->SetCommerce(500);
    force->AddCity(city);
    EXPECT_EQ(force->GetFundsIncome(90), 1680);
    EXPECT_EQ(force->CountOwnCities(), 1);
}

TEST_F(CityDataTest, ClampedSetters) {
    // The adders and subtractors return the stored result, not the change made. Conscriptable
    // stops at 500,000, and taking 700,000 from that stops at 0 instead of going negative.
    EXPECT_EQ(city->AddConscriptable(600000), 500000);
    EXPECT_EQ(city->SubConscriptable(700000), 0);
    EXPECT_EQ(city->AddCivilPopulation(2000000), 1000000);
    EXPECT_EQ(city->AddPublicOrder(5000), 1000);
    EXPECT_EQ(city->AddCommerce(1001), 1000);
    EXPECT_EQ(city->AddFarming(-5), -5);  // a plain add below the cap stores what it gets
}

TEST_F(CityDataTest, TrainingCategoryAndTradePresence) {
    std::string text;
    // Having no category reads as -1 from the getter but as -2 through parameter 124, whose text
    // is then empty, so the two results can't be compared directly. City 20 gets nothing but an
    // index here, so its category follows from the index.
    EXPECT_EQ(city->GetTrainingCategory(), -1);
    EXPECT_EQ(city->GetParam(124), -2);
    city->GetParamText(text, 124);
    EXPECT_EQ(text, "");
    GetCityData(20)->SetIndex(20);
    EXPECT_EQ(GetCityData(20)->GetTrainingCategory(), 1);

    // SetRawCityFlags replaces the whole flag word, so each step starts without the flags of the
    // one before. Parameter 17 tells three cases apart: 0 for neither flag, 1 for present, 2 for
    // permanent.
    city->SetRawCityFlags(CCityData::kFlagTradePresent);
    EXPECT_EQ(city->GetParam(17), 1);
    city->GetParamText(text, 17);
    EXPECT_EQ(text, Big5("駐在"));
    city->SetRawCityFlags(CCityData::kFlagTradePermanent);
    EXPECT_EQ(city->GetParam(17), 2);
    EXPECT_EQ(city->GetParam(16), 1);
    city->SetRawCityFlags(0);
    EXPECT_EQ(city->GetParam(17), 0);
    city->GetParamText(text, 17);
    EXPECT_EQ(text, "");
}

// Code that goes from a building to its city can do the same with a city record, because Clear
// points the city at itself. It also marks the garrison as one and makes the city its home.
TEST_F(CityDataTest, ClearingMakesTheCityItsOwnCity) {
    city->Clear();
    EXPECT_EQ(city->GetCity(), city);
    EXPECT_EQ(city->GetKind(), kKindCity);
    EXPECT_EQ(city->GetAreaIndex(), -1);
    EXPECT_TRUE(city->Garrison().IsGarrison());
    EXPECT_EQ(city->Garrison().GetHome(), city);
}

// Commerce, farming and their maxima all get different values, so a loader that mixes up two of
// them fails the comparison.
TEST_F(CityDataTest, ScenarioRecordRoundTripsByteExact) {
    city->SetRawCityFlags(1);
    city->SetCivilPopulation(654321);
    city->SetConscriptable(12345);
    city->SetGarrisonSoldiers(450000, 500000);
    city->SetNameNumber(5);
    city->SetSubNameNumber(6);
    city->SetAreaIndex(14);
    city->SetScenarioPair(3, 60000);
    city->SetPublicOrder(999);
    city->SetMaxCommerce(1000);
    city->SetMaxFarming(800);
    city->SetCommerce(700);
    city->SetFarming(600);
    city->SetDurabilityWord(0x1F40);
    city->SetMaxDurability(9000);
    city->SetCenterSquare(99, 0);
    city->SetScenarioValue(0xBEEF);
    city->Tactics().Set(20, true);
    const std::vector<uint8_t> bytes = fixtures::CityScenarioRecord(*city);
    ASSERT_EQ(bytes.size(), 56u);
    CCityData& loaded = *GetCityData(6);
    // The bytes go into the record of city 6 but are loaded under index 5, the index of the city
    // they were written from.
    records_test::LoadScenarioForm(loaded, bytes, 5);
    EXPECT_EQ(fixtures::CityScenarioRecord(loaded), bytes);
    EXPECT_EQ(loaded.GetSoldiers(), 450000);
    // The record can't hold a pointer, so the load has to find the same force object again from
    // the stored number.
    EXPECT_EQ(loaded.GetForce(), force);
}

TEST_F(CityDataTest, SaveRecordRoundTripsByteExact) {
    city->SetParamWord(0x11223344);
    city->SetRawCityFlags(0x7F);
    city->SetCivilPopulation(1000000);
    city->SetConscriptable(500000);
    city->SetGarrisonSoldiers(480000, 500000);
    city->SetGarrisonReserveSoldiers(300000, 500000);
    city->Garrison().SetOrderTargetId(0x00010003);
    city->SetPublicOrder(1000);
    // 0x7FFF is 32,767, more than the maximum durability of 30,000 set next. The raw word is not
    // held to that maximum on its way through the save.
    city->SetDurabilityWord(0x7FFF);
    city->SetMaxDurability(30000);
    city->SetCommerce(1000);
    city->SetFarming(12);
    city->SetPeriodFlags(2);
    city->SetNameNumber(49);
    city->SetSubNameNumber(48);
    city->SetGarrisonState(kUnitElated);
    city->SetGarrisonStateDays(3);
    city->Garrison().SetMorale(100);
    city->SetGarrisonOrderType(52, false);
    city->Tactics().Set(40, true);
    const std::vector<uint8_t> bytes = records_test::SaveForm(*city, 62);
    CCityData& reloaded = *GetCityData(7);
    records_test::LoadSaveForm(reloaded, bytes, 5);
    EXPECT_EQ(records_test::SaveForm(reloaded, 62), bytes);
    EXPECT_EQ(reloaded.GetGarrisonReserveSoldiers(), 300000);
    EXPECT_EQ(reloaded.Garrison().GetOrderType(), 52);
}

// The round trip above would still pass if saving and loading swapped the same two fields, so this
// test pins each value to its offset. Public order is 999 and commerce 998, where the round trip
// uses 1000 for both, to tell them apart.
TEST_F(CityDataTest, SaveRecordPutsEachFieldAtItsOffset) {
    city->SetParamWord(0x11223344);
    city->SetRawCityFlags(0x7F);
    city->SetCivilPopulation(1000000);
    city->SetConscriptable(500000);
    city->SetGarrisonSoldiers(480000, 500000);
    city->SetGarrisonReserveSoldiers(300000, 500000);
    city->Garrison().SetOrderTargetId(0x00010003);
    city->Garrison().SetOrderSecondId(0x00040009);
    city->SetPublicOrder(999);
    city->SetDurabilityWord(0x7FFF);
    city->SetMaxDurability(30000);
    city->SetCommerce(998);
    city->SetFarming(12);
    city->SetPeriodFlags(2);
    city->SetNameNumber(49);
    city->SetSubNameNumber(48);
    city->SetGarrisonState(kUnitElated);
    city->SetGarrisonStateDays(3);
    city->Garrison().SetMorale(100);
    city->SetGarrisonOrderType(52, false);
    // Tactics are stored as bits, eight to a byte: 40 / 8 = 5 and 40 % 8 = 0, so tactic 40 is the
    // lowest bit of the sixth tactic byte, at offset 61, the last of the 62.
    city->Tactics().Set(40, true);
    const std::vector<uint8_t> bytes = records_test::SaveForm(*city, 62);
    // Each entry gives offset, width in bytes and expected value. The garrison flag at offset 16
    // is expected although this test never sets it.
    records_test::ExpectStoredFields(bytes, {
                                                {0, 4, 0x11223344},  // parameter word
                                                {4, 4, 0x7F},        // city flags
                                                {8, 4, 1000000},     // civil population
                                                {12, 4, 500000},     // conscriptable
                                                {16, 4, CUnitData::kFlagGarrison},
                                                {20, 4, 480000},      // garrison soldiers
                                                {24, 4, 300000},      // garrison reserve
                                                {28, 4, 0x00010003},  // garrison order target
                                                {32, 4, 0x00040009},  // garrison second id
                                                {36, 2, 999},         // public order
                                                {38, 2, 0x7FFF},      // durability word
                                                {40, 2, 30000},       // max durability
                                                {42, 2, 998},         // commerce
                                                {44, 2, 12},          // farming
                                                {46, 2, 2},           // period flags
                                                {48, 1, 49},          // name number
                                                {49, 1, 48},          // sub-name number
                                                {50, 1, kUnitElated},
                                                {51, 1, 3},    // garrison state days
                                                {52, 1, 100},  // garrison morale
                                                {53, 1, 52},   // garrison order type
                                                {54, 1, 0},
                                                {55, 1, 2},     // force
                                                {61, 1, 0x01},  // tactic 40
                                            });
}

TEST_F(CityDataTest, OrderTypesBeyondTheCommandsReadAsNone) {
    std::vector<uint8_t> bytes = records_test::SaveForm(*city, 62);
    // Offset 53 holds the garrison's order type. 52 survives a load in the round trip test, while
    // 71 must come back as -1, so readers of the order type have to handle -1.
    bytes[53] = 71;
    CCityData& reloaded = *GetCityData(7);
    records_test::LoadSaveForm(reloaded, bytes, 5);
    EXPECT_EQ(reloaded.Garrison().GetOrderType(), -1);
}

TEST_F(CityDataTest, CityTwentyThreeIsRenamedInLaterScenarios) {
    CCityData& renamed = *GetCityData(23);
    renamed.SetIndex(23);
    GetScenarioInfo().startDay = 0;  // 130-01-01
    renamed.LoadNameText();
    EXPECT_EQ(std::string(renamed.Name()), "");
    // A year counts 360 days here, so the start of 212 is day 82 * 360 = 29,520. The name is
    // loaded again afterwards because the start day decides which text is chosen.
    GetScenarioInfo().startDay = (212 - 130) * 360;
    renamed.LoadNameText();
    renamed.LoadSubNameText();
    EXPECT_EQ(std::string(renamed.Name()), Big5("建業"));
    EXPECT_EQ(std::string(renamed.SubName()), " ");
}

}  // namespace

namespace {

// Two forts plus the city make 3. The text follows the same rule: the city's name comes first,
// then those of the forts.
TEST_F(CityDataTest, AttachedBuildingsCountTheCityItself) {
    for (int index : {3, 8}) {
        CBuildingData* fort = GetBuildingData(index);
        fort->SetIndex(index);
        fort->Garrison().SetIndex(index);
        fort->SetCity(city);
        fort->SetNameText("F");
    }
    city->SetNameText("C");
    EXPECT_EQ(city->CountAttachedBuildings(), 3);
    EXPECT_EQ(city->GetParam(128), 3);
    std::string text;
    city->AttachedBuildingsText(text);
    EXPECT_EQ(text, Big5("C‧F‧F"));
}

TEST_F(CityDataTest, ConscriptGrowthShareFollowsPublicOrder) {
    // One city: civil 1,000,000, nothing under arms: pool = 1,000,000 * 10
    // / 1000 = 10,000, all of it this city's at its own public order.
    city->SetCivilPopulation(1000000);
    // The pool is shared out by public order: 10,000 * given order / sum of the cities' orders.
    // Passing -1 uses the city's own 500 and yields the full pool; passing 250 gives 10,000 * 250
    // / 500 = 5,000. Parameter 120 matches the -1 case.
    city->SetPublicOrder(500);
    EXPECT_EQ(city->GetConscriptGrowth(-1), 10000);
    EXPECT_EQ(city->GetConscriptGrowth(250), 5000);
    EXPECT_EQ(city->GetParam(120), 10000);
}

// The city counts when its garrison holds the first living key person in key order. Person 564
// qualifies until 563 exists outside this garrison, and qualifies again once 563 is dead.
TEST_F(CityDataTest, KeyPersonCity) {
    CPersonData* keyPerson = MakePerson(99);
    keyPerson->SetKey(564);
    city->Garrison().AddOfficer(keyPerson);
    EXPECT_EQ(city->IsKeyPersonCity(), 1);
    CPersonData* earlier = MakePerson(98);
    earlier->SetKey(563);
    EXPECT_EQ(city->IsKeyPersonCity(), 0);  // 563 comes first and stays elsewhere
    earlier->SetStatus(kStatusDead);
    EXPECT_EQ(city->IsKeyPersonCity(), 1);
    // Game flag 0 switches the answer off, even with the right person still in the garrison.
    SetGameFlag(0, true);
    EXPECT_EQ(city->IsKeyPersonCity(), 0);
}

}  // namespace

namespace {

// Passes regional buildings that are no cities.
int IsNotCity(ListContext* context) {
    // A result of 1 keeps the item in the collected list, 0 drops it.
    return context->item->GetKind() == kKindBuilding ? 1 : 0;
}

TEST_F(CityDataTest, AttachedBuildingsAndTheStandingOnes) {
    constexpr int kFortType = 7;       // class 4
    constexpr int kPalisadeType = 10;  // class 7, an obstacle
    city->SetDurability(500);
    struct Site {
        int index;
        int type;
        int durability;
        bool underConstruction;
        bool standing;
    };
    // Standing means not vacant, not under construction and not an obstacle. Sites 3 and 12 pass;
    // 6 has no durability and so is vacant, 8 is still being built, and 9 is an obstacle despite
    // its durability of 100.
    const Site sites[] = {
        {3, kFortType, 100, false, true},  {6, kFortType, 0, false, false},
        {8, kFortType, 0, true, false},    {9, kPalisadeType, 100, false, false},
        {12, kFortType, 100, false, true},
    };
    for (const Site& site : sites) {
        CBuildingData* b = GetBuildingData(site.index);
        b->SetIndex(site.index);
        b->Garrison().SetIndex(site.index);
        b->SetCity(city);
        b->SetBuildingType(site.type);
        b->SetUnderConstruction(site.underConstruction);
        b->SetDurability(site.durability);
        EXPECT_EQ(!b->IsVacant() && !b->IsUnderConstruction() && !b->IsObstacle(), site.standing)
            << site.index;
    }
    CBuildingData* elsewhere = GetBuildingData(4);
    elsewhere->SetIndex(4);
    elsewhere->Garrison().SetIndex(4);
    elsewhere->SetCity(GetCityData(6));
    elsewhere->SetDurability(100);
    GetBuildingData(13)->SetCity(city);  // never made valid

    CKeldDataList list;
    // The five sites and the city itself make 6. Building 4 belongs to city 6, and building 13
    // never got an index, so neither is collected.
    EXPECT_EQ(city->CollectBuildings(list), 6);
    EXPECT_EQ(list.GetHead(), city);
    EXPECT_EQ(city->CountAttachedBuildings(), 6);
    // The reused list is emptied first: the six entries from before give way to the city, 3 and
    // 12, with the city at the head and the buildings in index order.
    EXPECT_EQ(city->CollectStandingBuildings(list), 3);
    EXPECT_EQ(list.GetAtIndex(0), city);
    EXPECT_EQ(list.GetAtIndex(1), GetBuildingData(3));
    EXPECT_EQ(list.GetAtIndex(2), GetBuildingData(12));
    EXPECT_EQ(city->CollectStandingBuildings(list, IsNotCity), 2);
    // The third argument appends instead of replacing. The filter drops the city, so the five
    // sites join the two entries already there, and the return value is the length of the whole
    // list, 7, not the number added.
    EXPECT_EQ(city->CollectBuildings(list, IsNotCity, true), 7);

    // Appending nothing keeps the list and reports its count.
    CCityData* bare = GetCityData(9);
    bare->SetIndex(9);
    bare->Garrison().SetIndex(9);
    EXPECT_EQ(bare->CollectStandingBuildings(list, IsNotCity, true), 7);
    // Without the append argument the seven old entries are cleared even though nothing replaces
    // them, so the count is 0.
    EXPECT_EQ(bare->CollectStandingBuildings(list, IsNotCity), 0);
}

}  // namespace
