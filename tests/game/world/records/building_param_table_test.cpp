// Every parameter code of the regional building, its value and its text:
// over a fort of the player's realm that has everything a code can show,
// over a city for the codes a city answers for itself, and over a vacant,
// unowned site and a site of another realm for the codes that then answer
// none or hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/param_code_table.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::CodeCase;
using records_test::Coloured;
using records_test::ExpectCodes;
using records_test::MakePerson;
using records_test::Number;

using fixtures::kFortType;
// Code 18 answers the area as it is and code 19 counts it down from 15, so area 3 must give 3 and
// 12.
constexpr int kArea = 3;
// Codes 134 and 135 are checked against what CParamWord reads from this same value, so the test
// states no split of its own.
constexpr uint32_t kParamWordValue = 0x00050123;

// The number text of a value: the digits, or dashes of the column width for
// none.
std::string NumberText(const CChiikiBuildingData& building, int code, int v) {
    // A negative value stands for none and takes one dash per column: code 31, seven columns wide,
    // becomes seven dashes. A value of 0 is still printed as a digit.
    return v >= 0 ? Number(v) : std::string(static_cast<size_t>(building.GetParamWidth(code)), '-');
}

// Zero shows as an empty text and not as a second kind of mark; a value other than zero shows the
// same mark whatever its size.
std::string Mark(int v) {
    return v != 0 ? std::string(MarkText(1)) : std::string();
}

