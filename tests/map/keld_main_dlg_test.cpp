// The main screen panel over the strategic map: its layout and set-up, the
// buttons' commands, the command column, the turn gauge, the order-pick
// mode, the region line, hints and the command box, watch mode and the
// input it hands on to the map view.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/game_options.h"
#include "tests/map/main_dlg_fixture.h"
#include "ui/keld_text.h"

namespace maptest {
namespace {

using platform::MakeLParam;

// Checks the state in which the main panel's set-up leaves it, and how its border button answers a
// click. The plain tests read the fixture's panel_ by item id: picture, position, and the enabled,
// shown and checked states. The parameterised tests change a saved option or the view's border
// mode first and then create a second panel over the same view and document, since the set-up is
// what picks those values up.
constexpr std::uint32_t kSlideGroups = CKeldMainDlg::kGroupColumn;

// The first object stands for the whole group. An empty group gives -1, so a comparison with the
// expected column position fails instead of reading a missing element.
int ColumnX(const std::vector<CVisualObject*>& column) {
    return column.empty() ? -1 : column.front()->x_;
}

class PanelTest : public MainDlgTest {};

// --- Layout ---------------------------------------------------------------------------

TEST_F(PanelTest, TheControlFactorySetsUpThePanelsOwnMembersAndNothingElse) {
    struct Case {
        int id;
        bool own;
    };
    // The ids sit at the edges of the panel's ranges: 1013 is the last of its run and 1014 already
    // outside it, likewise 1120 and 1121, 2009 and 2010, 2029 and 2030, 2301 and 2302, 7414 and
    // 7415.
    const Case cases[] = {{1000, true},  {1013, true},  {1014, false}, {1100, true},
                          {1120, true},  {1121, false}, {2000, true},  {2009, true},
                          {2010, false}, {2025, true},  {2029, true},  {2030, false},
                          {2300, true},  {2301, true},  {2302, false}, {7401, true},
                          {7414, true},  {7415, false}, {999, false}};
    for (const Case& c : cases) {
        CDIB* image = panel_->GetItemImage(c.id);
        EXPECT_EQ(image != nullptr, c.own) << c.id;
        if (image != nullptr) {
            EXPECT_EQ(panel_->GetItemVisual(c.id) != nullptr, true) << c.id;
            // Compares pointers: the visual must draw the very image the item holds, not an equal
            // copy.
            EXPECT_EQ(panel_->GetItemVisual(c.id)->GetSprite(), image) << c.id;
        }
    }
}

TEST_F(PanelTest, ItemsStandWhereTheLayoutPutsThem) {
    struct Case {
        int id;
        int x;
        int y;
    };
    // The column's buttons are slid out by 198 after the set-up.
    const Case cases[] = {{1100, 103, 15}, {1117, 880, 154}, {1000, 842, 7},
                          {1004, 694, 10}, {1007, 943 + 198, 664}, {1010, 956 + 198, 208},
                          {7401, 891, 303}, {7414, 891, 325 + 20 * 12}, {2301, 994, 569},
                          {2029, 752, 645 + 16 * 4}};
    for (const Case& c : cases) {
        CVisualObject* object = panel_->GetItemVisual(c.id);
        ASSERT_NE(object, nullptr) << c.id;
        EXPECT_EQ(object->x_, c.x) << c.id;
        EXPECT_EQ(object->y_, c.y) << c.id;
    }
}

// --- Set-up ---------------------------------------------------------------------------

TEST_F(PanelTest, TheSetUpLeavesTheColumnClosedThePauseHiddenAndTheRegionLineHidden) {
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 0);
    // Closed means two things that must agree: the flag above, and the buttons standing 198 to the
    // right of kColumnX.
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX + 198);
    for (int id = 1005; id <= 1010; ++id) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
    for (int id = 1000; id <= 1002; ++id) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
    EXPECT_EQ(panel_->IsItemShown(1003), 0);
    EXPECT_EQ(panel_->IsItemEnabled(1003), 0);
    EXPECT_EQ(panel_->IsItemChecked(1003), 0);
    for (int id = 1111; id <= 1116; ++id) {
        EXPECT_EQ(panel_->IsItemShown(id), 0) << id;
    }
    // 1005 is among the disabled ids above and still checked, so the two states are kept apart.
    EXPECT_EQ(panel_->IsItemChecked(1005), 1) << "no ranking pane";
    EXPECT_EQ(panel_->IsItemChecked(1006), 0);
    // The order-picking frame waits hidden.
    for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupOrderPick)) {
        // Hidden objects stay in their group with a negative layer.
        EXPECT_LT(object->layer_, 0);
    }
}

struct JumpCase {
    std::int32_t jumpList;
    int kind;
};

class JumpListTest : public MainDlgTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpListTest, TheSavedListKindIsChosenAtSetUp) {
    // The option has to be stored before Create. The fixture's own panel is already set up, so a
    // new one is needed to see the value.
    options_.Put(GameOption::kJumpList, GetParam().jumpList);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    EXPECT_EQ(other.GetListKind(), GetParam().kind);
    EXPECT_EQ(other.IsItemChecked(1000 + GetParam().kind), 1);
}

// Values 0 to 2 map to kinds 8 to 10, and the button checked is 1000 plus the kind, so 1 gives
// 1009. Values outside that range, 5 and -1, fall back to kind 8.
INSTANTIATE_TEST_SUITE_P(Kinds, JumpListTest,
                         ::testing::Values(JumpCase{0, 8}, JumpCase{1, 9}, JumpCase{2, 10},
                                           JumpCase{5, 8}, JumpCase{-1, 8}));

struct BorderCase {
    int mode;
    int checked;
    int modeAfterClick;
};

class BorderButtonTest : public MainDlgTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderButtonTest, TheBorderButtonFollowsAndTogglesTheViewsBorderMode) {
    const BorderCase& c = GetParam();
    // The qualified call runs the base class's own version, whatever the view's class may put in
    // its place.
    view_->CKeldMapView::SetBordersHidden(c.mode);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    EXPECT_EQ(other.IsItemChecked(CKeldMainDlg::kBorderButton), c.checked);
    VwSendMessage(other.GetSafeHwnd(), platform::WM_COMMAND, CKeldMainDlg::kBorderButton, 0);
    EXPECT_EQ(view_->IsBordersHidden(), c.modeAfterClick);
}

// The button is checked only in mode 0. A click swaps 0 and 1, but mode 2 shows it unchecked and
// survives the click unchanged.
INSTANTIATE_TEST_SUITE_P(Modes, BorderButtonTest,
                         ::testing::Values(BorderCase{0, 1, 1}, BorderCase{1, 0, 0},
                                           BorderCase{2, 0, 2}));

}  // namespace
}  // namespace maptest
