/*
 * Checks the numbers and texts a person shows for a parameter code. GetParam gives the value,
 * often a sort key, GetParamText the text for the same code, and GetParamDesc the label, width and
 * alignment of its column. What comes out depends on the person's status, on whether his force is
 * the player's, and on scenario settings that hide information. These live in global state, so
 * SetUp rebuilds the world and clears the scenario before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;
using records_test::MakeUnit;

// The player's force 0 and a computer force 1, each with its ruler in a
// field unit, and an officer of the computer force in a second unit.
class PersonParamsTest : public ::testing::Test {
protected:
    // The fixed day in year 200 is what ages and years of service are counted from. Pushing force
    // 0 as a player force makes force 1 a foreign one, whose secrets may be hidden.
    void SetUp() override {
        FreshWorld();
        GetScenarioInfo().Clear();
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
        playerRuler = MakeRuler(0, 10, 0);
        otherRuler = MakeRuler(1, 20, 1);
        officer = MakePerson(21, false);
        officerUnit = MakeUnit(2);
        officerUnit->SetForce(GetForceData(1));
        officerUnit->AddOfficer(officer);
        GetGameState().PushPlayerForce(GetForceData(0));
    }

    // Ties a ruler to his force from both sides: his status and the force's leader entry, then a
    // unit of that force with him as officer.
    static CPersonData* MakeRuler(int force, int number, int unitIndex) {
        CForceData* f = GetForceData(force);
        f->SetIndex(force);
        CPersonData* ruler = MakePerson(number);
        ruler->SetStatus(CPersonData::kStatusRuler);
        f->SetLeader(ruler);
        CUnitData* unit = MakeUnit(unitIndex);
        unit->SetForce(f);
        unit->AddOfficer(ruler);
        return ruler;
    }

    // Drops the return value of GetParamText; a test that needs it makes the call itself.
    static std::string Text(const CPersonData* person, int code) {
        std::string text;
        person->GetParamText(text, code);
        return text;
    }

    CPersonData* playerRuler = nullptr;
    CPersonData* otherRuler = nullptr;
    CPersonData* officer = nullptr;
    CUnitData* officerUnit = nullptr;
};

TEST_F(PersonParamsTest, RulerShowsFixedValuesAndDashes) {
    struct Case {
        int code;
        int value;
    };
    // A loyalty byte ends at 255, so 256 places a ruler above any officer when sorted by loyalty.
    // The text shows dashes instead of that made-up number.
    const Case cases[] = {{81, 256}, {180, 256}, {85, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(otherRuler->GetParam(c.code), c.value);
        EXPECT_EQ(Text(otherRuler, c.code), "---");
    }
    // The largest 32-bit value sorts a ruler past any real count of years served.
    EXPECT_EQ(otherRuler->GetParam(11), 0x7FFFFFFF);
    EXPECT_EQ(otherRuler->GetParam(83), 78);
    // The player's own ruler: 256 + 1, shown as dashes.
    EXPECT_EQ(playerRuler->GetParam(82), 257);
    EXPECT_EQ(Text(playerRuler, 82), "---");
}

TEST_F(PersonParamsTest, AnotherForcesPersonOnAMissionIsHidden) {
    officerUnit->SetFlags(CUnitData::kFlagMission, true);
    officerUnit->SetDaysToArrival(4);
    EXPECT_EQ(officer->GetParam(14), kParamHidden);
    EXPECT_EQ(Text(officer, 14), Big5("＊＊＊＊＊"));
    for (int code : {116, 117, 118, 119, 166}) {
        EXPECT_EQ(officer->GetParam(code), kParamHidden) << code;
    }
    // Code 184 gives the days to arrival even for a foreign mission, although code 166, which
    // gives the same 4 for the player's own party, is hidden.
    EXPECT_EQ(officer->GetParam(184), 4);

    // The same party of the player's force shows that it is travelling.
    officerUnit->SetForce(GetForceData(0));
    EXPECT_EQ(officer->GetParam(14), CGameData::TypedIdSortKey(officer->GetTypedId()));
    EXPECT_EQ(Text(officer, 14), Big5("移動中"));
    EXPECT_EQ(officer->GetParam(166), 4);
}

TEST_F(PersonParamsTest, LoyaltyCodesStopAt100ButCode180ShowsTheByte) {
    // 200 lies above the cap of 100 and 73 below it, so capped and raw values can be told apart.
    // Codes from 31 on take the force number as an offset: 31 + 1 reads the loyalty toward force
    // 1.
    officer->SetLoyaltyByte(1, 200);
    officer->SetLoyaltyByte(0, 73);
    EXPECT_EQ(officer->GetParam(31 + 1), 100);
    EXPECT_EQ(officer->GetParam(31 + 0), 73);
    EXPECT_EQ(officer->GetParam(81), 100);
    EXPECT_EQ(officer->GetParam(180), 200);
    EXPECT_EQ(Text(officer, 180), "200");
    // Toward the player's force.
    EXPECT_EQ(officer->GetParam(82), 73);
    // GetLoyalty returns the raw byte; the cap at 100 belongs to the parameter codes.
    EXPECT_EQ(officer->GetLoyalty(), 200);
    EXPECT_EQ(officer->GetLoyaltyTo(GetForceData(0)), 73);
}

TEST_F(PersonParamsTest, GameKind1HidesAgesAndYearsOfService) {
    officer->SetBirthYear(170);
    officer->SetStatusYear(195);
    // Both counts include the first year: 200 - 170 + 1 is 31, and 200 - 195 + 1 is 6.
    EXPECT_EQ(officer->GetParam(10), 31);
    EXPECT_EQ(officer->GetParam(11), 6);

    GetScenarioInfo().scenarioKind = 1;
    // Even the player's own ruler is in the list, since this setting hides ages whoever owns the
    // person.
    for (const CPersonData* person : {officer, otherRuler, playerRuler}) {
        EXPECT_EQ(person->GetParam(10), kParamHidden);
        EXPECT_EQ(Text(person, 10), "**");
    }
    // With years of service hidden, the code still separates three groups: 1 for a serving
    // officer, the maximum for a ruler and kParamNone for a free person.
    EXPECT_EQ(officer->GetParam(11), 1);
    EXPECT_EQ(otherRuler->GetParam(11), 0x7FFFFFFF);
    officer->SetStatus(CPersonData::kStatusFree);
    EXPECT_EQ(officer->GetParam(11), kParamNone);
}

TEST_F(PersonParamsTest, HiddenForceHidesTheAge) {
    GetForceData(1)->SetInfoHidden(true);
    EXPECT_EQ(officer->GetParam(10), kParamHidden);
    EXPECT_EQ(officer->GetParam(83), kParamHidden);
    EXPECT_EQ(Text(officer, 83), Big5("＊＊＊＊"));
    // The flag belongs to force 1, so the age of the ruler of force 0 stays visible.
    EXPECT_NE(playerRuler->GetParam(10), kParamHidden);
}

// Noble ranks order down from 77 at rank 0; the ruler's 78 stands above.
TEST_F(PersonParamsTest, NobleRankOrderCountsDownFrom77) {
    // The ranks used below need their records loaded first, as the fresh world is not given any by
    // SetUp.
    records_test::LoadNobleRank(0, 40000, 50);
    records_test::LoadNobleRank(4, 15000, 30);
    // Without a noble rank the order is 0, below the values of both ranks tried here: 77 - 0 is 77
    // and 77 - 4 is 73.
    EXPECT_EQ(officer->GetParam(83), 0);
    struct Case {
        int rank;
        int order;
    };
    for (const Case c : {Case{0, 77}, Case{4, 73}}) {
        officer->SetShakui(c.rank, false);
        for (int code : {83, 177, 178}) {
            EXPECT_EQ(officer->GetParam(code), c.order) << "rank " << c.rank << " code " << code;
        }
    }
    EXPECT_GT(otherRuler->GetParam(83), officer->GetParam(83));
}

TEST_F(PersonParamsTest, OwnTactic) {
    // An officer without a tactic of his own shows an empty text, unlike code 23, where a value
    // that does not apply is shown as a dash.
    EXPECT_EQ(officer->GetParam(115), kParamNotApplicable);
    EXPECT_EQ(Text(officer, 115), "");
}

TEST_F(PersonParamsTest, TopForceSortKeyAndLeaderMarks) {
    EXPECT_EQ(officer->GetParam(16), GetForceData(1)->GetParam(2));
    EXPECT_EQ(officer->GetParam(15), 1);
    EXPECT_EQ(officer->GetParam(18), 49);
    EXPECT_EQ(otherRuler->GetParam(23), 1);
    EXPECT_EQ(Text(otherRuler, 23), Big5("○"));
    // A free person belongs to no force, so the codes about his top force and his leader mark stop
    // applying.
    officer->SetStatus(CPersonData::kStatusFree);
    EXPECT_EQ(officer->GetParam(16), kParamNotApplicable);
    EXPECT_EQ(officer->GetParam(23), kParamNotApplicable);
    EXPECT_EQ(Text(officer, 23), Big5("－"));
}

TEST_F(PersonParamsTest, DescriptorsFollowTheColumnTable) {
    struct Case {
        int code;
        int width;
        int align;
    };
    const Case cases[] = {{0, 3, 1},  {5, 10, 0},  {14, 10, 2},  {84, 5, 1},  {97, 2, 2},
                          {98, 4, 1}, {114, 4, 1}, {168, 12, 2}, {181, 4, 2}, {184, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ParamDesc desc;
        officer->GetParamDesc(c.code, desc);
        // Labels are consecutive message numbers, so the code is the offset: code 184 has label
        // 4994.
        EXPECT_EQ(desc.label, 4810 + c.code);
        EXPECT_EQ(desc.width, c.width);
        EXPECT_EQ(desc.align, c.align);
    }
    // 185 is the first code past the table: the descriptor has width 0 and GetParamText reports 0.
    ParamDesc outside;
    officer->GetParamDesc(185, outside);
    EXPECT_EQ(outside.width, 0);
    // Starts with some text to show that a refused code still empties the string.
    std::string text = "x";
    EXPECT_EQ(officer->GetParamText(text, 185), 0);
    EXPECT_EQ(text, "");
}

}  // namespace