// Fort 白馬 (number 60) of the corps of 夏侯惇 in the realm of 曹操, the
// player's, in city 許昌 of area 荊北. Its garrison of 300 (and 100 in
// reserve) is led by 張遼 with a second officer, holds a captive and a free
// person, attacks a unit of 李 and knows tactics 7 and 12.
class BuildingParamTable : public ::testing::Test {
protected:
    // The records sit in tables that outlive a test, so the world is made fresh before anything is
    // filled in. The message table is already in place by then, because members are built before
    // the constructor's body runs.
    BuildingParamTable() {
        records_test::FreshWorld();
        for (int i = 0; i < kHeihouCount; ++i) {
            // Each tactic record gets its own number as its first word and zeros elsewhere. Its
            // name comes from the message table, which is why only tactics 7 and 9 need a text
            // there.
            records_test::LoadRecord(*GetHeihouData(i), &CHeihouData::Load,
                                     records_test::Words({static_cast<uint16_t>(i), 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                         {0, 0, 0, 0}),
                                     i);
        }
        records_test::LoadRecord(*GetAreaData(kArea), &CAreaData::LoadScenario,
                                 records_test::Words({0, 0, 0}), kArea);
        realm_ = GetForceData(2);
        realm_->SetIndex(2);
        realm_->SetLeader(Named(MakePerson(1), "曹", "操"));
        GetPersonData(1)->SetStatus(CPersonData::kStatusRuler);
        corps_ = GetForceData(7);
        corps_->SetIndex(7);
        corps_->SetLeader(Named(MakePerson(3), "夏侯", "惇"));
        // The corps is a force of its own below the realm, so the fort answers with two forces:
        // code 22 gives the corps, 7, and code 23 the realm above it, 2.
        corps_->SetTopForce(realm_);
        corps_->SetFunds(1234);
        corps_->SetFood(5678);
        // The garrison's strength, orders and formation values are shown only for a player's
        // realm. Without this line those codes would answer -3 and asterisks, as they do for
        // another realm's site.
        GetGameState().PushPlayerForce(realm_);

        city_ = GetCityData(4);
        city_->SetIndex(4);
        city_->Garrison().SetIndex(4);
        city_->SetCity(city_);
        city_->SetGarrisonForce(realm_);
        city_->SetNameText(Big5("許昌").c_str());
        city_->SetAreaIndex(kArea);
        city_->SetCenterSquare(10, 10);

        fort_ = GetBuildingData(10);
        fort_->SetIndex(10);
        fort_->Garrison().SetIndex(10);
        fort_->SetCity(city_);
        fort_->SetBuildingType(kFortType);
        // A durability above 0 keeps the fort from being vacant. A vacant site answers with its
        // city's force, which here is the realm and not the corps.
        fort_->SetDurability(5);
        fort_->SetGarrisonForce(corps_);
        fort_->SetNameText(Big5("白馬").c_str());
        fort_->SetCenterSquare(90, 10);
        fort_->SetGarrisonSoldiers(300, 0);
        fort_->SetGarrisonReserveSoldiers(100, 0);
        fort_->Garrison().SetMorale(70);
        fort_->Garrison().SetUnderAttack(1);
        fort_->Tactics().Set(7, true);
        fort_->Tactics().Set(12, true);
        fort_->SetParamWord(kParamWordValue);
        CPersonData* leader = Named(MakePerson(9), "張", "遼");
        // Ability 0 is what code 41 shows for the leader; ability 2 is the one compared when code
        // 42 looks for the best officer.
        leader->SetAbility(0, 88);
        leader->SetAbility(2, 66);
        fort_->Garrison().AddOfficer(leader);
        // A second officer makes the officer count of codes 8 and 34 differ from the captives of 9
        // and 35 and the free person of 36, which are 1 each.
        fort_->Garrison().AddOfficer(MakePerson(10, false));
        CPersonData* captive = MakePerson(12, false);
        captive->SetStatus(CPersonData::kStatusCaptive);
        fort_->Garrison().AddCaptive(captive);
        CPersonData* free = MakePerson(13, false);
        free->SetStatus(CPersonData::kStatusFree);
        fort_->Garrison().AddFreePerson(free);

        target_ = records_test::MakeUnit(30);
        target_->AddOfficer(Named(MakePerson(11), "李", ""));
        fort_->Garrison().SetOrderType(CUnitData::kCommandAttack, false);
        // Codes 48 and 129 read different ids of the order. Both are pointed at the same unit, so
        // both must give its sort key, though 129 has a text of its own form, 李隊.
        fort_->Garrison().SetOrderTargetId(target_->GetTypedId());
        fort_->Garrison().SetOrderSecondId(target_->GetTypedId());
        // Travel days are counted from the picked building, so codes 115 and 119 need one; with
        // none picked, code 115 answers 0.
        SetMenuBuilding(city_);
    }
    // The picked building is kept outside the fixture, so it is cleared here or the next test
    // would start with this city picked.
    ~BuildingParamTable() override { SetMenuBuilding(nullptr); }

    // Texts are written in UTF-8 here and turned into Big5, the form the records hold. The person
    // is handed back so that naming fits inside the call that appoints a leader or officer.
    static CPersonData* Named(CPersonData* person, const char* family, const char* given) {
        person->SetFamilyNameText(Big5(family).c_str());
        person->SetGivenNameText(Big5(given).c_str());
        return person;
    }

    // An area takes two message numbers and a tactic three, so area 3 has its name at offset 6,
    // tactic 7 at 21 and tactic 9 at 27 from their bases.
    records_test::MessageTable messages_{
        {CAreaData::kNameMessage + 2 * kArea, "荊北"},
        {CHeihouData::kNameMessage + 3 * 7, "奇襲"},
        {CHeihouData::kNameMessage + 3 * 9, "落石"},
    };
    // Declared after the table it refers to, so it is destroyed first and the service never points
    // at a table that is gone.
    platform::ScopedService<IMessageTextSource> use_{messages_};
    CForceData* realm_ = nullptr;
    CForceData* corps_ = nullptr;
    CCityData* city_ = nullptr;
    CBuildingData* fort_ = nullptr;
    CUnitData* target_ = nullptr;
};

// Values that depend on game formulas are fetched from the building's own getters and not written
// as numbers. The test thus pins which getter a code answers with and how its text is formed,
// while a change to a formula leaves it passing.
TEST_F(BuildingParamTable, EveryCodeOfAFortWithEverythingToShow) {
    const CBuildingData& b = *fort_;
    const std::string name = Big5("白馬");
    const std::string withType = b.NameWithTypeText();
    const std::string cityName = Big5("許昌");
    const std::string ruler = Big5("曹操");
    const std::string corpsLeader = Big5("夏侯惇");
    const std::string leader = Big5("張遼");
    const std::string area = Big5("荊北");
    std::string typeName;
    b.GetTypeNameText(typeName);
    std::string state = b.Garrison().StateText();
    // States are ordered backwards: codes 4 and 44 answer 9 less the display state.
    const int shownState = 9 - b.Garrison().GetDisplayState();
    int first = 0;
    int second = 0;
    b.GetScenarioPair(first, second);
    int best = 0;
    // With no best officer code 42 would answer none, and comparing it with the untouched 0 in
    // best would only confuse, so the test stops here.
    ASSERT_NE(b.GetBestOfficer(&best, 2, 1), nullptr);
    std::string orderTarget;
    b.Garrison().AppendOrderTargetText(orderTarget);
    const int targetKey = CGameData::TypedIdSortKey(target_->GetTypedId());
    const int travel = TravelDays(city_->CenterPoint(), b.CenterPoint());
    // The centres lie 80 squares apart, which is 400 fifths and over 13 days at 30 a day. More
    // than 10 days makes code 119 round up past its first step, to 20.
    ASSERT_GT(travel, 10);
    const int strength = b.GetStrength(1);
    const int formationA = b.GetFormationValueA();
    const int formationD = b.GetFormationValueD();
    const CParamWord word(kParamWordValue);
    std::string nearby;
    b.NearbyBuildingNamesText(nearby);
    const int maxDurability = b.GetMaxDurability();
    const CFixedBuildingData* type = b.GetFixedBuildingType();
    // The table below reads a value through this pointer while it is being built, so a missing
    // type has to end the test before that.
    ASSERT_NE(type, nullptr);

    // Each entry is a code, its value and its text. Many values are counted down from a fixed
    // number: person 9 gives 800 - 9 = 791, corps 7 gives 50 - 7 = 43, the fort's number 60 gives
    // 250 - 60 = 190 and city 4 gives 50 - 4 = 46. Code 0 joins two parts, city 4 in the high half
    // and 0xFFFF less record 10 in the low half. Codes such as 31 and 50 belong to cities and give
    // a fort's dashes.
    std::vector<CodeCase> cases = {
        {0, (4 << 16) | (0xFFFF - 10), withType},
        {1, (1 << 12) | 799, ruler},
        {2, 300, "300"},
        {3, 100, "100"},
        {4, shownState, state},
        {5, 70, "70"},
        {6, 43, corpsLeader},
        {7, 791, leader},
        {8, 2, "2"},
        {9, 1, "1"},
        {10, 60, name},
        {11, 4, typeName},
        {12, 7, typeName},
        {13, 190, name},
        {14, -1, ""},
        {15, 190, withType},
        {16, 0, ""},
        {17, 0, ""},
        {18, kArea, area},
        {19, 15 - kArea, area},
        {20, first, NumberText(b, 20, first)},
        {21, second, NumberText(b, 21, second)},
        {22, 7, corpsLeader},
        {23, 2, ruler},
        {24, (1 << 12) | 799, ruler},
        {25, 43, corpsLeader},
        {26, 4, cityName},
        {27, 46, cityName},
        {28, b.GetTotalSoldiers(), Number(b.GetTotalSoldiers())},
        {29, 300, "300"},
        {30, 100, "100"},
        {31, -1, "-------"},
        {32, -1, "-------"},
        {33, -1, "-------"},
        {34, 2, "2"},
        {35, 1, "1"},
        {36, 1, "1"},
        {37, 3, corpsLeader},
        {38, 9, leader},
        {39, 797, corpsLeader},
        {40, 791, leader},
        {41, 88, "88"},
        {42, best, Number(best)},
        {43, strength, Number(strength)},
        {44, shownState, state},
        {45, 70, "70"},
        {46, 0, ""},
        {47, 71 - CUnitData::kCommandAttack, GetCommandName(CUnitData::kCommandAttack)},
        {48, targetKey, orderTarget},
        {49, 71 - b.Garrison().GetActionWhenAttacked(),
         GetCommandName(b.Garrison().GetActionWhenAttacked())},
        {50, -1, "----"},
        {51, -1, "----"},
        {52, -1, "----"},
        {53, -1, "----"},
        {54, -1, "----"},
        {55, 5, "5"},
        {56, maxDurability, Number(maxDurability)},
        {98, 41 - 7, Big5("奇襲")},
        {99, 0, ""},
        {100, 190, name},
        {101, 0, ""},
        {102, formationA, Number(formationA)},
        {103, formationD, Number(formationD)},
        {104, b.GetIncome(90), NumberText(b, 104, b.GetIncome(90))},
        {105, b.GetHarvest(360), NumberText(b, 105, b.GetHarvest(360))},
        {106, 1234, "1234"},
        {107, 5678, "5678"},
        {108, 190,
         Coloured("[4b", name) + FixedTextOf(FixedTextId::kOpenBracket) +
             Coloured("[4b", cityName) + FixedTextOf(FixedTextId::kCloseBracket)},
        {109, 190, Coloured("[4b", withType)},
        {110, (1 << 12) | 799, Coloured("[4b", ruler)},
        {111, 43, Coloured("[4b", corpsLeader)},
        {112, 797, Coloured("[1b", corpsLeader)},
        {113, 791, Coloured("[1b", leader)},
        {114, 15 - kArea, Coloured("[4b", area)},
        {115, travel, Number(travel)},
        {116, -1, b.BuildingClassName()},
        {117, 190, Coloured("[4b", name)},
        {118, 190, Coloured("[4b", withType)},
        {119, (travel + 9) / 10 * 10, Number((travel + 9) / 10 * 10)},
        {120, -1, "------"},
        // The player's own realm: no relation band.
        {121, -1, Big5("－－")},
        {122, 0, ""},
        {123, 0, ""},
        {124, -2, ""},
        {125, 10, "10"},
        {126, b.CountNearbyBuildings(), nearby},
        {127, b.IsOnTopForceFrontier() ? 1 : 0, Mark(b.IsOnTopForceFrontier() ? 1 : 0)},
        {128, 0, ""},
        {129, targetKey, Big5("李隊")},
        {130, b.IsEngagedActive(), Mark(b.IsEngagedActive())},
        {131, 1, MarkText(1)},
        {132, 41 - 9, Big5("落石")},
        {133, type->GetValueD(), Number(type->GetValueD())},
        {134, word.GetCode(), Number(word.GetCode())},
        {135, word.GetLowValue(), Number(word.GetLowValue())},
        {136, 0, ""},
        {-1, 0, ""},
    };
    // Tactics 0 to 40 fill codes 57 to 97, the gap left between 56 and 98 above. Tactic 7 is code
    // 64 and tactic 12 is code 69; the others must answer 0 with an empty text.
    for (int tactic = 0; tactic <= 40; ++tactic) {
        const bool known = tactic == 7 || tactic == 12;
        cases.push_back({57 + tactic, known ? 1 : 0, Mark(known ? 1 : 0)});
    }
    ExpectCodes(b, cases);
}

TEST_F(BuildingParamTable, ACityAnswersItsOwnCodes) {
    CCityData& c = *city_;
    c.SetRawCityFlags(0);
    // A permanent station gives 1 for code 16 and 2 for code 17, and both show the name of station
    // 2.
    c.SetCityFlags(CCityData::kFlagTradePermanent, true);
    std::string neighbours;
    c.NeighbourCitiesText(neighbours);
    std::string attached;
    c.AttachedBuildingsText(attached);
    // Runs the value through NumberText, so a city value that happens to be negative is expected
    // as dashes and not as a signed number.
    auto number = [&](int code, int v) { return CodeCase{code, v, NumberText(c, code, v)}; };
    ExpectCodes(c, {
                       {16, 1, StationName(2)},
                       {17, 2, StationName(2)},
                       number(31, c.GetPopulation()),
                       number(32, c.GetCivilPopulation()),
                       number(33, c.GetConscriptable()),
                       number(50, c.GetPublicOrder()),
                       number(51, c.GetCommerce()),
                       number(52, c.GetMaxCommerce()),
                       number(53, c.GetFarming()),
                       number(54, c.GetMaxFarming()),
                       {99, c.CountNeighbourCities(), neighbours},
                       number(104, c.GetIncome(90)),
                       number(105, c.GetHarvest(360)),
                       number(120, c.GetConscriptGrowth(-1)),
                       {122, c.IsKeyPersonCity() != 0 ? 1 : 0, Mark(c.IsKeyPersonCity())},
                       {123, c.HasFrontierBuilding() != 0 ? 1 : 0, Mark(c.HasFrontierBuilding())},
                       {128, c.CountAttachedBuildings(), attached},
                   });
    // The trade station only present.
    c.SetRawCityFlags(0);
    // Code 16 now answers 0, the same value as for a fort without a station; only its text, the
    // name of station 1, tells the two apart. Code 17 separates them by value as well, with 1
    // against 0.
    c.SetCityFlags(CCityData::kFlagTradePresent, true);
    ExpectCodes(c, {{16, 0, StationName(1)}, {17, 1, StationName(1)}});
}

// Record 11 gets nothing but its index, so it has no type, city, force or officer. Three kinds of
// empty answer appear: -1 with dashes as wide as the column, -1 with no text, and -2 with no text
// for the ruler codes 1, 24 and 110.
TEST_F(BuildingParamTable, CodesOfAVacantUnownedSiteWithoutLeader) {
    CBuildingData* site = GetBuildingData(11);
    site->SetIndex(11);
    site->Garrison().SetIndex(11);
    // The state codes 4 and 44 answer -1 for a vacant site but still show the garrison's own state
    // text, so that text is taken from the garrison.
    const std::string state = site->Garrison().StateText();
    ExpectCodes(*site, {
                           {1, -2, ""},
                           {2, -1, "------"},
                           {3, -1, "------"},
                           {4, -1, state},
                           {5, -1, "---"},
                           {6, -1, "--------"},
                           {7, -1, "--------"},
                           {8, -1, "---"},
                           {9, -1, "---"},
                           {22, -1, "--"},
                           {23, -1, "--"},
                           {24, -2, ""},
                           {25, -1, "--------"},
                           {26, -1, ""},
                           {27, -1, ""},
                           {29, -1, "------"},
                           {30, -1, "------"},
                           {34, -1, "---"},
                           {35, -1, "---"},
                           {37, -1, "---"},
                           {38, -1, "---"},
                           {39, -1, "--------"},
                           {40, -1, "--------"},
                           {41, -1, "---"},
                           {42, -1, "---"},
                           {44, -1, state},
                           {45, -1, "---"},
                           {55, -1, "----"},
                           {56, -1, "----"},
                           {98, -1, "----"},
                           {106, -1, "-------"},
                           {107, -1, "-------"},
                           {110, -2, ""},
                           {113, -1, ""},
                           {121, -1, Big5("－－")},
                           {129, -1, ""},
                           {132, -1, ""},
                       });
}

// Hidden is its own answer, -3 with asterisks, apart from the -1 of a value that does not exist.
// The orders use full-width asterisks, the numbers plain ones.
TEST_F(BuildingParamTable, AnotherRealmsSiteHidesItsGarrison) {
    CForceData* other = GetForceData(5);
    other->SetIndex(5);
    other->SetLeader(MakePerson(20));
    GetPersonData(20)->SetStatus(CPersonData::kStatusRuler);
    // Only the garrison's force changes. The officers, the attack order and its target remain, so
    // there is something to hide, and the city still belongs to the player.
    fort_->SetGarrisonForce(other);
    ExpectCodes(*fort_, {
                            {43, -3, "***"},
                            {47, -3, Big5("＊＊")},
                            {48, -3, Big5("＊＊＊＊＊")},
                            {49, -3, Big5("＊＊")},
                            {102, -3, "******"},
                            {103, -3, "******"},
                        });
}

}  // namespace
