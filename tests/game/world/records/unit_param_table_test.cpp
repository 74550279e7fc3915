// Every parameter code of the field unit, its value and its text, over one
// unit that has everything a code can show and over one that has nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/param_code_table.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::CodeCase;
using records_test::Coloured;
using records_test::ExpectCodes;
using records_test::Number;

// The expected table derives numbers from these three: 77 - 70 = 7 for the rank, 28 - 5 = 23 for
// the land formation and 28 - 21 = 7 for the water formation. They also select the message ids, so
// a change moves the setup and the expectation together.
constexpr int kRankIndex = 70;
constexpr int kLandFormation = 5;
constexpr int kWaterFormation = 21;

// A corps unit of the realm of 曹操, led by 張遼 (a noble, leadership 88,
// tactic 20) with a second officer (tactic 19) and a captive, attacking a
// unit of 劉備 from its home city 許昌, which is the command menu's building.
class UnitParamTable : public ::testing::Test {
protected:
    // The world, the message table and the text service are members, so they are ready before this
    // body runs. Inside it, order matters: persons come before the forces they lead, and forces
    // before their units.
    UnitParamTable() : world_(60, 20) {
        records_test::LoadNobleRank(kRankIndex, 0, 10);
        // The two formations shown take their names from the messages.
        for (int f : {kLandFormation, kWaterFormation}) {
            // Writes the formation out in scenario form and loads it straight back under its own
            // number, so that it passes through Load with a record that fits it.
            CJinkeiData* formation = GetJinkeiData(f);
            records_test::LoadRecord(*formation, &CJinkeiData::Load,
                                     fixtures::JinkeiScenarioRecord(*formation), f);
        }
        CPersonData* ruler = Named(world_.AddPerson(1, kStatusRuler), "曹", "操");
        realm_ = world_.AddForce(2, ruler);
        // The unit will belong to this corps and not to the realm itself, which keeps similar
        // codes apart: 31 gives 7 and 32 gives 2, while both texts name the realm's ruler.
        corps_ = world_.AddForce(7, world_.AddPerson(3, kStatusOfficer));
        corps_->SetTopForce(realm_);
        CForceData* enemy =
            world_.AddForce(4, Named(world_.AddPerson(5, kStatusRuler), "劉", "備"));
        enemyUnit_ = world_.AddUnit(40, enemy, world_.AddPerson(6, kStatusOfficer), 800, 12, 10);
        city_ = static_cast<CCityData*>(world_.AddBuilding(4, realm_, 0, 5, 10, 1000));
        city_->SetCity(city_);
        city_->SetNameText(Big5("許昌").c_str());

        leader_ = Named(world_.AddPerson(9, kStatusOfficer, 88), "張", "遼");
        leader_->SetShakuiIndex(kRankIndex);
        leader_->Tactics().Set(20, true);
        unit_ = world_.AddUnit(30, corps_, leader_, 1000, 10, 10);
        CPersonData* second = world_.AddPerson(11, kStatusOfficer);
        // The leader has tactic 20 and this officer tactic 19. Codes 55 and 57 are both marked,
        // which shows that tactics are looked for among the officers and not in the leader alone.
        second->Tactics().Set(19, true);
        unit_->AddOfficer(second);
        // Counted apart from the officers: codes 8 and 29 give 2 officers, codes 9 and 30 give 1
        // captive.
        unit_->AddCaptive(world_.AddPerson(12, kStatusCaptive));
        unit_->SetHome(city_);
        unit_->SetReserveSoldiers(200, kMaxUnitSoldiers);
        unit_->SetMorale(60);
        unit_->SetStateDays(3);
        // Set before the order's details, because a type outside the commands would wipe them.
        unit_->SetOrderType(CUnitData::kCommandAttack, true);
        unit_->SetOrderTargetId(enemyUnit_->GetTypedId());
        // Both ids name the same enemy, so codes 23, 24 and 72 share one sort key. Their texts are
        // built differently: 23 and 24 show the order target text, 72 the enemy unit's own name.
        unit_->SetOrderSecondId(enemyUnit_->GetTypedId());
        unit_->SetOrderAmount(123);
        unit_->SetOrderDays(4);
        unit_->SetFormationIndex(kLandFormation);
        unit_->SetWaterFormationIndex(kWaterFormation);
        unit_->SetAttackWhenAttacked(CUnitData::kCommandAttack);
        // Some flags are raised and others left clear, so that both forms appear in the table:
        // code 43 gives 1, codes 44 and 45 give 2, and code 70 shows the done mark.
        unit_->SetFlags(CUnitData::kFlagEngageEnemies | CUnitData::kFlagActed |
                            CUnitData::kFlagAttackAnnounced | CUnitData::kFlagNoEnemyInSight,
                        true);
        // The menu building is global state, and code 50 counts travel days from it.
        SetMenuBuilding(city_);
    }
    // Cleared before the members are destroyed, as the global would otherwise go on pointing at a
    // city of a world that is being taken down.
    ~UnitParamTable() override { SetMenuBuilding(nullptr); }

