// Records loaded from damaged scenarios and saves: forms shorter than their
// layout are refused without touching the record, counts outside their range
// are brought into it (and reported), and sums over records do not overflow.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/diagnostics.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using records_test::FreshWorld;
using records_test::MakeUnit;

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

class DamagedRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { FreshWorld(); }
    void TearDown() override { ResetWorld(); }

    // Loading a form one byte short fails the cursor and leaves the record
    // (its saved fields and its index) as it was.
    template <class Record>
    void ExpectShortFormsRefused(Record& record, size_t saveSize, size_t scenarioSize) {
        const std::vector<uint8_t> before = records_test::SaveForm(record, saveSize);
        const int index = record.GetIndex();
        const std::vector<uint8_t> filler(std::max(saveSize, scenarioSize), 0x11);
        for (bool scenario : {false, true}) {
            SCOPED_TRACE(scenario ? "scenario form" : "save form");
            CByteCursor cursor(filler.data(), (scenario ? scenarioSize : saveSize) - 1);
            if (scenario) {
                record.LoadScenario(cursor, index + 1);
            } else {
                record.LoadState(cursor, index + 1);
            }
            EXPECT_TRUE(cursor.Failed());
            EXPECT_EQ(record.GetIndex(), index);
            EXPECT_EQ(records_test::SaveForm(record, saveSize), before);
        }
    }

    fixtures::DiagnosticRecorder recorder_;
};

TEST_F(DamagedRecordsTest, ShortFormsLeaveTheRecordUnchanged) {
    {
        SCOPED_TRACE("force");
        CForceData& force = *GetForceData(3);
        force.SetIndex(3);
        force.SetFunds(1234);
        ExpectShortFormsRefused(force, CForceData::kSaveRecordSize,
                                CForceData::kScenarioRecordSize);
    }
    {
        SCOPED_TRACE("person");
        CPersonData& person = *records_test::MakePerson(8);
        ExpectShortFormsRefused(person, CPersonData::kSaveRecordSize,
                                CPersonData::kScenarioRecordSize);
    }
    {
        SCOPED_TRACE("building");
        CBuildingData& building = *GetBuildingData(12);
        building.SetIndex(12);
        building.Garrison().SetIndex(12);
        ExpectShortFormsRefused(building, CBuildingData::kSaveRecordSize,
                                CBuildingData::kScenarioRecordSize);
    }
    {
        SCOPED_TRACE("city");
        CCityData& city = *GetCityData(5);
        city.SetIndex(5);
        city.Garrison().SetIndex(5);
        city.SetCommerce(300);
        ExpectShortFormsRefused(city, CCityData::kSaveRecordSize, CCityData::kScenarioRecordSize);
    }
    {
        SCOPED_TRACE("unit");
        CUnitData& unit = *MakeUnit(31);
        unit.SetSoldiers(500, kMaxUnitSoldiers);
        ExpectShortFormsRefused(unit, CUnitData::kSaveRecordSize, CUnitData::kScenarioRecordSize);
    }
}

TEST_F(DamagedRecordsTest, UnitSoldierCountsComeIntoTheirRange) {
    CUnitData& unit = *MakeUnit(30);
    unit.SetSoldiers(100, kMaxUnitSoldiers);
    std::vector<uint8_t> save = records_test::SaveForm(unit, CUnitData::kSaveRecordSize);
    PutU32(save, 4, 0xFFFFFFFF);  // soldiers
    PutU32(save, 8, 0xFFFFFFFF);  // reserve
    CUnitData& loaded = *MakeUnit(31);
    records_test::LoadSaveForm(loaded, save, 31);
    EXPECT_EQ(loaded.GetSoldiers(), 0);
    EXPECT_EQ(loaded.GetReserveSoldiers(), 0);
    EXPECT_EQ(loaded.GetParam(14), 0);
    ASSERT_EQ(recorder_.seen.size(), 2u);
    EXPECT_EQ(recorder_.seen[0].category, "load");
    EXPECT_EQ(recorder_.seen[0].severity, platform::Severity::kWarning);

    std::vector<uint8_t> scenario = fixtures::UnitScenarioRecord(unit);
    PutU32(scenario, 0, 0x80000000);  // soldiers
    PutU32(scenario, 4, 70000);       // reserve, above the 50,000 of a scenario
    records_test::LoadScenarioForm(loaded, scenario, 31);
    EXPECT_EQ(loaded.GetSoldiers(), 0);
    EXPECT_EQ(loaded.GetReserveSoldiers(), kScenarioReserveCap);
}

