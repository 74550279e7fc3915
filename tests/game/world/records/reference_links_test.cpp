// What the force, person, unit and building records take from the reference
// records: type sizes and values, rank names and values, terrain classes,
// usable tactics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::LoadRecord;
using records_test::MessageTable;
using records_test::RankBytes;
using records_test::Words;

// Fixture with a fresh world per test. The tests load a reference record first, then check what a
// force, person, unit or building reads through the number it holds.
class ReferenceLinks : public ::testing::Test {
protected:
    void SetUp() override { records_test::FreshWorld(); }

    // Rank 8 has a message on purpose: a later test expects an empty name for a force of rank 8,
    // which then cannot come from a missing text.
    MessageTable messages_{{1584 + 2 * 2, "州牧"}, {1584 + 2 * 8, "無官"}, {5245 + 2 * 3, "魏"}};
    platform::ScopedService<IMessageTextSource> use_{messages_};
};

TEST_F(ReferenceLinks, BuildingsTakeSizeAndValuesFromTheirType) {
    // Fixed-building type 7 (fort): 2 x 3 squares, max durability 900, value D 44.
    LoadRecord(*GetFixedBuildingData(7), &CFixedBuildingData::LoadScenario,
               Words({7, 0, 0, 100, 900, 0, 2, 3, 0, 44, 0xFFFF}, {0, 0, 0, 0, 0, 0}), 7);
    CBuildingData* building = GetBuildingData(4);
    building->SetIndex(4);
    building->Clear();
    // The number is set again after Clear, so the record is building 4 whatever Clear does to it.
    building->SetIndex(4);
    building->Garrison().SetState(kUnitNormal);
    building->SetDurability(50);
    // A 5 x 5 rectangle covers one map square, as a square is 5 fine cells wide and high.
    building->SetRect(CIntRect(50, 50, 55, 55));
    // Setting the type also resizes the rectangle: 2 squares make 2 * 5 = 10 cells of width, 3
    // make 15 of height. The type record must therefore be loaded before this call.
    building->SetBuildingType(7);
    EXPECT_EQ(building->GetRect().Width(), 10);
    EXPECT_EQ(building->GetRect().Height(), 15);
    EXPECT_EQ(building->GetMaxDurability(), 900);
    EXPECT_EQ(building->GetParam(133), 44);
    EXPECT_EQ(building->GetTypeTacticIndex(), 9);
    // Without a type the maximum durability drops to 0 and the width goes back to one square, 5
    // cells.
    building->SetBuildingType(-1);
    EXPECT_EQ(building->GetMaxDurability(), 0);
    EXPECT_EQ(building->GetRect().Width(), 5);
}

TEST_F(ReferenceLinks, UnitShowsTheTerrainClassOfItsSquare) {
    CSquareData* square = GetSquareData(7);
    // Terrain byte 10 belongs to the water class, which the unit is expected to show.
    LoadRecord(*square, &CSquareData::LoadScenario,
               Words({7, 0, 0xFFFF}, {0, 0, 0, 10, 0, 0, 0, 0}), 7);
    CUnitData* unit = records_test::MakeUnit(3);
    unit->SetSquare(square);
    EXPECT_EQ(unit->GetParam(28), -1);  // not deployed
    // The square is already set, but code 28 answers -1 until the unit is flagged as deployed.
    unit->SetRawFlags(CUnitData::kFlagDeployed);
    // The parameter is the terrain class counted down from 8, not the class number itself.
    EXPECT_EQ(unit->GetParam(28), 8 - CSquareData::kWater);
    std::string text;
    unit->GetParamText(text, 28);
    EXPECT_EQ(text, Big5("水域"));
}

TEST_F(ReferenceLinks, ForceTitleAndRank) {
    for (int i = 0; i < kKanshakuCount; ++i) {
        // The order value differs by record, 30000 + i, so the 30002 expected below proves that
        // rank 2 was looked up and not a neighbour.
        LoadRecord(*GetKanshakuData(i), &CKanshakuData::Load,
                   RankBytes(30000 + i, {static_cast<uint16_t>(i), 0, 0, 12, 0}), i);
    }
    LoadRecord(*GetKokugouData(3), &CKokugouData::Load, Words({3, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF}),
               3);
    CForceData* force = GetForceData(1);
    force->SetIndex(1);
    CPersonData* ruler = records_test::MakePerson(9);
    ruler->SetStatus(kStatusRuler);
    force->SetLeader(ruler);
    // The ruler is tied to the force twice, as its leader and as an officer in one of its units.
    CUnitData* unit = records_test::MakeUnit(1);
    unit->SetForce(force);
    unit->AddOfficer(ruler);
    force->SetKokugouIndex(3);
    force->SetKanshakuIndex(2);
    EXPECT_EQ(force->KokugouNameText(), Big5("魏"));
    EXPECT_EQ(force->KanshakuNameText(), Big5("州牧"));
    EXPECT_EQ(force->GetKanshakuValue(), 12);
    EXPECT_EQ(ruler->GetRankOrderValue(), 30002);
    EXPECT_EQ(ruler->GetSalaryValue(), 0);
    // Rank 8 exists and has a message, yet the force shows no rank name for it.
    force->SetKanshakuIndex(8);
    EXPECT_STREQ(force->KanshakuNameText(), "");
    // With -1 for rank and title the names are empty strings and the rank value is 0. The ruler's
    // order value falls back to 20000, while the person without a noble rank in the next test gets
    // 10000.
    force->SetKanshakuIndex(-1);
    force->SetKokugouIndex(-1);
    EXPECT_STREQ(force->KokugouNameText(), "");
    EXPECT_EQ(force->GetKanshakuValue(), 0);
    EXPECT_EQ(ruler->GetRankOrderValue(), 20000);
}