    // Returns the person it was given, so naming can be nested inside the calls that add persons
    // and forces.
    static CPersonData* Named(CPersonData* person, const char* family, const char* given) {
        person->SetFamilyNameText(Big5(family).c_str());
        person->SetGivenNameText(Big5(given).c_str());
        return person;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    fixtures::SmallWorld world_;
    // Rank names lie two messages apart and formation names three, which puts rank 70 at offset
    // 140, formation 5 at 15 and formation 21 at 63.
    records_test::MessageTable messages_{{CShakuiData::kNameMessage + 2 * kRankIndex, "亭侯"},
                                         {CJinkeiData::kNameMessage + 3 * kLandFormation, "魚鱗"},
                                         {CJinkeiData::kNameMessage + 3 * kWaterFormation, "水陣"}};
    // Must stay below messages_, which it refers to: members are destroyed in reverse order, so
    // the service goes first.
    platform::ScopedService<IMessageTextSource> use_{messages_};
    CForceData* realm_ = nullptr;
    CForceData* corps_ = nullptr;
    CCityData* city_ = nullptr;
    CPersonData* leader_ = nullptr;
    CUnitData* unit_ = nullptr;
    CUnitData* enemyUnit_ = nullptr;
};

TEST_F(UnitParamTable, EveryCodeOfAUnitWithEverythingToShow) {
    // Figures that depend on position, terrain, strength or formation are asked from the records
    // themselves, so this checks which figure a code shows, not how it is computed. Numbers fixed
    // by the setup are written out.
    const CUnitData& u = *unit_;
    const std::string realmName = Big5("曹操");
    const std::string leaderName = Big5("張遼");
    const std::string unitName = Big5("張遼隊");
    const std::string cityName = Big5("許昌");
    const std::string marked = MarkText(1);
    const std::string attack = GetCommandName(CUnitData::kCommandAttack);
    const std::string refused = Big5("不許可");
    CIntPoint destination;
    u.GetOrderDestination(destination);
    std::string targetText;
    u.AppendOrderTargetText(targetText);
    int bestValue = 0;
    // The figure comes back through the first argument, so bestValue means something only once an
    // officer has been found.
    ASSERT_NE(u.GetBestOfficerA(&bestValue, 2, 1), nullptr);
    const int terrainClass = u.GetSquare()->GetTerrainClass();
    const CJinkeiData* land = GetJinkeiData(kLandFormation);
    const CJinkeiData* water = GetJinkeiData(kWaterFormation);
    const int travel = TravelDays(city_->CenterPoint(), u.CenterPoint());
    ASSERT_GT(travel, 0);
    const int targetKey = CGameData::TypedIdSortKey(enemyUnit_->GetTypedId());
    std::string colouredName;
    u.AppendColouredNameText(colouredName);
    const int order = leader_->GetRankOrderValue();

    // Many values count backwards from a fixed number: 50 - 7 = 43 for the corps, 250 - 4 = 246
    // for the home, 800 - 9 = 791 for the leader and 800 - 30 = 770 for the unit. Code 0 has 3 in
    // its high half and -1 - 30 = -31, masked to 0xFFE1, in its low half, which makes 0x3FFE1.
    // Codes 81 and -1 lie outside the range in use and give 0 with no text.
    ExpectCodes(u, {
                       {0, (3 << 16) | ((-1 - 30) & 0xFFFF), unitName},
                       {1, realm_->GetParam(2), realmName},
                       {2, 1000, "1000"},
                       {3, 200, "200"},
                       {4, 9 - u.GetDisplayState(), u.StateText()},
                       {5, 60, "60"},
                       {6, 43, realmName},
                       {7, 791, leaderName},
                       {8, 2, "2"},
                       {9, 1, "1"},
                       {10, 30, unitName},
                       {11, 770, unitName},
                       {12, 1000, "1000"},
                       {13, 200, "200"},
                       {14, 1200, "1200"},
                       {15, 9 - u.GetDisplayState(), u.StateText()},
                       {16, 3, "3"},
                       {17, 0, "0"},
                       {18, 60, "60"},
                       {19, CUnitData::kCommandAttack, attack},
                       {20, 71 - CUnitData::kCommandAttack, attack},
                       {21, destination.x, Number(destination.x)},
                       {22, destination.y, Number(destination.y)},
                       {23, targetKey, targetText},
                       {24, targetKey, targetText},
                       {25, 4, cityName},
                       {26, 246, cityName},
                       {27, 0, ""},
                       {28, 8 - terrainClass, TerrainClassName(terrainClass)},
                       {29, 2, "2"},
                       {30, 1, "1"},
                       {31, 7, realmName},
                       {32, 2, realmName},
                       {33, realm_->GetParam(2), realmName},
                       {34, 43, realmName},
                       {35, 9, leaderName},
                       {36, 791, leaderName},
                       {37, u.GetStrength(1), Number(u.GetStrength(1))},
                       {38, 88, "88"},
                       {39, bestValue, Number(bestValue)},
                       {40, 0, ""},
                       {41, 28 - kWaterFormation, Big5("水陣")},
                       {42, 28 - kLandFormation, Big5("魚鱗")},
                       {43, 1, Big5("攻擊")},
                       {44, 2, refused},
                       {45, 2, refused},
                       {46, 1, attack},
                       {47, 0, ""},
                       {48, 77 - kRankIndex, Big5("亭侯")},
                       {49, order, Number(order)},
                       {50, travel, Number(travel)},
                       {51, realm_->GetParam(2), Coloured("[4b", realmName)},
                       {52, 43, Coloured("[4b", realmName)},
                       {53, 246, Coloured("[4b", cityName)},
                       {54, 791, Coloured("[1b", leaderName)},
                       {55, 1, marked},
                       {56, 0, ""},
                       {57, 1, marked},
                       {58, -1, unitName},
                       {59, 770, colouredName},
                       {60, u.GetFormationValueA(land), Number(u.GetFormationValueA(land))},
                       {61, u.GetFormationValueB(land), Number(u.GetFormationValueB(land))},
                       {62, u.GetFormationValueC(land), Number(u.GetFormationValueC(land))},
                       {63, u.GetFormationValueD(land), Number(u.GetFormationValueD(land))},
                       {64, u.GetFormationValueE(land), Number(u.GetFormationValueE(land))},
                       {65, u.GetFormationValueA(water), Number(u.GetFormationValueA(water))},
                       {66, u.GetFormationValueB(water), Number(u.GetFormationValueB(water))},
                       {67, u.GetFormationValueC(water), Number(u.GetFormationValueC(water))},
                       {68, u.GetFormationValueD(water), Number(u.GetFormationValueD(water))},
                       {69, u.GetFormationValueE(water), Number(u.GetFormationValueE(water))},
                       {70, 1, DoneMarkText(1)},
                       {71, 770, colouredName},
                       {72, targetKey, enemyUnit_->NameText()},
                       {73, 0, ""},
                       {74, 0, ""},
                       {75, 1, marked},
                       {76, 1, marked},
                       {77, 0, ""},
                       {78, 1, marked},
                       {79, 4, "4"},
                       {80, 123, "123"},
                       {81, 0, ""},
                       {-1, 0, ""},
                   });
}

TEST_F(UnitParamTable, EveryCodeWithANoneOfAUnitWithoutForceLeaderHomeOrSoldiers) {
    CUnitData* bare = world_.AddUnit(31, nullptr, nullptr, 0, 20, 10);
    // With the deployed flag off, code 28 is expected to show no terrain: -1 and an empty text.
    bare->SetFlags(CUnitData::kFlagDeployed, false);
    bare->SetWaterFormationIndex(-1);
    // The fixture made the home city the menu building; without one, code 50 reads 0.
    SetMenuBuilding(nullptr);
    // There are two none values. Codes 1, 33, 38, 39 and 51 give -2 with an empty text. The others
    // listed give -1, apart from 49 and 50, which stay plain numbers and read 0. A text of -1 is
    // either empty or a run of dashes whose length belongs to the code, from two for 31 to ten for
    // 26.
    ExpectCodes(
        *bare,
        {
            {1, -2, ""},      {5, -1, "---"},       {6, -1, "--------"},    {7, -1, "--------"},
            {18, -1, "---"},  {25, -1, "---"},      {26, -1, "----------"}, {28, -1, ""},
            {31, -1, "--"},   {32, -1, "--"},       {33, -2, ""},           {34, -1, "--------"},
            {35, -1, "---"},  {36, -1, "--------"}, {38, -2, ""},           {39, -2, ""},
            {41, -1, "----"}, {48, -1, "--------"}, {49, 0, "0"},           {50, 0, "0"},
            {51, -2, ""},     {52, -1, ""},         {53, -1, ""},           {54, -1, ""},
            {58, -1, ""},     {72, -1, ""},
        });
}

}  // namespace
