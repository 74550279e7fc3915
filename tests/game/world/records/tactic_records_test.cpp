// Tactics, formations, stratagems, areas, terrains and fixed-building types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/area_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::LoadRecord;
using records_test::MessageTable;
using records_test::Words;

// A tactic record: category, then the formation mark bytes.
std::vector<uint8_t> TacticBytes(int index, int category, std::initializer_list<uint8_t> marks) {
    // Seventeen words, then the four mark bytes. The fifth word is the category, and the 55 is the
    // power that code 8 returns.
    return Words({static_cast<uint16_t>(index), 1, 2, 3, static_cast<uint16_t>(category), 40, 1, 7,
                  55, 9, 10, 11, 12, 13, 14, 15, 16},
                 marks);
}

void LoadTactic(int index, int category) {
    LoadRecord(*GetHeihouData(index), &CHeihouData::Load,
               TacticBytes(index, category, {0, 0, 0, 0}), index);
}

// Fixture that loads every tactic with category 0 and no formation marks, so a test reloads just
// the tactics it needs to differ. The reset comes first because it would otherwise undo those
// loads.
class ReferenceRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        for (int i = 0; i < kHeihouCount; ++i) {
            LoadTactic(i, 0);
        }
    }
    // The numbers follow the records: area i has its name at 72 + 2 * i and its sub-name one
    // further, and tactic i has its name at 1151 + 3 * i. Area 2 thus reads 76 and 77, and area 3
    // reads 78.
    MessageTable messages_{
        {76, "荊北"},
        {77, "荊州北部"},
        {78, "A荊北"},
        {1151 + 3 * 32, "箭雨"},
        {1151 + 3 * 34, "強攻"},
        {1151 + 3 * 35, "火計"},
        {8312, "石兵之陣"},
    };
    platform::ScopedService<IMessageTextSource> use_{messages_};
};

TEST_F(ReferenceRecords, TacticRules) {
    CHeihouData& t = *GetHeihouData(0);
    LoadTactic(19, 0);
    LoadTactic(20, 1);
    LoadTactic(31, 0);
    LoadTactic(4, 4);
    LoadTactic(5, 7);
    // Tactics 19 and 31 have category 0 just like tactic 0, which is selectable, so they are
    // refused for their numbers.
    EXPECT_FALSE(GetHeihouData(19)->IsSelectableTactic());
    EXPECT_FALSE(GetHeihouData(20)->IsSelectableTactic());
    EXPECT_FALSE(GetHeihouData(31)->IsSelectableTactic());
    EXPECT_FALSE(GetHeihouData(4)->IsSelectableTactic());  // navy
    // Category 7 does not rule a tactic out, while category 4 above does.
    EXPECT_TRUE(GetHeihouData(5)->IsSelectableTactic());
    EXPECT_TRUE(t.IsSelectableTactic());

    // A category 7 tactic hides its power and is a ploy.
    const CHeihouData& ploy = *GetHeihouData(5);
    std::string text;
    EXPECT_EQ(ploy.GetParam(8), -1);
    ploy.GetParamText(text, 8);
    EXPECT_EQ(text, "--");
    EXPECT_EQ(ploy.GetParam(49), 1);
    EXPECT_EQ(t.GetParam(8), 55);
    EXPECT_EQ(t.GetParam(49), 0);
    ploy.GetParamText(text, 3);
    EXPECT_EQ(text, Big5("謀略"));

    // Formation marks: bit i of byte i / 8, only 0..27.
    LoadRecord(t, &CHeihouData::Load, TacticBytes(0, 0, {0x01, 0, 0, 0x08}), 0);
    EXPECT_TRUE(t.AllowsFormation(0));
    // Formation 27 is in byte 27 / 8 = 3 at bit 27 % 8 = 3, which is the 0x08 loaded above.
    EXPECT_TRUE(t.AllowsFormation(27));
    EXPECT_FALSE(t.AllowsFormation(28));
    // The marks are also parameters, at code 18 + formation: code 18 is formation 0 and code 45 is
    // formation 27.
    EXPECT_EQ(t.GetParam(18), 1);
    EXPECT_EQ(t.GetParam(45), 1);
    EXPECT_FALSE(t.AllowsFormationRecord(nullptr));
}

TEST(TacticSet, SetAnswersTheByteOfTheBit) {
    CHeihouSet set;
    // 41 is past the last tactic number, 40, so the call changes nothing and answers 0.
    EXPECT_EQ(set.Set(41, true), 0);
    EXPECT_EQ(set.GetByte(5), 0);
    // Tactic 40 is bit 0 of byte 40 / 8 = 5; the answer is that byte's number, and the byte then
    // reads 1.
    EXPECT_EQ(set.Set(40, true), 5);
    EXPECT_EQ(set.GetByte(5), 1);
}

