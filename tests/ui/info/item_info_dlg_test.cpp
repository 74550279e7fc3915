// The item information window: the raised ability, the tactic chip and the
// description of a registered item.

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/visual_object.h"
#include "game/world/records/data_list.h"
#include "game/world/records/item_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/world_tables.h"
#include "tests/ui/info_window_fixture.h"
#include "ui/info/heihou_chip.h"
#include "ui/info/item_info_dlg.h"

using namespace platform;
using infotest::BoxRuns;
using infotest::InfoWindowTest;
using infotest::Runs;

namespace {

// Checks the item window against records of the world tables. SetUp collects three items, keeps
// four values of each and puts them in a list; a test then rewrites the items, opens the dialog on
// one of them and sends row commands to step to another. The shown text is compared as glyph runs
// with a layout made separately from the expected string. TearDown writes the kept values back, so
// later tests find the items as they were.
class ItemInfoDlgTest : public InfoWindowTest {
protected:
    void SetUp() override {
        InfoWindowTest::SetUp();
        for (int i : {0, 1, 100}) {
            items_.push_back(GetItemData(i));
            const CItemData& item = *GetItemData(i);
            // The order is that of SetValues' arguments (kind, worth, bonus, tactic), because
            // TearDown passes the four numbers back by position.
            kept_.push_back(
                {item.GetItemKind(), item.GetWorthValue(), item.GetBonus(), item.GetTacticIndex()});
            list_.AddTail(GetItemData(i));
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const std::array<int, 4>& v = kept_[i];
            items_[i]->SetValues(v[0], v[1], v[2], v[3]);
        }
        InfoWindowTest::TearDown();
    }

    std::vector<CItemData*> items_;
    std::vector<std::array<int, 4>> kept_;
    // Rows follow the order of insertion: items 0, 1 and 100 answer to kFirstRowId, kFirstRowId +
    // 1 and kFirstRowId + 2.
    CKeldDataList list_;
};

TEST_F(ItemInfoDlgTest, TheRaisedAbilityAndTheChipFollowTheItem) {
    // Kind 1 raises war; kind 0 nothing. Tactic 5 teaches; 41 is none.
    items_[0]->SetValues(1, 10, 7, 5);
    items_[1]->SetValues(0, 10, 0, 41);
    // The steps below need one item that raises an ability and one that doesn't; without that
    // difference the empty value later would prove nothing.
    ASSERT_NE(items_[0]->GetAbilityKind(), -1);
    ASSERT_EQ(items_[1]->GetAbilityKind(), -1);
    CItemInfoDlg dialog(items_[0], &list_);
    ASSERT_NE(dialog.Create(), 0);
    const std::string raised = std::string(items_[0]->AbilityKindName()) + "+7";
    EXPECT_EQ(Runs(dialog.GetValue(2)), BoxRuns(raised, 7, CKeldText::kCentre));
    // Kind from code 13, worth from code 4 under code 5's label, the box
    // from code 7.
    const std::pair<const CTextBase*, std::pair<int, int>> codes[] = {
        {dialog.GetValue(0), {13, 8}},
        {dialog.GetValue(1), {4, 7}},
        {dialog.GetWorthBox(), {7, 8}}};
    for (const auto& [text, code] : codes) {
        SCOPED_TRACE(code.first);
        std::string value;
        items_[0]->GetParamText(value, code.first);
        EXPECT_EQ(Runs(text), BoxRuns(value, code.second, CKeldText::kCentre));
    }
    const CVisualObject* chip = dialog.GetChip();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->x_, 538);
    EXPECT_EQ(chip->y_, 304);
    EXPECT_EQ(dynamic_cast<const CHeihouChip*>(chip->GetSprite())->GetTactic(), 5);

    // The second item has no ability and tactic 41, so both the raised value and the chip of the
    // first item must go.
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId + 1);
    EXPECT_EQ(dialog.GetShownRecord(), items_[1]);
    EXPECT_TRUE(Runs(dialog.GetValue(2)).empty());
    EXPECT_EQ(dialog.GetChip(), nullptr);

    // Back to a tactic: one chip, not two.
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId);
    ASSERT_NE(dialog.GetChip(), nullptr);
    // GetChip hands out a single pointer and can't reveal an older chip left behind, so the chips
    // are counted in the window's object list.
    int chips = 0;
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        chips += dynamic_cast<const CHeihouChip*>(object->GetSprite()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(chips, 1);
}

TEST_F(ItemInfoDlgTest, ARegisteredItemShowsItsOwnDescription) {
    messages_.special[CItemData::kDescriptionMessage + 1] = infotest::Cp950("中文");
    const std::string text = infotest::Cp950("字體中");
    SetRegisteredItemText(100, text.c_str());
    // The index is not among the four values TearDown restores, so the test keeps it and sets it
    // back at its end.
    const int index = items_[2]->GetIndex();
    items_[2]->SetIndex(100);
    ASSERT_EQ(items_[2]->DescriptionText(), text);
    CItemInfoDlg dialog(items_[1], &list_);
    ASSERT_NE(dialog.Create(), 0);
    CKeldText probe;
    // The probe uses one set of layout arguments for both descriptions, so comparing runs covers
    // where the glyphs stand as well as how many there are.
    probe.LayoutText(items_[1]->DescriptionText(), 176, 80, 7, 1, CKeldText::kLeft);
    EXPECT_EQ(Runs(&dialog.GetDescription()), Runs(&probe));
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId + 2);
    EXPECT_EQ(dialog.GetShownRecord(), items_[2]);
    probe.LayoutText(text, 176, 80, 7, 1, CKeldText::kLeft);
    EXPECT_EQ(Runs(&dialog.GetDescription()), Runs(&probe));
    SetRegisteredItemText(100, "");
    items_[2]->SetIndex(index);
}

}  // namespace
