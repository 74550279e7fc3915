/*
 * Exercises a field unit's record through its setters and getters, its numbered parameter codes
 * and its two stored forms. The base fixture starts from a fresh world and links one unit to force
 * 2 and city 4; each test changes it from there. For the stored forms a unit is written to bytes,
 * the bytes are loaded into another record, and the result is read or written again. A derived
 * fixture adds a corps, a named ruler and a noble leader for codes whose text comes from those
 * links.
 */
#include "game/world/records/unit_data.h"

#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/shakui_data.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;
using records_test::MakeUnit;

// Provides unit 30 with a force and a home but with neither soldiers nor officers. Tests add those
// when they need them, so first reads often show the none values.
class UnitDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: the records fetched below sit in world tables shared by the tests.
        FreshWorld();
        force = GetForceData(2);
        force->SetIndex(2);
        force->SetLeader(MakePerson(1));
        city = GetCityData(4);
        city->SetIndex(4);
        // The garrison has an index of its own beside the city's, and GetNumber on the garrison is
        // expected to give 4.
        city->Garrison().SetIndex(4);
        unit = MakeUnit(30);
        unit->SetForce(force);
        unit->SetHome(city);
    }

    // A record with every saved field set to a distinct value.
    void FillEverySavedField() {
        // Several values need the full unsigned width of their stored field: 250 and 200 in one
        // byte, 39999 and 65535 in two. A clamp to the signed range would alter the bytes.
        unit->SetRawFlags(0x01FFF00A);
        unit->SetSoldiers(54321, kMaxUnitSoldiers);
        unit->SetReserveSoldiers(43210, kMaxUnitSoldiers);
        unit->SetOrderType(39, false);
        unit->SetOrderTargetId(0x00050004);
        unit->SetOrderSecondId(0x00030001);
        unit->SetOrderValue(250);
        unit->SetOrderAmount(65535);
        unit->SetTargetSquareIndex(39999);
        unit->SetSiteObject(&city->Garrison());
        // Far enough from the edges that the rectangle rebuilt on loading
        // keeps its centre.
        unit->SetCenterXY(251, 37);
        unit->SetState(kUnitRouted);
        unit->SetStateDays(12);
        unit->SetMorale(99);
        unit->SetDaysToArrival(40);
        unit->SetFormationIndex(27);
        unit->SetWaterFormationIndex(21);
        unit->SetFacing(7);
        unit->SetOrderDays(200);
    }

    CForceData* force = nullptr;
    CCityData* city = nullptr;
    CUnitData* unit = nullptr;
};

TEST_F(UnitDataTest, OrderTypesOutsideTheCommandsResetTheOrder) {
    // The order fields first get values other than their cleared ones, so that the reset below has
    // something to wipe.
    unit->SetOrderType(38, false);
    unit->SetOrderTargetId(0x00050004);
    unit->SetOrderSecondId(0x00050004);
    unit->SetOrderValue(3);
    unit->SetOrderAmount(9);
    unit->SetTargetSquareIndex(77);
    // Going from 38 to 40, another accepted type, keeps the target id: a change of command alone
    // does not drop the order's details.
    unit->SetOrderType(40, false);
    EXPECT_EQ(unit->GetOrderTargetId(), 0x00050004);
    // 71 is outside the commands. The type, both ids, the value and the square become -1, but the
    // amount becomes 0.
    unit->SetOrderType(71, false);
    EXPECT_EQ(unit->GetOrderType(), -1);
    EXPECT_EQ(unit->GetOrderTargetId(), -1);
    EXPECT_EQ(unit->GetOrderSecondId(), -1);
    EXPECT_EQ(unit->GetOrderValue(), -1);
    EXPECT_EQ(unit->GetOrderAmount(), 0);
    EXPECT_EQ(unit->GetTargetSquareIndex(), -1);
}

TEST_F(UnitDataTest, ActionWhenAttacked) {
    // 52 is the answer before anything is set, and Clear returns to it.
    EXPECT_EQ(unit->GetActionWhenAttacked(), 52);
    unit->SetAttackWhenAttacked(38);
    EXPECT_EQ(unit->GetActionWhenAttacked(), 38);
    unit->SetAttackWhenAttacked(40);  // not an action: unchanged
    EXPECT_EQ(unit->GetActionWhenAttacked(), 38);
    unit->SetAttackWhenAttacked(52);
    EXPECT_EQ(unit->GetActionWhenAttacked(), 52);
}