TEST_F(DamagedRecordsTest, CityCountsComeIntoTheirRange) {
    CCityData& city = *GetCityData(5);
    city.SetIndex(5);
    city.Garrison().SetIndex(5);
    city.SetCommerce(400);
    std::vector<uint8_t> scenario = fixtures::CityScenarioRecord(city);
    PutU32(scenario, 4, 0xFFFFFFFF);  // population
    PutU32(scenario, 8, 0x7FFFFFFF);  // conscriptable
    CCityData& loaded = *GetCityData(6);
    records_test::LoadScenarioForm(loaded, scenario, 6);
    EXPECT_EQ(loaded.GetCivilPopulation(), 0);
    EXPECT_EQ(loaded.GetConscriptable(), CCityData::kMaxConscriptable);
    EXPECT_EQ(loaded.GetPopulation(), CCityData::kMaxConscriptable);
    EXPECT_EQ(loaded.GetCommerce(), 400);
    EXPECT_EQ(recorder_.seen.size(), 2u);

    std::vector<uint8_t> save = records_test::SaveForm(city, CCityData::kSaveRecordSize);
    PutU32(save, 8, 0x7FFFFFFF);   // population
    PutU32(save, 12, 0xFFFFFFF0);  // conscriptable
    records_test::LoadSaveForm(loaded, save, 6);
    EXPECT_EQ(loaded.GetCivilPopulation(), CCityData::kMaxPopulation);
    EXPECT_EQ(loaded.GetConscriptable(), 0);
}

TEST_F(DamagedRecordsTest, ForceStoresComeIntoTheirRange) {
    CForceData& force = *GetForceData(3);
    force.SetIndex(3);
    std::vector<uint8_t> scenario = fixtures::ForceScenarioRecord(force);
    PutU32(scenario, 0, 0xFFFFFFFF);  // funds
    PutU32(scenario, 4, 2000000);     // food
    CForceData& loaded = *GetForceData(4);
    records_test::LoadScenarioForm(loaded, scenario, 4);
    EXPECT_EQ(loaded.GetFunds(), 0);
    EXPECT_EQ(loaded.GetFood(), kMaxForceStores);
    EXPECT_EQ(recorder_.seen.size(), 2u);
}

TEST_F(DamagedRecordsTest, SumsOverRecordsStayInTheIntRange) {
    // Counts beyond any loaded range, set directly: the sums saturate
    // instead of overflowing.
    CUnitData& unit = *MakeUnit(30);
    unit.SetSoldiers(2000000000, INT_MAX);
    unit.SetReserveSoldiers(2000000000, INT_MAX);
    EXPECT_EQ(unit.GetParam(14), INT_MAX);

    CCityData& city = *GetCityData(5);
    city.SetCivilPopulation(2000000000);
    city.SetConscriptable(2000000000);
    EXPECT_EQ(city.GetPopulation(), INT_MAX);
}

TEST_F(DamagedRecordsTest, SumsOverForcesAndTheWorldStayInTheIntRange) {
    // A ruler of two forces, each with one city, every count near the int
    // limit.
    CForceData* top = GetForceData(3);
    top->SetIndex(3);
    top->SetLeader(records_test::MakePerson(10));
    CForceData* corps = GetForceData(4);
    corps->SetIndex(4);
    corps->SetLeader(records_test::MakePerson(11));
    corps->SetTopForce(top);
    CCityData* cities[2] = {GetCityData(5), GetCityData(6)};
    CForceData* forces[2] = {top, corps};
    for (int i = 0; i < 2; ++i) {
        CCityData* city = cities[i];
        city->SetIndex(5 + i);
        city->Garrison().SetIndex(5 + i);
        city->SetDurabilityWord(100);
        city->SetCivilPopulation(2000000000);
        city->SetPublicOrder(500);
        forces[i]->AddCity(city);
    }
    EXPECT_EQ(top->GetRulerPopulation(), INT_MAX);
    // Civil population 4,000,000,000 and nothing under arms: the pool is
    // held to INT_MAX, a thousandth of it at public order 1.
    EXPECT_EQ(cities[0]->GetConscriptGrowth(1), INT_MAX / 1000);

    // Two field units of the ruler; no military order, so they eat nothing.
    for (int i = 0; i < 2; ++i) {
        CUnitData* unit = MakeUnit(20 + i);
        unit->SetForce(forces[i]);
        unit->SetSoldiers(2000000000, INT_MAX);
        unit->SetReserveSoldiers(2000000000, INT_MAX);
    }
    EXPECT_EQ(top->GetTotalSoldiers(), INT_MAX);
    // 8,000,000,000 under arms against 4,000,000,000 civil: no growth.
    EXPECT_EQ(cities[0]->GetConscriptGrowth(1), 0);

    // The garrison of the top force's city holds 4,000,000,000 troops: one
    // food a day for each 500.
    cities[0]->SetGarrisonSoldiers(2000000000, INT_MAX);
    cities[0]->SetGarrisonReserveSoldiers(2000000000, INT_MAX);
    EXPECT_EQ(top->GetFoodNeed(1), 8000000);
    EXPECT_EQ(top->GetFoodNeed(365), INT_MAX);
}

}  // namespace