TEST_F(ReferenceLinks, NobleRankOfAPerson) {
    // Rank 4: order 15000, salary 30, bonus 5 on leadership and politics.
    LoadRecord(*GetShakuiData(4), &CShakuiData::Load, RankBytes(15000, {4, 0, 0, 3, 30, 0b1001, 5}),
               4);
    CPersonData* person = records_test::MakePerson(20);
    // Equal base abilities make a bonus stand out: whatever is not 50 afterwards comes from the
    // noble rank.
    for (int k = 0; k < 4; ++k) {
        person->SetBaseAbility(k, 50);
    }
    // Without a noble rank the person has the default order value 10000 and salary 1.
    EXPECT_EQ(person->GetRankOrderValue(), 10000);
    EXPECT_EQ(person->GetSalaryValue(), 1);
    person->SetShakui(4, true);
    EXPECT_EQ(person->GetSalaryValue(), 30);
    EXPECT_EQ(person->GetRankOrderValue(), 15000);
    // Mask 0b1001 has bits 0 and 3 set, so abilities 0 and 3 become 50 + 5 = 55 and ability 1
    // stays at 50.
    EXPECT_EQ(person->GetAbility(0), 55);
    EXPECT_EQ(person->GetAbility(1), 50);
    EXPECT_EQ(person->GetAbility(3), 55);
    EXPECT_EQ(person->AbilityValue(3, 3), 55);
    // Number 76 is taken as no noble rank and kept as -1. Ability 0 returns to 50, so the bonus
    // must be worked out from the current rank and not be added to the base for good.
    person->SetShakui(76, true);
    EXPECT_EQ(person->GetShakuiIndex(), -1);
    EXPECT_EQ(person->GetAbility(0), 50);
}

TEST_F(ReferenceLinks, UsableTacticsAndItemKinds) {
    // The tactics are loaded with category 0 and zero marks, so the records differ by number
    // alone.
    for (int i = 0; i < kHeihouCount; ++i) {
        LoadRecord(*GetHeihouData(i), &CHeihouData::Load,
                   Words({static_cast<uint16_t>(i), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                         {0, 0, 0, 0}),
                   i);
    }
    CPersonData* person = records_test::MakePerson(30);
    // The three usable tactics come from three sources: the person knows 2, his force holds 40,
    // and the item he carries grants 17.
    person->SetTacticKnown(2, true);
    CForceData* force = GetForceData(5);
    force->SetIndex(5);
    force->SetLeader(person);
    force->Tactics().Set(40, true);
    CUnitData* unit = records_test::MakeUnit(2);
    unit->SetForce(force);
    unit->AddOfficer(person);
    CItemData* item = GetItemData(12);
    item->SetIndex(12);
    item->SetState(CItemData::kStateAtPlace);
    // The first value is the item's kind, 6, and the last is the tactic it grants, 17.
    item->SetValues(6, 1, 1, 17);
    item->GiveTo(person);

    EXPECT_TRUE(person->KnowsOrGrantedByItem(GetHeihouData(17)));
    // Tactic 40 belongs to the force, and this question covers just the person's own knowledge and
    // his items.
    EXPECT_FALSE(person->KnowsOrGrantedByItem(GetHeihouData(40)));
    CKeldDataList usable;
    EXPECT_EQ(person->CollectUsableTactics(usable, nullptr, false), 3);
    std::vector<int> indexes;
    for (const CGameData* tactic : usable) {
        indexes.push_back(tactic->GetIndex());
    }
    // The comparison is ordered, so the tactics must come out by rising number whichever source
    // they have, and without duplicates.
    EXPECT_EQ(indexes, (std::vector<int>{2, 17, 40}));
    EXPECT_TRUE(person->HasItemOfKind(6));
}

}  // namespace