TEST_F(UnitDataTest, NumbersOfFieldUnitsAndGarrisons) {
    // Field units are numbered after the 250 cities and regional buildings, so unit 30 is 250 + 30
    // = 280. A garrison shares the number of its building, here 4.
    EXPECT_EQ(unit->GetNumber(), 280);
    EXPECT_EQ(city->Garrison().GetNumber(), 4);
    EXPECT_EQ(GetUnitByMapIndex(280), unit);
}

TEST_F(UnitDataTest, MoraleOfAUnitWithoutSoldiersIsNone) {
    std::string text;
    unit->SetMorale(50);
    // The morale of 50 is stored but hidden while there are no soldiers. Adding 10 soldiers below
    // brings it back without setting it again.
    EXPECT_EQ(unit->GetParam(5), -1);
    unit->GetParamText(text, 18);
    EXPECT_EQ(text, "---");
    unit->SetSoldiers(10, kMaxUnitSoldiers);
    EXPECT_EQ(unit->GetParam(5), 50);
}

TEST_F(UnitDataTest, ParameterValuesAndTexts) {
    std::string text;
    unit->SetSoldiers(1000, kMaxUnitSoldiers);
    unit->SetReserveSoldiers(200, kMaxUnitSoldiers);
    unit->SetFlags(CUnitData::kFlagEngageEnemies | CUnitData::kFlagActed, true);
    EXPECT_EQ(unit->GetParam(14), 1200);
    // Some codes count backwards, so a lower index gives a higher value: force 2 gives 50 - 2 =
    // 48, home city 4 gives 250 - 4 = 246 for code 26, and person 9 gives 800 - 9 = 791 for code
    // 7. Code 25 gives the city number as it is.
    EXPECT_EQ(unit->GetParam(6), 48);
    EXPECT_EQ(unit->GetParam(25), 4);
    EXPECT_EQ(unit->GetParam(26), 246);
    // These permissions read 1 when granted and 2 when refused, not 1 and 0.
    EXPECT_EQ(unit->GetParam(43), 1);
    EXPECT_EQ(unit->GetParam(44), 2);
    unit->GetParamText(text, 43);
    EXPECT_EQ(text, Big5("攻擊"));
    unit->GetParamText(text, 44);
    EXPECT_EQ(text, Big5("不許可"));
    unit->GetParamText(text, 70);
    EXPECT_EQ(text, Big5("完"));
    unit->GetParamText(text, 4);
    EXPECT_EQ(text, Big5("一般"));
    // The state text draws on more than the stored state: being under attack changes it without a
    // call to SetState.
    unit->SetUnderAttack(1);
    unit->GetParamText(text, 15);
    EXPECT_EQ(text, Big5("交戰"));
    EXPECT_EQ(unit->GetParam(7), -1);  // no leader
    unit->AddOfficer(MakePerson(9));
    EXPECT_EQ(unit->GetParam(7), 791);
    EXPECT_EQ(unit->GetSortCode(10), 58);
    ParamDesc desc;
    unit->GetParamDesc(47, desc);
    EXPECT_EQ(desc.label, 5211);
    EXPECT_EQ(desc.width, 16);
    EXPECT_EQ(unit->GetParamWidth(81), 0);
}

TEST_F(UnitDataTest, SaveRecordRoundTripsByteExact) {
    FillEverySavedField();
    // 42 is the length of the saved record in bytes. It is loaded into record 31, with 30 passed
    // as the number it was saved under, so values still held by record 30 cannot make the
    // comparison pass.
    const std::vector<uint8_t> bytes = records_test::SaveForm(*unit, 42);
    CUnitData& reloaded = *GetUnitData(31);
    records_test::LoadSaveForm(reloaded, bytes, 30);
    // Equal bytes would also result if saving and loading swapped two fields in the same way; the
    // offset test below rules that out. The getters check what loading looks up or rebuilds, such
    // as the garrison pointer.
    EXPECT_EQ(records_test::SaveForm(reloaded, 42), bytes);
    EXPECT_EQ(reloaded.GetSiteObject(), &city->Garrison());
    EXPECT_EQ(reloaded.CenterPoint(), CIntPoint(251, 37));
    EXPECT_EQ(reloaded.GetStateDays(), 12);
}