TEST_F(ReferenceRecords, FormationSlotsAndTactics) {
    // Formation 23 alone gets effect 4, the last word. The others have 0, which means no effect,
    // so the two cases can be compared.
    for (int i = 0; i < kJinkeiCount; ++i) {
        LoadRecord(*GetJinkeiData(i), &CJinkeiData::Load,
                   Words({static_cast<uint16_t>(i), 0, 0, 0, 5, 6, 7, 8, 9, 3, 2, 100,
                          static_cast<uint16_t>(i == 23 ? 4 : 0)},
                         {3, 4, 9, 0, 1, 0}),
                   i);
    }
    const CJinkeiData& f23 = *GetJinkeiData(23);
    // The sixth position byte is stored as 0, yet slot 5 answers 9, as does slot -1. Slots outside
    // 0 to 4 give 9, the value for no position.
    EXPECT_EQ(f23.GetSlotByte(5), 9);
    EXPECT_EQ(f23.GetSlotByte(-1), 9);
    // The high byte is the number of tactics, here 2 for the two names in the text.
    EXPECT_EQ(f23.GetParam(20), (2 << 8) | 9);
    std::string text;
    f23.GetParamText(text, 20);
    EXPECT_EQ(text, Big5("箭雨‧強攻"));
    // The effect is shown counted down from 15, so effect 4 gives 11.
    EXPECT_EQ(f23.GetParam(16), 15 - 4);
    EXPECT_EQ(f23.GetParam(7), 9);  // mobility

    // No effect: -1 and an empty text.
    const CJinkeiData& f0 = *GetJinkeiData(0);
    EXPECT_EQ(f0.GetParam(16), -1);
    EXPECT_EQ(f0.GetParam(18), -1);
    // The text is filled beforehand to prove that the call empties it and does not just leave it
    // alone.
    text = "x";
    f0.GetParamText(text, 18);
    EXPECT_EQ(text, "");
    EXPECT_EQ(f0.GetParam(20), 0);

    // Position bytes 3, 4, 9: the third person keeps his position.
    CKeldDataList persons;
    for (int n = 0; n < 3; ++n) {
        CPersonData* person = records_test::MakePerson(n);
        // The persons start at 7, a value not among the position bytes, so a position left alone
        // can be told from an assigned one.
        person->SetUnitPosition(7);
        persons.AddTail(person);
    }
    // List order picks the slot: the first person takes byte 3 and the second byte 4. The third
    // meets 9 and is passed over.
    f0.AssignPositions(persons);
    EXPECT_EQ(GetPersonData(0)->GetUnitPosition(), 3);
    EXPECT_EQ(GetPersonData(1)->GetUnitPosition(), 4);
    EXPECT_EQ(GetPersonData(2)->GetUnitPosition(), 7);
}

TEST_F(ReferenceRecords, StratagemTacticNames) {
    // The records share the same words, so the different names must come from the record number.
    for (int i = 0; i < kSakuryakuCount; ++i) {
        LoadRecord(*GetSakuryakuData(i), &CSakuryakuData::Load, Words({0, 1, 2, 3, 4}), i);
    }
    std::string text;
    EXPECT_EQ(GetSakuryakuData(0)->GetParamText(text, 2), 1);
    EXPECT_EQ(text, Big5("火計"));
    // The result says that the code is handled, not how long the text is: stratagem 6 has no
    // tactic name but still answers 1.
    EXPECT_EQ(GetSakuryakuData(6)->GetParamText(text, 2), 1);
    EXPECT_EQ(text, "");
    text = "kept";
    // Code 3 is not handled here: the result is 0 and the caller's text is left as it was.
    EXPECT_EQ(GetSakuryakuData(6)->GetParamText(text, 3), 0);
    EXPECT_EQ(text, "kept");
}

TEST_F(ReferenceRecords, AreaNamesComeFromItsIndex) {
    // The stored number 9 differs from the slot on purpose; the name is still that of area 2, from
    // message 72 + 2 * 2 = 76.
    LoadRecord(*GetAreaData(2), &CAreaData::LoadScenario, Words({9, 11, 12}), 2);
    EXPECT_EQ(GetAreaData(2)->Name(), Big5("荊北"));
    // Four bytes fit the name; the sub-name field keeps whole characters only.
    EXPECT_EQ(GetAreaData(2)->SubName(), Big5("荊州北"));
    EXPECT_EQ(GetAreaData(2)->GetValueB(), 12);
    // A cut that would end on the lead byte of a character ends before it.
    LoadRecord(*GetAreaData(3), &CAreaData::LoadScenario, Words({3, 0, 0}), 3);
    // The message takes 1 + 2 + 2 = 5 bytes in Big5. Four bytes would split the last character, so
    // the name stops after three.
    EXPECT_EQ(GetAreaData(3)->Name(), Big5("A荊"));
}

