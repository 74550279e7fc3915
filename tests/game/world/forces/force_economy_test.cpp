// A force's upkeep, funds forecast and shortfall codes over a small world:
// one ruler's top force with a field unit, a garrison and a city, and a corps
// of the same ruler with a unit of its own.

#include <gtest/gtest.h>

#include <string>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;

using fixtures::kCityType;
using fixtures::kFortType;
constexpr const char* kShort = "\x1b[2m";
constexpr const char* kShortEnd = "\x1b[m";

class ForceEconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Day 15 of month 5: 50 days to the end of the quarter, and (in
        // summer) to the end of the summer.
        GetGameState().currentDay = CGameState::DayOf(200, 5, 15);
        records_test::LoadNobleRank(4, 15000, 30);
        records_test::LoadNobleRank(5, 12000, 12);

        CPersonData* ruler = world.AddPerson(1, kStatusRuler);
        red = world.AddForce(1, ruler);
        // Field unit: the ruler (no salary), a rank-4 officer (30) and an
        // officer without a rank (1).
        CUnitData* field = world.AddUnit(0, red, ruler, 3000, 3, 3);
        field->AddOfficer(Officer(10, 4));
        field->AddOfficer(Officer(11, -1));
        // A fort whose garrison of 1,000 holds a rank-5 officer (12).
        CChiikiBuildingData* fort = world.AddBuilding(60, red, kFortType, 10, 10, 1000);
        fort->Garrison().AddOfficer(Officer(12, 5));
        // A city of commerce 500 and no people: 1,440 funds in 90 days.
        CChiikiBuildingData* city = world.AddBuilding(4, red, kCityType, 15, 3, 0);
        GetCityData(4)->SetCommerce(500);
        red->AddCity(GetCityData(4));
        ASSERT_EQ(city->GetForce(), red);

        corps = GetForceData(3);
        corps->Clear();
        corps->SetIndex(3);
        corps->SetTopForce(red);
        CPersonData* commander = world.AddPerson(2, kStatusCommander);
        corps->SetLeader(commander);
        // Its unit of 667 soldiers on a military order eats 3 a day; the
        // commander draws 1 and a rank-4 officer 30.
        CUnitData* corpsUnit = world.AddUnit(1, corps, commander, 667, 3, 12);
        corpsUnit->AddOfficer(Officer(13, 4));
        corpsUnit->SetOrderType(CUnitData::kCommandAttack, true);

        red->SetFunds(1000);
        red->SetFood(50);
        corps->SetFunds(100);
        corps->SetFood(300);
    }

    CPersonData* Officer(int n, int rank) {
        CPersonData* person = world.AddPerson(n, kStatusOfficer);
        if (rank >= 0) {
            person->SetShakui(rank, false);
        }
        return person;
    }

    static std::string Text(const CForceData* force, int code) {
        std::string text;
        force->GetParamText(text, code);
        return text;
    }

    static std::string Short(int value) { return kShort + std::to_string(value) + kShortEnd; }

    fixtures::SmallWorld world{20, 20};
    CForceData* red = nullptr;
    CForceData* corps = nullptr;
};

TEST_F(ForceEconomyTest, UpkeepIncomeAndForecast) {
    struct Case {
        const CForceData* force;
        int code;
        int value;
    };
    const Case cases[] = {
        // (30 + 1 + 12) x 50 / 10 for the force, (1 + 30) x 50 / 10 for the corps.
        {red, 162, 215},
        {corps, 162, 155},
        {red, 161, 370},
        {corps, 161, 370},
        {red, 164, 1440},
        {corps, 164, 0},
        {red, 163, 1440},
        // max(1440, 1440 + 1000 - 215); the corps' 100 - 155 stops at its
        // income 0; the ruler's forecast sums the forecasts.
        {red, 166, 2225},
        {corps, 166, 0},
        {red, 165, 2225},
        // Food need: the garrison 2 a day, the corps' field unit 3 a day.
        {red, 170, 100},
        {corps, 170, 150},
        {red, 169, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "force " << c.force->GetIndex() << " code " << c.code);
        EXPECT_EQ(c.force->GetParam(c.code), c.value);
        EXPECT_EQ(Text(c.force, c.code), std::to_string(c.value));
    }

    // The forecast never falls below the income, nor rises above 1,000,000.
    red->SetFunds(200);
    EXPECT_EQ(red->GetParam(166), 1440);
    red->SetFunds(999999);
    EXPECT_EQ(red->GetParam(166), 1000000);
}

TEST_F(ForceEconomyTest, ShortfallMarksAndColours) {
    struct Case {
        int redFunds;
        int redFood;
        int corpsFood;
        // Codes 179..182 of the force: ruler funds, ruler food, funds, food.
        int shortfall[4];
        std::string funds159;
        std::string funds160;
        std::string food167;
        std::string food168;
    };
    const Case cases[] = {
        // Funds 1000 of 215 and 1100 of 370 suffice; food 50 of 100 falls
        // short, 350 of 250 for the ruler does not.
        {1000, 50, 300, {0, 0, 0, 1}, "1100", "1000", "350", Short(50)},
        // Exactly the need is no shortfall: 370 of 370, 250 of 250, 100 of 100.
        {270, 100, 150, {0, 0, 0, 0}, "370", "270", "250", "100"},
        {200, 10, 200, {1, 1, 1, 1}, Short(300), Short(200), Short(210), Short(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.redFunds << " " << c.redFood << " " << c.corpsFood);
        red->SetFunds(c.redFunds);
        red->SetFood(c.redFood);
        corps->SetFood(c.corpsFood);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(red->GetParam(179 + k), c.shortfall[k]) << 179 + k;
            EXPECT_EQ(Text(red, 179 + k), c.shortfall[k] != 0 ? Big5("×") : "") << 179 + k;
        }
        EXPECT_EQ(Text(red, 159), c.funds159);
        EXPECT_EQ(Text(red, 160), c.funds160);
        EXPECT_EQ(Text(red, 167), c.food167);
        EXPECT_EQ(Text(red, 168), c.food168);
    }
    // The force's own funds just cover its upkeep while the ruler's fall short.
    red->SetFunds(215);
    EXPECT_EQ(red->GetParam(181), 0);
    EXPECT_EQ(Text(red, 160), "215");
    EXPECT_EQ(red->GetParam(179), 1);
    EXPECT_EQ(Text(red, 159), Short(315));
    // The corps alone: 100 funds against 155.
    EXPECT_EQ(corps->GetParam(181), 1);
    EXPECT_EQ(Text(corps, 160), Short(100));
}

TEST_F(ForceEconomyTest, HiddenForceHidesItsShortfalls) {
    red->SetInfoHidden(true);
    for (int code = 179; code <= 182; ++code) {
        EXPECT_EQ(red->GetParam(code), kParamHidden) << code;
        EXPECT_EQ(Text(red, code), Big5("＊")) << code;
    }
    EXPECT_EQ(Text(red, 168), "*******");
}

}  // namespace