TEST_F(UnitDataTest, SaveRecordPutsEachFieldAtItsOffset) {
    FillEverySavedField();
    const std::vector<uint8_t> bytes = records_test::SaveForm(*unit, 42);
    // Each entry is an offset, a size in bytes and a value. The entries run from 0 to 41 without a
    // gap, so they account for the whole record. Site, home and force are pointers in memory and
    // are stored as indices.
    records_test::ExpectStoredFields(bytes, {
                                                {0, 4, 0x01FFF00A},   // flags
                                                {4, 4, 54321},        // soldiers
                                                {8, 4, 43210},        // reserve soldiers
                                                {12, 4, 0x00050004},  // order target
                                                {16, 4, 0x00030001},  // order second id
                                                {20, 2, 251},         // centre x in fifths
                                                {22, 2, 37},          // centre y in fifths
                                                {24, 2, 39999},       // target square
                                                {26, 2, 4},           // site object: city 4
                                                {28, 2, 65535},       // order amount
                                                {30, 1, kUnitRouted}, {31, 1, 12},  // state days
                                                {32, 1, 99},                        // morale
                                                {33, 1, 40},   // days to arrival
                                                {34, 1, 39},   // order type
                                                {35, 1, 250},  // order value
                                                {36, 1, 27},   // formation
                                                {37, 1, 4},    // home: city 4
                                                {38, 1, 2},    // force
                                                {39, 1, 7},    // facing
                                                {40, 1, 200},  // order days
                                                {41, 1, 21},   // water formation
                                            });
}

TEST_F(UnitDataTest, ReserveSoldiersAboveFiftyThousandSurviveASave) {
    // 60000 is the limit that loading applies to soldiers, as the clamping test shows, so a count
    // exactly on it must come back unreduced.
    unit->SetReserveSoldiers(60000, kMaxUnitSoldiers);
    unit->SetSoldiers(60000, kMaxUnitSoldiers);
    const std::vector<uint8_t> bytes = records_test::SaveForm(*unit, 42);
    CUnitData& reloaded = *GetUnitData(31);
    records_test::LoadSaveForm(reloaded, bytes, 30);
    EXPECT_EQ(reloaded.GetReserveSoldiers(), 60000);
    EXPECT_EQ(reloaded.GetSoldiers(), 60000);
}

TEST_F(UnitDataTest, StoredCountsAndPositionsAreClampedOnLoading) {
    // Patching the bytes of a valid record brings bad values to the loader without passing a
    // setter. Numbers are stored low byte first, so F4 01 reads as 500.
    std::vector<uint8_t> bytes = records_test::SaveForm(*unit, 42);
    bytes[4] = 0xFF;  // soldiers 0x0001FFFF
    bytes[5] = 0xFF;
    bytes[6] = 0x01;
    bytes[20] = 0xF4;  // x 500 = 5 x map width: off the map
    bytes[21] = 0x01;
    bytes[34] = 71;  // no such command
    bytes[36] = 28;  // no such formation
    CUnitData& reloaded = *GetUnitData(31);
    records_test::LoadSaveForm(reloaded, bytes, 30);
    // A count above the limit is cut to the limit (131071 becomes 60000), while a position,
    // command or formation out of range becomes -1 rather than the nearest valid value.
    EXPECT_EQ(reloaded.GetSoldiers(), 60000);
    EXPECT_EQ(reloaded.CenterPoint().x, -1);
    EXPECT_EQ(reloaded.GetOrderType(), -1);
    EXPECT_EQ(reloaded.GetFormationIndex(), -1);
}