TEST_F(ReferenceRecords, FixedBuildingParameters) {
    // Word 41 stands for no tactic, one past the last number; type 5 alone gets a real one, 32.
    for (int i = 0; i < kFixedBuildingCount; ++i) {
        LoadRecord(*GetFixedBuildingData(i), &CFixedBuildingData::LoadScenario,
                   Words({static_cast<uint16_t>(i), 0, 1, 2, 3, 4, 1, 1, 5, 6,
                          static_cast<uint16_t>(i == 5 ? 32 : 41)},
                         {0, 0, 0, 0, 0, 0}),
                   i);
    }
    struct Case {
        int type;
        int code;
        int value;
        std::string text;
    };
    // The same code can answer differently by type, because some texts depend on the type number.
    // Types 7 and 2 both give -1 for code 52, but one text is a space and the other is empty.
    // Tactic numbers are shown counted down from 41, so 32 gives 9.
    const Case cases[] = {
        {3, 53, 1, Big5("東西")},
        {9, 53, 0, Big5("－－")},
        {16, 55, 1, Big5("石兵之陣")},
        {0, 10, -1, "--"},
        {5, 10, 41 - 32, Big5("箭雨")},
        {7, 52, -1, " "},
        {2, 52, -1, ""},
        {8, 55, 2, ""},
        {2, 54, 41 - 11, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
        const CFixedBuildingData& type = *GetFixedBuildingData(c.type);
        std::string text;
        EXPECT_EQ(type.GetParam(c.code), c.value);
        type.GetParamText(text, c.code);
        EXPECT_EQ(text, c.text);
    }
    // Type 0 was loaded with word 41, which leads to no tactic record.
    EXPECT_EQ(GetFixedBuildingData(0)->GetTactic(), nullptr);
}

TEST_F(ReferenceRecords, ScenarioFormsRoundTrip) {
    const std::vector<uint8_t> tactic = TacticBytes(3, 2, {1, 2, 3, 4});
    LoadRecord(*GetHeihouData(3), &CHeihouData::Load, tactic, 3);
    EXPECT_EQ(fixtures::HeihouScenarioRecord(*GetHeihouData(3)), tactic);

    // The fields hold mostly different values, so two fields swapped while loading or writing
    // would show up in the comparison.
    const std::vector<uint8_t> formation =
        Words({4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 0});
    LoadRecord(*GetJinkeiData(4), &CJinkeiData::Load, formation, 4);
    EXPECT_EQ(fixtures::JinkeiScenarioRecord(*GetJinkeiData(4)), formation);

    const std::vector<uint8_t> stratagem = Words({1, 5, 6, 7, 8});
    LoadRecord(*GetSakuryakuData(1), &CSakuryakuData::Load, stratagem, 1);
    EXPECT_EQ(fixtures::SakuryakuScenarioRecord(*GetSakuryakuData(1)), stratagem);

    const std::vector<uint8_t> area = Words({6, 300, 400});
    LoadRecord(*GetAreaData(6), &CAreaData::LoadScenario, area, 6);
    EXPECT_EQ(fixtures::AreaScenarioRecord(*GetAreaData(6)), area);

    const std::vector<uint8_t> terrain = Words({2, 5, 77});
    LoadRecord(*GetChikeiData(2), &CChikeiData::LoadScenario, terrain, 2);
    EXPECT_EQ(fixtures::ChikeiScenarioRecord(*GetChikeiData(2)), terrain);

    // The last six bytes are a tactic set, one bit per tactic. The final 0x01 is bit 0 of byte 5,
    // tactic 40, which the last check looks up.
    const std::vector<uint8_t> type =
        Words({9, 3, 10, 500, 2000, 20, 2, 3, 30, 40, 9}, {0xFF, 0x01, 0, 0, 0, 0x01});
    LoadRecord(*GetFixedBuildingData(9), &CFixedBuildingData::LoadScenario, type, 9);
    EXPECT_EQ(fixtures::FixedBuildingScenarioRecord(*GetFixedBuildingData(9)), type);
    EXPECT_TRUE(GetFixedBuildingData(9)->KnowsTactic(40));
}

}  // namespace