TEST(UnitCompatibility, OlderDataVersions) {
    // The cut-off is inclusive: version 0x39030112 still raises 37 to 38, and the next version
    // leaves it alone.
    EXPECT_EQ(UpgradeStoredOrderType(37, 0x39030112), 38);
    EXPECT_EQ(UpgradeStoredOrderType(37, 0x39030113), 37);
    // The pairs sit at the edges of the shifted ranges: 12 stays, 13 and 22 rise by 2, 23 and 27
    // rise by 3, and 28 stays. Formations have their own, later cut-off, with 0x39030130 the last
    // version converted.
    const struct {
        int stored;
        int read;
    } formations[] = {{0, 0}, {12, 12}, {13, 15}, {22, 24}, {23, 26}, {27, 30}, {28, 28}};
    for (const auto& f : formations) {
        EXPECT_EQ(UpgradeStoredFormationIndex(f.stored, 0x39030130), f.read) << f.stored;
        EXPECT_EQ(UpgradeStoredFormationIndex(f.stored, 0x39030131), f.stored) << f.stored;
    }
}

TEST_F(UnitDataTest, OlderSavesRaiseOrderTypesAndFormations) {
    unit->SetOrderType(37, false);
    unit->SetFormationIndex(13);
    const std::vector<uint8_t> bytes = records_test::SaveForm(*unit, 42);
    // Lowered after saving, so the bytes hold 37 and 13 and the load alone sees an old version.
    // 0x39030100 lies below both cut-offs, so both conversions apply.
    GetGameState().dataVersion = 0x39030100;
    CUnitData& reloaded = *GetUnitData(31);
    records_test::LoadSaveForm(reloaded, bytes, 30);
    EXPECT_EQ(reloaded.GetOrderType(), 38);
    EXPECT_EQ(reloaded.GetFormationIndex(), 15);
}

TEST_F(UnitDataTest, ScenarioRecordRoundTripsByteExact) {
    unit->SetSoldiers(30000, kMaxUnitSoldiers);
    unit->SetReserveSoldiers(50000, kMaxUnitSoldiers);
    unit->SetOrderType(38, false);
    unit->SetOrderTargetId(0x00040002);
    unit->SetRawFlags(0x0000F008);
    unit->SetStateDays(4);
    unit->SetState(kUnitTrapped);
    unit->SetMorale(80);
    unit->SetFormationIndex(11);
    unit->SetCenterSquare(10, 20);
    // The first pass has the unit on square (10, 20). The second takes it off the map, to check
    // that having no position survives loading too.
    for (bool placed : {true, false}) {
        if (!placed) {
            unit->SetRect(CIntRect(0, 0, 0, 0));
            unit->SetCenterSquare(-1, -1);
        }
        const std::vector<uint8_t> bytes = fixtures::UnitScenarioRecord(*unit);
        ASSERT_EQ(bytes.size(), 40u);
        CUnitData& loaded = *GetUnitData(31);
        // Both passes load into record 31, so it is cleared to keep values of the first pass out
        // of the second.
        loaded.Clear();
        records_test::LoadScenarioForm(loaded, bytes, 30);
        EXPECT_EQ(fixtures::UnitScenarioRecord(loaded), bytes) << placed;
        EXPECT_EQ(loaded.GetHome(), city);
        EXPECT_EQ(loaded.GetForce(), force);
    }
}

TEST_F(UnitDataTest, ClearingLeavesAnUnusedUnit) {
    unit->SetSoldiers(5, kMaxUnitSoldiers);
    unit->SetFacing(1);
    unit->SetAttackWhenAttacked(38);
    unit->Clear();
    EXPECT_TRUE(unit->IsEmpty());
    EXPECT_FALSE(unit->IsValid());
    // The cleared facing is 4, not 0 or -1.
    EXPECT_EQ(unit->GetFacing(), 4);
    EXPECT_EQ(unit->GetActionWhenAttacked(), 52);
    EXPECT_EQ(unit->GetOrderTargetId(), -1);
    EXPECT_EQ(unit->GetForce(), nullptr);
    // Getters that go through the force must cope with its absence, answering null or 0.
    EXPECT_EQ(unit->GetTopForce(), nullptr);
    EXPECT_EQ(unit->IsPlayerForce(), 0);
    EXPECT_EQ(unit->GetStandingScore(), 0);
}

}  // namespace

namespace {

TEST_F(UnitDataTest, NamesOfUnitsHomesAndTargets) {
    std::string text;
    CPersonData* leader = MakePerson(9);
    leader->SetFamilyNameText(Big5("田").c_str());
    leader->SetGivenNameText(Big5("野").c_str());
    // The first officer added to a unit without a leader becomes its leader, and the unit's name
    // is built from that person's names plus 隊.
    unit->AddOfficer(leader);
    EXPECT_EQ(unit->NameText(), Big5("田野隊"));
    EXPECT_EQ(unit->GetParam(59), 770);
    unit->GetParamText(text, 71);
    // The escape sequences enclose the leader's name alone; 隊 stays outside them.
    EXPECT_EQ(text, "\x1b[1b" + Big5("田野") + "\x1b[b" + Big5("隊"));

    city->SetNameText(Big5("許昌").c_str());
    unit->GetParamText(text, 26);
    EXPECT_EQ(text, Big5("許昌"));
    unit->GetParamText(text, 53);
    EXPECT_EQ(text, "\x1b[4b" + Big5("許昌") + "\x1b[b");

    // A typed id holds the kind in its high half and the index in its low half, so city 4 is
    // 0x00050004. Code 72 reads this second id and gives -1 once it is unset.
    unit->SetOrderSecondId(MakeTypedId(kKindCity, 4));
    unit->GetParamText(text, 72);
    EXPECT_EQ(text, Big5("許昌"));
    EXPECT_EQ(unit->GetParam(72), CGameData::TypedIdSortKey(0x00050004));
    unit->SetOrderSecondId(-1);
    EXPECT_EQ(unit->GetParam(72), -1);

    // A garrison answers for its building.
    EXPECT_EQ(city->Garrison().GetParam(59), city->GetParam(118));
}

TEST_F(UnitDataTest, LeaderValues) {
    std::string text;
    // Without a leader this code gives -2 and an empty text, unlike code 7, which gives -1.
    EXPECT_EQ(unit->GetParam(38), -2);
    unit->GetParamText(text, 38);
    EXPECT_EQ(text, "");
    CPersonData* leader = MakePerson(9);
    leader->SetAbility(0, 88);
    leader->SetShakuiIndex(70);
    leader->Tactics().Set(20, true);
    unit->AddOfficer(leader);
    EXPECT_EQ(unit->GetParam(38), 88);
    // Rank 70 gives 77 - 70 = 7. Tactic 20 sets code 57 but not code 55.
    EXPECT_EQ(unit->GetParam(48), 7);
    EXPECT_EQ(unit->GetParam(55), 0);
    EXPECT_EQ(unit->GetParam(57), 1);
    leader->SetStatus(CPersonData::kStatusRuler);
    unit->GetParamText(text, 48);
    EXPECT_EQ(text, Big5("－－－－"));
}

}  // namespace

namespace {

TEST_F(UnitDataTest, SquareFollowsTheCentre) {
    unit->SetCenterSquare(3, 4);
    EXPECT_EQ(unit->GetSquare(), GetSquareAtXY(3, 4));
    unit->SetCenterXY(-1, -1);
    EXPECT_EQ(unit->GetSquare(), nullptr);
    // With y at 0, the column alone puts this centre off the map.
    unit->SetCenterSquare(100, 0);  // one past the map's right edge
    EXPECT_EQ(unit->GetSquare(), nullptr);
    city->SetCenterSquare(5, 6);
    EXPECT_EQ(city->GetSquare(), GetSquareAtXY(5, 6));
    // The garrison was given no centre here; it answers with the city's square.
    EXPECT_EQ(city->Garrison().GetSquare(), GetSquareAtXY(5, 6));
}

}  // namespace

namespace {

TEST_F(UnitDataTest, HomeCityOnlyWhenTheHomeIsACity) {
    EXPECT_EQ(unit->GetHomeCity(), city);
    CBuildingData* fort = GetBuildingData(3);
    fort->SetIndex(3);
    // A regional building is a valid home too, so GetHomeCity can be null although a home is set.
    unit->SetHome(fort);
    EXPECT_EQ(unit->GetHomeCity(), nullptr);
    unit->SetHome(nullptr);
    EXPECT_EQ(unit->GetHomeCity(), nullptr);
}

}  // namespace

namespace {

// The codes whose texts name a force, the action when attacked, the
// leader's noble rank and the travel days from the command menu's building.
class UnitNameParams : public UnitDataTest {
protected:
    // The base SetUp must run first, as it supplies force 2, its leader and the unit. The unit
    // then moves to corps 7 under force 2, so names come from the top force's ruler while code 31
    // still gives 7.
    void SetUp() override {
        UnitDataTest::SetUp();
        CPersonData* ruler = force->GetLeader();
        ruler->SetFamilyNameText(Big5("曹").c_str());
        ruler->SetGivenNameText(Big5("操").c_str());
        corps = GetForceData(7);
        corps->SetIndex(7);
        corps->SetLeader(MakePerson(3));
        corps->SetTopForce(force);
        unit->SetForce(corps);
        leader = MakePerson(9);
        records_test::LoadNobleRank(70, 0, 10);
        leader->SetShakuiIndex(70);
        unit->AddOfficer(leader);
    }

    records_test::MessageTable messages_{{CShakuiData::kNameMessage + 2 * 70, "亭侯"}};
    // Refers to messages_, so it is declared after it and destroyed before it.
    platform::ScopedService<IMessageTextSource> use_{messages_};
    CForceData* corps = nullptr;
    CPersonData* leader = nullptr;
};

struct ParamCase {
    int code;
    int value;
    const char* text;  // UTF-8
};

// Checks value and text for each code and goes on after a mismatch, so one run reports the codes
// that differ. Escape sequences are plain ASCII and pass through the Big5 conversion unchanged.
void ExpectParams(const CUnitData& unit, std::initializer_list<ParamCase> cases) {
    for (const ParamCase& c : cases) {
        std::string text;
        EXPECT_EQ(unit.GetParam(c.code), c.value) << "code " << c.code;
        unit.GetParamText(text, c.code);
        EXPECT_EQ(text, Big5(c.text)) << "code " << c.code;
    }
}

TEST_F(UnitNameParams, ForcesActionRankAndTravelDays) {
    // Travel days are measured from the command menu's building: the unit
    // stands 30 squares east of it.
    city->SetCenterSquare(10, 10);
    unit->SetCenterSquare(40, 10);
    SetMenuBuilding(city);
    const int days = TravelDays(city->CenterPoint(), unit->CenterPoint());
    // Code 50 also gives 0 when there is no menu building, so a distance of 0 days would prove
    // nothing.
    ASSERT_GT(days, 0);
    unit->SetAttackWhenAttacked(38);
    // Corps 7 gives 50 - 7 = 43, though the name shown is that of its top force. The temporary
    // string from std::to_string lives until this call ends, so its c_str() stays valid while the
    // cases are checked.
    ExpectParams(*unit, {
                            {6, 43, "曹操"},
                            {34, 43, "曹操"},
                            {52, 43, "\x1b[4b曹操\x1b[b"},
                            {31, 7, "曹操"},
                            {32, 2, "曹操"},
                            {46, 1, "攻擊"},
                            {48, 7, "亭侯"},
                            {50, days, std::to_string(days).c_str()},
                        });
    unit->SetAttackWhenAttacked(52);
    ExpectParams(*unit, {{46, 2, "撤退"}});
    // A ruler leading the unit shows a placeholder instead of a rank.
    leader->SetStatus(CPersonData::kStatusRuler);
    // The value stays 7: the ruler's status changes the text alone.
    ExpectParams(*unit, {{48, 7, "－－－－"}});
}

TEST_F(UnitNameParams, WithoutForceLeaderOrMenuBuilding) {
    unit->SetForce(nullptr);
    unit->RemoveOfficer(leader);
    SetMenuBuilding(nullptr);
    // The dashes differ by code: eight for names and rank, two for codes 31 and 32, and nothing
    // for the coloured code 52. Travel days have no none value and read 0.
    ExpectParams(*unit, {
                            {6, -1, "--------"},
                            {34, -1, "--------"},
                            {52, -1, ""},
                            {31, -1, "--"},
                            {32, -1, "--"},
                            {48, -1, "--------"},
                            {50, 0, "0"},
                        });
}

}  // namespace
